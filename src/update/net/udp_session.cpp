#include "update/net/udp_session.h"

#include "platform/debug.h"
#include "platform/firmware.h"

namespace velk::update {
namespace {

constexpr uint8_t kTimeToLive = 64;

}  // namespace

ReceivedDatagram::~ReceivedDatagram() {
  if (recycle_) Ignore(BootServices().SignalEvent(recycle_), "the driver takes its buffer back when it can");
}

Result<std::unique_ptr<UdpSession>> UdpSession::Open(efi::Handle device, const UdpEndpoints& endpoints) {
  if (!device) return Status::kAborted;
  std::unique_ptr<UdpSession> session{new UdpSession};
  session->child_ = TRY((ServiceChild::Create<efi::Udp4ServiceBinding, efi::Udp4Protocol>(device)));
  session->transmit_event_ = TRY(session->transmitted_.MakeEvent());
  session->receive_event_ = TRY(session->received_.MakeEvent());
  session->transmit_token_.event = session->transmit_event_.get();
  session->receive_token_.event = session->receive_event_.get();
  TRY(session->Configure(endpoints));
  return session;
}

UdpSession::~UdpSession() {
  Cancel(transmit_token_, transmit_queued_);
  Cancel(receive_token_, receive_queued_);
}

Status UdpSession::Configure(const UdpEndpoints& endpoints) {
  const efi::Udp4ConfigData config{.accept_broadcast = 1,
                                   .allow_duplicate_port = 1,
                                   .time_to_live = kTimeToLive,
                                   .station_address = endpoints.station,
                                   .subnet_mask = endpoints.subnet_mask,
                                   .remote_address = endpoints.server,
                                   .remote_port = endpoints.server_port};
  const Status configured = udp().Configure(&udp(), &config);
  if (Failed(configured)) {
    LogFailure(u"Network: configuring UDP", configured);
    return configured;
  }
  efi::Udp4ConfigData chosen{};
  TRY(udp().GetModeData(&udp(), &chosen, nullptr, nullptr, nullptr));
  session_ = {endpoints.station, chosen.station_port, endpoints.server, endpoints.server_port};
  return Status::kSuccess;
}

Status UdpSession::AddRoutes(const LeaseRecord* lease) {
  return update::AddRoutes(lease, [this](const Route& route) {
    const Status added = udp().Routes(&udp(), 0, &route.subnet, &route.mask, &route.gateway);
    LogFailure(u"Network: adding a UDP route", added);
    return added;
  });
}

void UdpSession::Poll() const { Ignore(udp().Poll(&udp()), "polling only lets the driver work"); }

void UdpSession::Cancel(efi::Udp4CompletionToken& token, bool& queued) {
  if (!queued) return;
  Ignore(udp().Cancel(&udp(), &token), "a token that the driver no longer holds needs no cancelling");
  queued = false;
}

Status UdpSession::Transmit(Bytes datagram, Duration limit) {
  if (transmit_queued_) return Status::kNotReady;
  transmit_data_ = {.session = &session_,
                    .data_length = static_cast<uint32_t>(datagram.size()),
                    .fragment_count = 1,
                    .fragments = {{static_cast<uint32_t>(datagram.size()), const_cast<std::byte*>(datagram.data())}}};
  transmit_token_.packet.transmit = &transmit_data_;
  transmit_token_.status = Status::kNotReady;
  Ignore(transmitted_.Take(), "a flag of an earlier transmission that completed is no news");
  TRY(udp().Transmit(&udp(), &transmit_token_));
  transmit_queued_ = true;
  const Status waited = WaitForFlag(transmitted_, limit, [this] { Poll(); });
  if (Failed(waited)) {
    Cancel(transmit_token_, transmit_queued_);
    return waited;
  }
  transmit_queued_ = false;
  return transmit_token_.status;
}

Result<ReceivedDatagram> UdpSession::Receive(Duration limit) {
  if (receive_queued_) return Status::kNotReady;
  receive_token_.packet.receive = nullptr;
  receive_token_.status = Status::kNotReady;
  Ignore(received_.Take(), "a flag of an earlier receive that completed is no news");
  TRY(udp().Receive(&udp(), &receive_token_));
  receive_queued_ = true;
  const Status waited = WaitForFlag(received_, limit, [this] { Poll(); });
  if (Failed(waited)) {
    Cancel(receive_token_, receive_queued_);
    return waited;
  }
  receive_queued_ = false;
  TRY(receive_token_.status);
  const efi::Udp4ReceiveData* received = receive_token_.packet.receive;
  if (!received) return Status::kDeviceError;
  const size_t size =
      received->fragment_count == 0 ? 0 : std::min(received->data_length, received->fragments[0].length);
  return ReceivedDatagram{BytesAt(received->fragments[0].buffer, size), received->recycle_signal};
}

}  // namespace velk::update
