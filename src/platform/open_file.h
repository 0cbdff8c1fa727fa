// An owner of an open file or folder on a drive.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "base/buffer.h"
#include "uefi/file_system.h"

namespace velk {

// Closes when it is destroyed. A file may outlive the folder that it was opened from.
class OpenFile {
 public:
  // The root folder of the file system on `volume`.
  static Result<OpenFile> OpenVolume(efi::Handle volume);

  // `path` starts at this folder, or at the root if it begins with a backslash.
  Result<OpenFile> Open(std::u16string_view path, uint64_t mode = efi::kFileModeRead) const;

  // Tells how many bytes arrived, which at the end of the file are fewer than asked for.
  Result<size_t> Read(MutableBytes buffer);
  // Fails with kVolumeFull if not all of `bytes` were taken.
  Status Write(Bytes bytes);
  Status SetPosition(uint64_t position);
  // Cuts the file, or grows it, to `size` bytes.
  Status SetSize(uint64_t size);
  // Writes out what the firmware still buffers, so that a failure to store it shows here and not only at the close.
  Status Flush();
  // A new name in the same folder.
  Status Rename(std::u16string_view name);
  // The next entry of a folder, as a `FileInfo` followed by the name; empty after the last one.
  Result<Buffer> ReadEntry();

  // Both end the file, and only they tell whether the firmware let go of it cleanly: a write may still be in its
  // buffers until the close.
  Status Close() &&;
  Status Delete() &&;

  Result<efi::FileInfo> Info() const;
  // The label of the volume that the file is on.
  Result<std::u16string> VolumeLabel() const;

  efi::FileProtocol* get() const { return file_.get(); }

 private:
  struct Closer {
    void operator()(efi::FileProtocol* file) const {
      Ignore(file->Close(file), "nothing more can be done about a release that fails");
    }
  };

  explicit OpenFile(efi::FileProtocol* file) : file_{file} {}

  Result<Buffer> ReadInfo(const Guid& type) const;

  std::unique_ptr<efi::FileProtocol, Closer> file_;
};

}  // namespace velk
