// The row of the top-level page titles above a page. Left and Right report the neighbouring top-level page; on a
// sub-page the bar shows only its top-level page's title, and the keys do nothing.
#pragma once

#include <vector>

#include "textui/controls/control.h"

namespace velk::textui {

class MenuBarControl final : public Control {
 public:
  MenuBarControl();

  // Lists the usable top-level pages, and finds the title of the page that `record` names as its own.
  Status Initialize(const engine::ControlRecord& record) override;
  Status SetFocus(bool focus) override { return StoreFocus(focus); }

  // kOutOfResources when a title has no text.
  Status DrawObject() override;
  // Reports CALLBACK_KIND_PAGE_SWITCH with the page of the title that Left or Right chose.
  Status HandleObjectAction(ActionRecord& action) override;

  struct Title {
    efi::HiiHandle strings;
    uint16_t page_index;
    efi::StringId text;
  };
  std::span<const Title> titles() const { return titles_; }
  size_t current() const { return current_; }
  bool on_sub_page() const { return on_sub_page_; }

 private:
  struct Group;

  std::optional<uint16_t> TopLevelPageOf(uint16_t page) const;
  int UsableWidth() const { return area_.width - kSideCells; }
  int WidthOf(const Title& title) const;
  Group GroupOfCurrent() const;
  void DrawTitles(const Group& group) const;
  void Switch(int direction);

  static constexpr int kSideCells = 2;

  std::vector<Title> titles_;
  size_t current_ = 0;
  bool on_sub_page_ = false;
  Attribute current_foreground_ = 0;
  Attribute current_background_ = 0;
};

}  // namespace velk::textui
