#include "platform/drive_identity.h"

#include "base/buffer.h"
#include "base/text.h"
#include "platform/protocols.h"
#include "uefi/disk_info.h"

namespace velk {
namespace {

// The answer to ATA's IDENTIFY command is 256 words.
constexpr uint32_t kIdentifySize = 512;

struct Words {
  size_t first;
  size_t count = 1;
};

constexpr Words kConfiguration{0};
constexpr Words kModel{27, 20};
constexpr Words kSectors{60, 2};
constexpr Words kCommandSets{83};
constexpr Words kLongSectorCount{100, 4};
constexpr Words kSectorLayout{106};
constexpr Words kWordsPerSector{117, 2};

Bytes BytesIn(Bytes data, Words words) {
  return data.subspan(words.first * sizeof(uint16_t), words.count * sizeof(uint16_t));
}

uint64_t NumberIn(Bytes data, Words words) { return LoadUnsigned(BytesIn(data, words)); }

// Each word has its first character in the high byte.
std::u16string ModelOf(Bytes data) {
  const Bytes field = BytesIn(data, kModel);
  std::string model;
  for (size_t i = 0; i < field.size() && field[i ^ 1] != std::byte{0}; ++i) model += static_cast<char>(field[i ^ 1]);
  return Widen(model.erase(model.find_last_not_of(' ') + 1));
}

uint64_t CapacityOf(Bytes data) {
  constexpr uint64_t kUsualSectorSize = 512;
  constexpr uint16_t kHas48BitAddresses = 1 << 10;
  constexpr uint16_t kLayoutBits = 0xD000;
  constexpr uint16_t kValidWithLongSectors = 0x5000;
  if (!(NumberIn(data, kCommandSets) & kHas48BitAddresses)) return NumberIn(data, kSectors) * kUsualSectorSize;
  const bool has_long_sectors = (NumberIn(data, kSectorLayout) & kLayoutBits) == kValidWithLongSectors;
  const uint64_t sector_size = has_long_sectors ? NumberIn(data, kWordsPerSector) * sizeof(uint16_t) : kUsualSectorSize;
  return NumberIn(data, kLongSectorCount) * sector_size;
}

Result<Buffer> ReadIdentifyData(efi::DiskInfoProtocol& info) {
  uint32_t size = kIdentifySize;
  Buffer data = TRY(Buffer::Allocate(size));
  Status status = info.Identify(&info, data.data(), &size);
  if (status == Status::kBufferTooSmall && size > kIdentifySize) {
    TRY(data.Resize(size));
    status = info.Identify(&info, data.data(), &size);
  }
  TRY(status);
  return data;
}

}  // namespace

Result<DriveIdentity> IdentifyDrive(efi::Handle drive) {
  constexpr uint16_t kAtapi = 1 << 15;
  const Buffer data = TRY(ReadIdentifyData(*TRY(HandleProtocol<efi::DiskInfoProtocol>(drive))));
  return DriveIdentity{ModelOf(data), (NumberIn(data, kConfiguration) & kAtapi) != 0, CapacityOf(data)};
}

}  // namespace velk
