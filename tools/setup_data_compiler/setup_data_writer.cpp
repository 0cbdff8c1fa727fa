#include "tools/setup_data_compiler/setup_data_writer.h"

#include <ranges>

#include "base/text.h"

namespace velk::tools {
namespace {

using ByteVector = std::vector<std::byte>;

constexpr size_t kAlignment = 8;

// Appends a part at the next aligned offset, and tells that offset.
uint32_t Place(ByteVector& out, Bytes part) {
  out.resize((out.size() + kAlignment - 1) / kAlignment * kAlignment);
  const auto offset = static_cast<uint32_t>(out.size());
  out.append_range(part);
  return offset;
}

ByteVector OffsetList(const std::vector<uint32_t>& offsets) {
  ByteVector list{std::from_range, BytesOf(static_cast<uint32_t>(offsets.size()))};
  list.append_range(std::as_bytes(std::span{offsets}));
  return list;
}

// The list of offsets, and the records back to back behind it.
template <PlainValue Record>
ByteVector ListOf(const std::vector<Record>& records) {
  const size_t first = (1 + records.size()) * sizeof(uint32_t);
  std::vector<uint32_t> offsets;
  for (size_t index = 0; index < records.size(); ++index) offsets.push_back(first + index * sizeof(Record));
  ByteVector list = OffsetList(offsets);
  list.append_range(std::as_bytes(std::span{records}));
  return list;
}

engine::StoredControl HeadOf(const engine::ControlRecord& control) {
  const auto value_size = static_cast<uint16_t>(control.value_size());
  const int64_t condition = control.condition_offset;
  return {.variable_index = control.variable_index,
          .question_id = control.question_id,
          .device_path_string = control.device_path_string,
          .extra_default_count = static_cast<uint8_t>(control.extra_defaults.size()),
          .target_question = control.target_question,
          .type = control.type,
          .page_index = control.page_index,
          .target_page = control.target_page,
          .flags = control.flags,
          .help = control.help,
          .keys = control.keys,
          .question_offset = control.question_offset,
          .condition_offset = condition == 0 ? 0 : condition - control.question_offset,
          .value_size = value_size,
          .value_size_copy = value_size,
          .prompt = control.prompt};
}

ByteVector StoreControl(const engine::ControlRecord& control) {
  ByteVector stored{std::from_range, BytesOf(HeadOf(control))};
  stored.append_range(control.manufacturing_default);
  stored.append_range(control.standard_default);
  for (const auto& [id, value] : control.extra_defaults) {
    stored.append_range(BytesOf(id));
    stored.append_range(value);
  }
  return stored;
}

// The page's controls go into `control_data`.
ByteVector StorePage(const engine::PageRecord& page, ByteVector& control_data) {
  const engine::StoredPage head{.form_set_index = page.form_set_index,
                                .form_id = page.form_id,
                                .title = page.title,
                                .page_index = page.page_index,
                                .parent_page = page.parent_page,
                                .flags = page.flags,
                                .control_count = static_cast<uint32_t>(page.controls.size())};
  ByteVector stored{std::from_range, BytesOf(head)};
  for (const auto& control : page.controls) stored.append_range(BytesOf(Place(control_data, StoreControl(control))));
  return stored;
}

// Filled in place, so that the padding stays zero and the output is the same for the same forms.
std::vector<engine::StoredVariableRecord> StoreVariables(const std::deque<engine::VariableRecord>& variables) {
  std::vector<engine::StoredVariableRecord> records(variables.size());
  for (auto [stored, variable] : std::views::zip(records, variables)) stored.Fill(variable);
  return records;
}

}  // namespace

std::vector<std::byte> WriteSetupData(const engine::SetupDataBlob& blob) {
  engine::SetupDataHeader header{.root_form_set = blob.root_form_set};
  ByteVector out(sizeof header);
  ByteVector control_data;
  std::vector<uint32_t> page_offsets;
  for (const auto& page : blob.tables.pages) page_offsets.push_back(Place(out, StorePage(page, control_data)));

  header.screen_texts = Place(out, BytesOf(blob.screen_texts));
  header.page_list = Place(out, OffsetList(page_offsets));
  header.control_data = Place(out, control_data);
  header.variable_list = Place(out, ListOf(StoreVariables(blob.tables.variables)));
  header.package_lengths = Place(out, std::as_bytes(std::span{blob.package_lengths}));
  header.special_action_list = Place(out, ListOf(blob.special_actions));
  header.form_set_area = Place(out, ListOf(blob.tables.form_sets));
  CopyBytes(out, BytesOf(header));
  return out;
}

}  // namespace velk::tools
