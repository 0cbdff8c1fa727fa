#include "boot/display/bgrt.h"

#include <algorithm>
#include <utility>

#include "boot/display/display_state.h"
#include "boot/display/logo_area.h"
#include "boot/display/screen.h"
#include "graphics/decoders/bmp.h"
#include "platform/protocols.h"

namespace velk::boot {
namespace {

constexpr size_t kSmallestLogoBuffer = size_t{4} << 20;
constexpr uint16_t kLogoDepth = 24;
constexpr size_t kLogoPixelSize = kLogoDepth / 8;
constexpr uint16_t kTableVersion = 1;

constexpr efi::AcpiTableHeader kTableHeader{
    .signature = efi::BootGraphicsTable::kSignature,
    .length = sizeof(efi::BootGraphicsTable),
    .revision = 1,
    .oem_id = {'V', 'E', 'L', 'K', 'F', 'W'},
    .oem_table_id = {'O', ' ', 'L', ' ', 'M', ' '},
    .oem_revision = 0x1072009,
    .creator_id = {'O', 'L', 'M', ' '},
    .creator_revision = 0x10013,
};

efi::BootGraphicsTable*& InstalledTable() { return Display().boot_graphics_table; }
size_t& TableKey() { return Display().boot_graphics_table_key; }

graphics::BmpHeader DescribeLogo(const graphics::Bitmap& logo) {
  graphics::BmpHeader header{.pixel_offset = sizeof(graphics::BmpHeader),
                             .width = static_cast<uint32_t>(logo.width()),
                             .height = static_cast<uint32_t>(logo.height()),
                             .bits_per_pixel = kLogoDepth};
  header.image_size = static_cast<uint32_t>(header.Stride() * header.height);
  header.file_size = header.pixel_offset + header.image_size;
  return header;
}

void WriteRows(const graphics::Bitmap& logo, size_t stride, MutableBytes rows) {
  for (int y = logo.height() - 1; y >= 0; --y, rows = rows.subspan(stride)) {
    auto next = rows.begin();
    for (const graphics::Pixel& pixel : logo.Row(y)) next = std::copy_n(BytesOf(pixel).begin(), kLogoPixelSize, next);
  }
}

void UpdateChecksum(efi::BootGraphicsTable& table) { table.header.checksum -= ByteSum(BytesOf(table)); }

Status Publish(const efi::BootGraphicsTable& table) {
  efi::AcpiTableProtocol* acpi = TRY(LocateProtocol<efi::AcpiTableProtocol>());
  return acpi->InstallAcpiTable(acpi, &table, sizeof(table), &TableKey());
}

Status Withdraw() {
  efi::AcpiTableProtocol* acpi = TRY(LocateProtocol<efi::AcpiTableProtocol>());
  TRY(acpi->UninstallAcpiTable(acpi, TableKey()));
  TableKey() = 0;
  return Status::kSuccess;
}

void FreeTableAndImage() {
  const PoolPtr<efi::BootGraphicsTable> table{std::exchange(InstalledTable(), nullptr)};
  const PoolPtr<std::byte> image{reinterpret_cast<std::byte*>(table->image_address)};
}

}  // namespace

Result<PoolPtr<std::byte>> BuildLogoBmp() {
  const graphics::Bitmap logo = TRY(CaptureScreenRect(LogoArea()));
  const graphics::BmpHeader header = DescribeLogo(logo);
  PoolPtr<std::byte> memory = TRY(AllocatePool(std::max(size_t{header.file_size}, kSmallestLogoBuffer)));
  const MutableBytes file{memory.get(), header.file_size};
  TRY(WriteAt(file, 0, header));
  WriteRows(logo, header.Stride(), file.subspan(header.pixel_offset));
  return memory;
}

efi::BootGraphicsTable BuildBgrtTable(const void* image, size_t x, size_t y) {
  efi::BootGraphicsTable table{.header = kTableHeader,
                               .version = kTableVersion,
                               .image_address = reinterpret_cast<efi::PhysicalAddress>(image),
                               .image_x = static_cast<uint32_t>(x),
                               .image_y = static_cast<uint32_t>(y)};
  UpdateChecksum(table);
  return table;
}

void InstallBgrt(PoolPtr<std::byte> image, size_t x, size_t y) {
  RemoveBgrt();
  Result<PoolPtr<std::byte>> memory = AllocatePool(sizeof(efi::BootGraphicsTable));
  if (InstalledTable() != nullptr || !memory) return;
  InstalledTable() = new (memory->release()) efi::BootGraphicsTable{BuildBgrtTable(image.release(), x, y)};
  if (Failed(Publish(*InstalledTable()))) FreeTableAndImage();
}

void InvalidateBgrt() {
  if (InstalledTable() == nullptr) return;
  InstalledTable()->status = 0;
  UpdateChecksum(*InstalledTable());
  if (Succeeded(Withdraw()) && Failed(Publish(*InstalledTable()))) FreeTableAndImage();
}

void RemoveBgrt() {
  if (InstalledTable() != nullptr && Succeeded(Withdraw())) FreeTableAndImage();
}

SharedBgrtData ShareBgrtData() { return {&InstalledTable(), &TableKey()}; }

}  // namespace velk::boot
