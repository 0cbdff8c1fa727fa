// Pages, controls, variables and form sets, as the engine holds them. They are plain values: a copy of a control stays
// safe to use after its driver has withdrawn the forms.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "base/small_bytes.h"
#include "engine/forms/opcode.h"
#include "platform/variables.h"

namespace velk::engine {

inline constexpr efi::StringId kNoString = 0xFFFF;
inline constexpr uint16_t kRootPage = 0;
inline constexpr uint16_t kNoPage = 0xFFFF;
// The variable of a question whose store was never declared. No cache has an entry for it.
inline constexpr uint32_t kNoVariable = UINT32_MAX;

inline constexpr uint16_t kStandardDefaultId = 0;
inline constexpr uint16_t kManufacturingDefaultId = 0x20;

enum ControlType : uint16_t {
  CONTROL_TYPE_NULL = 0,
  CONTROL_TYPE_SUBMENU = 1,
  CONTROL_TYPE_LABEL = 2,  // Only text-mode frames make these.
  CONTROL_TYPE_TEXT = 3,
  CONTROL_TYPE_DATE = 4,
  CONTROL_TYPE_TIME = 5,
  CONTROL_TYPE_ONE_OF = 6,
  CONTROL_TYPE_SUBTITLE = 8,
  CONTROL_TYPE_INCONSISTENT_IF = 9,
  CONTROL_TYPE_CHECKBOX = 10,
  CONTROL_TYPE_NUMERIC = 11,
  CONTROL_TYPE_PASSWORD = 13,
  CONTROL_TYPE_ORDERED_LIST = 15,
  CONTROL_TYPE_STRING = 19,
  CONTROL_TYPE_NO_SUBMIT_IF = 22,
  CONTROL_TYPE_ACTION = 27,
  CONTROL_TYPE_RESET_BUTTON = 28,
  CONTROL_TYPE_RULE = 29,
  CONTROL_TYPE_MARKED_CHECKBOX = 31,
};

// What a user who has not given the administrator's password may do with a control.
enum class AccessRestriction : uint32_t { kNone, kAlwaysShown, kGrayedForUser, kHiddenForUser };

struct ControlFlags {
  bool parsed : 1;
  uint8_t restriction : 2;  // An `AccessRestriction`; only the setup-data compiler sets it.
  bool reset_required : 1;
  bool read_only : 1;
  bool interactive : 1;
  bool expression_default : 1;
  bool reserved : 1;
  uint8_t refresh_interval;  // In fifths of a second; 0 is never.
  bool refreshed_by_event : 1;
  bool has_value_expressions : 1;
  uint8_t unused : 6;
  uint8_t unused_byte;
};
static_assert(sizeof(ControlFlags) == sizeof(uint32_t));

// Tells the controls of one form apart, and stays the same from build to build and when the form gains a control: a
// question's id, or a statement's prompt string, and how many earlier controls of the form have the same, with
// `kStatementIdentity` set for a statement. Stored favourites and the remembered focus rely on it.
inline constexpr uint16_t kStatementIdentity = 0x8000;

struct IdentityKeys {
  uint16_t first = 0;
  uint16_t second = 0;

  friend bool operator==(const IdentityKeys&, const IdentityKeys&) = default;
};

struct ExtraDefault {
  uint16_t id;
  SmallBytes value;
};

struct ControlRecord {
  // The statement or question. Check carriers have none, nor has any control before its forms are installed.
  Opcode question() const { return package ? package->At(question_offset) : Opcode{}; }
  // The outermost condition around it; for a check carrier or a rule, its own opener.
  Opcode condition() const { return package ? package->At(condition_offset) : Opcode{}; }

  bool IsCheckCarrier() const { return type == CONTROL_TYPE_INCONSISTENT_IF || type == CONTROL_TYPE_NO_SUBMIT_IF; }
  size_t value_size() const { return standard_default.size(); }

  efi::HiiHandle hii_handle = nullptr;
  uint32_t variable_index = 0;
  // A reset button keeps its default id here, a rule its rule id, a check carrier the id of the question that it
  // checks.
  efi::QuestionId question_id = 0;
  efi::StringId device_path_string = 0;
  efi::QuestionId target_question = 0;
  ControlType type = CONTROL_TYPE_NULL;
  uint16_t page_index = 0;
  uint16_t target_page = kNoPage;
  ControlFlags flags{};
  efi::StringId prompt = 0;
  efi::StringId help = 0;
  IdentityKeys keys;

  RefPtr<const FormsPackage> package;
  uint32_t question_offset = 0;
  uint32_t condition_offset = 0;

  // All of one size. The default of a string question is a string id.
  SmallBytes manufacturing_default;
  SmallBytes standard_default;
  std::vector<ExtraDefault> extra_defaults;
};

inline constexpr uint32_t kPageHasNoTab = 0x01;  // Also every top page of another driver's form set.
inline constexpr uint32_t kPageIsModal = 0x10;
inline constexpr uint32_t kPageOfOtherDriver = 0x20;
inline constexpr uint32_t kPageFromFormMap = 0x40;

struct PageRecord {
  // False for a form that is not installed, or whose package has been removed.
  bool IsPresent() const { return hii_handle != nullptr && !removed; }

  efi::HiiHandle hii_handle = nullptr;
  // From the removal of its package until the update ends, a page's slot waits for the same form to come back.
  bool removed = false;
  uint16_t form_set_index = 0;
  efi::FormId form_id = 0;
  efi::StringId title = 0;
  uint16_t page_index = 0;
  uint16_t parent_page = kRootPage;
  uint32_t flags = 0;
  std::vector<ControlRecord> controls;
};

inline constexpr uint32_t kVariableNeverStored = 0x0002;
inline constexpr uint32_t kVariableCacheOnly = 0x0004;
inline constexpr uint32_t kVariableIsEfiStore = 0x1000;
inline constexpr uint32_t kVariableIsNameValue = 0x2000;

struct VariableRecord {
  VariableId id() const { return {name, guid}; }
  bool is_name_value() const { return (flags & kVariableIsNameValue) != 0; }

  Guid guid{};
  std::u16string name;
  uint32_t attributes = 0;  // 0 is read as `efi::kPersistentRuntime`.
  uint32_t varstore_id = 0;
  uint32_t flags = 0;
  efi::StringId value_name = 0;
  efi::HiiHandle hii_handle = nullptr;
  uint16_t size = 0;
};

struct FormSetRecord {
  Guid guid{};
  uint16_t form_class = 0;
  uint16_t subclass = 0;

  friend bool operator==(const FormSetRecord&, const FormSetRecord&) = default;
};
static_assert(sizeof(FormSetRecord) == 20);

// Page 0 and form set 0 are the engine's root. Appending leaves the records of pages and variables where they are.
struct FormTables {
  std::deque<PageRecord> pages;
  std::deque<VariableRecord> variables;
  std::vector<FormSetRecord> form_sets;
};

}  // namespace velk::engine
