// The IP control protocol of the client: it asks for 0.0.0.0 and the two name servers until the server's
// Configure-Nak names them, and acknowledges the server's own address without taking it.
#pragma once

#include "update/net/addresses.h"
#include "update/net/lcp.h"

namespace velk::update {

class Ipcp final : public Negotiator {
 public:
  Ipcp(PppShared& shared, Lcp& lcp);

  // Into Req-Sent, with the first request.
  void Start();

  Ipv4Address address() const { return address_; }
  Ipv4Address primary_name_server() const { return primary_; }
  Ipv4Address secondary_name_server() const { return secondary_; }

 private:
  Result<SecretBuffer> BuildRequest(uint8_t identifier) override;
  Check CheckRequest(const ppp::ControlPacket& packet) override;
  Refusal TakeNak(const ppp::ControlPacket& packet) override;
  Refusal TakeReject(const ppp::ControlPacket& packet) override;
  void OtherInput(const ppp::ControlPacket& packet) override;

  void StopBoth();

  Lcp& lcp_;
  Ipv4Address address_{};
  Ipv4Address primary_{};
  Ipv4Address secondary_{};
  bool ask_primary_ = true;
  bool ask_secondary_ = true;
};

}  // namespace velk::update
