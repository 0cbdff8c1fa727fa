#include "engine/forms/setup_data.h"

#include <algorithm>

#include "base/byte_reader.h"
#include "base/text.h"
#include "platform/firmware_volume.h"

namespace velk::engine {
namespace {

Result<ByteReader> ReaderAt(Bytes bytes, size_t offset) {
  ByteReader reader{bytes};
  TRY(reader.Skip(offset));
  return reader;
}

// Hands `visit` a reader at each of the `count` offsets that `offsets` holds, counted from the start of `base`.
Status ForEachOffset(ByteReader offsets, uint32_t count, Bytes base, auto visit) {
  for (; count != 0; --count) TRY(visit(TRY(ReaderAt(base, TRY(offsets.Read<uint32_t>())))));
  return Status::kSuccess;
}

Status ForEachListed(ByteReader list, Bytes base, auto visit) {
  const auto count = TRY(list.Read<uint32_t>());
  return ForEachOffset(list, count, base, visit);
}

// Reads a list of `Stored` records whose offsets count from the list itself.
template <typename Stored>
Result<std::vector<Stored>> ReadList(Bytes bytes, uint32_t offset) {
  const ByteReader list = TRY(ReaderAt(bytes, offset));
  std::vector<Stored> records;
  TRY(ForEachListed(list, list.Rest(), [&records](ByteReader reader) {
    records.push_back(TRY(reader.Read<Stored>()));
    return Status::kSuccess;
  }));
  return records;
}

Result<SmallBytes> ReadValue(ByteReader& reader, size_t size) { return SmallBytes{TRY(reader.Take(size))}; }

ControlRecord ControlOf(const StoredControl& stored) {
  const uint64_t condition = stored.condition_offset == 0 ? 0 : stored.question_offset + stored.condition_offset;
  return {.variable_index = stored.variable_index,
          .question_id = stored.question_id,
          .device_path_string = stored.device_path_string,
          .target_question = stored.target_question,
          .type = static_cast<ControlType>(stored.type & StoredControl::kTypeMask),
          .page_index = stored.page_index,
          .target_page = stored.target_page,
          .flags = stored.flags,
          .prompt = stored.prompt,
          .help = stored.help,
          .keys = stored.keys,
          .question_offset = static_cast<uint32_t>(stored.question_offset),
          .condition_offset = static_cast<uint32_t>(condition)};
}

Result<ControlRecord> ReadControl(ByteReader reader) {
  const auto stored = TRY(reader.Read<StoredControl>());
  ControlRecord control = ControlOf(stored);
  control.manufacturing_default = TRY(ReadValue(reader, stored.value_size_copy));
  control.standard_default = TRY(ReadValue(reader, stored.value_size_copy));
  for (size_t i = 0; i < stored.extra_default_count; ++i) {
    const auto id = TRY(reader.Read<uint16_t>());
    control.extra_defaults.push_back({id, TRY(ReadValue(reader, stored.value_size_copy))});
  }
  return control;
}

Result<PageRecord> ReadPage(ByteReader reader, Bytes control_data) {
  const auto stored = TRY(reader.Read<StoredPage>());
  PageRecord page{.form_set_index = stored.form_set_index,
                  .form_id = stored.form_id,
                  .title = stored.title,
                  .page_index = stored.page_index,
                  .parent_page = stored.parent_page,
                  .flags = stored.flags};
  TRY(ForEachOffset(reader, stored.control_count, control_data, [&page](ByteReader control) {
    page.controls.push_back(TRY(ReadControl(control)));
    return Status::kSuccess;
  }));
  return page;
}

VariableRecord VariableOf(const StoredVariableRecord& stored) {
  return {.guid = stored.guid,
          .name = TextFromBytes(BytesOf(stored.name)),
          .attributes = stored.attributes,
          .varstore_id = stored.varstore_id,
          .flags = stored.flags,
          .value_name = stored.value_name,
          .size = stored.size};
}

Result<FormTables> ReadTables(Bytes bytes, const SetupDataHeader& header) {
  FormTables tables{.form_sets = TRY(ReadList<FormSetRecord>(bytes, header.form_set_area))};
  for (const auto& stored : TRY(ReadList<StoredVariableRecord>(bytes, header.variable_list)))
    tables.variables.push_back(VariableOf(stored));
  const Bytes control_data = TRY(ReaderAt(bytes, header.control_data)).Rest();
  TRY(ForEachListed(TRY(ReaderAt(bytes, header.page_list)), bytes, [&](ByteReader page) {
    tables.pages.push_back(TRY(ReadPage(page, control_data)));
    return Status::kSuccess;
  }));
  return tables;
}

Result<SetupDataBlob> ReadBlob(Bytes bytes) {
  const auto header = TRY(ReadAt<SetupDataHeader>(bytes, 0));
  SetupDataBlob blob{.root_form_set = header.root_form_set};
  blob.screen_texts = TRY(ReadAt<ScreenTextRecord>(bytes, header.screen_texts));
  blob.tables = TRY(ReadTables(bytes, header));
  blob.special_actions = TRY(ReadList<SpecialActionEntry>(bytes, header.special_action_list));
  ByteReader lengths{
      TRY(Slice(bytes, header.package_lengths, size_t{header.special_action_list} - header.package_lengths))};
  while (const auto length = lengths.Read<StoredPackageLength>()) blob.package_lengths.push_back(*length);
  return blob;
}

bool IndicesAreInRange(const FormTables& tables) {
  const size_t count = tables.pages.size();
  for (size_t index = 0; index < count; ++index) {
    const PageRecord& page = tables.pages[index];
    const auto fits = [&](const ControlRecord& control) {
      return control.page_index == index && (control.target_page < count || control.target_page == kNoPage);
    };
    if (page.page_index != index || page.parent_page >= count || page.form_set_index >= tables.form_sets.size())
      return false;
    if (!std::ranges::all_of(page.controls, fits)) return false;
  }
  return count != 0 && count < kNoPage;
}

}  // namespace

Result<SetupDataBlob> UnpackSetupDataHeader(Bytes bytes) {
  auto blob = ReadBlob(bytes);
  if (!blob || !IndicesAreInRange(blob->tables)) return Status::kVolumeCorrupted;
  return blob;
}

Result<SetupDataBlob> LoadSetupDataBlob(efi::Handle image) {
  for (size_t instance = 0;; ++instance) {
    const Buffer section = TRY(ReadImageSection(image, efi::SectionType::kFreeformSubtypeGuid, instance));
    ByteReader reader{section};
    if (reader.Read<Guid>().value_or({}) == kSetupDataSection) return UnpackSetupDataHeader(reader.Rest());
  }
}

}  // namespace velk::engine
