#include "update/net/ipcp.h"

#include "platform/debug.h"

namespace velk::update {

using namespace ppp;

namespace {

enum OptionType : uint8_t { kIpAddress = 3, kPrimaryNameServer = 129, kSecondaryNameServer = 131 };

constexpr size_t kAddressOptionSize = kOptionHeaderSize + sizeof(Ipv4Address);
// The request keeps room for all three options, the rest zero, whichever of them it carries.
constexpr size_t kRequestOptions = 3;
constexpr size_t kPaddedRequestSize = kHeaderSize + kRequestOptions * kAddressOptionSize;

size_t ShortestIpcpOption(uint8_t type) {
  switch (type) {
    case kIpAddress:
    case kPrimaryNameServer:
    case kSecondaryNameServer:
      return kAddressOptionSize;
    default:
      return kOptionHeaderSize;
  }
}

Ipv4Address AddressOf(const Option& option) {
  Ipv4Address address{};
  CopyBytes(MutableBytesOf(address), option.value);
  return address;
}

void PutAddress(WireWriter& writer, uint8_t type, const Ipv4Address& address) {
  writer.Put8(type);
  writer.Put8(kAddressOptionSize);
  writer.Put(BytesOf(address));
}

}  // namespace

Ipcp::Ipcp(PppShared& shared, Lcp& lcp)
    : Negotiator(shared, kIpcp, LinkFailure::kIpcp, PppState::kStopping), lcp_(lcp) {}

void Ipcp::Start() {
  set_state(PppState::kReqSent);
  Ignore(SendRequest(), "the request is sent again on the clock");
}

Result<SecretBuffer> Ipcp::BuildRequest(uint8_t identifier) {
  auto packet = TRY(PacketWriter::Start(kPaddedRequestSize, kConfigureRequest, identifier));
  PutAddress(packet.data(), kIpAddress, address_);
  if (ask_primary_) PutAddress(packet.data(), kPrimaryNameServer, primary_);
  if (ask_secondary_) PutAddress(packet.data(), kSecondaryNameServer, secondary_);
  return packet.Finish(/*keep_capacity=*/true);
}

Negotiator::Check Ipcp::CheckRequest(const ControlPacket& packet) {
  const auto options = ReadOptions(packet.data, &ShortestIpcpOption);
  OptionAnswers answers(shared_.mru);
  if (!options) return Discarded();
  for (const Option& option : *options) {
    const Ipv4Address address = AddressOf(option);
    switch (option.type) {
      // The server's own address: acknowledged, and not the client's.
      case kIpAddress:
        break;
      case kPrimaryNameServer:
      case kSecondaryNameServer:
        if (address == kAnyAddress) {
          answers.Reject(option.whole);
        } else {
          (option.type == kPrimaryNameServer ? primary_ : secondary_) = address;
        }
        break;
      default:
        answers.Reject(option.whole);
    }
  }
  return Answer(packet, answers);
}

Negotiator::Refusal Ipcp::TakeNak(const ControlPacket& packet) {
  const auto options = ReadOptions(packet.data, &ShortestIpcpOption);
  if (!options) return Refusal::kMalformed;
  for (const Option& option : *options) {
    if (option.type == kIpAddress) address_ = AddressOf(option);
    if (option.type == kPrimaryNameServer) primary_ = AddressOf(option);
    if (option.type == kSecondaryNameServer) secondary_ = AddressOf(option);
  }
  return Refusal::kTaken;
}

Negotiator::Refusal Ipcp::TakeReject(const ControlPacket& packet) {
  const auto options = ReadOptions(packet.data, &ShortestIpcpOption);
  if (!options) return Refusal::kMalformed;
  bool unmet = false;
  for (const Option& option : *options) {
    unmet = unmet || option.type == kIpAddress;
    if (option.type == kPrimaryNameServer) ask_primary_ = false;
    if (option.type == kSecondaryNameServer) ask_secondary_ = false;
  }
  if (!unmet) return Refusal::kTaken;
  DebugPrint(u"PPP: the server refuses to give an address");
  if (state() != PppState::kOpened) {
    StopBoth();
  } else if (SendTerminateRequest()) {
    set_state(PppState::kStopping);
  }
  return Refusal::kUnmet;
}

void Ipcp::StopBoth() {
  set_state(PppState::kStopped);
  lcp_.set_state(PppState::kStopped);
}

// Only the Stopping state and the codes that IPCP does not know arrive here.
void Ipcp::OtherInput(const ControlPacket& packet) {
  const bool stopping = state() == PppState::kStopping;
  switch (packet.code) {
    case kConfigureReject:
      if (TakeReject(packet) == Refusal::kTaken) StopBoth();
      return;
    case kConfigureRequest:
    case kConfigureAck:
    case kConfigureNak:
      return shared_.Discard();
    case kTerminateRequest:
      if (Reply(kTerminateAck, packet, packet.data)) {
        set_state(PppState::kStarting);
        lcp_.set_state(PppState::kStarting);
      }
      return;
    case kTerminateAck:
      return StopBoth();
    case kCodeReject:
      DebugPrint(u"PPP: the server refuses an IPCP code");
      shared_.failure = LinkFailure::kIpcp;
      return;
    case kEchoReply:
      if (stopping) return shared_.Discard();
      [[fallthrough]];
    default:
      Ignore(SendCodeReject(packet), "the peer may ask again");
  }
}

}  // namespace velk::update
