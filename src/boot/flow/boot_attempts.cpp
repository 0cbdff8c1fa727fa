#include "boot/flow/boot_attempts.h"

#include <algorithm>

#include "boot/flow/boot_flow_table.h"
#include "boot/launch/launch.h"
#include "boot/legacy/legacy_groups.h"
#include "engine/hii_strings.h"
#include "engine/hooks.h"
#include "platform/debug.h"
#include "platform/firmware.h"
#include "platform/protocols.h"
#include "resources/string_ids.h"

namespace velk::boot {
namespace {

constexpr VariableId kBootNext{u"BootNext"};
constexpr Guid kFirstAttemptFailedGroup = "C48D651C-9D0E-4CE7-AD39-EDD1AB836B30"_guid;

Order LeadingActiveOptions(OptionTable& options) {
  Order order = options.StoredOrder();
  const auto is_active = [&](uint16_t number) { return options.Find(number) && options.Find(number)->IsActive(); };
  order.erase(std::ranges::find_if_not(order, is_active), order.end());
  return order;
}

bool CanBoot(OptionTable& options, uint16_t number) {
  const BootOptionRecord* const found = options.Find(number);
  if (!found || !found->IsActive()) return false;
  const BootOptionRecord& option = *found;
  if (!option.IsLegacy()) return true;
  const auto group = CurrentGroupOf(option);
  return group && !group->devices.empty() && IsEnabledDevice(group->devices.front());
}

void WaitForKeyWithoutOptions() {
  if (auto* console = SystemTable().con_out) {
    Ignore(console->OutputString(console, engine::EngineText(strings::kNoBootOption).c_str()),
           "the machine waits for a key whether or not the text was shown");
  }
  if (auto* input = SystemTable().con_in)
    Ignore(WaitForAny({&input->wait_for_key, 1}), "without a key to wait for the flow goes on at once");
}

// An old request would keep the keyboard from being read.
bool KeyAsksForSetup(Startup& startup) {
  startup.boot_flow_request = BOOT_FLOW_NORMAL;
  engine::PollPostKeysHook(nullptr, nullptr);
  startup.boot_flow_request = BOOT_FLOW_NORMAL;
  return startup.enter_setup_request;
}

}  // namespace

std::optional<Status> BootAttempts::Run() {
  if (const auto next = ReadVariableAs<uint16_t>(kBootNext)) {
    // It is used once, even by a fast boot, which does not know the option and hands the boot back unbooted.
    LogFailure(u"Deleting BootNext", DeleteVariable(kBootNext));
    if (startup_.IsFastBoot()) return Status::kUnsupported;
    Ignore(BootOptionByNumber(startup_, *next), "when the option does not start, the boot order is tried");
  }
  const Order options = LeadingActiveOptions(startup_.boot_options);
  if (!options.empty() && !startup_.enter_setup_request) startup_.StopPostTimer();
  do {
    if (const auto fast_boot_status = TryInTurn(options)) return fast_boot_status;
    if (ProcessBootFlowFailure(startup_) != Status::kNotStarted) break;
    if (options.empty()) WaitForKeyWithoutOptions();
  } while (!KeyAsksForSetup(startup_));
  return std::nullopt;
}

std::optional<Status> BootAttempts::TryInTurn(std::span<const uint16_t> options) {
  for (; !options.empty(); options = options.subspan(1)) {
    if (!CanBoot(startup_.boot_options, options.front())) continue;
    const Status status = BootOptionByNumber(startup_, options.front(), options);
    if (std::exchange(has_tried_, true)) continue;
    SignalEventGroup(kFirstAttemptFailedGroup);
    if (startup_.IsFastBoot()) return status;
  }
  return std::nullopt;
}

}  // namespace velk::boot
