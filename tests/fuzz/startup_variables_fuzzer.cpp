// Plants arbitrary "BootNext", "BootOrder", "DriverOrder", Key####, "PlatformLang" and "PlatformLangCodes" and reads
// them as the start-up does. The orders come out as every option once, the stored order's own first; a well-formed
// "BootNext" is tried first and deleted, and then the options in their order; every well-formed key option is known,
// and the texts are read in a language of the platform.
#include <zlib.h>

#include <algorithm>
#include <ranges>
#include <string>
#include <vector>

#include "base/keys.h"
#include "boot/flow/boot_attempts.h"
#include "boot/options/enumeration.h"
#include "boot/options/key_options.h"
#include "boot/options/languages.h"
#include "boot/records/option_tables.h"
#include "engine/hii_strings.h"
#include "engine/language_table.h"
#include "fuzz/fuzzing.h"
#include "resources/string_ids.h"
#include "support/startup_machine.h"

namespace velk {
namespace {

constexpr uint16_t kPrograms = 3;
constexpr VariableId kBootNext{u"BootNext"};
constexpr VariableId kLanguage{u"PlatformLang"};
constexpr VariableId kLanguageCodes{u"PlatformLangCodes"};
const VariableName kKeyOptions[] = {{u"Key0001"}, {u"Key0002"}};
constexpr size_t kCrcOffset = 4;
constexpr size_t kOptionOffset = 8;
constexpr size_t kKeyOffset = 10;
constexpr uint32_t kOneKey = 1U << 30;
// What a record plants: "BootNext", the two languages, the two orders, and for the rest a key option.
constexpr uint8_t kPlantedKinds = 7;

constexpr std::string_view kEnglish = "en-US";

// What was stored last under each name.
struct Planted {
  std::optional<std::vector<std::byte>> boot_next;
  std::vector<std::byte> boot_order;
  std::array<std::vector<std::byte>, std::size(kKeyOptions)> keys;
};

// Random bytes seldom reach past the check of the option's CRC, so most key options are given a good one.
std::vector<std::byte> KeyOption(Bytes piece, const sim::Variables& variables) {
  std::vector<std::byte> option{std::from_range, piece};
  if (option.size() < kKeyOffset || (std::to_integer<uint8_t>(option[0]) & 1)) return option;
  const uint16_t number = *ReadAt<uint16_t>(option, kOptionOffset) % kPrograms;
  const auto boot_option = variables.Get(boot::BootOptionVariable(number));
  const auto crc =
      static_cast<uint32_t>(crc32_z(0, reinterpret_cast<const Bytef*>(boot_option.data()), boot_option.size()));
  std::ranges::copy(BytesOf(number), option.begin() + kOptionOffset);
  std::ranges::copy(BytesOf(crc), option.begin() + kCrcOffset);
  return option;
}

Planted Plant(fuzz::Input input, sim::Variables& variables) {
  Planted planted;
  while (!input.empty()) {
    const uint8_t choice = input.Byte();
    const Bytes piece = input.Piece();
    switch (choice % kPlantedKinds) {
      case 0:
        variables.Set(kBootNext, piece);
        planted.boot_next.emplace(std::from_range, piece);
        break;
      case 1:
        variables.Set(kLanguage, piece);
        break;
      case 2:
        variables.Set(kLanguageCodes, piece);
        break;
      case 3:
        variables.Set(boot::kBootOrder, piece);
        planted.boot_order.assign_range(piece);
        break;
      case 4:
        variables.Set(boot::kDriverOrder, piece);
        break;
      default: {
        const size_t key = choice % std::size(kKeyOptions);
        planted.keys[key] = KeyOption(piece, variables);
        variables.Set(kKeyOptions[key], planted.keys[key]);
      }
    }
  }
  return planted;
}

bool IsWellFormedKey(const std::vector<std::byte>& option) {
  const auto head = ReadAt<uint32_t>(option, 0);
  return option.size() == kKeyOffset + sizeof(efi::InputKey) && head && *head == kOneKey && option[0] == std::byte{};
}

void CheckKeys(const Planted& planted) {
  for (const auto& option : planted.keys | std::views::filter(IsWellFormedKey)) {
    const efi::KeyRecord pressed{.key = *ReadAt<efi::InputKey>(option, kKeyOffset),
                                 .shift_state = efi::kShiftStateValid};
    fuzz::Require(boot::FindBootHotKey(pressed).has_value());
  }
}

// Each of the programs once, those that the planted order names first and in its order; no driver option is there.
void CheckOrders(const Planted& planted, const test::StartupMachine& machine) {
  boot::Order expected;
  for (const uint16_t number : boot::OrderFromBytes(planted.boot_order)) {
    if (number < kPrograms && !std::ranges::contains(expected, number)) expected.push_back(number);
  }
  for (uint16_t number = 0; number < kPrograms; ++number) {
    if (!std::ranges::contains(expected, number)) expected.push_back(number);
  }
  fuzz::Require(machine.StoredOrder() == expected);
  fuzz::Require(machine.StoredOrder(boot::kDriverOrder).empty());
}

std::string ProgramName(uint16_t number) { return "Program " + std::to_string(number); }

// None of the programs starts, so each is tried in the order, after a "BootNext" that names one of them.
void CheckAttempts(const Planted& planted, const test::StartupMachine& machine) {
  std::vector<std::string> expected;
  if (planted.boot_next && planted.boot_next->size() == sizeof(uint16_t)) {
    const uint16_t next = *ReadAt<uint16_t>(*planted.boot_next, 0);
    fuzz::Require(machine.firmware.variables.Get(kBootNext).empty());
    if (next < kPrograms) expected.push_back(ProgramName(next));
  }
  for (const uint16_t number : machine.StoredOrder()) expected.push_back(ProgramName(number));
  fuzz::Require(machine.log == expected);
}

// Texts are read again in the language that "PlatformLang" names, whatever it holds.
void CheckLanguage() {
  const auto& table = engine::PlatformLanguageTable();
  fuzz::Require(!table.empty());
  for (const engine::PlatformLanguage& language : table) {
    fuzz::Require(!language.code.empty() && !language.code.contains(';'));
  }
  engine::SetSetupLanguage({});
  fuzz::Require(!engine::EngineText(strings::kLanguageName).empty());
}

struct Machine {
  Machine() {
    for (uint16_t number = 0; number < kPrograms; ++number)
      startup.AddProgram(number, "Program " + std::to_string(number), Status::kLoadError);
    startup.BringUp();
  }

  void Reset() {
    for (const VariableId& id : {kBootNext, kLanguageCodes}) firmware.variables.Erase(id);
    firmware.variables.Set(boot::kBootOrder, boot::OrderBytes(kOrder));
    firmware.variables.Erase(boot::kDriverOrder);
    for (const VariableName& name : kKeyOptions) firmware.variables.Erase(name);
    firmware.variables.Set(kLanguage, std::as_bytes(std::span{kEnglish}));
    startup.log.clear();
  }

  static constexpr std::array<uint16_t, kPrograms> kOrder{0, 1, 2};
  sim::Firmware firmware;
  test::StartupMachine startup{firmware};
};

}  // namespace
}  // namespace velk

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace velk;
  static auto& machine = *new Machine;
  machine.Reset();
  const Planted planted = Plant(fuzz::Input{BytesAt(data, size)}, machine.firmware.variables);
  fuzz::Require(Succeeded(boot::EnumerateBootOptions(boot::ConnectedStartup())));
  machine.firmware.Run(
      [] { Ignore(boot::BootAttempts{boot::ConnectedStartup()}.Run(), "no option can boot on this machine"); });
  boot::ReadBootHotKeys();
  boot::SetPlatformLanguage();
  CheckOrders(planted, machine.startup);
  CheckAttempts(planted, machine.startup);
  CheckKeys(planted);
  CheckLanguage();
  return 0;
}
