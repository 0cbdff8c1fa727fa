#include "boot/flow/flow_state.h"

#include "platform/variables.h"

namespace velk::boot {
namespace {

constexpr VariableId kBootFlow{u"BootFlow", "EF152FB4-7B2F-427D-BDB4-7E0A05826E64"_guid};

volatile BootFlow boot_flow_request = BOOT_FLOW_NORMAL;
volatile bool enter_setup_request = false;
std::optional<uint16_t> hot_key_boot_option;
bool stay_in_setup = false;
bool inside_setup = false;
uint32_t start_page_index = 0;
Event post_timer;

}  // namespace

BootFlow StoredBootFlow() { return ReadVariableAs<BootFlow>(kBootFlow).value_or(BOOT_FLOW_NORMAL); }
Status StoreBootFlow(BootFlow flow) { return WriteVariable(kBootFlow, efi::kVolatileBootOnly, BytesOf(flow)); }

BootFlow BootFlowRequest() { return boot_flow_request; }
void SetBootFlowRequest(BootFlow flow) { boot_flow_request = flow; }

Status ResetBootFlow() {
  boot_flow_request = BOOT_FLOW_NORMAL;
  return StoreBootFlow(BOOT_FLOW_NORMAL);
}

bool EnterSetupRequest() { return enter_setup_request; }
void SetEnterSetupRequest(bool requested) { enter_setup_request = requested; }

std::optional<uint16_t> HotKeyBootOption() { return hot_key_boot_option; }
void SetHotKeyBootOption(uint16_t number) { hot_key_boot_option = number; }

bool StayInSetup() { return stay_in_setup; }
void SetStayInSetup(bool stay) { stay_in_setup = stay; }

bool InsideSetup() { return inside_setup; }
void SetInsideSetup(bool inside) { inside_setup = inside; }

uint32_t StartPageIndex() { return start_page_index; }
void SetStartPageIndex(uint32_t index) { start_page_index = index; }

bool IsUpdateRequested() {
  constexpr VariableId kEnterUpdate{u"EnterVyxUpdate", "96569704-FCF8-4D11-9972-95C0E1FF65B7"_guid};
  return ReadVariableAs<uint8_t>(kEnterUpdate).value_or(0) == 1;
}

void SetPostTimer(Event timer) { post_timer = std::move(timer); }
void StopPostTimer() { post_timer.Close(); }

}  // namespace velk::boot
