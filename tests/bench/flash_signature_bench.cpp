// How long the running firmware's flash driver takes to check the signature of a full-size image, which the
// update waits for before any of the image runs.
#include <cstdio>

#include "board/flash/flash_driver.h"
#include "platform/protocols.h"
#include "simulator/firmware.h"
#include "support/files.h"
#include "support/timing.h"
#include "uefi/board/flash.h"

namespace velk::test {
namespace {

constexpr int kRuns = 5;

void Measure() {
  sim::Firmware firmware;
  sim::Require(Succeeded(board::InstallFlashDriver(board::FlashRole::kRunning)), "no flash driver");
  const efi::VelkFlashProtocol& flash = *FindProtocol<efi::VelkFlashProtocol>();
  const std::vector<std::byte> image = ReadFile(BuildPath("capsules/large.cap"));
  const double seconds = MedianTime(kRuns, [&](int) {
    sim::Require(flash.Verify(image.data(), nullptr, efi::VelkFlashProtocol::kCallArgument) == 0, "refused");
  });
  std::printf("signature_16mib_ms %.1f\n", seconds * 1000);
}

}  // namespace
}  // namespace velk::test

int main() { velk::test::Measure(); }
