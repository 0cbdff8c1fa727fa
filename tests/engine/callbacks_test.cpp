/*
 * Edits questions of a simulated driver's forms and checks what the driver is told, what the
 * engine then keeps, and what a page submit or a form request writes. The usual path runs from
 * Edit or ProcessControlChange through the engine to driver.on_callback, whose lambda checks the
 * call and chooses the answer. Results are then read at two levels: ValueOf gives the pending
 * value in the cache, firmware.variables the stored one. The fixture itself stands in for the
 * graphical setup and the page presenter, so requests to exit, reset or show forms end up in its
 * fields.
 */
#include "engine/browser/callbacks.h"

#include "base/scope.h"
#include "base/text.h"
#include "engine/browser/form_browser.h"
#include "engine/browser/page_walk.h"
#include "engine/graphical_setup.h"
#include "engine/hii_strings.h"
#include "engine/pages/page_presenter.h"
#include "engine/passwords/stored_password.h"
#include "engine/session/open_settings.h"
#include "engine/setup_session.h"
#include "engine/variables/value_place.h"
#include "engine_fixture.h"
#include "platform/events.h"
#include "support/form_fixture.h"

namespace velk::engine {
namespace {

using namespace test;
using enum efi::BrowserAction;
using Request = efi::BrowserActionRequest;
using testing::ElementsAre;

class CallbackTest : public EngineTest, GraphicalSetup, PagePresenter {
 protected:
  CallbackTest() {
    ConnectGraphicalSetup(this);
    ConnectPagePresenter(this);
  }
  // Takes the pointers back, since the engine would otherwise go on holding a fixture that is gone
  // when the next test starts.
  ~CallbackTest() override {
    ConnectGraphicalSetup(nullptr);
    ConnectPagePresenter(nullptr);
  }

  // A test that gets here must have set run_setup, because calling an empty std::function throws.
  // While it runs, IsRunning reports true.
  Status RunGraphicalSetup() override {
    const ScopedValue mark{running_, true};
    return run_setup();
  }
  bool IsRunning() override { return running_; }
  void ConfirmResetWithoutSaving() override { front_end += "reset?"; }
  void ExitCurrentForm() override { front_end += "exit"; }
  // Form requests are therefore made as if form 1 were on screen, and the test must have opened a
  // list with that form.
  std::optional<uint16_t> CurrentPage() override { return PageOf(1).page_index; }

  // Replaces the whole on_callback. The request is a reference into the engine's own variable, so
  // it can be set although the call is const.
  void AnswerChangingWith(Request request) {
    driver.on_callback = [request](const DriverCall& call) {
      if (call.action == kChanging) call.request = request;
      return Status::kSuccess;
    };
  }

  // The size is in bytes and is updated by a retrieval, so a first call with a null text and size
  // 0 yields the size to allocate. With retrieve false the text is a change to apply.
  static Status Browse(size_t& size, char16_t* text, bool retrieve, const char16_t* name = u"Config") {
    return FormBrowser().BrowserCallback(&FormBrowser(), &size, text, retrieve, &kFormSetGuid, name);
  }

  static Status Send(efi::HiiHandle handle) {
    return FormBrowser().SendForm(&FormBrowser(), &handle, 1, nullptr, 0, nullptr, nullptr);
  }

  // Entries are joined without a separator: an exit followed by a reset question reads
  // "exitreset?".
  std::string front_end;
  std::function<Status()> run_setup;

 private:
  bool running_ = false;
};

// Two refusals bring the old 0 back, kNotFound keeps the driver's 10 but ends the exchange there,
// and kSuccess keeps it and brings a second call with kChanged.
TEST_F(CallbackTest, TheDriversAnswerToChangingDecidesWhatIsKeptAndWhetherChangedFollows) {
  OpenSampleSettings();
  const struct {
    Status answer;
    uint64_t kept;
    size_t calls;
  } cases[] = {{Status::kInvalidParameter, 0, 1},
               {Status::kUnsupported, 0, 1},
               {Status::kNotFound, 10, 1},
               {Status::kSuccess, 10, 2}};
  for (const auto& each : cases) {
    // Goes past the callback and gives each case the same old value, which the refused cases must
    // return to.
    ASSERT_EQ(WriteControlNumber(Control(kMode), 0), Status::kSuccess);
    size_t calls = 0;
    driver.on_callback = [&](const DriverCall& call) {
      EXPECT_EQ(call.action, calls++ == 0 ? kChanging : kChanged);
      // During kChanging the cache still shows the old 0 while the buffer holds the typed 11. The
      // driver's 10 is in both by the time of kChanged.
      EXPECT_EQ(ValueOf(kMode), call.action == kChanging ? 0u : 10u);
      EXPECT_EQ(LoadUnsigned(call.value), call.action == kChanging ? 11u : 10u);
      call.value[0] = std::byte{10};
      return each.answer;
    };
    EXPECT_EQ(Edit(kMode, 11), each.answer);
    EXPECT_EQ(ValueOf(kMode), each.kept);
    EXPECT_EQ(calls, each.calls);
  }
}

// The driver accepts a value of zeros here, so writing the buffer back would turn the stored 33
// into 0.
TEST_F(CallbackTest, FormOpenCarriesNoValueAndWritesNone) {
  // Byte 4 of the store is kMode. It has to be set before the settings are opened, which pads the
  // store and keeps these bytes.
  firmware.variables.Set(ScriptedDriver::kStore, BytesFrom({0, 0, 0, 0, 33}));
  OpenSampleSettings();
  driver.on_callback = [](const DriverCall& call) {
    EXPECT_TRUE(call.type == ifr::ValueType::kUndefined && AllZero(call.value));
    return Status::kSuccess;
  };
  SendCallbackToAllControls(ControlEvent::kFormOpen);
  EXPECT_EQ(ValueOf(kMode), 33u);
}

TEST_F(CallbackTest, TextTravelsAsAStringThatIsEmptiedAfterwards) {
  OpenSampleSettings();
  efi::StringId passed = 0;
  driver.on_callback = [&](const DriverCall& call) {
    if (call.action != kChanging) return Status::kSuccess;
    // Remembers the id the engine made, then puts the id of a longer string in its place. The
    // engine must read the new id and still empty the old string.
    passed = *ReadAt<efi::StringId>(call.value, 0);
    return WriteAt(call.value, 0, NewStringInAllLanguages(forms, HiiText(forms, passed) + u" and more"));
  };
  const ControlRecord secret = Control(kSecret);
  SavePreviousControlText(&secret, u"typed");
  ASSERT_EQ(ProcessControlChange(secret, kSecret, ControlEvent::kChange), Status::kSuccess);
  // "typed and more" is cut to the eight characters that are kept.
  EXPECT_EQ(*ReadControlText(secret), u"typed an");
  EXPECT_EQ(GetHiiString(forms, passed), u"");
}

TEST_F(CallbackTest, WhatWasTypedInARunThatEndedReachesNoDriver) {
  OpenSampleSettings();
  std::u16string passed;
  driver.on_callback = [&](const DriverCall& call) {
    if (call.action == kChanging) passed = HiiText(forms, *ReadAt<efi::StringId>(call.value, 0));
    return Status::kSuccess;
  };
  const ControlRecord secret = Control(kSecret);
  {
    // The typed text is saved inside a nested run, and the end of that run must drop it before the
    // change is processed.
    const SetupSession ended;
    SavePreviousControlText(&secret, u"typed");
  }
  ASSERT_EQ(ProcessControlChange(secret, kSecret, ControlEvent::kChange), Status::kSuccess);
  EXPECT_NE(passed, u"typed");
}

TEST_F(CallbackTest, OnlyANewPasswordIsEncodedAndADrivesNeverReachesTheCache) {
  const Ifr slot = Question(Op::kPassword, {1, 0, kStoreId, ifr::kQuestionCallback}, uint16_t{1}, uint16_t{20});
  Open(PackageListOf(FormSet({EfiStore(1), Form(1, {slot})})));
  driver.on_callback = [](const DriverCall&) { return Status::kSuccess; };
  ControlRecord password = Control(1);
  const auto type = [&](uint32_t variable, std::u16string_view text) {
    // The record is a copy, so the same question can be pointed at another variable. It keeps the
    // last one chosen, which is what CheckPasswordEntry looks at below.
    password.variable_index = variable;
    SavePreviousControlText(&password, text);
    EXPECT_EQ(ProcessControlChange(password, 1, ControlEvent::kChange), Status::kSuccess);
    // A retrieval follows the change without new typing. Encoding the stored password a second
    // time here would make the later check of "ABC" fail.
    EXPECT_EQ(ProcessControlChange(password, 1, ControlEvent::kRetrieve), Status::kSuccess);
    return VariableCache().View(variable);
  };
  EXPECT_TRUE(std::ranges::search(type(kPasswordVariable, u"ABC"), TextBytes(u"ABC")).empty());
  EXPECT_TRUE(CheckPasswordEntry(password, u"ABC"));
  EXPECT_TRUE(AllZero(type(kPasswordVariable, u"")));
  EXPECT_TRUE(AllZero(type(kDriveSecurityVariable, u"ABC")));
}

TEST_F(CallbackTest, ALongListAndAValueWithoutStorageReachTheDriverWhole) {
  // The option's type is a 32-bit number, so ten entries take 10 * 4 = 40 bytes, the full size of
  // the store.
  const Ifr option = Code(Op::kOneOfOption, uint16_t{1}, uint8_t{0}, ifr::ValueType::kUint32, uint32_t{1});
  Open(PackageListOf(FormSet(
      {EfiStore(40),
       Form(1, {Scoped(Question(Op::kOrderedList, {1, 0, kStoreId, ifr::kQuestionCallback}, uint8_t{10}), {option}),
                Question(Op::kNumeric, {2, ifr::kNoStorageOffset, 0, ifr::kQuestionCallback}, uint8_t{0})})})));
  driver.on_callback = [](const DriverCall& call) {
    // The view covers kCallbackValueSize bytes whatever the question is, so the last byte of the
    // list, 39, is reached through the raw pointer.
    if (call.question == 1) call.value.data()[39] = std::byte{7};
    // The second question has no storage, and the driver accepts it only if the typed 5 arrives.
    return call.question == 1 || LoadUnsigned(call.value) == 5 ? Status::kSuccess : Status::kAborted;
  };
  ASSERT_EQ(ProcessControlChange(Control(1), 1, ControlEvent::kChange), Status::kSuccess);
  EXPECT_EQ(*ReadCached<uint8_t>(Control(1).variable_index, 39), 7);
  EXPECT_EQ(Edit(2, 5), Status::kSuccess);
  EXPECT_EQ(VariableCache().View(Control(2).variable_index).size(), 1u);
}

TEST_F(CallbackTest, AnOrderedListWithoutOptionsTakesAByteForEachEntry) {
  Open(PackageListOf(FormSet(
      {EfiStore(40), Form(1, {Question(Op::kOrderedList, {1, 0, kStoreId, ifr::kQuestionCallback}, uint8_t{10})})})));
  // With no option to give an entry's type, ten entries count as one byte each, not as the 40
  // bytes of the store.
  EXPECT_EQ(PlaceOfValue(Control(1))->width, 10u);
  driver.on_callback = [](const DriverCall&) { return Status::kSuccess; };
  EXPECT_EQ(ProcessControlChange(Control(1), 1, ControlEvent::kChange), Status::kSuccess);
}

TEST_F(CallbackTest, FormRequestsCoverTheFormsThatTheCurrentOneLeadsToAndNoOthers) {
  firmware.variables.Set({u"Direct", kFormSetGuid}, BytesFrom({0, 0}));
  OpenSampleSettings();
  const auto edit_and_request = [&](uint64_t value, Request request) {
    // None of these three calls the driver: its default answer, kUnsupported, would fail the edits
    // of the first round. The request thus comes from the edit of kMode alone.
    for (const efi::QuestionId id : {kSpeed, kDepth, kLevel}) ASSERT_EQ(Edit(id, value), Status::kSuccess);
    AnswerChangingWith(request);
    ASSERT_EQ(Edit(kMode, value), Status::kSuccess);
  };
  edit_and_request(1, Request::kFormApply);
  // The second byte is kDepth, which form 1 reaches through another form.
  EXPECT_EQ(firmware.variables.Get({u"Direct", kFormSetGuid}), BytesFrom({0, 1}));

  edit_and_request(2, Request::kFormDiscardExit);
  // The discard returns kSpeed and kDepth to the 1 applied before, while kLevel keeps its pending
  // 2 because its form is not covered.
  EXPECT_EQ(std::tuple(ValueOf(kSpeed), ValueOf(kDepth), ValueOf(kMode), ValueOf(kLevel)), std::tuple(1u, 1u, 0u, 2u));
  edit_and_request(3, Request::kReset);
  EXPECT_EQ(front_end, "exitreset?");
  // With edits pending, a reset request asks the front end first, and the firmware has not been
  // reset.
  EXPECT_FALSE(firmware.reset_type);
}

// From the second form, whose own value is stored first and the first form's after it.
TEST_F(CallbackTest, ASubmitTriesEveryWriteAndGivesTheFirstFailure) {
  OpenSampleSettings();
  ASSERT_EQ(Edit(kDepth, 6), Status::kSuccess);
  ASSERT_EQ(Edit(kSpeed, 5), Status::kSuccess);
  firmware.variables.write_failure.FailCall(0);
  EXPECT_NE(SubmitPage(PageOf(2).page_index), Status::kSuccess);
  // Byte 2 is the low byte of kSpeed, written although the write before it failed.
  EXPECT_EQ(firmware.variables.Get(ScriptedDriver::kStore).at(2), std::byte{5});
}

// kDepth is the second byte of a variable that has one byte stored. The edit works in the cache,
// and the submit succeeds without growing the variable.
TEST_F(CallbackTest, ASubmitLeavesAStoredVariableThatIsShorterThanItsQuestionAsItIs) {
  firmware.variables.Set({u"Direct", kFormSetGuid}, BytesFrom({7}));
  OpenSampleSettings();
  ASSERT_EQ(Edit(kDepth, 6), Status::kSuccess);
  EXPECT_EQ(SubmitPage(PageOf(2).page_index), Status::kSuccess);
  EXPECT_EQ(firmware.variables.Get({u"Direct", kFormSetGuid}), BytesFrom({7}));
}

TEST_F(CallbackTest, ADriverReadsAndChangesPendingValuesButOnlyFromItsCallback) {
  OpenSampleSettings();
  ASSERT_EQ(Edit(kSpeed, 0x1234), Status::kSuccess);
  size_t size = 0;
  EXPECT_EQ(Browse(size, nullptr, true), Status::kUnsupported);
  driver.on_callback = [&](const DriverCall& call) {
    if (call.action != kChanging) return Status::kSuccess;
    EXPECT_EQ(Browse(size, nullptr, true, u"Direct"), Status::kNotFound);
    EXPECT_EQ(Browse(size, nullptr, true), Status::kBufferTooSmall);
    // The size includes the terminator, which lands on the string's own terminating null.
    std::u16string text(size / sizeof(char16_t) - 1, u' ');
    EXPECT_EQ(Browse(size, text.data(), true), Status::kSuccess);
    // The last byte comes first, so the text ends with bytes 4 to 0: 00 for kMode, 12 34 for
    // kSpeed at offset 2, then 00 00.
    EXPECT_TRUE(text.starts_with(u"OFFSET=0&WIDTH=30&VALUE=") && text.ends_with(u"0012340000"));
    // Byte 3 is the high byte of kSpeed, so 0x1234 becomes 0x5634. The firmware's copy stays zero,
    // as the change is merely pending.
    text = u"OFFSET=3&WIDTH=1&VALUE=56";
    return Browse(size, text.data(), false);
  };
  ASSERT_EQ(Edit(kMode, 1), Status::kSuccess);
  EXPECT_EQ(ValueOf(kSpeed), 0x5634u);
  EXPECT_TRUE(AllZero(firmware.variables.Get(ScriptedDriver::kStore)));
}

// Each answer shows what the callbacks before it have stored, though a sweep gives an unchanged store's answer again.
TEST_F(CallbackTest, WhileEveryControlIsToldEachDriverReadsWhatTheCallbacksBeforeItHaveStored) {
  OpenSampleSettings();
  ASSERT_EQ(Edit(kSpeed, 0x1234), Status::kSuccess);
  int calls = 0;
  driver.on_callback = [&](const DriverCall& call) {
    if (call.action != kRetrieve) return Status::kSuccess;
    // The second read checks that a repeated answer is the same as the first.
    for (int read = 0; read < 2; ++read) {
      size_t size = 0;
      EXPECT_EQ(Browse(size, nullptr, true), Status::kBufferTooSmall);
      std::u16string text(size / sizeof(char16_t) - 1, u' ');
      EXPECT_EQ(Browse(size, text.data(), true), Status::kSuccess);
      EXPECT_TRUE(text.ends_with(calls == 0 ? u"12340000" : Format(u"0%d340000", calls))) << "call " << calls;
    }
    // Puts the call's number in the high byte of kSpeed, for the next callback to find. After call
    // 1 the text ends with "01340000"; the format holds for one-digit numbers.
    std::u16string change = Format(u"OFFSET=3&WIDTH=1&VALUE=0%d", ++calls);
    size_t size = 0;
    return Browse(size, change.data(), false);
  };
  // One callback outside the sweep comes first, so the sweep has to start from the change made
  // here and not from an older answer.
  const Status first = ProcessControlChange(Control(kMode), Control(kMode).question_id, ControlEvent::kRetrieve);
  ASSERT_EQ(first, Status::kSuccess);
  SendCallbackToAllControls(ControlEvent::kRetrieve);
  // One lone call and at least two in the sweep, so some callback reads what another one stored
  // within the same sweep.
  EXPECT_GE(calls, 3);
  EXPECT_EQ(ValueOf(kSpeed), 0x0034u + (calls << 8));
}

TEST_F(CallbackTest, SendFormShowsOnlyItsFormsAtTheLowestPriorityAndNeverInsideSetup) {
  // Added without Open, so that the settings are first opened inside SendForm.
  forms = firmware.hii.Add(FixturePackageList("settings"), driver.handle);
  firmware.hii.Add(PackageListOf(FormSet({Form(1, {})}, efi::kGlobalVariableGuid), {}, efi::kGlobalVariableGuid));
  run_setup = [&] {
    EXPECT_EQ(CurrentPriority(), efi::Tpl::kApplication);
    EXPECT_EQ(OpenSettings(), Status::kSuccess);
    // The form of the second list would make it four.
    EXPECT_EQ(std::ranges::count_if(Pages(), &PageRecord::IsPresent), 3);
    EXPECT_EQ(Send(forms), Status::kUnsupported);
    return Status::kAborted;
  };
  const ScopedPriority raised{efi::Tpl::kCallback};
  // Gives back the status of the setup run. Afterwards the raised priority is in force again and
  // the cache that OpenSettings made is gone.
  EXPECT_EQ(Send(forms), Status::kAborted);
  EXPECT_EQ(CurrentPriority(), efi::Tpl::kCallback);
  EXPECT_THAT(boxes, ElementsAre(u"SendForm Unsupported: SendForm Not suppored Nestedly or from Valid Setup Context!"));
  EXPECT_FALSE(VariableCache().exists());
  EXPECT_EQ(Send(nullptr), Status::kNotFound);
}

}  // namespace
}  // namespace velk::engine
