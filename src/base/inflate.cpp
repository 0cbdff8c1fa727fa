#include "base/inflate.h"

#include <limits>

namespace velk {
namespace {

// zlib takes a negative window for data without its header.
constexpr int kRawDeflateWindow = -MAX_WBITS;

}  // namespace

InflateStream::InflateStream(Framing framing) {
  const int window = framing == Framing::kRaw ? kRawDeflateWindow : MAX_WBITS;
  ready_ = inflateInit2(&stream_, window) == Z_OK;
}

InflateStream::~InflateStream() {
  if (ready_) inflateEnd(&stream_);
}

void InflateStream::Feed(Bytes input) {
  stream_.next_in = reinterpret_cast<Bytef*>(const_cast<std::byte*>(input.data()));
  stream_.avail_in = static_cast<uInt>(input.size());
}

Status InflateWhole(Bytes deflated, MutableBytes output) {
  InflateStream inflater{InflateStream::Framing::kRaw};
  if (!inflater.ready()) return Status::kOutOfResources;
  if (deflated.size() > std::numeric_limits<uInt>::max() || output.size() > std::numeric_limits<uInt>::max()) {
    return Status::kBadBufferSize;
  }
  z_stream& stream = inflater.stream();
  inflater.Feed(deflated);
  stream.next_out = reinterpret_cast<Bytef*>(output.data());
  stream.avail_out = static_cast<uInt>(output.size());
  const int result = inflate(&stream, Z_FINISH);
  const bool whole = result == Z_STREAM_END && stream.avail_in == 0 && stream.avail_out == 0;
  return whole ? Status::kSuccess : Status::kVolumeCorrupted;
}

}  // namespace velk
