// The rows with which every page that lists drives and the files of a folder begins: its header with the board's
// mark, its title, the card with the running firmware's model, version and date, the path line, and the two lists
// with their labels; and the box of help that such a page shows below its lists. A page goes on with rows of its own,
// numbered from `kFirstOwnRow`.
#pragma once

#include <array>

#include "boot/item_control.h"
#include "gui/frontend/items/layout_table.h"
#include "resources/string_ids.h"

namespace velk::frontend::folder_page {

enum : NodeId {
  kPage,
  kHeaderBand,
  kHeaderMark,
  kHeaderRule,
  kTitle,
  kFirmwareCard,
  kFlash,
  kModel,
  kVersion,
  kDate,
  kFolderLine,
  kDriveLabel,
  kFolderLabel,
  kDrives,
  kFiles,
  kHelpBox,
  kHelpCard,
  kHelpLabel,
  kKeyHelp,
  kFirstOwnRow,
};

// The pictures lie under what is drawn after them: the header's under the title, the card under the running
// firmware's lines.
constexpr std::array<LayoutRow, kHelpBox> Rows(efi::StringId title) {
  return {{
      {kPage, kNoParent, gui::WIDGET_TYPE_PAGE},
      {kHeaderBand, kPage, gui::WIDGET_TYPE_PICTURE},
      {kHeaderMark, kPage, gui::WIDGET_TYPE_PICTURE},
      {kHeaderRule, kPage, gui::WIDGET_TYPE_PICTURE},
      {kTitle, kPage, gui::WIDGET_TYPE_TEXT_ITEM, title},
      {kFirmwareCard, kPage, gui::WIDGET_TYPE_PICTURE},
      {kFlash, kPage, gui::WIDGET_TYPE_TEXT_ITEM, strings::kProfileFlash},
      {kModel, kPage, gui::WIDGET_TYPE_TEXT_ITEM},
      {kVersion, kPage, gui::WIDGET_TYPE_TEXT_ITEM},
      {kDate, kPage, gui::WIDGET_TYPE_TEXT_ITEM},
      {kFolderLine, kPage, gui::WIDGET_TYPE_TEXT_ITEM},
      {kDriveLabel, kPage, gui::WIDGET_TYPE_TEXT_ITEM, strings::kProfileDrive},
      {kFolderLabel, kPage, gui::WIDGET_TYPE_TEXT_ITEM, strings::kProfileFolder},
      {kDrives, kPage, gui::WIDGET_TYPE_LIST_BOX},
      {kFiles, kPage, gui::WIDGET_TYPE_LIST_BOX},
  }};
}

// The card of help, its heading and the page's keys.
constexpr std::array<LayoutRow, kFirstOwnRow - kHelpBox> HelpRows(efi::StringId keys) {
  return {{
      {kHelpBox, kPage, gui::WIDGET_TYPE_PAGE},
      {kHelpCard, kHelpBox, gui::WIDGET_TYPE_PICTURE},
      {kHelpLabel, kHelpBox, gui::WIDGET_TYPE_TEXT_ITEM, strings::kProfileHelp},
      {kKeyHelp, kHelpBox, gui::WIDGET_TYPE_TEXT_ITEM, keys},
  }};
}

// The row to build the page without: the mark, when "SIBoardItemControl" takes it off the header; else none.
inline NodeId MarkLeftOut() {
  return boot::ReadItemControl(boot::BoardItem::kNoHeaderPicture).value_or(0) == 0 ? kNoParent : kHeaderMark;
}

}  // namespace velk::frontend::folder_page
