// The rows of the tables that the build makes from board/forms ("resources/board_ids.h", "resources/board_stores.h").
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "platform/variables.h"

namespace velk::board {

// A variable behind the forms. board/forms/stores.yaml says what the members mean.
struct Store {
  VariableId variable;
  uint32_t index;
  uint16_t id;
  uint16_t size;
  uint32_t attributes;
  bool is_efi_store;
  bool is_saved;
  std::span<const uint8_t> first_content;  // Empty unless the board creates the variable.
  uint32_t action_kind;                    // 0 for none.
  std::u16string_view action_paths;
};

// Where a question keeps its value.
struct Place {
  VariableId variable;
  uint16_t offset;
  uint16_t width;
};

enum class UserAccess { kGrayed, kHidden };

// A question that is the administrator's alone.
struct Restriction {
  uint16_t question_id;
  UserAccess access;
};

}  // namespace velk::board
