// What opening the settings costs for thousands of questions, and what the conditions of one long page cost among them.
// The few questions are opened as often as makes one timing as long as that of the many.
#include <algorithm>
#include <cstdio>

#include "engine/expressions/conditions.h"
#include "engine/pages/current_tables.h"
#include "engine/setup_session.h"
#include "simulator/firmware.h"
#include "support/files.h"
#include "support/ifr_builder.h"
#include "support/timing.h"

namespace velk::engine {
namespace {

using namespace test;

constexpr int kFewQuestions = 500;
constexpr int kManyQuestions = 5000;
constexpr int kMostQuestions = 50000;
constexpr int kRowsPerPage = 200;
constexpr int kRuns = 31;

// Each row has a default, and two conditions on questions at the other end of the form set.
Ifr Row(uint16_t id, int count) {
  const auto far = static_cast<uint16_t>(count + 1 - id);
  const Ifr question = Scoped(Question(Op::kNumeric, {id, id}, uint8_t{0}, uint8_t{0}, uint8_t{9}, uint8_t{1}),
                              {Code(Op::kDefault, kStandardDefaultId, ifr::ValueType::kUint8, uint8_t{1})});
  return Under(Op::kSuppressIf, {EqIdVal(far, 2), Under(Op::kGrayOutIf, {EqIdVal(far, 1), question})});
}

sim::ByteVector FormsWith(int count) {
  Ifr forms;
  for (int first = 1; first <= count; first += kRowsPerPage) {
    Ifr rows;
    for (int id = first; id < first + kRowsPerPage && id <= count; ++id) rows.append_range(Row(id, count));
    forms.append_range(Form(first, {rows}));
  }
  return PackageListOf(FormSet({EfiStore(count + 1), forms}));
}

double MedianMilliseconds(auto work) {
  return 1000 * MedianTime(kRuns, [&](int) { work(); });
}

void Open() { sim::Require(Succeeded(OpenSettings()), "the settings do not open"); }

// Of one opening, for `count` questions. The first opening is not timed: it grows the host's heap, which the
// firmware's pool has from the start.
double TimeOpening(int count) {
  const int repeats = std::max(1, kManyQuestions / count);
  Open();
  return MedianMilliseconds([repeats] {
           for (int repeat = 0; repeat < repeats; ++repeat) Open();
         }) /
         repeats;
}

double TimeOpeningWith(sim::Firmware& firmware, int count) {
  const efi::HiiHandle forms = firmware.hii.Add(FormsWith(count));
  const double time = TimeOpening(count);
  Ignore(firmware.hii.RemovePackageList(forms));
  return time;
}

double TimeConditions() {
  const auto& rows = FindPageByFormSetAndFormId(kFormSetGuid, 1)->controls;
  return MedianMilliseconds([&] {
    sim::Require(std::ranges::count(rows, CONTROL_STATE_GRAYED, GetControlConditionState) == kRowsPerPage,
                 "the conditions do not hold");
  });
}

void Measure() {
  KeepFreedMemory();
  sim::Firmware firmware;
  InstallSetupData(*UnpackSetupDataHeader(ReadFile(BuildPath("generated/resources/setup_data.bin"))));
  const double few_time = TimeOpeningWith(firmware, kFewQuestions);
  const efi::HiiHandle many = firmware.hii.Add(FormsWith(kManyQuestions));
  const double many_time = TimeOpening(kManyQuestions);
  std::printf("forms_5000_ms %.2f\nforms_growth %.2f\n", many_time, many_time / few_time);
  std::printf("conditions_200_ms %.3f\n", TimeConditions());
  Ignore(firmware.hii.RemovePackageList(many), "nothing more can be done about a release that fails");
  std::printf("forms_50000_ms %.2f\n", TimeOpeningWith(firmware, kMostQuestions));
}

}  // namespace
}  // namespace velk::engine

int main() { velk::engine::Measure(); }
