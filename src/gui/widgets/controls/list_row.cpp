#include "gui/widgets/controls/list_row.h"

namespace velk::gui {
namespace {

constexpr int kTextIndent = 10;
constexpr int kTextPadding = 3;

}  // namespace

CListRow::CListRow(CView& parent, std::function<void()> on_select)
    : CTextItem{parent}, on_select_{std::move(on_select)} {
  SetClassRecord(kClass);
  TextStyle& text = GetLabel().EditStyle();
  text.horizontal_inset = kTextIndent;
  text.vertical_inset = kTextPadding;
  text.vertical = TextAlignment::kCentre;
  text.breaks.at_words = false;
  GetLabelView().SetForegroundColour(graphics::kWhite);
  GetView().SetWidth(parent.GetWidth());
  SetFocusable(true);
}

void CListRow::SetHighlighted(bool highlighted) {
  SetFocused(highlighted);
  RefreshStateLook();
}

void CListRow::SetChosen(bool chosen) {
  chosen_ = chosen;
  RefreshStateLook();
}

void CListRow::RefreshStateLook() {
  CTextItem::RefreshStateLook();
  if (chosen_ && GetLook() == Look::kNormal) UpdateBackground(GetView(), style().background[Look::kFocused]);
}

void CListRow::ApplyAttributes(AttributeList attributes) {
  CTextItem::ApplyAttributes(attributes);
  GetLabelView().SetFitHeight(true);
  if (const CView* parent = GetView().GetParent()) GetLabelView().SetWidth(parent->GetWidth());
}

CSelectableListRow::CSelectableListRow(CView& parent) : CListRow{parent, [this] { OnActivate(); }} {
  SetClassRecord(kClass);
}

bool CSelectableListRow::HandleEvent(engine::ActionCode action) {
  return action != engine::ACTION_NEXT && HandleEventActivateOnSelect(action);
}

void CSelectableListRow::OnActivate() {
  if (GetView().IsEnabled()) ReportIfFocusable(engine::ACTION_SELECT);
}

}  // namespace velk::gui
