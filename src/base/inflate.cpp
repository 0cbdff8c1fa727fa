#include "base/inflate.h"

#include <zlib.h>

#include <limits>

namespace velk {
namespace {

constexpr int kRawDeflateWindow = -MAX_WBITS;

// Owns a raw-deflate decoder.
class Inflater {
 public:
  Inflater() { ready_ = inflateInit2(&stream_, kRawDeflateWindow) == Z_OK; }
  ~Inflater() {
    if (ready_) inflateEnd(&stream_);
  }
  Inflater(const Inflater&) = delete;
  Inflater& operator=(const Inflater&) = delete;

  Status Run(Bytes input, MutableBytes output) {
    if (!ready_) return Status::kOutOfResources;
    if (input.size() > std::numeric_limits<uInt>::max() || output.size() > std::numeric_limits<uInt>::max()) {
      return Status::kBadBufferSize;
    }
    stream_.next_in = reinterpret_cast<Bytef*>(const_cast<std::byte*>(input.data()));
    stream_.avail_in = static_cast<uInt>(input.size());
    stream_.next_out = reinterpret_cast<Bytef*>(output.data());
    stream_.avail_out = static_cast<uInt>(output.size());
    const int result = inflate(&stream_, Z_FINISH);
    const bool whole = result == Z_STREAM_END && stream_.avail_in == 0 && stream_.avail_out == 0;
    return whole ? Status::kSuccess : Status::kVolumeCorrupted;
  }

 private:
  z_stream stream_{};
  bool ready_ = false;
};

}  // namespace

Status InflateWhole(Bytes deflated, MutableBytes output) { return Inflater{}.Run(deflated, output); }

}  // namespace velk
