/*
 * Answers the hardware-access protocol from maps and a block of memory that a test can fill and
 * look at. Port, register and MSR accesses become an Access and go through Perform, which stores
 * what is written, records the access and calls the test's hook. Memory, CPUID and the time-stamp
 * counter go past it and leave no record.
 */
#include "simulator/hardware.h"

#include "simulator/handles.h"
#include "simulator/scheduler.h"

namespace velk::sim {
namespace {

constexpr size_t kLowMemorySize = size_t{1} << 20;
// A 1 GHz counter over the clock's unit of 100 ns.
constexpr uint64_t kCounterTicksPerUnit = 100;

}  // namespace

Hardware::Hardware()
    : protocol_{kService<&Hardware::ReadPort>,
                kService<&Hardware::WritePort>,
                kService<&Hardware::ReadRegister>,
                kService<&Hardware::WriteRegister>,
                kService<&Hardware::MapMemory>,
                kService<&Hardware::ReadMsr>,
                kService<&Hardware::WriteMsr>,
                kService<&Hardware::Cpuid>,
                kService<&Hardware::ReadTimeStampCounter>} {
  low_memory.resize(kLowMemorySize);
  Handles::Current().Install(protocol_);
}

uint8_t Hardware::ReadPort(uint16_t port) { return static_cast<uint8_t>(Perform({Space::kPort, port})); }
void Hardware::WritePort(uint16_t port, uint8_t value) { Perform({Space::kPort, port, value}); }

uint32_t Hardware::ReadRegister(efi::PhysicalAddress address, size_t) {
  return static_cast<uint32_t>(Perform({Space::kRegister, address}));
}
void Hardware::WriteRegister(efi::PhysicalAddress address, size_t, uint32_t value) {
  Perform({Space::kRegister, address, value});
}

void* Hardware::MapMemory(efi::PhysicalAddress address, size_t size) {
  Require(Fits(address, size, low_memory.size()), "access to physical memory that the machine does not have");
  return low_memory.data() + address;
}

uint64_t Hardware::ReadMsr(uint32_t index) { return Perform({Space::kMsr, index}); }
void Hardware::WriteMsr(uint32_t index, uint64_t value) { Perform({Space::kMsr, index, value}); }

// A leaf that the test did not set is added to the map with an empty result.
void Hardware::Cpuid(uint32_t leaf, efi::CpuidResult* result) { *result = cpuid[leaf]; }

uint64_t Hardware::ReadTimeStampCounter() {
  // One virtual millisecond is 10,000 units of 100 ns and so 1,000,000 ticks. The counter stands
  // still while virtual time does.
  return std::to_underlying(Scheduler::Current().now()) * kCounterTicksPerUnit;
}

uint64_t Hardware::Perform(const Access& access) {
  // Holds for writes too: an MSR must be in the map before its first write.
  Require(access.space != Space::kMsr || msrs.contains(access.address), "general protection fault: no such MSR");
  auto& cells = access.space == Space::kPort ? ports : access.space == Space::kRegister ? registers : msrs;
  if (access.written) cells[access.address] = *access.written;
  accesses.push_back(access);
  if (on_access) on_access(access);
  // Looked up after the hook, so a value that the hook puts in the map is what a read returns.
  return cells[access.address];
}

}  // namespace velk::sim
