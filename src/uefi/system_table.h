// The system table, through which an image reaches everything else.
#pragma once

#include "uefi/boot_services.h"
#include "uefi/console.h"
#include "uefi/runtime_services.h"

namespace velk::efi {

struct ConfigurationTable {
  Guid vendor_guid;
  void* vendor_table;
};

struct SystemTable {
  TableHeader header;
  const char16_t* firmware_vendor;
  uint32_t firmware_revision;
  Handle console_in_handle;
  SimpleTextInputProtocol* con_in;
  Handle console_out_handle;
  SimpleTextOutputProtocol* con_out;
  Handle standard_error_handle;
  SimpleTextOutputProtocol* std_err;
  RuntimeServices* runtime_services;
  BootServices* boot_services;
  size_t table_count;
  ConfigurationTable* configuration_tables;
};
static_assert(offsetof(SystemTable, boot_services) == 96 && sizeof(SystemTable) == 120);

}  // namespace velk::efi
