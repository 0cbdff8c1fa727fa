#include "engine/pages/page_presenter.h"

#include "engine/engine_state.h"
#include "engine/forms/current_tables.h"
#include "engine/pages/pages_state.h"

namespace velk::engine {
namespace {

class NoPresenter final : public PagePresenter {};

}  // namespace

void ConnectPagePresenter(PagePresenter* presenter) { Engine().upward.page_presenter = presenter; }

PagePresenter& ConnectedPagePresenter() {
  static NoPresenter no_presenter;  // Keeps nothing: it only answers as a system without pages.
  PagePresenter* connected = Engine().upward.page_presenter;
  return connected ? *connected : no_presenter;
}

uint16_t DesignatedParentPage() {
  const PagesState* pages = OpenPagesState();
  return pages ? pages->designated_parent : kRootPage;
}

void SetDesignatedParentPage(uint16_t page) {
  PagesState* pages = OpenPagesState();
  if (!pages) return;
  const uint16_t previous = std::exchange(pages->designated_parent, page);
  if (previous == page) return;
  EditCurrentTables([previous, page](FormTables& tables) {
    for (PageRecord& top : tables.pages) {
      if ((top.flags & kPageOfOtherDriver) && top.parent_page == previous && top.page_index != page)
        top.parent_page = page;
    }
  });
}

}  // namespace velk::engine
