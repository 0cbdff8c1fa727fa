/*
 * Shows a date or a time as a label and swaps it for an editor of three fields with step buttons,
 * "Set" and "Cancel". Whether the editor is open is held in `fields_` alone: ShowEditor fills it
 * from the stored value, stepping changes it, and CloseEditor empties it. Set writes the fields
 * back into the value and reports it before closing; Cancel, Escape, a pointer release outside and
 * a state other than normal close without storing. Keys go to the editor first while it is open,
 * and the field views are in the focus order only for that time.
 */
#include "gui/widgets/controls/date_time_control.h"

#include "gui/framework/display/screen_factors.h"
#include "gui/framework/input/focus_manager.h"
#include "gui/widgets/controls/inner_widgets.h"

namespace velk::gui {
namespace {

using namespace engine;
using enum Attribute;

constexpr int kSetTextX = 30;
constexpr int kCancelTextX = 15;
constexpr size_t kFields = DateTimeFields::kCount;

// A button's pictures: files, packages and ids, each for the normal, the hover and the focused look.
using ButtonPictures = std::array<Attribute, 9>;

// The attributes under which a button knows its own pictures. The four tables below must keep this
// order, since Dress pairs them with it by index: entry 4 of the up table, kHoverUpPackage, goes
// with kHoverImagePackage.
constexpr ButtonPictures kOwnPictures{kImageFile,    kHoverImageFile,    kFocusedImageFile,     //
                                      kImagePackage, kHoverImagePackage, kFocusedImagePackage,  //
                                      kImageId,      kHoverImageId,      kFocusedImageId};
constexpr ButtonPictures kUpPictures{kUpFile,    kHoverUpFile,    kFocusedUpFile,     //
                                     kUpPackage, kHoverUpPackage, kFocusedUpPackage,  //
                                     kUpId,      kHoverUpId,      kFocusedUpId};
constexpr ButtonPictures kDownPictures{kDownFile,    kHoverDownFile,    kFocusedDownFile,     //
                                       kDownPackage, kHoverDownPackage, kFocusedDownPackage,  //
                                       kDownId,      kHoverDownId,      kFocusedDownId};
constexpr ButtonPictures kSetPictures{kSetFile,    kHoverSetFile,    kFocusedSetFile,     //
                                      kSetPackage, kHoverSetPackage, kFocusedSetPackage,  //
                                      kSetId,      kHoverSetId,      kFocusedSetId};
constexpr ButtonPictures kCancelPictures{kCancelFile,    kHoverCancelFile,    kFocusedCancelFile,     //
                                         kCancelPackage, kHoverCancelPackage, kFocusedCancelPackage,  //
                                         kCancelId,      kHoverCancelId,      kFocusedCancelId};

// Hands a button its share of the control's attributes, with the part's picture attributes paired
// with the button's own. The text colours and the font are paired with themselves, so all buttons
// share those of the control.
void Dress(CTextButton& button, AttributeList attributes, const ButtonPictures& pictures) {
  std::vector<AttributeAlias> aliases;
  for (size_t index = 0; index < pictures.size(); ++index) aliases.push_back({pictures[index], kOwnPictures[index]});
  for (Attribute shared : {kTextColour, kFocusedTextColour, kInactiveTextColour, kHoverTextColour, kFont, kFontSize})
    aliases.push_back({shared, shared});
  button.ApplyAttributes(AttributesForPart(attributes, aliases));
  button.RefreshStateLook();
}

void Caption(CTextButton& button, std::u16string_view text, int x) {
  button.SetText(text);
  button.GetLabel().GetView().SetX(x);
  button.GetLabel().GetView().SetVAlign(Alignment::kCentre);
}

}  // namespace

// The buttons and field labels are made by the default initialisers in the class, which need
// `editor_` and so must be declared after it. Their declaration order is also the order in which
// they are added to the editor: up buttons, fields, down buttons, "Set", "Cancel".
CDateTimeControl::CDateTimeControl(CView& parent, DateTimeKind kind)
    : CWidget{parent},
      kind_{kind},
      label_{AddSingleLineLabel(GetFrameView(), WidgetStyle::kDefaultFontSize, TextAlignment::kCentre)},
      editor_{GetFrameView().AddChild()} {
  SetClassRecord(kClass);
  label_.GetView().SetForegroundColour(kind == DateTimeKind::kDate ? graphics::kWhite : WidgetStyle::kDefaultText);
  editor_.SetLayout(layout_);
  editor_.SetVisible(false);
}

// The IsEditing check protects the handlers, which use `fields_` without testing it, from a select
// that arrives when the editor is closed.
CTextButton& CDateTimeControl::AddButton(std::function<void()> on_select) {
  CTextButton& button = editor_.Add<CTextButton>();
  OwnPart(button, [this, on_select = std::move(on_select)](const WidgetEvent& event) {
    if (event.code == ACTION_SELECT && IsEditing()) on_select();
  });
  return button;
}

auto CDateTimeControl::AddStepButtons(bool up) -> PerField<CTextButton*> {
  PerField<CTextButton*> buttons;
  // `field` and `up` are captured by value, so each button keeps its own index after the loop has
  // moved on.
  for (size_t field = 0; field < kFields; ++field) buttons[field] = &AddButton([this, field, up] { Step(field, up); });
  return buttons;
}

auto CDateTimeControl::AddFieldLabels() -> PerField<CTextLabel*> {
  PerField<CTextLabel*> labels;
  for (CTextLabel*& label : labels)
    label = &AddSingleLineLabel(editor_, WidgetStyle::kDefaultFontSize, TextAlignment::kCentre);
  return labels;
}

// Spelled out for three fields. If kCount grew, the entries not listed here would be null, and the
// callers dereference every one.
auto CDateTimeControl::GetFieldViews() const -> PerField<CView*> {
  return {&field_labels_[0]->GetView(), &field_labels_[1]->GetView(), &field_labels_[2]->GetView()};
}

// The order matters: the base class fills style(), the entries then set the field sizes,
// SizeEditorParts derives the button sizes from those, and the editor is arranged last, when all
// sizes are known.
void CDateTimeControl::ApplyAttributes(AttributeList attributes) {
  CWidget::ApplyAttributes(attributes);
  for (const AttributeEntry& entry : attributes) ApplyOwnAttribute(entry);
  style().ApplyFontTo(label_);
  UpdateBackground(label_.GetView(), style().background[Look::kNormal]);
  for (CView* field : GetFieldViews()) UpdateBackground(*field, style().background[Look::kNormal]);
  layout_->SetParameters(style().layout);
  SizeEditorParts();
  ApplyToButtons(attributes);
  editor_.Arrange();
}

void CDateTimeControl::ApplyOwnAttribute(const AttributeEntry& entry) {
  if (entry.id == kHeight) closed_height_ = entry.AsInt();
  if (entry.id == kTextAlign) label_.EditStyle().horizontal = entry.As<TextAlignment>();
  if (entry.id == kTextX) label_.GetView().SetX(entry.AsInt());
  if (entry.id == kTextInset) label_.EditStyle().right_inset = entry.AsInt();
  for (CView* field : GetFieldViews()) {
    if (entry.id == kFieldWidth) field->SetWidth(entry.AsInt());
    if (entry.id == kFieldHeight) field->SetHeight(entry.AsInt());
  }
}

// A step button has the size of its field, and the last two buttons share the width of all three.
void CDateTimeControl::SizeEditorParts() {
  const CView& field = field_labels_.front()->GetView();
  for (const auto& row : {up_buttons_, down_buttons_}) {
    for (CTextButton* button : row) button->GetView().SetSize(field.GetWidth(), field.GetHeight());
  }
  // With fields 60 wide and a scaled gap of 4, this gives (180 + 4) / 2 = 92. Two such buttons and
  // one gap take 188, the same as three fields and two gaps.
  const int width = (static_cast<int>(kFields) * field.GetWidth() + ScaleX(style().layout.horizontal_gap)) / 2;
  for (CTextButton* button : {&set_button_, &cancel_button_}) button->GetView().SetSize(width, field.GetHeight());
}

void CDateTimeControl::ApplyToButtons(AttributeList attributes) {
  for (CTextButton* button : up_buttons_) Dress(*button, attributes, kUpPictures);
  for (CTextButton* button : down_buttons_) Dress(*button, attributes, kDownPictures);
  Dress(set_button_, attributes, kSetPictures);
  Dress(cancel_button_, attributes, kCancelPictures);
  Caption(set_button_, u"Set", kSetTextX);
  Caption(cancel_button_, u"Cancel", kCancelTextX);
}

// A value that has no text leaves the label as it was. While the editor is open, the height stays
// as it is and `fields_` keeps the user's edits.
void CDateTimeControl::SetUserData(Bytes value) {
  CWidget::SetUserData(value);
  const auto text = ValueToText(value, GetValueType());
  if (text && *text != label_.GetText()) label_.SetText(*text);
  if (!IsEditing() && GetView().IsFitHeight()) GetView().SetHeight(closed_height_);
}

// The editor is closed before the new state is applied, so the focus returns to the control while
// it is still in its old state.
void CDateTimeControl::SetState(WidgetState state) {
  if (IsEditing() && state != WidgetState::kNormal) CloseEditor();
  SetStateAndRefresh(state);
}

// A colour of 0 counts as not set and falls through: an inactive control without an inactive
// colour takes the focused one if it has the focus and that is set, else the normal one.
void CDateTimeControl::RefreshStateLook() {
  const auto& text = style().text;
  const bool inactive = GetState() == WidgetState::kInactive && text[Look::kInactive] != 0;
  const bool focused = IsFocused() && text[Look::kFocused] != 0;
  UpdateTextColour(label_.GetView(), text[inactive ? Look::kInactive : focused ? Look::kFocused : Look::kNormal]);
}

bool CDateTimeControl::HandleEvent(ActionCode action) {
  if (IsEditing()) return HandleEditorKey(action);
  return action == ACTION_SELECT ? ShowEditor() : CWidget::HandleEvent(action);
}

// Returns false and changes nothing if the control is not active or its value does not hold an
// `efi::Time`. From the emplace on, IsEditing is true.
bool CDateTimeControl::ShowEditor() {
  const auto time = ReadAt<efi::Time>(GetUserData(), 0);
  if (!IsActive() || !time) return false;
  fields_.emplace(kind_, *time);
  for (size_t field = 0; field < kFields; ++field) field_labels_[field]->SetText(fields_->GetText(field));
  label_.GetView().SetVisible(false);
  editor_.SetVisible(true);
  editor_.Arrange();
  // The extent is read after Arrange, so that it belongs to the layout now shown.
  if (GetView().IsFitHeight()) GetView().SetHeight(layout_->GetExtent());
  // The fields must be in the focus order before FocusField gives the first one the focus.
  GetFocusManager().InsertAfter(&GetView(), GetFieldViews());
  FocusField(0);
  if (HasOwner()) Report(ITEM_EVENT_REFRESH, EDITOR_OPENED);
  return true;
}

bool CDateTimeControl::HandleEditorKey(ActionCode action) {
  switch (action) {
    case ACTION_UP:
    case ACTION_DOWN:
      Step(focused_field_, action == ACTION_UP);
      return true;
    case ACTION_LEFT:
    case ACTION_RIGHT:
      // Moves round in a ring. Left adds 2 instead of subtracting 1, because the index is
      // unsigned: from 0 it gives 2 % 3 = 2, and right from 2 gives 3 % 3 = 0.
      FocusField((focused_field_ + (action == ACTION_RIGHT ? 1 : kFields - 1)) % kFields);
      return true;
    case ACTION_SELECT:
      Set();
      return true;
    case ACTION_ESCAPE:
      // Unlike the "Cancel" button, Escape reports no ACTION_SELECT, just the closing of the
      // editor.
      CloseEditor();
      return true;
    default:
      return false;
  }
}

// Goes over all the fields, so the one that had the glow and the focused colour loses them.
void CDateTimeControl::FocusField(size_t field) {
  focused_field_ = field;
  const PerField<CView*> views = GetFieldViews();
  for (CView* view : views) {
    view->SetGlow(view == views[field]);
    UpdateTextColour(*view, style().text[view == views[field] ? Look::kFocused : Look::kNormal]);
  }
  GetFocusManager().SetFocus(views[field]);
}

// Needs an open editor. A step button passes its own field, which need not be the focused one, and
// leaves the focus where it is.
void CDateTimeControl::Step(size_t field, bool up) {
  fields_->Step(field, up);
  field_labels_[field]->SetText(fields_->GetText(field));
}

void CDateTimeControl::Set() {
  // Starts from the stored value, so whatever StoreIn does not write is kept; an unreadable value
  // starts from zeros.
  efi::Time time = ReadAt<efi::Time>(GetUserData(), 0).value_or({});
  fields_->StoreIn(time);
  // The qualified call bypasses this class's SetUserData, and with it the update of the label and
  // the height.
  CWidget::SetUserData(BytesOf(time));
  if (HasOwner()) Report(ACTION_SELECT, time);
  CloseEditor();
}

void CDateTimeControl::Cancel() {
  if (HasOwner()) Report(ACTION_SELECT);
  CloseEditor();
}

void CDateTimeControl::CloseEditor() {
  // Emptying `fields_` first makes a second call return here, for example when the owner changes
  // the state while it handles the report from Set.
  if (!std::exchange(fields_, std::nullopt)) return;
  editor_.SetVisible(false);
  label_.GetView().SetVisible(true);
  // The focus goes back to the control before the fields leave the focus order, so it never rests
  // on a view that has been removed from it.
  GetFocusManager().SetFocus(&GetView());
  GetFocusManager().RemoveRange(&GetView(), GetFieldViews());
  if (HasOwner()) Report(ITEM_EVENT_REFRESH, EDITOR_CLOSED);
}

// A release that hits no view leaves the editor open, as does one on the control or on anything
// inside it, such as a step button.
void CDateTimeControl::OnPointerUpElsewhere(const PointerEvent& event) {
  if (event.hit && event.hit != &GetView() && !event.hit->IsDescendantOf(GetView())) CloseEditor();
}

void CDateTimeControl::OnWidthChanged() {
  CWidget::OnWidthChanged();
  for (CView* view : {&label_.GetView(), &editor_}) view->SetWidth(GetFrameView().GetWidth());
}

void CDateTimeControl::OnHeightChanged() {
  CWidget::OnHeightChanged();
  editor_.SetHeight(GetFrameView().GetHeight());
  // A label that fits its height to its text keeps that height.
  if (!label_.GetView().IsFitHeight()) label_.GetView().SetHeight(GetFrameView().GetHeight());
}

}  // namespace velk::gui
