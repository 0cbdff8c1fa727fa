#include "update/net/lcp.h"

#include "platform/debug.h"

namespace velk::update {

using namespace ppp;

namespace {

enum OptionType : uint8_t {
  kMru = 1,
  kAccm = 2,
  kAuthentication = 3,
  kMagicNumber = 5,
  kProtocolCompression = 7,
  kAddressCompression = 8,
  kFcsAlternatives = 9,
};

constexpr size_t kMruOptionSize = 4;
constexpr size_t kAccmOptionSize = 6;
constexpr size_t kAuthenticationOptionSize = 4;
constexpr size_t kChapOptionSize = 5;
constexpr size_t kMagicOptionSize = 6;
constexpr size_t kRequestSize = kHeaderSize + kMruOptionSize + kMagicOptionSize;
constexpr uint8_t kChapWithMd5 = 5;
constexpr size_t kChapAlgorithmOffset = 2;
constexpr size_t kEchoMagicSize = 4;
// In a rejected payload: the protocol number, then the code and the Identifier.
constexpr size_t kRejectedIdentifierOffset = 3;

// The answers that propose what the client can do.
constexpr uint8_t kProposePap[] = {kAuthentication, kAuthenticationOptionSize, kPap >> 8, kPap & 0xFF};
constexpr uint8_t kProposeChap[] = {kAuthentication, kChapOptionSize, kChap >> 8, kChap & 0xFF, kChapWithMd5};

size_t ShortestLcpOption(uint8_t type) {
  switch (type) {
    case kMru:
      return kMruOptionSize;
    case kAccm:
      return kAccmOptionSize;
    case kAuthentication:
      return kAuthenticationOptionSize;
    case kMagicNumber:
      return kMagicOptionSize;
    default:
      return kOptionHeaderSize;
  }
}

// Any other MRU that the server suggests is not taken: the client asks again for its own.
bool UsableMru(uint16_t mru) { return mru >= kShortestMru && mru <= kLongestMru; }

// In network order.
Lcp::Number NumberOf(uint32_t value) {
  Lcp::Number number{};
  WireWriter writer(number);
  writer.Put16(static_cast<uint16_t>(value >> 16));
  writer.Put16(static_cast<uint16_t>(value));
  return number;
}

}  // namespace

Lcp::Lcp(PppShared& shared, bool offer_mru, std::function<void()> on_opened)
    : Negotiator(shared, kLcp, LinkFailure::kLcp, PppState::kClosing),
      on_opened_(std::move(on_opened)),
      offer_mru_(offer_mru) {
  DrawMagic();
}

void Lcp::DrawMagic() {
  const uint32_t value = shared_.draw();
  offer_magic_ = offer_magic_ && value != 0;
  magic_ = NumberOf(value);
}

Result<SecretBuffer> Lcp::BuildRequest(uint8_t identifier) {
  auto packet = TRY(PacketWriter::Start(kRequestSize, kConfigureRequest, identifier));
  if (offer_mru_) {
    packet.data().Put8(kMru);
    packet.data().Put8(kMruOptionSize);
    packet.data().Put16(shared_.mru);
  }
  if (offer_magic_) {
    packet.data().Put8(kMagicNumber);
    packet.data().Put8(kMagicOptionSize);
    packet.data().Put(magic_);
  }
  return packet.Finish();
}

Negotiator::Check Lcp::CheckRequest(const ControlPacket& packet) {
  auth_ = AuthKind::kNone;
  const auto options = ReadOptions(packet.data, &ShortestLcpOption);
  OptionAnswers answers(shared_.mru);
  if (!options) return Discarded();
  for (const Option& option : *options) {
    switch (option.type) {
      case kMru:
        peer_mru_ = Load16(option.value);
        break;
      case kAuthentication:
        CheckAuthentication(option, answers);
        break;
      case kMagicNumber:
        if (SameBytes(option.value, magic_)) {
          const uint8_t header[] = {kMagicNumber, kMagicOptionSize};
          answers.Nak(BytesOf(header));
          answers.Nak(NumberOf(shared_.draw()));
        }
        break;
      case kAccm:
      case kProtocolCompression:
      case kAddressCompression:
      case kFcsAlternatives:
        break;
      default:
        answers.Reject(option.whole);
    }
  }
  return Answer(packet, answers);
}

void Lcp::CheckAuthentication(const Option& option, OptionAnswers& answers) {
  switch (Load16(option.value)) {
    case kPap:
      auth_ = AuthKind::kPap;
      return;
    case kChap:
      if (option.value.size() > kChapAlgorithmOffset &&
          std::to_integer<uint8_t>(option.value[kChapAlgorithmOffset]) == kChapWithMd5) {
        auth_ = AuthKind::kChap;
        return;
      }
      answers.Nak(BytesOf(kProposeChap));
      return;
    default:
      answers.Nak(BytesOf(kProposePap));
  }
}

Negotiator::Refusal Lcp::TakeNak(const ControlPacket& packet) {
  const auto options = ReadOptions(packet.data, &ShortestLcpOption);
  if (!options) return Refusal::kMalformed;
  for (const Option& option : *options) {
    if (option.type == kMru && UsableMru(Load16(option.value))) shared_.mru = Load16(option.value);
    if (option.type == kMagicNumber) DrawMagic();
  }
  return Refusal::kTaken;
}

Negotiator::Refusal Lcp::TakeReject(const ControlPacket& packet) {
  const auto options = ReadOptions(packet.data, &ShortestLcpOption);
  if (!options) return Refusal::kMalformed;
  for (const Option& option : *options) {
    if (option.type == kMru) offer_mru_ = false;
    if (option.type == kMagicNumber) offer_magic_ = false;
  }
  return Refusal::kTaken;
}

void Lcp::OtherInput(const ControlPacket& packet) {
  const bool closing = state() == PppState::kClosing;
  switch (packet.code) {
    case kTerminateRequest:
      if (Reply(kTerminateAck, packet, packet.data) && !closing) set_state(PppState::kStarting);
      return;
    case kTerminateAck:
      set_state(closing ? PppState::kClosed : PppState::kStopped);
      return;
    case kCodeReject:
      return TakeCodeReject();
    case kProtocolReject:
      return TakeProtocolReject(packet);
    case kEchoRequest:
      return negotiating() ? TakeEchoRequest(packet) : shared_.Discard();
    case kEchoReply:
      if (state() == PppState::kOpened) echo_counter_ = 0;
      return shared_.Discard();
    case kConfigureRequest:
    case kConfigureAck:
    case kConfigureNak:
    case kConfigureReject:
    case kDiscardRequest:
      return shared_.Discard();
    default:
      Ignore(SendCodeReject(packet), "the peer may ask again");
  }
}

void Lcp::TakeCodeReject() {
  switch (state()) {
    case PppState::kClosing:
      set_state(PppState::kClosed);
      return;
    case PppState::kOpened:
      if (SendTerminateRequest()) set_state(PppState::kStopping);
      return;
    default:
      set_state(PppState::kStopped);
  }
}

// Only a refusal of IPCP matters: the link has no use without it.
void Lcp::TakeProtocolReject(const ControlPacket& packet) {
  if (packet.data.size() >= sizeof(uint16_t) && Load16(packet.data) == kIpcp) {
    DebugPrint(u"PPP: the server refuses IPCP");
    shared_.failure = LinkFailure::kIpcp;
    return;
  }
  shared_.Discard();
}

void Lcp::TakeEchoRequest(const ControlPacket& packet) {
  if (packet.data.size() < kEchoMagicSize) return shared_.Discard();
  auto reply = PacketWriter::Start(packet.whole.size(), kEchoReply, packet.identifier);
  if (!reply) return;
  reply->data().Put(magic_);
  reply->data().Put(packet.data.subspan(kEchoMagicSize));
  if (auto finished = reply->Finish()) Ignore(shared_.send(kLcp, finished->bytes()), "the peer asks again");
}

bool Lcp::SendProtocolReject(Bytes rejected_payload) {
  const uint8_t identifier = rejected_payload.size() > kRejectedIdentifierOffset
                                 ? std::to_integer<uint8_t>(rejected_payload[kRejectedIdentifierOffset])
                                 : 0;
  auto packet = PacketWriter::Start(kHeaderSize + rejected_payload.size(), kProtocolReject, identifier);
  if (!packet) return false;
  packet->data().Put(WithinMru(rejected_payload, shared_.mru));
  auto finished = packet->Finish();
  return finished && shared_.send(kLcp, finished->bytes());
}

}  // namespace velk::update
