// What the rows of a page and the dialogs ask of advanced mode, which stands above them: a row needs its page. Advanced
// mode defines it, and they know it only by this.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace velk::frontend {

class AdvancedPages {
 public:
  // Whether it has the keys: false while a dialog is in front of it.
  virtual bool IsShown() const = 0;
  // Builds the page if need be. Does nothing for a page that is not present.
  virtual void OpenPage(uint16_t page) const = 0;
  // Opens the parent of the current page; false on a top-level page.
  virtual bool GoToParentForm() const = 0;
  virtual std::optional<uint16_t> CurrentPageIndex() const = 0;
  // After values may have changed: the rows of the current page, and which rows it has.
  virtual void RefreshCurrentPage() const = 0;
  // After the language may have changed: every text.
  virtual void RefreshAllPages() const = 0;
  // In the frame's help box.
  virtual void ShowControlHelp(std::u16string_view help) const = 0;
  // An index into the platform's language table.
  virtual void SelectLanguage(size_t index) const = 0;

 protected:
  ~AdvancedPages() = default;
};

const AdvancedPages& GetAdvancedPages();

}  // namespace velk::frontend
