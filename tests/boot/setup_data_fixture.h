// A text machine whose engine holds the reference board's setup data, but no forms.
#pragma once

#include <gtest/gtest.h>

#include "base/text.h"
#include "engine/forms/current_tables.h"
#include "engine/variables/variable_cache.h"
#include "platform/events.h"
#include "support/files.h"
#include "support/fresh_startup.h"
#include "support/text_machine.h"

namespace velk::boot {

// Counts the signals of a group that is announced by installing a protocol.
class GroupCounter {
 public:
  explicit GroupCounter(const Guid& group) : watch_(*Event::WatchProtocol(group, Count, &count)) {}

  static void EFIAPI Count(efi::Event, void* counter) { ++*static_cast<int*>(counter); }

  int count = 0;

 private:
  Event watch_;
};

class SetupDataTest : public testing::Test {
 protected:
  SetupDataTest() {
    engine::InstallSetupData(
        *engine::UnpackSetupDataHeader(test::ReadFile(test::BuildPath("generated/resources/setup_data.bin"))));
  }

  // Makes `bytes` the edited value of a variable, and gives that value.
  static MutableBytes Cache(const VariableId& id, Bytes bytes) {
    if (!engine::VariableCache().exists())
      Ignore(engine::BuildVariableCache(), "the fixture's own set-up; the checks that follow show when it went wrong");
    return engine::VariableCache().Entry(*engine::FindVariableByName(id)) = *Buffer::CopyOf(bytes);
  }

  static sim::ByteVector Cached(const VariableId& id) {
    return sim::ToVector(engine::VariableCache().View(*engine::FindVariableByName(id)));
  }

  void TypeLine(std::u16string_view text) {
    machine.keyboard.TypeText(text);
    machine.keyboard.Type({efi::kCharEnter});
  }

  void ThenExpectShown(std::u16string_view text) {
    machine.scheduler.Then(
        [this, text] { EXPECT_TRUE(machine.console.Shows(text)) << Narrow(machine.console.Text()); });
  }

  test::TextMachine machine;
  test::FreshStartup fresh_startup_;
  boot::Startup& startup = fresh_startup_.startup;
};

}  // namespace velk::boot
