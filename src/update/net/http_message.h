// The GET that the network client sends, and the response that it takes apart as its segments arrive.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/buffer.h"

namespace velk::update {

inline constexpr uint16_t kHttpPort = 80;
inline constexpr size_t kLongestPath = 127;

// The request for `path` on `host`, kept alive for the next one. A path over 127 characters, or a host or path with
// a blank or a control character, fails with kInvalidParameter.
Result<std::string> BuildHttpRequest(std::string_view host, std::string_view path);

// Takes a response of status 200 whose body is as long as "Content-Length" says and carries no encoding.
class HttpResponseReader {
 public:
  // Longer headers are refused.
  static constexpr size_t kHeaderLimit = 8192;

  // kSuccess once the whole body is there, kNotReady while more is due. Any other failure refuses the response.
  // Bytes after the body are dropped.
  Status Take(Bytes segment);

  // Zero-terminated, so that a text can be read from it. Empty until the body is complete.
  Buffer TakeBody();
  // The length of the body without its terminator.
  size_t body_size() const { return expected_.value_or(0); }

  // For a progress bar: 0 and 0 until a length is known.
  uint64_t expected() const { return expected_.value_or(0); }
  uint64_t received() const { return received_; }
  // A response without "Content-Length" ends only when the peer closes the connection, which fails it.
  bool endless() const { return header_done_ && !expected_; }

 private:
  Status TakeHeader(Bytes& segment);
  Status ReadHeader();
  Status StartBody();

  Buffer header_;
  bool header_done_ = false;
  std::optional<uint64_t> expected_;
  uint64_t received_ = 0;
  Buffer body_;
};

}  // namespace velk::update
