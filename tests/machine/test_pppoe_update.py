"""The firmware update over PPPoE, as a user runs it: Debian's concentrator with PAP or CHAP in its guest, dnsmasq and
nginx behind it, and the tests' hostile concentrators in its place, each on the machine's segment."""

import pytest
from pppoe_peers import FAULTS, HostilePeer
from test_network import (
    CAPSULES,
    INDEX_PATH,
    LEFT_BUTTON,
    NEW_RELEASE,
    PPPOE,
    RELEASE_ENTRY,
    RELEASE_PATH,
    RUNNING_RELEASE,
    UPDATE_INDEX,
    activate_twice,
    release_archive,
    start_update_over_internet,
)

from emulator.concentrator import MACHINE_MAC, SERVER_ADDRESS, Concentrator, Segment

ACCOUNT, PASSWORD = "velk", "s3cret-PPP"
# The board's settings for the update servers; the concentrator's name server points both at itself.
UPDATE_HOSTS = ("upload.velkboards.com", "download.velkboards.com")
# The longest that a phase may take before the client gives up, with room for the slow machine to show it.
PHASE_LIMIT_SECONDS = 120
DOWNLOAD_SECONDS = 900
NEWEST_FILE = f"the newest file is /{RELEASE_PATH}"
# The two error pages that say "Connection Failed.": the link did not come up, or what it carries did not pass.
CONNECTION_FAILED = "error page [01]"
ANY_FAILURE = "error page"
PHASES = ("discovery", "lcp", "auth", "ipcp")
# The update page's row that goes on over the internet once the method has been chosen; one click opens it.
INTERNET_ROW = (871, 247)
# The public resolver, which the client asks when the link's name server does not answer, is reached through the
# session, as an internet provider's would be: the concentrator's name server stands in for it. A busy concentrator
# can drop the first query, which follows the end of IPCP closely, while it is still bringing up its end of the link.
PUBLIC_RESOLVER = bytes(int(part) for part in SERVER_ADDRESS.split("."))


@pytest.fixture
def segment():
    return Segment()


@pytest.fixture
def concentrator(machine, segment):
    files = {f"/srv/{INDEX_PATH}": UPDATE_INDEX, f"/srv/{RELEASE_PATH}": release_archive("good")}
    with Concentrator(machine.folder, segment, files=files) as guest:
        guest.serve_names(UPDATE_HOSTS)
        guest.serve_files()
        yield guest


def connect_over_pppoe(machine, segment, password=PASSWORD, user=None):
    """The update page's internet method, the PPPoE connection, the account and password, and the page's OK: for a
    new user, or for the `user` who is shown the error page of the attempt before."""
    if user is None:
        user = start_update_over_internet(machine, options=segment.card_options(MACHINE_MAC),
                                          public_resolver=PUBLIC_RESOLVER)
    else:
        machine.press("enter")
        before = machine.wait_for_still_screen()
        user.click(*INTERNET_ROW)
        machine.wait_for_change(before)
        machine.wait_for_still_screen()
    activate_twice(user, PPPOE, opens_page=True)
    user.type(ACCOUNT)
    user.press("tab")
    user.type(password)
    machine.wait_for_still_screen().save(machine.folder / "pppoe.png")
    machine.click(*LEFT_BUTTON)
    return user


def wait_for_connection_failed(machine, page=CONNECTION_FAILED, seconds=PHASE_LIMIT_SECONDS):
    machine.wait_for_log(page, timeout=seconds)


def wait_for_newest_file(machine, concentrator):
    machine.wait_for_log(f"{NEWEST_FILE}|{ANY_FAILURE}", timeout=PHASE_LIMIT_SECONDS * len(PHASES))
    assert NEWEST_FILE in machine.log(), concentrator.pppd_log()


def assert_no_secret_kept(machine, secret=PASSWORD):
    for name, text in (("debug log", machine.log()), ("serial log", machine.console_text())):
        assert secret not in text, f"the password is in the {name}"
    variables = machine.variables.path.read_bytes()
    assert secret.encode() not in variables and secret.encode("utf-16-le") not in variables


@pytest.mark.long
@pytest.mark.parametrize("auth", ["pap", "chap"])
def test_the_whole_update_runs_over_pppoe_and_keeps_no_password(machine, segment, concentrator, auth):
    concentrator.start_server(users={ACCOUNT: PASSWORD}, auth=auth)
    connect_over_pppoe(machine, segment)
    wait_for_newest_file(machine, concentrator)
    machine.wait_for_still_screen().save(machine.folder / "latest.png")
    assert concentrator.sessions(), concentrator.pppd_log()
    machine.press("enter")
    machine.wait_for_log(r"downloaded \d+ bytes", timeout=DOWNLOAD_SECONDS)
    machine.wait_for_still_screen().save(machine.folder / "question.png")
    machine.press("enter")
    machine.wait_for_reset(timeout=DOWNLOAD_SECONDS)
    machine.wait_for_log(RUNNING_RELEASE.format(NEW_RELEASE))
    assert machine.stick.read(RELEASE_ENTRY) == (CAPSULES / "good.cap").read_bytes()
    assert_no_secret_kept(machine)


@pytest.mark.long
@pytest.mark.parametrize("auth", ["pap", "chap"])
def test_a_wrong_password_fails_the_connection_within_its_limit(machine, segment, concentrator, auth):
    concentrator.start_server(users={ACCOUNT: PASSWORD}, auth=auth)
    connect_over_pppoe(machine, segment, password="wrong-password")
    wait_for_connection_failed(machine)
    machine.wait_for_still_screen().save(machine.folder / "failed.png")
    assert_no_secret_kept(machine, "wrong-password")


# What the concentrator does to a session that is up: falls silent, ends its pppd (which sends PADT), or sends PADT
# while its pppd goes on. The PPP phases pass faster than the test can look at the guest, so the interruptions within a
# phase are the hostile peers' below; Terminate-Request comes from the wrong password above and from those peers.
INTERRUPTIONS = {
    "silence": lambda guest: guest.stop_server(),
    "end": lambda guest: guest.end_sessions("TERM"),
    "padt": lambda guest: [guest.send_padt(number, mac) for number, mac in guest.sessions()],
}


# On one machine, each attempt from the error page of the one before: the download over the interrupted session, a
# discovery while the concentrator is down, and one after it is back.
@pytest.mark.long
@pytest.mark.parametrize("interruption", INTERRUPTIONS)
def test_a_concentrator_that_goes_away_fails_the_connection_until_it_is_back(machine, segment, concentrator,
                                                                             interruption):
    concentrator.start_server(users={ACCOUNT: PASSWORD}, auth="chap")
    user = connect_over_pppoe(machine, segment)
    wait_for_newest_file(machine, concentrator)
    INTERRUPTIONS[interruption](concentrator)
    machine.press("enter")
    wait_for_connection_failed(machine, ANY_FAILURE)
    machine.wait_for_still_screen().save(machine.folder / "interrupted.png")
    concentrator.stop_server()
    connect_over_pppoe(machine, segment, user=user)
    wait_for_connection_failed(machine)
    machine.wait_for_still_screen().save(machine.folder / "down.png")
    concentrator.start_server(users={ACCOUNT: PASSWORD}, auth="chap")
    connect_over_pppoe(machine, segment, user=user)
    wait_for_newest_file(machine, concentrator)


# Faults after which the client goes on to ask for the update server's name; the others end on the error page.
FAULTS_SURVIVED = {"none", "lcp_nak_mru", "lcp_nak_magic", "lcp_reject_magic", "lcp_chap_sha1", "hostile_lcp_packets",
                   "hostile_challenges", "unsolicited_success", "ipcp_reject_dns", "ipcp_nak_unknown"}
# The faults are tried one after another on one machine, from the error page of the one before, in a few groups that
# can run at once.
FAULT_GROUPS = 4
GROUPED_FAULTS = [list(FAULTS)[first::FAULT_GROUPS] for first in range(FAULT_GROUPS)]


@pytest.mark.long
@pytest.mark.parametrize("faults", GROUPED_FAULTS, ids=[f"group{number}" for number in range(FAULT_GROUPS)])
def test_a_hostile_concentrator_ends_on_the_error_page_or_is_survived(machine, segment, faults):
    user = None
    for fault in faults:
        with HostilePeer(segment, fault, users={ACCOUNT: PASSWORD}, auth="chap") as peer:
            user = connect_over_pppoe(machine, segment, user=user)
            if fault in FAULTS_SURVIVED:
                machine.wait_until(peer.asked_for_a_name, f"the name query after a peer that {FAULTS[fault].what}",
                                   PHASE_LIMIT_SECONDS * len(PHASES))
            # The peer carries no TCP, so even a survived fault ends there.
            wait_for_connection_failed(machine, ANY_FAILURE, PHASE_LIMIT_SECONDS * len(PHASES))
    assert_no_secret_kept(machine)
