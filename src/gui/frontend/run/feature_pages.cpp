#include "gui/frontend/run/feature_pages.h"

namespace velk::frontend {
namespace {

class NoFeaturePages final : public FeaturePages {
} no_feature_pages;

FeaturePages* connected = nullptr;

}  // namespace

void ConnectFeaturePages(FeaturePages* pages) { connected = pages; }
FeaturePages& ConnectedFeaturePages() { return connected ? *connected : no_feature_pages; }

}  // namespace velk::frontend
