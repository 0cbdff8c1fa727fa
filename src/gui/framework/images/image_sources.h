// The three places that encoded pictures come from. Each call decodes anew, and gives null for what is missing or
// damaged.
#pragma once

#include <cstdint>
#include <string_view>

#include "base/ref_ptr.h"
#include "gui/framework/images/image.h"
#include "uefi/types.h"

namespace velk::gui {

RefPtr<Image> DecodeImageFile(std::string_view name);
RefPtr<Image> DecodePackageImage(const efi::Guid& package, uint16_t id);
RefPtr<Image> DecodeFirmwareFileImage(const efi::Guid& file);

}  // namespace velk::gui
