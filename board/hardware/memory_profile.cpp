/*
 * Switches the memory profile on and off by editing settings in setup's own cache, and reads the
 * current choice back from there. Nothing is remembered here, so a change made elsewhere in that
 * cache shows in the next answer. Select writes the profile setting and then lets
 * EditProfileSettings write the frequency and voltage that go with it.
 */
#include "board/hardware/memory_profile.h"

#include <string>

#include "platform/protocols.h"
#include "resources/board_ids.h"
#include "uefi/board/memory_profile.h"
#include "uefi/board/setup_variable_interface.h"

namespace velk::board {
namespace {

constexpr uint8_t kProfileIndex = 0;

// The setting's bytes in setup's cache, from where the next save stores them.
Result<MutableBytes> CachedSetting(const Place& place) {
  const auto* setup = TRY(LocateProtocol<efi::SetupVariableInterface>());
  void* data = nullptr;
  size_t size = 0;
  // The name is copied into a string because the call needs a terminated one; the copy lives until
  // the call is over.
  TRY(setup->FindSetupVariableCache(std::u16string{place.variable.name}.c_str(), &place.variable.vendor, &data, &size));
  return Slice(MutableBytesAt(data, size), place.offset, place.width);
}

// Has the signature that EditProfileSettings expects of `edit`, so Select can pass it on.
Status EditCachedSetting(const Place& place, uint64_t value) {
  StoreUnsigned(TRY(CachedSetting(place)), value);
  return Status::kSuccess;
}

bool UsesProfile() {
  // The callers have no status to return, so a setting that can't be found is compared as empty
  // bytes.
  return LoadUnsigned(CachedSetting(places::kMemoryProfile).value_or({})) == options::kMemoryProfileProfile3200;
}

efi::MemoryProfiles EFIAPI GetSupportType() { return efi::MemoryProfiles::kFirst; }

// Any index but 0 switches the profile off. The first failure ends the work, and edits made before
// it stay in the cache.
Status EFIAPI Select(uint8_t index) {
  const bool use_profile = index == kProfileIndex;
  TRY(EditCachedSetting(places::kMemoryProfile,
                        use_profile ? options::kMemoryProfileProfile3200 : options::kMemoryProfileAuto));
  return EditProfileSettings(use_profile, EditCachedSetting);
}

uint8_t EFIAPI GetSelection() { return UsesProfile() ? kProfileIndex : efi::MemoryProfileProtocol::kDisabled; }

// Both names are literals, so the pointer stays valid after the return.
const char16_t* EFIAPI GetName() { return UsesProfile() ? u"DDR4-3200 16-18-18-38-1.35V" : u"Disabled"; }

// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables): the firmware keeps its address once installed
efi::MemoryProfileProtocol memory_profile{GetSupportType, Select, GetSelection, GetName};

}  // namespace

Status InstallMemoryProfile() { return InstallProtocol(memory_profile).status(); }

// The caller's `edit` decides where the values go. With the profile they are 3200 and 1350,
// without it 0 for both; the voltage is left alone if the frequency fails.
Status EditProfileSettings(bool use_profile, Status (*edit)(const Place& place, uint64_t value)) {
  constexpr uint64_t kAuto = 0;
  constexpr uint64_t kProfileMegatransfers = 3200;
  constexpr uint64_t kProfileMillivolts = 1350;
  TRY(edit(places::kMemoryFrequency, use_profile ? kProfileMegatransfers : kAuto));
  return edit(places::kMemoryVoltage, use_profile ? kProfileMillivolts : kAuto);
}

}  // namespace velk::board
