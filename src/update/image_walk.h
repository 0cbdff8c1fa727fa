// Searching a firmware image for a file and for a section of a file, through nested volumes and through the sections
// that the running firmware knows how to expand. Every length and offset comes from the image, so each is checked
// against the bytes around it; whatever does not fit counts as not found.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "base/buffer.h"
#include "platform/pool.h"
#include "uefi/firmware_volume.h"

namespace velk::update {

// The GUID-defined sections that a search expands: those of the running firmware's own extraction services. Any
// other is passed over, for its definition GUID would make the search call whatever protocol the file names.
inline constexpr std::array kSectionExtractions = {
    "FC1BCDB0-7D31-49AA-936A-A4600D9DD083"_guid,  // checked against a CRC-32
};

// A file that begins with the firmware-capsule header, how the rest of the update sees it.
struct CapsuleLayout {
  // From the image offset to the end; the whole file when there is no header.
  Bytes image;
  // The file begins like a capsule, but its stored length is not its length: nothing in it may be loaded.
  bool stored_length_differs = false;
};
CapsuleLayout ReadCapsuleLayout(Bytes file);

// A section as found: the whole of it, and what follows its header.
struct FoundSection {
  Bytes whole;
  Bytes data;
};

// One search. What it expands stays with it, for found sections may point into that.
class ImageWalk {
 public:
  // Sections are nested at most this deep, volumes in files included.
  static constexpr int kDeepestNesting = 8;
  // The most that one search expands in all, failed attempts and what each attempt works in included, so that a small
  // image can claim neither the memory nor the time.
  static constexpr size_t kMostExpandedBytes = 64 * 1024 * 1024;

  // The whole file, header included.
  Result<Bytes> FindFileInImage(Bytes image, const Guid& file);
  // In the file named `file` of the image, or in `sections` themselves when no file is named.
  Result<FoundSection> FindFileSection(Bytes buffer, const std::optional<Guid>& file, efi::SectionType type);

 private:
  Result<Bytes> FindInVolumes(Bytes image, const Guid& file, int depth);
  Result<Bytes> FindInVolume(Bytes volume, const Guid& file, int depth);
  Result<FoundSection> FindSectionInFile(Bytes file, efi::SectionType type, int depth);
  Result<FoundSection> FindInSections(Bytes sections, efi::SectionType type, int depth);
  Result<FoundSection> SearchGuidedSection(const FoundSection& section, efi::SectionType type, int depth);
  Result<FoundSection> ExtractCompressedSection(const FoundSection& section, efi::SectionType type, int depth);
  // Counts `size` against the most that a search may expand.
  Status Charge(size_t size);
  Bytes Keep(Buffer expanded);
  Result<Bytes> Keep(PoolPtr<std::byte> expanded, size_t size);

  std::vector<Buffer> expanded_;
  std::vector<PoolPtr<std::byte>> extracted_;
  size_t expanded_bytes_ = 0;
};

}  // namespace velk::update
