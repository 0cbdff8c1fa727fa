#include "gui/frontend/dialogs/event_log.h"

#include "base/format.h"
#include "platform/firmware.h"
#include "platform/variables.h"

namespace velk::frontend {
namespace {

constexpr VariableId kEventLog{u"BiosEventLog", "4034591C-48EA-4CDC-864F-E7CB61CFD0F2"_guid};
constexpr size_t kMostLines = 255;

std::u16string TimeStamp() {
  const efi::Time now = GetTime().value_or({});
  return Format(u"[%02d/%02d/%02d %02d:%02d:%02d]", now.year, now.month, now.day, now.hour, now.minute, now.second);
}

}  // namespace

Status StoreEventLog(std::span<const std::u16string> changes) {
  Buffer log = TRY(Buffer::CopyOf(TerminatedBytesOf(TimeStamp())));
  for (const std::u16string& line : changes) TRY(log.Append(TerminatedBytesOf(line)));
  return WriteVariable(kEventLog, efi::kPersistentRuntime, log);
}

std::vector<std::u16string> ReadEventLog() {
  const Buffer log = ReadVariable(kEventLog).value_or({});
  std::vector<std::u16string> lines;
  for (size_t offset = 0; offset + sizeof(char16_t) <= log.size() && lines.size() < kMostLines;) {
    offset += TerminatedBytesOf(lines.emplace_back(TextFromBytes(log.bytes().subspan(offset)))).size();
  }
  return lines;
}

}  // namespace velk::frontend
