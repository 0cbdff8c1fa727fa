#include "boot/screen/startup_presenter.h"

#include "boot/startup.h"

namespace velk::boot {

// The presenters are linked through themselves, so that a push can never fail. The stack is the start-up's, and ends
// with it.
class StartupPresenterStack {
 public:
  static void Push(Startup& startup, StartupPresenter& presenter) {
    presenter.below_ = startup.top_presenter;
    startup.top_presenter = &presenter;
  }

  static void Pop(Startup& startup, StartupPresenter& presenter) {
    for (StartupPresenter** link = &startup.top_presenter; *link; link = &(*link)->below_) {
      if (*link != &presenter) continue;
      *link = presenter.below_;
      presenter.below_ = nullptr;
      return;
    }
  }
};

void PushStartupPresenter(Startup& startup, StartupPresenter& presenter) {
  StartupPresenterStack::Push(startup, presenter);
}

void PopStartupPresenter(Startup& startup, StartupPresenter& presenter) {
  StartupPresenterStack::Pop(startup, presenter);
}

}  // namespace velk::boot
