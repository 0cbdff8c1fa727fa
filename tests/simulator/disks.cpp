/*
 * Builds simulated devices from two drives each, a raw disk without a file system and one
 * partition on it, and adds the protocols that tell what hardware lies behind the disk. The
 * constructors let the drives make their handles first and then install the device object itself
 * as the protocol interface. Callbacks that need the device's own data cast the self pointer back
 * to it; the others give fixed answers.
 */
#include "simulator/disks.h"

#include <algorithm>

#include "platform/firmware.h"
#include "platform/pool.h"
#include "simulator/handles.h"

namespace velk::sim {
namespace {

using efi::NodeKind;

DevicePath PciPath(efi::PciNode address) { return DevicePath{}.Append(NodeKind::kPci, BytesOf(address)); }

DriveOptions WholeDisk(const DevicePath& path) { return {.path = path, .has_file_system = false}; }

// The path is the disk's own plus one hard drive node, so the disk's path is a prefix of its
// partition's. 1 << 10 blocks of the default 512 bytes make 512 KiB.
DriveOptions PartitionOn(const Drive& disk, uint32_t signature) {
  return {.path = disk.path().Append(PartitionPath(signature)), .partition = true, .block_count = 1 << 10};
}

Status EFIAPI DescribeStick(efi::UsbIoProtocol* /*self*/, efi::UsbDeviceDescriptor* device) {
  *device = {.vendor = UsbStick::kVendor, .product = UsbStick::kProduct, .serial_number_string = 1};
  return Status::kSuccess;
}

Status EFIAPI DescribeInterface(efi::UsbIoProtocol* /*self*/, efi::UsbInterfaceDescriptor* interface) {
  *interface = {.interface_class = UsbStick::kMassStorage};
  return Status::kSuccess;
}

// A stick answers the standard requests with zeros; its interface has only bulk endpoints, which are not listed.
Status EFIAPI ControlStick(efi::UsbIoProtocol* /*self*/, efi::UsbRequest* request, efi::UsbDirection /*direction*/,
                           uint32_t /*timeout*/, void* data, size_t size, uint32_t* result) {
  // Null data is accepted only with size 0, for which the fill below writes nothing.
  if (!request || !result || (size != 0 && !data)) return Status::kInvalidParameter;
  std::fill_n(static_cast<std::byte*>(data), size, std::byte{});
  *result = 0;
  return Status::kSuccess;
}

Status EFIAPI PollStick(efi::UsbIoProtocol* /*self*/, uint8_t /*endpoint*/, efi::Boolean /*start*/, size_t /*interval*/,
                        size_t /*size*/, efi::UsbTransferCallback /*callback*/, void* /*context*/) {
  return Status::kInvalidParameter;
}

Status EFIAPI DescribeEndpoint(efi::UsbIoProtocol* /*self*/, uint8_t /*index*/,
                               efi::UsbEndpointDescriptor* /*descriptor*/) {
  return Status::kNotFound;
}

Status EFIAPI ResetStickPort(efi::UsbIoProtocol* /*self*/) { return Status::kSuccess; }

// The controller's driver answers for the disk, which has no ATA data of its own.
Status EFIAPI AskDisk(efi::DiskInfoProtocol* /*self*/, void* /*data*/, uint32_t* /*size*/) { return Status::kNotFound; }
Status EFIAPI SenseDisk(efi::DiskInfoProtocol* /*self*/, void* /*data*/, uint32_t* /*size*/, uint8_t* /*count*/) {
  return Status::kNotFound;
}

Status EFIAPI NameSataDriver(efi::ComponentName2Protocol* /*self*/, const char* /*language*/, const char16_t** name) {
  if (!name) return Status::kInvalidParameter;
  *name = u"SATA Controller";
  return Status::kSuccess;
}

Status EFIAPI ListLanguages(efi::UsbIoProtocol* /*self*/, uint16_t** languages, uint16_t* size) {
  // Static because the caller receives its address, which must stay valid after the return. The
  // size is in bytes, so one language gives 2.
  static uint16_t english = 0x409;
  *languages = &english;
  *size = sizeof(english);
  return Status::kSuccess;
}

}  // namespace

DevicePath PartitionPath(uint32_t signature) {
  efi::HardDriveNode node{.partition = 1, .signature_type = efi::HardDriveNode::kMbrSignature};
  // An MBR signature takes only the first four bytes of the field; the rest stay zero.
  CopyBytes(node.signature, BytesOf(signature));
  return DevicePath{}.Append(NodeKind::kHardDrive, BytesOf(node));
}

// The volume's path needs the disk's, so disk must stay declared before volume. The port is
// widened to the two bytes of the USB node: port 3 gives 03 00, which is port 3 and interface 0.
// Inverting it gives each port its own partition signature, 0xFFFFFFFC for port 3.
UsbStick::UsbStick(uint8_t port, std::u16string serial_number)
    : UsbIoProtocol{.ControlTransfer = ControlStick,
                    .AsyncInterruptTransfer = PollStick,
                    .GetDeviceDescriptor = DescribeStick,
                    .GetInterfaceDescriptor = DescribeInterface,
                    .GetEndpointDescriptor = DescribeEndpoint,
                    .GetStringDescriptor = ReadSerialNumber,
                    .GetSupportedLanguages = ListLanguages,
                    .PortReset = ResetStickPort},
      disk{WholeDisk(PciPath({.function = 0, .device = 2}).Append(NodeKind::kUsb, BytesOf(uint16_t{port})))},
      volume{PartitionOn(disk, ~uint32_t{port})},
      serial_number_(std::move(serial_number)) {
  Handles::Current().Install<UsbIoProtocol>(*this, disk.handle());
  Handles::Current().Install(efi::kDiskIoProtocolGuid, this, disk.handle());
  void* disk_io = nullptr;
  // Records the volume as a child of the disk, as a partition driver would. The disk I/O protocol
  // has to be installed on the disk's handle before this.
  Require(Succeeded(BootServices().OpenProtocol(disk.handle(), &efi::kDiskIoProtocolGuid, &disk_io, ImageHandle(),
                                                volume.handle(), efi::kOpenByChildController)),
          "the partition cannot open its disk");
}

// The caller gets a pool copy and has to free it. If the copy fails, its status is returned and
// text is left alone.
Status EFIAPI UsbStick::ReadSerialNumber(UsbIoProtocol* self, uint16_t /*language*/, uint8_t /*index*/,
                                         char16_t** text) {
  *text = TRY(CopyTextToPool(static_cast<UsbStick*>(self)->serial_number_)).release();
  return Status::kSuccess;
}

// Both drives read options before it is moved into options_, and controller_ then reads options_,
// so the member order matters. The SATA node holds three 16-bit numbers: channel 2 gives {2, 0,
// 0}.
SataDisk::SataDisk(SataDiskOptions options)
    : DiskInfoProtocol{.Inquiry = AskDisk, .Identify = AskDisk, .SenseData = SenseDisk},
      PciIoProtocol{},
      ComponentName2Protocol{.GetDriverName = NameSataDriver, .supported_languages = "en-US"},
      disk{WholeDisk(
          PciPath(options.controller).Append(NodeKind::kSata, BytesOf(std::array<uint16_t, 3>{options.channel})))},
      volume{PartitionOn(disk, options.signature)},
      options_(std::move(options)),
      controller_(Handles::Current().AddDevice(PciPath(options_.controller))) {
  // The callbacks set here are lambdas inside the constructor because only members may cast from
  // the private bases and read options_.
  WhichIde = [](DiskInfoProtocol* self, uint32_t* channel, uint32_t* device) EFIAPI {
    *channel = static_cast<SataDisk*>(self)->options_.channel;
    *device = 0;
    return Status::kSuccess;
  };
  // Width, offset and count are ignored: the answer is one 32-bit controller_id, so data needs
  // room for four bytes.
  ReadConfiguration = [](PciIoProtocol* self, efi::PciWidth, uint32_t, size_t, void* data) EFIAPI {
    *static_cast<uint32_t*>(data) = static_cast<SataDisk*>(self)->options_.controller_id;
    return Status::kSuccess;
  };
  GetLocation = [](PciIoProtocol* self, size_t* segment, size_t* bus, size_t* device, size_t* function) EFIAPI {
    const efi::PciNode& controller = static_cast<SataDisk*>(self)->options_.controller;
    if (!segment || !bus || !device || !function) return Status::kInvalidParameter;
    *segment = 0;
    *bus = 0;
    *device = controller.device;
    *function = controller.function;
    return Status::kSuccess;
  };
  GetControllerName = [](ComponentName2Protocol* self, efi::Handle controller, efi::Handle child, const char*,
                         const char16_t** name) EFIAPI {
    // The name is set before the handles are compared, so it changes even when the answer is
    // kUnsupported. It points into options_ and is valid only while this object lives.
    const auto& sata = *static_cast<SataDisk*>(self);
    *name = sata.options_.model.c_str();
    return controller == sata.controller_ && child == sata.disk.handle() ? Status::kSuccess : Status::kUnsupported;
  };
  Handles::Current().Install<DiskInfoProtocol>(*this, disk.handle());
  Handles::Current().Install<PciIoProtocol>(*this, controller_);
  Handles::Current().Install<ComponentName2Protocol>(*this, controller_);
}

// The body runs before the drives are destroyed, so the disk's handle is still there to uninstall
// from.
SataDisk::~SataDisk() {
  Ignore(UninstallProtocol<DiskInfoProtocol>(*this, disk.handle()),
         "a disk without the protocol has nothing to take away");
  Handles::Current().Remove(controller_);
}

}  // namespace velk::sim
