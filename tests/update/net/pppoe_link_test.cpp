// The PPPoE link through its protocol, against the simulated concentrator, with tokens completed at once and late.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/protocols.h"
#include "simulator/firmware.h"
#include "simulator/pppoe_server.h"
#include "uefi/board/debug_log.h"
#include "update/net/network_services.h"
#include "update/net/pppoe_config.h"

namespace velk::update {
namespace {

using Completion = sim::Network::Completion;
using Login = sim::Concentrator::Login;
using Phase = sim::Concentrator::Phase;
using Prank = sim::Concentrator::Prank;

// Six PADIs or PADRs half a second apart, and the tick that gives up.
constexpr Duration kDiscoveryLimit = Seconds(4);
constexpr Duration kPrompt = Seconds(2);
// A phase that waits out its limit.
constexpr Duration kWholePhase = Seconds(32);

std::string& DebugLog() {
  static std::string log;
  return log;
}

efi::DebugLogProtocol kLogCapture{[](const char* line) EFIAPI { DebugLog() += line; }};

struct Outcome {
  Status discovery = Status::kNotReady;
  Status session = Status::kNotReady;
  Duration took{};
};

class PppoeLinkTest : public testing::TestWithParam<Completion> {
 protected:
  PppoeLinkTest() {
    network.completion = GetParam();
    DebugLog().clear();
    Ignore(InstallProtocol(kLogCapture), "the log is only looked at");
    services.emplace();
    EXPECT_EQ(services->Install(), Status::kSuccess);
  }

  efi::VelkPppoeProtocol& pppoe() { return *services->pppoe(); }

  Outcome Connect(std::u16string_view account = u"alice", std::u16string_view password = u"s3cret-pass") {
    config.emplace(account, password);
    const Duration start = firmware.scheduler.now();
    Outcome outcome;
    EXPECT_EQ(pppoe().PPPOEInit(&pppoe(), network.device(), &service, &config->data()), Status::kSuccess);
    outcome.discovery = pppoe().Discovery(&pppoe(), service);
    if (Succeeded(outcome.discovery)) outcome.session = pppoe().Session(&pppoe(), service, &local, &name_server);
    outcome.took = sim::operator-(firmware.scheduler.now(), start);
    return outcome;
  }

  const efi::VelkPppoeData* Record() const { return FindProtocol<efi::VelkPppoeData>(); }

  sim::Firmware firmware;
  sim::Network network;
  sim::Concentrator server{network};
  std::optional<NetworkServices> services;
  std::optional<PppoeConfig> config;
  void* service = nullptr;
  efi::Ipv4Address local{};
  efi::Ipv4Address name_server{};
};

INSTANTIATE_TEST_SUITE_P(Completions, PppoeLinkTest, testing::Values(Completion::kAtOnce, Completion::kLate));

TEST_P(PppoeLinkTest, EachLoginReachesAnOpenLinkWithTheNakedAddressAndIsPublishedUntilStop) {
  for (const Login login : {Login::kPap, Login::kChap, Login::kNone}) {
    SCOPED_TRACE(static_cast<int>(login));
    server.login = login;
    const Outcome outcome = Connect();
    ASSERT_EQ(outcome.discovery, Status::kSuccess);
    ASSERT_EQ(outcome.session, Status::kSuccess) << DebugLog().substr(0, 6000);
    EXPECT_EQ(server.phase(), Phase::kOpened);
    EXPECT_EQ(local, server.client_address);
    EXPECT_EQ(name_server, server.primary);
    const efi::VelkPppoeData* record = Record();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->enable, 1);
    EXPECT_TRUE(std::equal(server.mac.begin(), server.mac.end(), record->server_mac));
    EXPECT_TRUE(std::equal(network.mac.begin(), network.mac.begin() + 6, record->client_mac));
    EXPECT_EQ(record->session_id[0], server.session_id >> 8);
    EXPECT_EQ(record->session_id[1], server.session_id & 0xFF);
    EXPECT_EQ(record->ether_type, 0x8864);
    EXPECT_EQ(record->ppp_protocol, 0x0021);
    EXPECT_EQ(config->data().current_protocol, 0x8021);
    EXPECT_EQ(server.client_mru, 1492);

    const size_t padts = server.padts;
    EXPECT_EQ(pppoe().Stop(&pppoe(), service), Status::kSuccess);
    EXPECT_EQ(record->enable, 0);
    EXPECT_EQ(server.padts, padts + 1);
    EXPECT_EQ(network.children(), 0u);
    EXPECT_EQ(config->data().password_length, 0);
    EXPECT_TRUE(AllZero(BytesOf(config->data().login_password)));
    EXPECT_EQ(config->data().ac_name, nullptr);
    EXPECT_EQ(pppoe().Stop(&pppoe(), service), Status::kSuccess);
    EXPECT_EQ(FindProtocol<efi::VelkPppoeData>(), record);
  }
  EXPECT_EQ(DebugLog().find("s3cret"), std::string::npos);
  EXPECT_EQ(DebugLog().find("73 33 63 72"), std::string::npos);
  EXPECT_EQ(DebugLog().find("data c0 23"), std::string::npos);
  EXPECT_EQ(DebugLog().find("data c2 23"), std::string::npos);
  EXPECT_NE(DebugLog().find("type 8864"), std::string::npos);
}

TEST_P(PppoeLinkTest, AWrongPasswordIsRefusedWithinThePhase) {
  server.password = "another";
  for (const Login login : {Login::kPap, Login::kChap}) {
    SCOPED_TRACE(static_cast<int>(login));
    server.login = login;
    const Outcome outcome = Connect();
    EXPECT_EQ(outcome.discovery, Status::kSuccess);
    EXPECT_EQ(outcome.session, Status::kInvalidParameter);
    EXPECT_LT(outcome.took, kPrompt);
    EXPECT_EQ(Record(), nullptr);
    EXPECT_EQ(pppoe().Stop(&pppoe(), service), Status::kSuccess);
  }
}

TEST_P(PppoeLinkTest, CredentialsOfFortyCharactersGoWhole) {
  const std::string forty(40, 'k');
  server.user = forty;
  server.password = forty;
  const std::u16string wide(40, u'k');
  for (const Login login : {Login::kPap, Login::kChap}) {
    server.login = login;
    EXPECT_EQ(Connect(wide, wide).session, Status::kSuccess);
    EXPECT_EQ(pppoe().Stop(&pppoe(), service), Status::kSuccess);
  }
}

struct Hostile {
  const char* name;
  std::function<void(sim::Concentrator&)> arrange;
  Status discovery;
  Status session;
  Duration within;
};

void PrankAt(sim::Concentrator& server, Prank prank, Phase phase) {
  server.prank = prank;
  server.prank_phase = phase;
}

const Hostile kHostile[] = {
    {"no server", [](auto& s) { PrankAt(s, Prank::kSilence, Phase::kDiscovery); }, Status::kUnsupported,
     Status::kNotReady, kDiscoveryLimit},
    {"error tag", [](auto& s) { s.error_tag = true; }, Status::kUnsupported, Status::kNotReady, kDiscoveryLimit},
    {"another service offered", [](auto& s) { s.offered_service = "OTHER"; }, Status::kUnsupported, Status::kNotReady,
     kDiscoveryLimit},
    {"no AC-Name", [](auto& s) { s.ac_name.clear(); }, Status::kUnsupported, Status::kNotReady, kDiscoveryLimit},
    {"another service granted", [](auto& s) { s.granted_service = "OTHER"; }, Status::kUnsupported, Status::kNotReady,
     kPrompt},
    {"grant from another MAC", [](auto& s) { s.grant_from = sim::Concentrator::Mac{2, 9, 9, 9, 9, 9}; },
     Status::kUnsupported, Status::kNotReady, kDiscoveryLimit},
    {"session 0", [](auto& s) { s.session_id = 0; }, Status::kUnsupported, Status::kNotReady, kDiscoveryLimit},
    {"session FFFF", [](auto& s) { s.session_id = 0xFFFF; }, Status::kUnsupported, Status::kNotReady, kDiscoveryLimit},
    {"slower than half a second", [](auto& s) { s.answer_delay = Milliseconds(700); }, Status::kSuccess,
     Status::kSuccess, Seconds(10)},
    {"a cookie", [](auto& s) { s.cookie = "crumbs"; }, Status::kSuccess, Status::kSuccess, kPrompt},
    {"PADT in LCP", [](auto& s) { PrankAt(s, Prank::kPadt, Phase::kLcp); }, Status::kSuccess, Status::kUnsupported,
     kPrompt},
    {"PADT in the login", [](auto& s) { PrankAt(s, Prank::kPadt, Phase::kLogin); }, Status::kSuccess,
     Status::kUnsupported, kPrompt},
    {"PADT in IPCP", [](auto& s) { PrankAt(s, Prank::kPadt, Phase::kIpcp); }, Status::kSuccess, Status::kUnsupported,
     kPrompt},
    {"Terminate-Request in LCP", [](auto& s) { PrankAt(s, Prank::kTerminate, Phase::kLcp); }, Status::kSuccess,
     Status::kTimeout, kWholePhase},
    {"Terminate-Request in the login", [](auto& s) { PrankAt(s, Prank::kTerminate, Phase::kLogin); }, Status::kSuccess,
     Status::kUnsupported, kPrompt},
    {"Terminate-Request in IPCP", [](auto& s) { PrankAt(s, Prank::kTerminate, Phase::kIpcp); }, Status::kSuccess,
     Status::kUnsupported, kPrompt},
    {"IPCP refused in LCP", [](auto& s) { PrankAt(s, Prank::kRejectIpcp, Phase::kLcp); }, Status::kSuccess,
     Status::kUnsupported, kPrompt},
    {"IPCP refused in the login", [](auto& s) { PrankAt(s, Prank::kRejectIpcp, Phase::kLogin); }, Status::kSuccess,
     Status::kUnsupported, kPrompt},
    {"session frames from another MAC", [](auto& s) { s.session_from = sim::Concentrator::Mac{2, 7, 7, 7, 7, 7}; },
     Status::kSuccess, Status::kTimeout, kWholePhase},
    {"IPCP refused in IPCP", [](auto& s) { PrankAt(s, Prank::kRejectIpcp, Phase::kIpcp); }, Status::kSuccess,
     Status::kUnsupported, kPrompt},
    {"LCP Nak of the MRU", [](auto& s) { PrankAt(s, Prank::kNak, Phase::kLcp); }, Status::kSuccess, Status::kSuccess,
     kPrompt},
    {"LCP Reject of the magic number", [](auto& s) { PrankAt(s, Prank::kReject, Phase::kLcp); }, Status::kSuccess,
     Status::kSuccess, kPrompt},
    {"CHAP Failure", [](auto& s) { s.login = Login::kChap, PrankAt(s, Prank::kNak, Phase::kLogin); }, Status::kSuccess,
     Status::kInvalidParameter, kPrompt},
    {"an unknown login", [](auto& s) { s.login = Login::kUnknown; }, Status::kSuccess, Status::kSuccess, kPrompt},
    {"IPCP Reject of a name server", [](auto& s) { PrankAt(s, Prank::kReject, Phase::kIpcp); }, Status::kSuccess,
     Status::kSuccess, kPrompt},
    {"IPCP Reject of the address", [](auto& s) { PrankAt(s, Prank::kRejectAddress, Phase::kIpcp); }, Status::kSuccess,
     Status::kUnsupported, kPrompt},
    {"silent in LCP", [](auto& s) { PrankAt(s, Prank::kSilence, Phase::kLcp); }, Status::kSuccess, Status::kTimeout,
     kWholePhase},
    {"silent in the login", [](auto& s) { PrankAt(s, Prank::kSilence, Phase::kLogin); }, Status::kSuccess,
     Status::kTimeout, kWholePhase},
    {"silent in IPCP", [](auto& s) { PrankAt(s, Prank::kSilence, Phase::kIpcp); }, Status::kSuccess, Status::kTimeout,
     kWholePhase},
};

TEST_P(PppoeLinkTest, AHostileServerEndsEachPhaseWithItsStatusInTime) {
  for (const Hostile& hostile : kHostile) {
    SCOPED_TRACE(hostile.name);
    sim::Concentrator rogue(network);
    hostile.arrange(rogue);
    const Outcome outcome = Connect();
    EXPECT_EQ(outcome.discovery, hostile.discovery);
    EXPECT_EQ(outcome.session, hostile.session);
    EXPECT_LT(outcome.took, hostile.within);
    EXPECT_EQ(pppoe().Stop(&pppoe(), service), Status::kSuccess);
    EXPECT_EQ(network.children(), 0u);
  }
}

TEST_P(PppoeLinkTest, TheClientAdoptsWhatTheServerNaksAndDropsWhatItRejects) {
  PrankAt(server, Prank::kNak, Phase::kLcp);
  ASSERT_EQ(Connect().session, Status::kSuccess);
  EXPECT_EQ(server.client_mru, 1400);
  EXPECT_EQ(pppoe().Stop(&pppoe(), service), Status::kSuccess);

  sim::Concentrator rejecting(network);
  PrankAt(rejecting, Prank::kReject, Phase::kLcp);
  ASSERT_EQ(Connect().session, Status::kSuccess);
  EXPECT_FALSE(rejecting.client_offered_magic);
}

TEST_P(PppoeLinkTest, AGrantOfAnotherServiceIsEndedUnderItsOwnSession) {
  server.granted_service = "OTHER";
  EXPECT_EQ(Connect().discovery, Status::kUnsupported);
  EXPECT_EQ(server.padts, 1u);
  EXPECT_EQ(server.last_padt_session, server.session_id);
  EXPECT_EQ(server.padrs, 1u);
}

TEST_P(PppoeLinkTest, AfterTheServersPadtDiscoveryRunsAgainOnTheArmedReceive) {
  PrankAt(server, Prank::kPadt, Phase::kIpcp);
  ASSERT_EQ(Connect().session, Status::kUnsupported);
  server.prank = Prank::kNone;
  EXPECT_EQ(pppoe().Discovery(&pppoe(), service), Status::kAlreadyStarted);
  EXPECT_EQ(pppoe().Session(&pppoe(), service, &local, &name_server), Status::kSuccess);
  EXPECT_EQ(local, server.client_address);
}

TEST_P(PppoeLinkTest, TheServersPadtWithdrawsThePublishedSession) {
  ASSERT_EQ(Connect().session, Status::kSuccess);
  ASSERT_EQ(Record()->enable, 1);
  server.SendPadt();
  firmware.scheduler.Advance(kPrompt);
  EXPECT_EQ(Record()->enable, 0);
}

std::vector<uint8_t> Bytes16(std::initializer_list<int> bytes) { return {bytes.begin(), bytes.end()}; }

TEST_P(PppoeLinkTest, MalformedPacketsAreDiscardedAndTheSessionGoesOn) {
  server.login = Login::kChap;
  PrankAt(server, Prank::kInject, Phase::kLogin);
  std::vector<uint8_t> unknown = Bytes16({0x00, 0x57, 0x01, 0x09});
  unknown.resize(1600, 0xEE);
  server.injected = {
      Bytes16({0xC0, 0x21, 1, 0x77, 0, 6, 5, 0}),         // an option of length 0
      Bytes16({0xC0, 0x21, 1, 0x78, 0, 6, 1, 1}),         // an option of length 1
      Bytes16({0xC0, 0x21, 1, 0x79, 0, 7, 1, 4, 5}),      // an option past the end
      Bytes16({0xC0, 0x21, 1, 0x7A, 0, 6, 5, 3, 0}),      // too short for its type
      Bytes16({0xC0, 0x21, 9, 0x7B, 0, 6, 0, 0}),         // an Echo-Request under 8 bytes
      Bytes16({0xC0, 0x21, 2, 0x7C, 0, 40, 1, 4}),        // longer than the frame
      Bytes16({0xC2, 0x23, 1, 0x7D, 0, 5, 0}),            // a Challenge of size 0
      Bytes16({0xC2, 0x23, 1, 0x7E, 0, 8, 16, 1, 2, 3}),  // a Challenge beyond the packet
      Bytes16({0xC2, 0x23, 3, 0x7F, 0, 4}),               // a Success that answers nothing
      Bytes16({0x80, 0x21, 3, 0x80, 0, 6, 3, 0}),         // an IPCP Nak of length 0
      Bytes16({0xC0, 0x21, 10, 0x81, 0, 8, 1, 2, 3, 4}),  // an Echo-Reply
      Bytes16({0xC0, 0x21, 8, 0x82, 0, 6, 0x00, 0x57}),   // a Protocol-Reject of nothing of ours
      unknown,
  };
  ASSERT_EQ(Connect().session, Status::kSuccess);
  const auto reject = std::ranges::find_if(server.received, [](const std::vector<uint8_t>& payload) {
    return payload.size() > 6 && payload[0] == 0xC0 && payload[1] == 0x21 && payload[2] == 8;
  });
  ASSERT_NE(reject, server.received.end());
  EXPECT_LE(reject->size(), 2u + 1492u);
  EXPECT_EQ((*reject)[6], 0x00);
  EXPECT_EQ((*reject)[7], 0x57);
  const size_t code_rejects = std::ranges::count_if(
      server.received, [](const std::vector<uint8_t>& payload) { return payload.size() > 2 && payload[2] == 7; });
  EXPECT_EQ(code_rejects, 0u);
}

TEST_P(PppoeLinkTest, ASessionBeforeDiscoveryIsNotReadyAndAMissingDeviceIsRefused) {
  config.emplace(u"alice", u"s3cret-pass");
  EXPECT_EQ(pppoe().PPPOEInit(&pppoe(), nullptr, &service, &config->data()), Status::kAborted);
  ASSERT_EQ(pppoe().PPPOEInit(&pppoe(), network.device(), &service, &config->data()), Status::kSuccess);
  EXPECT_EQ(config->data().service_name_length, 4u);
  EXPECT_EQ(pppoe().Session(&pppoe(), service, &local, &name_server), Status::kNotReady);
  EXPECT_EQ(pppoe().Stop(&pppoe(), service), Status::kSuccess);
  EXPECT_EQ(pppoe().Discovery(&pppoe(), service), Status::kInvalidParameter);
}

}  // namespace
}  // namespace velk::update
