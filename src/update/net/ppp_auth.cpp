#include "update/net/ppp_auth.h"

#include <bearssl.h>

#include "platform/debug.h"

namespace velk::update {

using namespace ppp;

namespace {

enum PapCode : uint8_t { kAuthenticateRequest = 1, kAuthenticateAck = 2, kAuthenticateNak = 3 };
enum ChapCode : uint8_t { kChallenge = 1, kResponse = 2, kSuccess = 3, kFailure = 4 };

// Code, Identifier, length, and the two length bytes of the name and password.
constexpr size_t kPapOverhead = kHeaderSize + 2;
// The byte before a Challenge's or a Response's value that gives its size.
constexpr size_t kValueSizeField = 1;

using Digest = std::array<uint8_t, Authenticator::kDigestSize>;

// MD5 of the Identifier, the secret and the challenge's value; every copy of the secret is wiped afterwards.
void ChapDigest(uint8_t identifier, Bytes secret, Bytes value, Digest& digest) {
  Secret<br_md5_context> context;
  br_md5_init(&context.value);
  br_md5_update(&context.value, &identifier, sizeof(identifier));
  br_md5_update(&context.value, secret.data(), secret.size());
  br_md5_update(&context.value, value.data(), value.size());
  br_md5_out(&context.value, digest.data());
}

}  // namespace

Authenticator::Authenticator(PppShared& shared, const Lcp& lcp, const PppCredentials& credentials,
                             std::function<void()> on_success)
    : shared_(shared), lcp_(lcp), on_success_(std::move(on_success)) {
  credentials_.value = credentials;
}

void Authenticator::Start(AuthKind kind) {
  if (succeeded_) return;
  if (kind == AuthKind::kPap) Ignore(SendPapRequest(), "the request is sent again on the clock");
}

bool Authenticator::SendPapRequest(bool resent) {
  const PppCredentials& login = credentials_.value;
  const uint8_t identifier = shared_.NextIdentifier();
  // Waiting even when it cannot go out, so that the clock tries again.
  pap_request_.Sent(identifier, resent);
  auto packet =
      PacketWriter::Start(kPapOverhead + login.name_length + login.password_length, kAuthenticateRequest, identifier);
  if (!packet) return false;
  packet->data().Put8(login.name_length);
  packet->data().Put(login.Name());
  packet->data().Put8(login.password_length);
  packet->data().Put(login.Password());
  auto finished = packet->Finish();
  return finished && shared_.send(kPap, finished->bytes());
}

void Authenticator::Tick() {
  switch (pap_request_.Tick()) {
    case OutstandingRequest::Due::kResend:
      Ignore(SendPapRequest(true), "the next tick tries again");
      return;
    case OutstandingRequest::Due::kGiveUp:
      shared_.failure = LinkFailure::kPap;
      return;
    case OutstandingRequest::Due::kNothing:
      return;
  }
}

void Authenticator::PapInput(const ControlPacket& packet) {
  const bool ours = lcp_.state() == PppState::kOpened && pap_request_.Answers(packet.identifier);
  if (!ours || (packet.code != kAuthenticateAck && packet.code != kAuthenticateNak)) return shared_.Discard();
  pap_request_.Answered();
  if (packet.code == kAuthenticateAck) return Succeed();
  DebugPrint(u"PPP: the server refused the login");
  refused_ = LinkFailure::kPap;
}

void Authenticator::ChapInput(const ControlPacket& packet) {
  if (lcp_.state() != PppState::kOpened) return shared_.Discard();
  if (packet.code == kChallenge) return AnswerChallenge(packet);
  const bool ours = chap_response_ == packet.identifier;
  if (!ours || (packet.code != kSuccess && packet.code != kFailure)) return shared_.Discard();
  if (packet.code == kSuccess) return Succeed();
  DebugPrint(u"PPP: the server refused the login");
  refused_ = LinkFailure::kChap;
}

void Authenticator::AnswerChallenge(const ControlPacket& packet) {
  if (packet.data.empty()) return shared_.Discard();
  const size_t value_size = std::to_integer<uint8_t>(packet.data[0]);
  if (value_size == 0 || value_size > packet.data.size() - kValueSizeField) return shared_.Discard();
  const PppCredentials& login = credentials_.value;
  Secret<Digest> digest;
  ChapDigest(packet.identifier, login.Password(), packet.data.subspan(kValueSizeField, value_size), digest.value);
  auto response = PacketWriter::Start(kHeaderSize + kValueSizeField + kDigestSize + login.name_length, kResponse,
                                      packet.identifier);
  if (!response) return;
  response->data().Put8(kDigestSize);
  response->data().Put(BytesOf(digest.value));
  response->data().Put(login.Name());
  auto finished = response->Finish();
  if (finished && shared_.send(kChap, finished->bytes())) chap_response_ = packet.identifier;
}

void Authenticator::Succeed() {
  if (succeeded_) return;
  DebugPrint(u"PPP: logged in");
  succeeded_ = true;
  on_success_();
}

}  // namespace velk::update
