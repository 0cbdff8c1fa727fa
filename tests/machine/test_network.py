"""The network client against real servers: dnsmasq for DHCP and names, and a kept-alive HTTP/1.1 server, all in a
network namespace of the test's own, from which no packet leaves."""

import contextlib
import io
import os
import re
import shutil
import subprocess
import time
import zipfile

import pytest
from emulator.machine import IMAGES
from emulator.user import BOARD_VARIABLES, NOT_AT_RUN_TIME, User

SERVERS = "10.77.0.1"
NAME = "download.velk.test"
ARCHIVE_SIZE = 4 << 20
INDEX = b"<version> 5502\r\n<release-date> 01/02/2026\r\n<path> /pub/fw/NEW.ZIP\r\n"
MIB = 1 << 20

# Serves the folder with Content-Length, keeping each connection for the next request; or, as its fault says, sends
# nothing, drops the connection, leaves the length out or claims an encoding.
WEB_SERVER = r"""
import functools, http.server, sys, time
address, folder, fault = sys.argv[1:4]

class Handler(http.server.SimpleHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def do_GET(self):
        if fault == "silent":
            time.sleep(3600)
        elif fault == "drop":
            self.close_connection = True
        elif fault in ("nolength", "gzip"):
            self.send_response(200)
            self.send_header("Content-Encoding" if fault == "gzip" else "X-Fault", "gzip")
            if fault == "gzip":
                self.send_header("Content-Length", "4")
            self.end_headers()
            self.wfile.write(b"\x1f\x8b\x08\x00")
            self.wfile.flush()
            time.sleep(3600)
        else:
            super().do_GET()

http.server.ThreadingHTTPServer((address, 80), functools.partial(Handler, directory=folder)).serve_forever()
"""
FAULTS = ("silent", "drop", "nolength", "gzip")
# The probe's limit for a wait without progress, and some time for the slow machine to report.
IDLE_SECONDS = 10
REPORT_SECONDS = 60

pytestmark = pytest.mark.skipif(
    os.geteuid() != 0 or not shutil.which("dnsmasq") or not shutil.which("ip"),
    reason="a network namespace needs root, ip and dnsmasq",
)


def run(*command):
    subprocess.run(command, check=True)


@contextlib.contextmanager
def network_namespace():
    """A namespace with the machine's tap device on the servers' address, and nothing else."""
    name = f"velk{os.getpid()}"
    run("ip", "netns", "add", name)
    try:
        run("ip", "-n", name, "tuntap", "add", "dev", "tap0", "mode", "tap")
        run("ip", "-n", name, "link", "set", "tap0", "up")
        run("ip", "-n", name, "addr", "add", f"{SERVERS}/24", "dev", "tap0")
        yield name
    finally:
        run("ip", "netns", "delete", name)


@contextlib.contextmanager
def servers_in(name, *commands):
    """Each command runs inside the namespace until the block ends."""
    inside = ["ip", "netns", "exec", name]
    servers = [subprocess.Popen([*inside, *command], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
               for command in commands]
    try:
        yield
    finally:
        for server in servers:
            server.kill()
            server.wait()


def name_server(*names, leases=True):
    """dnsmasq as the name server that knows `names`, and as the link's DHCP server when it gives `leases`."""
    dhcp = ["--dhcp-range=10.77.0.50,10.77.0.99,255.255.255.0,1h", f"--dhcp-option=3,{SERVERS}"] if leases else []
    return ["dnsmasq", "--no-daemon", "--no-resolv", "--no-hosts", "--interface=tap0", "--bind-interfaces", *dhcp,
            *(f"--address=/{name}/{SERVERS}" for name in names)]


@pytest.fixture
def namespace(request, tmp_path):
    """The servers of the probe. An indirect parameter names the web server's fault."""
    fault = getattr(request, "param", "none")
    (tmp_path / "probe.idx").write_bytes(INDEX)
    (tmp_path / "probe.zip").write_bytes(os.urandom(ARCHIVE_SIZE))
    with network_namespace() as name, servers_in(name, name_server(NAME),
                                                  ["python3", "-c", WEB_SERVER, SERVERS, str(tmp_path), fault]):
        yield name


# The update is the first row of the Tool tab, five tabs to the right of the first page.
TABS_TO_TOOL = 5
NIC = ("-netdev", "tap,id=net0,ifname=tap0,script=no,downscript=no", "-device", "virtio-net-pci,netdev=net0,romfile=")


def test_the_client_gets_a_lease_a_name_an_index_and_an_archive(machine, namespace):
    machine.power_on("network_probe", options=NIC, namespace=namespace)
    machine.wait_for_log("network probe: downloading", timeout=240)
    start = time.monotonic()
    machine.wait_for_log("network probe: done", timeout=600)
    seconds = time.monotonic() - start
    log = machine.log()
    for service in ("MNP", "IP4", "UDP4", "TCP4", "DHCP4"):
        assert f"network probe: {service} on 1" in log
    assert re.search(r"network probe: lease 10\.77\.0\.\d+", log), log
    assert f"network probe: {NAME} is {SERVERS}" in log
    assert "network probe: newest release 5502" in log
    assert f"network probe: downloaded {ARCHIVE_SIZE} bytes" in log
    print(f"download rate {ARCHIVE_SIZE / MIB / seconds:.2f} MiB/s")


@pytest.mark.parametrize("namespace", FAULTS, indirect=True)
def test_a_web_server_that_misbehaves_fails_the_index_within_its_limit(machine, namespace):
    machine.power_on("network_probe", options=NIC, namespace=namespace)
    machine.wait_for_log("network probe: newest release|network probe: fetching the index failed",
                         timeout=IDLE_SECONDS + REPORT_SECONDS * 4)
    assert "network probe: newest release" not in machine.log()
    machine.wait_for_log("network probe: done", timeout=REPORT_SECONDS)


# The update over the internet, from nginx as the maker's server.
UPDATE_SERVER = "upload.velkboards.com"
INDEX_PATH = "pub/VELK/mb/idx/AM4/private/ORLA-K700M-CORE-BOARD.idx"
RELEASE_PATH = "pub/fw/VELK5205.ZIP"
RELEASE_ENTRY = "VELK5205.CAP"
UPDATE_INDEX = f"<version> 5205\r\n<release-date> 14/08/2020\r\n<path> /{RELEASE_PATH}\r\n".encode()
CAPSULES = IMAGES / "capsules"
RUNNING_RELEASE = "the running firmware is {}"
BUILT_IN_RELEASE, NEW_RELEASE = "5204 of 07/30/2019", "5205 of 08/14/2020"
IMAGE_DRIVER_STARTED = "an image's own driver has started"
NOBODY = 65534
# Temporary files go to the server's folder, where the unprivileged server may write.
NGINX_CONFIG = """daemon off;
master_process off;
worker_processes 1;
pid {folder}/nginx.pid;
error_log {folder}/error.log;
events {{ worker_connections 16; }}
http {{
    log_format timed '$request $status $body_bytes_sent $request_time';
    access_log {folder}/access.log timed;
    keepalive_timeout 600s;
    gzip off;
    default_type application/octet-stream;
    client_body_temp_path {folder}/body;
    proxy_temp_path {folder}/proxy;
    fastcgi_temp_path {folder}/fastcgi;
    uwsgi_temp_path {folder}/uwsgi;
    scgi_temp_path {folder}/scgi;
    server {{ listen {address}:80; root {folder}/www; }}
}}
"""
# Where the dialogs' buttons are on the screen: the internet method, the three connections, and the dialogs' left
# button.
VIA_INTERNET = (355, 376)
DHCP, PPPOE, FIXED_IP = (345, 330), (345, 374), (345, 418)
LEFT_BUTTON = (585, 552)
FIXED_ADDRESSES = ("10.77.0.20", "255.255.255.0", SERVERS, SERVERS)
PUBLIC_RESOLVER = bytes(int(part) for part in SERVERS.split("."))
# A connection that fails at once, and a download of a few MiB on the slow machine.
CONNECTION_SECONDS = 120
DOWNLOAD_SECONDS = 600


def release_archive(capsule, image=None):
    """The capsule, or an `image` of other bytes, as the archive's one entry."""
    data = io.BytesIO()
    with zipfile.ZipFile(data, "w", zipfile.ZIP_DEFLATED) as archive:
        archive.writestr(RELEASE_ENTRY, (CAPSULES / f"{capsule}.cap").read_bytes() if image is None else image)
    return data.getvalue()


# A download that is long enough to be timed, and random, so that deflate does not shrink it.
LARGE_IMAGE = 16 << 20
ARCHIVES = {
    "good": lambda: release_archive("good"),
    "damaged": lambda: release_archive("payload"),
    "large": lambda: release_archive(None, os.urandom(LARGE_IMAGE)),
}


def nginx(folder, archive):
    """nginx as an unprivileged user, with its configuration, files and logs in `folder`."""
    for path, data in ((INDEX_PATH, UPDATE_INDEX), (RELEASE_PATH, archive)):
        (folder / "www" / path).parent.mkdir(parents=True, exist_ok=True)
        (folder / "www" / path).write_bytes(data)
    (folder / "nginx.conf").write_text(NGINX_CONFIG.format(folder=folder, address=SERVERS))
    for path in (folder, *folder.rglob("*")):
        os.chown(path, NOBODY, NOBODY)
    return ["setpriv", f"--reuid={NOBODY}", f"--regid={NOBODY}", "--clear-groups", "nginx", "-e",
            str(folder / "error.log"), "-c", str(folder / "nginx.conf"), "-p", str(folder)]


@pytest.fixture
def update_server(request, machine):
    """dnsmasq and nginx as the maker's servers, as an indirect parameter says: "good", "no-lease", "down",
    "damaged" or "large"."""
    kind = getattr(request, "param", "good")
    folder = machine.folder / "update-server"
    folder.mkdir(parents=True)
    dhcp = name_server(UPDATE_SERVER, leases=kind != "no-lease")
    servers = [dhcp] if kind == "down" else [dhcp, nginx(folder, ARCHIVES.get(kind, ARCHIVES["good"])())]
    with network_namespace() as name:
        run("ip", "netns", "exec", name, "sysctl", "-q", "-w", "net.ipv4.ip_unprivileged_port_start=0")
        with servers_in(name, *servers):
            yield name


def start_update_over_internet(machine, namespace=None, options=NIC, public_resolver=PUBLIC_RESOLVER):
    """A new user's first attempt: the stack is switched on, the machine resets and comes back to the update. The
    card's `options` put it on the servers' link; the board's `public_resolver` is an address on that link."""
    machine.variables.write("VelkPublicResolver", BOARD_VARIABLES, public_resolver, NOT_AT_RUN_TIME)
    user = User(machine)
    user.power_on(options=options, namespace=namespace)
    machine.wait_for_log(RUNNING_RELEASE.format(BUILT_IN_RELEASE))
    user.enter_setup()
    user.press(*["right"] * TABS_TO_TOOL, "enter")
    machine.wait_for_still_screen().save(machine.folder / "method.png")
    activate_twice(user, VIA_INTERNET, opens_page=True)
    machine.screenshot().save(machine.folder / "stack.png")
    machine.press("enter")
    machine.wait_for_reset()
    user.wait_for_setup()
    activate_twice(user, VIA_INTERNET, opens_page=True)
    machine.screenshot().save(machine.folder / "connection.png")
    return user


def activate_twice(user, place, opens_page=False):
    """The first click only chooses. The second acts, and setup takes its release only once the action is over, so
    nothing waits for that but, for an action that `opens_page`, the new page."""
    user.click(*place)
    before = user.machine.screenshot()
    user.machine.click(*place)
    if opens_page:
        user.machine.wait_for_change(before)
        user.machine.wait_for_still_screen()


def type_fixed_addresses(user):
    """From the first octet, which has the focus, to the last, with Tab between them."""
    for octet in ".".join(FIXED_ADDRESSES).split("."):
        user.type(octet)
        user.press("tab")


@pytest.mark.long
def test_the_firmware_is_updated_over_the_internet_as_a_new_user_would(machine, update_server):
    user = start_update_over_internet(machine, update_server)
    activate_twice(user, DHCP)
    machine.wait_for_log(f"the newest file is /{RELEASE_PATH}", timeout=CONNECTION_SECONDS)
    machine.wait_for_still_screen().save(machine.folder / "latest.png")
    download_flash_and_reset(machine)


def download_flash_and_reset(machine):
    """From the page of the newest file: the download, the running firmware's check, Yes to the question, and the
    reset into the new release, with its copy left on the stick."""
    machine.press("enter")
    machine.wait_for_log(r"downloaded \d+ bytes", timeout=DOWNLOAD_SECONDS)
    machine.wait_for_still_screen().save(machine.folder / "question.png")
    assert IMAGE_DRIVER_STARTED in machine.log(), "the running firmware accepted the image, then its driver ran"
    machine.press("enter")
    machine.wait_for_reset(timeout=DOWNLOAD_SECONDS)
    machine.wait_for_log(RUNNING_RELEASE.format(NEW_RELEASE))
    assert machine.stick.read(RELEASE_ENTRY) == (CAPSULES / "good.cap").read_bytes()


@pytest.mark.long
def test_the_firmware_is_updated_over_the_internet_with_fixed_addresses(machine, update_server):
    user = start_update_over_internet(machine, update_server)
    activate_twice(user, FIXED_IP, opens_page=True)
    type_fixed_addresses(user)
    machine.wait_for_still_screen().save(machine.folder / "fixed.png")
    machine.click(*LEFT_BUTTON)
    machine.wait_for_log(f"the newest file is /{RELEASE_PATH}", timeout=CONNECTION_SECONDS)
    assert "DHCP lease" not in machine.log()
    machine.wait_for_still_screen().save(machine.folder / "latest.png")
    download_flash_and_reset(machine)


@pytest.mark.parametrize(("update_server", "page"), [("no-lease", 0), ("down", 1)], indirect=["update_server"])
def test_a_missing_lease_or_server_ends_on_its_error_page_within_its_limit(machine, update_server, page):
    user = start_update_over_internet(machine, update_server)
    activate_twice(user, DHCP)
    machine.wait_for_log(f"error page {page}", timeout=CONNECTION_SECONDS)
    machine.wait_for_still_screen().save(machine.folder / "failed.png")


@pytest.mark.parametrize("update_server", ["damaged"], indirect=True)
def test_a_damaged_image_from_the_server_is_refused_before_any_of_it_runs(machine, update_server):
    user = start_update_over_internet(machine, update_server)
    activate_twice(user, DHCP)
    machine.wait_for_log(f"the newest file is /{RELEASE_PATH}", timeout=CONNECTION_SECONDS)
    machine.press("enter")
    machine.wait_for_log(r"downloaded \d+ bytes", timeout=DOWNLOAD_SECONDS)
    machine.wait_for_still_screen().save(machine.folder / "refused.png")
    assert IMAGE_DRIVER_STARTED not in machine.log()
    assert RELEASE_ENTRY not in machine.stick.files()


# The two ends of the progress bar inside its frame: both empty until it moves.
BAR_START, BAR_END = (302, 465), (698, 465)


def bar_has_moved(screen):
    return screen.getpixel(BAR_START) != screen.getpixel(BAR_END)


@pytest.mark.long
@pytest.mark.parametrize("update_server", ["large"], indirect=True)
def test_the_download_rate_from_nginx_is_reported(machine, update_server):
    """From the OK that starts the download to the image unpacked, and nginx's own time for sending the archive."""
    user = start_update_over_internet(machine, update_server)
    activate_twice(user, DHCP)
    machine.wait_for_log(f"the newest file is /{RELEASE_PATH}", timeout=CONNECTION_SECONDS)
    machine.wait_for_still_screen()
    start = time.monotonic()
    machine.press("enter")
    machine.wait_for_screen(bar_has_moved, "the progress bar moving").save(machine.folder / "progress.png")
    machine.wait_for_log(f"downloaded {LARGE_IMAGE} bytes", timeout=DOWNLOAD_SECONDS)
    seconds = time.monotonic() - start
    sent = (machine.folder / "update-server" / "access.log").read_text().splitlines()[-1].split()
    size, sending = int(sent[-2]), float(sent[-1])
    print(f"download rate {size / MIB / seconds:.2f} MiB/s from nginx, unpacked; {size / MIB / sending:.2f} MiB/s "
          f"as nginx sent it")
    assert IMAGE_DRIVER_STARTED not in machine.log()
