#include "gui/widgets/controls/list_box.h"

#include <algorithm>

#include "gui/widgets/controls/inner_widgets.h"

namespace velk::gui {
namespace {

using namespace engine;

// Keeps the rows clear of the frame.
constexpr int kViewportInset = 4;
constexpr size_t kOptionsWithStatus = 3;

struct LookAttributes {
  Look look;
  Attribute text;
  Attribute background;
};

constexpr LookAttributes kListColours[] = {
    {Look::kNormal, Attribute::kListTextColour, Attribute::kListBackground},
    {Look::kFocused, Attribute::kListFocusedTextColour, Attribute::kListFocusedBackground},
    {Look::kHover, Attribute::kListHoverTextColour, Attribute::kListHoverBackground},
};
constexpr LookAttributes kRowColours[] = {
    {Look::kNormal, Attribute::kRowTextColour, Attribute::kRowBackground},
    {Look::kFocused, Attribute::kRowFocusedTextColour, Attribute::kRowFocusedBackground},
    {Look::kHover, Attribute::kRowHoverTextColour, Attribute::kRowHoverBackground},
    {Look::kHoverFocused, Attribute::kRowHoverFocusedTextColour, Attribute::kRowHoverFocusedBackground},
};

void TakeColour(const AttributeEntry& entry, std::span<const LookAttributes> table, PerLook<graphics::Colour>& text,
                PerLook<graphics::Colour>& background) {
  for (const LookAttributes& row : table) {
    if (entry.id == row.text) text[row.look] = entry.AsColour();
    if (entry.id == row.background) background[row.look] = entry.AsColour();
  }
}

PerLook<graphics::Colour> Overlaid(PerLook<graphics::Colour> colours, const PerLook<graphics::Colour>& preferred) {
  for (const LookAttributes& row : kRowColours) {
    if (preferred[row.look] != 0) colours[row.look] = preferred[row.look];
  }
  return colours;
}

}  // namespace

CListBox::CListBox(CView& parent)
    : CWidget{parent},
      scroll_bar_{GetFrameView().Add<CScrollBar>(Axes::kY)},
      content_{scroll_bar_.GetView().AddChild()},
      layout_{MakeRef<CListLayout>(Orientation::kVertical)} {
  SetClassRecord(kClass);
  ShowControlFrame(*this);
  EditFrameStyle().outline = graphics::kWhite;
  EditFrameStyle().fill = graphics::kBlack;
  scroll_bar_.GetView().SetPosition(kViewportInset, kViewportInset);
  content_.SetFitHeight(true);
  content_.SetLayout(layout_);
  scroll_bar_.SetContent(content_);
}

void CListBox::ApplyAttributes(AttributeList attributes) {
  CWidget::ApplyAttributes(attributes);
  for (const AttributeEntry& entry : attributes) ApplyOwnAttribute(entry);
  layout_->SetStart(style().layout.start);
  layout_->SetSpacing(style().layout.spacing);
}

void CListBox::ApplyOwnAttribute(const AttributeEntry& entry) {
  TakeColour(entry, kListColours, style().text, style().background);
  TakeColour(entry, kRowColours, row_text_, row_background_);
  if (entry.id == Attribute::kFitRows) fit_rows_ = entry.AsFlag();
  if (entry.id == Attribute::kCloseOnOutsideRelease) close_on_outside_release_ = entry.AsFlag();
  if (entry.id == Attribute::kKeepsChoiceShown) keeps_choice_shown_ = entry.AsFlag();
  if (entry.id == Attribute::kOutlineColour) EditFrameStyle().outline = entry.AsColour();
  if (entry.id == Attribute::kFillColour) EditFrameStyle().fill = entry.AsColour();
  if (entry.id == Attribute::kTextX) text_indent_ = entry.AsInt();
  if (entry.id == Attribute::kShortenText) shortens_rows_ = entry.AsFlag();
}

const std::u16string* CListBox::GetOption(size_t index) const {
  const auto* list = std::get_if<OptionList>(&GetValueRecord());
  return list && index < list->options.size() ? &list->options[index] : nullptr;
}

std::optional<StatusOption> CListBox::GetStatusOption() const {
  const std::u16string* last = GetOption(kOptionsWithStatus - 1);
  return last && !GetOption(kOptionsWithStatus) ? ParseStatusOption(*last) : std::nullopt;
}

size_t CListBox::CountShownOptions() const {
  const auto* list = std::get_if<OptionList>(&GetValueRecord());
  return list ? list->options.size() - (GetStatusOption() ? 1 : 0) : 0;
}

void CListBox::SetValueRecord(ValueRecord record) {
  CWidget::SetValueRecord(std::move(record));
  rows_outdated_ = true;
  if (GetView().IsVisible()) MakeRows();
}

void CListBox::MakeRows() {
  if (std::exchange(rows_outdated_, false)) RemakeRows();
}

// A highlight that was moved while the rows were outdated may still show on another row.
void CListBox::RemakeRows() {
  for (CListRow* row : rows_) {
    row->SetHighlighted(false);
    row->SetChosen(false);
  }
  ResizeRows(CountShownOptions());
  for (size_t index = 0; index < rows_.size(); ++index) FillRow(*rows_[index], *GetOption(index));
  FitToRows();
  MoveHighlight(highlighted_);
}

void CListBox::ResizeRows(size_t count) {
  if (count < rows_.size()) {
    StopSmoothScroll();
    content_.SetY(0);
  }
  for (; rows_.size() > count; rows_.pop_back()) rows_.back()->GetView().Remove();
  while (rows_.size() < count)
    rows_.push_back(&content_.Add<CListRow>([this, index = rows_.size()] { OnRowActivated(index); }));
}

void CListBox::FillRow(CListRow& row, std::u16string_view option) const {
  row.style().text = Overlaid(style().text, row_text_);
  row.style().background = Overlaid(style().background, row_background_);
  style().ApplyFontTo(row.GetLabel());
  if (text_indent_ != 0) row.GetLabel().EditStyle().horizontal_inset = text_indent_;
  if (shortens_rows_) row.GetLabel().EditStyle().breaks = kShortenedLine;
  if (const auto coloured = ParseColouredOption(option)) {
    option = coloured->text;
    row.style().text[Look::kNormal] = coloured->text_colour;
    row.style().background[Look::kNormal] = coloured->background;
  }
  // A row without any text would have no height.
  row.SetText(option.empty() ? u" " : option);
  row.RefreshStateLook();
}

void CListBox::FitToRows() {
  int height = 0;
  for (const CListRow* row : GetRows().first(CountVisibleRows()))
    height += row->GetView().GetHeight() + style().layout.spacing;
  if (height > 0) height += style().layout.start - style().layout.spacing;
  content_.FitToChildren();
  if (fit_rows_ && height > 0) GetView().SetHeight(height + 2 * kViewportInset);
}

void CListBox::SetUserData(Bytes value) {
  CWidget::SetUserData(value);
  if (GetValueType() != VALUE_STRING_2 || value.empty()) return;
  current_ = LoadTypedInteger(value, VALUE_UINT16);
  if (!rows_outdated_ && current_ < rows_.size()) MoveHighlight(current_);
  if (rows_outdated_ && current_ < CountShownOptions()) highlighted_ = current_;
}

void CListBox::ShowCurrent() {
  MakeRows();
  MoveHighlight(current_);
  LightHighlight(true);
  StopSmoothScroll();
  content_.SetY(0);
  if (!rows_.empty() && ScrollTo(highlighted_, Edge::kEnd).IsNeeded())
    ScrollToChild(ScrollTo(highlighted_, Edge::kEnd));
}

void CListBox::MoveHighlight(size_t index) {
  MakeRows();
  if (highlighted_ < rows_.size()) {
    rows_[highlighted_]->SetHighlighted(false);
    rows_[highlighted_]->SetChosen(false);
  }
  highlighted_ = index < rows_.size() ? index : 0;
  LightHighlight(highlight_lit_);
}

void CListBox::LightHighlight(bool lit) {
  MakeRows();
  highlight_lit_ = lit;
  if (rows_.empty()) return;
  rows_[highlighted_]->SetHighlighted(lit);
  rows_[highlighted_]->SetChosen(keeps_choice_shown_ && !lit);
}

ScrollRequest CListBox::ScrollTo(size_t index, Edge edge) const {
  return {content_, rows_[index]->GetView(), scroll_bar_.GetView(), edge};
}

void CListBox::GoTo(size_t index, Edge edge) {
  highlight_lit_ = true;
  MoveHighlight(std::min(index, rows_.size() - 1));
  if (const ScrollRequest request = ScrollTo(highlighted_, edge); request.IsNeeded()) StartSmoothScroll(request);
}

void CListBox::PageUp() {
  for (size_t hidden = highlighted_ + 1; hidden-- > 0;) {
    if (ScrollTo(hidden, Edge::kStart).IsNeeded())
      return GoTo(hidden - std::min(hidden, CountVisibleRows() - 1), Edge::kStart);
  }
}

void CListBox::PageDown() {
  for (size_t hidden = highlighted_; hidden < rows_.size(); ++hidden) {
    if (ScrollTo(hidden, Edge::kEnd).IsNeeded()) return GoTo(hidden + CountVisibleRows() - 1, Edge::kEnd);
  }
}

void CListBox::ChooseNeighbour(bool next) {
  const size_t count = rows_.size();
  current_ = (highlighted_ + (next ? 1 : count - 1)) % count;
  GoTo(current_, current_ < highlighted_ ? Edge::kStart : Edge::kEnd);
  ReportChoice(current_);
}

void CListBox::Navigate(ActionCode action) {
  if (action == ACTION_UP) GoTo(std::max<size_t>(highlighted_, 1) - 1, Edge::kStart);
  if (action == ACTION_DOWN) GoTo(highlighted_ + 1, Edge::kEnd);
  if (action == ACTION_HOME) GoTo(0, Edge::kStart);
  if (action == ACTION_END) GoTo(rows_.size(), Edge::kEnd);
  if (action == ACTION_PAGE_UP) PageUp();
  if (action == ACTION_PAGE_DOWN) PageDown();
  if (action == ACTION_PLUS || action == ACTION_MINUS) ChooseNeighbour(action == ACTION_PLUS);
  if (action == ACTION_SELECT) OnRowActivated(highlighted_);
}

bool CListBox::HandleEvent(ActionCode action) {
  constexpr ActionCode kRowKeys[] = {ACTION_UP,        ACTION_DOWN, ACTION_HOME,  ACTION_END,   ACTION_PAGE_UP,
                                     ACTION_PAGE_DOWN, ACTION_PLUS, ACTION_MINUS, ACTION_SELECT};
  if (action == ACTION_NEXT) return CWidget::HandleEvent(action);
  if (action == ACTION_ESCAPE) {
    Cancel();
    return true;
  }
  if (!std::ranges::contains(kRowKeys, action)) return false;
  MakeRows();
  if (!rows_.empty()) Navigate(action);
  return true;
}

void CListBox::Cancel() {
  if (GetView().IsFocusable()) Report(ACTION_ESCAPE);
  MoveHighlight(current_);
}

void CListBox::OnRowActivated(size_t index) {
  if (GetView().IsFocusable()) ReportChoice(index);
}

void CListBox::ReportChoice(size_t index) { Report(ACTION_SELECT, static_cast<int>(index)); }

void CListBox::OnFocusIn() {
  CWidget::OnFocusIn();
  LightHighlight(true);
}

void CListBox::OnFocusOut() {
  CWidget::OnFocusOut();
  LightHighlight(false);
}

void CListBox::OnPointerUpElsewhere(const PointerEvent& event) {
  const bool on_list = event.hit && event.hit->IsDescendantOf(GetView());
  if (close_on_outside_release_ && !on_list && GetView().IsFocusable()) Report(ACTION_ESCAPE);
}

void CListBox::OnWidthChanged() {
  CWidget::OnWidthChanged();
  const int width = std::max(GetFrameView().GetWidth() - 2 * kViewportInset, 0);
  scroll_bar_.GetView().SetWidth(width);
  content_.SetWidth(width);
  for (CListRow* row : rows_) row->GetView().SetWidth(width);
}

void CListBox::OnHeightChanged() {
  CWidget::OnHeightChanged();
  scroll_bar_.GetView().SetHeight(std::max(GetFrameView().GetHeight() - 2 * kViewportInset, 0));
}

}  // namespace velk::gui
