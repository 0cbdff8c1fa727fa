// How a widget looks in each of its states, as its attributes have set it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "gui/framework/text/text_label.h"
#include "gui/widgets/base/attributes.h"
#include "uefi/board/image_provider.h"

namespace velk::gui {

// Of the frames of buttons, list boxes, pop-up selections and edit boxes.
inline constexpr int kControlCornerRadius = 5;

enum class Look : uint8_t { kNormal, kFocused, kInactive, kHover, kHoverFocused };

template <typename T>
struct PerLook {
  std::array<T, 5> values{};

  T& operator[](Look look) { return values[std::to_underlying(look)]; }
  const T& operator[](Look look) const { return values[std::to_underlying(look)]; }
};

// Names a picture. A file comes before an id.
struct ImageSource {
  std::optional<Guid> file = std::nullopt;
  Guid package = efi::kSetupImagePackageGuid;
  uint16_t id = 0;

  bool IsSet() const { return file || id != 0; }
  RefPtr<Image> Load() const { return GetImageCache().GetById(file.value_or(package), file ? 0 : id); }
  // Gives the view the picture and switches it on. Returns false, and does nothing, if none is set.
  bool ShowIn(CView& view) const;
};

enum class ListDirection : int8_t { kUnset = -1, kVertical = 0, kHorizontal = 1 };

// Not yet scaled to the screen. Each container reads those that it needs.
struct LayoutParameters {
  ListDirection direction = ListDirection::kUnset;
  int extra_size = 0;
  int left_inset = 0;
  int top_inset = 0;
  int horizontal_gap = 0;
  int vertical_gap = 0;
  int start = 0;
  int spacing = 0;
};

// A colour of 0 is none.
struct WidgetStyle {
  static constexpr int kDefaultFontSize = 20;
  static constexpr int kDefaultLabelWidth = 300;
  static constexpr graphics::Colour kDefaultText = 0xFF404040;
  static constexpr graphics::Colour kDefaultHighlight = 0xFFF2B700;
  static constexpr graphics::Colour kDefaultFill = 0x33FFFFFF;
  static constexpr graphics::Colour kDefaultInactiveFill = 0x0CFFFFFF;

  PerLook<graphics::Colour> text{{kDefaultText}};
  PerLook<graphics::Colour> background;
  PerLook<graphics::Colour> outline{{graphics::kWhite, kDefaultHighlight, 0, kDefaultHighlight}};
  PerLook<graphics::Colour> fill{{kDefaultFill, kDefaultFill, kDefaultInactiveFill, kDefaultFill}};
  graphics::Colour accent = 0;
  PerLook<ImageSource> image;
  PerLook<ImageSource> icon;
  std::u16string caption;
  std::optional<Guid> font;
  // 0 leaves the size to the widget's class.
  int font_size = 0;
  LayoutParameters layout;

  // Stores the entry if it is one of the above.
  void Take(const AttributeEntry& entry);
  // Forgets what a new list of attributes replaces: the picture files, the caption and the font.
  void FreeImageSources();

  bool HasIcon() const;
  // Hands on the font and its size, as far as they are set.
  void ApplyFontTo(CTextLabel& label) const;
};

// Both spare the view a new rendering when it has that colour already. A text colour of 0 changes nothing.
void UpdateTextColour(CView& view, graphics::Colour colour);
void UpdateBackground(CView& view, graphics::Colour colour);

}  // namespace velk::gui
