#include "engine/pages/page_presenter.h"

#include "engine/forms/current_tables.h"

namespace velk::engine {
namespace {

class NoPresenter final : public PagePresenter {
} no_presenter;

PagePresenter* connected = nullptr;
uint16_t designated_parent = kRootPage;

}  // namespace

void ConnectPagePresenter(PagePresenter* presenter) { connected = presenter; }
PagePresenter& ConnectedPagePresenter() { return connected ? *connected : no_presenter; }

uint16_t DesignatedParentPage() { return designated_parent; }

void SetDesignatedParentPage(uint16_t page) {
  const uint16_t previous = std::exchange(designated_parent, page);
  if (previous == page) return;
  EditCurrentTables([previous, page](FormTables& tables) {
    for (PageRecord& top : tables.pages) {
      if ((top.flags & kPageOfOtherDriver) && top.parent_page == previous && top.page_index != page)
        top.parent_page = page;
    }
  });
}

}  // namespace velk::engine
