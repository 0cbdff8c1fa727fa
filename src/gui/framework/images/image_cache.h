// Every picture of graphical setup is decoded once, on the first request, and kept until the cache ends. The driver's
// one object holds the cache, so that the pictures that the start-up's wait decodes serve every run of setup; a test
// that shows pictures makes one of its own.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "base/bytes.h"
#include "base/ref_ptr.h"
#include "gui/framework/images/image.h"
#include "gui/framework/images/image_table.h"
#include "uefi/types.h"

namespace velk::gui {

// A request that cannot be met gives the placeholder, which is null unless a drive holds "invalid.png". Failures are
// not remembered: the next request tries again. In use for the length of its scope; one made while another lasts
// stands in for it until it ends.
class [[nodiscard]] CImageCache {
 public:
  CImageCache();
  ~CImageCache();
  CImageCache(const CImageCache&) = delete;
  CImageCache& operator=(const CImageCache&) = delete;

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
  // Read at the first request that fails, when the drives are there, and kept whatever came of it.
  const RefPtr<Image>& Placeholder();

  std::optional<RefPtr<Image>> placeholder_;
  ImageTable by_name_;
  ImageTable by_id_;
  ImageTable by_file_;
  ImageTable from_memory_;
  CImageCache* enclosing_;
};

// The cache in use. The views ask for their pictures without a context of ours, so this is the way to it. There is
// always one while the driver or a test's own lasts.
CImageCache& GetImageCache();

}  // namespace velk::gui
