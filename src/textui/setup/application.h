// The text-mode presentation of setup: one page for each page of the current forms, with the keys and the screen areas
// that act on every page. Nothing in the driver runs it; what would drive it takes an action from `input()`, offers it
// to the application and then to the current page, draws that page, and leaves it or setup as `state()` says.
#pragma once

#include <memory>
#include <span>
#include <vector>

#include "engine/setup_hot_keys.h"
#include "textui/setup/page.h"

namespace velk::textui {

class Application;

// A key that acts on every page: a row of the setup hot keys.
class HotKey final : public UiObject {
 public:
  explicit HotKey(const engine::SetupHotKeyEntry& entry) : entry_(entry) {}

  // Runs the row's handler for its key and shift state, and takes the action.
  Status HandleObjectAction(ActionRecord& action) override;

 private:
  engine::SetupHotKeyEntry entry_;
};

// An area of the screen that acts on a click, in text cells whose edges belong to it.
struct HotClickEntry {
  Area area;
  void (*handler)(Application& application, const Area& area, const engine::PointerEvent& event);
};

class HotClick final : public UiObject {
 public:
  HotClick(Application& application, const HotClickEntry& entry) : application_(application), entry_(entry) {}

  // Only while the current page exists and lets the user move away from it.
  Status HandleObjectAction(ActionRecord& action) override;

 private:
  Application& application_;
  HotClickEntry entry_;
};

class Application final : public UiObject {
 public:
  Application() = default;

  // A page for each page of the current forms, in order; a page that is absent, or that could not be made, keeps an
  // empty place. kOutOfResources without pages.
  Status Initialize();

  // The hot keys first, then the hot clicks of the screen's size. The lock keys and empty keys count as taken.
  Status HandleObjectAction(ActionRecord& action) override;

  SetupState& state() { return state_; }
  InputAction& input() { return input_; }
  size_t page_count() const { return pages_.size(); }
  // Null for a page that is absent.
  Page* page(size_t index) const { return index < pages_.size() ? pages_[index].get() : nullptr; }
  Page* current_page() const { return page(state_.current_page); }

 private:
  Status AddPage(const engine::PageRecord& record);
  std::span<const std::unique_ptr<HotClick>> HotClicksOfScreen() const;

  InputAction input_;
  SetupState state_;
  std::vector<std::unique_ptr<Page>> pages_;
  std::vector<std::unique_ptr<HotKey>> hot_keys_;
  std::vector<std::unique_ptr<HotClick>> hot_clicks_;
};

// What the areas of the screen do with a click. Both are in the table of hot clicks.
void OnControlAreaClick(Application& application, const Area& area, const engine::PointerEvent& event);
void OnLegendAreaClick(Application& application, const Area& area, const engine::PointerEvent& event);

}  // namespace velk::textui
