/*
 * Gives the front-end's items their texts and choices; a new text raises the update level, so that
 * the widget is told at the next update.
 */
#include "gui/frontend/items/plain_items.h"

#include "engine/hii_strings.h"
#include "gui/frontend/items/item_node.h"

namespace velk::frontend {

void TextItem::SetText(efi::StringId id) {
  text_id_ = id;
  node().Raise(UpdateLevel::kValue);
}

void TextItem::SetText(std::u16string_view text) {
  text_ = text;
  // Id 0 makes `GetItemValueText` answer with `text_`.
  SetText(efi::StringId{0});
}

ItemValue TextItem::GetItemValueText() { return ItemValue::Text(text_id_ == 0 ? text_ : engine::EngineText(text_id_)); }

void ListItem::OnSelect(const gui::WidgetEvent& event) {
  const int* index = event.Get<int>();
  // With three entries, 0 to 2 pass, while -1, 3 and a missing index are dropped.
  if (index && *index >= 0 && std::cmp_less(*index, content_.entries.size())) content_.on_choice(*index);
}

}  // namespace velk::frontend
