// Part of every program of the tests that is not a test program: the fuzzers, the benchmarks and the machine's
// applications run the engine's code without the driver's entry, on this engine state and this text state, which last
// as long as they do.
#include "engine/engine_state.h"
#include "textui/screen/text_state.h"

namespace velk::test {
namespace {

engine::EngineState program_engine;  // NOLINT(cppcoreguidelines-avoid-non-const-global-variables): the program's own
textui::TextState program_text;      // NOLINT(cppcoreguidelines-avoid-non-const-global-variables): the program's own

}  // namespace
}  // namespace velk::test
