// What the engine keeps for as long as the driver lives: the forms and the variables as setup and the start-up see
// them, the tables and the implementations that the layers above connect, the start-up's phase and services, the
// languages and the strings added to them, and the text colours. The driver's one object holds the one instance; a test
// makes a fresh one.
#pragma once

#include <map>
#include <optional>
#include <span>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "base/buffer.h"
#include "engine/access_level.h"
#include "engine/color_scheme.h"
#include "engine/driver_call.h"
#include "engine/forms/tables_state.h"
#include "engine/language_table.h"
#include "engine/startup_state.h"
#include "engine/variables/variables_state.h"  // upward: the driver's engine gathers the variables' part of it
#include "uefi/hii.h"

namespace velk::engine {

struct HookEntry;
struct SetupHotKeyEntry;
struct SpecialControlActionRow;
class DrivePasswords;
class GraphicalSetup;
class LoadOptions;
class PagePresenter;
class SetupSession;
class StartupFlow;
class TextSetup;

// The implementations of the engine's interfaces that the layers above have connected; null where none is.
struct UpwardCalls {
  GraphicalSetup* graphical_setup = nullptr;
  LoadOptions* load_options = nullptr;
  DrivePasswords* drive_passwords = nullptr;
  StartupFlow* startup_flow = nullptr;
  TextSetup* text_setup = nullptr;
  PagePresenter* page_presenter = nullptr;
};

// The tables whose handlers belong to the layers above. Each must outlive its use, and is empty until it is connected.
struct ConnectedTables {
  std::span<const HookEntry> hooks;
  std::span<const SetupHotKeyEntry> hot_keys;
  std::span<const SpecialControlActionRow> special_actions;
};

// What the string look-ups have read while a memo of them is held: each text (or that there is none) by package list,
// id and language, and the languages of each package list.
struct HiiStringMemo {
  std::map<std::tuple<efi::HiiHandle, efi::StringId, std::string>, std::optional<std::u16string>> texts;
  std::map<efi::HiiHandle, std::string> languages;
};

// The start-up services instance as nothing has filled it in yet: no members, and the largest text screen.
constexpr efi::StartupServicesProtocol InitialStartupServices() {
  efi::StartupServicesProtocol services{};
  services.screen_rows = kMaxScreenRows;
  services.screen_columns = kMaxScreenColumns;
  return services;
}

// In use for the length of its scope, as the one that the engine's functions work on. A test's own instance stands in
// for the driver's until it ends.
class [[nodiscard]] EngineState {
 public:
  EngineState();
  ~EngineState();
  EngineState(const EngineState&) = delete;
  EngineState& operator=(const EngineState&) = delete;

  TablesState forms;
  VariablesState variables;
  UpwardCalls upward;
  ConnectedTables tables;
  // An outside provider of the start-up screen is handed its address, so it stays where it is for the driver's life.
  StartupPhase startup_phase = STARTUP_PHASE_NONE;
  // Installed by pointer: whoever writes a member changes it for every caller.
  efi::StartupServicesProtocol startup_services = InitialStartupServices();
  // What HOOK_GET_COLOR_SCHEME answers by default. A frame changes it while it creates its controls.
  ColorScheme default_color_scheme;
  AccessLevel access_level = AccessLevel::kUndecided;

  // The platform's languages, as the start-up code fills them in, and the code of the one that texts are read in; empty
  // until it is first asked for.
  std::vector<PlatformLanguage> languages;
  std::string setup_language;
  // The strings that `FindOrAddString` has added, by package list and text, so that each is added once.
  std::map<std::pair<efi::HiiHandle, std::u16string>, efi::StringId> added_strings;
  // Only while a `ScopedHiiStringMemo` lasts; the string helpers alone fill and empty it.
  std::optional<HiiStringMemo> string_memo;
  // Of each character of the engine's font, its width in pixels; 0 until it has been measured.
  Buffer glyph_widths;
  // The innermost session of setup that is open on this engine, which knows the one around it; only the sessions
  // change it.
  SetupSession* open_session = nullptr;
  // While an edit box commits a text that was stepped with '+' or '-' instead of typed, the bits of its steps, which
  // other drivers read as the commit calls them; 0 otherwise. Only the edit box's step markers change it.
  uint16_t edit_box_steps = 0;
  // A driver that calls back in carries no context, so the call into drivers that it is inside is kept here: set only
  // by `ScopedDriverCall`, each putting back what it found, so that it lasts exactly as long as those calls.
  std::optional<CallbackContext> driver_call_context;

 private:
  EngineState* enclosing_;
};

// The instance in use. The firmware calls the engine's protocols, and the widgets and hooks call its functions, without
// a context of ours, so this is their way to it. There is always one while the driver or a test's own runs.
EngineState& Engine();

}  // namespace velk::engine
