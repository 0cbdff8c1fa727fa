#include "board/setup/oc_profile.h"

#include <algorithm>
#include <array>

#include "base/byte_reader.h"
#include "platform/firmware.h"
#include "platform/pool.h"
#include "platform/processor.h"
#include "platform/protocols.h"

namespace velk::board {
namespace {

constexpr std::array<char, 8> kMagic = {'V', 'E', 'L', 'K', 'O', 'C', 'P', '1'};
// "K700" in the file, which tells the board from others that write profiles of the same shape.
constexpr uint32_t kPlatform = 0x3030374B;

constexpr std::u16string_view kStoreName = u"VARSTORE_OCMR_SETTINGS_NAME";
constexpr Guid kStoreGuid = "C05FBA7D-7A92-49E0-BCEE-233B14DCA803"_guid;

struct ProfileHeader {
  std::array<char, 8> magic;
  uint32_t platform;
  uint8_t processor_generation;
  std::array<uint8_t, 3> reserved;
  uint32_t settings_size;
  uint32_t checksum;
};
static_assert(sizeof(ProfileHeader) == 24);

Result<uint32_t> Checksum(Bytes bytes) {
  uint32_t checksum = 0;
  TRY(BootServices().CalculateCrc32(bytes.data(), bytes.size(), &checksum));
  return checksum;
}

Result<MutableBytes> StoreInSetup() {
  auto* setup = FindProtocol<efi::SetupVariableInterface>();
  if (!setup) return Status::kNotFound;
  void* data = nullptr;
  size_t size = 0;
  const std::u16string name{kStoreName};
  TRY(setup->FindSetupVariableCache(name.c_str(), &kStoreGuid, &data, &size));
  return MutableBytes{static_cast<std::byte*>(data), size};
}

Status SaveProfile(size_t* size, void** data) {
  const MutableBytes store = TRY(StoreInSetup());
  const Buffer file = TRY(WriteOcProfile(store, OwnProfileIdentity()));
  PoolPtr<std::byte> copy = TRY(AllocatePool(file.size()));
  CopyBytes({copy.get(), file.size()}, file.bytes());
  *size = file.size();
  *data = copy.release();
  return Status::kSuccess;
}

Status LoadProfile(size_t size, const void* data) {
  const Bytes settings = TRY(ReadOcProfile(BytesAt(data, size), OwnProfileIdentity()));
  const MutableBytes store = TRY(StoreInSetup());
  if (settings.size() != store.size()) return efi::kProfileDamaged;
  CopyBytes(store, settings);
  return Status::kSuccess;
}

}  // namespace

ProfileIdentity OwnProfileIdentity() {
  return {.platform = kPlatform, .processor_generation = std::to_underlying(GetCpuGeneration())};
}

Result<Buffer> WriteOcProfile(Bytes settings, const ProfileIdentity& identity) {
  const ProfileHeader header{.magic = kMagic,
                             .platform = identity.platform,
                             .processor_generation = identity.processor_generation,
                             .reserved = {},
                             .settings_size = static_cast<uint32_t>(settings.size()),
                             .checksum = TRY(Checksum(settings))};
  Buffer file = TRY(Buffer::CopyOf(BytesOf(header)));
  TRY(file.Append(settings));
  return file;
}

Result<Bytes> ReadOcProfile(Bytes file, const ProfileIdentity& expected) {
  ByteReader reader{file};
  const Result<ProfileHeader> header = reader.Read<ProfileHeader>();
  if (!header || header->magic != kMagic || header->settings_size == 0 ||
      header->settings_size != reader.Rest().size() ||
      std::ranges::any_of(header->reserved, [](uint8_t byte) { return byte != 0; }))
    return efi::kProfileDamaged;
  const Result<uint32_t> checksum = Checksum(reader.Rest());
  if (!checksum || *checksum != header->checksum) return efi::kProfileDamaged;
  if (header->platform != expected.platform) return efi::kProfileForOtherPlatform;
  if (header->processor_generation != expected.processor_generation) return efi::kProfileForOtherProcessor;
  return reader.Rest();
}

Status EFIAPI ProvideOcProfile(efi::ProfileOperation operation, size_t* size, void** data) {
  if (!size || !data) return Status::kInvalidParameter;
  switch (operation) {
    case efi::ProfileOperation::kSave:
      return SaveProfile(size, data);
    case efi::ProfileOperation::kLoad:
      return *data ? LoadProfile(*size, *data) : Status::kInvalidParameter;
  }
  return Status::kUnsupported;
}

Status OpenOcProfilePage() {
  auto* setup = FindProtocol<efi::SetupVariableInterface>();
  if (!setup) return Status::kNotFound;
  return setup->LaunchOcProfilePage(reinterpret_cast<void*>(&ProvideOcProfile));
}

}  // namespace velk::board
