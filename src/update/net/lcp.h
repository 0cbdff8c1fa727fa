// The link control protocol of the client: it offers its MRU and a magic number, accepts the server's options that it
// can live with, learns from them which login the server wants, and answers echoes.
#pragma once

#include "update/net/ppp_negotiation.h"

namespace velk::update {

enum class AuthKind : uint8_t { kNone, kChap, kPap };

class Lcp final : public Negotiator {
 public:
  using Number = std::array<std::byte, sizeof(uint32_t)>;

  Lcp(PppShared& shared, bool offer_mru, std::function<void()> on_opened);

  // The session is granted: the negotiation waits in Req-Sent for the client's first request.
  void Begin() { set_state(PppState::kReqSent); }
  // What the server's last request asked for.
  AuthKind auth() const { return auth_; }
  // The magic number as last sent, which the echo replies carry too.
  const Number& magic() const { return magic_; }
  bool SendProtocolReject(Bytes rejected_payload);

 private:
  Result<SecretBuffer> BuildRequest(uint8_t identifier) override;
  Check CheckRequest(const ppp::ControlPacket& packet) override;
  Refusal TakeNak(const ppp::ControlPacket& packet) override;
  Refusal TakeReject(const ppp::ControlPacket& packet) override;
  void Opened() override { on_opened_(); }
  void OtherInput(const ppp::ControlPacket& packet) override;

  void CheckAuthentication(const ppp::Option& option, OptionAnswers& answers);
  void TakeCodeReject();
  void TakeProtocolReject(const ppp::ControlPacket& packet);
  void TakeEchoRequest(const ppp::ControlPacket& packet);
  void DrawMagic();

  std::function<void()> on_opened_;
  bool offer_mru_;
  bool offer_magic_ = true;
  Number magic_{};
  AuthKind auth_ = AuthKind::kNone;
  uint16_t peer_mru_ = 0;
  uint16_t echo_counter_ = 0;
};

}  // namespace velk::update
