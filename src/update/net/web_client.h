// Fetches the update index and the firmware archive over one kept-alive HTTP connection.
#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "base/buffer.h"
#include "update/net/tcp_session.h"
#include "update/net/update_index.h"

namespace velk::update {

struct WebEndpoints {
  Ipv4Address station;
  Ipv4Address subnet_mask;
  Ipv4Address server;
};

// How much of a body has come, for a progress bar. Called at application level after every segment.
using ProgressListener = std::function<void(uint64_t expected, uint64_t received)>;

class WebClient {
 public:
  // A connection to port 80 of the server on `device`, with the routes of `lease` when there is one. Every wait fails
  // with kTimeout when nothing has moved for `limit`.
  static Result<WebClient> Connect(efi::Handle device, const LeaseRecord* lease, const WebEndpoints& endpoints,
                                   Duration limit);

  // The index at `path`: an empty body is an index without releases.
  Result<UpdateIndex> GetIndex(std::string_view host, std::string_view path);
  // The whole body, with one zero byte after it. A response that is not a 200 with "Content-Length" and no encoding
  // is refused; one that the server ends early gives kConnectionFin.
  Result<Buffer> Get(std::string_view host, std::string_view path, const ProgressListener& progress = nullptr);
  Status Disconnect();

  uint64_t expected() const { return expected_; }
  uint64_t received() const { return received_; }

 private:
  WebClient(std::unique_ptr<TcpSession> session, Duration limit) : session_(std::move(session)), limit_(limit) {}

  std::unique_ptr<TcpSession> session_;
  Duration limit_;
  uint64_t expected_ = 0;
  uint64_t received_ = 0;
};

}  // namespace velk::update
