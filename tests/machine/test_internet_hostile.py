"""The update over the internet against hostile servers, through the pages as a user goes through them: one boot meets
a table of wrong name replies, web servers that misbehave, and indexes and archives that are wrong on purpose. Each
ends on its page within its limit, writes nothing to the stick and starts no code of the image."""

import re
import time
from dataclasses import dataclass
from pathlib import Path

import pytest
from internet_peers import NAME_REPLIES, RELEASE_PATH, WEB_CASES
from test_network import (
    CAPSULES,
    DHCP,
    IMAGE_DRIVER_STARTED,
    LEFT_BUTTON,
    SERVERS,
    activate_twice,
    name_server,
    network_namespace,
    servers_in,
    start_update_over_internet,
)

from emulator.machine import MachineError

PEERS = Path(__file__).with_name("internet_peers.py")
# The pages, as the debug log numbers them.
CONNECTION_FAILED, INDEX_FAILED, DOWNLOAD_FAILED, UP_TO_DATE = 1, 2, 3, 4
# Not an error page: the download went through and the image's checks refused it.
REFUSED = "refused"
# The client's limit for a transfer without progress, and room for the slow machine to show its page.
TRANSFER_SECONDS = 30
PAGE_SECONDS = 60
OUTCOME = r"error page (\d)|the newest file is (\S+)|downloaded (\d+) bytes"
STILL_SECONDS = 1
# The update page's row that says whether the update is online, and how long a click that only chooses it takes to
# show.
INTERNET_ROW = (871, 247)
CHOICE_SECONDS = 5
# The right button of the question before the write, and the size of a dialog's button around its middle.
NO_BUTTON = (724, 551)
BUTTON_HALF_WIDTH, BUTTON_HALF_HEIGHT = 60, 14

# Every spoiled name reply carries the web server's right address: a client that took one would go on to ask it for
# the index.
NAME_CASES = [case for case in NAME_REPLIES if case != "good"]
INDEX_CASES = {
    "silent": INDEX_FAILED,
    "drop": INDEX_FAILED,
    "not_found": INDEX_FAILED,
    "garbled_status": INDEX_FAILED,
    "redirect": INDEX_FAILED,
    "huge_length": INDEX_FAILED,
    "longer_than_sent": INDEX_FAILED,
    "chunked": INDEX_FAILED,
    "gzip": INDEX_FAILED,
    "header_too_long": INDEX_FAILED,
    "blank_in_path": INDEX_FAILED,
    "control_in_path": INDEX_FAILED,
    "path_too_long": INDEX_FAILED,
    # These leave the connection up: the next case goes straight to the index.
    "empty_index": UP_TO_DATE,
    "cut_index": UP_TO_DATE,
    "index_of_garbage": UP_TO_DATE,
}
DOWNLOAD_CASES = {
    "backslashes_in_path": DOWNLOAD_FAILED,
    "dots_in_path": DOWNLOAD_FAILED,
    "wrong_crc": DOWNLOAD_FAILED,
    "wrong_size": DOWNLOAD_FAILED,
    "archive_cut": DOWNLOAD_FAILED,
    "dropped_in_the_body": DOWNLOAD_FAILED,
    "other_key": REFUSED,
}
assert set(INDEX_CASES) | set(DOWNLOAD_CASES) | {"good", "trickle", "boot_loader_entry"} == set(WEB_CASES)


def shows_one_button(screen):
    """An error page has its OK alone, where the other pages have a left button beside theirs."""
    left, top = LEFT_BUTTON
    box = screen.crop((left - BUTTON_HALF_WIDTH, top - BUTTON_HALF_HEIGHT, left + BUTTON_HALF_WIDTH,
                       top + BUTTON_HALF_HEIGHT))
    return len(box.getcolors()) == 1


@dataclass
class Outcome:
    """Where an attempt ended, and how long after the user's first step there."""

    seconds: float
    page: int = 0
    newest: str = ""
    downloaded: int = 0

    def what(self):
        return REFUSED if self.downloaded else self.page


class HostileServers:
    """The peers' folder: the case in force, and what they saw."""

    def __init__(self, folder):
        self.folder = folder
        folder.mkdir(parents=True)
        (folder / "events").touch()
        self.use("good")

    def use(self, case):
        (self.folder / "case").write_text(case)

    def events(self, case):
        lines = (self.folder / "events").read_text().splitlines()
        return [line.split(maxsplit=2) for line in lines if line.split()[1] == case]

    def requests(self, case):
        return [event[2] for event in self.events(case) if event[0] == "request"]


@pytest.fixture
def hostile(machine):
    """dnsmasq for the lease alone, and the hostile peers for the name and the files."""
    servers = HostileServers(machine.folder / "hostile")
    leases_only = [*name_server(leases=True), "--port=0"]
    peers = ["python3", str(PEERS), SERVERS, str(servers.folder), str(CAPSULES)]
    with network_namespace() as name, servers_in(name, leases_only, peers):
        servers.namespace = name
        yield servers


class Attempts:
    """A user who goes back to the internet method after each page. The connection stays up after a page that does
    not end it, and the update then goes straight to the index."""

    def __init__(self, machine, servers):
        self.machine, self.servers = machine, servers
        self.user = start_update_over_internet(machine, servers.namespace)
        self.connected = False
        self.first = True
        self.started = time.monotonic()
        # Where the search for the next outcome starts in the debug log. The user's own waits search it too, and may
        # pass an outcome logged before the click that they wait for.
        self.mark = len(machine.log())

    def start(self, case):
        """Up to the first outcome: an error page, or the page of the newest file. Returns the outcome and its time."""
        self.servers.use(case)
        self.started = time.monotonic()
        if not self.first:
            self.reopen()
        self.first = False
        if not self.connected:
            activate_twice(self.user, DHCP)
        return self.outcome()

    def reopen(self):
        """The update page's internet row: once chosen, a click opens the update over the internet again."""
        before = self.machine.screenshot()
        self.user.click(*INTERNET_ROW)
        try:
            self.machine.wait_for_change(before, timeout=CHOICE_SECONDS)
        except MachineError:
            self.user.click(*INTERNET_ROW)
        self.machine.wait_for_still_screen(seconds=STILL_SECONDS)

    def outcome(self):
        """The page, the newest file's path or the downloaded size; and the seconds that it took."""
        found = self.machine.wait_until(lambda: re.compile(OUTCOME).search(self.machine.log(), self.mark), OUTCOME,
                                        TRANSFER_SECONDS + PAGE_SECONDS)
        seconds = time.monotonic() - self.started
        self.mark = found.end()
        page, newest, downloaded = found.groups()
        if page:
            self.connected = int(page) == UP_TO_DATE
            # After a long wait the page is painted some time after it is logged.
            self.machine.wait_for_screen(shows_one_button, "the page's single button")
            return Outcome(page=int(page), seconds=seconds)
        return Outcome(newest=newest, downloaded=int(downloaded or 0), seconds=seconds)

    def leave(self, case):
        self.machine.wait_for_still_screen(seconds=STILL_SECONDS).save(self.machine.folder / f"{case}.png")
        self.machine.press("enter")
        self.machine.wait_for_still_screen(seconds=STILL_SECONDS)

    def download(self, case):
        """From the page of the newest file, the OK that starts the download."""
        assert self.start(case).newest, f"{case}: the index failed"
        self.started = time.monotonic()
        self.machine.press("enter")
        outcome = self.outcome()
        self.connected = bool(outcome.downloaded)
        return outcome


@pytest.mark.long
def test_wrong_name_replies_store_no_address(machine, hostile):
    attempts = Attempts(machine, hostile)
    for case in NAME_CASES:
        outcome = attempts.start(case)
        assert outcome.page == CONNECTION_FAILED, case
        assert outcome.seconds < TRANSFER_SECONDS + PAGE_SECONDS, case
        assert [event[0] for event in hostile.events(case)] == ["name"], f"{case} led to the web server"
        print(f"{case}: page {outcome.page} after {outcome.seconds:.0f} s")
        attempts.leave(case)


@pytest.mark.long
def test_web_servers_and_indexes_that_misbehave_end_on_their_pages(machine, hostile):
    attempts = Attempts(machine, hostile)
    for case, expected in INDEX_CASES.items():
        outcome = attempts.start(case)
        assert outcome.page == expected, case
        assert outcome.seconds < TRANSFER_SECONDS + PAGE_SECONDS, case
        print(f"{case}: page {outcome.page} after {outcome.seconds:.0f} s")
        attempts.leave(case)
    assert len(hostile.requests("redirect")) == 1, "a redirect is not followed"

    # Slow, but never still for as long as the limit.
    outcome = attempts.start("trickle")
    assert outcome.newest == RELEASE_PATH
    print(f"trickle: the newest file after {outcome.seconds:.0f} s")


@pytest.mark.long
def test_archives_that_are_wrong_end_on_their_pages_and_write_nothing(machine, hostile):
    attempts = Attempts(machine, hostile)
    for case, expected in DOWNLOAD_CASES.items():
        outcome = attempts.download(case)
        assert outcome.what() == expected, case
        assert outcome.seconds < TRANSFER_SECONDS + PAGE_SECONDS, case
        print(f"{case}: {outcome.what()} after {outcome.seconds:.0f} s")
        attempts.leave(case)
    assert IMAGE_DRIVER_STARTED not in machine.log()
    assert hostile.requests("backslashes_in_path")[-1] == RELEASE_PATH

    # A good image under a boot loader's name: the running firmware accepts it, and the question comes, but the name
    # is not a capsule's, so nothing is copied.
    before = len(machine.log())
    assert attempts.download("boot_loader_entry").downloaded
    machine.wait_for_still_screen(seconds=STILL_SECONDS).save(machine.folder / "boot_loader_entry.png")
    assert "the download is not copied to USB drives" in machine.log()[before:]
    machine.click(*NO_BUTTON)
    machine.wait_for_still_screen(seconds=STILL_SECONDS)
    machine.power_off()
    assert machine.stick.files() == []
