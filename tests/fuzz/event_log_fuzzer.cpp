// Reads an arbitrary "BiosEventLog", which the operating system can write, and stores what was read behind a new time
// stamp. The stored log must read back as those same lines, up to the limit.
#include <algorithm>

#include "fuzz/fuzzing.h"
#include "gui/frontend/dialogs/event_log.h"
#include "simulator/firmware.h"

namespace velk {
namespace {

constexpr VariableId kEventLog{u"BiosEventLog", "4034591C-48EA-4CDC-864F-E7CB61CFD0F2"_guid};
constexpr size_t kMostLines = 255;

}  // namespace
}  // namespace velk

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace velk;
  static sim::Firmware firmware;
  firmware.variables.Set(kEventLog, BytesAt(data, size));
  const std::vector<std::u16string> lines = frontend::ReadEventLog();
  fuzz::Require(lines.size() <= kMostLines && (size < sizeof(char16_t)) == lines.empty());

  fuzz::Require(Succeeded(frontend::StoreEventLog(lines)));
  const std::vector<std::u16string> again = frontend::ReadEventLog();
  fuzz::Require(again.size() == std::min(lines.size() + 1, kMostLines));
  fuzz::Require(std::ranges::equal(std::span{again}.subspan(1), std::span{lines}.first(again.size() - 1)));
  return 0;
}
