// PPP inside a PPPoE session: LCP opens the link, the login follows as the server asked, and IPCP gives the address
// and the name server. All of it runs in the session's receive and timer notifications; the session's waits read its
// progress.
#pragma once

#include "update/net/ipcp.h"
#include "update/net/ppp_auth.h"

namespace velk::update {

struct PppProgress {
  PppState lcp = PppState::kInitial;
  PppState ipcp = PppState::kInitial;
  AuthKind auth = AuthKind::kNone;
  bool authenticated = false;
  LinkFailure refusal = LinkFailure::kNone;
  LinkFailure failure = LinkFailure::kNone;
};

class PppLink {
 public:
  using Send = std::function<bool(uint16_t protocol, Bytes packet)>;

  // `draw` gives the magic numbers.
  PppLink(const PppCredentials& credentials, bool offer_mru, Send send, std::function<uint32_t()> draw);
  PppLink(const PppLink&) = delete;
  PppLink& operator=(const PppLink&) = delete;

  // The session is granted.
  void Begin() { lcp_.Begin(); }
  // The client's first LCP request.
  void StartLcp() { Ignore(lcp_.SendRequest(), "the request is sent again on the clock"); }
  // The payload of a session frame: the protocol number, then the packet.
  void Input(Bytes payload);
  // Every half second while the session is up.
  void Tick();
  void Fail(LinkFailure failure) { shared_.failure = failure; }

  PppProgress progress() const;
  Ipv4Address address() const { return ipcp_.address(); }
  Ipv4Address name_server() const { return ipcp_.primary_name_server(); }

 private:
  void LinkOpened();

  PppShared shared_;
  Lcp lcp_;
  Ipcp ipcp_;
  Authenticator login_;
};

}  // namespace velk::update
