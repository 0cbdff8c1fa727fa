/*
 * Sizes a label and its box by each other: the box's width sets the label's, and the height of the
 * label's text sets the box's.
 */
#include "gui/framework/text/label_box.h"

#include "gui/framework/display/screen_factors.h"

namespace velk::gui {
namespace {

constexpr int kTextSize = 12;
constexpr int kPadding = 3;
constexpr int kInitialSide = 100;

}  // namespace

CLabelBox::CLabelBox(CView& parent) : CViewController{parent}, label_{GetView().Add<CTextLabel>()} {
  SetClassRecord(kClass);
  label_.EditStyle().size = ScaleY(kTextSize);
  // Has the label's `SetText` take its height from the wrapped text, which the box then reads.
  label_.GetView().SetFitHeight(true);
  label_.GetView().SetPosition(kPadding, kPadding);
  CView& box = GetView();
  box.SetSize(kInitialSide, kInitialSide);
  box.SetBackgroundColour(graphics::kWhite);
  box.SetVisible(false);
}

void CLabelBox::SetText(std::u16string_view text) {
  label_.SetText(text);
  const CView& label = label_.GetView();
  GetView().SetSize(label.GetWidth() + 2 * kPadding, label.GetHeight() + 2 * kPadding);
}

// Takes off the 6 pixels that `SetText` adds, so fitting the box leaves the label's width as it
// was.
void CLabelBox::OnWidthChanged() { label_.GetView().SetWidth(GetView().GetWidth() - 2 * kPadding); }

}  // namespace velk::gui
