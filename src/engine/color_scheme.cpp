#include "engine/color_scheme.h"

#include "engine/hooks.h"

namespace velk::engine {
namespace {

ColorScheme default_scheme;

}  // namespace

ColorScheme GetColorScheme() {
  ColorScheme scheme;
  InvokeHookWithArgs(HOOK_GET_COLOR_SCHEME, GetTextColourScheme, scheme);
  return scheme;
}

void GetTextColourScheme(ColorScheme& scheme) { scheme = default_scheme; }

ColorScheme& DefaultColorScheme() { return default_scheme; }

}  // namespace velk::engine
