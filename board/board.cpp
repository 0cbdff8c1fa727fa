/*
 * Brings the board up in a fixed order and then hands over to its boot manager. The first step
 * that fails under TRY ends the sequence, and its status goes to the caller. Controllers are
 * connected before anything is installed, because some installers search for file systems and
 * disks, whose handles exist only once drivers are bound.
 */
#include "board/board.h"

#include "board/boot_manager.h"
#include "board/console_control.h"
#include "board/drive_lock.h"
#include "board/driver_loader.h"
#include "board/edid.h"
#include "board/flash/flash_driver.h"
#include "board/flash/update_boot.h"
#include "board/hardware/fans.h"
#include "board/hardware/memory_controller.h"
#include "board/hardware/memory_profile.h"
#include "board/hardware/platform_facts.h"
#include "board/hardware/registers.h"
#include "board/hardware/sensors.h"
#include "board/image_provider.h"
#include "board/key_code.h"
#include "board/network/lower_network.h"
#include "board/network/update_needs.h"
#include "board/pointer.h"
#include "board/protected_variables.h"
#include "board/samples/sample_card.h"
#include "board/samples/sample_health.h"
#include "board/setup/setup_forms.h"
#include "platform/firmware.h"

namespace velk::board {
namespace {

// What the driver looks for while it starts.
Status InstallBeforeDriver() {
  TRY(StandInForProtectedVariables());
  // Must come before InstallDriveLock, which disconnects a locked disk and so takes away the
  // volumes that are searched here for boot files.
  TRY(CreateFirstBootOptions());
  TRY(InstallSetupForms());
  TRY(InstallRegisters());
  TRY(InstallPlatformFacts());
  TRY(InstallMemoryController());
  TRY(InstallSensors());
  TRY(InstallFans());
  TRY(InstallMemoryProfile());
  TRY(InstallSampleCard());
  TRY(InstallSampleHealthDriver());
  TRY(InstallConsoleControl());
  TRY(InstallKeyCodes());
  TRY(InstallEdid());
  TRY(InstallImageProvider());
  TRY(InstallPointer());
  TRY(InstallDriveLock());
  TRY(InstallFlashDriver(FlashRole::kRunning));
  TRY(InstallLowerNetwork());
  TRY(InstallNetworkSettings());
  return Status::kSuccess;
}

}  // namespace

Status BringUpBoard(efi::Handle image, efi::SystemTable& system_table) {
  // Comes first, since the later steps reach the boot services through the tables kept here.
  KeepFirmwareTables(image, system_table);
  SwitchWatchdogOff();
  ConnectAllControllers();
  TRY(MarkNetworkCards());
  TRY(InstallBeforeDriver());
  RequestUpdateAtUpdateBoot();
  return StartSetupDriver();
}

Status StartBoard(efi::Handle image, efi::SystemTable& system_table) {
  // The boot manager looks up a protocol that the driver supplies, so it runs only after a
  // successful start.
  TRY(BringUpBoard(image, system_table));
  return RunBootManager();
}

}  // namespace velk::board
