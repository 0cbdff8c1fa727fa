#include "engine/forms/ifr_parser.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "engine/forms/form_table.h"
#include "engine/forms/ifr_accessors.h"
#include "engine/forms/question_scope.h"
#include "engine/forms/varstore_map.h"

namespace velk::engine {
namespace {

constexpr size_t kControlLimit = 0xFFFE;

constexpr std::pair<Op, ControlType> kControlTypes[] = {
    {Op::kSubtitle, CONTROL_TYPE_SUBTITLE},
    {Op::kText, CONTROL_TYPE_TEXT},
    {Op::kOneOf, CONTROL_TYPE_ONE_OF},
    {Op::kCheckbox, CONTROL_TYPE_CHECKBOX},
    {Op::kNumeric, CONTROL_TYPE_NUMERIC},
    {Op::kPassword, CONTROL_TYPE_PASSWORD},
    {Op::kAction, CONTROL_TYPE_ACTION},
    {Op::kResetButton, CONTROL_TYPE_RESET_BUTTON},
    {Op::kRef, CONTROL_TYPE_SUBMENU},
    {Op::kNoSubmitIf, CONTROL_TYPE_NO_SUBMIT_IF},
    {Op::kInconsistentIf, CONTROL_TYPE_INCONSISTENT_IF},
    {Op::kRule, CONTROL_TYPE_RULE},
    {Op::kDate, CONTROL_TYPE_DATE},
    {Op::kTime, CONTROL_TYPE_TIME},
    {Op::kString, CONTROL_TYPE_STRING},
    {Op::kOrderedList, CONTROL_TYPE_ORDERED_LIST},
    {Op::kLocked, CONTROL_TYPE_NULL},
    {Op::kModalTag, CONTROL_TYPE_NULL},
};

// Every opcode of every form is looked up, so the list above is laid out by code.
constexpr size_t kOpcodeCount = size_t{UINT8_MAX} + 1;
constexpr auto kControlTypeByCode = [] {
  std::array<std::optional<ControlType>, kOpcodeCount> types{};
  for (const auto& [code, type] : kControlTypes) types[static_cast<uint8_t>(code)] = type;
  return types;
}();

std::optional<ControlType> ControlTypeOf(Opcode opcode) {
  if (opcode.Is(Op::kCheckbox)) return GetCheckboxControlType(opcode);
  return kControlTypeByCode[static_cast<uint8_t>(opcode.code())];
}

bool IsCheck(Opcode opcode) { return opcode.Is(Op::kInconsistentIf, Op::kNoSubmitIf); }

// Whether the opcodes fill the package exactly and close every scope, and their forms fit the page table.
bool IsWellFormed(const FormsPackage& package, size_t page_count) {
  size_t depth = 0;
  size_t end = FormsPackage::kFirstOpcodeOffset;
  for (Opcode opcode = package.first(); opcode; opcode = opcode.Next()) {
    if (opcode.Is(Op::kFormMap) && !opcode.Has(ifr::kMethodGuid)) return false;
    if (opcode.Is(Op::kEnd) && (depth-- == 0 || opcode.opens_scope())) return false;
    depth += opcode.opens_scope();
    page_count += opcode.Is(Op::kForm, Op::kFormMap);
    end += opcode.bytes().size();
  }
  return depth == 0 && end == package.bytes().size() && page_count < kNoPage;
}

void ReadFormHeader(PageRecord& page, Opcode form) {
  page.form_id = form.Get(ifr::kFormId);
  page.title = form.Get(ifr::kFormTitle);
  if (!form.Is(Op::kFormMap)) return;
  for (size_t skipped = 0; ifr::kMethodGuid.end() + skipped <= form.bytes().size(); skipped += ifr::kMethodSize) {
    if (form.Get(ifr::Field<Guid>{ifr::kMethodGuid.offset + skipped}) != ifr::kStandardFormMethod) continue;
    page.title = form.Get(ifr::Field<efi::StringId>{ifr::kMethodTitle.offset + skipped});
    page.flags |= kPageFromFormMap;
    return;
  }
}

uint16_t FindOrAddFormSetRecord(std::vector<FormSetRecord>& form_sets, const FormSetRecord& record) {
  const auto index = static_cast<uint16_t>(std::ranges::find(form_sets, record) - form_sets.begin());
  if (index == form_sets.size()) form_sets.push_back(record);
  return index;
}

// One pass over one form set.
class FormSetParser {
 public:
  FormSetParser(FormTables& tables, const RefPtr<const FormsPackage>& package, Opcode form_set,
                const ParseContext& context)
      : tables_(tables),
        package_(package),
        context_(context),
        form_set_(form_set),
        record_(ReadFormSetClass(form_set)),
        forms_(FormsOf(form_set)),
        form_table_(forms_, static_cast<uint16_t>(tables.pages.size())),
        stores_(tables.variables, record_.guid, context) {}

  Status Parse() {
    Opcode next = form_set_.Next();
    for (const Opcode form : forms_) {
      while (next.IsBefore(form)) next = Pass(next);
      next = form.AfterScope();
      ParseForm(form, next);
    }
    for (const Opcode end = form_set_.AfterScope(); next.IsBefore(end);) next = Pass(next);
    return status_;
  }

 private:
  // Takes note of an opcode that makes no record, and gives the next.
  Opcode Pass(Opcode opcode) {
    if (opcode.Is(Op::kVarStore, Op::kVarStoreEfi, Op::kVarStoreNameValue)) stores_.AddVarStore(opcode);
    if (opcode.opens_scope() && !condition_ && opcode.Is(Op::kSuppressIf, Op::kGrayOutIf, Op::kDisableIf)) {
      condition_ = opcode;
      condition_end_ = opcode.AfterScope();
    }
    if (!opcode.Next().IsBefore(condition_end_)) condition_ = {};
    return opcode.Next();
  }

  void ParseForm(Opcode form, Opcode after_form) {
    const auto index = static_cast<uint16_t>(tables_.pages.size());
    PageRecord& page =
        tables_.pages.emplace_back(PageRecord{.hii_handle = context_.handle,
                                              .form_set_index = FindOrAddFormSetRecord(tables_.form_sets, record_),
                                              .page_index = index,
                                              .parent_page = form_table_.ParentOf(index)});
    ReadFormHeader(page, form);
    if (page.parent_page == kRootPage && !std::ranges::contains(context_.board_form_sets, record_.guid))
      MarkAsTopPage(page);
    ParseFormControls(page, form, after_form);
    if (page.controls.size() >= kControlLimit) context_.report_limit(u"Reached KRA Maximum supported Controls");
  }

  void MarkAsTopPage(PageRecord& page) {
    page.title = GetFormTitleId(form_set_);
    const bool is_health = record_.guid == efi::kDriverHealthFormSetGuid;
    const bool is_ordinary = !is_health && record_.guid != efi::kUserCredentialFormSetGuid;
    if (const auto& requested = context_.requested_form_set) {
      if (*requested == Guid{} ? is_ordinary : *requested == record_.guid) page.flags |= kPageHasNoTab;
      return;
    }
    page.flags |= is_ordinary ? kPageHasNoTab | kPageOfOtherDriver : kPageHasNoTab;
    if (is_ordinary) page.parent_page = context_.designated_parent;
    if (is_health) status_ = Status::kAborted;
  }

  void ParseFormControls(PageRecord& page, Opcode form, Opcode after_form) {
    locked_ = false;
    key_uses_.clear();
    for (Opcode opcode = form.Next(); opcode.IsBefore(after_form);) {
      const auto type = ControlTypeOf(opcode);
      if (type) AddControlWithChecks(page, opcode, *type);
      // What lies inside a subtitle are statements of the form.
      opcode = type && !opcode.Is(Op::kSubtitle) ? opcode.AfterScope() : Pass(opcode);
    }
  }

  void AddControlWithChecks(PageRecord& page, Opcode opcode, ControlType type) {
    AddControl(page, opcode, type);
    if (opcode.Is(Op::kModalTag)) page.flags |= kPageIsModal;
    if (opcode.Is(Op::kLocked)) locked_ = true;
    if (!IsQuestion(opcode)) return;
    for (const Opcode nested : opcode.Scope()) {
      if (IsCheck(nested)) AddControl(page, nested, *ControlTypeOf(nested));
    }
  }

  void AddControl(PageRecord& page, Opcode opcode, ControlType type) {
    ControlRecord control{.hii_handle = context_.handle,
                          .type = type,
                          .page_index = page.page_index,
                          .flags = {.parsed = true},
                          .package = package_};
    control.question_offset = IsCheck(opcode) ? 0 : package_->OffsetOf(opcode);
    control.condition_offset = package_->OffsetOf(IsCheck(opcode) || opcode.Is(Op::kRule) ? opcode : condition_);
    control.question_id = QuestionIdOf(page, opcode);
    if (type != CONTROL_TYPE_NULL && type != CONTROL_TYPE_RULE && !IsCheck(opcode)) ReadStatement(page, control);
    control.keys = NextIdentity(IsQuestion(opcode) ? control.question_id : control.prompt, IsQuestion(opcode));
    page.controls.push_back(std::move(control));
  }

  // A question is known by its id, a statement by its prompt; the second key tells apart those of a form that share
  // the first, and which of the two the first is.
  IdentityKeys NextIdentity(uint16_t first, bool question) {
    const uint16_t kind = question ? 0 : kStatementIdentity;
    uint16_t& uses = UsesOf({first, kind});
    return {first, static_cast<uint16_t>(kind | (uses++ & ~kStatementIdentity))};
  }

  // Keys mostly come in rising order, so they are added at the end.
  uint16_t& UsesOf(std::pair<uint16_t, uint16_t> key) {
    auto found = std::ranges::lower_bound(key_uses_, key, {}, &KeyUses::key);
    if (found == key_uses_.end() || found->key != key) found = key_uses_.insert(found, {key, 0});
    return found->uses;
  }

  static efi::QuestionId QuestionIdOf(const PageRecord& page, Opcode opcode) {
    if (IsCheck(opcode)) return page.controls.empty() ? 0 : page.controls.back().question_id;
    if (opcode.Is(Op::kRule)) return opcode.Get(ifr::kRuleId);
    if (opcode.Is(Op::kResetButton)) return opcode.Get(ifr::kResetDefaultId);
    return IsQuestion(opcode) ? opcode.Get(ifr::kQuestionId) : 0;
  }

  void ReadStatement(const PageRecord& page, ControlRecord& control) {
    const Opcode opcode = control.question();
    control.prompt = opcode.Get(ifr::kPrompt);
    control.help = GetQuestionHelpId(opcode);
    if (!opcode.Is(Op::kSubtitle)) ScanQuestionScope(control);
    control.flags.read_only |= locked_;
    control.flags.has_value_expressions =
        (page.flags & kPageFromFormMap) && IsQuestion(opcode) && opcode.FindInScope(Op::kMap, Op::kRead, Op::kWrite);
    if (opcode.Is(Op::kRef)) {
      const efi::FormId form = opcode.Get(ifr::kRefForm);
      control.target_page = form == 0 ? page.page_index : form_table_.FindFormPageIndex(form);
      control.target_question = opcode.Get(ifr::kRefQuestion);
    } else if (IsQuestion(opcode)) {
      control.variable_index = stores_.FindVariableForVarStoreId(opcode);
    }
  }

  FormTables& tables_;
  const RefPtr<const FormsPackage>& package_;
  const ParseContext& context_;
  const Opcode form_set_;
  const FormSetRecord record_;
  const std::vector<Opcode> forms_;
  const FormTable form_table_;
  VarStoreMap stores_;
  Status status_ = Status::kSuccess;

  // The outermost open condition, and the opcode after its END.
  Opcode condition_;
  Opcode condition_end_;
  bool locked_ = false;
  struct KeyUses {
    std::pair<uint16_t, uint16_t> key;
    uint16_t uses;
  };
  // How many controls of the form so far have each key, sorted by key.
  std::vector<KeyUses> key_uses_;
};

Status ParseFormSet(FormTables& tables, const RefPtr<const FormsPackage>& package, Opcode form_set,
                    const ParseContext& context) {
  const Guid form_class = form_set.Get(ifr::kFormSetFirstClass);
  if (form_class != efi::kPlatformSetupFormSetGuid && form_class != efi::kDriverHealthFormSetGuid)
    return Status::kAborted;
  // Only a form set that gave pages is announced: a first page past the end would be the next one's.
  const auto first_page = static_cast<uint16_t>(tables.pages.size());
  const Status status = FormSetParser{tables, package, form_set, context}.Parse();
  if (tables.pages.size() > first_page) context.on_form_set(first_page);
  return status;
}

}  // namespace

Status ParseFormPackage(FormTables& tables, const RefPtr<const FormsPackage>& package, const ParseContext& context) {
  const auto header = ReadAt<efi::HiiPackageHeader>(package->bytes(), 0);
  if (!header || header->type != efi::HiiPackageType::kForms) return Status::kUnsupported;
  if (!IsWellFormed(*package, tables.pages.size())) return Status::kInvalidParameter;
  Status status = Status::kSuccess;
  for (Opcode opcode = package->first(); opcode; opcode = opcode.AfterScope()) {
    if (opcode.Is(Op::kFormSet)) KeepFirstFailure(status, ParseFormSet(tables, package, opcode, context));
  }
  return status;
}

}  // namespace velk::engine
