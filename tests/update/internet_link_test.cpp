// The internet update's calls into the network client, against the simulator's network and its servers.
#include "update/internet_link.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/protocols.h"
#include "simulator/firmware.h"
#include "simulator/network_peers.h"
#include "simulator/pppoe_server.h"
#include "support/zip_archive.h"
#include "uefi/board/network_settings.h"

namespace velk::update {
namespace {

constexpr Ipv4Address kStation{10, 1, 0, 9};
constexpr Ipv4Address kMask{255, 255, 0, 0};
constexpr Ipv4Address kRouter{10, 1, 0, 1};
constexpr Ipv4Address kResolver{10, 1, 0, 53};
constexpr Ipv4Address kOwnResolver{10, 1, 0, 54};
constexpr Ipv4Address kServer{10, 1, 0, 80};
constexpr uint64_t kRunningVersion = 5204;
constexpr std::string_view kModel = "ORLA-K700M-CORE-BOARD";
// Where the index is with no "FTMActiveFlag": on the upload server, in the private folder.
const std::string kIndexPath = "/pub/VELK/mb/idx/AM4/private/ORLA-K700M-CORE-BOARD.idx";
const std::string kHost = "upload.velkboards.com";

std::string IndexOf(std::string_view version, std::string_view path) {
  return "<version> " + std::string{version} + "\r\n<release-date> 01/02/2026\r\n<path> " + std::string{path} + "\r\n";
}

// The servers are the cases' to spoil.
struct InternetLinkTest : testing::Test {
  InternetLinkTest() {
    network.dhcp = sim::Lease{kStation, kMask, kRouter};
    names.hosts[kHost] = kServer;
    names.Serve(network, kResolver);
    web.files[kIndexPath] = IndexOf("5502", "/pub/fw/NEW.ZIP");
    web.files["/pub/fw/NEW.ZIP"] = test::ZipArchive{.name = "NEW.CAP"}.Text();
    network.tcp_peer = [this](efi::Ipv4Address address, uint16_t) { return address == kServer ? &web : nullptr; };
    settings.public_resolver = kResolver;
    firmware.handles.Install(settings);
    EXPECT_NE(link.Open(), nullptr);
  }

  NetResult<LatestRelease> Newest() { return link.FindNewerRelease(kModel, kRunningVersion); }

  sim::Firmware firmware;
  sim::Network network;
  sim::NameServer names;
  sim::WebServer web;
  efi::NetworkSettingsProtocol settings{};
  FlashUpdateState flash;
  InternetLink link{flash};
};

TEST_F(InternetLinkTest, ConnectsByDhcpFindsTheNewestReleaseAndDownloadsIt) {
  ASSERT_EQ(link.ConnectByDhcp(), std::nullopt);
  EXPECT_TRUE(link.connected());
  const auto release = Newest();
  ASSERT_TRUE(std::holds_alternative<LatestRelease>(release));
  EXPECT_EQ(std::get<LatestRelease>(release).path, "/pub/fw/NEW.ZIP");
  EXPECT_EQ(std::get<LatestRelease>(release).name, u"NEW.ZIP");
  const auto image = link.Download(std::get<LatestRelease>(release));
  ASSERT_TRUE(std::holds_alternative<Bytes>(image));
  EXPECT_EQ(std::get<Bytes>(image).size(), test::ZipArchive{}.data.size());
  EXPECT_EQ(web.requests.size(), 2u) << "the index and the archive over one connection";
}

TEST_F(InternetLinkTest, ALinkUpFindsTheServerAgainWithoutAskingForALink) {
  ASSERT_EQ(link.ConnectByDhcp(), std::nullopt);
  ASSERT_TRUE(std::holds_alternative<NetFailure>(link.FindNewerRelease(kModel, 9999)));
  EXPECT_TRUE(link.connected()) << "an index without anything newer leaves the connection up";
  EXPECT_TRUE(std::holds_alternative<LatestRelease>(Newest()));
}

// Each case spoils one server or the index, and names the page that the update ends on.
struct FailureCase {
  const char* name;
  std::function<void(InternetLinkTest&)> spoil;
  NetFailure expected;
};

NetFailure FailureOf(InternetLink& link) {
  if (const auto failed = link.ConnectByDhcp()) return *failed;
  const auto release = link.FindNewerRelease(kModel, kRunningVersion);
  if (const auto* failed = std::get_if<NetFailure>(&release)) return *failed;
  const auto image = link.Download(std::get<LatestRelease>(release));
  if (const auto* failed = std::get_if<NetFailure>(&image)) return *failed;
  ADD_FAILURE() << "the update went through";
  return NetFailure::kUpToDate;
}

class InternetLinkFailure : public InternetLinkTest, public testing::WithParamInterface<FailureCase> {};

TEST_P(InternetLinkFailure, EndsOnItsPage) {
  GetParam().spoil(*this);
  const NetFailure failure = FailureOf(link);
  EXPECT_EQ(failure, GetParam().expected);
  if (EndsConnection(failure)) EXPECT_FALSE(link.connected());
}

using Fault = sim::WebServer::Fault;
const FailureCase kFailures[] = {
    {"NoLease", [](InternetLinkTest& test) { test.network.dhcp.reset(); }, NetFailure::kLink},
    {"LeaseRefused", [](InternetLinkTest& test) { test.network.dhcp_fails = true; }, NetFailure::kLink},
    {"SilentNameServer", [](InternetLinkTest& test) { test.names.silent = true; }, NetFailure::kConnection},
    {"UnknownName", [](InternetLinkTest& test) { test.names.hosts.clear(); }, NetFailure::kConnection},
    {"ServerDown", [](InternetLinkTest& test) { test.web.accepts = false; }, NetFailure::kConnection},
    {"SilentServer", [](InternetLinkTest& test) { test.web.fault = Fault::kSilent; }, NetFailure::kIndex},
    {"DroppedConnection", [](InternetLinkTest& test) { test.web.fault = Fault::kDropsConnection; }, NetFailure::kIndex},
    {"NoIndex", [](InternetLinkTest& test) { test.web.fault = Fault::kNotFound; }, NetFailure::kIndex},
    {"GzipIndex", [](InternetLinkTest& test) { test.web.fault = Fault::kGzip; }, NetFailure::kIndex},
    {"EmptyIndex", [](InternetLinkTest& test) { test.web.files[kIndexPath] = ""; }, NetFailure::kUpToDate},
    {"SameVersion", [](InternetLinkTest& test) { test.web.files[kIndexPath] = IndexOf("5204", "/pub/fw/NEW.ZIP"); },
     NetFailure::kUpToDate},
    {"CutRelease", [](InternetLinkTest& test) { test.web.files[kIndexPath] = "<version> 5502\r\n<release-date> 01"; },
     NetFailure::kUpToDate},
    {"BlankInPath", [](InternetLinkTest& test) { test.web.files[kIndexPath] = IndexOf("5502", "/pub/f w/NEW.ZIP"); },
     NetFailure::kIndex},
    {"LongPath",
     [](InternetLinkTest& test) {
       test.web.files[kIndexPath] = IndexOf("5502", "/" + std::string(99, 'a') + "/N.ZIP");
     },
     NetFailure::kIndex},
    {"MissingArchive", [](InternetLinkTest& test) { test.web.files.erase("/pub/fw/NEW.ZIP"); }, NetFailure::kDownload},
    {"DamagedArchive",
     [](InternetLinkTest& test) { test.web.files["/pub/fw/NEW.ZIP"] = test::ZipArchive{.checksum_change = 1}.Text(); },
     NetFailure::kDownload},
};
INSTANTIATE_TEST_SUITE_P(Cases, InternetLinkFailure, testing::ValuesIn(kFailures),
                         [](const auto& info) { return std::string{info.param.name}; });

TEST_F(InternetLinkTest, ASilentNameServerIsAskedThreeTimesInAll) {
  names.silent = true;
  EXPECT_EQ(link.ConnectByDhcp(), NetFailure::kConnection);
  EXPECT_EQ(names.questions, 3u);
}

TEST_F(InternetLinkTest, APathWithBackslashesIsRequestedWithSlashes) {
  web.files[kIndexPath] = IndexOf("5502", "\\pub\\fw\\NEW.ZIP");
  ASSERT_EQ(link.ConnectByDhcp(), std::nullopt);
  const auto release = Newest();
  ASSERT_TRUE(std::holds_alternative<LatestRelease>(release));
  EXPECT_EQ(std::get<LatestRelease>(release).path, "/pub/fw/NEW.ZIP");
}

TEST_F(InternetLinkTest, FixedAddressesNeedADeviceThatTakesThem) {
  EXPECT_EQ(link.ConnectWithAddresses({kStation, kMask, kRouter, kResolver}), NetFailure::kLink);
}

TEST_F(InternetLinkTest, FixedAddressesAskTheirOwnNameServerAndRouteThroughTheirGateway) {
  network.AddIp4ConfigMarker();
  network.dhcp.reset();
  names.Serve(network, kOwnResolver);
  ASSERT_EQ(link.ConnectWithAddresses({kStation, kMask, kRouter, kOwnResolver}), std::nullopt);
  EXPECT_TRUE(link.connected());
  ASSERT_FALSE(network.sent.empty());
  EXPECT_EQ(network.sent.front().to, kOwnResolver);
  EXPECT_NE(std::ranges::find(network.routes, sim::Route{kAnyAddress, kAnyAddress, kRouter}), network.routes.end());
  EXPECT_TRUE(std::holds_alternative<LatestRelease>(Newest()));
}

// With fixed addresses a look-up that gives nothing is a failed link, whatever result the name client gives.
TEST_F(InternetLinkTest, FixedAddressesWhoseNameServerKnowsNothingFailTheLink) {
  network.AddIp4ConfigMarker();
  names.hosts.clear();
  EXPECT_EQ(link.ConnectWithAddresses({kStation, kMask, kRouter, kResolver}), NetFailure::kLink);
  EXPECT_FALSE(link.connected());
  EXPECT_TRUE(web.requests.empty()) << "no index is asked for without a server";
}

TEST_F(InternetLinkTest, APppoeServerThatNamesNoNameServerLeavesTheLookUpToThePublicResolver) {
  sim::Concentrator server{network};
  server.primary = server.secondary = kAnyAddress;
  EXPECT_EQ(link.ConnectByPppoe(u"alice", u"s3cret-pass"), std::nullopt);
  EXPECT_EQ(std::get<LatestRelease>(Newest()).name, u"NEW.ZIP");
}

Status EFIAPI RefuseChild(efi::ServiceBindingProtocol*, efi::Handle*) { return Status::kDeviceError; }
Status EFIAPI RefuseDestroy(efi::ServiceBindingProtocol*, efi::Handle) { return Status::kInvalidParameter; }

// A second card that offers DHCP alone, and whose exchange cannot start, is put first in DHCP's list: the lease comes
// up on the second card of that list, which is the first and only one of the name and web clients' lists.
TEST_F(InternetLinkTest, TheNameAndWebClientsGoOnTheCardWhoseLeaseCameUp) {
  efi::Dhcp4ServiceBinding dead_card{{&RefuseChild, &RefuseDestroy}};
  auto* dhcp = HandleProtocol<efi::Dhcp4ServiceBinding>(network.device()).value_or(nullptr);
  ASSERT_NE(dhcp, nullptr);
  ASSERT_EQ(UninstallInterface(efi::Dhcp4ServiceBinding::kGuid, dhcp, network.device()), Status::kSuccess);
  firmware.handles.Install(dead_card);
  firmware.handles.Install(*dhcp, network.device());
  ASSERT_EQ(link.ConnectByDhcp(), std::nullopt);
  EXPECT_TRUE(std::holds_alternative<LatestRelease>(Newest()));
}

TEST_F(InternetLinkTest, FixedAddressesOnADeviceThatTheClientsDoNotListFailTheConnection) {
  firmware.handles.Install(efi::Ip4ConfigMarker::kGuid, nullptr);
  EXPECT_EQ(link.ConnectWithAddresses({kStation, kMask, kRouter, kResolver}), NetFailure::kConnection);
  EXPECT_FALSE(link.connected());
  EXPECT_TRUE(network.sent.empty()) << "no name query goes out on another card";
}

TEST_F(InternetLinkTest, APppoeLinkThatIsNotThereFailsTheLink) {
  EXPECT_EQ(link.ConnectByPppoe(u"account", u"password"), NetFailure::kLink);
  EXPECT_FALSE(link.connected());
}

TEST(VersionNumber, ReadsTheTwoPartsAsOneDecimalNumber) {
  EXPECT_EQ(VersionNumber("52", "04"), 5204u);
  EXPECT_EQ(VersionNumber("5x", "04"), 0u);
}

}  // namespace
}  // namespace velk::update
