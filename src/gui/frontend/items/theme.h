// The colours, fonts and shared looks of every page and dialog.
#pragma once

#include "gui/framework/display/screen_factors.h"
#include "gui/framework/views/view.h"
#include "gui/frontend/items/attribute_table.h"
#include "resources/picture_ids.h"

namespace velk::frontend::theme {

// The colours are among the look colours, and the font files, `kRegular`, `kMedium` and `kWide`, among the look files.

inline constexpr int kLabelSize = 12;
inline constexpr int kValueSize = 14;
inline constexpr int kPromptSize = 15;
inline constexpr int kTabSize = 16;
inline constexpr int kTitleSize = 18;

constexpr auto Font(int size, Colour colour = kText, const Guid& font = kRegular) {
  return Join(Set(Attribute::kFont, font), Set(Attribute::kFontSize, size), Set(Attribute::kTextColour, colour),
              Set(Attribute::kInactiveTextColour, kDim));
}

// A text colour for each look in which the widget is focused or under the pointer.
constexpr auto ActiveText(Colour focused, Colour hover) {
  return Join(Set(Attribute::kFocusedTextColour, focused), Set(Attribute::kHoverFocusedTextColour, focused),
              Set(Attribute::kHoverTextColour, hover));
}

inline constexpr auto kWholeScreen = Bounds(0, 0, gui::kDesignWidth, gui::kDesignHeight);
inline constexpr auto kCentred = Set(Attribute::kTextAlign, gui::Alignment::kCentre);
inline constexpr auto kMiddle = Set(Attribute::kTextVerticalAlign, gui::Alignment::kCentre);

// A filled box with an outline that shows the focus and, more faintly, the pointer.
constexpr auto Frame(Colour fill, Colour focused_fill, Colour outline = kLine) {
  return Join(On(Attribute::kDrawFill), Set(Attribute::kFillColour, fill), Set(Attribute::kHoverFillColour, fill),
              Set(Attribute::kInactiveFillColour, fill), Set(Attribute::kFocusedFillColour, focused_fill),
              Set(Attribute::kHoverFocusedFillColour, focused_fill), On(Attribute::kDrawOutline),
              Set(Attribute::kOutlineColour, outline), Set(Attribute::kInactiveOutlineColour, kLine),
              Set(Attribute::kHoverOutlineColour, kMuted), Set(Attribute::kFocusedOutlineColour, kAccent),
              Set(Attribute::kHoverFocusedOutlineColour, kAccent), Set(Attribute::kDrawGlow, false));
}

inline constexpr auto kButton = Join(Size(130, 35), Font(kValueSize), kCentred, kMiddle, Frame(kRaised, kFocus, kDim));
inline constexpr auto kEditBox = Join(Font(kValueSize), Frame(kBackground, kBackground), Set(Attribute::kTextX, 14),
                                      Set(Attribute::kEditingFillColour, kFocus));

// The arrow at the right of a drop-down list's box.
inline constexpr auto kDropDownArrow = Join(Set(Attribute::kArrowWidth, 20), Set(Attribute::kArrowHeight, 20),
                                            Set(Attribute::kImageFile, pictures::kDropDownArrow),
                                            Set(Attribute::kHoverImageFile, pictures::kDropDownArrowHover));

// A two-state switch, with a picture for each look of each state.
inline constexpr auto kSwitch = Join(
    Size(122, 29), ActiveText(kAmber, kAmber), Font(kValueSize, kAmber), Set(Attribute::kOnId, pictures::kSwitchOn),
    Set(Attribute::kOffId, pictures::kSwitchOff), Set(Attribute::kHoverOnId, pictures::kSwitchOnHover),
    Set(Attribute::kHoverOffId, pictures::kSwitchOffHover), Set(Attribute::kFocusedOnId, pictures::kSwitchOnFocused),
    Set(Attribute::kFocusedOffId, pictures::kSwitchOffFocused),
    Set(Attribute::kHoverFocusedOnId, pictures::kSwitchOnFocused),
    Set(Attribute::kHoverFocusedOffId, pictures::kSwitchOffFocused),
    Set(Attribute::kPressedOnId, pictures::kSwitchOnGrayed), Set(Attribute::kPressedOffId, pictures::kSwitchOffGrayed));

// The rows of a list box or of a drop-down list.
constexpr auto ListRows(Colour background) {
  return Join(Set(Attribute::kListTextColour, kText), Set(Attribute::kListBackground, background),
              Set(Attribute::kListFocusedTextColour, kAccent), Set(Attribute::kListFocusedBackground, kFocus),
              Set(Attribute::kListHoverTextColour, kText), Set(Attribute::kListHoverBackground, kLine),
              Set(Attribute::kRowHoverFocusedTextColour, kAccent), Set(Attribute::kRowHoverFocusedBackground, kFocus));
}

}  // namespace velk::frontend::theme
