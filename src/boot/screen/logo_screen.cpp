#include "boot/screen/logo_screen.h"

#include "boot/display/bgrt.h"
#include "boot/display/display_state.h"
#include "boot/display/graphics_mode.h"
#include "boot/display/image_placement.h"
#include "boot/display/logo_area.h"
#include "boot/display/startup_prompt.h"
#include "boot/password_variable.h"
#include "platform/firmware_volume.h"
#include "platform/protocols.h"
#include "uefi/board/startup_hooks.h"

namespace velk::boot {
namespace {

constexpr Guid kLogoFile = "7BB28B99-61BB-11D5-9A5D-0090273FC14D"_guid;

// Draws the pictures of one logo screen, of which only the first may change the graphics mode.
class PictureDrawing {
 public:
  void DrawLogo() {
    const auto file = ReadFirmwareVolumeFile(kLogoFile);
    if (!file) return;
    Display().native_logo_mode = WantsFittedLogo();
    if (NativeLogoMode()) SelectGraphicsMode();
    Draw(*file, {NativeLogoMode() ? ImagePosition::kCentreTop : ImagePosition::kCentre});
  }

  void DrawBadges(efi::OemBadgingProtocol& badges) {
    uint32_t instance = 0;
    while (Succeeded(DrawNextBadge(badges, instance))) continue;
  }

  Status status() const { return status_; }

 private:
  Status DrawNextBadge(efi::OemBadgingProtocol& badges, uint32_t& instance) {
    uint32_t format = 0;
    uint32_t position = 0;
    PoolPtr<std::byte> file;
    size_t size = 0;
    size_t x = 0;
    size_t y = 0;
    TRY(badges.GetImage(&badges, &instance, &format, std::out_ptr(file), &size, &position, &x, &y));
    Draw({file.get(), file ? size : 0}, {ImagePosition{position}, static_cast<int64_t>(x), static_cast<int64_t>(y)});
    if (KeepImageBuffers())
      Ignore(file.release(), "the pictures are kept for the rest of the boot, so their owner lets go of them");
    return Status::kSuccess;
  }

  void Draw(Bytes file, Placement placement) {
    const ModeChange mode_change = std::exchange(mode_change_, ModeChange::kForbidden);
    KeepFirstFailure(status_, DrawImageBuffer(file, placement, mode_change).status());
  }

  const LogoImageDrawing drawing_;
  ModeChange mode_change_ = ModeChange::kAllowed;
  Status status_ = Status::kSuccess;
};

Status DrawPictures() {
  PictureDrawing drawing;
  drawing.DrawLogo();
  for (const efi::Handle handle : HandlesWith(efi::OemBadgingProtocol::kGuid)) {
    if (auto* badges = FindProtocol<efi::OemBadgingProtocol>(handle)) drawing.DrawBadges(*badges);
  }
  return drawing.status();
}

void PublishLogo() {
  if (auto image = BuildLogoBmp()) InstallBgrt(*std::move(image), LogoArea().x, LogoArea().y);
}

}  // namespace

void DrawPostLogoScreen() {
  if (Failed(DrawPictures())) return;
  if (NativeLogoMode()) PublishLogo();
  if (!IsUhdScreen()) DrawPromptLine(u"Please press DEL or F2 to enter UEFI BIOS setting");
}

void DrawUhdPromptImage() {
  if (!IsUhdScreen()) return;
  if (const auto file = ReadFirmwareVolumeFile(kPromptImageFile)) DrawPromptImage(*file);
}

void HideLogo() {
  Display().logo_shown = 0;
  ClearGraphicsScreen();
  InvalidateBgrt();
}

}  // namespace velk::boot
