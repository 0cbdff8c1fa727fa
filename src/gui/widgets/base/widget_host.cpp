#include "gui/widgets/base/widget_host.h"

namespace velk::gui {
namespace {

class NoHost final : public WidgetHost {};

NoHost no_host;
WidgetHost* connected_host = &no_host;
size_t refresh_holds = 0;

}  // namespace

void ConnectWidgetHost(WidgetHost& host) { connected_host = &host; }
WidgetHost& GetWidgetHost() { return *connected_host; }

bool IsRefreshAllowed() { return refresh_holds == 0; }

RefreshHold::RefreshHold() { ++refresh_holds; }
RefreshHold::~RefreshHold() { --refresh_holds; }

}  // namespace velk::gui
