#include "board/edid.h"

#include "base/bytes.h"
#include "platform/protocols.h"
#include "uefi/device_path.h"
#include "uefi/edid.h"
#include "uefi/graphics_output.h"

namespace velk::board {
namespace {

// 1024 x 768 at 60 Hz.
constexpr efi::EdidTiming kPreferredTiming{
    .pixel_clock = 6500, .horizontal = efi::EdidExtent::Of(1024, 320), .vertical = efi::EdidExtent::Of(768, 38)};

// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables): its checksum is set at installation
efi::Edid edid{.signature = efi::Edid::kSignature,
               .version = 1,
               .revision = 3,
               .features = efi::Edid::kFirstTimingIsPreferred,
               .first_timing = kPreferredTiming};

// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables): the firmware keeps its address once installed
efi::EdidActiveProtocol description;

// Some graphics drivers install the protocol with nothing in it.
Status Describe(efi::Handle device) {
  auto* existing = FindProtocol<efi::EdidActiveProtocol>(device);
  if (existing == nullptr) return InstallProtocol(description, device).status();
  if (existing->size_of_edid == 0) *existing = description;
  return Status::kSuccess;
}

}  // namespace

Status InstallEdid() {
  edid.checksum -= ByteSum(BytesOf(edid));
  description = {sizeof(edid), reinterpret_cast<const uint8_t*>(&edid)};
  for (const efi::Handle handle : HandlesWith(efi::GraphicsOutputProtocol::kGuid)) {
    if (FindProtocol<efi::DevicePathProtocol>(handle) != nullptr) TRY(Describe(handle));
  }
  return Status::kSuccess;
}

}  // namespace velk::board
