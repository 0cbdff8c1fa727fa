#include "gui/frontend/pages/feature_pages.h"

namespace velk::frontend {
namespace {

class NoFeaturePages final : public FeaturePages {};

// Connected once by the driver, as every call upward.
NoFeaturePages no_feature_pages;    // NOLINT(cppcoreguidelines-avoid-non-const-global-variables): holds no state
FeaturePages* connected = nullptr;  // NOLINT(cppcoreguidelines-avoid-non-const-global-variables): upward

}  // namespace

void ConnectFeaturePages(FeaturePages* pages) { connected = pages; }
FeaturePages& ConnectedFeaturePages() { return connected ? *connected : no_feature_pages; }

}  // namespace velk::frontend
