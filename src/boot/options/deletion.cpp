#include "boot/options/deletion.h"

#include "boot/options/boot_list.h"
#include "engine/startup_state.h"
#include "engine/variables/variable_cache.h"

namespace velk::boot {
namespace {

bool CanDelete(const BootOptionRecord* option) { return option && !option->IsLegacy(); }

// An option that was disabled is not in the order by number: it costs the order its last place instead. The new order
// is made before the table changes, so that a failure leaves the option where it was.
Status Remove(OptionTable& table, uint16_t number, uint32_t count_variable) {
  Order order = table.CurrentOrder();
  std::erase(order, number);
  const size_t remaining = table.count() - 1;
  if (order.size() > remaining) order.resize(remaining);
  MoveHiddenOptionsLast(table, order);
  Buffer cached_order = TRY(Buffer::CopyOf(OrderBytes(order)));
  table.Delete(number);
  engine::VariableCache().Entry(table.cache_index()) = std::move(cached_order);
  return engine::WriteCached(count_variable, 0, table.count());
}

Status ReportSuccess(const char16_t* text) {
  Ignore(engine::StartupServices().StartupMessageBox(u"SUCCESS", text, efi::MSGBOX_TYPE_OK, nullptr),
         "the deletion is made whether or not the box could be shown");
  return Status::kSuccess;
}

}  // namespace

Status DeleteBootOption(OptionTable& options, uint16_t number) {
  if (!CanDelete(options.Find(number))) return Status::kSuccess;
  TRY(Remove(options, number, engine::kBootOptionCountVariable));
  TRY(engine::WriteCached(engine::kBootListCountVariable, 0, static_cast<uint16_t>(CountBootListEntries(options))));
  return ReportSuccess(u"Boot Option Deleted Successfully");
}

Status DeleteDriverOption(OptionTable& options, uint16_t number) {
  if (!CanDelete(options.Find(number))) return Status::kSuccess;
  TRY(Remove(options, number, engine::kDriverOptionCountVariable));
  return ReportSuccess(u"Driver Deleted Successfully");
}

}  // namespace velk::boot
