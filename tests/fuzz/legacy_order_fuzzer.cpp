// Takes an arbitrary "LegacyDevOrder" through start-up, an edit, a save and a boot. An order that was well formed must
// still be so afterwards.
#include "boot/legacy/bbs_priorities.h"
#include "boot/legacy/legacy_groups.h"
#include "boot/options/boot_list.h"
#include "boot/options/enumeration.h"
#include "boot/options/order_edits.h"
#include "boot/startup.h"
#include "engine/variables/variable_cache.h"
#include "simulator/disks.h"
#include "simulator/legacy_bios.h"
#include "support/startup_machine.h"

using namespace velk;

namespace {

using enum efi::BbsDeviceType;

struct LegacyMachine {
  // The body runs after every member is built, so the disk's handle and the machine are ready. The
  // BIOS gets two devices of one type, one of them with an empty name, and one device of another
  // type.
  LegacyMachine() {
    bios.Add(kHardDisk, "Disk", disk.disk.handle());
    bios.Add(kHardDisk, "");
    bios.Add(kCdRom, "Disc");
    machine.AddOption(1, test::LoadOptionBytes(u"Disks", test::LegacyPath(kHardDisk)));
    machine.AddOption(2, test::LoadOptionBytes(u"Discs", test::LegacyPath(kCdRom)));
    machine.BringUp();
  }

  // Declared before machine, which takes a reference to it, since members are built in the order
  // of their declaration.
  sim::Firmware firmware;
  sim::LegacyBios bios;
  sim::SataDisk disk;
  test::StartupMachine machine{firmware};
};

bool IsWellFormed(Bytes order) { return boot::GroupsFillOrder(engine::ReadLegacyGroups(order), order); }

// The lowest bit of value steers both selection calls, and the whole of it is written: 5 passes 5
// % 2 = 1 to each, then 5 goes to the cache at offset. Nothing limits offset to the order's
// length, so failures are expected and ignored.
void EditAndSave(size_t offset, uint16_t value) {
  engine::LoadOptions& options = *engine::ConnectedLoadOptions();
  options.MarkDisabledEntries(engine::kLegacyOrderVariable,
                              engine::VariableCache().Entry(engine::kLegacyOrderVariable));
  boot::Startup& startup = boot::ConnectedStartup();
  boot::SelectLegacyGroup(startup, value % 2);
  Ignore(boot::GetNeighbourLegacyDevice(startup, offset, value % 2), "the fuzzer looks only for crashes and leaks");
  Ignore(engine::WriteCached(engine::kLegacyOrderVariable, offset, value),
         "the fuzzer looks only for crashes and leaks");
  Ignore(options.ListChoices(engine::kBootOrderVariable), "the fuzzer looks only for crashes and leaks");
  Ignore(options.StoreOrder(engine::kLegacyOrderVariable), "the fuzzer looks only for crashes and leaks");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Built on the first input and never deleted, so this reference stays valid for every later one.
  static sim::Variables& variables = (new LegacyMachine)->firmware.variables;
  const Bytes bytes = BytesAt(data, size);
  // Four bytes hold the edit's offset and value, and the rest is the order: ten bytes leave six.
  // Shorter input returns before the variable is set.
  const auto edit = ReadAt<std::array<uint16_t, 2>>(bytes, 0);
  if (!edit) return 0;
  const Bytes order = bytes.subspan(sizeof(*edit));
  variables.writes.clear();
  variables.Set(engine::kLegacyDevOrder, order);

  boot::Startup& startup = boot::ConnectedStartup();
  if (Failed(boot::EnumerateBootOptions(startup))) __builtin_trap();
  EditAndSave(edit->front(), edit->back());
  boot::OptionTable& options = startup.boot_options;
  for (size_t entry = 0; entry < boot::CountBootListEntries(options); ++entry)
    Ignore(boot::BootListEntryDisabled(options, entry), "the fuzzer looks only for crashes and leaks");
  Ignore(boot::SetBbsPriorities(options, options.StoredOrder()), "the fuzzer looks only for crashes and leaks");
  Ignore(engine::ConnectedLoadOptions()->OrderLegacyGroupsByBootOrder(order),
         "the fuzzer looks only for crashes and leaks");

  // An order that was malformed from the start may end up in any state. The variable is read back
  // only here, after every step that could have rewritten it.
  if (IsWellFormed(order) && !IsWellFormed(variables.Get(engine::kLegacyDevOrder))) __builtin_trap();
  return 0;
}
