#include "update/network_stack.h"

#include "boot/board_setup.h"
#include "boot/startup.h"
#include "platform/debug.h"
#include "platform/firmware.h"
#include "platform/variables.h"

namespace velk::update {
namespace {

constexpr VariableId kNetworkStack{u"NetworkStackVar", "D1405D16-7AFC-4695-BB12-41459D3695A2"_guid};
constexpr size_t kNetworkStackSize = 8;
constexpr size_t kStackOnOffset = 0;
constexpr uint8_t kStackOn = 1;

// The board's setup choices that also count: the network boot's mode, and the switch that keeps it off.
constexpr size_t kNetworkModeOffset = 443;
constexpr uint8_t kNetworkModeOn = 6;
constexpr size_t kNetworkOffSwitchOffset = 437;
constexpr uint8_t kNetworkSwitchedOff = 1;

uint8_t ByteAt(const Result<Buffer>& variable, size_t offset) {
  return variable ? ReadAt<uint8_t>(variable->bytes(), offset).value_or(0) : 0;
}

bool IsStackOn(const Result<Buffer>& stack, const Result<Buffer>& setup) {
  return ByteAt(stack, kStackOnOffset) == kStackOn && (ByteAt(setup, kNetworkModeOffset) == kNetworkModeOn ||
                                                       ByteAt(setup, kNetworkOffSwitchOffset) != kNetworkSwitchedOff);
}

// Writes the byte where the variable holds it, under the attributes that it was read with.
Status WriteByte(const VariableId& id, Buffer variable, uint32_t attributes, size_t offset, uint8_t value) {
  TRY(WriteAt(variable.bytes(), offset, value));
  return WriteVariable(id, attributes, variable);
}

// A missing stack variable is made afresh; a "Setup" that could not be read is left alone.
Status SwitchStackOn(Result<Buffer> stack, uint32_t stack_attributes, Result<Buffer> setup, uint32_t setup_attributes) {
  if (!stack || stack->size() <= kStackOnOffset) {
    stack = TRY(Buffer::Allocate(kNetworkStackSize));
    stack_attributes = efi::kPersistentBootOnly;
  }
  TRY(WriteByte(kNetworkStack, *std::move(stack), stack_attributes, kStackOnOffset, kStackOn));
  if (setup && setup->size() > kNetworkModeOffset)
    TRY(WriteByte(boot::kBoardSetup, *std::move(setup), setup_attributes, kNetworkModeOffset, kNetworkModeOn));
  return boot::RequestUpdate();
}

}  // namespace

bool EnableNetworkStack(const std::function<bool()>& agree) {
  uint32_t stack_attributes = 0;
  uint32_t setup_attributes = 0;
  Result<Buffer> stack = ReadVariable(kNetworkStack, &stack_attributes);
  Result<Buffer> setup = ReadVariable(boot::kBoardSetup, &setup_attributes);
  if (IsStackOn(stack, setup)) return true;
  if (!agree()) return false;
  const Status switched = SwitchStackOn(std::move(stack), stack_attributes, std::move(setup), setup_attributes);
  if (Failed(switched)) {
    LogFailure(u"Network: switching the network stack on", switched);
    return false;
  }
  RuntimeServices().ResetSystem(efi::ResetType::kCold, Status::kSuccess, 0, nullptr);
  return false;
}

}  // namespace velk::update
