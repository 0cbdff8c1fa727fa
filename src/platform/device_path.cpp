#include "platform/device_path.h"

#include <algorithm>

#include "base/byte_reader.h"
#include "base/text.h"
#include "platform/firmware.h"
#include "platform/protocols.h"

namespace velk {
namespace {

using NodeHeader = efi::DevicePathProtocol;

// A load option cannot hold a longer path, and it ends the walk over one that has no end node.
constexpr size_t kLongestPath = UINT16_MAX;

constexpr NodeHeader HeaderOf(efi::NodeKind kind, size_t payload_size) {
  return {static_cast<efi::NodeType>(std::to_underlying(kind) >> 8), static_cast<uint8_t>(kind),
          static_cast<uint16_t>(sizeof(NodeHeader) + payload_size)};
}

constexpr efi::NodeKind KindOf(const NodeHeader& header) {
  return static_cast<efi::NodeKind>(std::to_underlying(header.type) << 8 | header.subtype);
}

constexpr NodeHeader kEndNode = HeaderOf(efi::NodeKind::kEnd, 0);

Result<DevicePathNode> ReadNode(ByteReader& reader) {
  const auto header = TRY(reader.Read<NodeHeader>());
  if (header.length < sizeof(header)) return Status::kBadBufferSize;
  return DevicePathNode{KindOf(header), TRY(reader.Take(header.length - sizeof(header)))};
}

}  // namespace

DevicePath::DevicePath() : DevicePath({}, {}) {}

DevicePath::DevicePath(Bytes head, Bytes tail) {
  for (const Bytes piece : {head, tail, BytesOf(kEndNode)}) bytes_.append_range(piece);
}

Result<DevicePath> DevicePath::Parse(Bytes bytes) {
  for (ByteReader reader{bytes};;) {
    const size_t start = reader.position();
    const auto node = ReadNode(reader);
    if (!node) return Status::kInvalidParameter;
    if (node->kind == efi::NodeKind::kEnd) return DevicePath{bytes.first(start), {}};
  }
}

Result<DevicePath> DevicePath::CopyOf(const efi::DevicePathProtocol* path) {
  if (!path) return Status::kInvalidParameter;
  for (size_t size = 0; size <= kLongestPath;) {
    const auto header = TRY(ReadAt<NodeHeader>(BytesAt(path, size + sizeof(NodeHeader)), size));
    if (KindOf(header) == efi::NodeKind::kEnd) return DevicePath{BytesAt(path, size), {}};
    if (header.length < sizeof(header)) break;
    size += header.length;
  }
  return Status::kInvalidParameter;
}

Result<DevicePath> DevicePath::OfHandle(efi::Handle handle) {
  return CopyOf(TRY(HandleProtocol<efi::DevicePathProtocol>(handle)));
}

std::vector<DevicePathNode> DevicePath::nodes() const {
  std::vector<DevicePathNode> nodes;
  for (ByteReader reader{Body()}; !reader.AtEnd();) nodes.push_back(*ReadNode(reader));
  return nodes;
}

std::optional<DevicePathNode> DevicePath::FirstNode() const {
  return empty() ? std::nullopt : std::optional{nodes().front()};
}

std::optional<DevicePathNode> DevicePath::Find(efi::NodeKind kind) const {
  for (const DevicePathNode& node : nodes()) {
    if (node.kind == kind) return node;
  }
  return std::nullopt;
}

DevicePath DevicePath::Append(efi::NodeKind kind, Bytes payload) const {
  payload = payload.first(std::min(payload.size(), kLongestPath - sizeof(NodeHeader)));
  return Append(DevicePath{BytesOf(HeaderOf(kind, payload.size())), payload});
}

DevicePath DevicePath::Append(const DevicePath& tail) const { return {Body(), tail.Body()}; }

DevicePath DevicePath::AppendFile(std::u16string_view file_path) const {
  return Append(efi::NodeKind::kFilePath, TerminatedBytesOf(std::u16string{file_path}));
}

DevicePath DevicePath::AppendFirmwareFile(const Guid& name) const {
  return Append(efi::NodeKind::kFirmwareFile, BytesOf(name));
}

DevicePath DevicePath::FirstNodes(size_t count) const { return {Body().first(OffsetOfNode(count)), {}}; }

DevicePath DevicePath::WithoutFirstNodes(size_t count) const { return {Body().subspan(OffsetOfNode(count)), {}}; }

bool DevicePath::StartsWith(const DevicePath& prefix) const {
  return prefix.Body().size() <= Body().size() && SameBytes(prefix.Body(), Body().first(prefix.Body().size()));
}

Bytes DevicePath::Body() const { return bytes().first(bytes_.size() - sizeof(kEndNode)); }

size_t DevicePath::OffsetOfNode(size_t index) const {
  ByteReader reader{Body()};
  for (; index != 0 && !reader.AtEnd(); --index)
    Ignore(ReadNode(reader), "a malformed node ends the walk at the end of the path");
  return reader.position();
}

Result<LocatedDevice> LocateDevicePath(const Guid& protocol, const DevicePath& path) {
  const efi::DevicePathProtocol* remaining = path.get();
  efi::Handle handle = nullptr;
  TRY(BootServices().LocateDevicePath(&protocol, &remaining, &handle));
  return LocatedDevice{handle, TRY(DevicePath::CopyOf(remaining))};
}

}  // namespace velk
