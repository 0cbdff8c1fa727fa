#include "gui/frontend/run/first_pictures.h"

#include <array>
#include <utility>

#include "boot/startup.h"
#include "gui/framework/images/image_cache.h"
#include "platform/protocols.h"
#include "resources/picture_ids.h"
#include "uefi/board/image_provider.h"

namespace velk::frontend {
namespace {

struct Picture {
  Guid package = pictures::kPackage;
  // 0 for a picture that is a firmware file of its own, named by `package`.
  uint16_t id = 0;
};

// The first page of advanced mode and the pointer, the largest first. One that is missing here is only decoded later.
constexpr std::array kFirstPictures{
    Picture{.id = pictures::kPageCard},
    Picture{.id = pictures::kMonitorCard},
    Picture{.id = pictures::kHelpCard},
    Picture{.id = pictures::kRowFocused},
    Picture{.id = pictures::kTabUnderline},
    Picture{.id = pictures::kPointer},
    Picture{.id = pictures::kLogoMark},
    Picture{.id = pictures::kMonitorIcon},
    Picture{.id = pictures::kMonitorRule},
    Picture{.id = pictures::kBarSeparator},
    Picture{.id = pictures::kLanguageIcon},
    Picture{.id = pictures::kFavouritesIcon},
    Picture{.id = pictures::kFanIcon},
    Picture{.id = pictures::kKeyboardIcon},
    Picture{.id = pictures::kStepUp},
    Picture{.id = pictures::kStepDown},
    Picture{.id = pictures::kEditorButton},
    Picture{.id = pictures::kLinkArrow},
    Picture{.package = pictures::kDropDownArrow},
};

}  // namespace

// The board reads its package of pictures while it is open, which takes a call of its own. Setup opens it again for
// itself.
// A picture that fails to decode is not tried again here.
void PrepareFirstPictures(boot::Startup& startup) {
  size_t& next_picture = startup.next_first_picture;
  if (next_picture >= kFirstPictures.size()) return;
  auto* provider = FindProtocol<efi::ImageProviderProtocol>();
  if (provider && !std::exchange(startup.first_pictures_opened, true)) {
    Ignore(provider->OpenPackage(&pictures::kPackage), "without the package the pictures are decoded when setup opens");
    return;
  }
  const Picture& picture = kFirstPictures[next_picture++];
  gui::GetImageCache().GetById(picture.package, picture.id);
  if (provider && next_picture == kFirstPictures.size())
    Ignore(provider->ReleasePackage(&pictures::kPackage), "setup opens the package again for itself");
}

}  // namespace velk::frontend
