#include "gui/framework/images/image_cache.h"

#include <utility>

#include "gui/framework/images/image_sources.h"

namespace velk::gui {
namespace {

constexpr std::string_view kPlaceholderName = "file://invalid.png";
constexpr size_t kLongestName = 255;
constexpr uint16_t kFirmwareFileId = 0;

// Set and reset only by the instances themselves, in the order in which they begin and end.
// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables): the instances alone write it, as they come and go
CImageCache* image_cache_in_use = nullptr;

}  // namespace

CImageCache::CImageCache() : enclosing_{std::exchange(image_cache_in_use, this)} {}

CImageCache::~CImageCache() { image_cache_in_use = enclosing_; }

const RefPtr<Image>& CImageCache::Placeholder() {
  if (!placeholder_) placeholder_ = DecodeImageFile(kPlaceholderName);
  return *placeholder_;
}

template <typename Decode>
RefPtr<Image> CImageCache::FindOrDecode(ImageTable& table, Bytes key, Decode decode) {
  if (RefPtr<Image> known = table.Find(key)) return known;
  RefPtr<Image> image = decode();
  if (!image) return Placeholder();
  table.Put(key, image);
  return image;
}

RefPtr<Image> CImageCache::GetByName(std::string_view name) {
  if (name.size() > kLongestName) return Placeholder();
  return FindOrDecode(by_name_, std::as_bytes(std::span{name}), [name] { return DecodeImageFile(name); });
}

RefPtr<Image> CImageCache::GetById(const efi::Guid& guid, uint16_t id) {
  if (id == kFirmwareFileId)
    return FindOrDecode(by_file_, BytesOf(guid), [&] { return DecodeFirmwareFileImage(guid); });
  return FindOrDecode(by_id_, BytesOf(id), [&] { return DecodePackageImage(guid, id); });
}

RefPtr<Image> CImageCache::GetFromMemory(Bytes pixels, int width, int height, const efi::Guid& key) {
  Result<graphics::Bitmap> bitmap = graphics::Bitmap::FromColours(pixels, width, height);
  if (!bitmap) return Placeholder();
  RefPtr<Image> image = MakeRef<Image>(*std::move(bitmap));
  from_memory_.Put(BytesOf(key), image);
  return image;
}

CImageCache& GetImageCache() {
  // A picture asked for without a cache is a fault of the program, not of anything from outside.
  if (!image_cache_in_use) __builtin_trap();
  return *image_cache_in_use;
}

}  // namespace velk::gui
