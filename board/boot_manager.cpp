/*
 * Writes a first set of boot options on a machine that has none, and later hands the boot to the
 * driver's start-up flow. For the options, volumes with a boot file are collected and sorted, each
 * gets a numbered variable, and the boot order is written from the same numbers. The two public
 * functions share no state.
 */
#include "board/boot_manager.h"

#include <algorithm>

#include "base/product.h"
#include "base/sort.h"
#include "platform/debug.h"
#include "platform/device_path.h"
#include "platform/open_file.h"
#include "platform/protocols.h"
#include "platform/variables.h"
#include "uefi/block_io.h"
#include "uefi/board/startup_services.h"

namespace velk::board {
namespace {

constexpr std::u16string_view kBootFile = u"\\EFI\\BOOT\\BOOTX64.EFI";
constexpr VariableId kBootOrder{u"BootOrder"};
constexpr uint32_t kActiveOption = 0x1;

bool IsOnUsb(const DevicePath& volume) { return volume.Find(efi::NodeKind::kUsb).has_value(); }

bool IsPartition(const DevicePath& volume) { return volume.Find(efi::NodeKind::kHardDrive).has_value(); }

// A removable drive may hold its file system without a partition table.
bool IsRemovableMedium(efi::Handle volume) {
  const auto* block_io = FindProtocol<efi::BlockIoProtocol>(volume);
  return block_io && block_io->media && block_io->media->removable_media;
}

std::vector<DevicePath> BootableVolumes() {
  std::vector<DevicePath> volumes;
  for (const efi::Handle handle : HandlesWith(efi::SimpleFileSystemProtocol::kGuid)) {
    const auto root = OpenFile::OpenVolume(handle);
    const auto path = DevicePath::OfHandle(handle);
    // A volume that cannot be opened, lacks the boot file or has no device path is passed over
    // without an error.
    if (!root || !root->Open(kBootFile) || !path) continue;
    if (IsPartition(*path) || IsRemovableMedium(handle)) volumes.push_back(*path);
  }
  // False sorts before true, so built-in volumes come first; the stable sort keeps the order of
  // discovery within each group.
  SortStablyBy(volumes, IsOnUsb);
  return volumes;
}

// The fields follow the UEFI load option layout, without padding: attributes, path length,
// description, path. With "UEFI OS" the description takes 16 bytes, so the path starts at 4 + 2 +
// 16 = 22.
Status WriteBootOption(uint16_t number, const std::u16string& description, const DevicePath& path) {
  Buffer option;
  TRY(option.Append(BytesOf(kActiveOption)));
  TRY(option.Append(BytesOf(static_cast<uint16_t>(path.bytes().size()))));
  TRY(option.Append(TerminatedBytesOf(description)));
  TRY(option.Append(path.bytes()));
  return WriteVariable({Format(u"Boot%04X", number)}, efi::kPersistentRuntime, option);
}

// A built-in partition is named by itself alone, so that its drive may move to another connector.
Status WriteOptionFor(const DevicePath& volume, uint16_t number) {
  if (IsOnUsb(volume)) return WriteBootOption(number, u"UEFI: USB drive", volume);
  if (!IsPartition(volume)) return WriteBootOption(number, u"UEFI OS", volume.AppendFile(kBootFile));
  // Keeps only the last node, the partition's: of a path with four nodes the first three are
  // dropped, then the file is added.
  return WriteBootOption(number, u"UEFI OS", volume.WithoutFirstNodes(volume.nodes().size() - 1).AppendFile(kBootFile));
}

bool HasBootOptions() {
  const auto is_option = [](const VariableName& variable) {
    constexpr std::u16string_view kPrefix = u"Boot";
    return variable.vendor == efi::kGlobalVariableGuid && variable.name.starts_with(kPrefix) &&
           ParseUnsigned(variable.name.substr(kPrefix.size()), kHexadecimal);
  };
  const auto variables = ListVariables();
  // A failed listing counts as having options, so that existing ones are not overwritten. Boot0001
  // matches, but BootOrder does not, as "Order" is no hexadecimal number.
  return !variables || std::ranges::any_of(*variables, is_option);
}

void PrintSignOn(const efi::StartupServicesProtocol& services) {
  for (const std::u16string& line :
       {Format(u"%a BIOS Revision %a%a", kBoardName, kFirmwareMajorVersion, kFirmwareMinorVersion),
        std::u16string{u"Press DEL or F2 to enter setup, F8 for the boot menu"}}) {
    Ignore(services.ShowStartupMessage(line.c_str()), "a start-up message that cannot be shown is only lost");
  }
}

}  // namespace

Status CreateFirstBootOptions() {
  if (HasBootOptions()) return Status::kSuccess;
  std::vector<uint16_t> order;
  for (const DevicePath& volume : BootableVolumes()) {
    // The size before the push is the number, so options count up from 0.
    order.push_back(static_cast<uint16_t>(order.size()));
    TRY(WriteOptionFor(volume, order.back()));
  }
  // Written last, so that the order never names an option that has not been stored.
  return ReplaceVariable(kBootOrder, efi::kPersistentRuntime, std::as_bytes(std::span{order}));
}

// Only a fast boot returns, and it leaves everything ready for a normal one.
Status RunBootManager() {
  const auto* services = TRY(LocateProtocol<efi::StartupServicesProtocol>());
  PrintSignOn(*services);
  DebugPrint(u"Board: start-up flow begins");
  DebugPrint(u"Board: fast boot ended with %r", services->RunStartupFlow());
  // The second run is the normal boot; its status is what the caller gets.
  return services->RunStartupFlow();
}

}  // namespace velk::board
