#include "gui/frontend/advanced/form_page_look.h"

#include "gui/framework/text/text_layout.h"
#include "gui/frontend/forms/control_items.h"
#include "gui/frontend/items/theme.h"
#include "resources/picture_ids.h"

namespace velk::frontend {
namespace {

constexpr int kRowWidth = 728;
constexpr int kRowHeight = 39;
// The frame of a control lies three pixels inside its widget.
constexpr int kItemHeight = 35;
constexpr int kTextLeft = 16;
constexpr int kPromptWidth = 477;
constexpr int kValueWidth = 227;
constexpr int kArrowWidth = 18;
constexpr int kReadoutsWidth = 160;

constexpr auto kRow = Join(Size(kRowWidth, kRowHeight), Insets(kTextLeft, (kRowHeight - kItemHeight) / 2));
constexpr auto kActiveRow = Join(kRow, Set(Attribute::kFocusedImageId, pictures::kRowFocused),
                                 Set(Attribute::kHoverImageId, pictures::kRowHover));

constexpr auto PromptOfWidth(int width) {
  return Join(Size(width, kItemHeight), theme::Font(theme::kPromptSize), theme::kMiddle);
}
constexpr int kFullWidth = kRowWidth - 2 * kTextLeft;

constexpr auto kInsideFrame = Join(Set(Attribute::kContentOffsetX, 3), Set(Attribute::kContentOffsetY, 3));
constexpr auto kValue = Join(Size(kValueWidth, kItemHeight), theme::Font(theme::kValueSize));
constexpr auto kPlainValue =
    Join(kValue, theme::Font(theme::kValueSize, theme::kMuted), theme::kMiddle, Set(Attribute::kContentOffsetX, 3));

constexpr auto Readout(int width) {
  return Join(Size(width, kItemHeight), theme::Font(theme::kValueSize, theme::kMuted), theme::kMiddle);
}

constexpr auto kDropDown =
    Join(kValue, theme::Frame(theme::kRaised, theme::kBackground), theme::ListRows(theme::kRaised),
         theme::ActiveText(theme::kText, theme::kText), Set(Attribute::kInactiveFillColour, theme::kPanel),
         Set(Attribute::kContentOffsetX, 3), Set(Attribute::kTextX, 12), theme::kDropDownArrow);

constexpr auto kSwitch = Join(theme::kSwitch, kInsideFrame);

// With the arrows and the two buttons of its editor.
constexpr auto kDateOrTime = Join(
    Size(198, kItemHeight), Set(Attribute::kContentOffsetX, 3), Set(Attribute::kTextAlign, gui::TextAlignment::kStart),
    On(Attribute::kFitHeight), theme::Font(theme::kValueSize), Set(Attribute::kFocusedTextColour, theme::kAccent),
    Set(Attribute::kFieldWidth, 56), Set(Attribute::kFieldHeight, 24), Gaps(12, 4),
    Set(Attribute::kUpId, pictures::kStepUp), Set(Attribute::kHoverUpId, pictures::kStepUpLit),
    Set(Attribute::kDownId, pictures::kStepDown), Set(Attribute::kHoverDownId, pictures::kStepDownLit),
    Set(Attribute::kSetId, pictures::kEditorButton), Set(Attribute::kHoverSetId, pictures::kEditorButtonHover),
    Set(Attribute::kFocusedSetId, pictures::kEditorButtonFocused), Set(Attribute::kCancelId, pictures::kEditorButton),
    Set(Attribute::kHoverCancelId, pictures::kEditorButtonHover));

constexpr auto kSubtitleFont = theme::Font(theme::kValueSize, theme::kAccent, theme::kMedium);

constexpr auto kLook =
    AttributeTable(Node(kFormPage, Bounds(0, 0, 742, 468), Background(theme::kPanel)),
                   Node(kFormList, Bounds(0, 0, 742, 468)), Node(kBackRow, kRow, Insets(kTextLeft - 8, 2)),
                   Node(kBackArrow, Size(kArrowWidth + 8, kItemHeight), Picture(pictures::kBackArrow)),
                   // A heading, which goes back when it is clicked.
                   Node(kBackButton, PromptOfWidth(kFullWidth - kArrowWidth), Set(Attribute::kFont, theme::kMedium),
                        On(Attribute::kReportWhenNotFocusable)),
                   Node(kControlRow, kActiveRow), Node(kLinkRow, kActiveRow), Node(kPassiveRow, kRow),
                   Node(kLinkArrow, Size(kArrowWidth, kItemHeight), Picture(pictures::kLinkArrow)),
                   Node(kLinkPrompt, PromptOfWidth(kFullWidth - kArrowWidth)),
                   Node(kLinkPromptBeforeValue, PromptOfWidth(kPromptWidth - kArrowWidth)),
                   Node(kButtonPrompt, PromptOfWidth(kFullWidth)), Node(kPrompt, PromptOfWidth(kPromptWidth)),
                   Node(kPromptBeforeReadouts, PromptOfWidth(kPromptWidth - kReadoutsWidth)),
                   Node(kTimingReadout, Readout(kReadoutsWidth / 2)), Node(kVoltageReadout, Readout(kReadoutsWidth)),
                   Node(kSubtitlePrompt, PromptOfWidth(kFullWidth), kSubtitleFont),
                   Node(kSubtitleBeforeHeadings, PromptOfWidth(kPromptWidth - kReadoutsWidth), kSubtitleFont),
                   Node(kSeparator, Size(kFullWidth, kItemHeight), Set(Attribute::kTextColour, theme::kLine)),
                   Node(kTextValue, kPlainValue), Node(kDateValue, kDateOrTime), Node(kTimeValue, kDateOrTime),
                   Node(kOneOfValue, kDropDown), Node(kCheckboxValue, kSwitch),
                   Node(kEditValue, kValue, theme::kEditBox, On(Attribute::kAutoCommit)));

}  // namespace

std::span<const AttributeRow> FormPageLook() { return kLook; }

}  // namespace velk::frontend
