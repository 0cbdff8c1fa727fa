// The engine on the simulator, with the board's variable list but not its forms, and one driver that tests script.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/browser/callbacks.h"
#include "engine/forms/current_tables.h"
#include "engine/setup_session.h"
#include "engine/variables/variable_cache.h"
#include "simulator/firmware.h"
#include "support/ifr_builder.h"

namespace velk::engine {

sim::ByteVector BytesFrom(std::initializer_list<int> values);

struct DriverCall {
  efi::BrowserAction action;
  efi::QuestionId question;
  ifr::ValueType type;
  MutableBytes value;
  efi::BrowserActionRequest& request;
};

// Keeps its one buffer store in the variable kStore, and its named values in `named_values`.
class ScriptedDriver : public sim::Device<ScriptedDriver> {
 public:
  static constexpr VariableId kStore{u"Config", test::kFormSetGuid};

  ScriptedDriver();

  efi::Handle handle;
  std::u16string named_values;
  std::function<Status(const DriverCall&)> on_callback = [](const DriverCall&) { return Status::kUnsupported; };

 private:
  Status ExtractConfig(const char16_t* request, const char16_t** progress, char16_t** results);
  Status RouteConfig(const char16_t* configuration, const char16_t** progress);
  Status Callback(efi::BrowserAction action, efi::QuestionId question, uint8_t type, void* value,
                  efi::BrowserActionRequest* request);

  DevicePath path_;
  efi::HiiConfigAccessProtocol access_;
};

class EngineTest : public testing::Test, public sim::Device<EngineTest> {
 protected:
  EngineTest();

  // Installs the list on the driver's handle and opens the settings.
  void Open(const sim::ByteVector& package_list);
  // The same with fixtures/settings.yaml, whose store is all zeros unless the test has set it.
  void OpenSampleSettings();

  const PageRecord& PageOf(efi::FormId form) const;
  ControlRecord Control(efi::QuestionId id) const;
  uint64_t ValueOf(efi::QuestionId id) const;
  // As the user would do it.
  Status Edit(efi::QuestionId id, uint64_t value) const;

  sim::Firmware firmware;
  // Each test is one run of setup.
  const SetupSession session;
  ScriptedDriver driver;
  efi::HiiHandle forms = nullptr;
  // "title: text" of every message box so far.
  std::vector<std::u16string> boxes;
  uint8_t box_answer = 0;

 private:
  Status MessageBox(const char16_t* title, const char16_t* text, uint8_t type, uint8_t* answer);
};

// The questions of fixtures/settings.yaml.
enum SampleQuestion : efi::QuestionId { kPort = 1, kSpeed, kMode, kName, kSecret, kDepth, kLevel, kLabel };

}  // namespace velk::engine
