// The network client against the simulated card and its servers, with tokens completed at once and late.
#include <gtest/gtest.h>

#include "simulator/firmware.h"
#include "simulator/network_peers.h"
#include "update/net/cable_link.h"
#include "update/net/name_client.h"
#include "update/net/web_client.h"
#include "update/net/zip_entry.h"

namespace velk::update {
namespace {

constexpr Ipv4Address kStation{192, 168, 7, 20};
constexpr Ipv4Address kMask{255, 255, 255, 0};
constexpr Ipv4Address kRouter{192, 168, 7, 1};
constexpr Ipv4Address kNameServer{192, 168, 7, 53};
constexpr Ipv4Address kWebServer{192, 168, 7, 80};
constexpr Duration kLimit = Seconds(10);
const std::string kIndexPath = "/pub/VELK/mb/idx/Z2/BOARD.idx";
const std::string kIndex = "<version> 5502\r\n<release-date> 01/02/2026\r\n<path> /pub/fw/NEW.ZIP\r\n";

class NetClient : public testing::TestWithParam<sim::Network::Completion> {
 protected:
  NetClient() {
    network.completion = GetParam();
    names.hosts["download.velkboards.com"] = kWebServer;
    names.Serve(network, kNameServer);
    web.files[kIndexPath] = kIndex;
    network.tcp_peer = [this](efi::Ipv4Address address, uint16_t port) -> sim::TcpPeer* {
      return address == kWebServer && port == 80 ? &web : nullptr;
    };
  }

  Duration Since(Duration start) const { return sim::operator-(firmware.scheduler.now(), start); }

  Result<Ipv4Address> Resolve(std::string_view host) {
    auto client = TRY(NameClient::Connect(network.device(), &lease, {kStation, kMask, kNameServer}));
    return client.Resolve(host, kLimit);
  }
  Result<WebClient> ConnectWeb() {
    return WebClient::Connect(network.device(), &lease, {kStation, kMask, kWebServer}, kLimit);
  }

  sim::Firmware firmware;
  sim::Network network;
  sim::NameServer names;
  sim::WebServer web;
  LeaseRecord lease{kStation, kMask, DefaultRoute(kRouter)};
};

INSTANTIATE_TEST_SUITE_P(Completions, NetClient,
                         testing::Values(sim::Network::Completion::kAtOnce, sim::Network::Completion::kLate));

TEST_P(NetClient, DhcpGivesTheLeaseWithItsRouteAndLeavesNoChild) {
  network.dhcp = sim::Lease{kStation, kMask, kRouter};
  const auto devices = *DhcpDevices();
  ASSERT_EQ(devices, std::vector{network.device()});
  const LeaseRecord got = *StartCableLink(devices[0], kLimit);
  EXPECT_EQ(got.station, kStation);
  EXPECT_EQ(got.subnet_mask, kMask);
  ASSERT_EQ(got.routes.size(), 1u);
  EXPECT_EQ(got.routes[0].gateway, kRouter);
  EXPECT_EQ(network.children(), 0u);
}

TEST_P(NetClient, DhcpWithoutAServerOrALeaseFailsAndStopsTheExchange) {
  const Duration start = firmware.scheduler.now();
  EXPECT_EQ(StartCableLink(network.device(), kLimit).status(), Status::kTimeout);
  const Duration took = Since(start);
  EXPECT_GE(took, Seconds(10));
  EXPECT_LE(took, Seconds(12));
  EXPECT_EQ(network.dhcp_stopped, 1u);
  EXPECT_EQ(network.children(), 0u);

  network.dhcp_fails = true;
  EXPECT_EQ(StartCableLink(network.device(), kLimit).status(), Status::kNoMapping);
}

TEST_P(NetClient, DhcpEndsByItsStallsWhenTheClockCannotBeRead) {
  firmware.clock.broken = true;
  const Duration start = firmware.scheduler.now();
  EXPECT_EQ(StartCableLink(network.device(), kLimit).status(), Status::kTimeout);
  EXPECT_LE(Since(start), Seconds(12));
}

TEST_P(NetClient, ResolvesThroughTheRoutesAndGivesTheDatagramBack) {
  EXPECT_EQ(*Resolve("download.velkboards.com"), kWebServer);
  ASSERT_EQ(network.sent.size(), 1u);
  EXPECT_EQ(network.sent[0].to, kNameServer);
  EXPECT_EQ(network.sent[0].port, 53);
  EXPECT_EQ(network.routes, (std::vector<sim::Route>{{{}, {}, kRouter}}));
  EXPECT_EQ(network.recycled, 1u);
  EXPECT_EQ(network.children(), 0u);
  EXPECT_EQ(Resolve("unknown.velkboards.com").status(), kNoAddress);
}

TEST_P(NetClient, ASilentNameServerTimesOutAndTheNextSessionIsNotDisturbed) {
  names.silent = true;
  const Duration start = firmware.scheduler.now();
  EXPECT_EQ(Resolve("download.velkboards.com").status(), Status::kTimeout);
  EXPECT_GE(Since(start), kLimit);
  EXPECT_EQ(network.children(), 0u);
  names.silent = false;
  EXPECT_EQ(*Resolve("download.velkboards.com"), kWebServer);
}

TEST_P(NetClient, ASpoiledAnswerStoresNoAddress) {
  names.spoil = [](std::vector<uint8_t>& reply) { reply[3] = 0; };
  EXPECT_EQ(Resolve("download.velkboards.com").status(), kNoAddress);
  EXPECT_EQ(network.recycled, 1u);
}

TEST_P(NetClient, FetchesTheIndexAndTheArchiveOverOneConnection) {
  web.files["/pub/fw/NEW.ZIP"] = std::string(100000, 'z');
  auto client = *ConnectWeb();
  const UpdateIndex index = *client.GetIndex("download.velkboards.com", kIndexPath);
  EXPECT_EQ(index.newest.version, 5502u);
  EXPECT_EQ(index.newest.name, u"NEW.ZIP");
  uint64_t last_received = 0;
  size_t calls = 0;
  const Buffer body = *client.Get("download.velkboards.com", "/pub/fw/NEW.ZIP", [&](uint64_t total, uint64_t got) {
    EXPECT_EQ(total, 100000u);
    EXPECT_GE(got, last_received);
    last_received = got;
    ++calls;
  });
  EXPECT_EQ(body.size(), 100001u);
  EXPECT_EQ(last_received, 100000u);
  EXPECT_GT(calls, 60u);
  EXPECT_EQ(client.expected(), 0u);
  EXPECT_EQ(web.requests.size(), 2u);
  EXPECT_TRUE(web.requests[1].starts_with("GET /pub/fw/NEW.ZIP HTTP/1.1\r\n"));
  EXPECT_EQ(client.Disconnect(), Status::kSuccess);
}

TEST_P(NetClient, HostileServersEndWithinTheirLimit) {
  using Fault = sim::WebServer::Fault;
  const struct {
    Fault fault;
    Status status;
  } cases[] = {
      {Fault::kSilent, Status::kTimeout},
      {Fault::kDropsConnection, Status::kConnectionFin},
      {Fault::kNoLength, Status::kTimeout},
      {Fault::kGzip, Status::kUnsupported},
      {Fault::kLongHeader, Status::kBadBufferSize},
      {Fault::kNotFound, Status::kNotFound},
      {Fault::kStopsHalfway, Status::kConnectionFin},
  };
  for (const auto& [fault, status] : cases) {
    web.fault = fault;
    auto client = *ConnectWeb();
    const Duration start = firmware.scheduler.now();
    EXPECT_EQ(client.GetIndex("h", kIndexPath).status(), status) << int(fault);
    EXPECT_LE(Since(start), sim::operator+(kLimit, Seconds(1))) << int(fault);
  }
  EXPECT_EQ(network.children(), 0u);
}

TEST_P(NetClient, AServerThatDoesNotAnswerTheConnectionTimesOut) {
  web.accepts = false;
  EXPECT_EQ(ConnectWeb().status(), Status::kTimeout);
  network.tcp_peer = nullptr;
  EXPECT_EQ(ConnectWeb().status(), Status::kConnectionRefused);
  EXPECT_EQ(network.children(), 0u);
}

}  // namespace
}  // namespace velk::update
