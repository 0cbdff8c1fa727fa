// What opening the settings costs for thousands of questions, and what the conditions of one long page cost among them.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "engine/expressions/conditions.h"
#include "engine/forms/current_tables.h"
#include "engine/session/open_settings.h"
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

// In milliseconds, of one opening among `repeats`. The first opening is not timed: it grows the host's heap, which the
// firmware's pool has from the start.
double TimeOpenings(int repeats) {
  Open();
  const auto start = std::chrono::steady_clock::now();
  for (int repeat = 0; repeat < repeats; ++repeat) Open();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() / repeats;
}

double TimeOpeningOf(sim::Firmware& firmware, const sim::ByteVector& forms, int repeats) {
  const efi::HiiHandle handle = firmware.hii.Add(forms);
  const double time = TimeOpenings(repeats);
  Ignore(firmware.hii.RemovePackageList(handle), "nothing more can be done about a release that fails");
  return time;
}

struct Openings {
  double few;
  double many;
};

// The two take turns, so that both meet the same load of the host. The few are opened as often as makes one timing
// as long as that of the many.
Openings TimeFewAndMany(sim::Firmware& firmware) {
  const sim::ByteVector few = FormsWith(kFewQuestions);
  const sim::ByteVector many = FormsWith(kManyQuestions);
  std::vector<double> few_times;
  std::vector<double> many_times;
  for (int run = 0; run < kRuns; ++run) {
    few_times.push_back(TimeOpeningOf(firmware, few, kManyQuestions / kFewQuestions));
    many_times.push_back(TimeOpeningOf(firmware, many, 1));
  }
  return {Median(std::move(few_times)), Median(std::move(many_times))};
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
  const SetupSession session;
  InstallSetupData(*UnpackSetupDataHeader(ReadFile(BuildPath("generated/resources/setup_data.bin"))));
  const Openings openings = TimeFewAndMany(firmware);
  std::printf("forms_5000_ms %.2f\nforms_growth %.2f\n", openings.many, openings.many / openings.few);
  const efi::HiiHandle many = firmware.hii.Add(FormsWith(kManyQuestions));
  Open();
  std::printf("conditions_200_ms %.3f\n", TimeConditions());
  Ignore(firmware.hii.RemovePackageList(many), "nothing more can be done about a release that fails");
  const sim::ByteVector most = FormsWith(kMostQuestions);
  std::vector<double> most_times;
  for (int run = 0; run < kRuns; ++run) most_times.push_back(TimeOpeningOf(firmware, most, 1));
  std::printf("forms_50000_ms %.2f\n", Median(std::move(most_times)));
}

}  // namespace
}  // namespace velk::engine

int main() { velk::engine::Measure(); }
