#include "update/net/ppp_link.h"

namespace velk::update {

using namespace ppp;

namespace {

constexpr uint8_t kCompressedIpv4 = 0x21;
constexpr size_t kProtocolSize = 2;

bool IsFailing(PppState state) { return state >= PppState::kStarting && state <= PppState::kStopped; }

}  // namespace

PppLink::PppLink(const PppCredentials& credentials, bool offer_mru, Send send, std::function<uint32_t()> draw)
    : shared_{.send = std::move(send), .draw = std::move(draw)},
      lcp_(shared_, offer_mru, [this] { LinkOpened(); }),
      ipcp_(shared_, lcp_),
      login_(shared_, lcp_, credentials, [this] { ipcp_.Start(); }) {}

void PppLink::LinkOpened() {
  if (lcp_.auth() != AuthKind::kNone) return login_.Start(lcp_.auth());
  if (ipcp_.state() == PppState::kInitial) ipcp_.Start();
}

void PppLink::Input(Bytes payload) {
  if (payload.empty() || std::to_integer<uint8_t>(payload[0]) == kCompressedIpv4) return;
  if (payload.size() < kProtocolSize) return shared_.Discard();
  const uint16_t protocol = Load16(payload);
  if (protocol == kIpv4) return;
  if (protocol != kLcp && protocol != kIpcp && protocol != kPap && protocol != kChap) {
    Ignore(lcp_.SendProtocolReject(payload), "the peer may send it again");
    return;
  }
  const auto packet = ReadControlPacket(payload.subspan(kProtocolSize));
  if (!packet) return shared_.Discard();
  switch (protocol) {
    case kLcp:
      return lcp_.Input(*packet);
    case kIpcp:
      return ipcp_.Input(*packet);
    case kPap:
      return login_.PapInput(*packet);
    default:
      return login_.ChapInput(*packet);
  }
}

void PppLink::Tick() {
  lcp_.Tick();
  ipcp_.Tick();
  login_.Tick();
  if (IsFailing(lcp_.state())) shared_.failure = LinkFailure::kLcp;
  if (IsFailing(ipcp_.state())) shared_.failure = LinkFailure::kIpcp;
}

PppProgress PppLink::progress() const {
  return {lcp_.state(), ipcp_.state(), lcp_.auth(), login_.succeeded(), login_.refusal(), shared_.failure};
}

}  // namespace velk::update
