#include "gui/widgets/base/widget_style.h"

#include <algorithm>

namespace velk::gui {
namespace {

using enum Attribute;

// The attribute that sets one thing for each look, in the order of `Look`.
using LookAttributes = std::array<std::optional<Attribute>, 5>;

constexpr LookAttributes kTextColours{kTextColour, kFocusedTextColour, kInactiveTextColour, kHoverTextColour,
                                      kHoverFocusedTextColour};
constexpr LookAttributes kBackgrounds{kBackground, kFocusedBackground, kInactiveBackground, kHoverBackground,
                                      kHoverFocusedBackground};
constexpr LookAttributes kOutlines{kOutlineColour, kFocusedOutlineColour, kInactiveOutlineColour, kHoverOutlineColour,
                                   kHoverFocusedOutlineColour};
constexpr LookAttributes kFills{kFillColour, kFocusedFillColour, kInactiveFillColour, kHoverFillColour,
                                kHoverFocusedFillColour};
constexpr LookAttributes kImageFiles{kImageFile, kFocusedImageFile, std::nullopt, kHoverImageFile,
                                     kHoverFocusedImageFile};
constexpr LookAttributes kImagePackages{kImagePackage, kFocusedImagePackage, std::nullopt, kHoverImagePackage,
                                        kHoverFocusedImagePackage};
constexpr LookAttributes kImageIds{kImageId, kFocusedImageId, std::nullopt, kHoverImageId, kHoverFocusedImageId};
constexpr LookAttributes kIconPackages{kIconPackage, kFocusedIconPackage, kInactiveIconPackage, kHoverIconPackage,
                                       kHoverFocusedIconPackage};
constexpr LookAttributes kIconIds{kIconId, kFocusedIconId, kInactiveIconId, kHoverIconId, kHoverFocusedIconId};

constexpr std::pair<Attribute, int LayoutParameters::*> kLayoutLengths[] = {
    {kExtraSize, &LayoutParameters::extra_size},     {kLeftInset, &LayoutParameters::left_inset},
    {kTopInset, &LayoutParameters::top_inset},       {kHorizontalGap, &LayoutParameters::horizontal_gap},
    {kVerticalGap, &LayoutParameters::vertical_gap}, {kListStart, &LayoutParameters::start},
    {kListSpacing, &LayoutParameters::spacing}};

// The member of `values` that the entry sets, or null.
template <typename T>
T* Select(PerLook<T>& values, const LookAttributes& attributes, const AttributeEntry& entry) {
  const auto found = std::ranges::find(attributes, entry.id);
  return found == attributes.end() ? nullptr : &values.values[static_cast<size_t>(found - attributes.begin())];
}

void TakeColour(WidgetStyle& style, const AttributeEntry& entry) {
  for (graphics::Colour* colour :
       {Select(style.text, kTextColours, entry), Select(style.background, kBackgrounds, entry),
        Select(style.outline, kOutlines, entry), Select(style.fill, kFills, entry)}) {
    if (colour) *colour = entry.AsColour();
  }
  if (entry.id == kAccentColour) style.accent = entry.AsColour();
}

void TakePicture(WidgetStyle& style, const AttributeEntry& entry) {
  if (auto* image = Select(style.image, kImageFiles, entry)) image->file = entry.AsGuid();
  if (auto* image = Select(style.image, kImagePackages, entry)) image->package = entry.AsGuid();
  if (auto* image = Select(style.image, kImageIds, entry)) image->id = entry.AsImageId();
  if (auto* icon = Select(style.icon, kIconPackages, entry)) icon->package = entry.AsGuid();
  if (auto* icon = Select(style.icon, kIconIds, entry)) icon->id = entry.AsImageId();
}

void TakeLayoutParameter(LayoutParameters& layout, const AttributeEntry& entry) {
  if (entry.id == kDirection) layout.direction = entry.As<ListDirection>();
  for (const auto& [attribute, length] : kLayoutLengths) {
    if (entry.id == attribute) layout.*length = entry.AsInt();
  }
}

}  // namespace

bool ImageSource::ShowIn(CView& view) const {
  if (!IsSet()) return false;
  RefPtr<Image> image = Load();
  if (!view.ShowsImage()) view.SetShowImage(true);
  if (view.GetImage() != image.get()) view.SetImage(std::move(image));
  return true;
}

void WidgetStyle::Take(const AttributeEntry& entry) {
  TakeColour(*this, entry);
  TakePicture(*this, entry);
  TakeLayoutParameter(layout, entry);
  if (entry.id == kText) caption = entry.AsText();
  if (entry.id == kFont) font = entry.AsGuid();
  if (entry.id == kFontSize) font_size = entry.AsInt();
}

void WidgetStyle::FreeImageSources() {
  for (ImageSource& source : image.values) source.file.reset();
  caption.clear();
  font.reset();
}

bool WidgetStyle::HasIcon() const { return std::ranges::any_of(icon.values, &ImageSource::IsSet); }

void WidgetStyle::ApplyFontTo(CTextLabel& label) const {
  if (font) label.EditStyle().font_id = font;
  if (font_size != 0) label.EditStyle().size = font_size;
}

void UpdateTextColour(CView& view, graphics::Colour colour) {
  if (colour != 0 && colour != view.GetForegroundColour()) view.SetForegroundColour(colour);
}

void UpdateBackground(CView& view, graphics::Colour colour) {
  if (colour != view.GetBackgroundColour()) view.SetBackgroundColour(colour);
}

}  // namespace velk::gui
