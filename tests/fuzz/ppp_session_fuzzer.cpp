// Brings a PPP link to one of its phases with a well-behaved server, then hands it LCP, IPCP, PAP and CHAP packets
// made of arbitrary bytes. Whatever it sends must be a whole control packet within the MRU, no state may leave the
// numbering, and the login's password may go out only in the one PAP request.
#include <algorithm>

#include "fuzz/fuzzing.h"
#include "simulator/firmware.h"
#include "update/net/ppp_link.h"

namespace velk {
namespace {

using Packet = std::vector<uint8_t>;
using update::PppState;

constexpr uint16_t kProtocols[] = {update::ppp::kLcp, update::ppp::kIpcp, update::ppp::kPap, update::ppp::kChap};
constexpr std::string_view kPassword = "hunter2-secret";

struct Server {
  std::optional<update::PppLink> link;
  std::vector<std::pair<uint16_t, Packet>> sent;

  void Give(uint16_t protocol, Packet packet) {
    Packet payload{static_cast<uint8_t>(protocol >> 8), static_cast<uint8_t>(protocol)};
    payload.insert(payload.end(), packet.begin(), packet.end());
    link->Input(BytesAt(payload.data(), payload.size()));
  }
  uint8_t LastIdentifier() const { return sent.empty() ? 0 : sent.back().second[1]; }
};

void CheckSent(uint16_t protocol, Bytes packet) {
  fuzz::Require(packet.size() >= update::ppp::kHeaderSize && packet.size() <= update::ppp::kLongestMru);
  const auto read = update::ppp::ReadControlPacket(packet);
  fuzz::Require(read.ok());
  // Only the IPCP request keeps room for options that it no longer carries.
  if (protocol != update::ppp::kIpcp) fuzz::Require(read->whole.size() == packet.size());
  const auto* bytes = reinterpret_cast<const uint8_t*>(packet.data());
  const bool holds_password =
      std::search(bytes, bytes + packet.size(), kPassword.begin(), kPassword.end()) != bytes + packet.size();
  fuzz::Require(!holds_password || (protocol == update::ppp::kPap && read->code == 1));
}

// Each step takes the link one phase further, as a server that agrees to everything would.
void Advance(Server& server, uint8_t phases, bool chap) {
  if (phases == 0) return;
  server.Give(update::ppp::kLcp, {2, server.LastIdentifier(), 0, 4});
  if (chap) {
    server.Give(update::ppp::kLcp, {1, 0x50, 0, 9, 3, 5, 0xC2, 0x23, 5});
  } else {
    server.Give(update::ppp::kLcp, {1, 0x50, 0, 8, 3, 4, 0xC0, 0x23});
  }
  if (phases == 1) return;
  if (chap) {
    server.Give(update::ppp::kChap, {1, 0x51, 0, 9, 4, 1, 2, 3, 4});
    server.Give(update::ppp::kChap, {3, 0x51, 0, 4});
  } else {
    server.Give(update::ppp::kPap, {2, server.LastIdentifier(), 0, 5, 0});
  }
  if (phases == 2) return;
  server.Give(update::ppp::kIpcp, {1, 0x52, 0, 10, 3, 6, 10, 0, 0, 1});
  server.Give(update::ppp::kIpcp, {3, server.LastIdentifier(), 0, 10, 3, 6, 10, 0, 0, 7});
  server.Give(update::ppp::kIpcp, {2, server.LastIdentifier(), 0, 22});
}

}  // namespace
}  // namespace velk

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace velk;
  static auto& firmware = *new sim::Firmware;
  std::ignore = firmware;
  fuzz::Input input(BytesAt(data, size));
  const uint8_t setup = input.Byte();
  update::PppCredentials login;
  login.name_length = 5;
  login.password_length = static_cast<uint8_t>(kPassword.size());
  std::ranges::copy(std::string_view{"alice"}, login.name.begin());
  std::ranges::copy(kPassword, login.password.begin());
  Server server;
  server.link.emplace(
      login, (setup & 0x10) == 0,
      [&server](uint16_t protocol, Bytes packet) {
        CheckSent(protocol, packet);
        const auto* bytes = reinterpret_cast<const uint8_t*>(packet.data());
        server.sent.emplace_back(protocol, Packet{bytes, bytes + packet.size()});
        return true;
      },
      [] { return 0x11223344u; });
  server.link->Begin();
  server.link->StartLcp();
  Advance(server, setup & 3, (setup & 4) != 0);
  while (!input.empty()) {
    const uint8_t action = input.Byte();
    if (action == 0) {
      server.link->Tick();
      continue;
    }
    const Bytes piece = input.Piece();
    const auto* bytes = reinterpret_cast<const uint8_t*>(piece.data());
    Packet packet{bytes, bytes + piece.size()};
    // Mostly a length that fits, so that the packets get past the first check.
    if ((action & 0x80) && packet.size() >= 4) {
      packet[2] = static_cast<uint8_t>(packet.size() >> 8);
      packet[3] = static_cast<uint8_t>(packet.size());
    }
    server.Give(kProtocols[action & 3], packet);
    const update::PppProgress progress = server.link->progress();
    fuzz::Require(progress.lcp <= PppState::kOpened && progress.ipcp <= PppState::kOpened);
  }
  return 0;
}
