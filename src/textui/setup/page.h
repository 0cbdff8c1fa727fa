// One setup page of the text-mode application: its six areas, laid out for the screen's size, with the page's title,
// help and key legend.
#pragma once

#include <array>
#include <memory>
#include <optional>

#include "engine/forms/records.h"
#include "textui/setup/frame.h"

namespace velk::textui {

class Page final : public UiObject, public PageQueries {
 public:
  explicit Page(SetupState& state) : state_(state) {}

  // Makes the areas of the current layout, and fills each by its kind. The root page shows the exit lines in place of
  // its own controls.
  Status Initialize(const engine::PageRecord& record);

  Status DrawObject() override;
  // Offers the action to the areas by kind; Escape then goes back to the page above.
  Status HandleObjectAction(ActionRecord& action) override;

  // Gives the memo of that area the text; nothing for an area without a memo, or for string 0.
  void SetFrameContent(FrameKind kind, efi::HiiHandle strings, efi::StringId text);
  // Shows the help of the selected control, or none.
  void UpdateHelpText();
  // Leaves the page for the one that led to it or the one above it, or, on a top-level page, asks to leave setup
  // without saving.
  void Exit();
  // Whether a control of the page holds the keys in an open pop-up or edit.
  bool IsControlEditing() const override;
  // The first control of the control area with that type, package list and question; null when there is none.
  Control* FindControl(engine::ControlType type, efi::HiiHandle handle, efi::QuestionId question) const;

  Frame* FindFrame(FrameKind kind) const;
  uint16_t page_index() const { return page_index_; }
  uint16_t parent_page() const { return parent_page_; }

 private:
  Status FillFrame(Frame& frame, const engine::PageRecord& record);
  Status CreatePageControls(Frame& frame, const engine::PageRecord& record);
  Status CreateExitLabels(Frame& frame);
  Status OfferAction(ActionRecord& action);
  Status Escape();
  Status GoBack();
  // The history of the way here: that this page led to the current one, and the page that led to the current one.
  void RecordWayFromHere();
  std::optional<uint16_t> PageBeforeCurrent() const;
  Status ApplyPackageChanges();
  void FocusRequestedQuestion();
  bool DrawFrames();

  SetupState& state_;
  efi::HiiHandle hii_handle_ = nullptr;
  uint16_t page_index_ = 0;
  uint16_t parent_page_ = 0;
  std::array<std::unique_ptr<Frame>, kFramesPerPage> frames_;
};

}  // namespace velk::textui
