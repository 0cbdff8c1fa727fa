// What LCP and IPCP have in common: the states of a negotiation, the answers to the peer's packets that both give in
// the same way, the client's outstanding Configure-Request with its resends, and the packets that go out with the
// received Identifier.
#pragma once

#include <functional>

#include "update/net/ppp_packet.h"

namespace velk::update {

// As numbered for PPP's option negotiation.
enum class PppState : uint8_t {
  kInitial,
  kStarting,
  kClosed,
  kStopped,
  kClosing,
  kStopping,
  kReqSent,
  kAckRcvd,
  kAckSent,
  kOpened,
};

// Why a link went down, for the waits of the session. The refusals of a login are kPap and kChap.
enum class LinkFailure : uint8_t { kNone, kSessionEnded, kLcp, kPap, kChap, kIpcp };

// What the protocols of one link share.
struct PppShared {
  // Hands a packet to the session, under its protocol number; false when it could not be sent.
  std::function<bool(uint16_t protocol, Bytes packet)> send;
  // A fresh 32-bit value, for magic numbers.
  std::function<uint32_t()> draw;
  uint8_t identifier = 0;
  LinkFailure failure = LinkFailure::kNone;
  // The client's MRU: what it offers and the bound of what it sends back of the peer's packets.
  uint16_t mru = ppp::kLongestMru;
  uint16_t discarded = 0;

  // Of the next packet that starts an exchange.
  uint8_t NextIdentifier() { return ++identifier; }
  void Discard() { ++discarded; }
};

// A request that waits for its answer, resent every few seconds a limited number of times.
class OutstandingRequest {
 public:
  static constexpr uint8_t kTicksPerResend = 6;  // Three seconds of half-second ticks.
  static constexpr uint8_t kResendLimit = 10;

  // A request sent for a reason other than the clock starts the count again.
  void Sent(uint8_t identifier, bool resent = false);
  void Answered() { waiting_ = false; }
  bool Answers(uint8_t identifier) const { return waiting_ && identifier == identifier_; }
  bool waiting() const { return waiting_; }
  uint8_t identifier() const { return identifier_; }

  enum class Due { kNothing, kResend, kGiveUp };
  Due Tick();

 private:
  uint8_t identifier_ = 0;
  bool waiting_ = false;
  uint8_t resends_ = 0;
  uint8_t ticks_ = 0;
};

// The options to nak and to reject in the answer to one request, each bounded by the client's MRU.
class OptionAnswers {
 public:
  explicit OptionAnswers(uint16_t mru);
  void Nak(Bytes option) { naks_.Put(option); }
  void Reject(Bytes option) { rejects_.Put(option); }
  // False when an answer would not fit.
  bool ok() const { return naks_.ok() && rejects_.ok(); }
  Bytes naks() const { return naks_.written(); }
  Bytes rejects() const { return rejects_.written(); }

 private:
  std::array<std::byte, ppp::kLongestMru> nak_bytes_{};
  std::array<std::byte, ppp::kLongestMru> reject_bytes_{};
  WireWriter naks_;
  WireWriter rejects_;
};

// The part of `bytes` that fits in a packet of at most `mru` bytes after its header.
Bytes WithinMru(Bytes bytes, uint16_t mru);

class Negotiator {
 public:
  // `first_handled` is the lowest state in which a packet is looked at.
  Negotiator(PppShared& shared, uint16_t protocol, LinkFailure failure, PppState first_handled)
      : shared_(shared), protocol_(protocol), failure_(failure), first_handled_(first_handled) {}
  virtual ~Negotiator() = default;

  PppState state() const { return state_; }
  void set_state(PppState state) { state_ = state; }

  // The client's Configure-Request, from the start or again.
  bool SendRequest(bool resent = false);
  void Input(const ppp::ControlPacket& packet);
  // Resends what is outstanding, and gives up on the link when the resends are used up.
  void Tick();

 protected:
  enum class Check { kAck, kNak, kReject, kDiscard };
  // What became of the peer's Configure-Nak or Configure-Reject.
  enum class Refusal { kMalformed, kTaken, kUnmet };

  // The options of the client's request, into a packet of its own.
  virtual Result<SecretBuffer> BuildRequest(uint8_t identifier) = 0;
  // Checks the peer's Configure-Request and answers it, unless it is discarded.
  virtual Check CheckRequest(const ppp::ControlPacket& packet) = 0;
  virtual Refusal TakeNak(const ppp::ControlPacket& packet) = 0;
  // kUnmet when the peer refuses what the link cannot go without; the protocol has then acted on it.
  virtual Refusal TakeReject(const ppp::ControlPacket& packet) = 0;
  virtual void Opened() {}
  // The codes that the two protocols treat apart, and every code in the Closing and Stopping states.
  virtual void OtherInput(const ppp::ControlPacket& packet) = 0;

  bool Reply(uint8_t code, const ppp::ControlPacket& to, Bytes data);
  bool SendCodeReject(const ppp::ControlPacket& rejected);
  bool SendTerminateRequest();
  // Sends the collected options as the answer to a request, and tells which answer that was; a request whose answer
  // would not fit is discarded.
  Check Answer(const ppp::ControlPacket& request, const OptionAnswers& answers);
  // A request that is not answered at all.
  Check Discarded() {
    shared_.Discard();
    return Check::kDiscard;
  }
  uint16_t protocol() const { return protocol_; }

  bool negotiating() const { return state_ >= PppState::kReqSent; }
  void Open();

  PppShared& shared_;
  OutstandingRequest request_;

 private:
  void TakeRequest(const ppp::ControlPacket& packet);
  void TakeAck();
  void TakeRefusal(const ppp::ControlPacket& packet);
  void TakeTerminateRequest(const ppp::ControlPacket& packet);
  void TakeTerminateAck();

  uint16_t protocol_;
  LinkFailure failure_;
  PppState first_handled_;
  PppState state_ = PppState::kInitial;
};

}  // namespace velk::update
