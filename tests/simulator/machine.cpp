/*
 * Runs a boot in a forked child and brings its non-volatile variables back through shared memory.
 * The child writes them with Store as it ends, and the parent reads them with Load once the child
 * has exited with success. After a failed boot the assertions return early, and `stored` keeps its
 * former contents.
 */
#include "simulator/machine.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include "base/byte_reader.h"
#include "base/scope.h"
#include "base/text.h"

namespace velk::sim {
namespace {

constexpr size_t kFlashSize = size_t{4} << 20;

struct RecordHead {
  Guid vendor;
  uint32_t attributes;
  uint32_t size;
};

// The flash starts zeroed, and an empty name ends its records.
void Store(const VariableMap& variables, MutableBytes flash) {
  for (const auto& [id, variable] : variables) {
    const RecordHead head{id.vendor, variable.attributes, static_cast<uint32_t>(variable.data.size())};
    // Load reads the pieces in this same order: name, head, data.
    for (const Bytes piece : {TerminatedBytesOf(id.name), BytesOf(head), Bytes{variable.data}})
      flash = flash.subspan(CopyBytes(flash, piece));
  }
}

VariableMap Load(Bytes flash) {
  VariableMap variables;
  ByteReader reader{flash};
  for (auto name = *reader.ReadTerminatedText(); !name.empty(); name = *reader.ReadTerminatedText()) {
    const auto head = *reader.Read<RecordHead>();
    variables[{name, head.vendor}] = {head.attributes, ToVector(*reader.Take(head.size))};
  }
  return variables;
}

}  // namespace

void Machine::Boot(const std::function<void(Firmware&)>& boot) {
  const auto flash =
      MutableBytesAt(mmap(nullptr, kFlashSize, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0), kFlashSize);
  const ScopeExit unmap{[flash] { munmap(flash.data(), flash.size()); }};
  // Output still buffered at the fork would belong to both processes and be printed twice.
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    Firmware firmware{stored};
    boot(firmware);
    Store(firmware.variables.NonVolatile(), flash);
    // The child must not return into the parent's test run, so it ends here, and its exit code
    // carries the test's failures across.
    std::exit(testing::Test::HasFailure() ? EXIT_FAILURE : EXIT_SUCCESS);
  }
  int outcome = 0;
  ASSERT_EQ(waitpid(child, &outcome, 0), child);
  ASSERT_EQ(outcome, 0) << "this boot failed; see above";
  stored = Load(flash);
}

}  // namespace velk::sim
