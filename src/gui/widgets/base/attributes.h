// Attributes: the numbered settings from which a page's tables give each widget its place, look and behaviour.
#pragma once

#include <concepts>
#include <cstdint>
#include <span>
#include <string_view>
#include <type_traits>
#include <variant>

#include "base/bytes.h"
#include "graphics/colour.h"
#include "uefi/types.h"

namespace velk::gui {

// A picture is named either by a `File`, the GUID of a firmware file that holds it, or by an `Id` in a `Package`; the
// package is setup's own unless another is given. In the colours of the looks, 0 keeps the colour that was there.
enum class Attribute : uint16_t {
  // ---- Every widget
  kX = 301,
  kY = 302,
  kWidth = 303,
  kHeight = 304,
  kContentOffsetX = 322,
  kContentOffsetY = 323,
  kAlpha = 329,
  kFitHeight = 330,
  kFitWidth = 331,
  kFitBoth = 332,
  kFocusable = 335,
  kTrackFocus = 366,
  kKeyRedirect = 409,

  kText = 308,
  kFont = 309,
  kFontSize = 310,
  kTextColour = 305,
  kFocusedTextColour = 314,
  kInactiveTextColour = 315,
  kHoverTextColour = 316,
  kHoverFocusedTextColour = 317,
  // Of a button that is marked as current but does not have the focus.
  kAccentColour = 1024,
  // Of a list box: its highlighted row stays marked as the one chosen while the focus is elsewhere.
  kKeepsChoiceShown = 1026,

  kBackground = 306,
  kFocusedBackground = 336,
  kHoverBackground = 337,
  kHoverFocusedBackground = 338,
  kInactiveBackground = 339,

  // The frame lies 3 pixels inside the widget.
  kDrawFill = 393,
  kDrawOutline = 394,
  kDrawGlow = 395,
  kOutlineColour = 1000,
  kFocusedOutlineColour = 1001,
  kInactiveOutlineColour = 1002,
  kHoverOutlineColour = 1003,
  kHoverFocusedOutlineColour = 1004,
  kFillColour = 1005,
  kFocusedFillColour = 1006,
  kInactiveFillColour = 1007,
  kHoverFillColour = 1008,
  kHoverFocusedFillColour = 1009,

  kImageFile = 313,
  kFocusedImageFile = 324,
  kHoverImageFile = 326,
  kHoverFocusedImageFile = 327,
  kImagePackage = 367,
  kFocusedImagePackage = 368,
  kHoverImagePackage = 370,
  kHoverFocusedImagePackage = 371,
  kImageId = 372,
  kFocusedImageId = 373,
  kHoverImageId = 375,
  kHoverFocusedImageId = 376,

  kIconPackage = 377,
  kFocusedIconPackage = 378,
  kHoverIconPackage = 379,
  kHoverFocusedIconPackage = 380,
  kInactiveIconPackage = 381,
  kIconId = 382,
  kFocusedIconId = 383,
  kHoverIconId = 384,
  kHoverFocusedIconId = 385,
  kInactiveIconId = 386,

  // ---- Containers
  kDirection = 340,  // A `ListDirection`.
  kExtraSize = 341,
  kLeftInset = 342,
  kTopInset = 343,
  kHorizontalGap = 344,
  kVerticalGap = 345,
  kListStart = 346,
  kListSpacing = 347,
  kNavigationMode = 353,  // A `NavigationMode`.
  kRefreshPeriod = 354,   // In ticks of 100 ms.
  kClipChildren = 405,
  kActivateOnMove = 388,
  kNoWrap = 400,
  kRowDirection = 407,  // A `RowDirection`.

  // ---- Texts and buttons
  kTextAlign = 312,  // These two take an `Alignment`. A pop-up selection takes the first as vertical.
  kTextVerticalAlign = 328,
  kTextX = 333,
  kTextInset = 334,
  kFixedHeight = 402,
  kFitButtonToText = 349,
  kIconSize = 350,
  kLabelWidth = 351,
  kButtonStyle = 352,  // A `ButtonStyle`.
  kActivateOnFocus = 392,
  kLabelBackground = 396,
  kFocusedLabelBackground = 397,
  kReportWhenNotFocusable = 399,
  kToggleItem = 401,
  kWrapButtonText = 406,
  // One line, which ends in an ellipsis where it is too long for its box: for names that come from elsewhere.
  kShortenText = 410,
  kRemoveMarkerId = 604,
  kHotRemoveMarkerId = 605,
  // A picture at the right end of a text button, such as the handle by which a row is dragged.
  kEndMarkId = 606,

  // ---- Edit box, labelled picture
  kAutoCommit = 355,
  // The fill while an entry is being typed and not yet committed.
  kEditingFillColour = 1025,
  kLabelX = 403,
  kLabelY = 404,

  // ---- List box and pop-up selection
  kFitRows = 390,
  kMayOpenUpward = 391,
  kCloseOnOutsideRelease = 408,
  kArrowHeight = 512,
  kArrowWidth = 513,
  kListTextColour = 1010,
  kListBackground = 1011,
  kListFocusedTextColour = 1012,
  kListFocusedBackground = 1013,
  kListHoverTextColour = 1014,
  kListHoverBackground = 1015,
  kRowTextColour = 1016,
  kRowBackground = 1017,
  kRowFocusedTextColour = 1018,
  kRowFocusedBackground = 1019,
  kRowHoverTextColour = 1020,
  kRowHoverBackground = 1021,
  kRowHoverFocusedTextColour = 1022,
  kRowHoverFocusedBackground = 1023,

  // ---- Curves
  kFanRecord = 361,
  kChartOffsetX = 362,
  kChartOffsetY = 363,
  kPlotOriginX = 364,
  kPlotOriginY = 365,
  kCurveDisplay = 387,
  kCurveColour = 389,

  // ---- Tree node
  kExpandable = 348,
  kExpandedMarkId = 599,
  kCollapsedMarkId = 600,
  kNodeIconId = 602,
  kHotNodeIconId = 603,

  // ---- Dial gauge
  kDialFile = 514,
  kNeedleFile = 515,
  kNeedleShadowFile = 516,
  kStartAngle = 517,
  kEndAngle = 518,
  kDialPackage = 559,
  kNeedlePackage = 560,
  kNeedleShadowPackage = 561,
  kDialId = 562,
  kNeedleId = 563,
  kNeedleShadowId = 564,

  // ---- Toggle switch
  kSwitchStyle = 398,
  kOnFile = 501,
  kOffFile = 502,
  kPressedOnFile = 503,
  kPressedOffFile = 504,
  kHoverOnFile = 505,
  kHoverOffFile = 506,
  kFocusedOnFile = 507,
  kFocusedOffFile = 508,
  kHoverFocusedOnFile = 509,
  kHoverFocusedOffFile = 510,
  kOnPackage = 539,
  kOffPackage = 540,
  kPressedOnPackage = 541,
  kPressedOffPackage = 542,
  kHoverOnPackage = 543,
  kHoverOffPackage = 544,
  kHoverFocusedOnPackage = 545,
  kHoverFocusedOffPackage = 546,
  kFocusedOnPackage = 547,
  kFocusedOffPackage = 548,
  kOnId = 549,
  kOffId = 550,
  kPressedOnId = 551,
  kPressedOffId = 552,
  kHoverFocusedOnId = 553,
  kHoverFocusedOffId = 554,
  kHoverOnId = 555,
  kHoverOffId = 556,
  kFocusedOnId = 557,
  kFocusedOffId = 558,

  // ---- The editor of a date or a time
  kFieldWidth = 527,
  kFieldHeight = 528,
  kUpFile = 519,
  kHoverUpFile = 521,
  kFocusedUpFile = 522,
  kDownFile = 523,
  kHoverDownFile = 525,
  kFocusedDownFile = 526,
  kSetFile = 529,
  kHoverSetFile = 531,
  kFocusedSetFile = 532,
  kCancelFile = 533,
  kHoverCancelFile = 535,
  kFocusedCancelFile = 536,
  kUpPackage = 565,
  kHoverUpPackage = 567,
  kFocusedUpPackage = 568,
  kDownPackage = 569,
  kHoverDownPackage = 571,
  kFocusedDownPackage = 573,
  kSetPackage = 574,
  kHoverSetPackage = 576,
  kFocusedSetPackage = 577,
  kCancelPackage = 578,
  kHoverCancelPackage = 580,
  kFocusedCancelPackage = 581,
  kUpId = 582,
  kHoverUpId = 584,
  kFocusedUpId = 585,
  kDownId = 586,
  kHoverDownId = 588,
  kFocusedDownId = 589,
  kSetId = 590,
  kHoverSetId = 592,
  kFocusedSetId = 593,
  kCancelId = 594,
  kHoverCancelId = 596,
  kFocusedCancelId = 597,
};

// `{Attribute::kWidth, 130}`. Texts and records are not copied: they must last until the entry has been applied.
class AttributeEntry {
 public:
  template <typename Number>
    requires std::integral<Number> || std::is_enum_v<Number>
  constexpr AttributeEntry(Attribute attribute, Number number) : id{attribute}, value_{static_cast<uint32_t>(number)} {}
  constexpr AttributeEntry(Attribute attribute, const Guid& guid) : id{attribute}, value_{guid} {}
  constexpr AttributeEntry(Attribute attribute, std::u16string_view text) : id{attribute}, value_{text} {}
  constexpr AttributeEntry(Attribute attribute, Bytes record) : id{attribute}, value_{record} {}

  // A value of another kind reads as zero or as empty.
  constexpr int AsInt() const { return static_cast<int>(Get<uint32_t>()); }
  constexpr bool AsFlag() const { return Get<uint32_t>() != 0; }
  constexpr graphics::Colour AsColour() const { return Get<uint32_t>(); }
  constexpr uint16_t AsImageId() const { return static_cast<uint16_t>(Get<uint32_t>()); }
  template <typename Enum>
  constexpr Enum As() const {
    return static_cast<Enum>(Get<uint32_t>());
  }
  constexpr Guid AsGuid() const { return Get<Guid>(); }
  constexpr std::u16string_view AsText() const { return Get<std::u16string_view>(); }
  constexpr Bytes AsRecord() const { return Get<Bytes>(); }

  Attribute id;

 private:
  template <typename T>
  constexpr T Get() const {
    const T* value = std::get_if<T>(&value_);
    return value ? *value : T{};
  }

  std::variant<uint32_t, Guid, std::u16string_view, Bytes> value_;
};

// Applied in order.
using AttributeList = std::span<const AttributeEntry>;

// Takes a length from a table, which is designed for 1024 x 768, to the screen. Other entries stay as they are.
AttributeEntry ScaleToScreen(const AttributeEntry& entry);

}  // namespace velk::gui
