// The PPP engine alone: what it answers to the server's packets, read from the packets that it hands to the session.
#include "update/net/ppp_link.h"

#include <gtest/gtest.h>

#include "simulator/firmware.h"

namespace velk::update {
namespace {

using Packet = std::vector<uint8_t>;

constexpr uint32_t kMagic = 0x01020304;

struct Sent {
  uint16_t protocol;
  Packet packet;
};

class PppLinkTest : public testing::Test {
 protected:
  PppLinkTest() {
    login.name_length = 5;
    login.password_length = 6;
    std::ranges::copy(std::string_view{"alice"}, login.name.begin());
    std::ranges::copy(std::string_view{"secret"}, login.password.begin());
    link.emplace(
        login, true,
        [this](uint16_t protocol, Bytes packet) {
          if (!deliver) return false;
          const auto* bytes = reinterpret_cast<const uint8_t*>(packet.data());
          sent.push_back({protocol, {bytes, bytes + packet.size()}});
          return true;
        },
        [] { return kMagic; });
    link->Begin();
    link->StartLcp();
  }

  void Give(uint16_t protocol, Packet packet) {
    Packet payload{static_cast<uint8_t>(protocol >> 8), static_cast<uint8_t>(protocol)};
    payload.insert(payload.end(), packet.begin(), packet.end());
    link->Input(BytesAt(payload.data(), payload.size()));
  }
  // The client's request, acknowledged, and the server's own request with `options`.
  void OpenLcp(Packet options = {3, 4, 0xC0, 0x23}) {
    const uint8_t request = sent.back().packet[1];
    Give(ppp::kLcp, {2, request, 0, 4});
    Packet server{1, 0x50, 0, static_cast<uint8_t>(4 + options.size())};
    server.insert(server.end(), options.begin(), options.end());
    Give(ppp::kLcp, server);
  }

  // The clock's ticks until an unanswered request goes out again.
  void WaitForResend() {
    for (int tick = 0; tick < OutstandingRequest::kTicksPerResend; ++tick) link->Tick();
  }

  sim::Firmware firmware;
  PppCredentials login;
  // False while the session cannot send: the packets are lost.
  bool deliver = true;
  std::vector<Sent> sent;
  std::optional<PppLink> link;
};

TEST_F(PppLinkTest, TheFirstRequestOffersTheMruAndTheMagicNumber) {
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].protocol, ppp::kLcp);
  EXPECT_EQ(sent[0].packet, (Packet{1, 1, 0, 14, 1, 4, 0x05, 0xD4, 5, 6, 1, 2, 3, 4}));
}

struct Answer {
  const char* name;
  Packet options;
  Packet expected;  // Code, then the options of the answer.
};

const Answer kAnswers[] = {
    {"all that it takes",
     {1, 4, 5, 0xD4, 3, 4, 0xC0, 0x23, 5, 6, 9, 9, 9, 9, 2, 6, 0, 0, 0, 0},
     {2, 1, 4, 5, 0xD4, 3, 4, 0xC0, 0x23, 5, 6, 9, 9, 9, 9, 2, 6, 0, 0, 0, 0}},
    {"an unknown option", {1, 4, 5, 0xD4, 13, 3, 1}, {4, 13, 3, 1}},
    {"an unknown login with it", {13, 3, 1, 3, 4, 0xC2, 0x27}, {3, 3, 4, 0xC0, 0x23}},
    {"CHAP without MD5", {3, 5, 0xC2, 0x23, 0x80}, {3, 3, 5, 0xC2, 0x23, 5}},
    {"our own magic number", {5, 6, 1, 2, 3, 4}, {3, 5, 6, 1, 2, 3, 4}},
};

TEST_F(PppLinkTest, TheServersRequestIsAckedNakedOrRejectedOptionByOption) {
  for (const Answer& answer : kAnswers) {
    SCOPED_TRACE(answer.name);
    Packet request{1, 0x33, 0, static_cast<uint8_t>(4 + answer.options.size())};
    request.insert(request.end(), answer.options.begin(), answer.options.end());
    Give(ppp::kLcp, request);
    ASSERT_EQ(sent.back().protocol, ppp::kLcp);
    const Packet& got = sent.back().packet;
    EXPECT_EQ(got[1], 0x33);
    EXPECT_EQ(Packet(got.begin() + 4, got.end()), Packet(answer.expected.begin() + 1, answer.expected.end()));
    EXPECT_EQ(got[0], answer.expected[0]);
  }
}

TEST_F(PppLinkTest, AnEchoIsAnsweredWithTheMagicNumberOnlyWhenItHoldsOne) {
  OpenLcp();
  ASSERT_EQ(link->progress().lcp, PppState::kOpened);
  const size_t before = sent.size();
  Give(ppp::kLcp, {9, 0x61, 0, 6, 0, 0});
  EXPECT_EQ(sent.size(), before);
  Give(ppp::kLcp, {9, 0x62, 0, 10, 9, 9, 9, 9, 0xAB, 0xCD});
  ASSERT_EQ(sent.size(), before + 1);
  EXPECT_EQ(sent.back().packet, (Packet{10, 0x62, 0, 10, 1, 2, 3, 4, 0xAB, 0xCD}));
}

TEST_F(PppLinkTest, AnswersToAnotherIdentifierChangeNothing) {
  Give(ppp::kLcp, {2, 0x77, 0, 4});
  EXPECT_EQ(link->progress().lcp, PppState::kReqSent);
  OpenLcp();
  ASSERT_EQ(sent.back().protocol, ppp::kPap);
  const uint8_t request = sent.back().packet[1];
  Give(ppp::kPap, {2, static_cast<uint8_t>(request + 1), 0, 5, 0});
  EXPECT_FALSE(link->progress().authenticated);
  Give(ppp::kPap, {2, request, 0, 5, 0});
  EXPECT_TRUE(link->progress().authenticated);
  EXPECT_EQ(link->progress().ipcp, PppState::kReqSent);
  EXPECT_EQ(
      sent.back().packet,
      (Packet{1, static_cast<uint8_t>(request + 1), 0, 22, 3, 6, 0, 0, 0, 0, 129, 6, 0, 0, 0, 0, 131, 6, 0, 0, 0, 0}));
}

TEST_F(PppLinkTest, AChallengeIsAnsweredWithTheDigestOfItsIdentifierThePasswordAndItsValue) {
  OpenLcp({3, 5, 0xC2, 0x23, 5});
  Give(ppp::kChap, {1, 0x51, 0, 9, 4, 1, 2, 3, 4});
  ASSERT_EQ(sent.back().protocol, ppp::kChap);
  // MD5 of 51 "secret" 01 02 03 04.
  const Packet expected{2,    0x51, 0,    26,   16,   0x30, 0x25, 0xb5, 0xf1, 0xaf, 0x95, 0x05, 0xce,
                        0x15, 0x43, 0xaf, 0x0a, 0x9e, 0x83, 0x2e, 0x3c, 'a',  'l',  'i',  'c',  'e'};
  EXPECT_EQ(sent.back().packet, expected);
  Give(ppp::kChap, {3, 0x52, 0, 4});
  EXPECT_FALSE(link->progress().authenticated);
  Give(ppp::kChap, {3, 0x51, 0, 4});
  EXPECT_TRUE(link->progress().authenticated);
}

struct NakedMru {
  uint16_t naked;
  uint16_t offered_next;
};

TEST_F(PppLinkTest, ANakedMruIsTakenOnlyWhenTheLinkCanCarryIt) {
  const NakedMru kNaked[] = {{1400, 1400}, {576, 576}, {0, 1492}, {575, 1492}, {1500, 1492}};
  for (const NakedMru& naked : kNaked) {
    SCOPED_TRACE(naked.naked);
    const uint8_t request = sent.back().packet[1];
    Give(ppp::kLcp,
         {3, request, 0, 8, 1, 4, static_cast<uint8_t>(naked.naked >> 8), static_cast<uint8_t>(naked.naked)});
    const Packet& next = sent.back().packet;
    ASSERT_EQ(next[0], ppp::kConfigureRequest);
    EXPECT_NE(next[1], request);
    EXPECT_EQ(next[6] << 8 | next[7], naked.offered_next);
    Give(ppp::kLcp, {3, next[1], 0, 8, 1, 4, 0x05, 0xD4});
  }
}

struct Refusal {
  const char* name;
  uint16_t protocol;
  Packet packet;
  LinkFailure failure;
};

// None of them is answered with a Code-Reject, on which a server would close the link.
const Refusal kRefusals[] = {
    {"an Echo-Reply before the link is open", ppp::kLcp, {10, 0x20, 0, 8, 0, 0, 0, 0}, LinkFailure::kNone},
    {"a Protocol-Reject of something else", ppp::kLcp, {8, 0x21, 0, 6, 0x00, 0x57}, LinkFailure::kNone},
    {"a Protocol-Reject of IPCP", ppp::kLcp, {8, 0x22, 0, 6, 0x80, 0x21}, LinkFailure::kIpcp},
};

TEST_F(PppLinkTest, RefusalsOfTheServerAreNeverRefusedInTurn) {
  for (const Refusal& refusal : kRefusals) {
    SCOPED_TRACE(refusal.name);
    const size_t before = sent.size();
    Give(refusal.protocol, refusal.packet);
    EXPECT_EQ(sent.size(), before);
    EXPECT_EQ(link->progress().failure, refusal.failure);
  }
}

TEST_F(PppLinkTest, AnIpcpCodeRejectFailsTheLinkUnanswered) {
  OpenLcp();
  const uint8_t request = sent.back().packet[1];
  Give(ppp::kPap, {2, request, 0, 5, 0});
  ASSERT_EQ(link->progress().ipcp, PppState::kReqSent);
  const size_t before = sent.size();
  Give(ppp::kIpcp, {7, 0x23, 0, 8, 12, 1, 0, 4});
  EXPECT_EQ(sent.size(), before);
  EXPECT_EQ(link->progress().failure, LinkFailure::kIpcp);
}

TEST_F(PppLinkTest, AnUnansweredRequestIsSentTenTimesMoreAndThenTheLinkFails) {
  for (int tick = 0; tick < 6 * 11; ++tick) link->Tick();
  EXPECT_EQ(sent.size(), 11u);
  EXPECT_EQ(link->progress().failure, LinkFailure::kLcp);
}

// LCP after a Nak, then PAP, then IPCP: each first request is lost at the sender.
TEST_F(PppLinkTest, ARequestThatCouldNotGoOutIsSentAgainOnTheClock) {
  const auto lost_then_resent = [this](uint16_t protocol) {
    const size_t before = sent.size();
    deliver = true;
    WaitForResend();
    ASSERT_EQ(sent.size(), before + 1);
    EXPECT_EQ(sent.back().protocol, protocol);
    EXPECT_EQ(sent.back().packet[0], 1);
  };
  deliver = false;
  Give(ppp::kLcp, {3, sent.back().packet[1], 0, 8, 1, 4, 5, 0xD4});
  lost_then_resent(ppp::kLcp);

  Give(ppp::kLcp, {2, sent.back().packet[1], 0, 4});
  deliver = false;
  Give(ppp::kLcp, {1, 0x50, 0, 8, 3, 4, 0xC0, 0x23});
  ASSERT_EQ(link->progress().lcp, PppState::kOpened);
  lost_then_resent(ppp::kPap);

  deliver = false;
  Give(ppp::kPap, {2, sent.back().packet[1], 0, 5, 0});
  ASSERT_TRUE(link->progress().authenticated);
  lost_then_resent(ppp::kIpcp);
}

}  // namespace
}  // namespace velk::update
