// What the forms keep for as long as the driver lives: the setup data, the current tables that start from it and grow
// with other drivers' forms, and the index by which conditions find their questions.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/forms/setup_data.h"

namespace velk::engine {

struct QuestionKey {
  uintptr_t handle;
  efi::QuestionId id;

  friend auto operator<=>(const QuestionKey&, const QuestionKey&) = default;
};

struct IndexedQuestion {
  QuestionKey key;
  const ControlRecord* control;
};

struct TablesState {
  SetupDataBlob setup_data;
  FormTables tables;
  // Sorted by key, and within a key in page order: every condition looks questions up, at every repaint.
  std::vector<IndexedQuestion> questions;
  // The current pages are those of the setup data: nothing has edited them since they were set back.
  bool pages_as_compiled = false;
};

}  // namespace velk::engine
