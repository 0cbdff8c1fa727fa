"""The machine's hardware: the files that outlive a run, and the QEMU options that put them together."""

import shutil
from pathlib import Path

from emulator.drive import Drive
from emulator.variable_store import VariableStore
from fetch_sources import SOURCES_DIR

FIRMWARE_CODE = Path("/usr/share/OVMF/OVMF_CODE_4M.fd")
EMPTY_VARIABLE_STORE = Path("/usr/share/OVMF/OVMF_VARS_4M.fd")
BOOT_TARGET = SOURCES_DIR / "memtest86+" / "boot" / "memtest86+x64.efi"
BOOT_FILE = "EFI/BOOT/BOOTX64.EFI"
MEMORY_MIB = 256
DEBUG_CONSOLE_PORT = 0x402


class Computer:
    """Keeps its flash, drives and logs in `folder`. What is already there stays, unless `fresh` is set."""

    def __init__(self, folder, fresh):
        self.folder = Path(folder).resolve()
        if fresh:
            shutil.rmtree(self.folder, ignore_errors=True)
        self.folder.mkdir(parents=True, exist_ok=True)
        self.variables = VariableStore(self.folder / "variables.fd")
        self.disk = Drive(self.folder / "disk.img")
        self.stick = Drive(self.folder / "stick.img")
        # How the stick is plugged in at the next power-on: "writable", "read-only" or "absent".
        self.stick_plug = "writable"
        self.debug_log = self.folder / "debug.log"
        self.serial_log = self.folder / "serial.log"
        self._create_missing_parts()

    def _create_missing_parts(self):
        if not self.variables.path.exists():
            shutil.copyfile(EMPTY_VARIABLE_STORE, self.variables.path)
        if not self.disk.path.exists():
            self.disk.format("SYSTEM")
            self.disk.write(BOOT_FILE, BOOT_TARGET.read_bytes())
        if not self.stick.path.exists():
            self.stick.format("STICK")

    def qemu_command(self, image):
        """The firmware starts `image` ahead of its own boot manager. ramfb's only large mode is 1024 x 768."""
        options = (
            ("-machine", "q35"),
            ("-m", MEMORY_MIB),
            ("-kernel", image),
            ("-drive", f"if=pflash,format=raw,readonly=on,file={FIRMWARE_CODE}"),
            ("-drive", f"if=pflash,format=raw,cache=unsafe,file={self.variables.path}"),
            ("-device", "ramfb"),
            ("-device", "qemu-xhci"),
            ("-device", "usb-tablet"),
            ("-drive", f"if=none,id=disk,format=raw,cache=unsafe,file={self.disk.path}"),
            # The board's processor has its SATA controller behind the bridge at device 8, function 2.
            ("-device", "pcie-root-port,addr=8.0,multifunction=on,chassis=1"),
            ("-device", "pcie-root-port,id=storage-bridge,addr=8.2,chassis=2"),
            ("-device", "ich9-ahci,id=sata,bus=storage-bridge"),
            ("-device", "ide-hd,drive=disk,bus=sata.0,model=Velk SATA Disk"),
            *self._stick_options(),
            ("-serial", f"file:{self.serial_log}"),
            ("-debugcon", f"file:{self.debug_log}"),
            ("-global", f"isa-debugcon.iobase={DEBUG_CONSOLE_PORT:#x}"),
        )
        return ["qemu-system-x86_64", "-nodefaults", *(str(word) for option in options for word in option)]

    def _stick_options(self):
        if self.stick_plug == "absent":
            return ()
        read_only = ",readonly=on" if self.stick_plug == "read-only" else ""
        return (
            ("-drive", f"if=none,id=stick,format=raw,cache=unsafe,file={self.stick.path}{read_only}"),
            ("-device", "usb-storage,id=usb-stick,drive=stick,removable=on"),
        )
