#include "gui/frontend/dialogs/edit_dialog.h"

#include "engine/hii_strings.h"
#include "gui/frontend/dialogs/dialog.h"
#include "gui/frontend/dialogs/dialog_look.h"

namespace velk::frontend {
namespace {

using namespace dialog;

enum : NodeId { kField = kFirstOwnNode };

constexpr LayoutRow kLayout[] = {kPageRow,  kBackdropRow, kBandRow,
                                 kTitleRow, kTextRow,     {kField, kPage, gui::WIDGET_TYPE_EDIT_BOX},
                                 kOkRow,    kCancelRow};
// The prompt may take several lines, so the field stands at the foot of the band.
constexpr int kFieldHeight = 30;
constexpr int kFieldY = ButtonsY(kBandHeight) - kGapAboveButtons - kFieldHeight;

constexpr auto kLook = AttributeTable(
    Band(), Texts(theme::kText),
    Node(kField, FramedBounds(kLeft, kFieldY, kColumnWidth, kFieldHeight), Field(theme::kTabSize)), Buttons());

class EditTextItem final : public SetupItemData {
 public:
  EditTextItem(std::span<char16_t> text, ModalDialog& owner) : text_(text), owner_(owner) {}

  gui::ValueRecord BuildItemOptionList() override { return gui::TextLimits{.maximum_length = Characters().size()}; }
  ItemValue GetItemValueText() override { return ItemValue::Text(TextFromBytes(std::as_bytes(Characters()))); }
  bool HasHandler() const override { return true; }
  void OnSelect(const gui::WidgetEvent& event) override {
    if (const auto* typed = event.Get<std::u16string_view>()) CopyTerminated(text_, *typed);
    owner_.End();
  }

 private:
  std::span<char16_t> Characters() const { return text_.first(text_.size() - 1); }

  std::span<char16_t> text_;
  ModalDialog& owner_;
};

}  // namespace

void ShowEditBox(efi::HiiHandle handle, efi::StringId title, efi::StringId prompt, std::span<char16_t> text) {
  if (!handle) return ShowEditBox(engine::kEngineStrings, strings::kEditBoxTitle, strings::kEditBoxPrompt, text);
  if (text.empty()) return;
  ModalDialog box{BuildItemTree(kLayout, kLook)};
  SetLabel(box[kTitle], engine::HiiText(handle, title));
  SetLabel(box[kText], engine::HiiText(handle, prompt));
  box[kField].SetData<EditTextItem>(text, box);
  SetButton(box[kOk], strings::kOk, [&] {
    box[kField].widget()->HandleEvent(engine::ACTION_SELECT);
    box.End();
  });
  SetButton(box[kCancel], strings::kCancel, [&] { box.End(); });
  box.Run();
}

}  // namespace velk::frontend
