// The rows with which every page that lists drives and the files of a folder begins: its title, the running
// firmware's model, version and date, the path line, and the two lists with their labels. A page goes on with rows of
// its own, numbered from `kFirstOwnRow`.
#pragma once

#include <array>

#include "gui/frontend/items/layout_table.h"
#include "resources/string_ids.h"

namespace velk::frontend::folder_page {

enum : NodeId {
  kPage,
  kTitle,
  kFlash,
  kModel,
  kVersion,
  kDate,
  kFolderLine,
  kDriveLabel,
  kFolderLabel,
  kDrives,
  kFiles,
  kFirstOwnRow,
};

constexpr std::array<LayoutRow, kFirstOwnRow> Rows(efi::StringId title) {
  return {{
      {kPage, kNoParent, gui::WIDGET_TYPE_PAGE},
      {kTitle, kPage, gui::WIDGET_TYPE_TEXT_ITEM, title},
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

}  // namespace velk::frontend::folder_page
