#include "engine/browser/page_walk.h"

#include <algorithm>
#include <vector>

#include "engine/forms/current_tables.h"
#include "engine/variables/value_place.h"
#include "engine/variables/variable_cache.h"

namespace velk::engine {
namespace {

bool AnyQuestion(const ControlRecord& /*control*/) { return true; }

// One copy is reused for all, so that its buffers are allocated only when a control needs larger ones.
void ForEachQuestionOfPage(size_t page, QuestionFilter wanted, QuestionVisitor visit) {
  ControlRecord copy;
  for (size_t position = 0; GetPresentPage(page) && position < Pages()[page].controls.size(); ++position) {
    const ControlRecord& control = Pages()[page].controls[position];
    if (!control.question() || !wanted(control)) continue;
    copy = control;
    visit(copy);
  }
}

Result<std::vector<ValuePlace>> PlacesFromPage(size_t first_page) {
  if (!GetPresentPage(first_page)) return Status::kNotFound;
  std::vector<size_t> visited{first_page};
  std::vector<ValuePlace> places;
  for (size_t next = 0; next < visited.size(); ++next) {
    ForEachQuestionOfPage(visited[next], AnyQuestion, [&](const ControlRecord& control) {
      if (control.type == CONTROL_TYPE_SUBMENU) {
        if (!std::ranges::contains(visited, control.target_page)) visited.push_back(control.target_page);
      } else if (const auto place = PlaceOfValue(control)) {
        if (place->variable != kLanguageVariable && !IsOrderVariable(place->variable)) places.push_back(*place);
      }
    });
  }
  return places;
}

Status SubmitValue(const ValuePlace& place) {
  Buffer stored = ReadVariableByIndex(place.variable);
  const auto value = Slice(stored.bytes(), place.offset, place.width);
  if (!value || Failed(ReadCachedValue(place.variable, place.offset, *value))) return Status::kSuccess;
  return StoreVariable(place.variable, stored);
}

Status DiscardValue(const ValuePlace& place) {
  const Buffer stored = ReadVariableByIndex(place.variable);
  const auto value = Slice(stored.bytes(), place.offset, place.width);
  if (!value || !Fits(place.offset, place.width, VariableCache().View(place.variable).size())) return Status::kSuccess;
  return AccessCacheEntry(kCacheWrite, VariableCache(), place.variable, place.offset, *value);
}

Status WalkFromPage(size_t page, Status (*step)(const ValuePlace&)) {
  Status first_failure = Status::kSuccess;
  for (const ValuePlace& place : TRY(PlacesFromPage(page))) KeepFirstFailure(first_failure, step(place));
  return first_failure;
}

}  // namespace

void ForEachQuestion(QuestionVisitor visit) { ForEachQuestion(AnyQuestion, visit); }

void ForEachQuestion(QuestionFilter wanted, QuestionVisitor visit) {
  for (size_t page = 0; page < Pages().size(); ++page) ForEachQuestionOfPage(page, wanted, visit);
}

Status SubmitPage(size_t page) { return WalkFromPage(page, SubmitValue); }

Status DiscardPage(size_t page) { return WalkFromPage(page, DiscardValue); }

}  // namespace velk::engine
