// Loading and starting images. A simulated program is a host function; its file holds only a token that names it.
#pragma once

#include <csetjmp>
#include <deque>
#include <functional>
#include <list>

#include "platform/device_path.h"
#include "simulator/variables.h"
#include "uefi/loaded_image.h"

namespace velk::sim {

struct Program {
  std::function<Status(efi::Handle image, efi::SystemTable* system_table)> entry;
  // A driver stays loaded when its entry succeeds; an application never does.
  bool is_driver = false;
  // The image's "HII" resource, if it has one.
  ByteVector package_list;
  // kSecurityViolation loads the image but forbids starting it; any other failure loads nothing.
  Status load_status = Status::kSuccess;
};

class Images : public Device<Images> {
 public:
  explicit Images(efi::SystemTable& system_table);

  // The content for the program's file: put it on a drive, or into a PE32 section of the volume.
  ByteVector AddProgram(Program program);
  // Loads `program` as if from `path`, without a file.
  efi::Handle Load(const Program& program, const DevicePath& path, efi::Handle parent = nullptr);

  size_t loaded_count() const { return images_.size(); }

  // As the machine goes: each image that can be unloaded ends, the newest first, while the devices are still there.
  void UnloadDrivers();

  // The path of every LoadImage call so far.
  std::vector<DevicePath> requests;

 private:
  struct Image {
    Program program;
    DevicePath file_path;
    efi::LoadedImageProtocol protocol;
    efi::Handle handle;
  };

  Status LoadImage(efi::Boolean boot_policy, efi::Handle parent, const efi::DevicePathProtocol* path,
                   const void* source, size_t size, efi::Handle* image);
  Status StartImage(efi::Handle handle, size_t* exit_data_size, char16_t** exit_data);
  Status UnloadImage(efi::Handle handle);
  // Returns only when it fails: otherwise the image's StartImage returns `status`.
  Status Exit(efi::Handle handle, Status status, size_t exit_data_size, char16_t* exit_data);

  // An image that has been started and has not returned, with what Exit hands to its StartImage.
  struct Running {
    efi::Handle handle;
    std::jmp_buf* exit;
    Status status = Status::kSuccess;
    size_t exit_data_size = 0;
    char16_t* exit_data = nullptr;
  };

  efi::SystemTable& system_table_;
  std::deque<Program> programs_;
  std::list<Image> images_;
  std::vector<Running> running_;
};

}  // namespace velk::sim
