// A hash table from byte strings to images.
#pragma once

#include "base/bytes.h"
#include "base/ref_ptr.h"
#include "gui/framework/images/image.h"

namespace velk::gui {

class ImageTable {
 public:
  ImageTable() = default;
  ImageTable(const ImageTable&) = delete;
  ImageTable& operator=(const ImageTable&) = delete;
  ~ImageTable();

  // Null if there is none.
  RefPtr<Image> Find(Bytes key) const;
  // Replaces the image that `key` had.
  void Put(Bytes key, RefPtr<Image> image);

 private:
  struct Entry;

  Entry* FindEntry(Bytes key) const;

  Entry* entries_ = nullptr;
};

}  // namespace velk::gui
