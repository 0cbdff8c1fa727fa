// Configuration routing: requests go by their PATH to the driver behind a package list. The strings are read and
// written here by code of its own, so that it checks the engine's rather than repeating it.
#pragma once

#include <string>
#include <vector>

#include "simulator/device.h"
#include "uefi/hii.h"

namespace velk::sim {

class ConfigRouting : public Device<ConfigRouting> {
 public:
  ConfigRouting();

  Status BlockToConfig(const char16_t* request, const void* block, size_t size, char16_t** config,
                       const char16_t** progress);
  Status ConfigToBlock(const char16_t* response, void* block, size_t* size, const char16_t** progress);

  // The argument of every RouteConfig call so far.
  std::vector<std::u16string> routed;

 private:
  Status ExtractConfig(const char16_t* request, const char16_t** progress, char16_t** results);
  Status RouteConfig(const char16_t* configuration, const char16_t** progress);

  efi::HiiConfigRoutingProtocol protocol_;
};

}  // namespace velk::sim
