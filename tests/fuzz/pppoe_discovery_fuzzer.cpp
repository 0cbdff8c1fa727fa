// Hands the discovery frames built from arbitrary bytes, between half-second ticks. A session may open only once
// with an id that a server may grant, and every frame that the client sends must read back as it was meant.
#include "fuzz/fuzzing.h"
#include "simulator/firmware.h"
#include "update/net/pppoe_discovery.h"

namespace velk {
namespace {

using update::PppoeDiscovery;
using update::pppoe::Code;

constexpr update::MacBytes kOwn{0x52, 0x54, 0, 0x12, 0x34, 0x56};
constexpr update::MacBytes kServers[] = {{2, 0, 0, 0, 0, 1}, {2, 0, 0, 0, 0, 2}};
constexpr Code kCodes[] = {Code::kPado, Code::kPads, Code::kPadt, Code::kPadi};
constexpr uint8_t kTick = 0;

// Runs inside the client's send callback, so the peer is read as it stands while the frame goes
// out. A PADI may go to any address here, but every other code must go to the server held as the
// peer.
void CheckSent(Bytes frame, const PppoeDiscovery& discovery) {
  const auto read = update::pppoe::ReadFrame(frame);
  fuzz::Require(read.ok() && read->source == kOwn && read->ether_type == update::pppoe::kDiscoveryType);
  fuzz::Require(read->payload.size() <= update::pppoe::kLongestTags);
  fuzz::Require(update::pppoe::ReadTags(read->payload).ok());
  if (read->code != std::to_underlying(Code::kPadi)) fuzz::Require(read->destination == discovery.peer().server);
}

// After each step a pointer in the configuration is null exactly when its length is zero, for the
// name as for the cookie.
void CheckState(const PppoeDiscovery& discovery, const efi::PppoeConfigData& config) {
  fuzz::Require((config.ac_name == nullptr) == (config.ac_name_length == 0));
  fuzz::Require((config.ac_cookie == nullptr) == (config.ac_cookie_length == 0));
  fuzz::Require(config.send_count <= PppoeDiscovery::kResendLimit);
  if (discovery.state() == PppoeDiscovery::State::kSession) {
    const uint16_t session = discovery.peer().session_id;
    // PPPoE reserves 0 and 0xFFFF, so neither can name an open session.
    fuzz::Require(session != 0 && session != 0xFFFF);
  }
}

}  // namespace
}  // namespace velk

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace velk;
  static auto& firmware = *new sim::Firmware;
  // Nothing below uses the simulator by name, and this keeps the compiler from calling it unused.
  std::ignore = firmware;
  efi::PppoeConfigData config{};
  const std::string_view service = "BIOS";
  // The callback needs the object whose constructor takes it, so it captures this pointer by
  // reference. It must be set before Begin, as a frame sent earlier would dereference null.
  PppoeDiscovery* self = nullptr;
  PppoeDiscovery discovery(kOwn, BytesAt(service.data(), service.size()), config,
                           [&self](SecretBuffer frame) { CheckSent(frame.bytes(), *self); });
  self = &discovery;
  discovery.Begin();
  fuzz::Input input(BytesAt(data, size));
  while (!input.empty()) {
    const uint8_t action = input.Byte();
    if (action == kTick) {
      discovery.Tick();
    } else {
      std::vector<uint8_t> frame(kOwn.begin(), kOwn.end());
      // Bit 7 turns the client's own address into broadcast, bit 6 picks the server and bits 4 and
      // 5 the code. So 0x50 is a PADS from the second server to the client.
      if (action & 0x80) frame.assign(6, 0xFF);
      const update::MacBytes& source = kServers[(action >> 6) & 1];
      frame.insert(frame.end(), source.begin(), source.end());
      frame.insert(frame.end(), {0x88, 0x63, 0x11, std::to_underlying(kCodes[(action >> 4) & 3])});
      const auto session = input.Value<uint16_t>();
      const Bytes tags = input.Piece();
      // Both numbers go high byte first, and the length is the true one, so ReadFrame has to
      // accept the frame however broken its tags are.
      frame.insert(frame.end(), {static_cast<uint8_t>(session >> 8), static_cast<uint8_t>(session),
                                 static_cast<uint8_t>(tags.size() >> 8), static_cast<uint8_t>(tags.size())});
      const auto* bytes = reinterpret_cast<const uint8_t*>(tags.data());
      frame.insert(frame.end(), bytes, bytes + tags.size());
      const auto read = update::pppoe::ReadFrame(BytesAt(frame.data(), frame.size()));
      fuzz::Require(read.ok());
      const bool granted = discovery.Receive(*read);
      // A grant must come from the very frame just handed in: its sender and its session id are
      // now the peer's.
      if (granted)
        fuzz::Require(read->source == discovery.peer().server && read->session_id == discovery.peer().session_id);
    }
    CheckState(discovery, config);
  }
  return 0;
}
