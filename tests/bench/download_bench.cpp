// The time of receiving a 16 MiB body through the web client on the simulated card in segments of 1,460 bytes, over
// the time of one copy of 16 MiB in the same run: a client that copies its whole body again for every segment is
// thousands of times slower.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <vector>

#include "simulator/firmware.h"
#include "simulator/network_peers.h"
#include "update/net/web_client.h"

namespace {

constexpr size_t kBodySize = size_t{16} << 20;
constexpr double kBudget = 20;
constexpr velk::update::Ipv4Address kStation{10, 0, 0, 2};
constexpr velk::update::Ipv4Address kMask{255, 255, 255, 0};
constexpr velk::update::Ipv4Address kServer{10, 0, 0, 80};

template <typename Work>
double SecondsOf(Work work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main() {
  using namespace velk;
  sim::Firmware firmware;
  sim::Network network;
  sim::WebServer server;
  server.files["/fw.zip"] = std::string(kBodySize, 'f');
  network.tcp_peer = [&](efi::Ipv4Address, uint16_t) -> sim::TcpPeer* { return &server; };
  auto client = *update::WebClient::Connect(network.device(), nullptr, {kStation, kMask, kServer}, Seconds(10));

  size_t received = 0;
  const double download = SecondsOf([&] { received = client.Get("h", "/fw.zip")->size(); });
  std::vector<char> from(kBodySize, 'a');
  std::vector<char> to(kBodySize);
  const double copy = SecondsOf([&] { std::memcpy(to.data(), from.data(), kBodySize); });
  if (received != kBodySize + 1 || to[kBodySize / 2] != 'a') return 1;
  const double ratio = download / copy;
  std::printf("download_16mib_x %.1f\n", ratio);
  if (ratio <= kBudget) return 0;
  std::printf("The download is over its budget of %.0f copies.\n", kBudget);
  return 1;
}
