// The fixed frame of advanced mode: title, clock, buttons, tab bar, help and the hardware monitor around the pages.
#pragma once

#include <string_view>

#include "gui/frontend/items/item_node.h"

namespace velk::frontend {

enum FrameNode : NodeId {
  kFrame = 30720,
  kLogo,
  kProductName,
  kModeName,
  kTabRule,
  kVersion,
  kHeader,
  kClock,
  kFeatureButtons,
  kLanguageButton,
  kFavouritesButton,
  kFanButton,
  kHotKeysButton,
  kSetupPage,
  kTabBar,
  kTab,
  kPagePanel,
  kContent,
  kHelpPanel,
  kHelpText,
  kBottomBand,
  kBottomBar,
  kLastModifiedButton,
  kEasyModeButton,
  kFaqButton,
  kBottomSeparator,
  kTicker,
  kMonitorBackground,
  kMonitorPanel,
};

// The run's frame, built on first use.
SetupItemNode& AdvancedFrame();

// Appends a tab to the tab bar, for the caller to give its data.
SetupItemNode& AppendTab();

void ShowControlHelp(std::u16string_view help);

}  // namespace velk::frontend
