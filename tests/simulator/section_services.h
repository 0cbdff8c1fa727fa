// The firmware's services that expand sections: the standard decompression and GUID-defined extractions.
//
// The stand-in for the standard compression keeps its 8-byte header (stored and expanded size) and then holds the
// bytes unchanged; `Compress` makes such data. An extraction hands out what follows its section's data offset.
#pragma once

#include <deque>
#include <vector>

#include "base/buffer.h"
#include "simulator/device.h"
#include "simulator/variables.h"
#include "uefi/decompress.h"

namespace velk::sim {

class Decompression : public Device<Decompression> {
 public:
  Decompression();

  static ByteVector Compress(Bytes data);

  size_t calls = 0;

 private:
  Status GetInfo(const void* source, uint32_t source_size, uint32_t* destination_size, uint32_t* scratch_size);
  Status Decompress(const void* source, uint32_t source_size, void* destination, uint32_t destination_size,
                    void* scratch, uint32_t scratch_size);

  efi::DecompressProtocol protocol_;
};

class SectionExtractions : public Device<SectionExtractions> {
 public:
  // Installs an extraction for sections defined by `guid`, which reports `authentication`.
  void Add(const Guid& guid, uint32_t authentication = 0);

  // The GUID of each section that was extracted.
  std::vector<Guid> extracted;

 private:
  struct Extraction {
    efi::GuidedSectionExtractionProtocol protocol;
    Guid guid;
    uint32_t authentication;
  };

  static Status EFIAPI ExtractSection(efi::GuidedSectionExtractionProtocol* self, const void* input_section,
                                      void** output, size_t* output_size, uint32_t* authentication_status);

  std::deque<Extraction> extractions_;
};

}  // namespace velk::sim
