"""A running QEMU, and its control connection (QMP)."""

import json
import socket
import subprocess

SECONDS_FOR_AN_ANSWER = 60


class QemuError(Exception):
    pass


class Qemu:
    def __init__(self, command):
        """`events` collects the names of what QEMU announces (RESET, SHUTDOWN) as commands are answered."""
        self.events = []
        ours, theirs = socket.socketpair()
        with ours, theirs:
            control = ["-chardev", f"socket,id=control,fd={theirs.fileno()}", "-mon", "control,mode=control"]
            # The machine must not outlive a test run that is killed.
            mortal = ["setpriv", "--pdeathsig", "KILL"]
            self._process = subprocess.Popen(
                [*mortal, *command, *control], pass_fds=[theirs.fileno()], stdin=subprocess.DEVNULL
            )
            ours.settimeout(SECONDS_FOR_AN_ANSWER)
            self._stream = ours.makefile("rw")
        self._receive()
        self.execute("qmp_capabilities")

    def execute(self, command, **arguments):
        print(json.dumps({"execute": command, "arguments": arguments}), file=self._stream, flush=True)
        while "event" in (message := self._receive()):
            self.events.append(message["event"])
        if "error" in message:
            raise QemuError(f"{command}: {message['error']['desc']}")
        return message["return"]

    def stop(self):
        self._process.kill()
        self._process.wait()
        self._stream.close()

    def _receive(self):
        if line := self._stream.readline():
            return json.loads(line)
        raise QemuError(f"QEMU ended with status {self._process.wait()}")
