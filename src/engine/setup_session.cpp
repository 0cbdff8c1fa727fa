#include "engine/setup_session.h"

#include <utility>

namespace velk::engine {

// The sessions open and close on the engine in use, so that an engine that ends takes what was open on it along.
SetupSession::SetupSession() : engine_(Engine()), enclosing_(std::exchange(engine_.open_session, this)) {}

SetupSession::~SetupSession() { engine_.open_session = enclosing_; }

SetupSession* OpenSession() { return Engine().open_session; }

BrowserState* OpenBrowserState() {
  SetupSession* const session = OpenSession();
  return session ? &session->browser : nullptr;
}

PagesState* OpenPagesState() {
  SetupSession* const session = OpenSession();
  return session ? &session->pages : nullptr;
}

}  // namespace velk::engine
