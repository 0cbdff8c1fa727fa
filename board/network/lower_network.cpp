#include "board/network/lower_network.h"

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

#include "board/network/pppoe_framing.h"
#include "platform/events.h"
#include "platform/firmware.h"
#include "platform/protocols.h"
#include "uefi/board/pppoe_data.h"
#include "uefi/simple_network.h"

namespace velk::board {
namespace {

using efi::SimpleNetworkProtocol;

// Room for the largest frame of a card with the wrapping added.
constexpr size_t kFrameCapacity = 1600;
// Frames wrapped and handed to the card that it has not yet given back.
constexpr size_t kTransmitSlots = 32;
// Answers to ARP requests that the stack has not yet received; more requests than this at once are dropped.
constexpr size_t kQueuedReplies = 4;
constexpr uint32_t kReceiveInterrupt = 1;

struct TransmitSlot {
  std::array<std::byte, kFrameCapacity> frame{};
  // The stack's buffer, which the card's status must give back in place of ours.
  void* given = nullptr;
};

// One card, whose own members the filter replaces. The stack reaches the card only through its members, which it
// reads at every call, so replacing them in place puts the filter below the stack, even below a managed network
// layer that bound the card long before the session began. Reinstalling the interface would instead make that layer
// let go of the card, and with it the PPPoE client's children.
struct FilteredCard {
  SimpleNetworkProtocol* card = nullptr;
  SimpleNetworkProtocol::GetStatusCall get_status = nullptr;
  SimpleNetworkProtocol::TransmitCall transmit = nullptr;
  SimpleNetworkProtocol::ReceiveCall receive = nullptr;
  std::array<TransmitSlot, kTransmitSlots> slots{};
  // Buffers that never went to the card: the ARP requests that were answered here.
  std::vector<void*> answered;
  std::vector<ArpReply> replies;
};

struct LowerNetwork {
  const efi::VelkPppoeData* session = nullptr;
  void* arrivals = nullptr;
  std::vector<std::unique_ptr<FilteredCard>> cards;
};

// The card's members receive nothing but the card, so they can only find the filter here.
LowerNetwork lower_network;  // NOLINT(cppcoreguidelines-avoid-non-const-global-variables): the calls find it here

FilteredCard* FilterOf(const SimpleNetworkProtocol* card) {
  for (const auto& filtered : lower_network.cards) {
    if (filtered->card == card) return filtered.get();
  }
  return nullptr;
}

bool IsClientCard(const SimpleNetworkProtocol& card, const efi::VelkPppoeData& session) {
  return card.mode &&
         SameBytes(BytesOf(card.mode->current_address).first(sizeof(session.client_mac)), BytesOf(session.client_mac));
}

// The client edits the record in place: it may fill it in only after it appeared, and sets `enable` to 0 when the
// session stops. So the record decides for every frame, and for this card only if it names the card's address.
const efi::VelkPppoeData* ActiveSession(const SimpleNetworkProtocol& card) {
  const efi::VelkPppoeData* session = lower_network.session;
  return session != nullptr && session->enable != 0 && IsClientCard(card, *session) ? session : nullptr;
}

// A card asked to fill in the header gets it filled in here, so that the filter sees whole frames.
bool FillHeader(const SimpleNetworkProtocol& card, size_t header_size, MutableBytes frame,
                const efi::MacAddress* source, const efi::MacAddress* destination, const uint16_t* protocol) {
  if (header_size == 0) return true;
  if (header_size != kEthernetHeaderSize || frame.size() < kEthernetHeaderSize || !destination || !protocol) {
    return false;
  }
  WriteEthernetHeader(frame, BytesOf(*destination), BytesOf(source ? *source : card.mode->current_address), *protocol);
  return true;
}

Status Answer(FilteredCard& filtered, const efi::VelkPppoeData& session, Bytes request, void* buffer) {
  if (filtered.answered.size() >= kTransmitSlots) return Status::kNotReady;
  filtered.answered.push_back(buffer);
  const auto reply = AnswerArp(session, request);
  if (reply && filtered.replies.size() < kQueuedReplies) filtered.replies.push_back(*reply);
  return Status::kSuccess;
}

Status SendWrapped(FilteredCard& filtered, const efi::VelkPppoeData& session, Bytes frame, void* buffer) {
  const auto slot = std::ranges::find(filtered.slots, nullptr, &TransmitSlot::given);
  if (slot == filtered.slots.end()) return Status::kNotReady;
  const size_t size = TRY(WrapIpv4(session, frame, slot->frame));
  TRY(filtered.transmit(filtered.card, 0, size, slot->frame.data(), nullptr, nullptr, nullptr));
  slot->given = buffer;
  return Status::kSuccess;
}

Status EFIAPI Transmit(SimpleNetworkProtocol* card, size_t header_size, size_t buffer_size, void* buffer,
                       const efi::MacAddress* source, const efi::MacAddress* destination, const uint16_t* protocol) {
  FilteredCard& filtered = *FilterOf(card);
  const efi::VelkPppoeData* session = ActiveSession(*card);
  const MutableBytes frame = MutableBytesAt(buffer, buffer_size);
  if (!session || !buffer || !FillHeader(*card, header_size, frame, source, destination, protocol)) {
    return filtered.transmit(card, header_size, buffer_size, buffer, source, destination, protocol);
  }
  switch (KindOfOutgoing(frame)) {
    case OutgoingKind::kIpv4:
      return SendWrapped(filtered, *session, frame, buffer);
    case OutgoingKind::kArpRequest:
      return Answer(filtered, *session, frame, buffer);
    case OutgoingKind::kOther:
      break;
  }
  return filtered.transmit(card, 0, buffer_size, buffer, nullptr, nullptr, nullptr);
}

// The card gives back our copies; the stack must get its own buffers.
void GiveBack(FilteredCard& filtered, void** tx_buffer) {
  if (*tx_buffer == nullptr) {
    if (!filtered.answered.empty()) {
      *tx_buffer = filtered.answered.front();
      filtered.answered.erase(filtered.answered.begin());
    }
    return;
  }
  for (TransmitSlot& slot : filtered.slots) {
    if (slot.given != nullptr && *tx_buffer == slot.frame.data()) *tx_buffer = std::exchange(slot.given, nullptr);
  }
}

Status EFIAPI GetStatus(SimpleNetworkProtocol* card, uint32_t* interrupt_status, void** tx_buffer) {
  FilteredCard& filtered = *FilterOf(card);
  TRY(filtered.get_status(card, interrupt_status, tx_buffer));
  if (tx_buffer) GiveBack(filtered, tx_buffer);
  if (interrupt_status && !filtered.replies.empty()) *interrupt_status |= kReceiveInterrupt;
  return Status::kSuccess;
}

void ReportHeader(Bytes frame, size_t* header_size, efi::MacAddress* source, efi::MacAddress* destination,
                  uint16_t* protocol) {
  if (header_size) *header_size = kEthernetHeaderSize;
  if (destination) CopyZeroExtended(MutableBytesOf(*destination), frame.first(kMacSize));
  if (source) CopyZeroExtended(MutableBytesOf(*source), frame.subspan(kMacSize, kMacSize));
  if (protocol) *protocol = EtherTypeOf(frame);
}

Status ReceiveReply(FilteredCard& filtered, size_t* buffer_size, void* buffer) {
  const ArpReply& reply = filtered.replies.front();
  const bool fits = *buffer_size >= reply.size();
  *buffer_size = reply.size();
  if (!fits) return Status::kBufferTooSmall;
  CopyBytes(MutableBytesAt(buffer, reply.size()), reply);
  filtered.replies.erase(filtered.replies.begin());
  return Status::kSuccess;
}

Status EFIAPI Receive(SimpleNetworkProtocol* card, size_t* header_size, size_t* buffer_size, void* buffer,
                      efi::MacAddress* source, efi::MacAddress* destination, uint16_t* protocol) {
  FilteredCard& filtered = *FilterOf(card);
  const efi::VelkPppoeData* session = ActiveSession(*card);
  if (!session || !buffer_size || !buffer) {
    return filtered.receive(card, header_size, buffer_size, buffer, source, destination, protocol);
  }
  if (!filtered.replies.empty()) {
    TRY(ReceiveReply(filtered, buffer_size, buffer));
  } else {
    TRY(filtered.receive(card, header_size, buffer_size, buffer, source, destination, protocol));
    const auto unwrapped = UnwrapIpv4(*session, MutableBytesAt(buffer, *buffer_size));
    if (!unwrapped) return Status::kSuccess;
    *buffer_size = *unwrapped;
  }
  ReportHeader(BytesAt(buffer, *buffer_size), header_size, source, destination, protocol);
  return Status::kSuccess;
}

void Filter(SimpleNetworkProtocol& card) {
  if (FilterOf(&card)) return;
  auto filtered = std::make_unique<FilteredCard>();
  filtered->card = &card;
  filtered->get_status = card.GetStatus;
  filtered->transmit = card.Transmit;
  filtered->receive = card.Receive;
  lower_network.cards.push_back(std::move(filtered));
  // Replaced together: the stack's calls come from timers of a lower priority.
  const ScopedPriority no_frames_meanwhile{efi::Tpl::kNotify};
  card.GetStatus = GetStatus;
  card.Transmit = Transmit;
  card.Receive = Receive;
}

// The record arrives once the session's IPCP has opened; a later session may bring a record of its own.
void EFIAPI OnSessionRecord(efi::Event, void*) {
  void* found = nullptr;
  while (Succeeded(BootServices().LocateProtocol(&efi::VelkPppoeData::kGuid, lower_network.arrivals, &found))) {
    lower_network.session = static_cast<const efi::VelkPppoeData*>(found);
    // Every card: the record may not yet hold the client's address.
    for (const efi::Handle handle : HandlesWith(SimpleNetworkProtocol::kGuid)) {
      auto* card = FindProtocol<SimpleNetworkProtocol>(handle);
      if (card && card->mode) Filter(*card);
    }
  }
}

}  // namespace

Status InstallLowerNetwork() {
  lower_network = {};
  Event watch = TRY(Event::WatchProtocol(efi::VelkPppoeData::kGuid, OnSessionRecord));
  lower_network.arrivals = watch.registration();
  // For good: the filter stays as long as the board.
  watch.Release();
  return Status::kSuccess;
}

}  // namespace velk::board
