#include "engine/variables/config_routing.h"

#include <algorithm>

#include "base/text.h"
#include "engine/driver_call.h"
#include "engine/forms/current_tables.h"
#include "engine/hii_protocols.h"
#include "engine/hii_strings.h"
#include "engine/variables/config_strings.h"
#include "platform/device_path.h"
#include "platform/pool.h"

namespace velk::engine {
namespace {

// Network adapters keep this one themselves. It is reported as written, but never sent to them.
constexpr VariableId kUnroutedVariable{u"UndiNVData", "A31ABB16-C627-475B-988E-7EE0776740F3"_guid};

CallbackContext ContextOf(const VariableRecord& variable) {
  const auto place = std::ranges::find(Variables(), &variable, [](const VariableRecord& other) { return &other; });
  return {variable.hii_handle, static_cast<uint32_t>(place - Variables().begin())};
}

// `source` is the routing protocol or a driver's own configuration access.
Result<std::u16string> Extract(const auto* source, const VariableRecord& variable, const std::u16string& request) {
  const ScopedDriverCall call{ContextOf(variable)};
  const char16_t* progress = nullptr;
  char16_t* results = nullptr;
  TRY(source->ExtractConfig(source, request.c_str(), &progress, &results));
  return std::u16string{ViewOf(PoolPtr<char16_t>{results}.get())};
}

Status Route(const std::u16string& configuration) {
  TRY(InitHiiProtocols());
  const ScopedDriverCall call;
  const char16_t* progress = nullptr;
  return Hii().routing->RouteConfig(Hii().routing, configuration.c_str(), &progress);
}

}  // namespace

Result<std::u16string> GetConfigHeader(const VariableRecord& variable) {
  const DevicePath path = TRY(DevicePath::OfHandle(TRY(GetHiiDriverHandle(variable.hii_handle))));
  return BuildConfigHeader(variable.guid, variable.name, path.bytes());
}

Result<Buffer> ExtractVariableConfig(const VariableRecord& variable, size_t offset, size_t width) {
  if (width == 0) return Status::kInvalidParameter;
  std::u16string request = TRY(GetConfigHeader(variable));
  if (variable.is_name_value()) {
    request += u'&' + variable.name;
    const auto* access = TRY(GetConfigAccess(variable.hii_handle));
    return DecodeNamedResponse(TRY(Extract(access, variable, request)), variable.name, width);
  }
  AppendOffsetWidth(request, offset, width);
  return DecodeBufferResponse(TRY(Extract(Hii().routing, variable, request)), width);
}

Status RouteVariableConfig(const VariableRecord& variable, Bytes data) {
  if (variable.id() == kUnroutedVariable) return Status::kSuccess;
  std::u16string configuration = TRY(GetConfigHeader(variable));
  if (variable.is_name_value()) {
    AppendNamedValue(configuration, variable.name, data);
  } else {
    AppendOffsetWidth(configuration, 0, data.size());
    AppendBufferValue(configuration, data);
  }
  return Route(configuration);
}

Status RouteActionConfig(const ControlRecord& control) {
  const Opcode action = control.question();
  if (!action) return Status::kUnsupported;
  const efi::StringId id = action.Get(ifr::kActionConfig);
  if (!action.Is(Op::kAction) || action.bytes().size() != ifr::kActionConfig.end() || id == 0) return Status::kSuccess;
  const std::u16string configuration = GetHiiString(control.hii_handle, id).value_or(u"");
  return configuration.empty() ? Status::kSuccess : Route(configuration);
}

Result<std::u16string> BuildBrowserResults(const VariableRecord& variable, Bytes block) {
  if (variable.is_name_value()) return Status::kUnsupported;
  const std::u16string header = TRY(GetConfigHeader(variable));
  std::u16string request = header;
  AppendOffsetWidth(request, 0, variable.size);
  const char16_t* progress = nullptr;
  char16_t* results = nullptr;
  TRY(Hii().routing->BlockToConfig(Hii().routing, request.c_str(), block.data(), block.size(), &results, &progress));
  std::u16string response{ViewOf(PoolPtr<char16_t>{results}.get())};
  return response.erase(0, header.size() + 1);
}

}  // namespace velk::engine
