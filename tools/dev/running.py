"""./dev run: boots the system in QEMU, for a person to use."""

import os
import socket

from dev import project
from emulator import Computer

FIRST_VNC_PORT = 5900
VNC_DISPLAYS = 100


def is_free(port):
    with socket.socket() as probe:
        return probe.connect_ex(("127.0.0.1", port)) != 0


def display_options():
    if os.environ.get("DISPLAY") or os.environ.get("WAYLAND_DISPLAY"):
        return ["-display", "gtk"]
    display = next(number for number in range(VNC_DISPLAYS) if is_free(FIRST_VNC_PORT + number))
    print(f"There is no display: connect a VNC viewer to 127.0.0.1:{FIRST_VNC_PORT + display}. Ctrl+C ends the run.")
    return ["-display", "none", "-vnc", f"127.0.0.1:{display}"]


def accelerator_options():
    """QEMU goes on to the second accelerator when the first cannot start."""
    return ["-accel", "kvm", "-accel", "tcg"] if os.access("/dev/kvm", os.R_OK | os.W_OK) else []


def run_machine(fresh):
    project.build_shipped_files()
    computer = Computer(project.BUILD / "machine", fresh)
    print(f"The machine's variables, drives and logs are in {computer.folder.relative_to(project.ROOT)}.")
    command = computer.qemu_command(project.DIST / "Board.efi")
    return project.succeeds(*command, "-name", "Velk Setup", *accelerator_options(), *display_options())
