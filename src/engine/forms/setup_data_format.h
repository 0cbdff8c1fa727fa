// The stored layout of the setup data, shared by the tool that writes it and the engine that reads it.
//
// Every list is a 32-bit count and as many 32-bit offsets. Those of the page list count from the start of the setup
// data, those of the other lists from the start of the list.
#pragma once

#include "base/text.h"
#include "engine/forms/records.h"
#include "engine/forms/special_action.h"

namespace velk::engine {

// The sub-type of the freeform section, in the driver's own firmware file, that holds the setup data.
inline constexpr Guid kSetupDataSection = "FE612B72-203C-47B1-8560-A66D946EB371"_guid;

struct SetupDataHeader {
  std::array<uint8_t, 20> unused;
  Guid root_form_set;
  uint32_t unused_word;
  uint32_t screen_texts;
  uint32_t page_list;
  uint32_t control_data;
  uint32_t variable_list;
  uint32_t package_lengths;
  uint32_t special_action_list;  // Also ends the package lengths.
  uint32_t form_set_area;
};
static_assert(offsetof(SetupDataHeader, screen_texts) == 0x28 && sizeof(SetupDataHeader) == 0x44);

struct ScreenTextRecord {
  std::array<uint8_t, 8> unused;
  efi::StringId title;
  efi::StringId version;
  efi::StringId help_title;
};

// Followed by the 32-bit offsets of its controls in the control data.
struct StoredPage {
  uint64_t hii_handle;
  uint16_t form_set_index;
  efi::FormId form_id;
  uint16_t unused;
  efi::StringId title;
  uint16_t page_index;
  uint16_t parent_page;
  uint32_t flags;
  uint32_t unused_word;
  uint32_t control_count;
  uint64_t padding;
};
static_assert(offsetof(StoredPage, control_count) == 28 && sizeof(StoredPage) == 40);

// At a multiple of 8. Followed by the manufacturing default, the standard default, and each extra default as a 16-bit
// id and a value; every value has `value_size` bytes.
struct StoredControl {
  static constexpr uint16_t kTypeMask = 0x0FFF;

  uint64_t hii_handle;
  uint32_t variable_index;
  efi::QuestionId question_id;
  efi::StringId device_path_string;
  uint8_t extra_default_count;
  uint8_t unused;
  efi::QuestionId target_question;
  uint16_t type;
  uint16_t page_index;
  uint16_t target_page;
  uint16_t unused_after_target;
  ControlFlags flags;
  efi::StringId help;
  IdentityKeys keys;
  uint16_t unused_after_keys;
  uint64_t question_offset;  // From the start of the forms package; 0 is none.
  // Relative to the question, and so negative; without a question, from the start of the package. 0 is none.
  int64_t condition_offset;
  uint16_t value_size;
  uint16_t value_size_copy;  // The one that is read.
  efi::StringId prompt;
  uint16_t padding;
};
static_assert(offsetof(StoredControl, flags) == 28 && offsetof(StoredControl, keys) == 34);
static_assert(offsetof(StoredControl, question_offset) == 40 && sizeof(StoredControl) == 64);

struct StoredVariableRecord {
  // Leaves the padding and the handle as they are.
  void Fill(const VariableRecord& variable) {
    guid = variable.guid;
    CopyTerminated(name, variable.name);
    attributes = variable.attributes;
    varstore_id = variable.varstore_id;
    flags = variable.flags;
    value_name = variable.value_name;
    size = variable.size;
  }

  Guid guid;
  std::array<char16_t, 40> name;
  uint32_t attributes;
  uint32_t varstore_id;
  uint32_t flags;
  efi::StringId value_name;
  uint64_t hii_handle;
  uint16_t size;
};
static_assert(offsetof(StoredVariableRecord, hii_handle) == 112 && sizeof(StoredVariableRecord) == 128);

// One for each form set but the root: the length of the forms package that its records were compiled from.
struct StoredPackageLength {
  uint32_t length;
  uint32_t unused;
};

// The root page's controls point into a package that the engine writes: a bare FORM_SET, then one REF for each entry.
inline constexpr uint32_t kFirstRootRefOffset = FormsPackage::kFirstOpcodeOffset + ifr::kFormSetFlags.end();
inline constexpr uint32_t kRootRefSize = ifr::kRefForm.end();

}  // namespace velk::engine
