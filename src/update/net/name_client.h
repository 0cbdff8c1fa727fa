// Finds a server's address with one question to a name server over UDP.
#pragma once

#include <memory>
#include <string_view>

#include "update/net/udp_session.h"

namespace velk::update {

// What a reply that names no usable address gives.
inline constexpr Status kNoAddress = Status::kNotFound;

struct NameEndpoints {
  Ipv4Address station;
  Ipv4Address subnet_mask;
  Ipv4Address name_server;
};

class NameClient {
 public:
  // A new session on `device`, with the routes of `lease` when there is one.
  static Result<NameClient> Connect(efi::Handle device, const LeaseRecord* lease, const NameEndpoints& endpoints);

  // Each of the send and the wait for the reply fails with kTimeout after `limit`; a reply that is not one to this
  // question, or has no address, is kNoAddress.
  Result<Ipv4Address> Resolve(std::string_view host, Duration limit);

 private:
  explicit NameClient(std::unique_ptr<UdpSession> session) : session_(std::move(session)) {}

  std::unique_ptr<UdpSession> session_;
};

}  // namespace velk::update
