/*
 * Simulates network service bindings whose children each offer one protocol: managed network, IP4,
 * UDP, TCP or DHCP. Clients arm receive tokens on a child, the test's peers or Deliver queue data
 * for it, and Pump pairs the two, oldest first. Network::Complete then sets the token's status and
 * signals its event, at once or after the latency. Steps that run later hold a child's handle and
 * look it up again, since the child may be gone by then. Received datagrams and frames are lent to
 * the client, which signals an event to give them back.
 */
#include "simulator/network.h"

#include <algorithm>
#include <cstring>

#include "simulator/handles.h"
#include "simulator/scheduler.h"
#include "uefi/simple_network.h"

namespace velk::sim {
namespace {

// The order matters: CreateChild uses the value as an index into its table of protocols.
enum class Kind { kManaged, kIp4, kUdp, kTcp, kDhcp };

// Derives from the protocol so that CreateChild can cast the binding it was called on back and
// read the kind.
struct Binding : efi::ServiceBindingProtocol {
  Kind kind;
};

constexpr uint16_t kFirstStationPort = 49152;

Scheduler& Clock() { return Scheduler::Current(); }

}  // namespace

// A received datagram that the client holds until it signals the recycle event.
struct LentDatagram {
  efi::Udp4ReceiveData data{};
  std::vector<uint8_t> bytes;
  Event recycle;
  // Keeps a loan from being counted twice if its event is signalled again.
  bool returned = false;
};

// A received frame that the client holds until it signals the recycle event.
struct LentFrame {
  efi::ManagedNetworkReceiveData data{};
  std::vector<uint8_t> bytes;
  Event recycle;
  bool returned = false;
};

// Two addresses of 6 bytes put the type at offset 12, and its own 2 bytes make the header 14 long.
constexpr size_t kEthernetHeaderSize = 14;
constexpr size_t kMacSize = 6;
constexpr size_t kEtherTypeOffset = 12;
constexpr uint32_t kMaxPacketSize = 1500;

// One struct serves every kind: `kind` decides which of the five tables is installed and which
// queues are pumped. Clients hold pointers to a table inside it, so a Child must stay at one
// address for life.
struct Network::Child {
  Kind kind;
  efi::Handle handle = nullptr;
  efi::ManagedNetworkProtocol managed{};
  efi::Ip4Protocol ip4{};
  efi::Udp4Protocol udp{};
  efi::Tcp4Protocol tcp{};
  efi::Dhcp4Protocol dhcp4{};

  std::optional<efi::Udp4ConfigData> udp_config;
  std::deque<efi::Udp4CompletionToken*> udp_receives;
  std::deque<std::vector<uint8_t>> datagrams;
  // A loan stays here after its return, until the child is destroyed. The client's pointers and
  // the event's context refer to it, so each has its own allocation, which does not move when the
  // deque grows.
  std::deque<std::unique_ptr<LentDatagram>> lent;

  std::optional<efi::Tcp4ConfigData> tcp_config;
  TcpPeer* peer = nullptr;
  // Holds what the peer has sent and the client has not yet read; `taken_` counts the bytes
  // already read from the front segment.
  TcpLink link;
  bool connected = false;
  std::deque<efi::Tcp4IoToken*> tcp_receives;

  efi::Dhcp4ModeData dhcp_mode{};
  bool dhcp_running = false;

  std::optional<efi::ManagedNetworkConfigData> mnp_config;
  std::deque<efi::ManagedNetworkCompletionToken*> mnp_receives;
  std::deque<std::vector<uint8_t>> frames;
  std::deque<std::unique_ptr<LentFrame>> lent_frames;

  static Child& Of(const void* protocol) { return Network::Current().Of(protocol); }

  // Hands queued data to armed receives; tells whether there was anything to do.
  bool Pump();
  bool PumpUdp();
  bool PumpTcp();
  bool PumpManaged();
  bool Takes(const std::vector<uint8_t>& frame) const;
  void CancelAll();
};

// Cuts the data up so that a test can choose how it arrives: 3000 bytes with a segment of 1460
// become 1460, 1460 and 80. `segment` must be above 0, as the loop advances by it. This just
// queues; an armed receive gets the data when the child is next pumped, by a Poll for instance.
void TcpLink::Send(Bytes data, size_t segment) {
  for (size_t at = 0; at < data.size(); at += segment) {
    const Bytes piece = data.subspan(at, std::min(segment, data.size() - at));
    segments_.emplace_back(piece.begin(), piece.end());
  }
}

namespace {

Network& Net() { return Network::Current(); }

// The members that the children do not offer.
template <typename Function>
struct Refusal;
// Takes the argument list out of the member's function type, so that the refusing function has
// exactly the signature its slot needs.
template <typename... Arguments>
struct Refusal<Status(EFIAPI*)(Arguments...)> {
  static Status EFIAPI Call(Arguments...) { return Status::kUnsupported; }
};
template <typename Function>
constexpr Function kRefused = &Refusal<Function>::Call;
// The table appears inside `decltype` alone and is not read, so it may be named in the very
// expression that is assigned to it.
#define VELK_REFUSED(table, member) .member = kRefused<decltype(table.member)>

void EFIAPI CountRecycled(efi::Event, void* context) {
  auto& returned = static_cast<LentDatagram*>(context)->returned;
  if (!returned) ++Network::Current().recycled;
  returned = true;
}

template <typename Protocol>
Status EFIAPI PollChild(Protocol* self) {
  // Idles when no receive could be finished; a poll that moved data returns without idling. An IP4
  // child has nothing to pump, so its polls all idle.
  if (!Network::Child::Of(self).Pump()) Clock().Idle();
  return Status::kSuccess;
}

Status EFIAPI UdpGetModeData(efi::Udp4Protocol* self, efi::Udp4ConfigData* config, void*, void*, void*) {
  auto& child = Network::Child::Of(self);
  if (!child.udp_config) return Status::kNotStarted;
  if (config) *config = *child.udp_config;
  return Status::kSuccess;
}

Status EFIAPI UdpConfigure(efi::Udp4Protocol* self, const efi::Udp4ConfigData* config) {
  auto& child = Network::Child::Of(self);
  if (!config) {
    // Armed receives are aborted before the configuration goes, because PumpUdp reads `udp_config`
    // without checking it.
    child.CancelAll();
    child.udp_config.reset();
    return Status::kSuccess;
  }
  child.udp_config = *config;
  // A station port of 0 leaves the choice to the driver: the child gets 49152, and UdpGetModeData
  // reports that number.
  if (child.udp_config->station_port == 0) child.udp_config->station_port = kFirstStationPort;
  return Status::kSuccess;
}

Status EFIAPI UdpRoutes(efi::Udp4Protocol* self, efi::Boolean remove, const efi::Ipv4Address* subnet,
                        const efi::Ipv4Address* mask, const efi::Ipv4Address* gateway) {
  if (!Network::Child::Of(self).udp_config) return Status::kNotStarted;
  // A removal succeeds but leaves the record alone, so `routes` lists what was added, by UDP and
  // TCP children together.
  if (!remove) Net().routes.push_back({*subnet, *mask, *gateway});
  return Status::kSuccess;
}

Status EFIAPI UdpTransmit(efi::Udp4Protocol* self, efi::Udp4CompletionToken* token);
Status EFIAPI UdpReceive(efi::Udp4Protocol* self, efi::Udp4CompletionToken* token) {
  auto& child = Network::Child::Of(self);
  if (!child.udp_config) return Status::kNotStarted;
  // A token has one status and one event, so it can stand for one pending receive at a time.
  Require(std::ranges::find(child.udp_receives, token) == child.udp_receives.end(), "a receive token armed twice");
  child.udp_receives.push_back(token);
  // With kAtOnce, data that is already queued is handed over inside this call. Otherwise it waits
  // for a Poll or for the next arrival.
  if (Net().completion == Network::Completion::kAtOnce) child.Pump();
  return Status::kSuccess;
}

Status EFIAPI UdpCancel(efi::Udp4Protocol* self, efi::Udp4CompletionToken* token) {
  auto& child = Network::Child::Of(self);
  const auto found = std::ranges::find(child.udp_receives, token);
  // Pump takes a token off the queue before it completes it, so one whose completion is still
  // under way is not found here.
  if (found == child.udp_receives.end()) return Status::kNotFound;
  child.udp_receives.erase(found);
  // The status is written before the signal, since the client's notification may read it straight
  // away.
  token->status = Status::kAborted;
  Ignore(Clock().SignalEvent(token->event), "a token's event is open while the token is armed");
  return Status::kSuccess;
}

Status EFIAPI TcpConfigure(efi::Tcp4Protocol* self, const efi::Tcp4ConfigData* config) {
  auto& child = Network::Child::Of(self);
  if (!config) {
    child.CancelAll();
    child.tcp_config.reset();
    child.connected = false;
    return Status::kSuccess;
  }
  child.tcp_config = *config;
  // The options belong to the caller, and the stored copy must not keep a pointer to them.
  child.tcp_config->control_option = nullptr;
  return Status::kSuccess;
}

Status EFIAPI TcpRoutes(efi::Tcp4Protocol* self, efi::Boolean remove, const efi::Ipv4Address* subnet,
                        const efi::Ipv4Address* mask, const efi::Ipv4Address* gateway) {
  if (!Network::Child::Of(self).tcp_config) return Status::kNotStarted;
  if (!remove) Net().routes.push_back({*subnet, *mask, *gateway});
  return Status::kSuccess;
}

Status EFIAPI TcpConnect(efi::Tcp4Protocol* self, efi::Tcp4ConnectionToken* token);
Status EFIAPI TcpTransmit(efi::Tcp4Protocol* self, efi::Tcp4IoToken* token);

Status EFIAPI TcpReceive(efi::Tcp4Protocol* self, efi::Tcp4IoToken* token) {
  auto& child = Network::Child::Of(self);
  if (!child.connected) return Status::kNotStarted;
  // What the peer sent before closing can still be read; the end of the connection is reported
  // once the segments are used up. A token armed before that gets the same status from PumpTcp.
  if (child.link.closing_ && child.link.segments_.empty()) return Status::kConnectionFin;
  Require(std::ranges::find(child.tcp_receives, token) == child.tcp_receives.end(), "a receive token armed twice");
  child.tcp_receives.push_back(token);
  if (Net().completion == Network::Completion::kAtOnce) child.Pump();
  return Status::kSuccess;
}

Status EFIAPI TcpClose(efi::Tcp4Protocol* self, efi::Tcp4CloseToken* token) {
  auto& child = Network::Child::Of(self);
  if (!child.connected) return Status::kNotStarted;
  // Cleared first, so that a notification run by CancelAll can't arm a new receive. The pending
  // receives end as aborted before the close token completes.
  child.connected = false;
  child.CancelAll();
  Net().Complete(child.handle, token->completion.event, &token->completion.status, Status::kSuccess);
  return Status::kSuccess;
}

Status EFIAPI TcpCancel(efi::Tcp4Protocol* self, efi::Tcp4CompletionToken* token) {
  auto& child = Network::Child::Of(self);
  // The client passes the completion part of its token, so the search compares that member's
  // address with each armed receive.
  const auto found = std::ranges::find_if(child.tcp_receives, [&](auto* io) { return &io->completion == token; });
  if (found == child.tcp_receives.end()) return Status::kNotFound;
  child.tcp_receives.erase(found);
  token->status = Status::kAborted;
  Ignore(Clock().SignalEvent(token->event), "a token's event is open while the token is armed");
  return Status::kSuccess;
}

Status EFIAPI MnpGetModeData(efi::ManagedNetworkProtocol* self, efi::ManagedNetworkConfigData* config,
                             efi::SimpleNetworkMode* mode) {
  auto& child = Network::Child::Of(self);
  // An unconfigured child leaves `config` untouched but still fills in `mode`, so the caller can
  // learn the address and packet size although the result is kNotStarted.
  if (config && child.mnp_config) *config = *child.mnp_config;
  if (mode) {
    *mode = {};
    mode->hw_address_size = kMacSize;
    mode->media_header_size = kEthernetHeaderSize;
    mode->max_packet_size = kMaxPacketSize;
    mode->current_address = Net().mac;
    // Fills the 6 bytes that Ethernet uses; the rest of the field keeps the zeros from above.
    std::fill_n(mode->broadcast_address.begin(), kMacSize, 0xFF);
    mode->permanent_address = Net().mac;
    mode->media_present = 1;
  }
  return child.mnp_config ? Status::kSuccess : Status::kNotStarted;
}

Status EFIAPI MnpConfigure(efi::ManagedNetworkProtocol* self, const efi::ManagedNetworkConfigData* config) {
  auto& child = Network::Child::Of(self);
  if (!config) {
    child.CancelAll();
    child.mnp_config.reset();
    return Status::kSuccess;
  }
  // Without this flag, frames that are already queued survive a change of configuration, even if
  // the new filter would not take them.
  if (config->flush_queues_on_reset) child.frames.clear();
  child.mnp_config = *config;
  return Status::kSuccess;
}

Status EFIAPI MnpTransmit(efi::ManagedNetworkProtocol* self, efi::ManagedNetworkCompletionToken* token) {
  auto& child = Network::Child::Of(self);
  if (!child.mnp_config) return Status::kNotStarted;
  if (!token || !token->packet.transmit) return Status::kInvalidParameter;
  const efi::ManagedNetworkTransmitData& transmit = *token->packet.transmit;
  // The fragments must bring the Ethernet header with them, as none is built here; a header length
  // other than 14 stops the test.
  Require(transmit.header_length == kEthernetHeaderSize, "a frame sent without its header");
  std::vector<uint8_t> frame;
  for (uint16_t index = 0; index < transmit.fragment_count; ++index) {
    const auto* bytes = static_cast<const uint8_t*>(transmit.fragments[index].buffer);
    frame.insert(frame.end(), bytes, bytes + transmit.fragments[index].length);
  }
  // The header counts as part of the fragments: 14 bytes of it and 46 of payload must add up to
  // 60.
  Require(frame.size() == transmit.header_length + transmit.data_length, "fragments that differ from the lengths");
  Network& network = Net();
  // The fragments are copied by now, so the client may reuse its buffers as soon as the event
  // fires. The peer sees the frame after that, through a view that lasts for its call.
  network.Complete(child.handle, token->event, &token->status, Status::kSuccess);
  if (network.ethernet_peer) network.ethernet_peer(BytesAt(frame.data(), frame.size()));
  return Status::kSuccess;
}

Status EFIAPI MnpReceive(efi::ManagedNetworkProtocol* self, efi::ManagedNetworkCompletionToken* token) {
  auto& child = Network::Child::Of(self);
  if (!child.mnp_config) return Status::kNotStarted;
  Require(std::ranges::find(child.mnp_receives, token) == child.mnp_receives.end(), "a receive token armed twice");
  child.mnp_receives.push_back(token);
  if (Net().completion == Network::Completion::kAtOnce) child.Pump();
  return Status::kSuccess;
}

Status EFIAPI MnpCancel(efi::ManagedNetworkProtocol* self, efi::ManagedNetworkCompletionToken* token) {
  auto& child = Network::Child::Of(self);
  const auto found = std::ranges::find(child.mnp_receives, token);
  if (found == child.mnp_receives.end()) return Status::kNotFound;
  child.mnp_receives.erase(found);
  token->status = Status::kAborted;
  Ignore(Clock().SignalEvent(token->event), "a token's event is open while the token is armed");
  return Status::kSuccess;
}

Status EFIAPI DhcpGetModeData(efi::Dhcp4Protocol* self, efi::Dhcp4ModeData* mode) {
  if (!mode) return Status::kInvalidParameter;
  *mode = Network::Child::Of(self).dhcp_mode;
  return Status::kSuccess;
}

Status EFIAPI DhcpConfigure(efi::Dhcp4Protocol* self, const efi::Dhcp4ConfigData* config) {
  auto& child = Network::Child::Of(self);
  // The configuration can't change under a running exchange. At other times a null one is accepted
  // and changes nothing.
  if (child.dhcp_running) return Status::kAccessDenied;
  if (config) {
    child.dhcp_mode.config = *config;
    child.dhcp_mode.state = efi::Dhcp4State::kInit;
  }
  return Status::kSuccess;
}

Status EFIAPI DhcpStart(efi::Dhcp4Protocol* self, efi::Event completion);

Status EFIAPI DhcpStop(efi::Dhcp4Protocol* self) {
  auto& child = Network::Child::Of(self);
  // Counts the stops that interrupt an exchange, not those of an idle child. Clearing the flag
  // below is what keeps the scheduled end of the exchange from signalling its event.
  if (child.dhcp_running) ++Net().dhcp_stopped;
  child.dhcp_running = false;
  child.dhcp_mode.state = efi::Dhcp4State::kStopped;
  return Status::kSuccess;
}

}  // namespace

bool Network::Child::Pump() {
  switch (kind) {
    case Kind::kUdp:
      return PumpUdp();
    case Kind::kTcp:
      return PumpTcp();
    case Kind::kManaged:
      return PumpManaged();
    default:
      return false;
  }
}

bool Network::Child::Takes(const std::vector<uint8_t>& frame) const {
  // Deliver queues just the frames that pass here, so PumpManaged can read the 14 header bytes and
  // subtract their size without a check.
  if (!mnp_config || frame.size() < kEthernetHeaderSize) return false;
  // The type is sent high byte first: 0x08 and 0x06 make 0x0806.
  const uint16_t type = static_cast<uint16_t>(frame[kEtherTypeOffset] << 8 | frame[kEtherTypeOffset + 1]);
  const bool broadcast =
      std::all_of(frame.begin(), frame.begin() + kMacSize, [](uint8_t byte) { return byte == 0xFF; });
  const bool unicast = std::equal(frame.begin(), frame.begin() + kMacSize, Net().mac.begin());
  // Broadcast and the adapter's own address each need their flag. Other destinations, multicast
  // among them, get through in promiscuous mode alone.
  const bool addressed = (broadcast && mnp_config->enable_broadcast_receive) ||
                         (unicast && mnp_config->enable_unicast_receive) || mnp_config->enable_promiscuous_receive;
  // A filter of 0 takes every type; one of 0x0800 turns away a frame of type 0x0806.
  return addressed && (mnp_config->protocol_type_filter == 0 || mnp_config->protocol_type_filter == type);
}

bool Network::Child::PumpManaged() {
  bool moved = false;
  while (!mnp_receives.empty() && !frames.empty()) {
    efi::ManagedNetworkCompletionToken* token = mnp_receives.front();
    // Off the queue before it completes, so that a client which arms the token again from its
    // notification doesn't meet the check against arming it twice.
    mnp_receives.pop_front();
    // The loan gets its final place first, because the event's context and the pointers below
    // refer to it.
    auto& loan = *lent_frames.emplace_back(std::make_unique<LentFrame>());
    loan.bytes = std::move(frames.front());
    frames.pop_front();
    loan.recycle = *Event::Create(
        efi::kEventNotifySignal,
        [](efi::Event, void* context) EFIAPI {
          auto& returned = static_cast<LentFrame*>(context)->returned;
          if (!returned) ++Network::Current().frames_recycled;
          returned = true;
        },
        &loan);
    // Taken after the move, so it points into the loan's own bytes, as do the addresses, header
    // and payload below.
    const uint8_t* bytes = loan.bytes.data();
    loan.data.recycle_event = loan.recycle.get();
    loan.data.packet_length = static_cast<uint32_t>(loan.bytes.size());
    loan.data.header_length = kEthernetHeaderSize;
    loan.data.address_length = kMacSize;
    // A frame of 60 bytes has 46 of payload, starting at byte 14; one of just 14 bytes gives an
    // empty payload.
    loan.data.data_length = static_cast<uint32_t>(loan.bytes.size() - kEthernetHeaderSize);
    loan.data.broadcast = std::all_of(bytes, bytes + kMacSize, [](uint8_t byte) { return byte == 0xFF; });
    loan.data.protocol_type = static_cast<uint16_t>(bytes[kEtherTypeOffset] << 8 | bytes[kEtherTypeOffset + 1]);
    loan.data.destination_address = bytes;
    loan.data.source_address = bytes + kMacSize;
    loan.data.media_header = bytes;
    loan.data.packet_data = bytes + kEthernetHeaderSize;
    token->packet.receive = &loan.data;
    Net().Complete(handle, token->event, &token->status, Status::kSuccess);
    moved = true;
  }
  return moved;
}

bool Network::Child::PumpUdp() {
  bool moved = false;
  while (!udp_receives.empty() && !datagrams.empty()) {
    efi::Udp4CompletionToken* token = udp_receives.front();
    udp_receives.pop_front();
    auto& loan = *lent.emplace_back(std::make_unique<LentDatagram>());
    loan.bytes = std::move(datagrams.front());
    datagrams.pop_front();
    loan.recycle = *Event::Create(efi::kEventNotifySignal, &CountRecycled, &loan);
    loan.data.recycle_signal = loan.recycle.get();
    // Queued datagrams are bare bytes, so the session is filled in from the child's configuration,
    // whatever destination the request named.
    loan.data.session = {udp_config->remote_address, udp_config->remote_port, udp_config->station_address,
                         udp_config->station_port};
    loan.data.data_length = static_cast<uint32_t>(loan.bytes.size());
    loan.data.fragment_count = 1;
    // The whole datagram is one fragment that points into the loan, so the client reads it in
    // place.
    loan.data.fragments[0] = {loan.data.data_length, loan.bytes.data()};
    token->packet.receive = &loan.data;
    Net().Complete(handle, token->event, &token->status, Status::kSuccess);
    moved = true;
  }
  return moved;
}

bool Network::Child::PumpTcp() {
  bool moved = false;
  // A closing link completes armed receives even without data: first those that the remaining
  // segments can serve, then the others with kConnectionFin.
  while (!tcp_receives.empty() && (!link.segments_.empty() || link.closing_)) {
    efi::Tcp4IoToken* token = tcp_receives.front();
    tcp_receives.pop_front();
    moved = true;
    if (link.segments_.empty()) {
      Net().Complete(handle, token->completion.event, &token->completion.status, Status::kConnectionFin);
      continue;
    }
    auto& segment = link.segments_.front();
    efi::Tcp4ReceiveData& receive = *token->packet.receive;
    // A receive gets bytes from one segment at most, and into its first fragment. A segment of
    // 1000 read with 600-byte buffers gives 600 and then 400, after which it is dropped and
    // `taken_` starts again at 0.
    const size_t size = std::min<size_t>(segment.size() - link.taken_, receive.fragments[0].length);
    std::memcpy(receive.fragments[0].buffer, segment.data() + link.taken_, size);
    // Overwrites the buffer length with the count received, so a client must set it anew before it
    // arms the token again.
    receive.data_length = receive.fragments[0].length = static_cast<uint32_t>(size);
    link.taken_ += size;
    if (link.taken_ == segment.size()) {
      link.segments_.pop_front();
      link.taken_ = 0;
    }
    Net().Complete(handle, token->completion.event, &token->completion.status, Status::kSuccess);
  }
  return moved;
}

// What a driver does with the tokens of a child that is reset or destroyed.
void Network::Child::CancelAll() {
  // The exchange empties the queue before the first signal, so a notification that arms or cancels
  // a receive can't disturb the loop. Queues that the child's kind doesn't use are empty anyway.
  for (auto* token : std::exchange(udp_receives, {})) {
    token->status = Status::kAborted;
    Ignore(Clock().SignalEvent(token->event), "a token's event is open while the token is armed");
  }
  for (auto* token : std::exchange(tcp_receives, {})) {
    token->completion.status = Status::kAborted;
    Ignore(Clock().SignalEvent(token->completion.event), "a token's event is open while the token is armed");
  }
  for (auto* token : std::exchange(mnp_receives, {})) {
    token->status = Status::kAborted;
    Ignore(Clock().SignalEvent(token->event), "a token's event is open while the token is armed");
  }
  // Frames not yet handed out are dropped, so a managed child that is configured anew doesn't see
  // old traffic. Those on loan stay, as the client may still be reading them.
  frames.clear();
}

namespace {

Status EFIAPI UdpTransmit(efi::Udp4Protocol* self, efi::Udp4CompletionToken* token) {
  auto& child = Network::Child::Of(self);
  if (!child.udp_config) return Status::kNotStarted;
  const efi::Udp4TransmitData& transmit = *token->packet.transmit;
  // The configured remote end is the default, and a session given with the datagram replaces it.
  Datagram datagram{child.udp_config->remote_address, child.udp_config->remote_port, {}};
  if (transmit.session) datagram = {transmit.session->destination_address, transmit.session->destination_port, {}};
  // As the firmware's UDP does: a datagram needs somewhere to go.
  if (datagram.to == efi::Ipv4Address{}) return Status::kInvalidParameter;
  for (uint32_t index = 0; index < transmit.fragment_count; ++index) {
    const auto* bytes = static_cast<const uint8_t*>(transmit.fragments[index].buffer);
    datagram.data.insert(datagram.data.end(), bytes, bytes + transmit.fragments[index].length);
  }
  Network& network = Net();
  // Recorded before the token completes and the peer runs, so both find the datagram in `sent`.
  // One refused above for want of an address is not recorded.
  network.sent.push_back(datagram);
  network.Complete(child.handle, token->event, &token->status, Status::kSuccess);
  // With no peer, or a peer that returns nothing, the datagram goes unanswered.
  auto reply = network.udp_peer ? network.udp_peer(datagram) : std::nullopt;
  if (reply) {
    // The reply takes the latency to arrive even when completion is at once. With delayed
    // completion, the receive token then waits for a second latency in Complete.
    Clock().After(network.latency, [handle = child.handle, reply = *std::move(reply)] {
      if (Network::Child* other = Net().Find(handle)) {
        other->datagrams.push_back(reply);
        other->Pump();
      }
    });
  }
  return Status::kSuccess;
}

Status EFIAPI TcpConnect(efi::Tcp4Protocol* self, efi::Tcp4ConnectionToken* token) {
  auto& child = Network::Child::Of(self);
  if (!child.tcp_config) return Status::kNotStarted;
  const auto& point = child.tcp_config->access_point;
  // There are three outcomes. Without a peer the connection is refused, and with one that accepts
  // it succeeds. With one that doesn't accept, the call itself succeeds but the token is left
  // without a completion, so the client has to time out.
  child.peer = Net().tcp_peer ? Net().tcp_peer(point.remote_address, point.remote_port) : nullptr;
  if (child.peer && !child.peer->accepts) return Status::kSuccess;
  // Set now, not when the token completes, so with a delayed completion the child already takes
  // receives and transmits in between.
  child.connected = child.peer != nullptr;
  Net().Complete(child.handle, token->completion.event, &token->completion.status,
                 child.connected ? Status::kSuccess : Status::kConnectionRefused);
  return Status::kSuccess;
}

Status EFIAPI TcpTransmit(efi::Tcp4Protocol* self, efi::Tcp4IoToken* token) {
  auto& child = Network::Child::Of(self);
  if (!child.connected) return Status::kNotStarted;
  if (child.link.closing_) return Status::kConnectionFin;
  // The fragments are joined into a copy, as the client may reuse its buffers once the token
  // completes.
  std::vector<std::byte> bytes;
  const efi::Tcp4TransmitData& transmit = *token->packet.transmit;
  for (uint32_t index = 0; index < transmit.fragment_count; ++index) {
    const Bytes piece = BytesAt(transmit.fragments[index].buffer, transmit.fragments[index].length);
    bytes.insert(bytes.end(), piece.begin(), piece.end());
  }
  Net().Complete(child.handle, token->completion.event, &token->completion.status, Status::kSuccess);
  // A connected child has a peer, so the pointer isn't checked. What the peer sends from here is
  // queued on the link and reaches the client through a later pump.
  if (child.peer->on_data) child.peer->on_data(child.link, bytes);
  return Status::kSuccess;
}

Status EFIAPI DhcpStart(efi::Dhcp4Protocol* self, efi::Event completion) {
  auto& child = Network::Child::Of(self);
  if (child.dhcp_running) return Status::kAlreadyStarted;
  child.dhcp_running = true;
  child.dhcp_mode.state = efi::Dhcp4State::kSelecting;
  Network& network = Net();
  // With neither a lease nor a failure set, the exchange runs until the client stops it, like a
  // network without a server.
  if (!network.dhcp && !network.dhcp_fails) return Status::kSuccess;
  Clock().After(network.latency, [handle = child.handle, completion] {
    Network::Child* other = Net().Find(handle);
    // Nothing is signalled if the child was destroyed or its exchange stopped in the meantime.
    if (other && other->dhcp_running) {
      // Cleared before the signal, so that the notified client may configure, restart or destroy
      // the child.
      other->dhcp_running = false;
      efi::Dhcp4ModeData& mode = other->dhcp_mode;
      // Read when the exchange ends, not when it starts, and a failure wins over a lease if both
      // are set. The event is signalled either way, so the client tells them apart by the state,
      // kInit or kBound.
      if (Net().dhcp_fails) {
        mode.state = efi::Dhcp4State::kInit;
      } else {
        mode.state = efi::Dhcp4State::kBound;
        mode.client_address = Net().dhcp->client;
        mode.subnet_mask = Net().dhcp->mask;
        mode.router_address = Net().dhcp->router;
      }
      Ignore(Clock().SignalEvent(completion), "the event must be open while the exchange runs");
    }
  });
  return Status::kSuccess;
}

}  // namespace

Network::Network() {
  device_ = Handles::Current().AddDevice(DevicePath{});
  const std::pair<Kind, Guid> services[] = {{Kind::kManaged, efi::ManagedNetworkServiceBinding::kGuid},
                                            {Kind::kIp4, efi::Ip4ServiceBinding::kGuid},
                                            {Kind::kUdp, efi::Udp4ServiceBinding::kGuid},
                                            {Kind::kTcp, efi::Tcp4ServiceBinding::kGuid},
                                            {Kind::kDhcp, efi::Dhcp4ServiceBinding::kGuid}};
  for (const auto& [kind, guid] : services) {
    // Allocated singly, because the address is installed as the interface and must hold while
    // `bindings_` grows.
    auto binding = std::make_unique<Binding>();
    binding->kind = kind;
    // A protocol member is a plain function pointer and can't carry a capture, so the network is
    // found through Net(); `self` tells which binding was called.
    binding->CreateChild = [](efi::ServiceBindingProtocol* self, efi::Handle* child)
                               EFIAPI { return Net().CreateChild(self, child); };
    binding->DestroyChild = [](efi::ServiceBindingProtocol* self, efi::Handle child)
                                EFIAPI { return Net().DestroyChild(self, child); };
    Handles::Current().Install(guid, binding.get(), device_);
    bindings_.push_back(std::move(binding));
  }
}

Network::~Network() {
  // Handles go while the children and bindings still exist, so no installed interface is left
  // pointing at a destroyed table.
  for (auto& [handle, child] : children_) Handles::Current().Remove(handle);
  Handles::Current().Remove(device_);
}

void Network::Deliver(std::vector<uint8_t> frame, Duration delay) {
  // Who takes the frame is decided when the delay is over, by the children and filters of that
  // moment.
  Clock().After(delay, [frame = std::move(frame)] {
    for (auto& [handle, child] : Net().children_) {
      if (child->kind != Kind::kManaged || !child->Takes(frame)) continue;
      // Each child that takes the frame gets a copy of its own, since PumpManaged moves the bytes
      // out of the queue.
      child->frames.push_back(frame);
      child->Pump();
    }
  });
}

void Network::AddIp4ConfigMarker() { Handles::Current().Install(efi::Ip4ConfigMarker::kGuid, nullptr, device_); }

Status Network::CreateChild(efi::ServiceBindingProtocol* binding, efi::Handle* handle) {
  if (!handle) return Status::kInvalidParameter;
  auto child = std::make_unique<Child>();
  child->kind = static_cast<Binding*>(binding)->kind;
  // All five tables are filled whatever the kind is. The named members must keep the order in
  // which the protocol struct declares them, as C++20 requires.
  child->managed = {.GetModeData = &MnpGetModeData,
                    .Configure = &MnpConfigure,
                    VELK_REFUSED(child->managed, McastIpToMac),
                    VELK_REFUSED(child->managed, Groups),
                    .Transmit = &MnpTransmit,
                    .Receive = &MnpReceive,
                    .Cancel = &MnpCancel,
                    .Poll = &PollChild<efi::ManagedNetworkProtocol>};
  child->ip4 = {VELK_REFUSED(child->ip4, GetModeData), VELK_REFUSED(child->ip4, Configure),
                VELK_REFUSED(child->ip4, Groups),      VELK_REFUSED(child->ip4, Routes),
                VELK_REFUSED(child->ip4, Transmit),    VELK_REFUSED(child->ip4, Receive),
                VELK_REFUSED(child->ip4, Cancel),      .Poll = &PollChild<efi::Ip4Protocol>};
  child->udp = {.GetModeData = &UdpGetModeData,
                .Configure = &UdpConfigure,
                VELK_REFUSED(child->udp, Groups),
                .Routes = &UdpRoutes,
                .Transmit = &UdpTransmit,
                .Receive = &UdpReceive,
                .Cancel = &UdpCancel,
                .Poll = &PollChild<efi::Udp4Protocol>};
  child->tcp = {VELK_REFUSED(child->tcp, GetModeData),
                .Configure = &TcpConfigure,
                .Routes = &TcpRoutes,
                .Connect = &TcpConnect,
                VELK_REFUSED(child->tcp, Accept),
                .Transmit = &TcpTransmit,
                .Receive = &TcpReceive,
                .Close = &TcpClose,
                .Cancel = &TcpCancel,
                .Poll = &PollChild<efi::Tcp4Protocol>};
  child->dhcp4 = {.GetModeData = &DhcpGetModeData,
                  .Configure = &DhcpConfigure,
                  .Start = &DhcpStart,
                  VELK_REFUSED(child->dhcp4, RenewRebind),
                  VELK_REFUSED(child->dhcp4, Release),
                  .Stop = &DhcpStop,
                  VELK_REFUSED(child->dhcp4, Build),
                  VELK_REFUSED(child->dhcp4, TransmitReceive),
                  VELK_REFUSED(child->dhcp4, Parse)};
  const std::pair<Guid, void*> protocols[] = {{efi::ManagedNetworkProtocol::kGuid, &child->managed},
                                              {efi::Ip4Protocol::kGuid, &child->ip4},
                                              {efi::Udp4Protocol::kGuid, &child->udp},
                                              {efi::Tcp4Protocol::kGuid, &child->tcp},
                                              {efi::Dhcp4Protocol::kGuid, &child->dhcp4}};
  // The rows follow the order of Kind: kUdp is 2 and picks the third row.
  const auto& [guid, interface] = protocols[static_cast<size_t>(child->kind)];
  child->handle = Handles::Current().Install(guid, interface);
  *handle = child->handle;
  // Moving the pointer leaves the Child where it is, so the interface installed above stays valid.
  children_.emplace(child->handle, std::move(child));
  return Status::kSuccess;
}

Status Network::DestroyChild(efi::ServiceBindingProtocol*, efi::Handle handle) {
  const auto found = children_.find(handle);
  if (found == children_.end()) return Status::kInvalidParameter;
  // A client has to stop a running exchange, or wait for its end, before it destroys the child.
  Require(!found->second->dhcp_running, "a DHCP child destroyed while its exchange runs");
  // Pending receives are aborted and signalled while the child can still be found. The erase below
  // also frees its loans, so the client must be done with any lent data.
  found->second->CancelAll();
  Handles::Current().Remove(handle);
  children_.erase(found);
  return Status::kSuccess;
}

void Network::Complete(efi::Handle child, efi::Event event, Status* field, Status status) {
  // The event may then fire before the protocol call that led here has returned, which tests
  // whether a client copes with that order.
  if (completion == Completion::kAtOnce) {
    *field = status;
    Ignore(Clock().SignalEvent(event), "a token's event is open while the token is armed");
    return;
  }
  Clock().After(latency, [this, child, event, field, status] {
    // A destroyed child's tokens may be gone as well, so neither the status nor the event is
    // touched.
    if (!children_.contains(child)) return;
    *field = status;
    Ignore(Clock().SignalEvent(event), "a token's event is open while the token is armed");
  });
}

// Finds the child that owns a table by the table's address, so the protocol functions need no
// other link to their state. A pointer that no present child owns is a violation.
Network::Child& Network::Of(const void* protocol) {
  for (auto& [handle, child] : children_) {
    const void* tables[] = {&child->managed, &child->ip4, &child->udp, &child->tcp, &child->dhcp4};
    if (std::ranges::find(tables, protocol) != std::end(tables)) return *child;
  }
  Violation("a network protocol of a child that was destroyed");
}

// Gives null for a child that is gone, which a delayed step has to expect, where Of treats it as
// the client's error.
Network::Child* Network::Find(efi::Handle child) {
  const auto found = children_.find(child);
  return found == children_.end() ? nullptr : found->second.get();
}

}  // namespace velk::sim
