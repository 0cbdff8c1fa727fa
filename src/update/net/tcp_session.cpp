#include "update/net/tcp_session.h"

#include "platform/debug.h"

namespace velk::update {
namespace {

constexpr uint8_t kTimeToLive = 128;
constexpr uint32_t kBufferSize = 0xFFFF;
constexpr uint32_t kSynBacklog = 5;
constexpr uint32_t kConnectSeconds = 15;
constexpr uint32_t kDataRetries = 12;
constexpr uint32_t kFinSeconds = 2;
constexpr uint32_t kTimeWaitSeconds = 1;
constexpr uint32_t kKeepAliveProbes = 6;
constexpr uint32_t kKeepAliveSeconds = 7200;
constexpr uint32_t kKeepAliveIntervalSeconds = 30;

bool Queued(const efi::Tcp4CompletionToken& token) { return token.status == Status::kNotReady; }

}  // namespace

Result<std::unique_ptr<TcpSession>> TcpSession::Open(efi::Handle device, const TcpEndpoints& endpoints) {
  if (!device) return Status::kAborted;
  std::unique_ptr<TcpSession> session{new TcpSession};
  TcpSession& self = *session;
  self.child_ = TRY((ServiceChild::Create<efi::Tcp4ServiceBinding, efi::Tcp4Protocol>(device)));
  CompletionFlag* flags[] = {&self.connected_, &self.transmitted_, &self.received_, &self.closed_};
  efi::Tcp4CompletionToken* tokens[] = {&self.connect_token_.completion, &self.transmit_token_.completion,
                                        &self.receive_token_.completion, &self.close_token_.completion};
  for (size_t index = 0; index < self.events_.size(); ++index) {
    self.events_[index] = TRY(flags[index]->MakeEvent());
    tokens[index]->event = self.events_[index].get();
  }
  self.transmit_token_.packet.transmit = &self.transmit_data_;
  self.receive_token_.packet.receive = &self.receive_data_;

  efi::Tcp4Option option{.receive_buffer_size = kBufferSize,
                         .send_buffer_size = kBufferSize,
                         .max_syn_backlog = kSynBacklog,
                         .connection_timeout = kConnectSeconds,
                         .data_retries = kDataRetries,
                         .fin_timeout = kFinSeconds,
                         .time_wait_timeout = kTimeWaitSeconds,
                         .keep_alive_probes = kKeepAliveProbes,
                         .keep_alive_time = kKeepAliveSeconds,
                         .keep_alive_interval = kKeepAliveIntervalSeconds,
                         .enable_nagle = 1};
  const efi::Tcp4ConfigData config{.time_to_live = kTimeToLive,
                                   .access_point = {.station_address = endpoints.station,
                                                    .subnet_mask = endpoints.subnet_mask,
                                                    .remote_address = endpoints.server,
                                                    .remote_port = endpoints.server_port,
                                                    .active = 1},
                                   .control_option = &option};
  const Status configured = self.tcp().Configure(&self.tcp(), &config);
  if (Failed(configured)) {
    LogFailure(u"Network: configuring TCP", configured);
    return configured;
  }
  return session;
}

TcpSession::~TcpSession() {
  if (!child_.handle()) return;
  for (efi::Tcp4CompletionToken* token : {&receive_token_.completion, &transmit_token_.completion,
                                          &connect_token_.completion, &close_token_.completion}) {
    if (token->event && Queued(*token)) {
      Ignore(tcp().Cancel(&tcp(), token), "destroying the child takes back what it still holds");
    }
  }
}

Status TcpSession::AddRoutes(const LeaseRecord* lease) {
  return update::AddRoutes(lease, [this](const Route& route) {
    const Status added = tcp().Routes(&tcp(), 0, &route.subnet, &route.mask, &route.gateway);
    LogFailure(u"Network: adding a TCP route", added);
    return added;
  });
}

// Waits for a token that the driver holds; on time-out takes it back from the driver.
Status TcpSession::Wait(CompletionFlag& flag, efi::Tcp4CompletionToken& token, Duration limit) {
  const Status waited = WaitForFlag(flag, limit, [this] { Ignore(tcp().Poll(&tcp()), "polling only lets it work"); });
  if (Failed(waited)) {
    Ignore(tcp().Cancel(&tcp(), &token), "a token that the driver no longer holds needs no cancelling");
    return waited;
  }
  return token.status;
}

Status TcpSession::Connect(Duration limit) {
  connect_token_.completion.status = Status::kNotReady;
  Ignore(connected_.Take(), "nothing was connected before");
  TRY(tcp().Connect(&tcp(), &connect_token_));
  return Wait(connected_, connect_token_.completion, limit);
}

Status TcpSession::Send(std::string data, Duration limit) {
  if (Queued(transmit_token_.completion)) TRY(Wait(transmitted_, transmit_token_.completion, limit));
  sending_ = std::move(data);
  transmit_data_ = {.push = 1,
                    .data_length = static_cast<uint32_t>(sending_.size()),
                    .fragment_count = 1,
                    .fragments = {{static_cast<uint32_t>(sending_.size()), sending_.data()}}};
  transmit_token_.completion.status = Status::kNotReady;
  Ignore(transmitted_.Take(), "the flag of the last send is no news for this one");
  const Status sent = tcp().Transmit(&tcp(), &transmit_token_);
  if (Failed(sent)) {
    transmit_token_.completion.status = sent;
    return sent;
  }
  // The driver may have completed the token inside the call.
  return transmitted_.Take() ? transmit_token_.completion.status : Status::kSuccess;
}

Result<Bytes> TcpSession::ReceiveSegment(Duration limit) {
  receive_data_ = {.data_length = kSegmentCapacity,
                   .fragment_count = 1,
                   .fragments = {{static_cast<uint32_t>(kSegmentCapacity), segment_.data()}}};
  receive_token_.completion.status = Status::kNotReady;
  Ignore(received_.Take(), "the flag of the last segment is no news for this one");
  TRY(tcp().Receive(&tcp(), &receive_token_));
  TRY(Wait(received_, receive_token_.completion, limit));
  const size_t size =
      std::min<size_t>({receive_data_.data_length, receive_data_.fragments[0].length, kSegmentCapacity});
  return Bytes{segment_}.first(size);
}

Status TcpSession::Close(Duration limit) {
  close_token_ = {.completion = {.event = events_[3].get(), .status = Status::kNotReady}, .abort_on_close = 0};
  Ignore(closed_.Take(), "nothing was closed before");
  TRY(tcp().Close(&tcp(), &close_token_));
  return Wait(closed_, close_token_.completion, limit);
}

}  // namespace velk::update
