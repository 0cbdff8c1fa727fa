"""The network client against real servers: dnsmasq for DHCP and names, and a kept-alive HTTP/1.1 server, all in a
network namespace of the test's own, from which no packet leaves."""

import os
import re
import shutil
import subprocess
import time

import pytest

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


@pytest.fixture
def namespace(request, tmp_path):
    """A namespace with the machine's tap device and the servers on it, and nothing else. An indirect parameter
    names the web server's fault."""
    fault = getattr(request, "param", "none")
    name = f"velk{os.getpid()}"
    run("ip", "netns", "add", name)
    servers = []
    try:
        run("ip", "-n", name, "tuntap", "add", "dev", "tap0", "mode", "tap")
        run("ip", "-n", name, "link", "set", "tap0", "up")
        run("ip", "-n", name, "addr", "add", f"{SERVERS}/24", "dev", "tap0")
        (tmp_path / "probe.idx").write_bytes(INDEX)
        (tmp_path / "probe.zip").write_bytes(os.urandom(ARCHIVE_SIZE))
        inside = ["ip", "netns", "exec", name]
        servers.append(subprocess.Popen([*inside, "dnsmasq", "--no-daemon", "--no-resolv", "--no-hosts",
                                         "--interface=tap0", "--bind-interfaces",
                                         "--dhcp-range=10.77.0.50,10.77.0.99,255.255.255.0,1h",
                                         f"--dhcp-option=3,{SERVERS}", f"--address=/{NAME}/{SERVERS}"],
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        servers.append(subprocess.Popen([*inside, "python3", "-c", WEB_SERVER, SERVERS, str(tmp_path), fault],
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        yield name
    finally:
        for server in servers:
            server.kill()
            server.wait()
        run("ip", "netns", "delete", name)


NIC = ("-netdev", "tap,id=net0,ifname=tap0,script=no,downscript=no", "-device", "virtio-net-pci,netdev=net0,romfile=")


@pytest.mark.long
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
