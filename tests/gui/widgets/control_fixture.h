// Controls in setup's colours, with an owner that stores what they report and loads it back.
#pragma once

#include <string>

#include "base/format.h"
#include "gui/widgets/base/widget_host.h"
#include "gui/widgets/containers/list_containers.h"
#include "gui/widgets/containers/setup_item_row.h"
#include "gui/widgets/controls/date_time_control.h"
#include "gui/widgets/controls/edit_box.h"
#include "gui/widgets/controls/popup_selection.h"
#include "gui/widgets/controls/toggle_switch.h"
#include "gui/widgets/text/text_item.h"
#include "resources/picture_ids.h"
#include "support/widget_fixture.h"

namespace velk::test {

inline constexpr graphics::Colour kScreen = 0xFF101113, kPanel = 0xFF1B1C1E, kRaised = 0xFF2B2C2D, kLine = 0xFF3B3D40,
                                  kMuted = 0xFFA6AAB0, kDim = 0xFF727271, kAccent = 0xFF1CECFE, kFocus = 0xFF14363B,
                                  kAmber = 0xFFF2B700;

class ControlTest : public WidgetTest, public gui::WidgetHost {
 protected:
  using enum gui::Attribute;
  static constexpr int kRowHeight = 39;

  ControlTest() {
    gui::ConnectWidgetHost(*this);
    on_report_ = [this](gui::ActionId id, const gui::WidgetEvent& event) { Store(id, event); };
  }

  static void Paint(gui::CWidget& widget, graphics::Colour fill) {
    const gui::AttributeEntry look[] = {{kFontSize, 14},
                                        {kTextX, 15},
                                        {kTextColour, graphics::kWhite},
                                        {kHoverTextColour, graphics::kWhite},
                                        {kFocusedTextColour, graphics::kWhite},
                                        {kInactiveTextColour, kDim},
                                        {kDrawGlow, false},
                                        {kFillColour, fill},
                                        {kHoverFillColour, fill},
                                        {kFocusedFillColour, kScreen},
                                        {kHoverFocusedFillColour, kScreen},
                                        {kInactiveFillColour, kPanel},
                                        {kOutlineColour, kLine},
                                        {kHoverOutlineColour, kMuted},
                                        {kFocusedOutlineColour, kAccent},
                                        {kHoverFocusedOutlineColour, kAccent},
                                        {kInactiveOutlineColour, kRaised},
                                        {kListTextColour, graphics::kWhite},
                                        {kListBackground, kRaised},
                                        {kListFocusedTextColour, kAccent},
                                        {kListFocusedBackground, kFocus},
                                        {kListHoverBackground, kLine}};
    widget.ApplyAttributes(look);
  }

  gui::CPopupSelection& Popup(gui::CView& parent, std::vector<std::u16string> options, uint16_t current = 0) {
    auto& popup = Make<gui::CPopupSelection>(parent, {{kWidth, 226}, {kHeight, 35}, {kFocusable, true}});
    Paint(popup, kRaised);
    const gui::AttributeEntry arrow[] = {{kContentOffsetX, 3},
                                         {kArrowWidth, 20},
                                         {kArrowHeight, 20},
                                         {kTextX, 12},
                                         {kImageFile, pictures::kDropDownArrow},
                                         {kHoverImageFile, pictures::kDropDownArrowHover}};
    popup.ApplyAttributes(arrow);
    Load(popup, gui::OptionList{std::move(options)}, gui::VALUE_STRING_2, BytesOf(current));
    return popup;
  }

  gui::CEditBox& EditBox(gui::CView& parent, gui::ValueRecord limits, gui::ValueType type, Bytes value) {
    auto& box = Make<gui::CEditBox>(parent, {{kWidth, 226}, {kHeight, 35}, {kFocusable, true}, {kAutoCommit, true}});
    Paint(box, kScreen);
    Load(box, std::move(limits), type, value);
    return box;
  }

  gui::CToggleSwitch& Switch(gui::CView& parent, bool on) {
    using namespace pictures;
    auto& toggle = Make<gui::CToggleSwitch>(parent, {{kWidth, 122},
                                                     {kHeight, 29},
                                                     {kFocusable, true},
                                                     {kTextColour, kAmber},
                                                     {kInactiveTextColour, kDim},
                                                     {kOnId, kSwitchOn},
                                                     {kOffId, kSwitchOff},
                                                     {kHoverOnId, kSwitchOnHover},
                                                     {kHoverOffId, kSwitchOffHover},
                                                     {kFocusedOnId, kSwitchOnFocused},
                                                     {kFocusedOffId, kSwitchOffFocused},
                                                     {kHoverFocusedOnId, kSwitchOnFocused},
                                                     {kHoverFocusedOffId, kSwitchOffFocused},
                                                     {kPressedOnId, kSwitchOnGrayed},
                                                     {kPressedOffId, kSwitchOffGrayed}});
    Load(toggle, {}, gui::VALUE_BOOLEAN, BytesOf(on));
    return toggle;
  }

  template <typename Control>
  Control& DateOrTime(gui::CView& parent, const efi::Time& time) {
    using namespace pictures;
    auto& control = Make<Control>(parent, {{kWidth, 192},
                                           {kHeight, 24},
                                           {kFitHeight, true},
                                           {kFocusable, true},
                                           {kFontSize, 14},
                                           {kTextColour, graphics::kWhite},
                                           {kFocusedTextColour, kAccent},
                                           {kInactiveTextColour, kDim},
                                           {kFieldWidth, 56},
                                           {kFieldHeight, 24},
                                           {kHorizontalGap, 12},
                                           {kVerticalGap, 4},
                                           {kUpId, kStepUp},
                                           {kHoverUpId, kStepUpLit},
                                           {kDownId, kStepDown},
                                           {kHoverDownId, kStepDownLit},
                                           {kSetId, kEditorButton},
                                           {kHoverSetId, kEditorButtonHover},
                                           {kFocusedSetId, kEditorButtonFocused},
                                           {kCancelId, kEditorButton},
                                           {kHoverCancelId, kEditorButtonHover}});
    Load(control, {}, std::is_same_v<Control, gui::CDateControl> ? gui::VALUE_DATE : gui::VALUE_TIME, BytesOf(time));
    return control;
  }

  // A row of a setup page with a prompt; gives the view that its value goes into.
  gui::CView& Row(gui::CWidget& list) {
    auto& row = Make<gui::CSetupItemRow>(list, {{kWidth, 700}, {kHeight, kRowHeight}, {kFocusedBackground, kFocus}});
    Make<gui::CTextItem>(row, {{kWidth, 400}, {kHeight, kRowHeight}, {kTextColour, graphics::kWhite}}, u"Prompt");
    return *row.GetContentView();
  }

  void Load(gui::CWidget& widget, gui::ValueRecord record, gui::ValueType type, Bytes value) {
    loaded_[widget.GetActionId()] = &widget;
    widget.Bind({.record = std::move(record), .value = gui::WidgetValue{type, value}, .state = widget.GetState()});
  }

  static std::vector<std::u16string> Numbered(size_t count) {
    std::vector<std::u16string> options;
    while (options.size() < count) options.push_back(Format(u"Option %d", options.size()));
    return options;
  }

  void Type(std::u16string_view keys) {
    for (const char16_t key : keys) Press(key);
  }

  // What an owner does with a new value.
  void Store(gui::ActionId id, const gui::WidgetEvent& event) {
    gui::CWidget* widget = loaded_[id].get();
    if (event.code != engine::ACTION_SELECT || !widget) return;
    if (const int* index = event.Get<int>()) widget->SetUserData(BytesOf(*index));
    if (const auto* time = event.Get<efi::Time>()) widget->SetUserData(BytesOf(*time));
    if (const auto* number = event.Get<uint64_t>()) widget->SetUserData(BytesOf(numbers_.emplace_back(*number)));
    if (const auto* text = event.Get<std::u16string_view>())
      widget->SetUserData(TerminatedBytesOf(texts_.emplace_back(*text)));
    widget->SetState(widget->GetState());
  }

  // The dialog takes the focus and gives it back.
  void RefuseEntry(gui::ActionId item) override {
    ++refusals_;
    if (const gui::CWidget* box = loaded_[item].get()) Focus(*box);
  }

  std::vector<uint64_t> numbers_;
  std::vector<std::u16string> texts_;
  int refusals_ = 0;

 private:
  std::map<gui::ActionId, WeakPtr<gui::CWidget>> loaded_;
};

}  // namespace velk::test
