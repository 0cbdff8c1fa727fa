// What a link hands to the sessions above it: this machine's address and the routes to install.
#pragma once

#include <vector>

#include "update/net/addresses.h"

namespace velk::update {

struct Route {
  Ipv4Address subnet;
  Ipv4Address mask;
  Ipv4Address gateway;
};

struct LeaseRecord {
  Ipv4Address station{};
  Ipv4Address subnet_mask{};
  // A route whose gateway is 0.0.0.0 is not installed.
  std::vector<Route> routes;
};

// The one route of a lease or of fixed addresses: everything through the gateway.
inline std::vector<Route> DefaultRoute(Ipv4Address gateway) { return {Route{kAnyAddress, kAnyAddress, gateway}}; }

// Installs each route with a gateway through `add`; the first failure stops and is returned.
template <typename AddRoute>
Status AddRoutes(const LeaseRecord* lease, AddRoute add) {
  if (!lease) return Status::kSuccess;
  for (const Route& route : lease->routes) {
    if (route.gateway != kAnyAddress) TRY(add(route));
  }
  return Status::kSuccess;
}

}  // namespace velk::update
