#include "gui/frontend/drives/drive_dialog.h"

#include "gui/frontend/dialogs/dialog.h"
#include "gui/frontend/dialogs/dialog_look.h"
#include "gui/frontend/items/plain_items.h"

namespace velk::frontend {
namespace {

using namespace dialog;

constexpr int kListY = kContentY - (kTextY - kTitleY);
constexpr int kListHeight = kContentHeight;
constexpr int kBandHeight = BandHeightBelow(kListY + kListHeight);

constexpr LayoutRow kLayout[] = {kPageRow, kBackdropRow, kBandRow, kTitleRow, kListRow, kCancelRow};
constexpr auto kLook = AttributeTable(Band(kBandHeight), Title(), Node(kList, List(kListY, kListHeight)),
                                      SingleButton(kCancel, kBandHeight));

}  // namespace

std::optional<size_t> ChooseUsbDrive(const FileSystemList& drives, efi::StringId prompt) {
  ModalDialog page{BuildItemTree(kLayout, kLook)};
  std::optional<size_t> chosen;
  const auto dismiss = [&] { page.End(); };
  SetLabel(page[kTitle], prompt);
  page[kList].SetData<ListItem>(ListItem::Content{.entries = drives.UsbDisplayNames(),
                                                  .on_choice =
                                                      [&](size_t ordinal) {
                                                        chosen = ordinal;
                                                        page.End();
                                                      },
                                                  .on_escape = dismiss});
  SetButton(page[kCancel], strings::kCancel, dismiss);
  page.Run();
  return chosen;
}

}  // namespace velk::frontend
