// What the engine tells, and asks of, whoever shows its pages while other drivers add and withdraw forms.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/forms/records.h"

namespace velk::engine {

// The defaults are those of a system that shows no pages.
class PagePresenter {
 public:
  // The tables have changed: copies of controls are to be taken anew.
  virtual void RebindPageItems() {}
  // The pages from `first` up to, but not including, `end` are new or have come back.
  virtual void BuildPagesFromForms(uint16_t /*first*/, uint16_t /*end*/) {}
  // The page is about to be removed; whatever was built for it must never be shown again.
  virtual void DropPageItem(const PageRecord& /*page*/) {}

  // The page that the user is on.
  virtual std::optional<uint16_t> CurrentPage() { return std::nullopt; }
  // That page was removed: this is the same form again, or nothing when it is gone for good.
  virtual void ReturnToPage(std::optional<uint16_t> /*page*/) {}

 protected:
  ~PagePresenter() = default;
};

void ConnectPagePresenter(PagePresenter* presenter);
PagePresenter& ConnectedPagePresenter();

// The page under which other drivers' form sets are listed, in the open run. Setting it makes it the parent of all
// their top pages; outside a run it is the root page and stays so.
uint16_t DesignatedParentPage();
void SetDesignatedParentPage(uint16_t page);

}  // namespace velk::engine
