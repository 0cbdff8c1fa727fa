#include "update/net/dns_message.h"

#include <gtest/gtest.h>

#include <vector>

namespace velk::update {
namespace {

constexpr uint16_t kId = 0x4A7B;
constexpr Ipv4Address kServer{192, 0, 2, 80};

std::vector<uint8_t> Question() { return {3, 'w', 'w', 'w', 4, 'v', 'e', 'l', 'k', 2, 'i', 'o', 0, 0, 1, 0, 1}; }

// A reply with the given answers, each an owner name, a type, a class and its data.
struct Answer {
  std::vector<uint8_t> owner{0xC0, 12};
  uint16_t type = 1;
  uint16_t record_class = 1;
  std::vector<uint8_t> data{kServer.begin(), kServer.end()};
  std::optional<uint16_t> stated_length;
};

std::vector<uint8_t> Reply(const std::vector<Answer>& answers, uint8_t flags_high = 0x81, uint8_t flags_low = 0x80) {
  std::vector<uint8_t> reply{kId >> 8, kId & 0xFF, flags_high, flags_low, 0, 1, 0, static_cast<uint8_t>(answers.size()),
                             0,        0,          0,          0};
  const auto question = Question();
  reply.insert(reply.end(), question.begin(), question.end());
  for (const Answer& answer : answers) {
    reply.insert(reply.end(), answer.owner.begin(), answer.owner.end());
    const uint16_t length = answer.stated_length.value_or(static_cast<uint16_t>(answer.data.size()));
    const uint8_t fixed[] = {static_cast<uint8_t>(answer.type >> 8),
                             static_cast<uint8_t>(answer.type),
                             static_cast<uint8_t>(answer.record_class >> 8),
                             static_cast<uint8_t>(answer.record_class),
                             0,
                             0,
                             0x0E,
                             0x10,
                             static_cast<uint8_t>(length >> 8),
                             static_cast<uint8_t>(length)};
    reply.insert(reply.end(), std::begin(fixed), std::end(fixed));
    reply.insert(reply.end(), answer.data.begin(), answer.data.end());
  }
  return reply;
}

std::optional<Ipv4Address> Read(const std::vector<uint8_t>& reply) {
  return ReadDnsAnswer(*BuildDnsQuery(kId, "www.velk.io"), BytesAt(reply.data(), reply.size()));
}

TEST(BuildDnsQuery, LaysOutTheQuestionAndRefusesNamesThatDoNotFit) {
  const DnsQuery query = *BuildDnsQuery(kId, "www.velk.io");
  std::vector<uint8_t> expected{0x4A, 0x7B, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0};
  const auto question = Question();
  expected.insert(expected.end(), question.begin(), question.end());
  EXPECT_EQ(std::vector<uint8_t>(query.bytes.begin(), query.bytes.begin() + query.size), expected);
  EXPECT_EQ(query.name_size, 12u);

  const DnsQuery single = *BuildDnsQuery(1, "localhost");
  EXPECT_EQ(single.size, 16u + 11);
  for (const std::string& refused : {std::string{}, std::string{"a..b"}, std::string{"a."}, std::string(64, 'x'),
                                     std::string(50, 'x') + "." + std::string(50, 'y') + "." + std::string(20, 'z')}) {
    EXPECT_EQ(BuildDnsQuery(1, refused).status(), Status::kInvalidParameter) << refused;
  }
  EXPECT_TRUE(BuildDnsQuery(1, std::string(63, 'x')));
}

TEST(ReadDnsAnswer, TakesTheFirstAddressRecordAfterOthers) {
  EXPECT_EQ(Read(Reply({Answer{}})), kServer);
  const Answer alias{.type = 5, .data = {4, 'e', 'd', 'g', 'e', 0xC0, 12}};
  EXPECT_EQ(Read(Reply({alias, Answer{.owner = {4, 'e', 'd', 'g', 'e', 0}}})), kServer);
  const Answer other{.data = {10, 9, 8, 7}};
  EXPECT_EQ(Read(Reply({Answer{}, other})), kServer);
}

// Each of these comes from a peer that must not get an address stored.
TEST(ReadDnsAnswer, StoresNoAddressFromAHostileReply) {
  const auto with = [](auto change) {
    auto reply = Reply({Answer{}});
    change(reply);
    return reply;
  };
  const struct {
    const char* what;
    std::vector<uint8_t> reply;
  } cases[] = {
      {"another id", with([](auto& r) { r[1] ^= 1; })},
      {"another first id byte", with([](auto& r) { r[0] ^= 1; })},
      {"a query, not a response", Reply({Answer{}}, 0x01, 0x80)},
      {"no recursion available", Reply({Answer{}}, 0x81, 0x00)},
      {"two questions", with([](auto& r) { r[5] = 2; })},
      {"another name", with([](auto& r) { r[13] = 'W'; })},
      {"question of another type", with([](auto& r) { r[12 + 14] = 2; })},
      {"question type high byte", with([](auto& r) { r[12 + 13] = 1; })},
      {"question of another class", with([](auto& r) { r[12 + 16] = 3; })},
      {"question class high byte", with([](auto& r) { r[12 + 15] = 1; })},
      {"record type high byte", Reply({Answer{.type = 0x0101}})},
      {"record class high byte", Reply({Answer{.record_class = 0x0101}})},
      {"address of six bytes", Reply({Answer{.data = {1, 2, 3, 4, 5, 6}}})},
      {"address of two bytes", Reply({Answer{.data = {1, 2}}})},
      {"length past the end", Reply({Answer{.stated_length = 40}})},
      {"forward pointer", Reply({Answer{.owner = {0xC0, 40}}})},
      {"pointer to itself", with([](auto& r) { r[30] = 29; })},
      {"pointer past the end", Reply({Answer{.owner = {0xC1, 0}}})},
      {"label past the end", Reply({Answer{.owner = {60, 'a'}, .data = {}}})},
      {"reserved label bits", Reply({Answer{.owner = {0x40, 0}}})},
      {"truncated name", with([](auto& r) { r.resize(29); })},
      {"truncated record", with([](auto& r) { r.resize(r.size() - 1); })},
      {"truncated header", std::vector<uint8_t>{kId >> 8, kId & 0xFF, 0x81, 0x80, 0, 1}},
      {"truncated question", with([](auto& r) { r.resize(20); })},
      {"no answers", Reply({})},
      {"only an alias", Reply({Answer{.type = 5, .data = {0xC0, 12}}})},
      {"answers counted past the end",
       [] {
         auto reply = Reply({Answer{.type = 5, .data = {0xC0, 12}}});
         reply[7] = 2;
         return reply;
       }()},
  };
  for (const auto& [what, reply] : cases) EXPECT_EQ(Read(reply), std::nullopt) << what;
}

TEST(ReadDnsAnswer, WalksOnlyTheLowByteOfTheAnswerCount) {
  std::vector<Answer> answers(3, Answer{.type = 16, .data = {1, 'x'}});
  answers.push_back(Answer{});
  auto reply = Reply(answers);
  reply[6] = 1;  // 0x0104 answers: only four are read.
  EXPECT_EQ(Read(reply), kServer);
  reply[7] = 3;
  EXPECT_EQ(Read(reply), std::nullopt);
}

}  // namespace
}  // namespace velk::update
