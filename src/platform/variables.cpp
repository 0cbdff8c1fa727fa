#include "platform/variables.h"

#include "base/text.h"
#include "platform/firmware.h"
#include "platform/pool.h"

namespace velk {
namespace {

// Replaces `name` and `vendor` by those of the next variable. The buffer keeps the current name when it grows.
Status StepToNextVariable(Buffer& name, Guid& vendor) {
  size_t size = name.size();
  const auto step = [&] { return RuntimeServices().GetNextVariableName(&size, name.As<char16_t>().data(), &vendor); };
  if (const Status status = step(); status != Status::kBufferTooSmall || size <= name.size()) return status;
  TRY(name.Resize(size));
  return step();
}

}  // namespace

Result<Buffer> ReadVariable(const VariableId& id, uint32_t* attributes) {
  const std::u16string name{id.name};
  return ReadSized([&](size_t* size, void* data) {
    return RuntimeServices().GetVariable(name.c_str(), &id.vendor, attributes, size, data);
  });
}

Status WriteVariable(const VariableId& id, uint32_t attributes, Bytes data) {
  return RuntimeServices().SetVariable(std::u16string{id.name}.c_str(), &id.vendor, attributes, data.size(),
                                       data.data());
}

Status DeleteVariable(const VariableId& id) { return WriteVariable(id, 0, {}); }

Status ReplaceVariable(const VariableId& id, uint32_t attributes, Bytes data) {
  const Status status = data.empty() ? DeleteVariable(id) : WriteVariable(id, attributes, data);
  return data.empty() && status == Status::kNotFound ? Status::kSuccess : status;
}

Status RewriteVariable(const VariableId& id, uint32_t attributes, Bytes data) {
  uint32_t stored_attributes = 0;
  if (ReadVariable(id, &stored_attributes) && stored_attributes != attributes) TRY(DeleteVariable(id));
  return WriteVariable(id, attributes, data);
}

Result<std::vector<VariableName>> ListVariables() {
  std::vector<VariableName> variables;
  Buffer name = TRY(Buffer::Allocate(sizeof(char16_t)));
  Guid vendor{};
  for (;;) {
    const Status status = StepToNextVariable(name, vendor);
    if (status == Status::kNotFound) return variables;
    TRY(status);
    variables.push_back({TextFromBytes(name), vendor});
  }
}

}  // namespace velk
