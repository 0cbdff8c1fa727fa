// The front-end's own items, of which dialogs and the frame are made.
#pragma once

#include <functional>
#include <string>

#include "gui/frontend/items/item_data.h"
#include "uefi/hii.h"

namespace velk::frontend {

// A label or a button. Its text is one of the driver's strings, which follows the language, or a given text.
class TextItem : public SetupItemData {
 public:
  explicit TextItem(efi::StringId text = 0, std::function<void()> on_select = nullptr)
      : text_id_(text), on_select_(std::move(on_select)) {}

  void SetText(efi::StringId id);
  void SetText(std::u16string_view text);

  ItemValue GetItemValueText() override;
  bool HasHandler() const override { return on_select_ != nullptr; }
  void OnSelect(const gui::WidgetEvent&) override { on_select_(); }

 private:
  efi::StringId text_id_;
  std::u16string text_;
  std::function<void()> on_select_;
};

// The root of a dialog or a pop-up.
class DialogItem : public SetupItemData {
 public:
  explicit DialogItem(std::function<void()> on_escape) : on_escape_(std::move(on_escape)) {}

  bool HasHandler() const override { return true; }
  bool PutsKeyboardAway() const override { return true; }
  void OnEscape() override { on_escape_(); }

 private:
  std::function<void()> on_escape_;
};

// The entries of a list box.
class ListItem : public SetupItemData {
 public:
  struct Content {
    std::vector<std::u16string> entries;
    size_t current = 0;
    // Gets only an index that names an entry.
    std::function<void(size_t)> on_choice = [](size_t) {};
    std::function<void()> on_escape;
    bool takes_focus = true;
  };

  explicit ListItem(Content content) : content_(std::move(content)) {}

  gui::ValueRecord BuildItemOptionList() override { return gui::OptionList{content_.entries}; }
  ItemValue GetItemValueText() override { return ItemValue::Index(content_.current); }
  bool TakesFocus() override { return content_.takes_focus; }
  bool HasHandler() const override { return true; }
  void OnSelect(const gui::WidgetEvent& event) override;
  void OnEscape() override { content_.on_escape(); }

 private:
  Content content_;
};

}  // namespace velk::frontend
