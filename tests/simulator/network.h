// A network card with the firmware's network services on it, and the peers that answer on the other end of the cable.
//
//   sim::Network network;
//   network.dhcp = sim::Lease{...};
//   network.udp_peer = [](const sim::Datagram& query) { return std::optional{Answer(query)}; };
//   network.tcp_peer = [&](efi::Ipv4Address, uint16_t) { return &web_server; };
//   network.ethernet_peer = [&](Bytes frame) { network.Deliver(Answer(frame), Milliseconds(5)); };
//
// Tokens complete inside the call that arms them, or with `completion = kLate` only once the code polls the driver
// or lets time pass: real drivers do both.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "base/bytes.h"
#include "platform/events.h"
#include "simulator/device.h"
#include "uefi/dhcp4.h"
#include "uefi/tcp4.h"
#include "uefi/udp4.h"

namespace velk::sim {

struct Lease {
  efi::Ipv4Address client;
  efi::Ipv4Address mask;
  efi::Ipv4Address router;
};

struct Datagram {
  efi::Ipv4Address to;
  uint16_t port;
  std::vector<uint8_t> data;
};

struct Route {
  efi::Ipv4Address subnet;
  efi::Ipv4Address mask;
  efi::Ipv4Address gateway;
  friend bool operator==(const Route&, const Route&) = default;
};

// The server's end of one TCP connection.
class TcpLink {
 public:
  // Cut into segments of at most `segment` bytes.
  void Send(Bytes data, size_t segment = kSegment);
  void Send(std::string_view text, size_t segment = kSegment) { Send(BytesAt(text.data(), text.size()), segment); }
  // After what was sent.
  void Close() { closing_ = true; }

  static constexpr size_t kSegment = 1460;

  // For the card: what is still to be received.
  std::deque<std::vector<std::byte>> segments_;
  size_t taken_ = 0;  // Of the first segment.
  bool closing_ = false;
};

// A server on TCP: it sees what the client sends, and answers through the link.
struct TcpPeer {
  std::function<void(TcpLink& link, Bytes received)> on_data;
  // False: the connection is never answered.
  bool accepts = true;
};

class Network : public Device<Network> {
 public:
  enum class Completion { kAtOnce, kLate };

  // Plugs in the card, with the service bindings of MNP, IP4, UDP4, TCP4 and DHCP4.
  Network();
  ~Network();

  efi::Handle device() const { return device_; }
  // The marker of the older address configuration, which the firmware no longer has.
  void AddIp4ConfigMarker();

  Completion completion = Completion::kAtOnce;
  // For late completions and for the peers' answers.
  Duration latency = Milliseconds(2);

  // No server on the link when empty; `dhcp_fails` ends the exchange without a lease.
  std::optional<Lease> dhcp;
  bool dhcp_fails = false;
  // An answer to a datagram, or none.
  std::function<std::optional<std::vector<uint8_t>>(const Datagram&)> udp_peer;
  // The server at an address and port, or none.
  std::function<TcpPeer*(efi::Ipv4Address, uint16_t)> tcp_peer;

  // The card's own address, and who hears the frames that the managed network sends. A peer answers through
  // `Deliver`.
  efi::MacAddress mac{0x52, 0x54, 0x00, 0x12, 0x34, 0x56};
  std::function<void(Bytes frame)> ethernet_peer;
  // Hands a whole frame, Ethernet header included, to every managed child that takes it, after `delay`.
  void Deliver(std::vector<uint8_t> frame, Duration delay);
  // Received frames that the client gave back.
  size_t frames_recycled = 0;

  std::vector<Datagram> sent;
  std::vector<Route> routes;
  // Children alive now, of every service.
  size_t children() const { return children_.size(); }
  // Received datagrams that the client gave back.
  size_t recycled = 0;
  // DHCP exchanges stopped before they ended.
  size_t dhcp_stopped = 0;

  // For the children's protocols.
  struct Child;
  void Complete(efi::Handle child, efi::Event event, Status* field, Status status);
  Child* Find(efi::Handle child);
  Child& Of(const void* protocol);

 private:
  Status CreateChild(efi::ServiceBindingProtocol* binding, efi::Handle* child);
  Status DestroyChild(efi::ServiceBindingProtocol* binding, efi::Handle child);

  efi::Handle device_ = nullptr;
  std::vector<std::unique_ptr<efi::ServiceBindingProtocol>> bindings_;
  std::map<efi::Handle, std::unique_ptr<Child>> children_;
};

}  // namespace velk::sim
