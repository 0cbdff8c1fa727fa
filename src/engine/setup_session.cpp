#include "engine/setup_session.h"

#include <utility>

namespace velk::engine {
namespace {

// Set and reset only by the sessions themselves, in the order in which they open and close.
// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables): the sessions alone write it, as they come and go
SetupSession* open_session = nullptr;

}  // namespace

SetupSession::SetupSession() : enclosing_(std::exchange(open_session, this)) {}

SetupSession::~SetupSession() { open_session = enclosing_; }

SetupSession* OpenSession() { return open_session; }

BrowserState* OpenBrowserState() { return open_session ? &open_session->browser : nullptr; }

PagesState* OpenPagesState() { return open_session ? &open_session->pages : nullptr; }

}  // namespace velk::engine
