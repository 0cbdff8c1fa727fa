/*
 * Answers a client from raw bytes, as a DNS server and as an HTTP server. A DNS reply is built on
 * a copy of the query, while HTTP input is gathered until a request is complete, recorded and
 * answered through the link. Both are reached through callbacks that capture `this`, so each
 * object must stay alive and in place while they can be called.
 */
#include "simulator/network_peers.h"

namespace velk::sim {
namespace {

constexpr size_t kDnsHeaderSize = 12;
constexpr size_t kQuestionTail = 4;
constexpr uint8_t kResponseAndRecursion = 0x81;
constexpr uint8_t kRecursionAvailable = 0x80;
constexpr size_t kLongHeaderSize = 10000;

// The labels of a question, as a dotted name.
std::optional<std::string> QuestionName(const std::vector<uint8_t>& query, size_t& at) {
  std::string name;
  while (at < query.size() && query[at] != 0) {
    const size_t length = query[at++];
    if (at + length > query.size()) return std::nullopt;
    if (!name.empty()) name += '.';
    name.append(reinterpret_cast<const char*>(query.data() + at), length);
    at += length;
  }
  // Without a closing zero byte this steps past the end, and the check below rejects the query.
  ++at;
  if (at + kQuestionTail > query.size()) return std::nullopt;
  at += kQuestionTail;
  return name;
}

}  // namespace

std::optional<std::vector<uint8_t>> NameServer::Answer(const Datagram& query) {
  ++questions;
  if (silent || query.data.size() < kDnsHeaderSize) return std::nullopt;
  size_t end = kDnsHeaderSize;
  const auto name = QuestionName(query.data, end);
  if (!name) return std::nullopt;
  // Keeps the query's ID, which the client matches, and drops whatever follows the question.
  std::vector<uint8_t> reply(query.data.begin(), query.data.begin() + static_cast<ptrdiff_t>(end));
  reply[2] = kResponseAndRecursion;
  reply[3] = kRecursionAvailable;
  const auto found = hosts.find(*name);
  if (found != hosts.end()) {
    // Low byte of the answer count. An unknown name skips this block and gets a reply with no
    // error code.
    reply[7] = 1;
    // A pointer to the name at offset 12, type A, class IN, 0x0E10 = 3600 seconds to live, 4
    // address bytes.
    const uint8_t record[] = {0xC0, kDnsHeaderSize, 0, 1, 0, 1, 0, 0, 0x0E, 0x10, 0, 4};
    reply.insert(reply.end(), std::begin(record), std::end(record));
    reply.insert(reply.end(), found->second.begin(), found->second.end());
  }
  if (spoil) spoil(reply);
  return reply;
}

void NameServer::Serve(Network& network, efi::Ipv4Address address) {
  network.udp_peer = [this, address](const Datagram& query) -> std::optional<std::vector<uint8_t>> {
    if (query.to != address || query.port != 53) return std::nullopt;
    return Answer(query);
  };
}

WebServer::WebServer() {
  on_data = [this](TcpLink& link, Bytes received) {
    pending_.append(reinterpret_cast<const char*>(received.data()), received.size());
    // One call may bring several requests, or part of one, which then waits in `pending_`.
    for (size_t end = pending_.find("\r\n\r\n"); end != std::string::npos; end = pending_.find("\r\n\r\n")) {
      const std::string request = pending_.substr(0, end + 4);
      pending_.erase(0, end + 4);
      requests.push_back(request);
      Answer(link, request);
    }
  };
}

void WebServer::Answer(TcpLink& link, std::string_view request) {
  if (fault == Fault::kSilent) return;
  if (fault == Fault::kDropsConnection) return link.Close();
  const size_t path_start = request.find(' ') + 1;
  const std::string path{request.substr(path_start, request.find(' ', path_start) - path_start)};
  const auto found = files.find(path);
  if (found == files.end() || fault == Fault::kNotFound) {
    return link.Send("HTTP/1.1 404 Not Found\r\nContent-Length: 9\r\n\r\nnot found", segment);
  }
  const std::string& body = found->second;
  std::string header = "HTTP/1.1 200 OK\r\nServer: sim\r\n";
  if (fault != Fault::kNoLength) header += "Content-Length: " + std::to_string(body.size()) + "\r\n";
  // Only the header claims gzip; the body goes out as stored.
  if (fault == Fault::kGzip) header += "Content-Encoding: gzip\r\n";
  if (fault == Fault::kLongHeader) header += "X-Padding: " + std::string(kLongHeaderSize, 'p') + "\r\n";
  header += "Connection: keep-alive\r\n\r\n";
  link.Send(header, segment);
  // The header has promised the full length: of a 5-byte body, 2 bytes are sent before the close.
  if (fault == Fault::kStopsHalfway) {
    link.Send(std::string_view{body}.substr(0, body.size() / 2), segment);
    return link.Close();
  }
  link.Send(body, segment);
}

}  // namespace velk::sim
