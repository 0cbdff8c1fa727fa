#include "boot/screen/startup_presenter.h"

namespace velk::boot {

// The presenters are linked through themselves, so that a push can never fail.
class StartupPresenterStack {
 public:
  static void Push(StartupPresenter& presenter) {
    presenter.below_ = top;
    top = &presenter;
  }

  static void Pop(StartupPresenter& presenter) {
    for (StartupPresenter** link = &top; *link; link = &(*link)->below_) {
      if (*link != &presenter) continue;
      *link = presenter.below_;
      presenter.below_ = nullptr;
      return;
    }
  }

  static StartupPresenter* Top() { return top; }

 private:
  static inline StartupPresenter* top = nullptr;
};

void PushStartupPresenter(StartupPresenter& presenter) { StartupPresenterStack::Push(presenter); }
void PopStartupPresenter(StartupPresenter& presenter) { StartupPresenterStack::Pop(presenter); }
StartupPresenter* CurrentStartupPresenter() { return StartupPresenterStack::Top(); }

}  // namespace velk::boot
