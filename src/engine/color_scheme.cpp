#include "engine/color_scheme.h"

#include "engine/engine_state.h"
#include "engine/hooks.h"

namespace velk::engine {

ColorScheme GetColorScheme() {
  ColorScheme scheme;
  InvokeHookWithArgs(HOOK_GET_COLOR_SCHEME, GetTextColourScheme, scheme);
  return scheme;
}

void GetTextColourScheme(ColorScheme& scheme) { scheme = DefaultColorScheme(); }

ColorScheme& DefaultColorScheme() { return Engine().default_color_scheme; }

}  // namespace velk::engine
