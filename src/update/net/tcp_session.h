// One TCP connection to a server on one network device, as the web client uses it.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "base/bytes.h"
#include "platform/events.h"
#include "uefi/tcp4.h"
#include "update/net/routes.h"
#include "update/net/service_child.h"
#include "update/net/token_wait.h"

namespace velk::update {

struct TcpEndpoints {
  Ipv4Address station;
  Ipv4Address subnet_mask;
  Ipv4Address server;
  uint16_t server_port;
};

class TcpSession {
 public:
  static constexpr size_t kSegmentCapacity = 4096;

  // Creates the child on `device`, its token events, and configures an active open to the server.
  static Result<std::unique_ptr<TcpSession>> Open(efi::Handle device, const TcpEndpoints& endpoints);
  TcpSession(const TcpSession&) = delete;
  TcpSession& operator=(const TcpSession&) = delete;
  ~TcpSession();

  Status AddRoutes(const LeaseRecord* lease);
  // Each wait fails with kTimeout when nothing has moved for `limit`.
  Status Connect(Duration limit);
  // Keeps `data` until the driver has sent it. Waits for an earlier send that is still queued, but not for this one.
  Status Send(std::string data, Duration limit);
  // Hands each received segment to `take` for as long as it answers kNotReady. A closed connection is kConnectionFin.
  template <typename Take>
  Status Receive(Take take, Duration limit) {
    while (true) {
      const Bytes segment = TRY(ReceiveSegment(limit));
      const Status taken = take(segment);
      if (taken != Status::kNotReady) return taken;
    }
  }
  Status Close(Duration limit);

 private:
  TcpSession() = default;
  efi::Tcp4Protocol& tcp() const { return child_.get<efi::Tcp4Protocol>(); }
  Status Wait(CompletionFlag& flag, efi::Tcp4CompletionToken& token, Duration limit);
  Result<Bytes> ReceiveSegment(Duration limit);

  CompletionFlag connected_;
  CompletionFlag transmitted_;
  CompletionFlag received_;
  CompletionFlag closed_;
  std::array<Event, 4> events_;
  efi::Tcp4ConnectionToken connect_token_{};
  efi::Tcp4IoToken transmit_token_{};
  efi::Tcp4IoToken receive_token_{};
  efi::Tcp4CloseToken close_token_{};
  efi::Tcp4TransmitData transmit_data_{};
  efi::Tcp4ReceiveData receive_data_{};
  std::string sending_;
  std::array<std::byte, kSegmentCapacity> segment_{};
  // Destroyed first, so that the driver gives the tokens back while their events are open.
  ServiceChild child_;
};

}  // namespace velk::update
