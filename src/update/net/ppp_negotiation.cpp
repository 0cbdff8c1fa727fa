#include "update/net/ppp_negotiation.h"

#include <algorithm>

namespace velk::update {

using namespace ppp;

OptionAnswers::OptionAnswers(uint16_t mru)
    : naks_(MutableBytes{nak_bytes_}.first(std::min<size_t>(mru, nak_bytes_.size()))),
      rejects_(MutableBytes{reject_bytes_}.first(std::min<size_t>(mru, reject_bytes_.size()))) {}

Bytes WithinMru(Bytes bytes, uint16_t mru) {
  const size_t room = mru > kHeaderSize ? mru - kHeaderSize : 0;
  return bytes.first(std::min(bytes.size(), room));
}

void OutstandingRequest::Sent(uint8_t identifier, bool resent) {
  identifier_ = identifier;
  waiting_ = true;
  ticks_ = 0;
  resends_ = resent ? resends_ + 1 : 0;
}

OutstandingRequest::Due OutstandingRequest::Tick() {
  if (!waiting_ || ++ticks_ < kTicksPerResend) return Due::kNothing;
  ticks_ = 0;
  if (resends_ < kResendLimit) return Due::kResend;
  waiting_ = false;
  return Due::kGiveUp;
}

// A request that could not go out still waits for its answer, so that the clock tries it again.
bool Negotiator::SendRequest(bool resent) {
  const uint8_t identifier = shared_.NextIdentifier();
  request_.Sent(identifier, resent);
  auto packet = BuildRequest(identifier);
  return packet && shared_.send(protocol_, packet->bytes());
}

void Negotiator::Tick() {
  if (state_ != PppState::kReqSent && state_ != PppState::kAckSent) return;
  switch (request_.Tick()) {
    case OutstandingRequest::Due::kResend:
      Ignore(SendRequest(true), "the next tick tries again");
      return;
    case OutstandingRequest::Due::kGiveUp:
      shared_.failure = failure_;
      return;
    case OutstandingRequest::Due::kNothing:
      return;
  }
}

void Negotiator::Input(const ControlPacket& packet) {
  if (state_ < first_handled_) return;
  if (!negotiating()) return OtherInput(packet);
  switch (packet.code) {
    case kConfigureRequest:
      return TakeRequest(packet);
    case kConfigureAck:
      if (!request_.Answers(packet.identifier)) return shared_.Discard();
      return TakeAck();
    case kConfigureNak:
    case kConfigureReject:
      if (!request_.Answers(packet.identifier)) return shared_.Discard();
      return TakeRefusal(packet);
    case kTerminateRequest:
      return TakeTerminateRequest(packet);
    case kTerminateAck:
      return TakeTerminateAck();
    default:
      return OtherInput(packet);
  }
}

void Negotiator::TakeRequest(const ControlPacket& packet) {
  if (state_ == PppState::kOpened && !SendRequest()) return;
  const Check check = CheckRequest(packet);
  if (check == Check::kDiscard) return;
  const bool acked = check == Check::kAck;
  switch (state_) {
    case PppState::kReqSent:
      if (acked) state_ = PppState::kAckSent;
      return;
    case PppState::kAckRcvd:
      if (acked) Open();
      return;
    case PppState::kAckSent:
      if (!acked) state_ = PppState::kReqSent;
      return;
    case PppState::kOpened:
      state_ = acked ? PppState::kAckSent : PppState::kReqSent;
      return;
    default:
      return;
  }
}

void Negotiator::TakeAck() {
  request_.Answered();
  switch (state_) {
    case PppState::kReqSent:
      state_ = PppState::kAckRcvd;
      return;
    case PppState::kAckSent:
      Open();
      return;
    default:
      if (SendRequest()) state_ = PppState::kReqSent;
      return;
  }
}

void Negotiator::TakeRefusal(const ControlPacket& packet) {
  const Refusal refusal = packet.code == kConfigureNak ? TakeNak(packet) : TakeReject(packet);
  if (refusal == Refusal::kMalformed) return shared_.Discard();
  request_.Answered();
  if (refusal == Refusal::kUnmet) return;
  if (SendRequest() && (state_ == PppState::kAckRcvd || state_ == PppState::kOpened)) state_ = PppState::kReqSent;
}

void Negotiator::TakeTerminateRequest(const ControlPacket& packet) {
  if (state_ == PppState::kOpened) state_ = PppState::kStopping;
  const bool sent = Reply(kTerminateAck, packet, packet.data);
  if (sent && (state_ == PppState::kAckRcvd || state_ == PppState::kAckSent)) state_ = PppState::kReqSent;
}

void Negotiator::TakeTerminateAck() {
  if (state_ == PppState::kAckRcvd) state_ = PppState::kReqSent;
  if (state_ == PppState::kOpened && SendRequest()) state_ = PppState::kReqSent;
}

void Negotiator::Open() {
  state_ = PppState::kOpened;
  request_.Answered();
  Opened();
}

bool Negotiator::Reply(uint8_t code, const ControlPacket& to, Bytes data) {
  auto packet = PacketWriter::Start(kHeaderSize + data.size(), code, to.identifier);
  if (!packet) return false;
  packet->data().Put(data);
  auto finished = packet->Finish();
  return finished && shared_.send(protocol_, finished->bytes());
}

bool Negotiator::SendCodeReject(const ControlPacket& rejected) {
  return Reply(kCodeReject, rejected, WithinMru(rejected.whole, shared_.mru));
}

bool Negotiator::SendTerminateRequest() {
  auto packet = PacketWriter::Start(kHeaderSize, kTerminateRequest, shared_.NextIdentifier());
  if (!packet) return false;
  auto finished = packet->Finish();
  return finished && shared_.send(protocol_, finished->bytes());
}

Negotiator::Check Negotiator::Answer(const ControlPacket& request, const OptionAnswers& answers) {
  if (!answers.ok()) return Discarded();
  if (!answers.naks().empty()) {
    Ignore(Reply(kConfigureNak, request, answers.naks()), "the peer asks again");
    return Check::kNak;
  }
  if (!answers.rejects().empty()) {
    Ignore(Reply(kConfigureReject, request, answers.rejects()), "the peer asks again");
    return Check::kReject;
  }
  Ignore(Reply(kConfigureAck, request, request.data), "the peer asks again");
  return Check::kAck;
}

}  // namespace velk::update
