#include "gui/frontend/pages/advanced_pages.h"

#include "gui/frontend/advanced/advanced_mode.h"
#include "gui/frontend/advanced/frame.h"
#include "gui/frontend/advanced/language.h"

namespace velk::frontend {
namespace {

// Keeps nothing of its own: what it shows is the run's.
class Pages final : public AdvancedPages {
 public:
  bool IsShown() const override { return IsAdvancedModeShown(); }
  void OpenPage(uint16_t page) const override { OpenAdvancedPage(page); }
  bool GoToParentForm() const override { return frontend::GoToParentForm(); }
  std::optional<uint16_t> CurrentPageIndex() const override { return frontend::CurrentPageIndex(); }
  void RefreshCurrentPage() const override { frontend::RefreshCurrentPage(); }
  void RefreshAllPages() const override { frontend::RefreshAllPages(); }
  void ShowControlHelp(std::u16string_view help) const override { frontend::ShowControlHelp(help); }
  void SelectLanguage(size_t index) const override { frontend::SelectLanguage(index); }
};

constexpr Pages kPages;

}  // namespace

const AdvancedPages& GetAdvancedPages() { return kPages; }

}  // namespace velk::frontend
