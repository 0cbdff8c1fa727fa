// How long the check of a 16 MiB firmware image takes before any code of it runs: the search for its flash driver
// and the running firmware's check of the whole file, which here hashes every byte as a signature check must.
#include <bearssl.h>

#include <cstdio>
#include <cstring>

#include "support/firmware_image.h"
#include "support/timing.h"
#include "update/flash_update.h"

namespace velk::test {
namespace {

constexpr int kRuns = 7;
constexpr size_t kImageSize = 16 * 1024 * 1024;
constexpr size_t kRoomForTheRest = 4096;
constexpr Guid kPayloadFile = "1C0B7A3E-64D2-4F95-8E0A-3B7C5D9F2E14"_guid;
constexpr size_t kStoredLengthOffset = 24;

// The digest of everything up to the length that the capsule header gives.
void HashWholeFile(const void* image) {
  uint32_t length = 0;
  std::memcpy(&length, static_cast<const std::byte*>(image) + kStoredLengthOffset, sizeof(length));
  br_sha256_context context;
  br_sha256_init(&context);
  br_sha256_update(&context, image, length);
  std::array<uint8_t, br_sha256_SIZE> digest{};
  br_sha256_out(&context, digest.data());
  if (AllZero(std::as_bytes(std::span{digest}))) std::puts("no digest was made");
}

double TimeVerify() {
  sim::Firmware firmware;
  FakeFlash running{0};
  running.Install();
  running.during_verify = HashWholeFile;
  FakeFlash fresh{1};
  const ByteVector driver = fresh.AddDriver(firmware);
  ByteVector payload(kImageSize - kRoomForTheRest);
  for (size_t i = 0; i < payload.size(); ++i) payload[i] = std::byte(i * 131 >> 7);
  const ByteVector image = Volume(
      {File(kPayloadFile, Section(efi::SectionType::kRaw, payload, {.large = true}), {.type = kRawFile, .large = true}),
       DriverFile(driver)});
  const ByteVector file = Capsule(image);
  update::FlashUpdateState state;
  state.KeepRunningFlash();
  return MedianTime(kRuns, [&](int) {
    if (update::FLASH_LoadFlashDriver(state, file) != Status::kSuccess) std::puts("the image was refused");
  });
}

}  // namespace
}  // namespace velk::test

int main() {
  velk::test::KeepFreedMemory();
  std::printf("verify_16mib_ms %.1f\n", velk::test::TimeVerify() * 1000);
  return 0;
}
