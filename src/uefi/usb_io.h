// One interface of a USB device.
#pragma once

#include "uefi/status.h"
#include "uefi/types.h"

namespace velk::efi {

struct UsbDeviceDescriptor {
  uint8_t length;
  uint8_t descriptor_type;
  uint16_t usb_version;
  uint8_t device_class;
  uint8_t device_subclass;
  uint8_t device_protocol;
  uint8_t max_packet_size;
  uint16_t vendor;
  uint16_t product;
  uint16_t device_version;
  uint8_t manufacturer_string;
  uint8_t product_string;
  uint8_t serial_number_string;
  uint8_t configuration_count;
};
static_assert(sizeof(UsbDeviceDescriptor) == 18);

inline constexpr uint8_t kUsbClassHumanInterface = 3;

struct UsbInterfaceDescriptor {
  uint8_t length;
  uint8_t descriptor_type;
  uint8_t interface_number;
  uint8_t alternate_setting;
  uint8_t endpoint_count;
  uint8_t interface_class;
  uint8_t interface_subclass;
  uint8_t interface_protocol;
  uint8_t interface_string;
};
static_assert(sizeof(UsbInterfaceDescriptor) == 9);

// In an endpoint's address, and in its attributes.
inline constexpr uint8_t kUsbEndpointIn = 0x80;
inline constexpr uint8_t kUsbTransferTypeMask = 3;
inline constexpr uint8_t kUsbInterruptTransfer = 3;

struct [[gnu::packed]] UsbEndpointDescriptor {
  uint8_t length;
  uint8_t descriptor_type;
  uint8_t address;
  uint8_t attributes;
  uint16_t max_packet_size;
  uint8_t interval;
};
static_assert(sizeof(UsbEndpointDescriptor) == 7);

struct UsbRequest {
  uint8_t request_type;
  uint8_t request;
  uint16_t value;
  uint16_t index;
  uint16_t length;
};
static_assert(sizeof(UsbRequest) == 8);

enum class UsbDirection : uint32_t { kIn, kOut, kNoData };

// A `result` of 0 is success. Runs at up to TPL_NOTIFY.
using UsbTransferCallback = Status(EFIAPI*)(void* data, size_t size, void* context, uint32_t result);

struct UsbIoProtocol {
  static constexpr Guid kGuid = "2B2F68D6-0CD2-44CF-8E8B-BBA20B1B5B75"_guid;

  // Times are in milliseconds.
  Status(EFIAPI* ControlTransfer)(UsbIoProtocol* self, UsbRequest* request, UsbDirection direction, uint32_t timeout,
                                  void* data, size_t size, uint32_t* result);
  void* bulk_transfer;
  Status(EFIAPI* AsyncInterruptTransfer)(UsbIoProtocol* self, uint8_t endpoint, Boolean start, size_t interval,
                                         size_t size, UsbTransferCallback callback, void* context);
  std::array<void*, 3> other_transfers;
  Status(EFIAPI* GetDeviceDescriptor)(UsbIoProtocol* self, UsbDeviceDescriptor* descriptor);
  void* get_configuration_descriptor;
  Status(EFIAPI* GetInterfaceDescriptor)(UsbIoProtocol* self, UsbInterfaceDescriptor* descriptor);
  Status(EFIAPI* GetEndpointDescriptor)(UsbIoProtocol* self, uint8_t index, UsbEndpointDescriptor* descriptor);
  // The caller frees `*text`.
  Status(EFIAPI* GetStringDescriptor)(UsbIoProtocol* self, uint16_t language, uint8_t index, char16_t** text);
  Status(EFIAPI* GetSupportedLanguages)(UsbIoProtocol* self, uint16_t** languages, uint16_t* size);
  Status(EFIAPI* PortReset)(UsbIoProtocol* self);
};
static_assert(offsetof(UsbIoProtocol, GetDeviceDescriptor) == 48 && sizeof(UsbIoProtocol) == 104);

}  // namespace velk::efi
