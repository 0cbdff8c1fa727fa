#include "board/network/lower_network.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <deque>
#include <vector>

#include "platform/protocols.h"
#include "simulator/firmware.h"
#include "uefi/board/pppoe_data.h"
#include "uefi/simple_network.h"

namespace velk::board {
namespace {

using Frame = std::vector<uint8_t>;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr std::array<uint8_t, 6> kClient{0x52, 0x54, 0, 0xC, 0xC, 2};
constexpr std::array<uint8_t, 6> kServer{0x52, 0x54, 0, 0xC, 0xC, 1};
constexpr std::array<uint8_t, 6> kStranger{0x52, 0x54, 0, 0xC, 0xC, 9};
constexpr std::array<uint8_t, 6> kBroadcast{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
constexpr uint8_t kSessionHigh = 0x12;
constexpr uint8_t kSessionLow = 0x34;
constexpr size_t kCardBuffer = 1514;

Frame Concat(std::initializer_list<std::span<const uint8_t>> parts) {
  Frame frame;
  for (const auto part : parts) frame.insert(frame.end(), part.begin(), part.end());
  return frame;
}

Frame Ethernet(std::span<const uint8_t, 6> to, std::span<const uint8_t, 6> from, uint16_t type, const Frame& body) {
  const std::array<uint8_t, 2> kind{static_cast<uint8_t>(type >> 8), static_cast<uint8_t>(type)};
  return Concat({to, from, kind, body});
}

const Frame kPacket{0x45, 0, 0, 24, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};

// PPPoE session header and PPP protocol, with the given length field.
Frame Session(uint16_t protocol, const Frame& payload, uint8_t session_low = kSessionLow, int length = -1) {
  const auto size = static_cast<uint16_t>(length >= 0 ? length : payload.size() + 2);
  const Frame header{0x11,
                     0,
                     kSessionHigh,
                     session_low,
                     static_cast<uint8_t>(size >> 8),
                     static_cast<uint8_t>(size),
                     static_cast<uint8_t>(protocol >> 8),
                     static_cast<uint8_t>(protocol)};
  return Concat({header, payload});
}

Frame ArpRequest(std::array<uint8_t, 4> wanted) {
  const Frame head{0, 1, 8, 0, 6, 4, 0, 1};
  const std::array<uint8_t, 4> own{10, 64, 0, 10};
  const std::array<uint8_t, 6> unknown{};
  return Ethernet(kBroadcast, kClient, 0x0806, Concat({head, kClient, own, unknown, wanted}));
}

// A card as the firmware's own driver presents it: it owns a transmitted buffer until its status gives it back.
class Card : public efi::SimpleNetworkProtocol {
 public:
  explicit Card(const std::array<uint8_t, 6>& address) : SimpleNetworkProtocol{} {
    std::ranges::copy(address, mode_.current_address.begin());
    mode_.media_header_size = 14;
    mode_.max_packet_size = 1500;
    mode = &mode_;
    GetStatus = CardStatus;
    Transmit = CardTransmit;
    Receive = CardReceive;
    EXPECT_TRUE(InstallProtocol<SimpleNetworkProtocol>(*this));
  }

  // As the stack sends: the member of the moment.
  Status Send(Frame& frame) { return Transmit(this, 0, frame.size(), frame.data(), nullptr, nullptr, nullptr); }

  // The buffers that the card's status gives back, until there are none.
  std::vector<void*> Recycled() {
    std::vector<void*> buffers;
    void* buffer = nullptr;
    while (Succeeded(GetStatus(this, nullptr, &buffer)) && buffer) buffers.push_back(std::exchange(buffer, nullptr));
    return buffers;
  }

  // What the stack receives next, or nothing.
  std::optional<Frame> Take() {
    Frame frame(kCardBuffer);
    size_t size = frame.size();
    size_t header = 0;
    uint16_t protocol = 0;
    if (Failed(Receive(this, &header, &size, frame.data(), nullptr, nullptr, &protocol))) return std::nullopt;
    frame.resize(size);
    EXPECT_EQ(header, 14u);
    EXPECT_EQ(protocol, frame[12] << 8 | frame[13]);
    return frame;
  }

  std::vector<Frame> wire;
  std::deque<Frame> arriving;

 private:
  static Card& Of(SimpleNetworkProtocol* self) { return *static_cast<Card*>(self); }

  static Status EFIAPI CardStatus(SimpleNetworkProtocol* self, uint32_t*, void** buffer) {
    auto& owned = Of(self).owned_;
    if (buffer) *buffer = owned.empty() ? nullptr : owned.front();
    if (buffer && !owned.empty()) owned.pop_front();
    return Status::kSuccess;
  }
  static Status EFIAPI CardTransmit(SimpleNetworkProtocol* self, size_t header_size, size_t size, void* buffer,
                                    const efi::MacAddress*, const efi::MacAddress*, const uint16_t*) {
    if (header_size != 0) return Status::kUnsupported;
    const auto* bytes = static_cast<const uint8_t*>(buffer);
    Of(self).wire.emplace_back(bytes, bytes + size);
    Of(self).owned_.push_back(buffer);
    return Status::kSuccess;
  }
  static Status EFIAPI CardReceive(SimpleNetworkProtocol* self, size_t* header_size, size_t* size, void* buffer,
                                   efi::MacAddress*, efi::MacAddress*, uint16_t* protocol) {
    auto& arriving = Of(self).arriving;
    if (arriving.empty()) return Status::kNotReady;
    const Frame frame = arriving.front();
    if (*size < frame.size()) return Status::kBufferTooSmall;
    arriving.pop_front();
    *size = frame.size();
    std::ranges::copy(frame, static_cast<uint8_t*>(buffer));
    if (header_size) *header_size = 14;
    if (protocol) *protocol = static_cast<uint16_t>(frame.size() >= 14 ? frame[12] << 8 | frame[13] : 0);
    return Status::kSuccess;
  }

  efi::SimpleNetworkMode mode_{};
  std::deque<void*> owned_;
};

class LowerNetworkTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(InstallLowerNetwork(), Status::kSuccess); }

  void OpenSession() {
    FillRecord();
    ASSERT_TRUE(InstallProtocol(record_));
  }

  void FillRecord() {
    record_.enable = 1;
    std::ranges::copy(kClient, record_.client_mac);
    std::ranges::copy(kServer, record_.server_mac);
    record_.ether_type = efi::VelkPppoeData::kSessionEtherType;
    record_.version_type = efi::VelkPppoeData::kVersionType;
    record_.code = efi::VelkPppoeData::kSessionCode;
    record_.session_id[0] = kSessionHigh;
    record_.session_id[1] = kSessionLow;
    record_.ppp_protocol = efi::VelkPppoeData::kIpv4Protocol;
  }

  sim::Firmware firmware_;
  Card card_{kClient};
  efi::VelkPppoeData record_{};
};

TEST_F(LowerNetworkTest, CarriesIpv4InTheSessionAndGivesTheStackItsOwnBuffersBack) {
  OpenSession();
  Frame sent = Ethernet(kServer, kClient, 0x0800, kPacket);
  ASSERT_EQ(card_.Send(sent), Status::kSuccess);
  EXPECT_THAT(card_.wire, ElementsAre(Ethernet(kServer, kClient, 0x8864, Session(0x0021, kPacket))));
  EXPECT_THAT(card_.Recycled(), ElementsAre(sent.data()));

  card_.arriving.push_back(Ethernet(kClient, kServer, 0x8864, Session(0x0021, kPacket)));
  EXPECT_EQ(card_.Take(), Ethernet(kClient, kServer, 0x0800, kPacket));
}

// The client publishes its record first and fills it in afterwards.
TEST_F(LowerNetworkTest, FollowsARecordThatIsFilledInAfterItAppeared) {
  ASSERT_TRUE(InstallProtocol(record_));
  FillRecord();
  Frame sent = Ethernet(kServer, kClient, 0x0800, kPacket);
  ASSERT_EQ(card_.Send(sent), Status::kSuccess);
  EXPECT_THAT(card_.wire, ElementsAre(Ethernet(kServer, kClient, 0x8864, Session(0x0021, kPacket))));

  card_.arriving.push_back(Ethernet(kClient, kServer, 0x8864, Session(0x0021, kPacket)));
  EXPECT_EQ(card_.Take(), Ethernet(kClient, kServer, 0x0800, kPacket));
}

TEST_F(LowerNetworkTest, FillsInTheHeaderThatTheStackLeavesToTheCard) {
  OpenSession();
  Frame sent(14);
  sent.insert(sent.end(), kPacket.begin(), kPacket.end());
  efi::MacAddress to{};
  std::ranges::copy(kStranger, to.begin());
  const uint16_t ipv4 = 0x0800;
  ASSERT_EQ(card_.Transmit(&card_, 14, sent.size(), sent.data(), nullptr, &to, &ipv4), Status::kSuccess);
  EXPECT_THAT(card_.wire, ElementsAre(Ethernet(kServer, kClient, 0x8864, Session(0x0021, kPacket))));
}

TEST_F(LowerNetworkTest, AnswersArpForAnyAddressWithTheServerAndSendsNone) {
  OpenSession();
  for (const std::array<uint8_t, 4> wanted : {std::array<uint8_t, 4>{10, 64, 0, 1}, {192, 0, 2, 7}}) {
    Frame request = ArpRequest(wanted);
    ASSERT_EQ(card_.Send(request), Status::kSuccess);
    EXPECT_THAT(card_.Recycled(), ElementsAre(request.data()));

    const Frame head{0, 1, 8, 0, 6, 4, 0, 2};
    const std::array<uint8_t, 4> own{10, 64, 0, 10};
    Frame reply = Ethernet(kClient, kServer, 0x0806, Concat({head, kServer, wanted, kClient, own}));
    reply.resize(60);
    EXPECT_EQ(card_.Take(), reply);
  }
  EXPECT_THAT(card_.wire, IsEmpty());
  EXPECT_EQ(card_.Take(), std::nullopt);
}

TEST_F(LowerNetworkTest, PassesEverythingElseAsItIs) {
  OpenSession();
  std::vector<Frame> outgoing{
      Ethernet(kBroadcast, kClient, 0x8863, {0x11, 0x09, 0, 0, 0, 0}),
      Ethernet(kServer, kClient, 0x8864, Session(0xC021, {1, 1, 0, 4})),
      Ethernet(kBroadcast, kClient, 0x86DD, kPacket),
  };
  for (Frame& frame : outgoing) ASSERT_EQ(card_.Send(frame), Status::kSuccess);
  EXPECT_EQ(card_.wire, outgoing);

  const std::vector<Frame> incoming{
      Ethernet(kClient, kServer, 0x8863, {0x11, 0xA7, kSessionHigh, kSessionLow, 0, 0}),
      Ethernet(kClient, kServer, 0x8864, Session(0xC021, {9, 1, 0, 8, 0, 0, 0, 0})),
      Ethernet(kClient, kServer, 0x8864, Session(0x0021, kPacket, kSessionLow + 1)),
      Ethernet(kClient, kStranger, 0x8864, Session(0x0021, kPacket)),
      Ethernet(kClient, kServer, 0x8864, Session(0x0021, kPacket, kSessionLow, 200)),
      Ethernet(kClient, kServer, 0x8864, Session(0x0021, kPacket, kSessionLow, 1)),
      Ethernet(kClient, kServer, 0x8864, {0x11, 0, kSessionHigh}),
      Ethernet(kClient, kServer, 0x0800, kPacket),
  };
  for (const Frame& frame : incoming) {
    card_.arriving.push_back(frame);
    EXPECT_EQ(card_.Take(), frame);
  }
}

TEST_F(LowerNetworkTest, StandsAsideBeforeTheSessionAfterItAndForOtherCards) {
  Card other{kStranger};
  Frame request = ArpRequest({10, 64, 0, 1});
  ASSERT_EQ(card_.Send(request), Status::kSuccess);

  OpenSession();
  ASSERT_EQ(other.Send(request), Status::kSuccess);
  Frame packet = Ethernet(kServer, kStranger, 0x0800, kPacket);
  ASSERT_EQ(other.Send(packet), Status::kSuccess);
  EXPECT_THAT(other.wire, ElementsAre(request, packet));

  record_.enable = 0;
  packet = Ethernet(kServer, kClient, 0x0800, kPacket);
  ASSERT_EQ(card_.Send(packet), Status::kSuccess);
  const Frame arriving = Ethernet(kClient, kServer, 0x8864, Session(0x0021, kPacket));
  card_.arriving.push_back(arriving);
  EXPECT_EQ(card_.Take(), arriving);
  EXPECT_THAT(card_.wire, ElementsAre(request, packet));
  EXPECT_THAT(card_.Recycled(), ElementsAre(request.data(), packet.data()));
}

}  // namespace
}  // namespace velk::board
