// The Internal Forms Representation: the opcodes of a forms package, and where their fields lie.
#pragma once

#include "uefi/hii.h"

namespace velk::efi::ifr {

enum class Op : uint8_t {
  kNone = 0x00,
  kForm = 0x01,
  kSubtitle = 0x02,
  kText = 0x03,
  kOneOf = 0x05,
  kCheckbox = 0x06,
  kNumeric = 0x07,
  kPassword = 0x08,
  kOneOfOption = 0x09,
  kSuppressIf = 0x0A,
  kLocked = 0x0B,
  kAction = 0x0C,
  kResetButton = 0x0D,
  kFormSet = 0x0E,
  kRef = 0x0F,
  kNoSubmitIf = 0x10,
  kInconsistentIf = 0x11,
  kEqIdVal = 0x12,
  kEqIdId = 0x13,
  kEqIdValList = 0x14,
  kAnd = 0x15,
  kOr = 0x16,
  kNot = 0x17,
  kRule = 0x18,
  kGrayOutIf = 0x19,
  kDate = 0x1A,
  kTime = 0x1B,
  kString = 0x1C,
  kRefresh = 0x1D,
  kDisableIf = 0x1E,
  kToLower = 0x20,
  kToUpper = 0x21,
  kMap = 0x22,
  kOrderedList = 0x23,
  kVarStore = 0x24,
  kVarStoreNameValue = 0x25,
  kVarStoreEfi = 0x26,
  kVarStoreDevice = 0x27,
  kVersion = 0x28,
  kEnd = 0x29,
  kMatch = 0x2A,
  kGet = 0x2B,
  kSet = 0x2C,
  kRead = 0x2D,
  kWrite = 0x2E,
  kEqual = 0x2F,
  kNotEqual = 0x30,
  kGreaterThan = 0x31,
  kGreaterEqual = 0x32,
  kLessThan = 0x33,
  kLessEqual = 0x34,
  kBitwiseAnd = 0x35,
  kBitwiseOr = 0x36,
  kBitwiseNot = 0x37,
  kShiftLeft = 0x38,
  kShiftRight = 0x39,
  kAdd = 0x3A,
  kSubtract = 0x3B,
  kMultiply = 0x3C,
  kDivide = 0x3D,
  kModulo = 0x3E,
  kRuleRef = 0x3F,
  kQuestionRef1 = 0x40,
  kQuestionRef2 = 0x41,
  kUint8 = 0x42,
  kUint16 = 0x43,
  kUint32 = 0x44,
  kUint64 = 0x45,
  kTrue = 0x46,
  kFalse = 0x47,
  kToUint = 0x48,
  kToString = 0x49,
  kToBoolean = 0x4A,
  kMid = 0x4B,
  kFind = 0x4C,
  kToken = 0x4D,
  kStringRef1 = 0x4E,
  kStringRef2 = 0x4F,
  kConditional = 0x50,
  kQuestionRef3 = 0x51,
  kZero = 0x52,
  kOne = 0x53,
  kOnes = 0x54,
  kUndefined = 0x55,
  kLength = 0x56,
  kDup = 0x57,
  kThis = 0x58,
  kSpan = 0x59,
  kValue = 0x5A,
  kDefault = 0x5B,
  kFormMap = 0x5D,
  kCatenate = 0x5E,
  kGuid = 0x5F,
  kModalTag = 0x61,
  kRefreshId = 0x62,
};

// Opens every opcode. The length counts the header; an opcode with the scope bit is closed by a later END.
struct Header {
  static constexpr uint8_t kScopeBit = 0x80;

  Op code;
  uint8_t length_and_scope;
};

enum class ValueType : uint8_t {
  kUint8,
  kUint16,
  kUint32,
  kUint64,
  kBoolean,
  kTime,
  kDate,
  kString,
  kOther,
  kUndefined,
  kAction,
  kBuffer,
  kRef,
};

struct Date {
  uint16_t year;
  uint8_t month;
  uint8_t day;
};

struct Time {
  uint8_t hour;
  uint8_t minute;
  uint8_t second;
};

// A field of type `T` at a byte offset from the start of its opcode.
template <typename T>
struct Field {
  size_t offset;

  constexpr size_t end() const { return offset + sizeof(T); }
};

// Statements and questions.
inline constexpr Field<StringId> kPrompt{2};
inline constexpr Field<StringId> kHelp{4};
inline constexpr Field<StringId> kSecondText{6};
inline constexpr Field<uint16_t> kResetDefaultId{6};
inline constexpr Field<QuestionId> kQuestionId{6};
inline constexpr Field<uint16_t> kQuestionVarStore{8};
// The offset in a buffer store, or the string id of the name in a name/value store.
inline constexpr Field<uint16_t> kQuestionVarInfo{10};
inline constexpr uint16_t kNoStorageOffset = 0xFFFF;

inline constexpr Field<uint8_t> kQuestionFlags{12};
inline constexpr uint8_t kQuestionReadOnly = 0x01;
inline constexpr uint8_t kQuestionCallback = 0x04;
inline constexpr uint8_t kQuestionResetRequired = 0x10;

// ONE_OF and NUMERIC. Minimum, maximum and step follow the flags, each in the width of the value.
inline constexpr Field<uint8_t> kNumericFlags{13};
inline constexpr uint8_t kNumericSizeMask = 0x03;
inline constexpr uint8_t kNumericDisplayMask = 0x30;
enum class NumericDisplay : uint8_t { kSignedDecimal = 0x00, kUnsignedDecimal = 0x10, kHexadecimal = 0x20 };

inline constexpr Field<uint8_t> kCheckboxFlags{13};
inline constexpr uint8_t kCheckboxDefault = 0x01;
inline constexpr uint8_t kCheckboxManufacturingDefault = 0x02;

inline constexpr Field<uint8_t> kDateTimeFlags{13};
inline constexpr uint8_t kDateTimeStorageMask = 0x30;
enum class DateTimeStorage : uint8_t { kVariable = 0x00, kClock = 0x10, kWakeup = 0x20 };

inline constexpr Field<uint16_t> kPasswordMinimum{13};
inline constexpr Field<uint16_t> kPasswordMaximum{15};
inline constexpr Field<uint8_t> kStringMinimum{13};
inline constexpr Field<uint8_t> kStringMaximum{14};
inline constexpr Field<uint8_t> kMaxContainers{13};
inline constexpr Field<StringId> kActionConfig{13};

// REF has the first of these fields; REF2, REF3 and REF4 each add one. REF5 has none and takes all from its value.
inline constexpr Field<FormId> kRefForm{13};
inline constexpr Field<QuestionId> kRefQuestion{15};
inline constexpr Field<Guid> kRefFormSet{17};
inline constexpr Field<StringId> kRefDevicePath{33};

// The value follows the type.
inline constexpr Field<StringId> kOptionText{2};
inline constexpr Field<uint8_t> kOptionFlags{4};
inline constexpr Field<ValueType> kOptionType{5};
inline constexpr uint8_t kOptionDefault = 0x10;
inline constexpr uint8_t kOptionManufacturingDefault = 0x20;

// The value follows the type.
inline constexpr Field<uint16_t> kDefaultId{2};
inline constexpr Field<ValueType> kDefaultType{4};

inline constexpr Field<StringId> kCheckErrorText{2};
inline constexpr Field<uint8_t> kRefreshSeconds{2};
inline constexpr Field<Guid> kRefreshGroup{2};
inline constexpr Field<StringId> kVarStoreDevicePath{2};
inline constexpr Field<uint8_t> kRuleId{2};

// Forms and form sets.
inline constexpr Field<FormId> kFormId{2};
inline constexpr Field<StringId> kFormTitle{4};
// A FORM_MAP lists methods; these are the fields of the first, and the distance to the next.
inline constexpr Field<StringId> kMethodTitle{4};
inline constexpr Field<Guid> kMethodGuid{6};
inline constexpr size_t kMethodSize = 18;
inline constexpr Guid kStandardFormMethod = "3BD2F4EC-E524-46E4-A9D8-510117425562"_guid;

inline constexpr Field<Guid> kFormSetGuid{2};
inline constexpr Field<StringId> kFormSetTitle{18};
inline constexpr Field<StringId> kFormSetHelp{20};
inline constexpr Field<uint8_t> kFormSetFlags{22};
inline constexpr Field<Guid> kFormSetFirstClass{23};

// The GUID opcode.
enum class Extension : uint8_t { kClass = 3, kSubclass = 4 };
inline constexpr Field<Guid> kExtensionGuid{2};
inline constexpr Field<Extension> kExtensionKind{18};
inline constexpr Field<uint16_t> kExtensionValue{19};

// Variable stores. A terminated ASCII name follows the size.
inline constexpr Field<Guid> kBufferStoreGuid{2};
inline constexpr Field<uint16_t> kBufferStoreId{18};
inline constexpr Field<uint16_t> kBufferStoreSize{20};
// These two also serve the EFI store.
inline constexpr Field<uint16_t> kNamedStoreId{2};
inline constexpr Field<Guid> kNamedStoreGuid{4};
inline constexpr Field<uint32_t> kEfiStoreAttributes{20};
inline constexpr Field<uint16_t> kEfiStoreSize{24};

// Expressions.
inline constexpr Field<QuestionId> kOperandQuestion{2};
inline constexpr Field<QuestionId> kOperandSecondQuestion{4};
inline constexpr Field<uint16_t> kComparedValue{4};
inline constexpr Field<uint16_t> kListCount{4};
inline constexpr Field<uint16_t> kListFirstValue{6};
inline constexpr Field<StringId> kOperandString{2};
// The format of TO_STRING and FIND, the flags of SPAN.
inline constexpr Field<uint8_t> kOperatorMode{2};
inline constexpr Field<StringId> kQuestionRefDevicePath{2};
inline constexpr Field<Guid> kQuestionRefFormSet{4};
inline constexpr Field<uint16_t> kAccessVarStore{2};
inline constexpr Field<uint16_t> kAccessOffset{4};
inline constexpr Field<ValueType> kAccessType{6};

// The value of a REF question.
inline constexpr Field<QuestionId> kRefValueQuestion{0};
inline constexpr Field<FormId> kRefValueForm{2};
inline constexpr Field<Guid> kRefValueFormSet{4};
inline constexpr Field<StringId> kRefValueDevicePath{20};

}  // namespace velk::efi::ifr
