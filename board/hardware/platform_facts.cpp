/*
 * Answers the firmware's questions about processor, memory modules and clocks from constants,
 * through four protocols. The same constants fill the Main page, so the page and the protocols
 * agree. The figures have to fit each other as well: a base clock of 100.0 MHz times 36.25 makes
 * the 3625 MHz given for the processor.
 */
#include "board/hardware/platform_facts.h"

#include "base/format.h"
#include "board/setup/setup_forms.h"
#include "platform/protocols.h"
#include "resources/board_ids.h"
#include "uefi/board/board_config.h"
#include "uefi/board/readings.h"

namespace velk::board {
namespace {

// ControllersOfBoard maps 3 to the unified controllers in plain channel order. These are the ones
// whose registers registers.cpp models, so the two have to change together.
constexpr uint8_t kFamilyCode = 3;
constexpr efi::ProcessorRecord kProcessor{.name = "Orla K7 3600 Six-Core Processor"};
// The size is that of one module; `clocks` counts two of them, 16384 MB in all.
constexpr efi::MemoryModuleRecord kModule{.vendor = {u"Orla"}, .size_mb = 8192, .speed_mhz = 2666};

// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables): the firmware keeps its address once installed
efi::ClocksProtocol clocks{.processor_mhz = 3625,
                           .base_clock_tenths_of_mhz = 1000,
                           .ratio_thousandths = 36250,
                           .memory_mhz = kModule.speed_mhz,
                           .memory_mb = 2 * kModule.size_mb};

// There is one processor, at index 0. The caller gets a pointer to the constant record, not a
// copy, and `record` is left untouched for other indexes.
Status EFIAPI GetProcessor(efi::ProcessorInfoProtocol* /*self*/, size_t index, const efi::ProcessorRecord** record) {
  if (index != 0) return Status::kNotFound;
  *record = &kProcessor;
  return Status::kSuccess;
}

// The second slot of each channel is taken.
Status EFIAPI GetModule(size_t slot, efi::MemoryModuleRecord* record) {
  // Slots count from 0 across both channels. Two are filled, which the doubled size in `clocks`
  // depends on.
  constexpr size_t kSlotA2 = 1, kSlotB2 = 3;
  if (slot != kSlotA2 && slot != kSlotB2) return Status::kNotFound;
  *record = kModule;
  return Status::kSuccess;
}

Status EFIAPI ReadConfigByte(efi::BoardConfigProtocol* /*self*/, uint32_t index, uint8_t* value) {
  // The family code is the one byte held here; other indexes are refused and leave `value` as it
  // was.
  if (index != efi::BoardConfigProtocol::kProcessorRegister) return Status::kUnsupported;
  *value = kFamilyCode;
  return Status::kSuccess;
}

// NOLINTBEGIN(cppcoreguidelines-avoid-non-const-global-variables): the firmware keeps its address once installed
efi::ProcessorInfoProtocol processor_info{GetProcessor};
efi::MemoryModulesProtocol memory_modules{GetModule};
efi::BoardConfigProtocol board_config{.ReadByte = ReadConfigByte};
// NOLINTEND(cppcoreguidelines-avoid-non-const-global-variables)

}  // namespace

// Stops at the first failure and leaves installed what already was. The texts come last.
Status InstallPlatformFacts() {
  TRY(InstallProtocol(clocks));
  TRY(InstallProtocol(processor_info));
  TRY(InstallProtocol(memory_modules));
  TRY(InstallProtocol(board_config));
  TRY(SetFormText(strings::kProcessorValue, Widen(kProcessor.name)));
  return SetFormText(strings::kTotalMemoryValue, Format(u"%d MB", clocks.memory_mb));
}

}  // namespace velk::board
