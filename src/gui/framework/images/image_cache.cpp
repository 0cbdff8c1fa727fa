#include "gui/framework/images/image_cache.h"

#include <utility>

#include "gui/framework/images/image_sources.h"

namespace velk::gui {
namespace {

constexpr std::string_view kPlaceholderName = "file://invalid.png";
constexpr size_t kLongestName = 255;
constexpr uint16_t kFirmwareFileId = 0;

}  // namespace

CImageCache::CImageCache() : placeholder_{DecodeImageFile(kPlaceholderName)} {}

template <typename Decode>
RefPtr<Image> CImageCache::FindOrDecode(ImageTable& table, Bytes key, Decode decode) {
  if (RefPtr<Image> known = table.Find(key)) return known;
  RefPtr<Image> image = decode();
  if (!image) return placeholder_;
  table.Put(key, image);
  return image;
}

RefPtr<Image> CImageCache::GetByName(std::string_view name) {
  if (name.size() > kLongestName) return placeholder_;
  return FindOrDecode(by_name_, std::as_bytes(std::span{name}), [name] { return DecodeImageFile(name); });
}

RefPtr<Image> CImageCache::GetById(const efi::Guid& guid, uint16_t id) {
  if (id == kFirmwareFileId)
    return FindOrDecode(by_file_, BytesOf(guid), [&] { return DecodeFirmwareFileImage(guid); });
  return FindOrDecode(by_id_, BytesOf(id), [&] { return DecodePackageImage(guid, id); });
}

RefPtr<Image> CImageCache::GetFromMemory(Bytes pixels, int width, int height, const efi::Guid& key) {
  Result<graphics::Bitmap> bitmap = graphics::Bitmap::FromColours(pixels, width, height);
  if (!bitmap) return placeholder_;
  RefPtr<Image> image = MakeRef<Image>(*std::move(bitmap));
  from_memory_.Put(BytesOf(key), image);
  return image;
}

CImageCache& GetImageCache() {
  // Lasts as long as the driver: the pictures that the start-up's wait decodes serve every run of setup.
  static CImageCache cache;
  return cache;
}

}  // namespace velk::gui
