// A framed box with a title, which centres itself on the screen whenever it is drawn.
#pragma once

#include "textui/controls/control.h"

namespace velk::textui {

// The cells that a frame takes of a box's width, or of its height.
inline constexpr int kFrameCells = 2;
// The frame and a blank on each side.
inline constexpr int kPopupPadding = 4;

class PopupControl : public Control {
 public:
  // In the pop-up colours of the colour scheme.
  PopupControl();

  Status DrawObject() override;
  Status SetFocus(bool focus) override { return StoreFocus(focus); }

  // An empty title is none.
  void SetTitle(std::u16string title) { title_ = std::move(title); }
  // The title moves from the frame into a box of its own above the body, and `footer` gets one below.
  void UseFooterMode(std::u16string footer = {});

  const std::u16string& title() const { return title_; }

 protected:
  // The widest that a box may become when it does not fit the screen.
  static int FallbackWidth();

  // Cut with "..." to what fits between the sides of the frame.
  std::u16string FitFooterLine(std::u16string_view line) const;
  // Centred on the screen, with a blank on each side.
  static void DrawCaption(std::u16string_view text, int row, Attribute attribute = kKeepColors);

 private:
  void Centre();
  void DrawWithTitleAndFooterBoxes() const;
  void FormatPopupLine(std::u16string_view text, int row) const;

  std::u16string title_;
  bool footer_mode_ = false;
  std::u16string footer_;
};

}  // namespace velk::textui
