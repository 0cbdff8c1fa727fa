// What an edit box holds and shows. Its keys are in edit_box_keys.cpp.
#include "gui/widgets/controls/edit_box.h"

#include "gui/framework/display/screen_factors.h"
#include "gui/framework/input/keyboard_overlay.h"
#include "gui/widgets/controls/inner_widgets.h"

namespace velk::gui {
namespace {

// A dot for each character, large enough to count and centred on the line like the text it hides.
constexpr char16_t kMask = u'\u2022';
constexpr int kMaskFontSize = 22;

// Also what has been erased from the end.
void WipeText(std::u16string& text) {
  text.resize(text.capacity());
  Wipe(std::as_writable_bytes(std::span{text}));
  text.clear();
}

template <typename Record>
Record RecordOrEmpty(const ValueRecord& record) {
  const Record* held = std::get_if<Record>(&record);
  return held ? *held : Record{};
}

}  // namespace

CEditBox::CEditBox(CView& parent)
    : CWidget{parent}, label_{AddSingleLineLabel(GetFrameView(), WidgetStyle::kDefaultFontSize)} {
  SetClassRecord(kClass);
  ShowControlFrame(*this);
  EditFrameStyle().outline = style().outline[Look::kNormal];
  EditFrameStyle().fill = WidgetStyle::kDefaultFill;
}

CEditBox::~CEditBox() { ForgetTexts(); }

void CEditBox::ApplyAttributes(AttributeList attributes) {
  CWidget::ApplyAttributes(attributes);
  for (const AttributeEntry& entry : attributes) ApplyOwnAttribute(entry);
  style().ApplyFontTo(label_);
  UpdateTextColour(label_.GetView(), style().text[Look::kNormal]);
  if (style().background[Look::kNormal] == 0) style().background[Look::kNormal] = GetView().GetBackgroundColour();
}

void CEditBox::ApplyOwnAttribute(const AttributeEntry& entry) {
  if (entry.id == Attribute::kTextAlign) label_.EditStyle().horizontal = entry.As<TextAlignment>();
  if (entry.id == Attribute::kTextX) label_.GetView().SetX(entry.AsInt());
  if (entry.id == Attribute::kAutoCommit) auto_commit_ = true;
  if (entry.id == Attribute::kEditingFillColour) editing_fill_ = entry.As<graphics::Colour>();
}

void CEditBox::SetValueType(ValueType type) {
  CWidget::SetValueType(type);
  if (std::holds_alternative<std::monostate>(GetValueRecord())) return;
  limits_ = RecordOrEmpty<NumericLimits>(GetValueRecord());
  const bool is_text = type == VALUE_STRING || type == VALUE_PASSWORD;
  lengths_ = IsNumeric() ? GetRange().Lengths() : is_text ? RecordOrEmpty<TextLimits>(GetValueRecord()) : TextLimits{};
}

void CEditBox::SetUserData(Bytes value) {
  // A password is kept only where it is wiped.
  CWidget::SetUserData(IsPassword() ? Bytes{} : value);
  ForgetTexts();
  modified_ = false;
  editable_ = !value.empty() && lengths_.maximum_length != 0;
  if (value.empty()) return;
  committed_ = ValueToText(value, GetValueType(), limits_.display).value_or(u"");
  // Growing would leave copies behind.
  if (IsPassword()) entry_.reserve(lengths_.maximum_length);
  RestoreEntry();
  if (!IsPassword()) Show(committed_);
}

void CEditBox::ForgetTexts() {
  WipeText(committed_);
  WipeText(entry_);
}

void CEditBox::RestoreEntry() {
  entry_.assign(committed_, 0, lengths_.maximum_length);
  Show(entry_);
}

void CEditBox::Show(std::u16string_view text) {
  if (IsPassword()) label_.EditStyle().size = ScaleY(kMaskFontSize);
  label_.SetText(IsPassword() ? std::u16string(text.size(), kMask) : std::u16string{text});
  RefreshStateLook();
}

// The caret stands where the next character goes, while the box has the focus and takes keys.
void CEditBox::ShowCaret() {
  label_.SetCaret(IsFocused() && editable_ && IsActive() ? std::optional{label_.GetText().size()} : std::nullopt);
}

// An entry that has not been committed yet is tinted, so that it is not taken for the stored value.
bool CEditBox::IsEditing() const { return modified_ && IsFocused() && editing_fill_ != 0; }

void CEditBox::TakeNumber(uint64_t number) {
  std::u16string text = NumberToText(number, GetValueType(), limits_.display);
  if (text.size() > lengths_.maximum_length) return;
  committed_ = std::move(text);
  RestoreEntry();
}

void CEditBox::ReportToOwner(uint32_t code, EventData data) {
  if (HasOwner()) Report(code, data);
}

void CEditBox::RefreshStateLook() {
  const Look look = GetLook();
  UpdateTextColour(label_.GetView(), style().text[look]);
  if (look == Look::kNormal || style().background[look] != 0) UpdateBackground(GetView(), style().background[look]);
  const graphics::Colour fill = IsEditing() ? editing_fill_ : style().fill[look];
  if (GetFrameStyle().fill != fill) EditFrameStyle().fill = fill;
  if (GetFrameStyle().outline != style().outline[look]) EditFrameStyle().outline = style().outline[look];
  ShowCaret();
}

void CEditBox::OnClick(const PointerEvent&) {
  if (!IsActive()) return;
  const bool is_decimal = IsNumeric() && limits_.display != DisplayMode::kHexadecimal;
  RaiseKeyboardForEdit(is_decimal ? efi::KeyboardLayout::kDecimal : efi::KeyboardLayout::kFull);
  RefreshStateLook();
}

void CEditBox::OnPointerUpElsewhere(const PointerEvent&) {
  if (!IsActive()) return;
  if (!IsKeyboardPanelPressed()) ResetPointerCursor();
  CommitIfLeft();
  RefreshStateLook();
}

void CEditBox::FinishEntry() {
  if (editable_ && entry_.empty()) RestoreEntry();
  CommitIfLeft();
}

void CEditBox::OnFocusOut() {
  CWidget::OnFocusOut();
  FinishEntry();
  RefreshStateLook();
  ResetPointerCursor();
}

void CEditBox::OnWidthChanged() {
  CWidget::OnWidthChanged();
  label_.GetView().SetWidth(GetFrameView().GetWidth());
}

void CEditBox::OnHeightChanged() {
  CWidget::OnHeightChanged();
  label_.GetView().SetHeight(GetFrameView().GetHeight());
}

}  // namespace velk::gui
