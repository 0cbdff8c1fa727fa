// Feeds arbitrary bytes to the response reader, cut into segments as the first byte says. A body that it gives is as
// long as its stated length and ends in a zero byte, and cutting the same bytes otherwise gives the same result.
#include "fuzz/fuzzing.h"
#include "update/net/http_message.h"

namespace {

struct Outcome {
  velk::Status status;
  velk::Buffer body;
};

Outcome Read(velk::Bytes response, size_t piece) {
  velk::update::HttpResponseReader reader;
  velk::Status status = velk::Status::kNotReady;
  for (size_t at = 0; at < response.size() && status == velk::Status::kNotReady; at += piece) {
    status = reader.Take(response.subspan(at, std::min(piece, response.size() - at)));
  }
  velk::fuzz::Require(reader.received() <= reader.expected() || reader.expected() == 0);
  if (status == velk::Status::kSuccess) velk::fuzz::Require(reader.received() == reader.body_size());
  return {status, reader.TakeBody()};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace velk;
  fuzz::Input input{BytesAt(data, size)};
  const size_t piece = input.Byte() + 1;
  const Bytes response = input.rest();
  const Outcome cut = Read(response, piece);
  const Outcome whole = Read(response, response.size() + 1);
  fuzz::Require(cut.status == whole.status);
  fuzz::Require(SameBytes(cut.body, whole.body));
  if (cut.status == Status::kSuccess) {
    fuzz::Require(!cut.body.empty() && cut.body[cut.body.size() - 1] == std::byte{0});
  }
  return 0;
}
