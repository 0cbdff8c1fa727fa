// A PPPoE concentrator with PPP behind it, on the simulated card's Ethernet: it offers its service, grants a session,
// negotiates LCP, checks a PAP or CHAP login and gives an address and name servers by IPCP. Its switches make it
// misbehave in the discovery or when one of the PPP phases begins.
//
//   sim::Concentrator server(network);
//   server.login = sim::Concentrator::Login::kChap;
//   server.prank = sim::Concentrator::Prank::kPadt;
//   server.prank_phase = sim::Concentrator::Phase::kIpcp;
#pragma once

#include <array>
#include <string>

#include "simulator/network.h"

namespace velk::sim {

class Concentrator {
 public:
  using Mac = std::array<uint8_t, 6>;
  enum class Login { kNone, kPap, kChap, kUnknown };
  enum class Phase { kDiscovery, kLcp, kLogin, kIpcp, kOpened };
  enum class Prank {
    kNone,
    kSilence,        // answers nothing from the phase on
    kPadt,           // ends the session with a PADT, and is silent
    kTerminate,      // sends an LCP Terminate-Request, and is silent
    kRejectIpcp,     // sends a Protocol-Reject of IPCP
    kNak,            // naks the client's next request: LCP's MRU, the login itself, IPCP's options
    kReject,         // rejects an option of the client's next request: LCP's magic number, IPCP's second name server
    kRejectAddress,  // rejects IPCP's address option
    kInject,         // sends `injected` first
  };
  // A silence begins with its phase; the other pranks answer the client's first request of the phase.

  explicit Concentrator(Network& network);
  Concentrator(const Concentrator&) = delete;
  Concentrator& operator=(const Concentrator&) = delete;
  ~Concentrator();

  Mac mac{0x02, 0x00, 0x5E, 0x10, 0x00, 0x01};
  std::string service = "BIOS";
  // What its offer and its grant name; the service unless set.
  std::string offered_service;
  std::string granted_service;
  std::string ac_name = "velk-ac";
  std::string cookie;
  bool error_tag = false;
  // Grants, or sends the session's frames, from this address in place of its own.
  std::optional<Mac> grant_from;
  std::optional<Mac> session_from;
  uint16_t session_id = 0x2A01;

  Login login = Login::kPap;
  std::string user = "alice";
  std::string password = "s3cret-pass";
  efi::Ipv4Address address{10, 64, 0, 1};
  efi::Ipv4Address client_address{10, 64, 0, 77};
  efi::Ipv4Address primary{10, 64, 0, 53};
  efi::Ipv4Address secondary{10, 64, 0, 54};
  Duration answer_delay = Milliseconds(5);

  Prank prank = Prank::kNone;
  Phase prank_phase = Phase::kLcp;
  // PPP payloads, each the protocol number and then the packet.
  std::vector<std::vector<uint8_t>> injected;

  // What it saw.
  Phase phase() const { return phase_; }
  size_t padis = 0;
  size_t padrs = 0;
  size_t padts = 0;
  uint16_t last_padt_session = 0;
  // The payloads of the client's session frames.
  std::vector<std::vector<uint8_t>> received;
  uint16_t client_mru = 0;
  bool client_offered_magic = false;
  size_t client_lcp_requests = 0;

  // For the tests of packets that it does not send of its own accord.
  void SendPpp(uint16_t protocol, std::vector<uint8_t> packet);
  void SendPadt();

 private:
  using Options = std::vector<std::pair<uint8_t, std::vector<uint8_t>>>;

  void Take(Bytes frame);
  void TakeDiscovery(uint8_t code, Bytes tags);
  void TakeSession(Bytes payload);
  void TakeLcp(uint8_t code, uint8_t identifier, Bytes data);
  void TakeClientLcpRequest(uint8_t identifier, Bytes data);
  void TakePap(uint8_t code, uint8_t identifier, Bytes data);
  void TakeChap(uint8_t code, uint8_t identifier, Bytes data);
  void TakeIpcp(uint8_t code, uint8_t identifier, Bytes data);
  void TakeClientIpcpRequest(uint8_t identifier, Bytes data);
  void SendDiscovery(uint8_t code, const Mac& source, uint16_t session, const std::vector<uint8_t>& tags);
  void SendControl(uint16_t protocol, uint8_t code, uint8_t identifier, const std::vector<uint8_t>& data);
  void SendLcpRequest();
  void SendIpcpRequest();
  void LoggedIn(bool accepted);
  void Enter(Phase phase);
  void Prankster();
  bool OpensPhase(uint16_t protocol, uint8_t code) const;
  bool Prankish(Prank kind) const { return prank == kind && phase_ == prank_phase; }
  void CheckLcpOpen();
  void CheckIpcpOpen();

  Network& network_;
  Mac client_{};
  Phase phase_ = Phase::kDiscovery;
  bool silent_ = false;
  bool pranked_ = false;
  bool refused_once_ = false;
  uint8_t identifier_ = 0x40;
  uint8_t lcp_request_ = 0;
  uint8_t ipcp_request_ = 0;
  bool client_lcp_acked_ = false;
  bool server_lcp_acked_ = false;
  bool client_ipcp_acked_ = false;
  bool server_ipcp_acked_ = false;
  std::array<uint8_t, 16> challenge_{};
  uint8_t challenge_id_ = 0;
};

}  // namespace velk::sim
