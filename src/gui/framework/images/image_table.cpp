#include "gui/framework/images/image_table.h"

#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

// As in the standard containers. The default is to exit, which a driver cannot.
#define uthash_fatal(message) std::abort()
#include <uthash.h>

namespace velk::gui {

struct ImageTable::Entry {
  std::vector<std::byte> key;
  RefPtr<Image> image;
  UT_hash_handle hh;
};

ImageTable::~ImageTable() {
  while (entries_ != nullptr) {
    const std::unique_ptr<Entry> first{entries_};
    HASH_DEL(entries_, first.get());
  }
}

RefPtr<Image> ImageTable::Find(Bytes key) const {
  const Entry* entry = FindEntry(key);
  return entry != nullptr ? entry->image : nullptr;
}

void ImageTable::Put(Bytes key, RefPtr<Image> image) {
  Entry* entry = FindEntry(key);
  if (entry == nullptr) {
    entry = new Entry{.key = {key.begin(), key.end()}};
    HASH_ADD_KEYPTR(hh, entries_, entry->key.data(), entry->key.size(), entry);
  }
  entry->image = std::move(image);
}

ImageTable::Entry* ImageTable::FindEntry(Bytes key) const {
  Entry* entry = nullptr;
  HASH_FIND(hh, entries_, key.data(), key.size(), entry);
  return entry;
}

}  // namespace velk::gui
