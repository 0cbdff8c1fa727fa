// Device paths that are known to be well formed, so that walking one is always safe.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "base/bytes.h"
#include "uefi/device_path.h"

namespace velk {

// A view into a `DevicePath`. Read fields with `ReadAt` on the payload, which may be shorter than its kind suggests.
struct DevicePathNode {
  efi::NodeKind kind;
  Bytes payload;  // What follows the 4-byte header.

  efi::NodeType type() const { return static_cast<efi::NodeType>(std::to_underlying(kind) >> 8); }
  uint8_t subtype() const { return static_cast<uint8_t>(kind); }

  // What a short node lacks reads as zeros.
  template <PlainValue T>
  T Fields(size_t offset = 0) const {
    T fields;
    CopyZeroExtended(MutableBytesOf(fields), offset < payload.size() ? payload.subspan(offset) : Bytes{});
    return fields;
  }
};

class DevicePath {
 public:
  // The path that is only an end node.
  DevicePath();

  // Takes the nodes up to the first end-of-path node. kInvalidParameter when a node is shorter than its header or
  // leaves `bytes`, or when the end node is missing.
  static Result<DevicePath> Parse(Bytes bytes);
  // The same for a path that the firmware or a driver points at.
  static Result<DevicePath> CopyOf(const efi::DevicePathProtocol* path);
  static Result<DevicePath> OfHandle(efi::Handle handle);

  // Without the final end node. The views are valid until this path changes or dies.
  std::vector<DevicePathNode> nodes() const;
  std::optional<DevicePathNode> Find(efi::NodeKind kind) const;
  std::optional<DevicePathNode> FirstNode() const;
  bool StartsWith(efi::NodeKind kind) const { return !empty() && FirstNode()->kind == kind; }

  // Each gives a new path.
  DevicePath Append(efi::NodeKind kind, Bytes payload) const;
  DevicePath Append(const DevicePath& tail) const;
  DevicePath AppendFile(std::u16string_view file_path) const;
  DevicePath AppendFirmwareFile(const Guid& name) const;
  DevicePath FirstNodes(size_t count) const;
  DevicePath WithoutFirstNodes(size_t count) const;

  bool empty() const { return Body().empty(); }
  bool StartsWith(const DevicePath& prefix) const;

  // Both include the end node.
  Bytes bytes() const { return bytes_; }
  const efi::DevicePathProtocol* get() const { return reinterpret_cast<const efi::DevicePathProtocol*>(bytes_.data()); }

  friend bool operator==(const DevicePath&, const DevicePath&) = default;

 private:
  DevicePath(Bytes head, Bytes tail);

  Bytes Body() const;
  size_t OffsetOfNode(size_t index) const;

  std::vector<std::byte> bytes_;
};

struct LocatedDevice {
  efi::Handle handle;
  DevicePath remaining;
};

// The handle with `protocol` whose own path is the longest start of `path`.
Result<LocatedDevice> LocateDevicePath(const Guid& protocol, const DevicePath& path);

}  // namespace velk
