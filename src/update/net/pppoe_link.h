// A PPPoE link on one network device, on a child of its managed network service: the discovery, then PPP up to an
// open IP link, which is published for the lower network driver, until Stop. The frames come in through one receive
// that is armed again after each, and a half-second timer drives the resends; both run at TPL_CALLBACK, and the waits
// at application level read their progress with the priority raised.
#pragma once

#include <list>
#include <memory>

#include "platform/events.h"
#include "uefi/simple_network.h"
#include "update/net/net_settings.h"
#include "update/net/ppp_link.h"
#include "update/net/pppoe_record.h"
#include "update/net/service_child.h"

namespace velk::update {

class PppoeLink {
 public:
  // Takes the login from `config`, which it fills as the link goes on and wipes of the password at Stop.
  static Result<std::unique_ptr<PppoeLink>> Open(efi::Handle device, efi::PppoeConfigData& config,
                                                 const NetSettings& settings, PppoeRecord& record);
  PppoeLink(const PppoeLink&) = delete;
  PppoeLink& operator=(const PppoeLink&) = delete;
  ~PppoeLink() { Ignore(Stop(), "a link that is given up is stopped as far as it can be"); }

  // Until the server grants a session: kUnsupported when none does, kAlreadyStarted when the receive was armed.
  Status Discover();
  // LCP, the login and IPCP, each within the phase's time limit; then the session is published.
  Status RunSession(Ipv4Address& local, Ipv4Address& name_server);
  // Ends the session with a PADT, takes the receive, the timer and the children back, and wipes the secrets. A second
  // Stop does nothing.
  Status Stop();

 private:
  // One frame on its way out, with the token that the managed network holds until it is sent.
  struct PendingTransmit {
    PppoeLink* link = nullptr;
    SecretBuffer frame;
    Event event;
    efi::ManagedNetworkTransmitData data{};
    efi::ManagedNetworkCompletionToken token{};
  };
  struct Progress {
    PppoeDiscovery::State discovery;
    bool ended;
    PppProgress ppp;
  };

  PppoeLink(efi::PppoeConfigData& config, PppoeRecord& record, Duration phase_limit);
  Status Prepare(efi::Handle device, std::string_view service_name);
  Status Arm();

  static void EFIAPI Received(efi::Event event, void* context);
  static void EFIAPI Ticked(efi::Event event, void* context);
  static void EFIAPI Transmitted(efi::Event event, void* context);
  void TakeFrame(const efi::ManagedNetworkReceiveData& data);
  void TakeSessionFrame(const pppoe::Frame& frame);
  void StartPpp();
  void Transmit(SecretBuffer frame);
  bool SendPpp(uint16_t protocol, Bytes packet);

  Progress ReadProgress() const;
  template <typename Reached>
  Status WaitFor(Reached reached);

  efi::PppoeConfigData& config_;
  PppoeRecord& record_;
  Duration phase_limit_;
  ServiceChild mnp_child_;
  ServiceChild ip4_child_;
  efi::ManagedNetworkProtocol* mnp_ = nullptr;
  efi::SimpleNetworkMode mode_{};
  efi::ManagedNetworkCompletionToken receive_{};
  Event receive_event_;
  bool receiving_ = false;
  Event timer_;
  std::list<PendingTransmit> transmits_;
  std::optional<PppoeDiscovery> discovery_;
  Secret<PppCredentials> login_;
  std::optional<PppLink> ppp_;
  bool stopped_ = false;
};

}  // namespace velk::update
