#include "gui/framework/images/image_sources.h"

#include <array>
#include <utility>

#include "graphics/decoders/image_decoder.h"
#include "gui/framework/files/file.h"
#include "platform/firmware_volume.h"
#include "platform/protocols.h"
#include "uefi/board/image_provider.h"

namespace velk::gui {
namespace {

// The ids that are asked for as frames. The ranges are a little wider than the animations; the board refuses the rest.
struct Animation {
  uint16_t lowest_id;
  uint16_t highest_id;
  uint16_t first_frame_id;
};

constexpr int32_t kFramesInAnimation = 28;
constexpr std::array kAnimations{
    Animation{.lowest_id = 2384, .highest_id = 2414, .first_frame_id = 2385},
    Animation{.lowest_id = 2415, .highest_id = 2444, .first_frame_id = 2415},
};

Status AskProvider(const efi::Guid& package, uint16_t id, const void** data, size_t* size) {
  const efi::ImageProviderProtocol* provider = TRY(LocateProtocol<efi::ImageProviderProtocol>());
  for (const Animation& animation : kAnimations) {
    if (animation.lowest_id <= id && id <= animation.highest_id) {
      return provider->ReadFrame(&package, id, kFramesInAnimation, id - animation.first_frame_id, data, size);
    }
  }
  return provider->ReadImage(&package, id, data, size);
}

RefPtr<Image> Decode(Bytes file) {
  Result<graphics::Bitmap> bitmap = graphics::DecodeImage(file);
  return bitmap ? MakeRef<Image>(*std::move(bitmap)) : nullptr;
}

RefPtr<Image> DecodeIfRead(const Result<Buffer>& file) { return file ? Decode(*file) : nullptr; }

}  // namespace

RefPtr<Image> DecodeImageFile(std::string_view name) { return DecodeIfRead(FsReadWholeFile(name)); }

RefPtr<Image> DecodePackageImage(const efi::Guid& package, uint16_t id) {
  const void* data = nullptr;
  size_t size = 0;
  if (AskProvider(package, id, &data, &size) != Status::kSuccess || data == nullptr) return nullptr;
  return Decode(BytesAt(data, size));
}

RefPtr<Image> DecodeFirmwareFileImage(const efi::Guid& file) { return DecodeIfRead(ReadFirmwareVolumeFile(file)); }

}  // namespace velk::gui
