#include "update/net/http_message.h"

#include <algorithm>
#include <limits>

#include "base/text.h"

namespace velk::update {
namespace {

constexpr std::string_view kHeaderEnd = "\r\n\r\n";
constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kVersionPrefix = "HTTP/";
constexpr std::string_view kStatusOk = "200";
constexpr size_t kStatusOffset = 9;  // After "HTTP/1.1 ".
constexpr size_t kStatusDigits = 3;
constexpr size_t kLongestRequest = 1024;

constexpr bool IsPlain(char character) { return character > ' ' && character < '\x7F'; }

constexpr char LowerCase(char character) {
  return character >= 'A' && character <= 'Z' ? static_cast<char>(character - 'A' + 'a') : character;
}
bool SameIgnoringCase(std::string_view left, std::string_view right) {
  return std::ranges::equal(left, right, [](char a, char b) { return LowerCase(a) == LowerCase(b); });
}

std::string_view TrimBlanks(std::string_view text) {
  const size_t start = text.find_first_not_of(" \t");
  if (start == std::string_view::npos) return {};
  return text.substr(start, text.find_last_not_of(" \t") - start + 1);
}

struct Field {
  std::string_view name;
  std::string_view value;
};

std::optional<Field> SplitField(std::string_view line) {
  const size_t colon = line.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  return Field{line.substr(0, colon), TrimBlanks(line.substr(colon + 1))};
}

bool IsStatusOk(std::string_view status_line) {
  if (!status_line.starts_with(kVersionPrefix) || status_line.size() < kStatusOffset + kStatusDigits) return false;
  return status_line.substr(kStatusOffset, kStatusDigits) == kStatusOk;
}

}  // namespace

Result<std::string> BuildHttpRequest(std::string_view host, std::string_view path) {
  if (path.empty() || path.size() > kLongestPath || !std::ranges::all_of(path, IsPlain) || host.empty() ||
      !std::ranges::all_of(host, IsPlain)) {
    return Status::kInvalidParameter;
  }
  std::string request = "GET ";
  request.append(path).append(" HTTP/1.1\r\n");
  request.append("Accept: */*\r\nAccept-Encoding: gzip, deflate\r\n");
  request.append("Host: ").append(host).append("\r\nConnection: Keep-Alive\r\n\r\n");
  if (request.size() >= kLongestRequest) return Status::kInvalidParameter;
  return request;
}

Status HttpResponseReader::Take(Bytes segment) {
  if (!header_done_) {
    TRY(TakeHeader(segment));
    if (!header_done_) return Status::kNotReady;
    TRY(StartBody());
  }
  if (!expected_) return Status::kNotReady;
  const size_t room = static_cast<size_t>(*expected_ - received_);
  const size_t taken = std::min(room, segment.size());
  __builtin_memcpy(body_.data() + received_, segment.data(), taken);
  received_ += taken;
  return received_ == *expected_ ? Status::kSuccess : Status::kNotReady;
}

// Collects the header up to its empty line; what follows it is left in `segment`.
Status HttpResponseReader::TakeHeader(Bytes& segment) {
  const size_t searched = header_.size() >= kHeaderEnd.size() ? header_.size() - (kHeaderEnd.size() - 1) : 0;
  const size_t room = kHeaderLimit + kHeaderEnd.size() - std::min(header_.size(), kHeaderLimit);
  const size_t kept = std::min(segment.size(), room);
  TRY(header_.Append(segment.first(kept)));
  const std::string_view text{reinterpret_cast<const char*>(header_.data()), header_.size()};
  const size_t end = text.find(kHeaderEnd, searched);
  if (end == std::string_view::npos) {
    return header_.size() > kHeaderLimit ? Status::kBadBufferSize : Status::kSuccess;
  }
  const size_t header_size = end + kHeaderEnd.size();
  const size_t used_of_segment = header_size - (header_.size() - kept);
  segment = segment.subspan(used_of_segment);
  TRY(header_.Resize(end));
  header_done_ = true;
  return ReadHeader();
}

Status HttpResponseReader::ReadHeader() {
  const std::string_view text{reinterpret_cast<const char*>(header_.data()), header_.size()};
  const size_t first_end = std::min(text.find(kLineEnd), text.size());
  if (!IsStatusOk(text.substr(0, first_end))) return Status::kNotFound;
  for (size_t start = first_end; start < text.size();) {
    start += kLineEnd.size();
    const size_t end = std::min(text.find(kLineEnd, start), text.size());
    const auto field = SplitField(text.substr(start, end - start));
    start = end;
    if (!field) continue;
    if (SameIgnoringCase(field->name, "Content-Length")) {
      expected_ = LeadingDecimal(field->value);
      if (!expected_) return Status::kBadBufferSize;
    } else if (SameIgnoringCase(field->name, "Content-Encoding") && !SameIgnoringCase(field->value, "identity")) {
      return Status::kUnsupported;
    }
  }
  return Status::kSuccess;
}

Status HttpResponseReader::StartBody() {
  if (!expected_) return Status::kSuccess;
  if (*expected_ >= std::numeric_limits<size_t>::max()) return Status::kOutOfResources;
  TRY(body_.Resize(static_cast<size_t>(*expected_) + 1));
  return Status::kSuccess;
}

Buffer HttpResponseReader::TakeBody() {
  if (!expected_ || received_ != *expected_) return {};
  return std::move(body_);
}

}  // namespace velk::update
