#include "update/net/pppoe_discovery.h"

#include <optional>

#include "platform/debug.h"

namespace velk::update {

using pppoe::Code;
using pppoe::TagType;

namespace {

constexpr uint16_t kNoSession = 0;
// Not a session that a server may grant.
constexpr uint16_t kReservedSession = 0xFFFF;
constexpr size_t kHostUniqSize = sizeof(uint32_t);

bool Is(const pppoe::Tag& tag, TagType type) { return tag.type == std::to_underlying(type); }

}  // namespace

// What an offer or a grant says, in one walk over its tags.
struct PppoeDiscovery::TagSummary {
  TagSummary(std::span<const pppoe::Tag> tags, Bytes service_name) {
    for (const pppoe::Tag& tag : tags) {
      if (Is(tag, TagType::kServiceName)) {
        ++services;
        last_service = tag.value;
        if (!matching_service && SameBytes(tag.value, service_name)) matching_service = tag.value;
      } else if (Is(tag, TagType::kAcName)) {
        ac_name = tag.value;
      } else if (Is(tag, TagType::kAcCookie)) {
        cookie = tag.value;
      } else if (Is(tag, TagType::kHostUniq)) {
        host_uniq = tag.value;
      } else if (!pppoe::ErrorTagName(tag.type).empty()) {
        error = pppoe::ErrorTagName(tag.type);
      }
    }
  }

  size_t services = 0;
  std::optional<Bytes> last_service;
  std::optional<Bytes> matching_service;
  std::optional<Bytes> ac_name;
  std::optional<Bytes> cookie;
  std::optional<Bytes> host_uniq;
  std::u16string_view error;
};

PppoeDiscovery::PppoeDiscovery(MacBytes own, Bytes service_name, efi::PppoeConfigData& config, Transmit transmit)
    : config_(config), transmit_(std::move(transmit)) {
  peer_.own = own;
  if (auto copy = Buffer::CopyOf(service_name)) service_name_ = *std::move(copy);
  config_.service_name = reinterpret_cast<const uint8_t*>(service_name_.data());
  config_.service_name_length = static_cast<uint32_t>(service_name_.size());
}

PppoeDiscovery::~PppoeDiscovery() {
  Forget();
  config_.service_name = nullptr;
  config_.service_name_length = 0;
}

pppoe::FrameHead PppoeDiscovery::SessionHead() const {
  return {peer_.server, peer_.own, pppoe::kSessionType, Code::kSession, peer_.session_id};
}

void PppoeDiscovery::Begin() {
  DebugPrint(u"PPPoE: looking for a server");
  failed_ = false;
  EnterPhase(State::kPadiSent);
  SendPadi();
}

void PppoeDiscovery::EnterPhase(State state) {
  state_ = state;
  config_.send_count = 0;
  phase_first_uniq_ = host_uniq_ + 1;
}

Status PppoeDiscovery::AddHostUniq(pppoe::TagList& tags) {
  ++host_uniq_;
  return tags.Add(TagType::kHostUniq, BytesOf(host_uniq_));
}

bool PppoeDiscovery::SentInPhase(Bytes host_uniq) const {
  if (host_uniq.size() != kHostUniqSize) return false;
  const uint32_t value = *ReadAt<uint32_t>(host_uniq, 0);
  return value - phase_first_uniq_ <= host_uniq_ - phase_first_uniq_;
}

void PppoeDiscovery::Send(Code code, const MacBytes& destination, uint16_t session_id, const pppoe::TagList& tags) {
  auto frame = pppoe::BuildFrame({destination, peer_.own, pppoe::kDiscoveryType, code, session_id}, tags.bytes());
  if (!frame) {
    LogFailure(u"PPPoE: building a discovery frame", frame.status());
    return;
  }
  transmit_(*std::move(frame));
}

void PppoeDiscovery::SendPadi() {
  pppoe::TagList tags;
  Ignore(tags.Add(TagType::kServiceName, service_name_), "a name that does not fit goes unasked");
  Ignore(AddHostUniq(tags), "the first tags always fit");
  Send(Code::kPadi, pppoe::kBroadcast, kNoSession, tags);
}

void PppoeDiscovery::SendPadr() {
  pppoe::TagList tags;
  if (!service_name_.empty()) Ignore(tags.Add(TagType::kServiceName, service_name_), "a name that does not fit");
  Ignore(AddHostUniq(tags), "the first tags always fit");
  if (!ac_cookie_.empty()) Ignore(tags.Add(TagType::kAcCookie, ac_cookie_), "a cookie that does not fit");
  Send(Code::kPadr, peer_.server, kNoSession, tags);
}

void PppoeDiscovery::SendPadt(uint16_t session_id) { Send(Code::kPadt, peer_.server, session_id, {}); }

bool PppoeDiscovery::Drop(std::u16string_view reason) const {
  DebugPrint(u"PPPoE: discovery frame dropped: %s", reason);
  return false;
}

bool PppoeDiscovery::Receive(const pppoe::Frame& frame) {
  const auto tags = pppoe::ReadTags(frame.payload);
  if (!tags) return Drop(u"its tags are malformed");
  const TagSummary summary(*tags, service_name_);
  if (frame.destination == pppoe::kBroadcast) return Drop(u"it was broadcast");
  switch (static_cast<Code>(frame.code)) {
    case Code::kPado:
      return TakeOffer(frame, summary);
    case Code::kPads:
      return TakeGrant(frame, summary);
    case Code::kPadt:
      return TakeEnd(frame);
    default:
      return Drop(u"unknown code");
  }
}

bool PppoeDiscovery::TakeOffer(const pppoe::Frame& frame, const TagSummary& tags) {
  if (frame.session_id != kNoSession) return Drop(u"an offer with a session");
  if (state_ != State::kPadiSent) return Drop(u"an offer out of turn");
  if (!tags.host_uniq || !SentInPhase(*tags.host_uniq)) return Drop(u"an offer without our Host-Uniq");
  if (!tags.ac_name) return Drop(u"an offer without AC-Name");
  if (!tags.error.empty()) return Drop(tags.error);
  if (!tags.matching_service) return Drop(u"an offer of another service");
  if (!Remember(ac_name_, *tags.ac_name, config_.ac_name, config_.ac_name_length, u"AC-Name")) return false;
  if (tags.cookie && !Remember(ac_cookie_, *tags.cookie, config_.ac_cookie, config_.ac_cookie_length, u"AC-Cookie")) {
    return false;
  }
  peer_.server = frame.source;
  EnterPhase(State::kPadrSent);
  SendPadr();
  return false;
}

// The first non-empty value is kept, and later offers must carry the same.
bool PppoeDiscovery::Remember(Buffer& kept, Bytes value, const uint8_t*& pointer, uint32_t& length,
                              std::u16string_view what) {
  if (!kept.empty()) return SameBytes(kept, value) || Drop(what);
  if (value.empty()) return true;
  auto copy = Buffer::CopyOf(value);
  if (!copy) return Drop(u"no memory for its names");
  kept = *std::move(copy);
  pointer = reinterpret_cast<const uint8_t*>(kept.data());
  length = static_cast<uint32_t>(kept.size());
  return true;
}

bool PppoeDiscovery::TakeGrant(const pppoe::Frame& frame, const TagSummary& tags) {
  if (state_ != State::kPadrSent) return Drop(u"a grant out of turn");
  if (frame.source != peer_.server) return Drop(u"a grant from another server");
  if (!tags.host_uniq || !SentInPhase(*tags.host_uniq)) return Drop(u"a grant without our Host-Uniq");
  if (!tags.last_service) return Drop(u"a grant without Service-Name");
  if (!tags.error.empty()) return Drop(tags.error);
  if (frame.session_id == kNoSession || frame.session_id == kReservedSession) return Drop(u"a reserved session");
  if (!service_name_.empty() && !SameBytes(*tags.last_service, service_name_)) {
    DebugPrint(u"PPPoE: the server granted another service");
    SendPadt(frame.session_id);
    failed_ = true;
    Terminate();
    return false;
  }
  peer_.session_id = frame.session_id;
  EnterPhase(State::kSession);
  DebugPrint(u"PPPoE: session %04x granted", peer_.session_id);
  return true;
}

bool PppoeDiscovery::TakeEnd(const pppoe::Frame& frame) {
  if (frame.session_id == kNoSession) return Drop(u"an end without a session");
  if (state_ != State::kSession || frame.source != peer_.server) return Drop(u"an end of no session of ours");
  if (frame.session_id != peer_.session_id) return Drop(u"an end of another session");
  DebugPrint(u"PPPoE: the server ended the session");
  state_ = State::kEndedByServer;
  failed_ = true;
  return false;
}

void PppoeDiscovery::Tick() {
  if (state_ != State::kPadiSent && state_ != State::kPadrSent) return;
  if (config_.send_count >= kResendLimit) {
    DebugPrint(u"PPPoE: no answer from a server");
    failed_ = true;
    Terminate();
    return;
  }
  ++config_.send_count;
  state_ == State::kPadiSent ? SendPadi() : SendPadr();
}

void PppoeDiscovery::Terminate() {
  if (state_ == State::kIdle) return;
  if (state_ == State::kSession) SendPadt(peer_.session_id);
  state_ = State::kIdle;
  Forget();
}

void PppoeDiscovery::Forget() {
  ac_name_ = {};
  ac_cookie_ = {};
  config_.ac_name = config_.ac_cookie = nullptr;
  config_.ac_name_length = config_.ac_cookie_length = 0;
}

}  // namespace velk::update
