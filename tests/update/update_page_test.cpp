/*
 * Drives the firmware update from start to finish on a simulated machine, in two settings.
 * CapsuleBootTest enters setup with a given boot mode and a capsule handed over in memory, and
 * checks when it is written and how leaving ends. InternetUpdateTest supplies a network with name
 * and web servers, then walks the dialogs from connection to download. Both use FakeFlash in place
 * of the flash driver: started tells that code from the image ran, flashed that something was
 * written. The world has to be prepared before Enter.
 */
#include "update/update_page.h"

#include <gtest/gtest.h>

#include "board/flash/signed_capsule.h"
#include "boot/board_setup.h"
#include "platform/protocols.h"
#include "platform/variables.h"
#include "resources/string_ids.h"
#include "simulator/network_peers.h"
#include "simulator/pppoe_server.h"
#include "support/files.h"
#include "support/firmware_image.h"
#include "support/setup_machine.h"
#include "support/zip_archive.h"
#include "uefi/board/network_settings.h"
#include "uefi/board/pppoe_data.h"

namespace velk::update {
namespace {

// The program that the build put into simulated.cap in place of the flash driver.
constexpr uint64_t kSimulatedDriver = 15;
constexpr size_t kProgramNumberOffset = 8;
constexpr VariableId kEnterUpdate{u"EnterVyxUpdate", "96569704-FCF8-4D11-9972-95C0E1FF65B7"_guid};

// Adds the image's driver until the simulator knows it by the number in the capsule.
void AddImageDriver(sim::Firmware& firmware, test::FakeFlash& image) {
  // Starting at 0 makes sure that at least one driver is added. Each added program carries its
  // number as eight bytes at offset 8, and the loop ends once that number reaches 15.
  for (uint64_t number = 0; number < kSimulatedDriver;)
    number = LoadUnsigned(Bytes{image.AddDriver(firmware)}.subspan(kProgramNumberOffset));
}

struct CapsuleBootTest : testing::Test {
  // The boot mode, the capsule and the driver must be in place before Enter, since setup acts on
  // them as it starts. An empty capsule is not announced at all.
  void Boot(efi::BootMode mode) {
    machine.firmware.tables.hobs.handoff.boot_mode = mode;
    if (!capsule.empty()) machine.firmware.tables.AddCapsule(capsule);
    AddImageDriver(machine.firmware, image);
    machine.Enter();
  }

  // Esc on the page, and Yes to the question whether to leave.
  void LeaveTheUpdate() {
    machine.Press(efi::ScanCode::kEscape);
    ASSERT_TRUE(test::SetupMachine::Shows(strings::kUpdateLeaveQuestion));
    machine.Choose(strings::kYes);
  }

  test::SetupMachine machine;
  test::FakeFlash image{1};
  // Each test gets its own copy, which it may damage or clear before calling Boot.
  std::vector<std::byte> capsule = test::ReadFile(test::BuildPath("capsules/simulated.cap"));
};

TEST_F(CapsuleBootTest, WritesTheCapsuleHandedOverWithoutAQuestionAndResets) {
  Boot(efi::BootMode::kFlashUpdate);
  // No key is pressed, so the write and the reset must follow from time passing alone.
  machine.RunFor(Seconds(6));
  EXPECT_EQ(machine.ending, sim::Ending::kReset);
  EXPECT_TRUE(image.started);
  EXPECT_EQ(image.flashed.size(), 1U);
}

TEST_F(CapsuleBootTest, RefusesACapsuleThatTheRunningFirmwareDoesNotVouchFor) {
  // One flipped bit is enough for refusal. The driver must not have started, since it is part of
  // the image that was refused.
  capsule[board::SignedCapsule::kFactsOffset] ^= std::byte{1};
  Boot(efi::BootMode::kFlashUpdate);
  EXPECT_TRUE(test::SetupMachine::Shows(strings::kUpdateFailed));
  EXPECT_FALSE(image.started);
  EXPECT_FALSE(machine.ending);
}

// No page was shown before the update, so leaving it ends setup and the start-up goes on.
TEST_F(CapsuleBootTest, SaysTheUpdateFailedAtAFlashUpdateBootWithoutACapsuleAndLeavesToTheStartUp) {
  capsule.clear();
  Boot(efi::BootMode::kFlashUpdate);
  ASSERT_TRUE(test::SetupMachine::Shows(strings::kUpdateFailed));
  // Closes the failure message, which has to go before Esc can reach the page beneath.
  machine.Press(efi::kCharEnter);
  LeaveTheUpdate();
  // A result without an ending means that setup returned to its caller and did not reset the
  // machine.
  EXPECT_EQ(machine.result, Status::kSuccess);
  EXPECT_FALSE(machine.ending);
  EXPECT_FALSE(image.started);
}

// The capsule is handed over here too, but in this mode the page opens and waits for the user.
// Leaving resets, unlike at a flash update boot.
TEST_F(CapsuleBootTest, ResetsWhenTheUpdateIsLeftAtARecoveryBoot) {
  Boot(efi::BootMode::kRecovery);
  ASSERT_TRUE(test::SetupMachine::Shows(strings::kUpdateTitle));
  LeaveTheUpdate();
  EXPECT_EQ(machine.ending, sim::Ending::kReset);
  EXPECT_FALSE(image.started);
}

TEST_F(CapsuleBootTest, WritesNothingAtAnOrdinaryBootAndAnswersTheRequestOnce) {
  ASSERT_EQ(WriteVariable(kEnterUpdate, efi::kPersistentBootOnly, BytesOf(uint8_t{1})), Status::kSuccess);
  Boot(efi::BootMode::kFullConfiguration);
  EXPECT_TRUE(test::SetupMachine::Shows(strings::kUpdateViaStorage)) << "the choice of method stands over the page";
  EXPECT_FALSE(image.started);
  // The fallback is 1, so a variable that is missing or unreadable fails the test as well. The
  // request has to be stored back as 0, or the page would open again at the next start.
  EXPECT_EQ(ReadVariableAs<uint8_t>(kEnterUpdate).value_or(1), 0);
}

// The update over the internet as a user goes through it, with the simulator's network and servers.
class InternetUpdateTest : public testing::Test {
 protected:
  static constexpr efi::Ipv4Address kResolver{10, 1, 0, 53};
  static constexpr efi::Ipv4Address kServer{10, 1, 0, 80};
  static constexpr size_t kNetworkMode = 443;
  static constexpr uint8_t kNetworkModeOn = 6;

  // The servers are ready before the machine is powered on. The stack is switched on between
  // PowerOn and Enter, because SwitchStackOn edits a setup variable that must already exist and
  // setup must find the change when it starts.
  InternetUpdateTest() {
    network.dhcp = sim::Lease{{10, 1, 0, 9}, {255, 255, 0, 0}, {10, 1, 0, 1}};
    names.hosts["upload.velkboards.com"] = kServer;
    names.Serve(network, kResolver);
    web.files["/pub/VELK/mb/idx/AM4/private/ORLA-K700M-CORE-BOARD.idx"] =
        "<version> 5502\r\n<release-date> 01/02/2026\r\n<path> /pub/fw/NEW.ZIP\r\n";
    const std::vector<std::byte> capsule = test::ReadFile(test::BuildPath("capsules/simulated.cap"));
    web.files["/pub/fw/NEW.ZIP"] = test::ZipArchive{
        .name = "NEW.CAP",
        .data = {reinterpret_cast<const char*>(capsule.data()),
                 capsule.size()}}.Text();
    // Only the web server's address has a peer, on any port. A connection to a wrongly resolved
    // address therefore finds nobody.
    network.tcp_peer = [this](efi::Ipv4Address address, uint16_t) { return address == kServer ? &web : nullptr; };
    settings.public_resolver = kResolver;
    machine.firmware.handles.Install(settings);
    AddImageDriver(machine.firmware, image);
    machine.PowerOn();
    SwitchStackOn();
    machine.Enter();
  }

  // With the stack stored as on, the tests do not meet the question and the reset that come with
  // switching it on. This is a function of its own because a fatal assertion cannot stand in a
  // constructor.
  void SwitchStackOn() {
    sim::ByteVector stack(8);
    stack[0] = std::byte{1};
    machine.firmware.variables.Set(kNetworkStack, stack, efi::kPersistentBootOnly);
    // Changes one byte of the stored setup and keeps the others and the attributes, so the machine
    // otherwise runs on its own settings.
    sim::ByteVector setup = machine.firmware.variables.Get(boot::kBoardSetup);
    ASSERT_GT(setup.size(), kNetworkMode);
    setup[kNetworkMode] = std::byte{kNetworkModeOn};
    machine.firmware.variables.Set(boot::kBoardSetup, setup,
                                   machine.firmware.variables.Find(boot::kBoardSetup)->attributes);
  }

  // The method and the connection, each chosen twice: the first activation only selects.
  void ConnectByDhcp() {
    machine.CallInLoop([] { frontend::ConnectedFeaturePages().OpenFirmwareUpdate(); });
    machine.Choose(strings::kUpdateViaInternet);
    machine.Choose(strings::kUpdateViaInternet);
    // A failed assertion leaves only this helper, and the calling test goes on, so its later
    // checks may fail as a consequence.
    ASSERT_TRUE(test::SetupMachine::Shows(strings::kNetConnectionPrompt));
    machine.Choose(strings::kNetDhcp);
    EXPECT_TRUE(test::SetupMachine::Shows(strings::kNetConnectionPrompt)) << "one activation only selects";
    machine.Choose(strings::kNetDhcp);
    machine.RunFor(kConnectionTime);
  }

  // Long enough for the lease, the look-up and the index.
  static constexpr Duration kConnectionTime = Seconds(45);

  static constexpr VariableId kNetworkStack{u"NetworkStackVar", "D1405D16-7AFC-4695-BB12-41459D3695A2"_guid};

  test::SetupMachine machine;
  sim::Network network;
  sim::NameServer names;
  sim::WebServer web;
  efi::NetworkSettingsProtocol settings{};
  test::FakeFlash image{1};
};

TEST_F(InternetUpdateTest, DownloadsTheNewestFileChecksItAsOneFromADriveAndWritesIt) {
  ConnectByDhcp();
  ASSERT_TRUE(test::SetupMachine::Shows(strings::kNetLatest));
  EXPECT_TRUE(test::SetupMachine::Shows(u"NEW.ZIP"));
  machine.Choose(strings::kNetOk);
  ASSERT_TRUE(test::SetupMachine::Shows(strings::kUpdateConfirm));
  // The driver runs before the user has confirmed, so started alone does not mean that the flash
  // was touched. The flashed list is what proves the write, after Yes.
  EXPECT_TRUE(image.started) << "the running firmware accepted the image before its driver ran";
  machine.Choose(strings::kYes);
  machine.RunFor(Seconds(6));
  EXPECT_EQ(machine.ending, sim::Ending::kReset);
  EXPECT_EQ(image.flashed.size(), 1U);
}

TEST_F(InternetUpdateTest, ADamagedImageIsRefusedBeforeAnyOfItRuns) {
  std::string& archive = web.files["/pub/fw/NEW.ZIP"];
  const std::vector<std::byte> capsule = test::ReadFile(test::BuildPath("capsules/simulated.cap"));
  std::string data{reinterpret_cast<const char*>(capsule.data()), capsule.size()};
  data[board::SignedCapsule::kFactsOffset] ^= 1;
  // Packing the damaged data again gives the archive a checksum that fits it. Unpacking succeeds,
  // and the refusal has to come from the check of the capsule itself.
  archive = test::ZipArchive{.name = "NEW.CAP", .data = data}.Text();
  ConnectByDhcp();
  machine.Choose(strings::kNetOk);
  EXPECT_TRUE(test::SetupMachine::Shows(strings::kUpdateNotProper));
  EXPECT_FALSE(image.started);
}

TEST_F(InternetUpdateTest, AServerThatIsDownEndsOnTheConnectionPageAndTheRowGoesOffline) {
  // The lease and the name look-up still work, so the failure comes from the connection to the
  // server alone.
  web.accepts = false;
  ConnectByDhcp();
  EXPECT_TRUE(test::SetupMachine::Shows(strings::kNetConnectionFailed));
  machine.Choose(strings::kNetOk);
  EXPECT_TRUE(test::SetupMachine::Shows(strings::kUpdateOffline));
}

// The board marks the card as one that takes fixed addresses.
TEST_F(InternetUpdateTest, FixedAddressesAreTypedOctetByOctet) {
  // Without a lease to fall back on, reaching the index proves that the typed addresses were used.
  network.dhcp.reset();
  machine.CallInLoop([] { frontend::ConnectedFeaturePages().OpenFirmwareUpdate(); });
  machine.Choose(strings::kUpdateViaInternet);
  machine.Choose(strings::kUpdateViaInternet);
  machine.Choose(strings::kNetFixed);
  machine.Choose(strings::kNetFixed);
  ASSERT_TRUE(test::SetupMachine::Shows(strings::kNetFixedPrompt));
  for (const std::u16string_view octet :
       {u"10", u"1", u"0", u"9", u"255", u"255", u"0", u"0", u"10", u"1", u"0", u"1", u"10", u"1", u"0", u"53"}) {
    machine.Type(octet);
    // Tab moves on to the next octet, and after the last one it leaves the fields.
    machine.Press(efi::kCharTab);
  }
  machine.Choose(strings::kNetOk);
  machine.RunFor(kConnectionTime);
  EXPECT_TRUE(test::SetupMachine::Shows(strings::kNetLatest));
}

TEST_F(InternetUpdateTest, TheRowIsOnlineOnceTheIndexIsReadAndTheNextOpeningSkipsTheConnection) {
  ConnectByDhcp();
  // Declines the download but not the connection, which is what the next opening relies on.
  machine.Choose(strings::kCancel);
  EXPECT_TRUE(test::SetupMachine::Shows(strings::kUpdateOnline));
  machine.Choose(strings::kUpdateOnline);
  // No time is allowed to pass after the row is chosen, so the offer cannot wait for a new
  // connection.
  EXPECT_TRUE(test::SetupMachine::Shows(strings::kNetLatest)) << "the connection stays up";
}

// The session and the account it holds would otherwise outlast setup, with the card's frames still wrapped.
TEST_F(InternetUpdateTest, LeavingSetupEndsThePppoeSessionThatTheUpdateKeptUp) {
  // Removes the lease so that the session is the only way to the servers.
  network.dhcp.reset();
  sim::Concentrator server{network};
  // Names must also be answered at this address, or the look-up over the session would have no
  // resolver.
  names.Serve(network, server.primary);
  machine.CallInLoop([] { frontend::ConnectedFeaturePages().OpenFirmwareUpdate(); });
  machine.Choose(strings::kUpdateViaInternet);
  machine.Choose(strings::kUpdateViaInternet);
  machine.Choose(strings::kNetPppoe);
  machine.Choose(strings::kNetPppoe);
  ASSERT_TRUE(test::SetupMachine::Shows(strings::kNetPppoePrompt));
  machine.Type(u"alice");
  machine.Press(efi::kCharTab);
  machine.Type(u"s3cret-pass");
  machine.Choose(strings::kNetOk);
  machine.RunFor(kConnectionTime);
  ASSERT_TRUE(test::SetupMachine::Shows(strings::kNetLatest));
  const auto* record = FindProtocol<efi::VelkPppoeData>();
  ASSERT_NE(record, nullptr);
  // Seen as 1 first, so that the 0 after leaving is known to be a change. The same record is read
  // again then, so it has to outlive setup.
  EXPECT_EQ(record->enable, 1);
  machine.Leave();
  EXPECT_EQ(record->enable, 0);
  // A PADT is the PPPoE packet that ends a session. Exactly one shows that the server was told,
  // and told once, rather than the record merely being cleared.
  EXPECT_EQ(server.padts, 1U);
}

}  // namespace
}  // namespace velk::update
