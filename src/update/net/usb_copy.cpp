#include "update/net/usb_copy.h"

#include <array>

#include "platform/debug.h"
#include "platform/device_path.h"
#include "platform/file_system_list.h"
#include "platform/protocols.h"
#include "update/net/zip_entry.h"

namespace velk::update {
namespace {

// A USB port of a root-port controller: the drive's path begins with these nodes.
constexpr std::array kUsbRootPath{efi::NodeKind::kAcpi, efi::NodeKind::kPci, efi::NodeKind::kUsb};

bool IsRootPortUsbDrive(efi::Handle volume) {
  const auto path = DevicePath::OfHandle(volume);
  if (!path) return false;
  const auto nodes = path->nodes();
  if (nodes.size() < kUsbRootPath.size()) return false;
  for (size_t index = 0; index < kUsbRootPath.size(); ++index) {
    if (nodes[index].kind != kUsbRootPath[index]) return false;
  }
  return true;
}

Status WriteTo(efi::Handle volume, std::u16string_view name, Bytes image) {
  const OpenFile root = TRY(OpenFile::OpenVolume(volume));
  OpenFile file = TRY(root.Open(std::u16string{u"\\"} + std::u16string{name}, kFileModeCreateNew));
  TRY(file.Write(image));
  // A longer file that was there before keeps no tail.
  TRY(file.SetSize(image.size()));
  return std::move(file).Close();
}

}  // namespace

Status CopyImageToUsbDrives(std::u16string_view name, Bytes image, const ImageCheck& accept) {
  const std::u16string file_name = CapsuleFileName(name);
  if (file_name.empty() || !accept || !accept(image)) {
    DebugPrint(u"Network: the download is not copied to USB drives");
    return Status::kSuccess;
  }
  Status last = Status::kNotFound;
  for (const efi::Handle volume : HandlesWith(efi::SimpleFileSystemProtocol::kGuid)) {
    if (!IsRootPortUsbDrive(volume)) continue;
    last = WriteTo(volume, file_name, image);
    LogFailure(u"Network: copying the download to a USB drive", last);
  }
  return last;
}

}  // namespace velk::update
