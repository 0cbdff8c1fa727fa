#include "driver/setup_variable_interface.h"

#include "engine/engine_state.h"
#include "engine/forms/current_tables.h"
#include "engine/forms/setup_data_format.h"
#include "engine/hii_strings.h"
#include "engine/settings/load_defaults.h"
#include "engine/startup_state.h"
#include "engine/variables/defaults.h"
#include "engine/variables/named_cache.h"
#include "engine/variables/variable_cache.h"
#include "gui/frontend/dialogs/confirm_dialog.h"
#include "gui/frontend/dialogs/edit_dialog.h"
#include "gui/frontend/pages/feature_pages.h"
#include "gui/frontend/run/graphical_setup.h"
#include "platform/firmware.h"
#include "platform/pool.h"
#include "platform/protocols.h"
#include "resources/string_ids.h"
#include "uefi/board/setup_variable_interface.h"

namespace velk::driver {
namespace {

using engine::VariableCache;

// Other drivers read the tables that they are handed until they ask again; only this file writes them.
std::vector<efi::CachedVariable> shared_cache;  // NOLINT(cppcoreguidelines-avoid-non-const-global-variables): see above
std::vector<std::byte> shared_list;             // NOLINT(cppcoreguidelines-avoid-non-const-global-variables): as above

efi::CachedVariable* ShareCache() {
  if (!VariableCache().exists()) return nullptr;
  shared_cache.clear();
  for (uint32_t index = 0; index < engine::VariableCount(); ++index) {
    Buffer& entry = VariableCache().Entry(index);
    shared_cache.push_back({entry.data(), entry.size()});
  }
  return shared_cache.data();
}

const void* ShareVariableList() {
  using Record = engine::StoredVariableRecord;
  const uint32_t count = engine::VariableCount();
  const size_t first = (sizeof count * (1 + count) + alignof(Record) - 1) / alignof(Record) * alignof(Record);
  shared_list.clear();
  shared_list.append_range(BytesOf(count));
  for (size_t index = 0; index < count; ++index)
    shared_list.append_range(BytesOf(static_cast<uint32_t>(first + index * sizeof(Record))));
  shared_list.resize(first);
  for (const auto& variable : engine::Variables()) {
    Record record{};
    record.Fill(variable);
    record.hii_handle = reinterpret_cast<uintptr_t>(variable.hii_handle);
    shared_list.append_range(BytesOf(record));
  }
  return shared_list.data();
}

Status EFIAPI GetSetupVariableTables(efi::SetupVariableTables* tables) {
  if (!tables) return Status::kInvalidParameter;
  *tables = {ShareCache(), ShareVariableList()};
  return Status::kSuccess;
}

Status EFIAPI WriteVariableByIndex(uint32_t index, const void* data, size_t size) {
  if (!data) return Status::kInvalidParameter;
  return engine::WriteVariableByIndex(index, {static_cast<const std::byte*>(data), size});
}

void* EFIAPI ReadVariableByIndex(uint32_t index, size_t* size) {
  if (!size) return nullptr;
  *size = 0;
  const Buffer value = engine::ReadVariableByIndex(index);
  PoolPtr<std::byte> copy = value.empty() ? nullptr : AllocatePool(value.size()).value_or(nullptr);
  if (!copy) return nullptr;
  CopyBytes({copy.get(), value.size()}, value);
  *size = value.size();
  return copy.release();
}

uint8_t EFIAPI ShowMessageBoxByStringId(const void* record, uint8_t type) {
  const auto* message = static_cast<const engine::MessageTableRecord*>(record);
  if (!message) return efi::kBoxUnanswered;
  const std::u16string title = engine::HiiText(message->handle(), message->title);
  const std::u16string text = engine::HiiText(message->handle(), message->message);
  uint8_t answer = efi::kBoxUnanswered;
  const Status status = engine::StartupServices().StartupMessageBox(title.c_str(), text.c_str(), type, &answer);
  return Succeeded(status) ? answer : efi::kBoxUnanswered;
}

Status EFIAPI FindSetupVariableCache(const char16_t* name, const Guid* vendor, void** data, size_t* size) {
  if (!name || !vendor || !data || !size) return Status::kNotFound;
  const MutableBytes cached = TRY(engine::FindSetupVariableCache({name, *vendor}));
  *data = cached.data();
  *size = cached.size();
  return Status::kSuccess;
}

uint16_t EFIAPI GetEditBoxState() { return engine::Engine().edit_box_steps; }

Status EFIAPI Reserved() { return Status::kSuccess; }

size_t EFIAPI ShowEditBoxService(efi::HiiHandle strings, efi::StringId title, efi::StringId prompt, char16_t* text,
                                 size_t length) {
  if (text && frontend::IsGraphicalSetupRunning()) frontend::ShowEditBox(strings, title, prompt, {text, length + 1});
  return 0;
}

Status EFIAPI LaunchOcProfilePage(void* profile_provider) {
  if (!frontend::IsGraphicalSetupRunning()) return Status::kNotReady;
  if (!profile_provider) return Status::kLoadError;
  if (Succeeded(frontend::ConnectedFeaturePages().LaunchOcProfilePage(profile_provider))) return Status::kSuccess;
  frontend::ShowMessageBoxById(strings::kProfileUnavailable, strings::kPlugInUsbDrive);
  return Status::kLoadError;
}

void EFIAPI LoadSetupDefaultsService() {
  if (VariableCache().exists()) engine::LoadDefaultValues(engine::StdDefaultsCache(), nullptr);
}

// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables): the firmware keeps its address once installed.
efi::SetupVariableInterface instance{GetSetupVariableTables,
                                     WriteVariableByIndex,
                                     ReadVariableByIndex,
                                     ShowMessageBoxByStringId,
                                     FindSetupVariableCache,
                                     GetEditBoxState,
                                     Reserved,
                                     ShowEditBoxService,
                                     LaunchOcProfilePage,
                                     LoadSetupDefaultsService};

}  // namespace

void InstallSetupVariableInterface() {
  if (!FindProtocol<efi::SetupVariableInterface>(ImageHandle()))
    Ignore(InstallProtocol(instance, ImageHandle()), "the interface serves other drivers only; setup runs without it");
  SignalEventGroup(efi::kSetupVariableInterfaceGroup);
}

}  // namespace velk::driver
