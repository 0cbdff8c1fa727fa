#include "gui/frontend/advanced/form_page_look.h"

#include "gui/frontend/forms/control_items.h"
#include "gui/frontend/theme.h"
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

constexpr auto kRow = Join(Size(kRowWidth, kRowHeight), Insets(kTextLeft, (kRowHeight - kItemHeight) / 2));
constexpr auto kActiveRow = Join(kRow, Set(Attribute::kFocusedImageId, pictures::kRowFocus), Set(Attribute::kHoverImageId, pictures::kRowHover));

constexpr auto PromptOfWidth(int width) { return Join(Size(width, kItemHeight), theme::Font(theme::kPromptSize), theme::kMiddle); }
constexpr int kFullWidth = kRowWidth - 2 * kTextLeft;

constexpr auto kValue = Join(Size(kValueWidth, kItemHeight), theme::Font(theme::kValueSize));
constexpr auto kPlainValue = Join(kValue, theme::Font(theme::kValueSize, theme::kMuted), theme::kMiddle, Set(Attribute::kContentOffsetX, 3));

constexpr auto kLook = AttributeTable(
    Node(kFormPage, Bounds(0, 0, 742, 468), Background(theme::kPanel)),
    Node(kFormList, Bounds(0, 0, 742, 468)),
    Node(kBackRow, kActiveRow, Insets(kTextLeft - 8, 2)),
    Node(kBackArrow, Size(kArrowWidth + 8, kItemHeight), Picture(pictures::kBackArrow)),
    Node(kBackButton, PromptOfWidth(kFullWidth - kArrowWidth), Set(Attribute::kFont, theme::kMedium)),
    Node(kControlRow, kActiveRow),
    Node(kLinkRow, kActiveRow),
    Node(kPassiveRow, kRow),
    Node(kLinkArrow, Size(kArrowWidth, kItemHeight), Picture(pictures::kLinkArrow)),
    Node(kLinkPrompt, PromptOfWidth(kFullWidth - kArrowWidth)),
    Node(kButtonPrompt, PromptOfWidth(kFullWidth)),
    Node(kPrompt, PromptOfWidth(kPromptWidth)),
    Node(kSubtitlePrompt, PromptOfWidth(kFullWidth), theme::Font(theme::kValueSize, theme::kAccent, theme::kMedium)),
    Node(kSeparator, Size(kFullWidth, kItemHeight / 2), Set(Attribute::kTextColour, theme::kLine)),
    Node(kTextValue, kPlainValue),
    Node(kDateValue, kPlainValue),
    Node(kTimeValue, kPlainValue),
    Node(kOneOfValue, kValue, theme::Frame(theme::kRaised, theme::kRaised), theme::ListRows(theme::kRaised)),
    Node(kCheckboxValue, kValue),
    Node(kEditValue, kValue, theme::kEditBox, On(Attribute::kAutoCommit)));

}  // namespace

std::span<const AttributeRow> FormPageLook() { return kLook; }

}  // namespace velk::frontend
