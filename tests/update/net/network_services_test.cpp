// The whole client through the five protocols, as the internet update calls them.
#include "update/net/network_services.h"

#include <gtest/gtest.h>

#include "simulator/file_system.h"
#include "simulator/firmware.h"
#include "simulator/network_peers.h"
#include "support/zip_archive.h"

namespace velk::update {
namespace {

constexpr Ipv4Address kStation{10, 1, 0, 9};
constexpr Ipv4Address kMask{255, 255, 0, 0};
constexpr Ipv4Address kRouter{10, 1, 0, 1};
constexpr Ipv4Address kResolver{10, 1, 0, 53};
constexpr Ipv4Address kServer{10, 1, 0, 80};
const std::string kIndexPath = "/pub/VELK/mb/idx/Z2/BOARD.idx";

class Services : public testing::Test {
 protected:
  Services() {
    network.dhcp = sim::Lease{kStation, kMask, kRouter};
    names.hosts["download.velkboards.com"] = kServer;
    names.Serve(network, kResolver);
    web.files[kIndexPath] = "<version> 5502\r\n<release-date> 01/02/2026\r\n<path> /pub/fw/NEW.ZIP\r\n";
    web.files["/pub/fw/NEW.ZIP"] = test::ZipArchive{.name = "fw\\NEW.CAP"}.Text();
    network.tcp_peer = [this](efi::Ipv4Address address, uint16_t) { return address == kServer ? &web : nullptr; };
    NetSettings settings;
    settings.public_resolver = kResolver;
    services.emplace(settings);
    EXPECT_EQ(services->Install(), Status::kSuccess);
  }

  // The link, the look-up and the connection, as the update does them with DHCP.
  void* Connect() {
    efi::NetLeaseRecord lease{};
    EXPECT_EQ(services->cable()->Start(services->cable(), network.device(), &lease), Status::kSuccess);
    EXPECT_EQ(lease.route_count, 1u);
    NetConnectionSettings& connection = services->connection();
    connection.name_server = services->settings().public_resolver;
    connection.name_station = lease.station;
    void* name = nullptr;
    auto* dns = services->dns();
    EXPECT_EQ(dns->DNSInit(dns, &name, lease.subnet_mask), Status::kSuccess);
    EXPECT_EQ(dns->DNSConnect(dns, network.device(), &lease, name), Status::kSuccess);
    EXPECT_EQ(dns->GetIPbyName(dns, name, "download.velkboards.com"), Status::kSuccess);
    EXPECT_EQ(connection.server, kServer);
    void* client = nullptr;
    auto* http = services->http();
    EXPECT_EQ(http->HTTPInit(http, &client, lease.station, lease.subnet_mask), Status::kSuccess);
    EXPECT_EQ(http->HTTPConnect(http, network.device(), &lease, client), Status::kSuccess);
    Ignore(firmware.tables.boot_services.FreePool(lease.routes), "a test's pool");
    services->download()->client = http->client = client;
    return client;
  }

  sim::Firmware firmware;
  sim::Network network;
  sim::NameServer names;
  sim::WebServer web;
  sim::Drive stick{{.path = DevicePath{}
                                .Append(efi::NodeKind::kAcpi, BytesOf(uint64_t{0x0A0341D0}))
                                .Append(efi::NodeKind::kPci, BytesOf(uint16_t{0x0100}))
                                .Append(efi::NodeKind::kUsb, BytesOf(uint16_t{1})),
                    .removable = true}};
  std::optional<NetworkServices> services;
};

TEST_F(Services, InstallingTwiceKeepsOneHandle) {
  const efi::Handle handle = services->install_handle();
  ASSERT_NE(handle, nullptr);
  Ignore(services->Install(), "the second opening finds them opened already");
  EXPECT_EQ(services->install_handle(), handle);
  EXPECT_EQ(services->dns()->install_handle, handle);
  EXPECT_EQ(firmware.handles.CountOf(efi::VelkHttpProtocol::kGuid), 1u);
  EXPECT_NE(services->download(), nullptr);
}

TEST_F(Services, FetchesTheIndexAndDownloadsTheImageOntoTheStick) {
  void* client = Connect();
  auto* http = services->http();
  ASSERT_EQ(http->GET_Idx(http, client, "download.velkboards.com", kIndexPath.c_str()), Status::kSuccess);
  EXPECT_EQ(services->IndexOf(client)->newest.name, u"NEW.ZIP");

  services->SetImageCheck([](Bytes image) { return image.size() == test::ZipArchive{}.data.size(); });
  uint64_t last = 0;
  services->SetProgressListener([&](uint64_t, uint64_t received) { last = received; });
  const void* image = nullptr;
  size_t size = 0;
  auto* download = services->download();
  ASSERT_EQ(download->Download_File(download, "download.velkboards.com", "/pub/fw/NEW.ZIP", 1, 1, &image, &size),
            Status::kSuccess);
  const std::string expected = test::ZipArchive{}.data;
  EXPECT_EQ(std::string(static_cast<const char*>(image), size), expected);
  EXPECT_EQ(last, web.files["/pub/fw/NEW.ZIP"].size());
  EXPECT_EQ(std::u16string_view{http->file_name}, u"fw\\NEW.CAP");
  const auto copied = stick.FileContents(u"NEW.CAP");
  ASSERT_TRUE(copied);
  EXPECT_EQ(copied->size(), expected.size());
  uint64_t total = 1;
  EXPECT_EQ(download->GetProgress(download, &total, &last), Status::kSuccess);
  EXPECT_EQ(total, 0u);
}

TEST_F(Services, ANameWithoutAddressIsOneAndAStaleClientIsRefused) {
  auto* dns = services->dns();
  void* first = nullptr;
  ASSERT_EQ(dns->DNSInit(dns, &first, kMask), Status::kSuccess);
  services->connection().name_server = kResolver;
  void* second = nullptr;
  ASSERT_EQ(dns->DNSInit(dns, &second, kMask), Status::kSuccess);
  EXPECT_EQ(dns->DNSConnect(dns, network.device(), nullptr, first), Status::kInvalidParameter);
  EXPECT_EQ(dns->DNSConnect(dns, nullptr, nullptr, second), Status::kAborted);
  ASSERT_EQ(dns->DNSConnect(dns, network.device(), nullptr, second), Status::kSuccess);
  EXPECT_EQ(dns->GetIPbyName(dns, second, "nowhere.velkboards.com"), kReplyWithoutAddress);
  EXPECT_EQ(services->connection().server, kAnyAddress);
}

TEST_F(Services, AZipThatIsNotACapsuleIsNotCopied) {
  web.files["/pub/fw/NEW.ZIP"] = test::ZipArchive{.name = "EFI\\BOOT\\BOOTX64.EFI"}.Text();
  Connect();
  services->SetImageCheck([](Bytes) { return true; });
  const void* image = nullptr;
  size_t size = 0;
  auto* download = services->download();
  EXPECT_EQ(download->Download_File(download, "h", "/pub/fw/NEW.ZIP", 1, 1, &image, &size), Status::kSuccess);
  EXPECT_TRUE(stick.List().empty());
}

TEST(StrToIPv4, WritesOnlyAValidAddress) {
  sim::Firmware firmware;
  NetworkServices services;
  efi::Ipv4Address address{7, 7, 7, 7};
  ASSERT_EQ(services.Install(), Status::kSuccess);
  EXPECT_EQ(services.http()->StrToIPv4(u"10.0.0", &address), Status::kSuccess);
  EXPECT_EQ(address, (efi::Ipv4Address{7, 7, 7, 7}));
  EXPECT_EQ(services.http()->StrToIPv4(u" 10.0.0.1 ", &address), Status::kSuccess);
  EXPECT_EQ(address, (efi::Ipv4Address{10, 0, 0, 1}));
}

}  // namespace
}  // namespace velk::update
