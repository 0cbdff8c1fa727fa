#include "board/usb_pointers.h"

#include "base/byte_reader.h"
#include "platform/events.h"
#include "platform/firmware.h"
#include "platform/protocols.h"
#include "uefi/usb_io.h"

namespace velk::board {
namespace {

constexpr uint8_t kBootSubclass = 1;
constexpr uint8_t kMouseProtocol = 2;
// Tablets have no standard report, so the board drives only the one that it is built with.
constexpr uint16_t kTabletVendor = 0x0627;
constexpr uint16_t kTabletProduct = 0x0001;

constexpr uint8_t kClassRequestToInterface = 0x21;
constexpr uint8_t kSetProtocol = 0x0B;
constexpr uint16_t kBootReports = 0;
constexpr uint32_t kRequestTimeoutInMilliseconds = 500;

// NOLINTBEGIN(cppcoreguidelines-avoid-non-const-global-variables): set at the start; this file's alone
PointerReportHandler report_handler = nullptr;
void* arrivals = nullptr;
// NOLINTEND(cppcoreguidelines-avoid-non-const-global-variables)

// Both kinds send the buttons, x, y and, if they have one, the wheel.
template <typename Coordinate>
Result<PointerReport> ParseReport(Bytes bytes) {
  ByteReader reader{bytes};
  PointerReport report{.absolute = std::is_unsigned_v<Coordinate>};
  report.buttons = TRY(reader.Read<uint8_t>());
  report.x = int{TRY(reader.Read<Coordinate>())};
  report.y = int{TRY(reader.Read<Coordinate>())};
  report.wheel = int{reader.Read<int8_t>().value_or(0)};
  return report;
}

template <typename Coordinate>
Status EFIAPI OnTransfer(void* data, size_t size, void*, uint32_t result) {
  if (result != 0 || data == nullptr) return Status::kDeviceError;
  report_handler(TRY(ParseReport<Coordinate>(BytesAt(data, size))));
  return Status::kSuccess;
}

Result<efi::UsbEndpointDescriptor> FindReportEndpoint(efi::UsbIoProtocol& usb, uint8_t endpoint_count) {
  for (uint8_t index = 0; index < endpoint_count; ++index) {
    efi::UsbEndpointDescriptor endpoint{};
    TRY(usb.GetEndpointDescriptor(&usb, index, &endpoint));
    const bool interrupts = (endpoint.attributes & efi::kUsbTransferTypeMask) == efi::kUsbInterruptTransfer;
    if (interrupts && (endpoint.address & efi::kUsbEndpointIn) != 0) return endpoint;
  }
  return Status::kNotFound;
}

// The bus ends the transfer when the device is unplugged.
Status StartReports(efi::UsbIoProtocol& usb, uint8_t endpoint_count, efi::UsbTransferCallback callback) {
  const auto endpoint = TRY(FindReportEndpoint(usb, endpoint_count));
  return usb.AsyncInterruptTransfer(&usb, endpoint.address, true, endpoint.interval, endpoint.max_packet_size, callback,
                                    nullptr);
}

Status StartMouse(efi::UsbIoProtocol& usb, const efi::UsbInterfaceDescriptor& interface) {
  efi::UsbRequest request{kClassRequestToInterface, kSetProtocol, kBootReports, interface.interface_number, 0};
  uint32_t result = 0;
  TRY(usb.ControlTransfer(&usb, &request, efi::UsbDirection::kNoData, kRequestTimeoutInMilliseconds, nullptr, 0,
                          &result));
  return StartReports(usb, interface.endpoint_count, OnTransfer<int8_t>);
}

Status StartTablet(efi::UsbIoProtocol& usb, const efi::UsbInterfaceDescriptor& interface) {
  efi::UsbDeviceDescriptor device{};
  TRY(usb.GetDeviceDescriptor(&usb, &device));
  if (device.vendor != kTabletVendor || device.product != kTabletProduct) return Status::kUnsupported;
  return StartReports(usb, interface.endpoint_count, OnTransfer<uint16_t>);
}

// Most devices are no pointers, and one that fails must not keep the others from working: callers ignore the outcome.
Status StartIfPointer(efi::UsbIoProtocol& usb) {
  efi::UsbInterfaceDescriptor interface{};
  TRY(usb.GetInterfaceDescriptor(&usb, &interface));
  if (interface.interface_class != efi::kUsbClassHumanInterface) return Status::kUnsupported;
  if (interface.interface_subclass != kBootSubclass) return StartTablet(usb, interface);
  return interface.interface_protocol == kMouseProtocol ? StartMouse(usb, interface) : Status::kUnsupported;
}

efi::UsbIoProtocol* NextArrival() {
  void* interface = nullptr;
  const Status status = BootServices().LocateProtocol(&efi::UsbIoProtocol::kGuid, arrivals, &interface);
  return Succeeded(status) ? static_cast<efi::UsbIoProtocol*>(interface) : nullptr;
}

void EFIAPI OnDevicesArrived(efi::Event, void*) {
  while (auto* usb = NextArrival())
    Ignore(StartIfPointer(*usb), "a device that is no pointer, or fails to start, is passed over");
}

}  // namespace

Status ListenToUsbPointers(PointerReportHandler handler) {
  const ScopedPriority no_arrivals_meanwhile{efi::Tpl::kCallback};
  report_handler = handler;
  Event watch = TRY(Event::WatchProtocol(efi::UsbIoProtocol::kGuid, OnDevicesArrived));
  arrivals = watch.registration();
  watch.Release();

  // Some firmware counts the devices that are there already as arrivals. None may be started twice.
  while (NextArrival()) continue;
  for (const efi::Handle handle : HandlesWith(efi::UsbIoProtocol::kGuid)) {
    if (auto* usb = FindProtocol<efi::UsbIoProtocol>(handle))
      Ignore(StartIfPointer(*usb), "a device that is no pointer, or fails to start, is passed over");
  }
  return Status::kSuccess;
}

}  // namespace velk::board
