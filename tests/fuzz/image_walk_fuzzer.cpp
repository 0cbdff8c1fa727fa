// Searches arbitrary bytes, as a capsule file or a bare image, for the flash driver: through volumes, files, nested
// volumes, GUID-defined, compressed and LZMA sections, every length and offset taken from the input. What is found
// lies within its section, and the same bytes give the same answer again.
#include "fuzz/fuzzing.h"
#include "simulator/firmware.h"
#include "simulator/section_services.h"
#include "uefi/board/flash.h"
#include "update/image_walk.h"

namespace velk {
namespace {

struct Outcome {
  Status status;
  size_t size = 0;
  bool operator==(const Outcome&) const = default;
};

Outcome Search(Bytes image, const std::optional<Guid>& file) {
  update::ImageWalk walk;
  const auto found = walk.FindFileSection(image, file, efi::SectionType::kPe32);
  if (!found) return {found.status()};
  const update::FoundSection& section = *found;
  fuzz::Require(section.data.data() >= section.whole.data() &&
                section.data.data() + section.data.size() == section.whole.data() + section.whole.size());
  return {Status::kSuccess, section.data.size()};
}

}  // namespace
}  // namespace velk

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace velk;
  static sim::Firmware firmware;
  static sim::Decompression decompression;
  static sim::SectionExtractions& extractions = [] -> sim::SectionExtractions& {
    auto& made = *new sim::SectionExtractions;
    made.Add(update::kSectionExtractions[0]);
    return made;
  }();
  const Bytes file = BytesAt(data, size);
  const update::CapsuleLayout layout = update::ReadCapsuleLayout(file);
  fuzz::Require(layout.image.data() >= file.data() && layout.image.data() + layout.image.size() == file.data() + size);
  const Outcome first = Search(layout.image, efi::kFlashDriverFileGuid);
  fuzz::Require(Search(layout.image, efi::kFlashDriverFileGuid) == first);
  Search(file, std::nullopt);
  extractions.extracted.clear();
  return 0;
}
