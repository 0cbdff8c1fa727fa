#include "boot/options/deletion.h"

#include "boot/options/boot_list.h"
#include "engine/startup_state.h"
#include "engine/variables/variable_cache.h"

namespace velk::boot {
namespace {

bool CanDelete(const BootOptionRecord* option) { return option && !option->IsLegacy(); }

// An option that was disabled is not in the order by number: it costs the order its last place instead.
Status Remove(OptionTable& table, uint16_t number, uint32_t count_variable) {
  Order order = table.CurrentOrder();
  table.Delete(number);
  std::erase(order, number);
  if (order.size() > table.count()) order.resize(table.count());
  MoveHiddenOptionsLast(table, order);
  engine::VariableCache().Entry(table.cache_index()) = TRY(Buffer::CopyOf(OrderBytes(order)));
  return engine::WriteCached(count_variable, 0, table.count());
}

Status ReportSuccess(const char16_t* text) {
  Ignore(engine::StartupServices().StartupMessageBox(u"SUCCESS", text, efi::MSGBOX_TYPE_OK, nullptr));
  return Status::kSuccess;
}

}  // namespace

Status DeleteBootOption(uint16_t number) {
  if (!CanDelete(FindBootOption(number))) return Status::kSuccess;
  TRY(Remove(BootOptionTable(), number, engine::kBootOptionCountVariable));
  TRY(engine::WriteCached(engine::kBootListCountVariable, 0, static_cast<uint16_t>(CountBootListEntries())));
  return ReportSuccess(u"Boot Option Deleted Successfully");
}

Status DeleteDriverOption(uint16_t number) {
  if (!CanDelete(FindDriverOption(number))) return Status::kSuccess;
  TRY(Remove(DriverOptionTable(), number, engine::kDriverOptionCountVariable));
  return ReportSuccess(u"Driver Deleted Successfully");
}

}  // namespace velk::boot
