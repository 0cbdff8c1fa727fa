"""The emulated machine, for ./dev run, the machine tests and scripts of one's own (PYTHONPATH=tools):

    with Machine("/tmp/trial") as machine:
        machine.power_on()
        machine.wait_for_log("the setup driver has started")
        machine.press("delete")
        machine.wait_for_still_screen().save("/tmp/trial/setup.png")
"""

from emulator.computer import BOOT_FILE, BOOT_TARGET, Computer
from emulator.machine import Machine, MachineError
from emulator.variable_store import GLOBAL_VARIABLES

__all__ = ["BOOT_FILE", "BOOT_TARGET", "GLOBAL_VARIABLES", "Computer", "Machine", "MachineError"]
