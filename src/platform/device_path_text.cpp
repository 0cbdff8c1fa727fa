#include "platform/device_path_text.h"

#include <array>
#include <utility>

#include "base/format.h"

namespace velk {
namespace {

constexpr size_t kLongestText = 511;
constexpr efi::NodeKind kPcCard{0x0102};
constexpr efi::NodeType kOldEndType{0xFF};

using efi::HardDriveNode;

// What a short node lacks reads as zeros.
template <PlainValue T>
T Fields(Bytes bytes) {
  T fields;
  CopyZeroExtended(MutableBytesOf(fields), bytes);
  return fields;
}

std::u16string HardDriveText(const HardDriveNode& drive) {
  if (drive.signature_type == HardDriveNode::kMbrSignature) {
    return Format(u"HD(Part%d,Sig%08X)", uint32_t{drive.partition}, Fields<uint32_t>(drive.signature));
  }
  if (drive.signature_type == HardDriveNode::kGuidSignature) {
    return Format(u"HD(Part%d,Sig%g)", uint32_t{drive.partition}, Fields<Guid>(drive.signature));
  }
  return Format(u"HD(Part%d,MBRType=%02x,SigType=%02x)", uint32_t{drive.partition}, drive.table_type,
                drive.signature_type);
}

std::u16string OtherNodeText(const DevicePathNode& node) {
  if (node.type() == efi::NodeType::kAcpi || node.type() == efi::NodeType::kEnd) return {};
  if (node.type() == kOldEndType) return u"|";
  return Format(u"DevicePath(Type %x, SubType %x)", std::to_underlying(node.type()), node.subtype());
}

std::u16string NodeText(const DevicePathNode& node) {
  using enum efi::NodeKind;
  const auto [first_byte, second_byte] = Fields<std::array<uint8_t, 2>>(node.payload);
  const auto [first_word, second_word] = Fields<std::array<uint16_t, 2>>(node.payload);
  const auto guid = Fields<Guid>(node.payload);
  if (node.kind == kPcCard) return Format(u"Pccard(Socket %x)\\", first_byte);
  switch (node.kind) {
    case kPci:
      return Format(u"PCI(%X|%X)\\", second_byte, first_byte);
    case kVendorHardware:
      return Format(u"VenHw(%g)\\", guid);
    case kAtapi:
      return Format(u"ATA(%s,%s)\\", first_byte ? u"Sec" : u"Pri", second_byte ? u"Sl" : u"Ma");
    case kScsi:
      return Format(u"SCSI(%x,%x)\\", first_word, second_word);
    case kUsb:
      return Format(u"USB(%x,%x)\\", first_byte, second_byte);
    case kVendorMessaging:
      return Format(u"VenMsg(%g)\\", guid);
    case kHardDrive:
      return HardDriveText(Fields<HardDriveNode>(node.payload));
    case kCdRom:
      return Format(u"CDROM(Entry%x)\\", Fields<uint32_t>(node.payload));
    case kVendorMedia:
      return Format(u"VenMedia(%g)\\", guid);
    case kFilePath:
      return Format(u"%g\\", guid);
    default:
      return OtherNodeText(node);
  }
}

}  // namespace

std::u16string DevicePathToDisplayText(const DevicePath& path) {
  std::u16string text;
  for (const DevicePathNode& node : path.nodes()) text += NodeText(node);
  return text.substr(0, kLongestText);
}

}  // namespace velk
