// Reads arbitrary bytes as an overclocking profile. What is accepted is what the reader's own writer makes of the
// settings it found, byte for byte, and no file is accepted for another platform or processor.
#include <algorithm>

#include "board/setup/oc_profile.h"
#include "fuzz/fuzzing.h"
#include "simulator/firmware.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace velk;
  static auto& firmware = *new sim::Firmware;
  (void)firmware;
  const Bytes file{reinterpret_cast<const std::byte*>(data), size};
  constexpr board::ProfileIdentity kIdentity{.platform = 0x3030374B, .processor_generation = 1};
  const Result<Bytes> settings = board::ReadOcProfile(file, kIdentity);
  if (!settings) {
    const Status status = settings.status();
    fuzz::Require(status == efi::kProfileDamaged || status == efi::kProfileForOtherPlatform ||
                  status == efi::kProfileForOtherProcessor);
    return 0;
  }
  const Result<Buffer> again = board::WriteOcProfile(*settings, kIdentity);
  fuzz::Require(again && std::ranges::equal(again->bytes(), file));
  fuzz::Require(!board::ReadOcProfile(file, {.platform = kIdentity.platform + 1, .processor_generation = 1}));
  fuzz::Require(!board::ReadOcProfile(file, {.platform = kIdentity.platform, .processor_generation = 2}));
  return 0;
}
