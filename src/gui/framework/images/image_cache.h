// Every picture of graphical setup is decoded once, on the first request, and kept until the driver ends.
#pragma once

#include <cstdint>
#include <string_view>

#include "base/bytes.h"
#include "base/ref_ptr.h"
#include "gui/framework/images/image.h"
#include "gui/framework/images/image_table.h"
#include "uefi/types.h"

namespace velk::gui {

// A request that cannot be met gives the placeholder, which is null unless a drive holds "invalid.png". Failures are
// not remembered: the next request tries again.
class CImageCache {
 public:
  CImageCache();

  // `name` is as `FsOpen` takes it.
  RefPtr<Image> GetByName(std::string_view name);

  // A picture of the board's image package `guid`; ids are cached without regard to the package. With id 0, `guid`
  // names a firmware file that is itself a picture.
  RefPtr<Image> GetById(const efi::Guid& guid, uint16_t id);

  // Copies raw ARGB colours into a new image, which takes the place of any other under `key`. Whoever still holds the
  // old image can go on showing it.
  RefPtr<Image> GetFromMemory(Bytes pixels, int width, int height, const efi::Guid& key);

 private:
  template <typename Decode>
  RefPtr<Image> FindOrDecode(ImageTable& table, Bytes key, Decode decode);

  RefPtr<Image> placeholder_;
  ImageTable by_name_;
  ImageTable by_id_;
  ImageTable by_file_;
  ImageTable from_memory_;
};

CImageCache& GetImageCache();

}  // namespace velk::gui
