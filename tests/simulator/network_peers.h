// Servers for the simulated network: a name server and a web server, each of which can be made to misbehave.
#pragma once

#include <map>
#include <string>

#include "simulator/network.h"

namespace velk::sim {

// Answers A questions from its table with one record, the way a recursive resolver does.
class NameServer {
 public:
  std::map<std::string, efi::Ipv4Address> hosts;
  // Applied to every reply before it goes out.
  std::function<void(std::vector<uint8_t>&)> spoil;
  bool silent = false;
  size_t questions = 0;

  std::optional<std::vector<uint8_t>> Answer(const Datagram& query);
  // Connects it to `network` on port 53 of `address`.
  void Serve(Network& network, efi::Ipv4Address address);
};

// Serves files with Content-Length on a kept-alive connection, or misbehaves as its switches say.
class WebServer : public TcpPeer {
 public:
  enum class Fault { kNone, kSilent, kDropsConnection, kNoLength, kGzip, kLongHeader, kNotFound, kStopsHalfway };

  WebServer();

  std::map<std::string, std::string> files;
  Fault fault = Fault::kNone;
  size_t segment = TcpLink::kSegment;
  std::vector<std::string> requests;

 private:
  void Answer(TcpLink& link, std::string_view request);
  std::string pending_;
};

}  // namespace velk::sim
