// Advanced mode: a tab for each top-level page of the engine, around one page at a time that is built from its form.
#pragma once

#include <optional>

#include "engine/forms/records.h"
#include "engine/pages/page_presenter.h"
#include "gui/frontend/items/item_node.h"

namespace velk::frontend {

// Builds the frame and the tabs, and shows the start form. The engine's settings must be open.
void ShowAdvancedMode();
// Whether it has the keys: false while a dialog is in front of it.
bool IsAdvancedModeShown();

// Builds the page if need be. Does nothing for a page that is not present.
void OpenAdvancedPage(uint16_t page);
// The same, with the focus on the control's row and its tab marked.
void OpenAdvancedPageAt(const engine::ControlRecord& control);
// Opens the parent of the current page; false on a top-level page.
bool GoToParentForm();
std::optional<uint16_t> CurrentPageIndex();

// After values may have changed: the rows of the current page, and which rows it has.
void RefreshCurrentPage();
// After the language may have changed: every text. The pages that are not shown catch up when they are opened.
void RefreshAllPages();

// Once a second: reads the controls that refresh themselves.
void TickCurrentPage();

// How the engine reaches the pages while other drivers change their forms.
engine::PagePresenter& AdvancedPagePresenter();

}  // namespace velk::frontend
