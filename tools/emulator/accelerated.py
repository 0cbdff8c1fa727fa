"""Runs a machine under KVM where the host offers it, and falls back to emulation where KVM starts but fails.

On some hosts /dev/kvm opens, yet the processor stops in the firmware's first stage and the window stays black. Then
either QEMU reports a KVM error, or nothing reaches the debug log, whose first line the board writes soon after power-on.
"""

import os
import subprocess
import sys
import threading
import time

KVM_DEVICE = "/dev/kvm"
KVM_OPTIONS = ("-accel", "kvm")
# Under KVM the board speaks within a second or two; a busy host gets some slack.
SECONDS_TO_FIRST_WORD = 10
POLL_SECONDS = 0.1
# What QEMU prints when KVM gives up on the guest.
KVM_FAILURES = ("KVM internal error", "kvm run failed", "KVM: entry failed", "error: kvm")


def kvm_opens():
    return os.access(KVM_DEVICE, os.R_OK | os.W_OK)


def is_kvm_failure(line):
    return any(failure.lower() in line.lower() for failure in KVM_FAILURES)


class WatchedQemu:
    """A QEMU whose error output is passed on and searched for a KVM failure."""

    def __init__(self, command):
        self.kvm_failed = threading.Event()
        self._process = subprocess.Popen(command, stderr=subprocess.PIPE, text=True, errors="replace")
        threading.Thread(target=self._pass_on_errors, daemon=True).start()

    def _pass_on_errors(self):
        """The registers that QEMU dumps after a KVM failure would bury the note that follows."""
        for line in self._process.stderr:
            if not self.kvm_failed.is_set():
                sys.stderr.write(line)
            if is_kvm_failure(line):
                self.kvm_failed.set()

    def poll(self):
        return self._process.poll()

    def wait(self):
        return self._process.wait()

    def stop(self):
        self._process.kill()
        self._process.wait()


def has_spoken(debug_log):
    return debug_log.exists() and debug_log.stat().st_size > 0


def started_under_kvm(qemu, debug_log, seconds=SECONDS_TO_FIRST_WORD):
    """True once the board has written to the log, or QEMU has ended by itself without a KVM error."""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline and not qemu.kvm_failed.is_set():
        if has_spoken(debug_log):
            return True
        if qemu.poll() is not None:
            return qemu.poll() == 0 and not qemu.kvm_failed.wait(POLL_SECONDS)
        time.sleep(POLL_SECONDS)
    return False


def run_accelerated(command, debug_log, seconds=SECONDS_TO_FIRST_WORD):
    """Runs `command` to its end and returns its exit status. The debug log must be new for each start."""
    if kvm_opens():
        debug_log.unlink(missing_ok=True)
        qemu = WatchedQemu([*command, *KVM_OPTIONS])
        if started_under_kvm(qemu, debug_log, seconds):
            return qemu.wait()
        qemu.stop()
        print("KVM did not get the machine going: starting again without acceleration.", file=sys.stderr)
    debug_log.unlink(missing_ok=True)
    return subprocess.run(command).returncode
