#include "gui/widgets/base/widget_host.h"

namespace velk::gui {
namespace {

class NoHost final : public WidgetHost {};

// Connected once by the driver, as every call upward.
NoHost no_host;                         // NOLINT(cppcoreguidelines-avoid-non-const-global-variables): holds no state
WidgetHost* connected_host = &no_host;  // NOLINT(cppcoreguidelines-avoid-non-const-global-variables): upward
// Counts the holds that exist; only they change it.
size_t refresh_holds = 0;  // NOLINT(cppcoreguidelines-avoid-non-const-global-variables): this file's count

}  // namespace

void ConnectWidgetHost(WidgetHost& host) { connected_host = &host; }
WidgetHost& GetWidgetHost() { return *connected_host; }

bool IsRefreshAllowed() { return refresh_holds == 0; }

RefreshHold::RefreshHold() { ++refresh_holds; }
RefreshHold::~RefreshHold() { --refresh_holds; }

}  // namespace velk::gui
