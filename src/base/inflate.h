// Raw deflate data, as zip archives and the driver's own compressed resources hold it.
#pragma once

#include "base/bytes.h"
#include "base/status.h"

namespace velk {

// The whole of `deflated`, without a zlib or gzip header, must inflate to exactly all of `output`; kVolumeCorrupted
// when it does not.
Status InflateWhole(Bytes deflated, MutableBytes output);

}  // namespace velk
