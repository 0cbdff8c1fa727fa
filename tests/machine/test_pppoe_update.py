"""The firmware update over PPPoE, as a user runs it: Debian's concentrator with PAP or CHAP in its guest, dnsmasq and
nginx behind it, and the tests' hostile concentrators in its place, each on the machine's segment."""

import io
import re
import time
import zipfile

import pytest
from pppoe_peers import FAULTS, HostilePeer

from emulator.concentrator import MACHINE_MAC, Concentrator, Segment
from emulator.machine import IMAGES
from emulator.user import User

pytestmark = pytest.mark.skip(
    reason="needs the PPPoE client (src/update/net/pppoe*) and the internet update's pages, which land in other lanes; "
    "check the keys of connect_over_pppoe() against those pages when they do"
)

ACCOUNT, PASSWORD = "velk", "s3cret-PPP"
# The board's settings for the update servers; the machine tests point both at the concentrator.
UPDATE_HOSTS = ("upload.velk.test", "download.velk.test")
BOARD_MODEL = "ORLA K700M-CORE BOARD"
INDEX_PATH = f"/pub/VELK/mb/idx/AM4/private/{BOARD_MODEL}.idx"
ARCHIVE_PATH = "/pub/fw/NEW.ZIP"
NEW_RELEASE = "5205 of 08/14/2020"
INDEX = f"<version> 5205\r\n<release-date> 14/08/2020\r\n<path> {ARCHIVE_PATH}\r\n"
RUNNING_RELEASE = "the running firmware is {}"
# From the Tool tab's update page: the internet method, then the PPPoE connection type.
TABS_TO_TOOL = 5
# The longest that a phase may take before the client gives up, with room for the slow machine to show it.
PHASE_LIMIT_SECONDS = 120
DOWNLOAD_SECONDS = 900
PHASES = ("discovery", "lcp", "auth", "ipcp")
# What pppd writes to its log as the client reaches each phase.
PPPD_PHASE_MARKS = {"discovery": "Connect:", "lcp": "rcvd [LCP ConfReq", "auth": "rcvd [PAP AuthReq|sent [CHAP Challenge",
                    "ipcp": "rcvd [IPCP ConfReq"}


def archive():
    data = io.BytesIO()
    with zipfile.ZipFile(data, "w", zipfile.ZIP_DEFLATED) as packed:
        packed.writestr("NEW.CAP", (IMAGES / "capsules" / "good.cap").read_bytes())
    return data.getvalue()


@pytest.fixture
def segment():
    return Segment()


@pytest.fixture
def concentrator(machine, segment):
    files = {f"/srv{INDEX_PATH}": INDEX, f"/srv{ARCHIVE_PATH}": archive()}
    with Concentrator(machine.folder, segment, files=files) as guest:
        guest.serve_names(UPDATE_HOSTS)
        guest.serve_files()
        yield guest


def connect_over_pppoe(machine, segment, account=ACCOUNT, password=PASSWORD):
    user = User(machine)
    user.power_on(options=segment.card_options(MACHINE_MAC))
    user.enter_setup()
    user.press(*["right"] * TABS_TO_TOOL, "enter")
    # "via Internet", then "PPPoE" on the connection type page and "Next".
    user.press("tab", "enter", "down", "enter", "enter")
    user.type(account)
    user.press("tab")
    user.type(password)
    user.press("tab", "tab", "enter")
    return user


def wait_for_connection_failed(machine, seconds=PHASE_LIMIT_SECONDS):
    machine.wait_for_reference("pppoe_connection_failed", timeout=seconds)


def assert_no_secret_kept(machine, secret=PASSWORD):
    for name, text in (("debug log", machine.log()), ("serial log", machine.console_text())):
        assert secret not in text, f"the password is in the {name}"
    assert secret.encode() not in machine.variables.path.read_bytes()
    assert secret.encode("utf-16-le") not in machine.variables.path.read_bytes()


@pytest.mark.long
@pytest.mark.parametrize("auth", ["pap", "chap"])
def test_the_whole_update_runs_over_pppoe_and_keeps_no_password(machine, segment, concentrator, auth):
    concentrator.start_server(users={ACCOUNT: PASSWORD}, auth=auth)
    connect_over_pppoe(machine, segment)
    machine.wait_for_text("Latest BIOS file:|Connection Failed", timeout=PHASE_LIMIT_SECONDS * 3)
    assert "Connection Failed" not in machine.console_text()
    machine.press("enter")
    machine.wait_for_reset(timeout=DOWNLOAD_SECONDS)
    machine.wait_for_log(RUNNING_RELEASE.format(NEW_RELEASE))
    assert concentrator.sessions(), concentrator.pppd_log()
    assert_no_secret_kept(machine)
    memory = machine.memory()
    assert PASSWORD.encode() not in memory and PASSWORD.encode("utf-16-le") not in memory


@pytest.mark.parametrize("auth", ["pap", "chap"])
def test_a_wrong_password_fails_the_connection_within_its_limit(machine, segment, concentrator, auth):
    concentrator.start_server(users={ACCOUNT: PASSWORD}, auth=auth)
    connect_over_pppoe(machine, segment, password="wrong-password")
    wait_for_connection_failed(machine)
    assert_no_secret_kept(machine, "wrong-password")


# What the concentrator does once the client has reached a phase: falls silent, ends its pppd (which sends PADT), or
# sends PADT while its pppd goes on. Terminate-Request comes from the wrong password above and from the hostile peers.
INTERRUPTIONS = {
    "silence": lambda guest: guest.stop_server(),
    "end": lambda guest: guest.end_sessions("TERM"),
    "padt": lambda guest: [guest.send_padt(number, mac) for number, mac in guest.sessions()],
}


@pytest.mark.parametrize("phase", PHASES)
@pytest.mark.parametrize("interruption", INTERRUPTIONS)
def test_a_concentrator_that_goes_away_in_any_phase_fails_the_connection(machine, segment, concentrator, phase,
                                                                          interruption):
    concentrator.start_server(users={ACCOUNT: PASSWORD}, auth="chap")
    connect_over_pppoe(machine, segment)
    machine.wait_until(lambda: re.search(PPPD_PHASE_MARKS[phase], concentrator.pppd_log()), phase,
                       PHASE_LIMIT_SECONDS)
    INTERRUPTIONS[interruption](concentrator)
    wait_for_connection_failed(machine)


def test_a_restarted_concentrator_serves_the_next_attempt(machine, segment, concentrator):
    concentrator.start_server(users={ACCOUNT: PASSWORD}, auth="pap")
    connect_over_pppoe(machine, segment)
    machine.wait_until(lambda: concentrator.sessions(), "the session", PHASE_LIMIT_SECONDS)
    concentrator.restart_server(users={ACCOUNT: PASSWORD}, auth="pap")
    wait_for_connection_failed(machine)
    machine.press("enter")
    machine.wait_for_text("Latest BIOS file:", timeout=PHASE_LIMIT_SECONDS * 3)


# Faults after which the client goes on to ask for the update server's name; the others end on the error page.
FAULTS_SURVIVED = {"none", "lcp_nak_mru", "lcp_nak_magic", "lcp_reject_magic", "lcp_chap_sha1", "hostile_lcp_packets",
                   "hostile_challenges", "unsolicited_success", "ipcp_reject_dns", "ipcp_nak_unknown"}


@pytest.mark.parametrize("fault", FAULTS)
def test_a_hostile_concentrator_ends_on_the_error_page_or_is_survived(machine, segment, fault):
    with HostilePeer(segment, fault, users={ACCOUNT: PASSWORD}, auth="chap") as peer:
        connect_over_pppoe(machine, segment)
        if fault in FAULTS_SURVIVED:
            deadline = time.monotonic() + PHASE_LIMIT_SECONDS * len(PHASES)
            machine.wait_until(lambda: any(kind == "dns" for kind, _ in peer.events) or time.monotonic() > deadline,
                               "the name query")
            assert any(kind == "dns" for kind, _ in peer.events), f"the client did not survive: {FAULTS[fault].what}"
        # The peer carries no TCP, so even a survived fault ends there.
        wait_for_connection_failed(machine, PHASE_LIMIT_SECONDS * len(PHASES))
    assert_no_secret_kept(machine)
