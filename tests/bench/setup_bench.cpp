// How quickly graphical setup answers, and how much memory it holds.
#include <cstdio>

#include "base/format.h"
#include "engine/forms/board_forms.h"
#include "engine/forms/current_tables.h"
#include "gui/frontend/advanced/advanced_mode.h"
#include "gui/frontend/advanced/form_page.h"
#include "gui/frontend/advanced/tree_map.h"
#include "gui/frontend/easy/easy_mode.h"
#include "support/ifr_builder.h"
#include "support/setup_machine.h"
#include "support/timing.h"

namespace velk::test {
namespace {

using Clock = std::chrono::steady_clock;

constexpr uint16_t kLongPages = 11;
constexpr uint16_t kRowsPerPage = 30;
constexpr int kEntries = 10;
constexpr Duration kBetweenKeys = Milliseconds(500);
constexpr double kKib = 1024;
constexpr int kEasyModeOpenings = 9;
constexpr int kIdleSeconds = 20;
constexpr double kScreenPixels = 1024.0 * 768.0;

// The texts of all pages differ, so none is drawn from what an earlier one has left in a cache.
std::u16string PromptOf(uint16_t id) { return Format(u"Setting %d with a prompt of usual length", id); }

// Lists, switches and numbers in turn. The prompt has the question's id; the options have the two after the last.
Ifr Row(uint16_t id) {
  constexpr uint16_t kOff = kLongPages * kRowsPerPage + 1;
  const auto question = [id](Op code, auto... fields) {
    return Code(code, id, id, id, kStoreId, id, uint8_t{0}, fields...);
  };
  const auto number = [&](Op code) { return question(code, uint8_t{0}, uint8_t{0}, uint8_t{9}, uint8_t{1}); };
  const auto option = [](uint8_t value) {
    return Code(Op::kOneOfOption, static_cast<uint16_t>(kOff + value), uint8_t{0}, efi::ifr::ValueType::kUint8, value);
  };
  const Ifr kinds[] = {Scoped(number(Op::kOneOf), {option(0), option(1)}), question(Op::kCheckbox, uint8_t{0}),
                       number(Op::kNumeric)};
  return kinds[id % std::size(kinds)];
}

sim::ByteVector LongPages() {
  Ifr forms;
  sim::StringTable texts{"en-US", {}};
  uint16_t id = 1;
  for (uint16_t page = 1; page <= kLongPages; ++page) {
    Ifr rows;
    for (; id <= page * kRowsPerPage; ++id) {
      rows.append_range(Row(id));
      texts.strings[id] = PromptOf(id);
    }
    forms.append_range(Form(page, {rows}));
  }
  texts.strings[id] = u"Disabled";
  texts.strings[id + 1] = u"Enabled";
  const Ifr form_set = FormSet({EfiStore(id), forms});
  return sim::MakePackageList(kFormSetGuid,
                              {sim::MakePackage(efi::HiiPackageType::kForms, form_set), MakeStringPackage(texts)});
}

// In milliseconds, from `cause` to the end of the last pass in which pixels go out, the copy to the display included.
double TimeToPixels(SetupMachine& machine, const std::function<void()>& cause) {
  Clock::time_point start;
  Clock::time_point end;
  size_t pixels = machine.firmware.display.pixels_written;
  machine.pointer.on_poll = [&] {
    const size_t before = std::exchange(pixels, machine.firmware.display.pixels_written);
    if (start == Clock::time_point{}) {
      start = Clock::now();
      cause();
    } else if (pixels != before) {
      end = Clock::now();
    }
  };
  machine.Settle();
  machine.pointer.on_poll = nullptr;
  sim::Require(end > start, "nothing was drawn");
  return std::chrono::duration<double, std::milli>(end - start).count();
}

// Each page is opened once, and the focus walks down all of it. Scrolling is an animation that follows.
void MeasureAnswers(SetupMachine& machine) {
  const efi::HiiHandle forms = machine.firmware.hii.Add(LongPages());
  machine.Enter();
  std::vector<double> openings;
  std::vector<double> steps;
  for (uint16_t form = 1; form <= kLongPages; ++form) {
    const uint16_t page = engine::FindPageByFormSetAndFormId(kFormSetGuid, form)->page_index;
    openings.push_back(TimeToPixels(machine, [page] { frontend::OpenAdvancedPage(page); }));
    sim::Require(SetupMachine::Rows().size() == kRowsPerPage, "the page lacks rows");
    for (uint16_t row = 1; row < kRowsPerPage; ++row) {
      steps.push_back(TimeToPixels(machine, [&] { machine.firmware.keyboard.Press(efi::ScanCode::kDown); }));
      sim::Require(SetupMachine::FocusedRow() == SetupMachine::Rows()[row], "the focus did not move");
      machine.RunFor(kBetweenKeys);
    }
  }
  std::printf("page_open_ms %.2f\nkey_to_pixels_ms %.3f\n", Median(openings), Median(steps));
  machine.Leave();
  Ignore(machine.firmware.hii.RemovePackageList(forms), "nothing more can be done about a release that fails");
}

// The tree of each main page, built on its first choice, until its pixels are out; the slowest is the largest page's.
void MeasureTreeMap(SetupMachine& machine) {
  constexpr int kRuns = 5;
  std::vector<double> slowest;
  for (int run = 0; run < kRuns; ++run) {
    machine.Enter();
    machine.Press(efi::ScanCode::kF3);
    double slowest_of_run = 0;
    for (const efi::FormId form : engine::kMainForms) {
      const engine::PageRecord* page = engine::FindPageByFormSetAndFormId(engine::kBoardFormSet, form);
      if (!page || form == engine::kFavouritesForm) continue;
      const uint16_t index = page->page_index;
      slowest_of_run = std::max(slowest_of_run, TimeToPixels(machine, [index] { frontend::SelectTreeMapPage(index); }));
    }
    slowest.push_back(slowest_of_run);
    machine.Press(efi::ScanCode::kEscape);
    machine.Leave();
  }
  std::printf("treemap_open_ms %.2f\n", Median(slowest));
}

// From F7 in advanced mode to easy mode's pixels, and what easy mode copies to the screen each second while only its
// readings, its clock and its fans move.
void MeasureEasyMode(SetupMachine& machine) {
  machine.Enter();
  std::vector<double> openings;
  for (int opening = 0; opening < kEasyModeOpenings; ++opening) {
    openings.push_back(TimeToPixels(machine, [&] { machine.firmware.keyboard.Press(efi::ScanCode::kF7); }));
    sim::Require(frontend::IsEasyModeShown(), "easy mode did not open");
    machine.RunFor(kBetweenKeys);
    machine.Press(efi::ScanCode::kF7);
  }
  machine.Press(efi::ScanCode::kF7);
  machine.RunFor(Seconds(kIdleSeconds));
  const size_t before = machine.firmware.display.pixels_written;
  machine.RunFor(Seconds(kIdleSeconds));
  const double per_second = static_cast<double>(machine.firmware.display.pixels_written - before) / kIdleSeconds;
  std::printf("easy_open_ms %.2f\neasy_idle_pixels %.0f\neasy_idle_screen_share %.3f\n", Median(openings), per_second,
              per_second / kScreenPixels);
  machine.Leave();
}

void VisitEveryPage(SetupMachine& machine) {
  for (size_t page = 0; page < engine::Pages().size(); ++page) {
    if (!frontend::IsRootForm(engine::Pages()[page])) machine.OpenPage(static_cast<uint16_t>(page));
  }
}

// The simulator's records of what was done to it are no memory of the driver's. Dropped after every step, they add
// to a peak at most what one step leaves in them.
void DropRecords(sim::Firmware& firmware) {
  std::exchange(firmware.hardware.accesses, {});
  std::exchange(firmware.variables.writes, {});
}

double MemoryInUse(sim::Firmware& firmware) {
  DropRecords(firmware);
  return static_cast<double>(sim::Memory::InUse());
}

// The most that pool and heap held together from power-on until setup had been entered and every page opened.
double PeakOfFirstEntry(SetupMachine& machine, double before_driver) {
  Ignore(sim::Memory::TakePeak(), "only the peak from here on counts");
  machine.Enter();
  DropRecords(machine.firmware);
  for (size_t page = 0; page < engine::Pages().size(); ++page) {
    if (frontend::IsRootForm(engine::Pages()[page])) continue;
    machine.OpenPage(static_cast<uint16_t>(page));
    DropRecords(machine.firmware);
  }
  return static_cast<double>(sim::Memory::TakePeak()) - before_driver;
}

void Measure() {
  KeepFreedMemory();
  SetupMachine machine;
  const double before_driver = MemoryInUse(machine.firmware);
  const double peak = PeakOfFirstEntry(machine, before_driver);
  std::vector<double> held{MemoryInUse(machine.firmware) - before_driver};
  machine.Leave();
  for (int entry = 1; entry < kEntries; ++entry) {
    machine.Enter();
    VisitEveryPage(machine);
    held.push_back(MemoryInUse(machine.firmware) - before_driver);
    machine.Leave();
  }
  std::printf("setup_peak_mib %.1f\nreentry_growth_kib %.1f\n", peak / kKib / kKib, (held.back() - held[1]) / kKib);
  MeasureAnswers(machine);
  MeasureTreeMap(machine);
  MeasureEasyMode(machine);
}

}  // namespace
}  // namespace velk::test

int main() { velk::test::Measure(); }
