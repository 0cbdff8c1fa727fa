#include "platform/processor.h"

#include <algorithm>
#include <array>

#include "platform/hardware.h"

namespace velk {
namespace {

constexpr uint32_t kExtendedSignatureLeaf = 0x80000001;
constexpr uint32_t kFamilyAndExtendedModel = 0x0FFF0F00;
constexpr int kPackageTypeShift = 28;
constexpr uint32_t kSocketPackageType = 2;

// In the order of `CpuGeneration`.
constexpr std::array<uint32_t, 5> kSignatures{0x00660F00, 0x00800F00, 0x00810F00, 0x00820F00, 0x00870F00};

}  // namespace

CpuGeneration GetCpuGeneration() {
  const efi::CpuidResult identity = Cpuid(kExtendedSignatureLeaf);
  const auto* row = std::ranges::find(kSignatures, identity.eax & kFamilyAndExtendedModel);
  if (identity.ebx >> kPackageTypeShift != kSocketPackageType || row == kSignatures.end()) {
    return CpuGeneration::kUnknown;
  }
  return static_cast<CpuGeneration>(row - kSignatures.begin() + 1);
}

}  // namespace velk
