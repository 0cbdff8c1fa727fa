// One UDP session to a server on one network device, as the name client uses it.
#pragma once

#include <memory>

#include "base/bytes.h"
#include "platform/events.h"
#include "uefi/udp4.h"
#include "update/net/routes.h"
#include "update/net/service_child.h"
#include "update/net/token_wait.h"

namespace velk::update {

struct UdpEndpoints {
  Ipv4Address station;
  Ipv4Address subnet_mask;
  Ipv4Address server;
  uint16_t server_port;
};

// A datagram as the driver lent it: given back when this goes.
class ReceivedDatagram {
 public:
  ReceivedDatagram(Bytes data, efi::Event recycle) : data_(data), recycle_(recycle) {}
  ReceivedDatagram(ReceivedDatagram&& other) noexcept
      : data_(other.data_), recycle_(std::exchange(other.recycle_, nullptr)) {}
  ReceivedDatagram& operator=(ReceivedDatagram&&) = delete;
  ~ReceivedDatagram();

  Bytes data() const { return data_; }

 private:
  Bytes data_;
  efi::Event recycle_;
};

class UdpSession {
 public:
  // Creates the child on `device`, its token events, and configures it.
  static Result<std::unique_ptr<UdpSession>> Open(efi::Handle device, const UdpEndpoints& endpoints);
  UdpSession(const UdpSession&) = delete;
  UdpSession& operator=(const UdpSession&) = delete;
  // Takes back the tokens that are still queued, then destroys the child.
  ~UdpSession();

  Status AddRoutes(const LeaseRecord* lease);
  // Fails with kTimeout when the driver has not sent it within `limit`.
  Status Transmit(Bytes datagram, Duration limit);
  // The next datagram from the server, or kTimeout after `limit`.
  Result<ReceivedDatagram> Receive(Duration limit);

 private:
  UdpSession() = default;
  Status Configure(const UdpEndpoints& endpoints);
  efi::Udp4Protocol& udp() const { return child_.get<efi::Udp4Protocol>(); }
  void Poll() const;
  void Cancel(efi::Udp4CompletionToken& token, bool& queued);

  CompletionFlag transmitted_;
  CompletionFlag received_;
  Event transmit_event_;
  Event receive_event_;
  efi::Udp4CompletionToken transmit_token_{};
  efi::Udp4CompletionToken receive_token_{};
  bool transmit_queued_ = false;
  bool receive_queued_ = false;
  efi::Udp4SessionData session_{};
  efi::Udp4TransmitData transmit_data_{};
  // Destroyed first, so that the driver gives the tokens back while their events are open.
  ServiceChild child_;
};

}  // namespace velk::update
