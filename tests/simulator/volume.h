// A firmware volume that tests fill section by section.
#pragma once

#include <map>

#include "platform/device_path.h"
#include "simulator/variables.h"
#include "uefi/firmware_volume.h"

namespace velk::sim {

class Volume : public Device<Volume> {
 public:
  Volume();

  // Appends to the sections of `file`, which comes into being with its first.
  void AddSection(const Guid& file, efi::SectionType type, Bytes data);
  // Adds every file of a packed volume.
  void AddFiles(Bytes packed_volume);
  void RemoveFile(const Guid& file) { files_.erase(file); }

  DevicePath PathOf(const Guid& file) const;
  efi::Handle handle() const { return handle_; }

  struct Section {
    efi::SectionType type;
    ByteVector data;
  };

 private:
  void AddSections(const Guid& file, Bytes packed_sections);
  Status ReadFile(const Guid* name, void** buffer, size_t* size, uint8_t* file_type, uint32_t* attributes,
                  uint32_t* authentication);
  Status ReadSection(const Guid* name, efi::SectionType type, size_t instance, void** buffer, size_t* size,
                     uint32_t* authentication);

  efi::FirmwareVolume2Protocol protocol_;
  efi::Handle handle_;
  std::map<Guid, std::vector<Section>> files_;
};

}  // namespace velk::sim
