/*
 * Gives a row the widget that shows and edits its control's value. MapControlToItem chooses a
 * RowPart by control type; the part supplies limits or options through BuildItemOptionList, the
 * shown value through GetItemValueText, and takes the user's input in OnSelect. Ordinary edits
 * then go through EditableValue::Change, which writes the cache, calls the driver where there is
 * one and refreshes the page. Changing the language and deleting an option take roads of their
 * own. The parts hold no value themselves but read it anew through the row's control.
 */
#include "gui/frontend/forms/value_items.h"

#include <bit>
#include <tuple>

#include "base/function_ref.h"
#include "base/text.h"
#include "boot/options/deletion.h"
#include "engine/browser/callbacks.h"
#include "engine/engine_boxes.h"
#include "engine/forms/ifr_accessors.h"
#include "engine/hii_strings.h"
#include "engine/pages/control_values.h"
#include "engine/settings/save.h"
#include "engine/variables/value_place.h"
#include "engine/variables/variable_cache.h"
#include "gui/framework/input/focus_manager.h"
#include "gui/frontend/forms/control_actions.h"
#include "gui/frontend/items/setup_run.h"
#include "gui/frontend/pages/advanced_pages.h"

namespace velk::frontend {
namespace {

using engine::ControlRecord;

// The road of one change: into the cache, past the driver, and back onto the page. The row may be gone afterwards.
class EditableValue : public RowPart {
 public:
  using RowPart::RowPart;

 protected:
  // The write callback runs before this returns, so it may capture locals of its caller. The
  // refresh at the end can remove the row, so callers must make this their last step and touch no
  // member afterwards.
  void Change(FunctionRef<Status(const ControlRecord&)> write) {
    // A copy keeps the write, the flag tests and the driver call on one and the same record,
    // whatever happens to the row's own.
    const ControlRecord changed = control();
    // This must precede the write, or the value kept as the previous one would already be the new
    // one.
    engine::SavePreviousControlValue(changed.flags.interactive ? &changed : nullptr);
    Status status = write(changed);
    // The need for a reset depends on the write alone: it is noted before the driver is asked, and
    // a refusal does not take it back here.
    if (Succeeded(status) && changed.flags.reset_required) engine::SetResetNeeded(true);
    if (Succeeded(status) && changed.flags.interactive) status = CallDriver(changed);
    // The widget may be showing an entry that the driver has refused.
    node().Raise(UpdateLevel::kValue);
    GetAdvancedPages().RefreshCurrentPage();
  }

  void ChangeNumber(uint64_t number) {
    Change([number](const ControlRecord& changed) { return engine::WriteControlNumber(changed, number); });
  }

  // A value that cannot be read counts as 0.
  uint64_t Number() const { return engine::ReadControlNumber(control()).value_or(0); }
};

class SecondText final : public RowPart {
 public:
  using RowPart::RowPart;

  ItemValue GetItemValueText() override {
    return ItemValue::Text(engine::HiiText(control().hii_handle, control().question().Get(efi::ifr::kSecondText)));
  }
};

class OneOfValue final : public EditableValue {
 public:
  using EditableValue::EditableValue;

  gui::ValueRecord BuildItemOptionList() override {
    const auto [handle, options] = engine::GetQuestionOptionList(control());
    gui::OptionList list;
    for (const engine::QuestionOption& option : options) list.options.push_back(engine::HiiText(handle, option.text));
    return list;
  }

  ItemValue GetItemValueText() override {
    const auto options = engine::GetQuestionOptionList(control()).options;
    // A deletion list has no current choice, so it rests on its first entry, which OnSelect
    // ignores.
    if (options.empty() || IsDeletionList(control())) return ItemValue::Index(0);
    if (const auto index = IndexOf(Number(), options)) return ItemValue::Index(*index);
    // For a boot order or the language, merely showing the row must not change the setting, so an
    // unmatched value shows the first option and is left as it is.
    const bool leave_alone =
        engine::IsOrderVariable(control().variable_index) || control().variable_index == engine::kLanguageVariable;
    // Asking for the shown value can write to the cache here, through Repair. A hidden row is
    // spared that.
    return ItemValue::Index(leave_alone || GetItemState() == gui::WidgetState::kHidden ? 0 : Repair(options));
  }

  void OnSelect(const gui::WidgetEvent& event) override {
    const auto options = engine::GetQuestionOptionList(control()).options;
    const int* index = event.Get<int>();
    // The event carries a place in the list, not a value. The comparison minds the sign, and with
    // an empty list it turns down every index.
    if (!index || *index < 0 || std::cmp_greater_equal(*index, options.size())) return;
    const uint64_t value = options[*index].value;
    if (control().variable_index == engine::kLanguageVariable) return GetAdvancedPages().SelectLanguage(value);
    if (!IsDeletionList(control())) return ChangeNumber(value);
    // The option's value is the number of the boot or driver option: an entry with the value 3
    // deletes option 3, wherever it stands in the list.
    if (*index != 0) Delete(static_cast<uint16_t>(value));
  }

 private:
  using Options = std::span<const engine::QuestionOption>;

  // If two options have the same value, the first one is taken.
  static std::optional<size_t> IndexOf(uint64_t value, Options options) {
    const auto found = std::ranges::find(options, value, &engine::QuestionOption::value);
    return found == options.end() ? std::nullopt : std::optional<size_t>{found - options.begin()};
  }

  // A value that matches no option becomes the default, or else the smallest option.
  size_t Repair(Options options) const {
    uint64_t standard = 0;
    // Only as many bytes as the question stores are read. The rest of the number stays zero, so a
    // one-byte default of 2 compares as 2.
    const MutableBytes bytes = MutableBytesOf(standard).first(engine::GetQuestionStorageWidth(control().question()));
    const Status read = engine::ReadCachedValue(control().variable_index, engine::GetQuestionVarOffset(control()),
                                                bytes, engine::ValueSource::kStandardDefault);
    // The options must not be empty, which GetItemValueText has made sure of. With the values 5, 2
    // and 9, a default of 9 gives index 2, while a default of 7 or an unreadable one gives index
    // 1.
    const size_t smallest = std::ranges::min_element(options, {}, &engine::QuestionOption::value) - options.begin();
    const size_t index = Succeeded(read) ? IndexOf(standard, options).value_or(smallest) : smallest;
    Ignore(engine::WriteControlNumber(control(), options[index].value),
           "the row shows the repaired choice even where the cache keeps the unmatched value");
    return index;
  }

  // Any deletion variable other than the boot one is taken to mean the driver options.
  void Delete(uint16_t option) {
    const bool of_boot = control().variable_index == engine::kDeleteBootOptionVariable;
    // Raised before the deletion and the refresh, while the row is sure to exist; it brings the
    // widget back to the first entry.
    node().Raise(UpdateLevel::kValue);
    boot::Startup& startup = SetupRun::Current().startup;
    const Status status = of_boot ? boot::DeleteBootOption(startup.boot_options, option)
                                  : boot::DeleteDriverOption(startup.driver_options, option);
    if (Failed(status)) engine::ReportFailedSave();
    GetAdvancedPages().RefreshCurrentPage();
  }
};

// The chosen option of a one-of that is only shown, in the colours that its text asks for.
class OptionText final : public RowPart {
 public:
  using RowPart::RowPart;

  // Unlike OneOfValue, this repairs nothing: a value that matches no option shows as an empty
  // text.
  ItemValue GetItemValueText() override {
    const auto [handle, options] = engine::GetQuestionOptionList(control());
    const uint64_t number = engine::ReadControlNumber(control()).value_or(0);
    const auto chosen = std::ranges::find(options, number, &engine::QuestionOption::value);
    return ItemValue::Text(chosen == options.end() ? u"" : engine::HiiText(handle, chosen->text));
  }
};

class CheckboxValue final : public EditableValue {
 public:
  using EditableValue::EditableValue;

  ItemValue GetItemValueText() override {
    // Any stored number but 0 shows as on, while a change stores exactly 0 or 1.
    return ItemValue::Of(gui::VALUE_BOOLEAN, BytesOf(efi::Boolean{Number() != 0}));
  }
  void OnSelect(const gui::WidgetEvent& event) override {
    if (const int* on = event.Get<int>()) ChangeNumber(*on != 0);
  }
};

class NumericValue final : public EditableValue {
 public:
  using EditableValue::EditableValue;

  gui::ValueRecord BuildItemOptionList() override {
    const engine::Opcode question = control().question();
    // The limits pass through the same type as the value, so that a signed question gets signed
    // limits.
    const auto extend = [this](uint64_t limit) { return gui::LoadTypedInteger(BytesOf(limit), Type()); };
    return gui::NumericLimits{extend(engine::GetQuestionMinimum(question)),
                              extend(engine::GetQuestionMaximum(question)), engine::GetNumericStep(question),
                              Display()};
  }

  ItemValue GetItemValueText() override {
    return ItemValue::Of(Type(), BytesOf(Number()).first(gui::NumericSize(Type())));
  }

  void OnSelect(const gui::WidgetEvent& event) override {
    if (const uint64_t* number = event.Get<uint64_t>()) ChangeNumber(*number);
  }

 private:
  gui::DisplayMode Display() const {
    // A display code beyond hexadecimal is treated as hexadecimal.
    return std::min(static_cast<gui::DisplayMode>(engine::GetNumericDisplay(control().question())),
                    gui::DisplayMode::kHexadecimal);
  }

  gui::ValueType Type() const {
    const gui::ValueType narrowest = Display() == gui::DisplayMode::kSignedDecimal ? gui::VALUE_INT8 : gui::VALUE_UINT8;
    // Widths of 1, 2, 4 and 8 bytes add 0, 1, 2 and 3 to the narrowest type. This relies on the
    // value types of one signedness standing in a row by width, and on the width being a power of
    // two.
    return static_cast<gui::ValueType>(narrowest +
                                       std::countr_zero(engine::GetQuestionStorageWidth(control().question())));
  }
};

class StringValue final : public EditableValue {
 public:
  using EditableValue::EditableValue;

  gui::ValueRecord BuildItemOptionList() override {
    return gui::TextLimits{engine::GetQuestionMinimum(control().question()),
                           engine::GetQuestionMaximum(control().question())};
  }

  ItemValue GetItemValueText() override { return ItemValue::Text(engine::ReadControlText(control()).value_or({})); }

  void OnSelect(const gui::WidgetEvent& event) override {
    const auto* text = event.Get<std::u16string_view>();
    if (!text) return;
    Change([text](const ControlRecord& changed) {
      // The buffer has the width of the whole question, however short the text is. If it cannot be
      // allocated, the failure is returned to Change, which then neither asks for a reset nor
      // calls the driver.
      Buffer stored = TRY(Buffer::Allocate(engine::GetQuestionStorageWidth(changed.question())));
      CopyBytes(stored, TextBytes(*text));
      return engine::WriteCachedValue(changed.variable_index, engine::GetQuestionVarOffset(changed), stored);
    });
  }
};

class DateTimeValue final : public EditableValue {
 public:
  using EditableValue::EditableValue;

  // Only the fields that are shown, so that a date is not redrawn every second.
  ItemValue GetItemValueText() override {
    const efi::Time shown = WithOwnFields({}, engine::ReadDateTimeValue(control()).value_or({}));
    return ItemValue::Of(IsDate() ? gui::VALUE_DATE : gui::VALUE_TIME, BytesOf(shown));
  }

  void OnSelect(const gui::WidgetEvent& event) override {
    const auto* edited = event.Get<efi::Time>();
    // An event without a time in it counts as giving up the edit.
    if (!edited) return OnEscape();
    Change([&](const ControlRecord& changed) {
      // The fields that are not edited are read again at the moment of writing, so that a new date
      // does not put back the time of day at which the edit began.
      const efi::Time before = engine::ReadDateTimeValue(changed).value_or({});
      return engine::WriteDateTimeValue(changed, WithOwnFields(before, *edited));
    });
  }

  void OnEscape() override {
    // Nothing has been written, so raising the value brings the stored one back into the widget.
    node().Raise(UpdateLevel::kValue);
    GetAdvancedPages().RefreshCurrentPage();
  }

  bool TakesFocus() override { return false; }

 private:
  bool IsDate() const { return control().type == engine::CONTROL_TYPE_DATE; }

  // Takes three fields from the second time and leaves the others as they were in the first: a
  // date question changes year, month and day, any other hour, minute and second.
  efi::Time WithOwnFields(efi::Time time, const efi::Time& from) const {
    if (IsDate()) {
      std::tie(time.year, time.month, time.day) = std::tie(from.year, from.month, from.day);
    } else {
      std::tie(time.hour, time.minute, time.second) = std::tie(from.hour, from.minute, from.second);
    }
    return time;
  }
};

template <typename Value>
void Append(SetupItemNode& row, ControlRow& data, NodeId id, gui::WidgetType type) {
  // The part keeps a reference to the row data, which must therefore outlive the item.
  row.AppendChildItem(id, type).SetData<Value>(data);
}

}  // namespace

void RowPart::OnFocusRequest() { gui::GetFocusManager().SetFocus(gui::CView::FindNextFocusable(node().view())); }

void MapControlToItem(SetupItemNode& row, ControlRow& data) {
  using namespace gui;
  switch (data.control().type) {
    case engine::CONTROL_TYPE_TEXT:
      return Append<SecondText>(row, data, kTextValue, WIDGET_TYPE_TEXT_ITEM);
    case engine::CONTROL_TYPE_ONE_OF:
      // This test must come first: as a popup, the same control could have its value repaired just
      // by being shown.
      if (ShowsOptionAsText(data.control())) return Append<OptionText>(row, data, kTextValue, WIDGET_TYPE_TEXT_ITEM);
      return Append<OneOfValue>(row, data, kOneOfValue, WIDGET_TYPE_POPUP_SELECTION);
    case engine::CONTROL_TYPE_CHECKBOX:
      return Append<CheckboxValue>(row, data, kCheckboxValue, WIDGET_TYPE_TOGGLE_SWITCH);
    case engine::CONTROL_TYPE_NUMERIC:
      return Append<NumericValue>(row, data, kEditValue, WIDGET_TYPE_EDIT_BOX);
    case engine::CONTROL_TYPE_STRING:
      return Append<StringValue>(row, data, kEditValue, WIDGET_TYPE_EDIT_BOX);
    case engine::CONTROL_TYPE_DATE:
      return Append<DateTimeValue>(row, data, kDateValue, WIDGET_TYPE_DATE);
    case engine::CONTROL_TYPE_TIME:
      return Append<DateTimeValue>(row, data, kTimeValue, WIDGET_TYPE_TIME);
    default:
      return;
  }
}

}  // namespace velk::frontend
