"""./dev run: boots the system in QEMU, for a person to use."""

import os
import socket

from dev import project
from emulator import Computer
from emulator.accelerated import run_accelerated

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


def run_machine(fresh):
    project.build_shipped_files()
    computer = Computer(project.BUILD / "machine", fresh)
    print(f"The machine's variables, drives and logs are in {computer.folder.relative_to(project.ROOT)}.")
    command = computer.qemu_command(project.DIST / "Board.efi")
    command = [str(word) for word in (*command, "-name", "Velk Setup", *display_options())]
    return run_accelerated(command, computer.debug_log) == 0
