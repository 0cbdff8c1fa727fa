#include "gui/widgets/controls/popup_selection.h"

#include "gui/framework/display/screen_factors.h"
#include "gui/framework/loop/gui_context.h"
#include "gui/widgets/controls/inner_widgets.h"

namespace velk::gui {
namespace {

using namespace engine;
using enum Attribute;

constexpr uint8_t kInactiveArrowAlpha = 100;
constexpr int kGapBelow = 2;
constexpr int kGapAbove = 6;
// The arrow keeps this many content offsets from the right edge, and the text leaves twice as many free.
constexpr int kArrowOffsets = 3;

constexpr AttributeAlias kArrowAttributes[] = {
    {kImageFile, kImageFile},
    {kFocusedImageFile, kFocusedImageFile},
    {kHoverImageFile, kHoverImageFile},
    {kArrowWidth, kWidth},
    {kArrowHeight, kHeight},
};

std::vector<AttributeEntry> ListAttributes(AttributeList attributes) {
  constexpr AttributeAlias kShared[] = {{kFont, kFont},
                                        {kFontSize, kFontSize},
                                        {kInactiveTextColour, kInactiveTextColour},
                                        {kOutlineColour, kOutlineColour},
                                        {kListBackground, kFillColour}};
  std::vector<AttributeEntry> entries = AttributesForPart(attributes, kShared);
  for (const AttributeEntry& entry : attributes) {
    if (entry.id >= kListTextColour && entry.id <= kRowHoverFocusedBackground) entries.push_back(entry);
  }
  return entries;
}

}  // namespace

CPopupSelection::CPopupSelection(CView& parent)
    : CWidget{parent},
      label_{AddSingleLineLabel(GetFrameView(), WidgetStyle::kDefaultFontSize)},
      arrow_{GetFrameView().Add<CTextButton>()},
      list_{GetView().Add<CListBox>()} {
  SetClassRecord(kClass);
  ShowControlFrame(*this);
  EditFrameStyle().outline = graphics::kWhite;
  GetFrameView().SetClipChildren(false);
  label_.GetView().SetForegroundColour(WidgetStyle::kDefaultText);
  // The value may be a name that the board did not write, such as a boot option's.
  label_.EditStyle().breaks = kShortenedLine;
  OwnPart(arrow_, [this](const WidgetEvent& event) { OnArrowEvent(event); });
  OwnPart(list_, [this](const WidgetEvent& event) { OnListEvent(event); });
  list_.SetFocusable(true);
  list_.GetView().SetVisible(false);
}

void CPopupSelection::ApplyAttributes(AttributeList attributes) {
  CWidget::ApplyAttributes(attributes);
  arrow_.ApplyAttributes(AttributesForPart(attributes, kArrowAttributes));
  // The arrow has no inactive picture: it keeps this one.
  arrow_.RefreshStateLook();
  list_.ApplyAttributes(ListAttributes(attributes));
  for (const AttributeEntry& entry : attributes) ApplyOwnAttribute(entry);
  style().ApplyFontTo(label_);
  UpdateBackground(label_.GetView(), style().background[Look::kNormal]);
  plain_text_ = style().text;
  plain_fill_ = style().fill;
  LayOut();
}

void CPopupSelection::ApplyOwnAttribute(const AttributeEntry& entry) {
  if (entry.id == kTextAlign) label_.EditStyle().vertical = entry.As<TextAlignment>();
  if (entry.id == kTextX) label_.GetView().SetX(entry.AsInt());
  if (entry.id == kTextInset) label_.EditStyle().right_inset = entry.AsInt();
  if (entry.id == kMayOpenUpward) may_open_upward_ = entry.AsFlag();
}

void CPopupSelection::LayOut() {
  const CView& host = GetView();
  CView& arrow = arrow_.GetView();
  const int margin = kArrowOffsets * host.GetAlignOffsetX();
  arrow.SetPosition(host.GetWidth() - margin - arrow.GetWidth(),
                    (host.GetHeight() - arrow.GetHeight()) / 2 - host.GetAlignOffsetY());
  label_.GetView().SetSize(std::max(arrow.GetX() - margin, 0), host.GetHeight() - 2 * host.GetAlignOffsetY());
  list_.GetView().SetWidth(host.GetWidth());
}

void CPopupSelection::OnWidthChanged() {
  CWidget::OnWidthChanged();
  LayOut();
}

void CPopupSelection::OnHeightChanged() {
  CWidget::OnHeightChanged();
  LayOut();
}

void CPopupSelection::SetValueRecord(ValueRecord record) { list_.SetValueRecord(std::move(record)); }

void CPopupSelection::SetValueType(ValueType type) {
  CWidget::SetValueType(type);
  list_.SetValueType(type);
}

void CPopupSelection::SetUserData(Bytes value) {
  CWidget::SetUserData(value);
  list_.SetUserData(value);
  const bool is_index = GetValueType() == VALUE_STRING_2;
  const std::u16string* option = list_.GetOption(is_index ? LoadTypedInteger(value, VALUE_UINT16) : 0);
  if (!option) return;
  style().text = plain_text_;
  style().fill = plain_fill_;
  const auto status = is_index ? list_.GetStatusOption() : std::nullopt;
  shows_status_ = status && status->overrides;
  shows_status_ ? ShowStatus(*status) : ShowOption(*option);
  ShowArrowAndOutline();
  RefreshStateLook();
}

void CPopupSelection::ShowOption(std::u16string_view option) {
  const auto coloured = ParseColouredOption(option);
  label_.SetText(coloured ? coloured->text : option);
  if (!coloured || coloured->text.empty()) return;
  for (Look look : {Look::kNormal, Look::kFocused, Look::kHover, Look::kHoverFocused}) {
    style().text[look] = coloured->text_colour;
    if (look != Look::kHover) style().fill[look] = coloured->background;
  }
}

void CPopupSelection::ShowStatus(const StatusOption& status) {
  label_.SetText(status.text);
  for (Look look : {Look::kNormal, Look::kFocused, Look::kHover}) style().text[look] = status.colour;
}

void CPopupSelection::ShowArrowAndOutline() {
  GetView().SetGlow(!shows_status_);
  GetView().SetOutline(!shows_status_);
  arrow_.GetView().SetAlpha(IsActive() ? graphics::kOpaque : kInactiveArrowAlpha);
  arrow_.SetState(shows_status_ ? WidgetState::kHidden : GetState());
}

void CPopupSelection::SetState(WidgetState state) {
  if (IsOpen() && state != WidgetState::kNormal) CloseList();
  SetStateAndRefresh(state);
  ShowArrowAndOutline();
}

// A look counts only if it has a text colour.
Look CPopupSelection::ChooseLook() const {
  const auto& text = style().text;
  if (GetState() == WidgetState::kInactive && text[Look::kInactive] != 0) return Look::kInactive;
  if (IsHovered() && text[Look::kHover] != 0) return IsFocused() ? Look::kHoverFocused : Look::kHover;
  return IsFocused() && text[Look::kFocused] != 0 ? Look::kFocused : Look::kNormal;
}

void CPopupSelection::RefreshStateLook() {
  const Look look = ChooseLook();
  const bool falls_back = look == Look::kHoverFocused && style().text[look] == 0;
  UpdateTextColour(label_.GetView(), style().text[falls_back ? Look::kHover : look]);
  const graphics::Colour fill = style().fill[look];
  const graphics::Colour outline = style().outline[look];
  if (fill != 0 && fill != GetFrameStyle().fill) EditFrameStyle().fill = fill;
  if (outline != 0 && outline != GetFrameStyle().outline) EditFrameStyle().outline = outline;
}

int CPopupSelection::FindListY() const {
  const CView& host = GetView();
  const int below = host.GetHeight() + ScaleY(kGapBelow);
  const int height = list_.GetView().GetHeight();
  const CView* row = host.GetControlledAncestor();
  const CView* area = row ? row->GetControlledAncestor() : nullptr;
  if (!may_open_upward_ || !area || host.GetAbsY() + below + height <= area->GetBounds().bottom) return below;
  return host.GetY() - height - ScaleY(kGapAbove);
}

void CPopupSelection::OpenList() {
  list_.MakeRows();
  CView& list = list_.GetView();
  list.SetPosition(0, FindListY());
  list.SetVisible(true);
  list_.ShowCurrent();
  open_.emplace(GetView());
}

void CPopupSelection::CloseList() {
  open_.reset();
  list_.GetView().SetVisible(false);
  GetView().PostNotify(NOTIFY_LAYOUT_CHANGED);
  GetView().PostNotify(NOTIFY_REPAINT);
}

bool CPopupSelection::HandleEvent(ActionCode action) {
  if (IsOpen() && (action == ACTION_LEFT || action == ACTION_RIGHT)) {
    CloseList();
    return true;
  }
  if (IsOpen() || action == ACTION_PLUS || action == ACTION_MINUS) return list_.HandleEvent(action);
  if (action != ACTION_SELECT) return CWidget::HandleEvent(action);
  OpenList();
  return true;
}

void CPopupSelection::OnArrowEvent(const WidgetEvent& event) {
  if (event.code != ACTION_SELECT) return;
  if (IsOpen()) return CloseList();
  GetGuiContext().SetFocus(&GetView());
  OpenList();
}

void CPopupSelection::OnListEvent(const WidgetEvent& event) {
  if (event.code == ACTION_ESCAPE && IsOpen()) CloseList();
  if (event.code != ACTION_SELECT) return;
  CloseList();
  Report(event.code, event.data);
}

void CPopupSelection::OnClick(const PointerEvent&) {
  if (!IsActive()) return;
  RefreshStateLook();
  IsOpen() ? CloseList() : OpenList();
}

void CPopupSelection::OnPointerUpElsewhere(const PointerEvent& event) {
  if (!IsOpen() || !event.hit || event.hit == &arrow_.GetView()) return;
  if (event.hit->GetParent() != list_.GetContentView()) CloseList();
}

void CPopupSelection::OnFocusOut() {
  CWidget::OnFocusOut();
  if (IsOpen()) CloseList();
  RefreshStateLook();
}

}  // namespace velk::gui
