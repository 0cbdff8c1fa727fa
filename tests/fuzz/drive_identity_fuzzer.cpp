// Hands arbitrary IDENTIFY data, of any size, to the reading of a drive's model and capacity. The model is the field's
// characters in their order, without its padding, and ATAPI is the top bit of the first word.
#include <algorithm>
#include <vector>

#include "fuzz/fuzzing.h"
#include "platform/drive_identity.h"
#include "simulator/firmware.h"
#include "uefi/disk_info.h"

namespace velk {
namespace {

constexpr size_t kModelOffset = 54;
constexpr size_t kModelSize = 40;
constexpr uint16_t kAtapi = 1 << 15;

// Answers as a controller's driver does: the whole data, or the size that it needs.
struct IdentifyingDrive : efi::DiskInfoProtocol {
  IdentifyingDrive() : efi::DiskInfoProtocol{} {
    Identify = [](DiskInfoProtocol* self, void* data, uint32_t* size) EFIAPI {
      const Bytes answer = static_cast<IdentifyingDrive*>(self)->answer;
      const bool fits = answer.size() <= *size;
      *size = static_cast<uint32_t>(answer.size());
      if (!fits) return Status::kBufferTooSmall;
      std::ranges::copy(answer, static_cast<std::byte*>(data));
      return Status::kSuccess;
    };
  }

  Bytes answer;
};

std::byte ByteOf(const std::vector<std::byte>& data, size_t offset) {
  return offset < data.size() ? data[offset] : std::byte{};
}

void CheckModel(std::u16string_view model, const std::vector<std::byte>& data) {
  fuzz::Require(model.size() <= kModelSize && !model.ends_with(u' '));
  for (size_t i = 0; i < model.size(); ++i) {
    fuzz::Require(model[i] != 0 && model[i] == std::to_integer<char16_t>(ByteOf(data, kModelOffset + (i ^ 1))));
  }
}

}  // namespace
}  // namespace velk

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace velk;
  static sim::Firmware firmware;
  static auto& drive = *new IdentifyingDrive;
  static const efi::Handle handle = firmware.handles.Install(drive);
  const std::vector<std::byte> answer{std::from_range, BytesAt(data, size)};
  drive.answer = answer;

  const auto identity = IdentifyDrive(handle);
  fuzz::Require(static_cast<bool>(identity));
  CheckModel(identity->model, answer);
  const auto first_word = LoadUnsigned(std::array{ByteOf(answer, 0), ByteOf(answer, 1)});
  fuzz::Require(identity->is_atapi == ((first_word & kAtapi) != 0));
  return 0;
}
