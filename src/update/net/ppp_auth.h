// The client's login once LCP is open: PAP sends the name and password, CHAP answers each Challenge with the MD5 of its
// Identifier, the password and its value. Only answers to the client's own last packet count, and only the first
// success opens the way to IPCP.
#pragma once

#include "update/net/lcp.h"

namespace velk::update {

// The login as the configuration holds it; a secret wherever it is kept.
struct PppCredentials {
  static constexpr size_t kLongest = 40;

  uint8_t name_length = 0;
  uint8_t password_length = 0;
  std::array<char, kLongest> name{};
  std::array<char, kLongest> password{};

  Bytes Name() const { return BytesAt(name.data(), name_length); }
  Bytes Password() const { return BytesAt(password.data(), password_length); }
};

class Authenticator {
 public:
  static constexpr size_t kDigestSize = 16;

  Authenticator(PppShared& shared, const Lcp& lcp, const PppCredentials& credentials, std::function<void()> on_success);

  // PAP sends its request at once; CHAP waits for the server's Challenge.
  void Start(AuthKind kind);
  void PapInput(const ppp::ControlPacket& packet);
  void ChapInput(const ppp::ControlPacket& packet);
  void Tick();

  bool succeeded() const { return succeeded_; }
  // The server said no to the login itself.
  bool refused() const { return refused_ != LinkFailure::kNone; }
  LinkFailure refusal() const { return refused_; }

 private:
  bool SendPapRequest(bool resent = false);
  void AnswerChallenge(const ppp::ControlPacket& packet);
  void Succeed();

  PppShared& shared_;
  const Lcp& lcp_;
  Secret<PppCredentials> credentials_;
  std::function<void()> on_success_;
  OutstandingRequest pap_request_;
  std::optional<uint8_t> chap_response_;
  bool succeeded_ = false;
  LinkFailure refused_ = LinkFailure::kNone;
};

}  // namespace velk::update
