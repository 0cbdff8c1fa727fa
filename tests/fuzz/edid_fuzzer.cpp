// Has the display describe itself with arbitrary bytes, and the start-up choose its mode from them. It must end in the
// display's preferred mode where there is one, else in one of the same shape, else in 1024 x 768.
#include <algorithm>
#include <vector>

#include "boot/display/graphics_mode.h"
#include "boot/password_variable.h"
#include "boot/startup.h"
#include "fuzz/fuzzing.h"
#include "simulator/firmware.h"
#include "uefi/edid.h"
#include "uefi/graphics_output.h"

namespace velk {
namespace {

using Resolution = sim::Display::Resolution;

const std::vector<Resolution> kModes{{640, 480}, {800, 600}, {1024, 768}, {1280, 1024}, {1366, 768}, {1920, 1080}};
constexpr Resolution kFallback{1024, 768};

bool Same(Resolution left, Resolution right) { return left.width == right.width && left.height == right.height; }
bool SameShape(Resolution left, Resolution right) {
  return uint64_t{left.width} * right.height == uint64_t{left.height} * right.width;
}

// What the display asks for, read the way the standard lays the block out.
std::optional<Resolution> Preferred(Bytes edid) {
  const auto block = ReadAt<efi::Edid>(edid, 0);
  if (!block || !(block->features & efi::Edid::kFirstTimingIsPreferred)) return std::nullopt;
  const Resolution wanted{block->first_timing.horizontal.active(), block->first_timing.vertical.active()};
  if (wanted.width == 0 || wanted.height == 0) return std::nullopt;
  return wanted;
}

bool Holds(const sim::Display& display, Resolution wanted) { return Same({display.width(), display.height()}, wanted); }

void CheckChoice(const sim::Display& display, std::optional<Resolution> wanted) {
  const auto offered = [&](auto matches) { return std::ranges::find_if(kModes, matches) != kModes.end(); };
  const Resolution shown{display.width(), display.height()};
  if (wanted && offered([&](Resolution mode) { return Same(mode, *wanted); }))
    return fuzz::Require(Holds(display, *wanted));
  if (wanted && offered([&](Resolution mode) { return SameShape(mode, *wanted); }))
    return fuzz::Require(SameShape(shown, *wanted));
  fuzz::Require(Holds(display, kFallback));
}

}  // namespace
}  // namespace velk

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace velk;
  static sim::Firmware firmware;
  // The fuzzer runs the display's part of the start-up without the driver's entry.
  [[maybe_unused]] static const bool connected = [] {
    boot::ConnectStartup(*new boot::Startup);
    return true;
  }();
  static efi::EdidActiveProtocol& edid = [] -> efi::EdidActiveProtocol& {
    auto& protocol = *new efi::EdidActiveProtocol{};
    firmware.handles.Install(protocol, firmware.display.handle());
    boot::PasswordVariable stored{.display_byte = boot::PasswordVariable::kFittedLogo};
    firmware.variables.Set(boot::kPasswordVariable, BytesOf(stored));
    return protocol;
  }();
  const std::vector<uint8_t> block{data, data + size};
  edid = {static_cast<uint32_t>(size), block.data()};
  firmware.display.SetModes(kModes, 0);
  boot::SelectGraphicsMode();
  CheckChoice(firmware.display, Preferred(BytesAt(block.data(), size)));
  return 0;
}
