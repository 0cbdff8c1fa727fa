#include "textui/boxes/text_setup_boxes.h"

#include "textui/boxes/message_boxes.h"

namespace velk::textui {
namespace {

class Boxes final : public engine::TextSetup {
 public:
  bool Confirm(const engine::MessageTableRecord& question) override {
    return ShowConfirmBox(question, efi::MSGBOX_TYPE_YES_NO) == efi::kBoxAnswerYes;
  }
};

Boxes boxes;  // NOLINT(cppcoreguidelines-avoid-non-const-global-variables): holds nothing but its methods

}  // namespace

engine::TextSetup& TextSetupBoxes() { return boxes; }

}  // namespace velk::textui
