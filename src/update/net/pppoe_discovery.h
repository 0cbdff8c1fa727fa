// Finding a PPPoE server: PADI and PADO, then PADR and PADS, until the server grants a session, which a PADT from
// either side ends. Every accepted frame is from the server chosen by the first accepted offer and names a Host-Uniq
// value that was sent in the current phase.
#pragma once

#include <functional>

#include "uefi/board/network_client.h"
#include "update/net/pppoe_frame.h"

namespace velk::update {

struct PppoePeer {
  MacBytes server{};
  MacBytes own{};
  uint16_t session_id = 0;
};

class PppoeDiscovery {
 public:
  enum class State : uint8_t { kIdle, kPadiSent, kPadrSent, kSession, kEndedByServer };
  using Transmit = std::function<void(SecretBuffer frame)>;

  // The PADI and PADR resends that may follow the first of each, half a second apart.
  static constexpr uint32_t kResendLimit = 5;

  // `service_name` is asked for and demanded back. The configuration's names and send count follow the exchange.
  PppoeDiscovery(MacBytes own, Bytes service_name, efi::PppoeConfigData& config, Transmit transmit);
  PppoeDiscovery(const PppoeDiscovery&) = delete;
  PppoeDiscovery& operator=(const PppoeDiscovery&) = delete;
  ~PppoeDiscovery();

  // Sends the first PADI.
  void Begin();
  // A frame of the discovery EtherType. True when it granted the session.
  bool Receive(const pppoe::Frame& frame);
  // Every half second: the resends, and the failure once they are used up.
  void Tick();
  // Back to idle, with a PADT first when a session is up; forgets the server's names.
  void Terminate();

  State state() const { return state_; }
  bool failed() const { return failed_; }
  const PppoePeer& peer() const { return peer_; }
  pppoe::FrameHead SessionHead() const;

 private:
  struct TagSummary;

  void SendPadi();
  void SendPadr();
  void SendPadt(uint16_t session_id);
  void Send(pppoe::Code code, const MacBytes& destination, uint16_t session_id, const pppoe::TagList& tags);
  void EnterPhase(State state);
  Status AddHostUniq(pppoe::TagList& tags);
  bool SentInPhase(Bytes host_uniq) const;
  bool Drop(std::u16string_view reason) const;
  bool TakeOffer(const pppoe::Frame& frame, const TagSummary& tags);
  bool TakeGrant(const pppoe::Frame& frame, const TagSummary& tags);
  bool TakeEnd(const pppoe::Frame& frame);
  bool Remember(Buffer& kept, Bytes value, const uint8_t*& pointer, uint32_t& length, std::u16string_view what);
  void Forget();

  efi::PppoeConfigData& config_;
  Buffer service_name_;
  Buffer ac_name_;
  Buffer ac_cookie_;
  Transmit transmit_;
  PppoePeer peer_;
  State state_ = State::kIdle;
  bool failed_ = false;
  uint32_t host_uniq_ = 0;
  uint32_t phase_first_uniq_ = 0;
};

}  // namespace velk::update
