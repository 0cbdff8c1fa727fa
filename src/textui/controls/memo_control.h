// Wrapped text that never takes the focus: subtitles, the texts of the screen's areas, and the body of a message box.
#pragma once

#include <vector>

#include "textui/controls/control.h"

namespace velk::textui {

class MemoControl final : public Control {
 public:
  MemoControl();

  // Shows the title of the record's subtitle, form or form set.
  Status Initialize(const engine::ControlRecord& record) override;
  // Shows any string. It is read anew for each draw.
  void SetString(efi::HiiHandle strings, efi::StringId id);
  Status SetAlignment(Alignment alignment);

  // Both fail with kOutOfResources without a text. Lines for which the memo has no row are not drawn.
  Status DrawObject() override;
  Result<int> GetHeight(const FrameMetrics* frame) override;

  // Succeeds only on the tick that makes a refresh due. In the help area 'k' and 'm' scroll.
  Status HandleObjectAction(ActionRecord& action) override;

 private:
  std::vector<std::u16string> Lines() const;
  void BlankRows(int width) const;
  void DrawLines(std::span<const std::u16string> lines);

  efi::StringId text_ = engine::kNoString;
  Alignment alignment_ = Alignment::kLeft;
  int first_line_ = 0;
};

}  // namespace velk::textui
