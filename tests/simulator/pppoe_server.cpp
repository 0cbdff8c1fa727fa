/*
 * Plays the server end of a PPPoE session on a simulated network, driven by the client's frames.
 * Take sorts a frame into discovery or session traffic, and TakeSession hands PPP packets to the
 * LCP, PAP, CHAP or IPCP handler. Enter moves phase_ forward and sends what the server says first
 * in the new phase. LCP and IPCP each open once both sides' requests are acknowledged, in either
 * order. Pranks hook in at Enter, at the first client request of a phase, or inside a handler
 * through Prankish.
 */
#include "simulator/pppoe_server.h"

#include <bearssl.h>

#include <algorithm>
#include <cstring>

namespace velk::sim {
namespace {

constexpr uint16_t kDiscovery = 0x8863;
constexpr uint16_t kSession = 0x8864;
constexpr uint8_t kPadi = 0x09, kPado = 0x07, kPadr = 0x19, kPads = 0x65, kPadt = 0xA7;
constexpr uint16_t kServiceName = 0x0101, kAcName = 0x0102, kHostUniq = 0x0103, kAcCookie = 0x0104,
                   kGenericError = 0x0203;
constexpr uint16_t kLcp = 0xC021, kPap = 0xC023, kChap = 0xC223, kIpcp = 0x8021, kUnknownLogin = 0xC227;
// 14 bytes of Ethernet header and 6 of PPPoE: version and type, code, session and length. Take
// reads its fields at these fixed offsets, and both send methods build the same layout.
constexpr size_t kHeader = 20;
constexpr uint16_t kNakedMru = 1400;

// Network byte order, high byte first. The caller must have checked that at + 1 lies inside the
// bytes.
uint16_t Load16(Bytes bytes, size_t at) {
  return static_cast<uint16_t>(std::to_integer<uint16_t>(bytes[at]) << 8 | std::to_integer<uint16_t>(bytes[at + 1]));
}
void Put16(std::vector<uint8_t>& bytes, uint16_t value) {
  bytes.push_back(static_cast<uint8_t>(value >> 8));
  bytes.push_back(static_cast<uint8_t>(value));
}
// The length counts the value alone, unlike PutOption's, which includes its own two header bytes.
void PutTag(std::vector<uint8_t>& tags, uint16_t type, std::span<const uint8_t> value) {
  Put16(tags, type);
  Put16(tags, static_cast<uint16_t>(value.size()));
  tags.insert(tags.end(), value.begin(), value.end());
}
// Borrows the text without copying it, so the string must outlive the span.
std::span<const uint8_t> Of(std::string_view text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}
std::vector<uint8_t> Copy(Bytes bytes) {
  std::vector<uint8_t> copy(bytes.size());
  std::memcpy(copy.data(), bytes.data(), bytes.size());
  return copy;
}

// The options of a Configure packet, or none when they are malformed.
std::optional<std::vector<std::pair<uint8_t, std::vector<uint8_t>>>> OptionsOf(Bytes data) {
  std::vector<std::pair<uint8_t, std::vector<uint8_t>>> options;
  for (size_t at = 0; at < data.size();) {
    if (data.size() - at < 2) return std::nullopt;
    const size_t length = std::to_integer<uint8_t>(data[at + 1]);
    // The length includes the type and length bytes, so 01 04 05 D4 gives type 1 with the value 05
    // D4 and moves on by 4. A length of 0 would keep the loop on the same spot for ever. Empty
    // data is well formed and gives an empty list.
    if (length < 2 || length > data.size() - at) return std::nullopt;
    options.emplace_back(std::to_integer<uint8_t>(data[at]), Copy(data.subspan(at + 2, length - 2)));
    at += length;
  }
  return options;
}
// The one-byte length covers the value and two header bytes, so a value may have at most 253
// bytes.
void PutOption(std::vector<uint8_t>& data, uint8_t type, std::span<const uint8_t> value) {
  data.push_back(type);
  data.push_back(static_cast<uint8_t>(value.size() + 2));
  data.insert(data.end(), value.begin(), value.end());
}

}  // namespace

// The network keeps a callback that holds this object's address, so the network must outlive the
// concentrator, whose destructor clears the callback. There is one ethernet_peer, so a second
// concentrator on the same network would replace the first.
Concentrator::Concentrator(Network& network) : network_(network) {
  network_.ethernet_peer = [this](Bytes frame) { Take(frame); };
  // The challenge is the bytes 0x30 to 0x3F in each run, which keeps a CHAP exchange repeatable.
  for (size_t index = 0; index < challenge_.size(); ++index) challenge_[index] = static_cast<uint8_t>(0x30 + index);
}

Concentrator::~Concentrator() { network_.ethernet_peer = nullptr; }

void Concentrator::Take(Bytes frame) {
  if (frame.size() < kHeader || std::to_integer<uint8_t>(frame[14]) != 0x11) return;
  const uint16_t type = Load16(frame, 12);
  const uint8_t code = std::to_integer<uint8_t>(frame[15]);
  const uint16_t length = Load16(frame, 18);
  // The length field decides where the payload ends, so padding after it is dropped; a field that
  // claims more than arrived discards the frame.
  if (length > frame.size() - kHeader) return;
  const Bytes payload = frame.subspan(kHeader, length);
  // PADTs are counted before the silence check, so a test still sees the client's PADT after the
  // server has gone quiet. The session number is recorded, not compared, and the phase stays as it
  // is.
  if (type == kDiscovery && code == kPadt) {
    ++padts;
    last_padt_session = Load16(frame, 16);
  }
  // A new discovery ends the silence after a session that the server ended.
  if (type == kDiscovery && code == kPadi && prank != Prank::kSilence) silent_ = false;
  // Enter is not called for the discovery phase, so a silence that belongs to it has to start
  // here.
  if (phase_ == Phase::kDiscovery && Prankish(Prank::kSilence)) silent_ = true;
  if (silent_) return;
  // Answers go to the source address of the latest frame that got this far, which is why both send
  // methods start with client_.
  std::copy_n(reinterpret_cast<const uint8_t*>(frame.data()) + 6, client_.size(), client_.begin());
  if (type == kDiscovery) return TakeDiscovery(code, payload);
  if (type == kSession && Load16(frame, 16) == session_id) TakeSession(payload);
}

void Concentrator::SendDiscovery(uint8_t code, const Mac& source, uint16_t session, const std::vector<uint8_t>& tags) {
  std::vector<uint8_t> frame(client_.begin(), client_.end());
  frame.insert(frame.end(), source.begin(), source.end());
  Put16(frame, kDiscovery);
  frame.push_back(0x11);
  frame.push_back(code);
  Put16(frame, session);
  Put16(frame, static_cast<uint16_t>(tags.size()));
  frame.insert(frame.end(), tags.begin(), tags.end());
  network_.Deliver(std::move(frame), answer_delay);
}

void Concentrator::TakeDiscovery(uint8_t code, Bytes tags) {
  std::vector<uint8_t> host_uniq;
  std::vector<uint8_t> echoed_cookie;
  // Walks the tags, each 4 bytes of header and then its value. A tag that runs past the end stops
  // the walk but keeps what was found before it; of two tags of the same type the later one
  // counts.
  for (size_t at = 0; at + 4 <= tags.size();) {
    const uint16_t type = Load16(tags, at);
    const uint16_t length = Load16(tags, at + 2);
    if (length > tags.size() - at - 4) break;
    if (type == kHostUniq) host_uniq = Copy(tags.subspan(at + 4, length));
    if (type == kAcCookie) echoed_cookie = Copy(tags.subspan(at + 4, length));
    at += 4 + length;
  }
  std::vector<uint8_t> answer;
  PutTag(answer, kServiceName,
         Of(code == kPadi ? (offered_service.empty() ? service : offered_service)
                          : (granted_service.empty() ? service : granted_service)));
  // The client's Host-Uniq goes back unchanged so that it can match the answer to its request. A
  // client that sent none gets an empty tag.
  PutTag(answer, kHostUniq, host_uniq);
  if (code == kPadi) {
    ++padis;
    phase_ = Phase::kDiscovery;
    if (!ac_name.empty()) PutTag(answer, kAcName, Of(ac_name));
    if (!cookie.empty()) PutTag(answer, kAcCookie, Of(cookie));
    if (error_tag) PutTag(answer, kGenericError, Of("busy"));
    SendDiscovery(kPado, mac, 0, answer);
  } else if (code == kPadr) {
    ++padrs;
    // A request that does not give the cookie back is not granted.
    if (!std::ranges::equal(echoed_cookie, Of(cookie))) return;
    // A new grant starts the negotiation over. Acknowledgements left from an earlier session would
    // otherwise open LCP or IPCP too early.
    client_lcp_acked_ = server_lcp_acked_ = client_ipcp_acked_ = server_ipcp_acked_ = false;
    if (error_tag) PutTag(answer, kGenericError, Of("busy"));
    SendDiscovery(kPads, grant_from.value_or(mac), session_id, answer);
    // Comes after the PADS has been handed over, as Enter may send the first LCP request at once.
    Enter(Phase::kLcp);
  }
}

void Concentrator::SendPadt() { SendDiscovery(kPadt, mac, session_id, {}); }

void Concentrator::SendPpp(uint16_t protocol, std::vector<uint8_t> packet) {
  std::vector<uint8_t> frame(client_.begin(), client_.end());
  const Mac& source = session_from.value_or(mac);
  frame.insert(frame.end(), source.begin(), source.end());
  Put16(frame, kSession);
  frame.push_back(0x11);
  frame.push_back(0x00);
  Put16(frame, session_id);
  // The PPPoE length includes the two bytes of the protocol number: a control packet without data
  // is 4 bytes long, and the field says 6.
  Put16(frame, static_cast<uint16_t>(packet.size() + 2));
  Put16(frame, protocol);
  frame.insert(frame.end(), packet.begin(), packet.end());
  network_.Deliver(std::move(frame), answer_delay);
}

void Concentrator::SendControl(uint16_t protocol, uint8_t code, uint8_t identifier, const std::vector<uint8_t>& data) {
  std::vector<uint8_t> packet{code, identifier};
  Put16(packet, static_cast<uint16_t>(data.size() + 4));
  packet.insert(packet.end(), data.begin(), data.end());
  SendPpp(protocol, std::move(packet));
}

// Changes the phase before anything is sent, since the prank checks compare against phase_. With
// PAP the client speaks first, so kLogin sends nothing unless the login is CHAP.
void Concentrator::Enter(Phase phase) {
  phase_ = phase;
  // Silence has to be decided here and not on the client's first request, because the server would
  // already have sent its own opening packet by then.
  if (phase == prank_phase && prank == Prank::kSilence) {
    silent_ = true;
    return;
  }
  switch (phase) {
    case Phase::kLcp:
      return SendLcpRequest();
    case Phase::kLogin:
      if (login == Login::kChap) {
        std::vector<uint8_t> data{static_cast<uint8_t>(challenge_.size())};
        data.insert(data.end(), challenge_.begin(), challenge_.end());
        data.insert(data.end(), ac_name.begin(), ac_name.end());
        SendControl(kChap, 1, challenge_id_ = ++identifier_, data);
      }
      return;
    case Phase::kIpcp:
      return SendIpcpRequest();
    default:
      return;
  }
}

// Runs from TakeSession before the client's request is handled. The pranks that set silent_ leave
// that request unanswered; after the others it is still handled as usual.
void Concentrator::Prankster() {
  switch (prank) {
    case Prank::kPadt:
      SendPadt();
      silent_ = true;
      return;
    case Prank::kTerminate:
      SendControl(kLcp, 5, ++identifier_, {});
      silent_ = true;
      return;
    case Prank::kRejectIpcp: {
      std::vector<uint8_t> data;
      Put16(data, kIpcp);
      // The rejected packet quoted after the protocol number: a Configure-Request with identifier
      // 1 and length 4, so without options.
      data.insert(data.end(), {1, 1, 0, 4});
      SendControl(kLcp, 8, ++identifier_, data);
      return;
    }
    case Prank::kInject:
      for (const auto& payload : injected) {
        // Splits a payload into protocol number and packet, so each injected payload needs at
        // least two bytes.
        SendPpp(Load16(BytesAt(payload.data(), payload.size()), 0), {payload.begin() + 2, payload.end()});
      }
      return;
    default:
      return;
  }
}

// Tells which client packet counts as the first request of the current phase. For CHAP that is the
// Response, code 2, as the server sent the challenge. Discovery and kOpened have none, so pranks
// that wait for a request do not fire there.
bool Concentrator::OpensPhase(uint16_t protocol, uint8_t code) const {
  switch (phase_) {
    case Phase::kLcp:
      return protocol == kLcp && code == 1;
    case Phase::kLogin:
      return (protocol == kPap && code == 1) || (protocol == kChap && code == 2);
    case Phase::kIpcp:
      return protocol == kIpcp && code == 1;
    default:
      return false;
  }
}

void Concentrator::SendLcpRequest() {
  std::vector<uint8_t> data;
  // An MRU of 0x05D4, 1492: Ethernet's 1500 bytes less 6 for PPPoE and 2 for the PPP protocol
  // number.
  PutOption(data, 1, std::array<uint8_t, 2>{0x05, 0xD4});
  std::vector<uint8_t> auth;
  const uint16_t protocol = login == Login::kPap ? kPap : login == Login::kChap ? kChap : kUnknownLogin;
  Put16(auth, protocol);
  // CHAP's option carries an algorithm after the protocol number; 5 is MD5, which TakeChap
  // computes.
  if (login == Login::kChap) auth.push_back(5);
  if (login != Login::kNone) PutOption(data, 3, auth);
  PutOption(data, 5, std::array<uint8_t, 4>{0x5A, 0x5A, 0x12, 0x34});
  // Remembering the identifier makes an acknowledgement count only for the latest request.
  // identifier_ starts at 0x40, so the first request has 0x41.
  SendControl(kLcp, 1, lcp_request_ = ++identifier_, data);
}

void Concentrator::SendIpcpRequest() {
  std::vector<uint8_t> data;
  PutOption(data, 3, address);
  SendControl(kIpcp, 1, ipcp_request_ = ++identifier_, data);
}

void Concentrator::TakeSession(Bytes payload) {
  // Recorded before any check, so tests also see malformed payloads and those that get no answer.
  received.push_back(Copy(payload));
  if (payload.size() < 6) return;
  const uint16_t protocol = Load16(payload, 0);
  const Bytes packet = payload.subspan(2);
  const uint16_t length = Load16(packet, 2);
  if (length < 4 || length > packet.size()) return;
  const uint8_t code = std::to_integer<uint8_t>(packet[0]);
  const uint8_t identifier = std::to_integer<uint8_t>(packet[1]);
  const Bytes data = packet.subspan(4, length - 4);
  // pranked_ is never cleared, so this fires at most once in the life of the object, even across
  // several sessions.
  if (!pranked_ && phase_ == prank_phase && OpensPhase(protocol, code)) {
    pranked_ = true;
    Prankster();
    if (silent_) return;
  }
  switch (protocol) {
    case kLcp:
      return TakeLcp(code, identifier, data);
    case kPap:
      return TakePap(code, identifier, data);
    case kChap:
      return TakeChap(code, identifier, data);
    case kIpcp:
      return TakeIpcp(code, identifier, data);
    default:
      return;
  }
}

void Concentrator::TakeLcp(uint8_t code, uint8_t identifier, Bytes data) {
  switch (code) {
    case 1:
      return TakeClientLcpRequest(identifier, data);
    case 2:
      if (identifier == lcp_request_) server_lcp_acked_ = true;
      return CheckLcpOpen();
    // A Nak may ask for another login: C0 23 switches to PAP, and a first byte other than C0 to
    // CHAP. The request is sent again in either case with a new identifier, so an acknowledgement
    // of the old one no longer counts.
    case 3: {
      const auto options = OptionsOf(data);
      for (const auto& [type, value] : options.value_or(Options{})) {
        if (type == 3 && value.size() >= 2) login = value[0] == 0xC0 ? Login::kPap : Login::kChap;
      }
      return SendLcpRequest();
    }
    case 5:
      return SendControl(kLcp, 6, identifier, Copy(data));
    default:
      return;
  }
}

void Concentrator::TakeClientLcpRequest(uint8_t identifier, Bytes data) {
  ++client_lcp_requests;
  const auto options = OptionsOf(data);
  if (!options) return;
  // Describes the latest well-formed request, whereas client_mru keeps its value when a request
  // has no MRU option.
  client_offered_magic = false;
  std::vector<uint8_t> reject;
  for (const auto& [type, value] : *options) {
    if (type == 1 && value.size() == 2) client_mru = static_cast<uint16_t>(value[0] << 8 | value[1]);
    if (type == 5) client_offered_magic = true;
    if (type == 5 && Prankish(Prank::kReject) && !refused_once_) PutOption(reject, type, value);
  }
  // Sent whether or not the client named an MRU; 1400 goes out as 05 78. refused_once_ lets the
  // client's next request through.
  if (Prankish(Prank::kNak) && !refused_once_) {
    refused_once_ = true;
    std::vector<uint8_t> nak;
    PutOption(nak, 1, std::array<uint8_t, 2>{kNakedMru >> 8, kNakedMru & 0xFF});
    return SendControl(kLcp, 3, identifier, nak);
  }
  if (!reject.empty()) {
    refused_once_ = true;
    return SendControl(kLcp, 4, identifier, reject);
  }
  // A Configure-Ack must repeat the options exactly as they came, so the received data is sent
  // back.
  SendControl(kLcp, 2, identifier, Copy(data));
  client_lcp_acked_ = true;
  CheckLcpOpen();
}

void Concentrator::CheckLcpOpen() {
  if (phase_ != Phase::kLcp || !client_lcp_acked_ || !server_lcp_acked_) return;
  // Lets kNak or kReject refuse once more in a later negotiation, whether IPCP now or LCP in the
  // next session.
  refused_once_ = false;
  Enter(login == Login::kNone ? Phase::kIpcp : Phase::kLogin);
}

// A refused login leaves the phase at kLogin, so the client may try again. The kNak prank refuses
// each attempt for as long as it is set.
void Concentrator::LoggedIn(bool accepted) {
  if (accepted) Enter(Phase::kIpcp);
}

void Concentrator::TakePap(uint8_t code, uint8_t identifier, Bytes data) {
  if (code != 1 || phase_ != Phase::kLogin || data.empty()) return;
  const size_t name_length = std::to_integer<uint8_t>(data[0]);
  // The 2 stands for the two length bytes. For the name "alice" the password's length is at
  // data[6], so at least 7 bytes are needed before it can be read.
  if (name_length + 2 > data.size()) return;
  const std::string name(reinterpret_cast<const char*>(data.data()) + 1, name_length);
  const size_t password_length = std::to_integer<uint8_t>(data[name_length + 1]);
  if (name_length + 2 + password_length > data.size()) return;
  const std::string secret(reinterpret_cast<const char*>(data.data()) + name_length + 2, password_length);
  const bool accepted = name == user && secret == password && !Prankish(Prank::kNak);
  // A single zero byte: the length of an empty message.
  std::vector<uint8_t> message{0};
  SendControl(kPap, accepted ? 2 : 3, identifier, message);
  LoggedIn(accepted);
}

void Concentrator::TakeChap(uint8_t code, uint8_t identifier, Bytes data) {
  // The 17 bytes are the value's size and a 16-byte digest; what follows is the name. A response
  // to another challenge is ignored, while a wrong size byte, digest or name gets a Failure.
  if (code != 2 || phase_ != Phase::kLogin || identifier != challenge_id_ || data.size() < 17) return;
  std::array<uint8_t, 16> expected{};
  br_md5_context md5;
  // CHAP's digest is MD5 over the identifier, the password and the challenge, in this order.
  br_md5_init(&md5);
  br_md5_update(&md5, &identifier, 1);
  br_md5_update(&md5, password.data(), password.size());
  br_md5_update(&md5, challenge_.data(), challenge_.size());
  br_md5_out(&md5, expected.data());
  const std::string name(reinterpret_cast<const char*>(data.data()) + 17, data.size() - 17);
  const bool accepted = std::to_integer<uint8_t>(data[0]) == 16 &&
                        std::memcmp(data.data() + 1, expected.data(), 16) == 0 && name == user &&
                        !Prankish(Prank::kNak);
  SendControl(kChap, accepted ? 3 : 4, identifier, {});
  LoggedIn(accepted);
}

// Does not look at the phase: a client request that comes early is answered and its
// acknowledgement kept, and CheckIpcpOpen waits for kIpcp.
void Concentrator::TakeIpcp(uint8_t code, uint8_t identifier, Bytes data) {
  switch (code) {
    case 1:
      return TakeClientIpcpRequest(identifier, data);
    case 2:
      if (identifier == ipcp_request_) server_ipcp_acked_ = true;
      return CheckIpcpOpen();
    case 5:
      return SendControl(kIpcp, 6, identifier, Copy(data));
    default:
      return;
  }
}

void Concentrator::TakeClientIpcpRequest(uint8_t identifier, Bytes data) {
  const auto options = OptionsOf(data);
  if (!options) return;
  std::vector<uint8_t> nak;
  std::vector<uint8_t> reject;
  for (const auto& [type, value] : *options) {
    const efi::Ipv4Address wanted = type == 3 ? client_address : type == 129 ? primary : secondary;
    // The address is rejected each time it is asked for, the second name server once per
    // negotiation.
    const bool rejected =
        (type == 3 && Prankish(Prank::kRejectAddress)) || (type == 131 && Prankish(Prank::kReject) && !refused_once_);
    if (rejected) {
      PutOption(reject, type, value);
    } else if (value.size() != 4 || !std::equal(value.begin(), value.end(), wanted.begin())) {
      PutOption(nak, type, wanted);
    }
  }
  // A Reject goes out alone, as one answer cannot also carry a Nak. Wrong values in the same
  // request are corrected when the client asks again.
  if (!reject.empty()) {
    refused_once_ = true;
    return SendControl(kIpcp, 4, identifier, reject);
  }
  if (!nak.empty()) return SendControl(kIpcp, 3, identifier, nak);
  SendControl(kIpcp, 2, identifier, Copy(data));
  client_ipcp_acked_ = true;
  CheckIpcpOpen();
}

void Concentrator::CheckIpcpOpen() {
  if (phase_ == Phase::kIpcp && client_ipcp_acked_ && server_ipcp_acked_) Enter(Phase::kOpened);
}

}  // namespace velk::sim
