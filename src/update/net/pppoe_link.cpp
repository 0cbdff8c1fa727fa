#include "update/net/pppoe_link.h"

#include <cstring>

#include "platform/debug.h"
#include "platform/firmware.h"
#include "update/net/addresses.h"
#include "update/net/time_value.h"

namespace velk::update {
namespace {

constexpr Duration kTick = Milliseconds(500);
// Between two looks of a wait at the link's progress.
constexpr Duration kPollPause = Milliseconds(1);
// Both EtherTypes, from the first PADI on: a filter changed at the grant would lose the frames that follow it
// closely, and the server's PADT must still come through during the session.
constexpr uint16_t kReceiveEverything = 0;
// Frames of the login carry the password or the CHAP values, so their payload never reaches the log.
constexpr size_t kLoggedPayload = 30;
constexpr size_t kProtocolSize = 2;
constexpr uint16_t kClientRequestLength = 14;

constexpr efi::ManagedNetworkConfigData kReceiveConfig{.protocol_type_filter = kReceiveEverything,
                                                       .enable_unicast_receive = 1,
                                                       .enable_broadcast_receive = 1,
                                                       .flush_queues_on_reset = 1};

bool HoldsLogin(const pppoe::Frame& frame) {
  if (frame.ether_type != pppoe::kSessionType || frame.payload.size() < kProtocolSize) return false;
  const uint16_t protocol = Load16(frame.payload);
  return protocol == ppp::kPap || protocol == ppp::kChap;
}

void LogFrame(std::u16string_view direction, Bytes bytes) {
  const auto frame = pppoe::ReadFrame(bytes);
  if (!frame) return;
  DebugPrint(u"PPPoE: %s type %04x code %02x session %04x length %04x", direction, frame->ether_type, frame->code,
             frame->session_id, frame->payload.size());
  if (HoldsLogin(*frame)) return;
  std::u16string line = u"PPPoE: data";
  for (const std::byte byte : frame->payload.first(std::min(frame->payload.size(), kLoggedPayload))) {
    line += Format(u" %02x", std::to_integer<uint8_t>(byte));
  }
  DebugPrintLine(line);
}

uint8_t LengthOf(const std::array<char, PppCredentials::kLongest + 1>& field) {
  return static_cast<uint8_t>(strnlen(field.data(), PppCredentials::kLongest));
}

void ReadLogin(efi::PppoeConfigData& config, PppCredentials& login) {
  config.login_name_length = login.name_length = LengthOf(config.login_name);
  config.password_length = login.password_length = LengthOf(config.login_password);
  std::memcpy(login.name.data(), config.login_name.data(), login.name_length);
  std::memcpy(login.password.data(), config.login_password.data(), login.password_length);
}

}  // namespace

PppoeLink::PppoeLink(efi::PppoeConfigData& config, PppoeRecord& record, Duration phase_limit)
    : config_(config), record_(record), phase_limit_(phase_limit) {}

Result<std::unique_ptr<PppoeLink>> PppoeLink::Open(efi::Handle device, efi::PppoeConfigData& config,
                                                   const NetSettings& settings, PppoeRecord& record) {
  if (!device) return Status::kAborted;
  DebugPrint(u"PPPoE: starting");
  std::unique_ptr<PppoeLink> link(new PppoeLink(config, record, settings.pppoe_phase_timeout));
  const Status prepared = link->Prepare(device, settings.pppoe_service);
  if (Failed(prepared)) {
    LogFailure(u"PPPoE: preparing the link", prepared);
    return prepared;
  }
  return link;
}

Status PppoeLink::Prepare(efi::Handle device, std::string_view service_name) {
  mnp_child_ = TRY(ServiceChild::Create<efi::ManagedNetworkServiceBinding, efi::ManagedNetworkProtocol>(device));
  mnp_ = &mnp_child_.get<efi::ManagedNetworkProtocol>();
  ip4_child_ = TRY(ServiceChild::Create<efi::Ip4ServiceBinding, efi::Ip4Protocol>(device));
  TRY(mnp_->Configure(mnp_, &kReceiveConfig));
  TRY(mnp_->GetModeData(mnp_, nullptr, &mode_));
  if (mode_.media_header_size != pppoe::kEthernetHeaderSize) return Status::kUnsupported;
  config_.mru = ppp::kLongestMru;
  config_.accm_option = 0;
  config_.mru_option = 1;
  config_.configure_request_length = kClientRequestLength;
  ReadLogin(config_, login_.value);
  MacBytes own{};
  std::memcpy(own.data(), mode_.current_address.data(), own.size());
  discovery_.emplace(own, BytesAt(service_name.data(), service_name.size()), config_,
                     [this](SecretBuffer frame) { Transmit(std::move(frame)); });
  receive_event_ = TRY(Event::Create(efi::kEventNotifySignal, &Received, this));
  receive_.event = receive_event_.get();
  timer_ = TRY(Event::StartTimer(efi::TimerDelay::kPeriodic, kTick, &Ticked, this));
  return Status::kSuccess;
}

Status PppoeLink::Arm() {
  receive_.status = Status::kNotReady;
  receive_.packet.receive = nullptr;
  const Status armed = mnp_->Receive(mnp_, &receive_);
  receiving_ = Succeeded(armed);
  return armed;
}

void EFIAPI PppoeLink::Received(efi::Event /*event*/, void* context) {
  auto& link = *static_cast<PppoeLink*>(context);
  link.receiving_ = false;
  const Status status = link.receive_.status;
  if (Succeeded(status) && link.receive_.packet.receive) {
    const efi::ManagedNetworkReceiveData& data = *link.receive_.packet.receive;
    if (!link.stopped_) link.TakeFrame(data);
    Ignore(BootServices().SignalEvent(data.recycle_event), "the driver's own event");
  } else if (status != Status::kAborted) {
    LogFailure(u"PPPoE: receiving", status);
  }
  if (status == Status::kAborted || link.stopped_) return;
  LogFailure(u"PPPoE: arming the receive", link.Arm());
}

void PppoeLink::TakeFrame(const efi::ManagedNetworkReceiveData& data) {
  if (data.protocol_type != pppoe::kDiscoveryType && data.protocol_type != pppoe::kSessionType) return;
  if (!data.destination_address || !data.source_address || !data.packet_data) return;
  const size_t address_size = sizeof(MacBytes);
  auto bytes = Buffer::Allocate(2 * address_size + kProtocolSize + data.data_length);
  if (!bytes) return;
  SecretBuffer frame(*std::move(bytes));
  WireWriter writer(frame.bytes());
  writer.Put(BytesAt(data.destination_address, address_size));
  writer.Put(BytesAt(data.source_address, address_size));
  writer.Put16(data.protocol_type);
  writer.Put(BytesAt(data.packet_data, data.data_length));
  LogFrame(u"received", frame.bytes());
  const auto parsed = pppoe::ReadFrame(frame.bytes());
  if (!parsed) return LogFailure(u"PPPoE: reading a frame", parsed.status());
  if (parsed->ether_type == pppoe::kSessionType) return TakeSessionFrame(*parsed);
  if (discovery_->Receive(*parsed)) StartPpp();
  // The server has ended the session: nothing more may go out in it.
  if (discovery_->state() == PppoeDiscovery::State::kEndedByServer) record_.Withdraw();
}

// Each session that the server grants starts PPP afresh.
void PppoeLink::StartPpp() {
  ppp_.reset();
  ppp_.emplace(
      login_.value, config_.mru_option != 0,
      [this](uint16_t protocol, Bytes packet) { return SendPpp(protocol, packet); }, &ValueFromClock);
  ppp_->Begin();
}

void PppoeLink::TakeSessionFrame(const pppoe::Frame& frame) {
  const PppoePeer& peer = discovery_->peer();
  const bool ours = discovery_->state() == PppoeDiscovery::State::kSession &&
                    frame.code == std::to_underlying(pppoe::Code::kSession) && frame.session_id == peer.session_id &&
                    frame.source == peer.server && frame.destination == peer.own;
  if (!ours || !ppp_) return DebugPrint(u"PPPoE: a session frame not for this session");
  ppp_->Input(frame.payload);
}

void EFIAPI PppoeLink::Ticked(efi::Event /*event*/, void* context) {
  auto& link = *static_cast<PppoeLink*>(context);
  link.discovery_->Tick();
  if (link.discovery_->state() == PppoeDiscovery::State::kSession && link.ppp_) link.ppp_->Tick();
}

bool PppoeLink::SendPpp(uint16_t protocol, Bytes packet) {
  auto frame = pppoe::BuildSessionFrame(discovery_->SessionHead(), protocol, packet);
  if (!frame) return false;
  Transmit(*std::move(frame));
  return true;
}

void PppoeLink::Transmit(SecretBuffer frame) {
  const ScopedPriority callback(efi::Tpl::kCallback);
  LogFrame(u"sent", frame.bytes());
  PendingTransmit& pending = transmits_.emplace_back();
  pending.link = this;
  pending.frame = std::move(frame);
  auto event = Event::Create(efi::kEventNotifySignal, &Transmitted, &pending);
  if (!event) {
    transmits_.pop_back();
    return LogFailure(u"PPPoE: sending a frame", event.status());
  }
  pending.event = *std::move(event);
  const MutableBytes bytes = pending.frame.bytes();
  pending.data.header_length = static_cast<uint16_t>(mode_.media_header_size);
  pending.data.data_length = static_cast<uint32_t>(bytes.size() - mode_.media_header_size);
  pending.data.fragment_count = 1;
  pending.data.fragments[0] = {static_cast<uint32_t>(bytes.size()), bytes.data()};
  pending.token = {.event = pending.event.get(), .status = Status::kNotReady, .packet = {.transmit = &pending.data}};
  const Status sent = mnp_->Transmit(mnp_, &pending.token);
  if (Failed(sent)) {
    transmits_.pop_back();
    LogFailure(u"PPPoE: sending a frame", sent);
  }
}

void EFIAPI PppoeLink::Transmitted(efi::Event /*event*/, void* context) {
  auto* pending = static_cast<PendingTransmit*>(context);
  pending->link->transmits_.remove_if([pending](const PendingTransmit& entry) { return &entry == pending; });
}

PppoeLink::Progress PppoeLink::ReadProgress() const {
  const ScopedPriority callback(efi::Tpl::kCallback);
  return {discovery_->state(), discovery_->failed(), ppp_ ? ppp_->progress() : PppProgress{}};
}

template <typename Reached>
Status PppoeLink::WaitFor(Reached reached) {
  const Event limit = TRY(Event::StartTimer(efi::TimerDelay::kRelative, phase_limit_));
  for (;;) {
    Stall(kPollPause);
    Ignore(mnp_->Poll(mnp_), "the driver polls on its own as well");
    const Progress now = ReadProgress();
    if (reached(now)) return Status::kSuccess;
    if (now.ppp.refusal != LinkFailure::kNone) {
      const ScopedPriority callback(efi::Tpl::kCallback);
      if (ppp_) ppp_->Fail(now.ppp.refusal);
      return Status::kInvalidParameter;
    }
    const bool down = now.ended || now.ppp.failure != LinkFailure::kNone || now.ppp.lcp == PppState::kStopping ||
                      now.ppp.ipcp == PppState::kStopping;
    if (down) return Status::kUnsupported;
    if (limit.Poll()) return Status::kTimeout;
  }
}

Status PppoeLink::Discover() {
  if (stopped_) return Status::kNotReady;
  DebugPrint(u"PPPoE: discovery");
  Status armed = Status::kAlreadyStarted;
  {
    const ScopedPriority callback(efi::Tpl::kCallback);
    discovery_->Begin();
    if (!receiving_) armed = Arm();
  }
  LogFailure(u"PPPoE: arming the receive", armed);
  const Status granted = WaitFor([](const Progress& now) { return now.discovery == PppoeDiscovery::State::kSession; });
  if (Failed(granted)) {
    DebugPrint(u"PPPoE: discovery failed");
    return granted == Status::kTimeout ? granted : Status::kUnsupported;
  }
  return armed;
}

Status PppoeLink::RunSession(Ipv4Address& local, Ipv4Address& name_server) {
  if (stopped_ || ReadProgress().discovery != PppoeDiscovery::State::kSession || !ppp_) return Status::kNotReady;
  config_.current_protocol = ppp::kLcp;
  {
    const ScopedPriority callback(efi::Tpl::kCallback);
    ppp_->StartLcp();
  }
  TRY(WaitFor([](const Progress& now) { return now.ppp.lcp == PppState::kOpened; }));
  const AuthKind auth = ReadProgress().ppp.auth;
  if (auth != AuthKind::kNone) {
    config_.current_protocol = auth == AuthKind::kPap ? ppp::kPap : ppp::kChap;
    TRY(WaitFor([](const Progress& now) { return now.ppp.authenticated; }));
  }
  config_.current_protocol = ppp::kIpcp;
  TRY(WaitFor([](const Progress& now) { return now.ppp.ipcp == PppState::kOpened; }));
  {
    const ScopedPriority callback(efi::Tpl::kCallback);
    local = ppp_->address();
    name_server = ppp_->name_server();
  }
  DebugPrint(u"PPPoE: address %s, name server %s", Ipv4Text(local), Ipv4Text(name_server));
  return record_.Publish(discovery_->peer());
}

// At TPL_CALLBACK throughout, so that no notification of a cancelled token runs on what is taken down.
Status PppoeLink::Stop() {
  if (stopped_) return Status::kSuccess;
  DebugPrint(u"PPPoE: stopping");
  const ScopedPriority callback(efi::Tpl::kCallback);
  stopped_ = true;
  record_.Withdraw();
  if (discovery_) discovery_->Terminate();
  timer_.Close();
  Status status = Status::kSuccess;
  if (mnp_) {
    status = mnp_->Configure(mnp_, nullptr);
    if (receiving_) Ignore(mnp_->Cancel(mnp_, &receive_), "a reset driver holds no token");
    for (PendingTransmit& pending : transmits_) {
      Ignore(mnp_->Cancel(mnp_, &pending.token), "a reset driver holds no token");
    }
  }
  transmits_.clear();
  receive_event_.Close();
  ppp_.reset();
  discovery_.reset();
  Wipe(MutableBytesOf(config_.login_password));
  config_.password_length = 0;
  mnp_ = nullptr;
  Ignore(mnp_child_.Destroy(), "a child that cannot be destroyed stays with its driver");
  Ignore(ip4_child_.Destroy(), "a child that cannot be destroyed stays with its driver");
  return status;
}

}  // namespace velk::update
