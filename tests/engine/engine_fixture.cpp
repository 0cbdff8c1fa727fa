/*
 * Sets up the engine on simulated firmware and provides the driver that its tests script. The
 * EngineTest constructor installs strings, setup data and services; Open then adds a form package
 * on the driver's handle and opens the settings. From there the engine reaches ScriptedDriver
 * through the configuration access protocol: ExtractConfig and RouteConfig read and write the
 * variable kStore, and Callback hands over to on_callback. The remaining helpers look up pages and
 * questions and edit them.
 */
#include "engine_fixture.h"

#include <algorithm>
#include <ranges>

#include "base/format.h"
#include "engine/browser/form_browser.h"
#include "engine/hii_protocols.h"
#include "engine/session/open_settings.h"
#include "engine/startup_state.h"
#include "engine/variables/value_place.h"
#include "platform/pool.h"
#include "platform/protocols.h"
#include "support/files.h"
#include "support/form_fixture.h"

namespace velk::engine {
namespace {

using Access = const efi::HiiConfigAccessProtocol;

// A request for the whole store therefore shows WIDTH=30, in hexadecimal.
constexpr size_t kStoreSize = 48;

}  // namespace

sim::ByteVector BytesFrom(std::initializer_list<int> values) {
  return values | std::views::transform([](int value) { return static_cast<std::byte>(value); }) |
         std::ranges::to<sim::ByteVector>();
}

ScriptedDriver::ScriptedDriver()
    : path_(DevicePath{}.Append(efi::NodeKind::kVendorHardware, BytesOf(test::kFormSetGuid))),
      access_{sim::kMethod<Access, &ScriptedDriver::ExtractConfig>, sim::kMethod<Access, &ScriptedDriver::RouteConfig>,
              sim::kMethod<Access, &ScriptedDriver::Callback>} {
  // The inner call makes the handle with the device path and the outer one adds the access
  // protocol to it, so both are found on the same handle.
  handle = *InstallProtocol(access_, *InstallProtocol(const_cast<efi::DevicePathProtocol&>(*path_.get())));
}

Status ScriptedDriver::ExtractConfig(const char16_t* request, const char16_t** progress, char16_t** results) {
  const std::u16string_view text = request;
  // Without an offset the request is for named values. Its last element, the name asked for, is
  // cut off and named_values is appended, so that text has to begin with "&". The pool copy is
  // released to the caller.
  if (!text.contains(u"&OFFSET=")) {
    *results = TRY(CopyTextToPool(Format(u"%s%s", text.substr(0, text.rfind(u'&')), named_values))).release();
    return Status::kSuccess;
  }
  const Buffer store = TRY(ReadVariable(kStore));
  return sim::ConfigRouting::Current().BlockToConfig(request, store.data(), store.size(), results, progress);
}

Status ScriptedDriver::RouteConfig(const char16_t* configuration, const char16_t** progress) {
  if (!ViewOf(configuration).contains(u"&OFFSET=")) return Status::kSuccess;
  // Reads the store, changes the blocks that are named and writes it all back, so other bytes keep
  // their values. Without a stored variable the read fails and that status is returned.
  Buffer store = TRY(ReadVariable(kStore));
  size_t size = store.size();
  TRY(sim::ConfigRouting::Current().ConfigToBlock(configuration, store.data(), &size, progress));
  return WriteVariable(kStore, efi::kPersistentRuntime, store);
}

Status ScriptedDriver::Callback(efi::BrowserAction action, efi::QuestionId question, uint8_t type, void* value,
                                efi::BrowserActionRequest* request) {
  // The view has a fixed size whatever the question's width. Passing the request as a reference
  // lets a test's lambda set it for the engine.
  return on_callback(
      {action, question, ifr::ValueType{type}, MutableBytesAt(value, efi::kCallbackValueSize), *request});
}

EngineTest::EngineTest() {
  const auto generated = [](const std::string& name) {
    return test::ReadFile(test::BuildPath("generated/resources/" + name));
  };
  auto strings = generated("strings.hii");
  // The strings must be on the image handle before RegisterEngineStrings is called with it.
  Ignore(InstallInterface(efi::HiiPackageListHeader::kGuid, strings.data(), firmware.image()),
         "the fixture's own set-up; the checks that follow show when it went wrong");
  EXPECT_EQ(RegisterEngineStrings(firmware.image()), Status::kSuccess);
  InstallSetupData(*UnpackSetupDataHeader(generated("setup_data.bin")));
  // Message boxes go to the fixture, which records them and answers at once with box_answer.
  StartupServices().StartupMessageBox = sim::kService<&EngineTest::MessageBox>;
  Ignore(InstallProtocol(FormBrowser(), *InstallProtocol(StartupServices())),
         "the fixture's own set-up; the checks that follow show when it went wrong");
  SetStartupPhase(STARTUP_PHASE_GRAPHICAL);
}

void EngineTest::Open(const sim::ByteVector& package_list) {
  forms = firmware.hii.Add(package_list, driver.handle);
  ASSERT_EQ(OpenSettings(), Status::kSuccess);
}

void EngineTest::OpenSampleSettings() {
  sim::ByteVector store = firmware.variables.Get(ScriptedDriver::kStore);
  // Pads with zeros what a test has set: five bytes stay in front and 43 zeros follow. This comes
  // before Open so that the settings are read from a full store.
  store.resize(kStoreSize);
  firmware.variables.Set(ScriptedDriver::kStore, store);
  Open(test::FixturePackageList("settings"));
}

const PageRecord& EngineTest::PageOf(efi::FormId form) const {
  const PageRecord* page = FindPageByFormSetAndFormId(test::kFormSetGuid, form);
  sim::Require(page != nullptr, "the test asks for a form that is not there");
  return *page;
}

ControlRecord EngineTest::Control(efi::QuestionId id) const {
  // The search starts at form 1 but also finds questions of other forms, such as kDepth. The
  // record is returned as a copy.
  const ControlRecord* control = FindQuestionFromPage(PageOf(1).page_index, id);
  sim::Require(control != nullptr, "the test asks for a question that is not there");
  return *control;
}

uint64_t EngineTest::ValueOf(efi::QuestionId id) const { return *ReadControlNumber(Control(id)); }

Status EngineTest::Edit(efi::QuestionId id, uint64_t value) const {
  const ControlRecord control = Control(id);
  // The old value has to be saved before it is overwritten, since the callback sequence shows it
  // during kChanging and returns to it when the driver refuses.
  SavePreviousControlValue(&control);
  TRY(WriteControlNumber(control, value));
  return control.flags.interactive ? ProcessControlChange(control, id, ControlEvent::kChange) : Status::kSuccess;
}

Status EngineTest::MessageBox(const char16_t* title, const char16_t* text, uint8_t, uint8_t* answer) {
  boxes.push_back(Format(u"%s: %s", title, text));
  *answer = box_answer;
  return Status::kSuccess;
}

}  // namespace velk::engine
