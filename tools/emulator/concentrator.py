"""A PPPoE concentrator for the machine tests: Debian's pppoe-server and pppd in a small Linux guest, with dnsmasq and
nginx behind them, on an Ethernet segment that it shares with the emulated machine and with the tests' own scripts.

    segment = Segment()
    with Concentrator(folder, segment, files={"/srv/BIOS.IDX": index}) as concentrator:
        concentrator.serve_names(["download.velk.test"])
        concentrator.start_server(users={"velk": "secret"}, auth="chap")
        machine.power_on(options=segment.card_options(MACHINE_MAC))

The segment is a multicast group on the loopback interface, so no frame leaves this machine.
"""

import base64
import itertools
import re
import shutil
import socket
import subprocess
import tempfile
import time
from pathlib import Path

from emulator.guest_image import AGAIN, DONE, READY, files_archive, guest_image

GROUP = "230.86.0.1"
LOOPBACK = "127.0.0.1"
GUEST_MAC = "52:54:00:0c:0c:01"
MACHINE_MAC = "52:54:00:0c:0c:02"
# The concentrator's end of every session, and the first address that it hands to a client.
SERVER_ADDRESS = "10.64.0.1"
FIRST_CLIENT_ADDRESS = "10.64.0.10"
SERVICE_NAME = "BIOS"
AC_NAME = "velk-concentrator"
GUEST_MEMORY_MIB = 256
# Generous: the guest boots without acceleration, and the host may be busy.
SECONDS_TO_BOOT = 180
SECONDS_FOR_A_COMMAND = 60
# Sendings of one command over the control line, which can drop bytes.
ATTEMPTS = 5
KERNEL_COMMAND_LINE = "console=ttyS0 quiet loglevel=1 panic=-1 mitigations=off"
PPPD_LOG = "/var/log/pppd.log"
SERVER_LOG = "/var/log/pppoe-server.log"
CLIENT_LOG = "/var/log/pppd-client.log"

_numbers = itertools.count()


class GuestError(AssertionError):
    pass


class Segment:
    """One Ethernet segment: every QEMU card and raw socket on it gets every frame, its own included."""

    def __init__(self):
        # A port of its own for each segment, so that tests that run at once do not share one.
        with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as probe:
            probe.bind((LOOPBACK, 0))
            self.port = probe.getsockname()[1]

    def card_options(self, mac):
        name = f"segment{next(_numbers)}"
        return ("-netdev", f"socket,id={name},mcast={GROUP}:{self.port},localaddr={LOOPBACK}",
                "-device", f"virtio-net-pci,netdev={name},mac={mac},romfile=")

    def open(self, timeout=1.0):
        """A socket that sends and receives whole Ethernet frames on the segment."""
        endpoint = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
        endpoint.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
        endpoint.bind((GROUP, self.port))
        membership = socket.inet_aton(GROUP) + socket.inet_aton(LOOPBACK)
        endpoint.setsockopt(socket.IPPROTO_IP, socket.IP_ADD_MEMBERSHIP, membership)
        endpoint.setsockopt(socket.IPPROTO_IP, socket.IP_MULTICAST_IF, socket.inet_aton(LOOPBACK))
        endpoint.setsockopt(socket.IPPROTO_IP, socket.IP_MULTICAST_LOOP, 1)
        endpoint.settimeout(timeout)
        return endpoint

    def send(self, endpoint, frame):
        endpoint.sendto(frame, (GROUP, self.port))


def quoted(text):
    return "'" + text.replace("'", "'\\''") + "'"


class Concentrator:
    """The guest, booted at once and ready when the constructor returns. `files` go into the guest before it starts:
    absolute paths, such as those that nginx serves from /srv."""

    def __init__(self, folder, segment, files=None):
        self.folder = folder
        self.folder.mkdir(parents=True, exist_ok=True)
        self.console_log = folder / "concentrator.log"
        kernel, initramfs = guest_image()
        initrd = folder / "concentrator.img"
        initrd.write_bytes(initramfs.read_bytes() + files_archive(files or {}))
        # A socket's path has a short limit, which a test's own folder may exceed.
        self._control_folder = Path(tempfile.mkdtemp(prefix="velk-line-"))
        control = self._control_folder / "concentrator.sock"
        command = [
            "qemu-system-x86_64", "-nodefaults", "-display", "none", "-no-reboot", "-m", str(GUEST_MEMORY_MIB),
            "-kernel", str(kernel), "-initrd", str(initrd), "-append", KERNEL_COMMAND_LINE,
            "-serial", f"file:{self.console_log}",
            "-chardev", f"socket,id=control,path={control},server=on,wait=off", "-serial", "chardev:control",
            *segment.card_options(GUEST_MAC),
        ]
        started = time.monotonic()
        self._process = subprocess.Popen(["setpriv", "--pdeathsig", "KILL", *command], stdin=subprocess.DEVNULL)
        self._line = self._connect(control, started)
        self._received = ""
        self._read_until(READY, started + SECONDS_TO_BOOT)
        self.boot_seconds = time.monotonic() - started

    def __enter__(self):
        return self

    def __exit__(self, *_exception):
        self.stop()

    def stop(self):
        if self._process:
            self._process.kill()
            self._process.wait()
            self._line.close()
            self._process = None
            shutil.rmtree(self._control_folder, ignore_errors=True)

    def run(self, script, timeout=SECONDS_FOR_A_COMMAND):
        """Runs a shell script in the guest and returns its output; a non-zero exit status raises GuestError.
        Programs that it leaves running must not write to the line."""
        encoded = base64.b64encode(script.encode())
        deadline = time.monotonic() + timeout
        for _ in range(ATTEMPTS):
            self._line.sendall(b"%d %s\n" % (len(encoded), encoded))
            output = self._read_until(rf"{DONE} (\d+)\n|{AGAIN}\n", deadline)
            if not output.endswith(f"{AGAIN}\n"):
                break
        else:
            raise GuestError(f"the control line kept dropping {script!r}")
        status = int(re.search(rf"{DONE} (\d+)\n$", output)[1])
        output = output[: output.rindex(DONE)]
        if status:
            raise GuestError(f"{script!r} ended with {status}:\n{output}")
        return output

    def write(self, path, text):
        self.run(f"cat >{quoted(path)} <<'@@END'\n{text}\n@@END\n")

    # The servers

    def serve_names(self, names, address=SERVER_ADDRESS):
        """dnsmasq answers each of `names` with `address`, and nothing else."""
        addresses = " ".join(f"--address=/{name}/{address}" for name in names)
        self.run(f"dnsmasq --no-resolv --no-hosts --user=root --group=root {addresses} --log-facility=/var/log/dnsmasq.log")

    def serve_files(self):
        """nginx serves /srv on port 80, keeping connections alive, with Content-Length."""
        self.write("/etc/nginx.conf", NGINX_CONFIG)
        self.run("nginx -c /etc/nginx.conf")

    def start_server(self, users, auth="pap", options=()):
        """pppoe-server offers service "BIOS" and runs a pppd for each session that requires `auth` ("pap", "chap"
        or "none") with `users` (name: password); `options` are further pppd options, one per line."""
        secrets = "".join(f"{quoted(name)} * {quoted(password)} *\n" for name, password in users.items())
        self.write("/etc/ppp/pap-secrets", secrets)
        self.write("/etc/ppp/chap-secrets", secrets)
        required = {"pap": ["require-pap", "refuse-chap"], "chap": ["require-chap", "refuse-pap"], "none": ["noauth"]}
        pppd_options = [*PPPD_OPTIONS, *required[auth], *options]
        self.write("/etc/ppp/pppoe-server-options", "\n".join(pppd_options))
        self.run(f"pppoe-server -I eth0 -S {SERVICE_NAME} -C {AC_NAME} -L {SERVER_ADDRESS} -R {FIRST_CLIENT_ADDRESS} "
                 f"-O /etc/ppp/pppoe-server-options >{SERVER_LOG} 2>&1")

    def stop_server(self):
        """Stops pppoe-server and every session without a word to the client."""
        self.run("killall -q -KILL pppoe-server pppd pppoe; true")

    def end_sessions(self, signal="TERM"):
        """Ends each pppd with `signal`; its session then sends PADT. pppd's own Terminate-Request does not reach the
        wire, for on a signal pppd ends the program that carries its session at once. It sends one that does when
        the client fails to authenticate, or with the option "maxconnect SECONDS" once the session has been open
        that long."""
        self.run(f"killall -q -{signal} pppd; true")

    def restart_server(self, users, auth="pap", options=()):
        """As a concentrator that reboots: the sessions are gone, and the next discovery finds it again."""
        self.stop_server()
        self.start_server(users, auth, options)

    def send_padt(self, session_id, client_mac=MACHINE_MAC):
        """A PADT for the session, from the concentrator's own address, while its pppd goes on."""
        self.run(f"pppoe -I eth0 -k -e {session_id}:{client_mac}")

    def dial(self, user, password, options=()):
        """Runs pppd in the guest as a PPPoE client for service "BIOS", to try the tests' own concentrators."""
        words = ["plugin", "rp-pppoe.so", "rp_pppoe_service", SERVICE_NAME, "nic-eth0", "user", quoted(user),
                 "password", quoted(password), "noauth", "noipdefault", "usepeerdns", "debug", "logfile", CLIENT_LOG,
                 *options]
        self.run(f"pppd {' '.join(words)} >{CLIENT_LOG}.out 2>&1 || {{ cat {CLIENT_LOG}.out; false; }}")

    def client_log(self):
        return self._log(CLIENT_LOG)

    def sessions(self):
        """The (session id, client address) of each session up: pppoe-server runs a pppoe program for each."""
        programs = self.run("for program in /proc/[0-9]*/cmdline; do tr '\\0' ' ' <$program; echo; done")
        found = re.findall(r"pppoe -n .*?-e (\d+):([0-9a-f:]{17})", programs)
        return sorted({(int(number), mac) for number, mac in found})

    def pppd_log(self):
        return self._log(PPPD_LOG)

    def _log(self, path):
        """What the log holds so far; nothing before its program has written to it."""
        return self.run(f"cat {path} 2>/dev/null; true")

    def _connect(self, path, started):
        while True:
            try:
                line = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
                line.connect(str(path))
                return line
            except (FileNotFoundError, ConnectionRefusedError):
                line.close()
                if self._process.poll() is not None or time.monotonic() > started + SECONDS_TO_BOOT:
                    raise GuestError(f"the concentrator did not start; see {self.console_log}")
                time.sleep(0.05)

    def _read_until(self, pattern, deadline):
        while not (found := re.search(pattern, self._received)):
            remaining = deadline - time.monotonic()
            if remaining <= 0 or self._process.poll() is not None:
                raise GuestError(f"waited in vain for {pattern!r} from the concentrator; it said:\n{self._received}")
            self._line.settimeout(remaining)
            try:
                data = self._line.recv(65536)
            except TimeoutError:
                continue
            if not data:
                raise GuestError(f"the concentrator hung up; see {self.console_log}")
            self._received += data.decode(errors="replace")
        answer, self._received = self._received[: found.end()], self._received[found.end() :]
        return answer


PPPD_OPTIONS = [
    "debug",
    f"logfile {PPPD_LOG}",
    f"ms-dns {SERVER_ADDRESS}",
    "nodefaultroute",
    "noipdefault",
    "lcp-echo-interval 0",
]

NGINX_CONFIG = """
user root;
daemon on;
pid /run/nginx.pid;
error_log /var/log/nginx-error.log;
events { worker_connections 64; }
http {
  access_log /var/log/nginx-access.log;
  client_body_temp_path /tmp;
  proxy_temp_path /tmp;
  fastcgi_temp_path /tmp;
  uwsgi_temp_path /tmp;
  scgi_temp_path /tmp;
  default_type application/octet-stream;
  keepalive_timeout 120s;
  server { listen 80; root /srv; }
}
"""
