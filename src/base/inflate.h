// Deflate data: raw, as zip archives and the driver's own compressed resources hold it, or with the zlib header and
// checksum, as pictures hold it.
#pragma once

#include <zlib.h>

#include <cstdint>

#include "base/bytes.h"
#include "base/status.h"

namespace velk {

// Owns one inflate stream of zlib.
class InflateStream {
 public:
  enum class Framing : uint8_t { kRaw, kZlib };

  explicit InflateStream(Framing framing);
  ~InflateStream();
  InflateStream(const InflateStream&) = delete;
  InflateStream& operator=(const InflateStream&) = delete;

  // False when zlib could not set the stream up.
  bool ready() const { return ready_; }
  // What the stream reads next; a piece must fit in zlib's 32-bit counts.
  void Feed(Bytes input);
  z_stream& stream() { return stream_; }

 private:
  z_stream stream_{};
  bool ready_ = false;
};

// The whole of `deflated`, raw, must inflate to exactly all of `output`; kVolumeCorrupted when it does not.
Status InflateWhole(Bytes deflated, MutableBytes output);

}  // namespace velk
