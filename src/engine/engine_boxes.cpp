#include "engine/engine_boxes.h"

#include "engine/hii_strings.h"
#include "platform/protocols.h"
#include "resources/string_ids.h"

namespace velk::engine {

bool ShowEngineBox(const std::u16string& title, const std::u16string& text, efi::MessageBoxType type) {
  const auto* services = FindProtocol<efi::StartupServicesProtocol>();
  if (!services || !services->StartupMessageBox) return false;
  uint8_t answer = efi::kBoxUnanswered;
  return Succeeded(services->StartupMessageBox(title.c_str(), text.c_str(), type, &answer)) &&
         answer == efi::kBoxAnswerYes;
}

void ReportFailedSave() { ShowEngineBox(EngineText(strings::kError), EngineText(strings::kSaveFailed)); }

}  // namespace velk::engine
