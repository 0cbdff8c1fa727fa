// The fields of statements and questions. Whatever shows, edits or stores a control asks here rather than decoding
// opcodes itself. Each answers 0 for an opcode that has no such field.
#pragma once

#include <optional>

#include "engine/forms/records.h"

namespace velk::engine {

// Has a question id and a variable store. A reset button has neither.
bool IsQuestion(Opcode opcode);

efi::StringId GetQuestionHelpId(Opcode opcode);
// 0 also for a text or a subtitle.
efi::StringId GetQuestionPromptId(Opcode opcode);
// Of a form, a subtitle or a form set.
efi::StringId GetFormTitleId(Opcode opcode);

// The limits of a number, zero-extended from its width, or of the length of a password or string.
uint64_t GetQuestionMinimum(Opcode opcode);
uint64_t GetQuestionMaximum(Opcode opcode);
uint64_t GetNumericStep(Opcode opcode);
// Anything but a numeric question counts as hexadecimal.
ifr::NumericDisplay GetNumericDisplay(Opcode opcode);
ifr::DateTimeStorage GetDateTimeStorage(Opcode opcode);

// In bytes; 0 for an ordered list, whose width depends on its options.
size_t GetQuestionStorageWidth(Opcode opcode);
// 0 for the types whose size is not fixed.
size_t SizeOfValueType(ifr::ValueType type);
// The bytes of a number option; one byte for an option of any other type.
size_t GetOptionWidth(Opcode option);
uint64_t GetOptionValue(Opcode option);

// An action under a suppress-if that compares with this value is polled.
inline constexpr uint16_t kPolledActionMarker = 11;

// The value that the innermost suppress-if around `position` compares with, if `opener` is a suppress-if too.
std::optional<uint16_t> GetSuppressIfCompareValue(Opcode opener, Opcode position);

ControlType GetCheckboxControlType(Opcode checkbox);

// The form set with the class and subclass that its GUID opcodes give.
FormSetRecord ReadFormSetClass(Opcode form_set);

}  // namespace velk::engine
