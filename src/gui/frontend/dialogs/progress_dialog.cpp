#include "gui/frontend/dialogs/progress_dialog.h"

#include "engine/hii_strings.h"
#include "gui/framework/loop/gui_context.h"
#include "gui/framework/screen/screen_surface.h"
#include "gui/frontend/dialogs/dialog.h"
#include "gui/frontend/dialogs/dialog_look.h"
#include "gui/frontend/items/item_widgets.h"
#include "gui/frontend/items/navigation.h"
#include "gui/frontend/items/plain_items.h"
#include "gui/frontend/items/setup_run.h"
#include "platform/firmware.h"

namespace velk::frontend {
namespace {

using namespace dialog;
using Operation = efi::ProgressBoxOperation;

enum : NodeId { kPercentage = kFirstOwnNode, kBar };

constexpr LayoutRow kLayout[] = {{kPage, kNoParent, gui::WIDGET_TYPE_PAGE},
                                 kBackdropRow,
                                 kBandRow,
                                 kTitleRow,
                                 kTextRow,
                                 {kPercentage, kPage, gui::WIDGET_TYPE_TEXT_ITEM},
                                 {kBar, kPage, gui::WIDGET_TYPE_PROGRESS_BAR}};
constexpr auto kLook = AttributeTable(Band(kBandHeight, theme::kWholeScreen), Texts(theme::kText),
                                      Node(kPercentage, Paragraph(300, 404, 400, theme::kValueSize)),
                                      Node(kBar, Bounds(300, 450, 400, 30)));

constexpr size_t kComplete = 100;
constexpr size_t kMostDots = 3;

struct BarItem final : SetupItemData {
  ItemValue GetItemValueText() override { return ItemValue::Of(gui::VALUE_INT64, BytesOf(percent)); }

  uint64_t percent = 0;
};

class ProgressDialog {
 public:
  void Open(const char16_t* title, const char16_t* text, size_t percent) {
    SetTexts(title ? title : u"", text ? text : u"");
    percentage_.SetText(u"");
    Show(percent);
  }

  void SetTexts(const char16_t* title, const char16_t* text) {
    if (title) title_.SetText(title);
    if (text) text_.SetText(text);
  }

  // The text stops short of the end; running dots then show that the work goes on.
  void Update(size_t percent) {
    std::u16string text = Format(engine::EngineText(strings::kProgressPercentage), std::min(percent, kComplete - 1));
    if (percent >= kComplete) text.append(std::exchange(dots_, (dots_ + 1) % (kMostDots + 1)), u'.');
    percentage_.SetText(text);
    Show(percent);
  }

 private:
  void Show(size_t percent) {
    bar_.percent = std::min(percent, kComplete);
    RefreshItemValues(*tree_);
    const auto modal = MarkModalDialogUp();
    ShowItemPage(*tree_);
    gui::CGuiContext& context = gui::GetGuiContext();
    context.SetNestedLoopQuit(true);
    context.RunNestedLoop();
    context.SetNestedLoopQuit(false);
  }

  ItemTree tree_ = BuildItemTree(kLayout, kLook);
  TextItem& title_ = (*tree_)[kTitle].SetData<TextItem>();
  TextItem& text_ = (*tree_)[kText].SetData<TextItem>();
  TextItem& percentage_ = (*tree_)[kPercentage].SetData<TextItem>();
  BarItem& bar_ = (*tree_)[kBar].SetData<BarItem>();
  size_t dots_ = 0;
};

void SetPointerUse(efi::PointerUse use) {
  if (gui::CView* cursor = gui::GetScreenSurface().GetCursorView()) cursor->SetVisible(use == efi::PointerUse::kActive);
  if (const gui::CPointerDevice* pointer = gui::GetGuiContext().GetPointerDevice()) pointer->SetUse(use);
}

}  // namespace

Status EFIAPI ShowProgressBoxService(Operation operation, const char16_t* title, const char16_t* text,
                                     const char16_t* /*legend*/, size_t percent, void** box, efi::KeyEntry* /*key*/) {
  if (!SystemTable().con_out) return Status::kNotReady;
  auto& progress = SetupRun::Current().Get<ProgressDialog>();
  if (operation == Operation::kOpen) {
    SetPointerUse(efi::PointerUse::kSuspended);
    progress.Open(title, text, percent);
  } else if (operation == Operation::kUpdate) {
    progress.SetTexts(title, text);
    if (!box) return Status::kUnsupported;
    progress.Update(percent);
  } else if (operation == Operation::kClose) {
    SetPointerUse(efi::PointerUse::kActive);
    CloseDialog();
  }
  return Status::kSuccess;
}

}  // namespace velk::frontend
