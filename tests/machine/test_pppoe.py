"""PPPoE: Debian's concentrator in its guest beside the machine, the tests' raw-frame peers on the same segment, and
the board's lower network driver, which carries IPv4 over the session."""

import os
import re
import threading
import time

import pytest
from pppoe_frames import (AC_COOKIE, AC_NAME, ARP_ETHER_TYPE, BROADCAST, CONFIGURE_REQUEST, DISCOVERY, ETHERNET_HEADER,
                          HOST_UNIQ, IPV4, IPV4_ETHER_TYPE, LCP, PADI, PADO, PADR, PADS, PADT, SERVICE_NAME, SESSION,
                          Frame, dns_answer, mac_bytes, mac_text, parse_control, parse_udp_packet,
                          udp_packet)
from pppoe_peers import FAULTS, HostilePeer

from emulator.concentrator import AC_NAME as CONCENTRATOR_NAME
from emulator.concentrator import GUEST_MAC, MACHINE_MAC, SERVICE_NAME as SERVICE, Concentrator, Segment

PROBE_MAC = mac_bytes("52:54:00:0c:0c:7e")
# Discovery answers at once; pppd starts a moment after the PADS.
SECONDS_FOR_AN_ANSWER = 10
SECONDS_OF_SILENCE = 3
PPPD_END_SECONDS = 10
GUEST_BOOT_LIMIT_SECONDS = 120
# How long a fault is given to do its harm.
FAULT_SECONDS = 2


@pytest.fixture
def segment():
    return Segment()


USERS = {"velk": "secret"}


@pytest.fixture
def guest(tmp_path, segment):
    with Concentrator(tmp_path, segment) as booted:
        yield booted


@pytest.fixture
def concentrator(guest):
    guest.start_server(users=USERS, auth="pap")
    return guest


def receive(line, wanted, seconds=SECONDS_FOR_AN_ANSWER):
    """The first frame on the segment for which `wanted` is true, or None."""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        try:
            frame = Frame.parse(line.recv(65536))
        except TimeoutError:
            continue
        if frame and frame.destination == PROBE_MAC and wanted(frame):
            return frame
    return None


def discovery(code, destination, session_id=0, tags=()):
    return Frame(destination, PROBE_MAC, DISCOVERY, code, session_id, list(tags)).to_bytes()


def open_session(segment, line):
    """Discovery as a client does it; gives the PADO and the PADS."""
    host_uniq = os.urandom(4)
    asked = [(SERVICE_NAME, SERVICE.encode()), (HOST_UNIQ, host_uniq)]
    segment.send(line, discovery(PADI, BROADCAST, tags=asked))
    offer = receive(line, lambda frame: frame.ether_type == DISCOVERY and frame.code == PADO)
    assert offer, "no PADO"
    assert offer.source == mac_bytes(GUEST_MAC)
    assert offer.tag(SERVICE_NAME) == SERVICE.encode()
    assert offer.tag(AC_NAME) == CONCENTRATOR_NAME.encode()
    assert offer.tag(HOST_UNIQ) == host_uniq

    cookie = [(AC_COOKIE, offer.tag(AC_COOKIE))] if offer.tag(AC_COOKIE) is not None else []
    segment.send(line, discovery(PADR, offer.source, tags=asked + cookie))
    confirmation = receive(line, lambda frame: frame.ether_type == DISCOVERY and frame.code == PADS)
    assert confirmation, "no PADS"
    assert confirmation.session_id not in (0, 0xFFFF)
    return offer, confirmation


def lcp_packet(code, session_id):
    def wanted(frame):
        return (frame.ether_type == SESSION and frame.session_id == session_id and frame.protocol == LCP
                and parse_control(frame.payload)[0] == code)

    return wanted


def padt(session_id):
    return lambda frame: frame.ether_type == DISCOVERY and frame.code == PADT and frame.session_id == session_id


def test_the_concentrator_offers_service_bios_and_opens_a_session(concentrator, segment):
    print(f"the concentrator started in {concentrator.boot_seconds:.1f} s")
    assert concentrator.boot_seconds < GUEST_BOOT_LIMIT_SECONDS
    with segment.open() as line:
        offer, confirmation = open_session(segment, line)
        assert receive(line, lcp_packet(CONFIGURE_REQUEST, confirmation.session_id)), "pppd sent no Configure-Request"
        assert concentrator.sessions() == [(confirmation.session_id, mac_text(PROBE_MAC))]
        segment.send(line, discovery(PADT, offer.source, confirmation.session_id))


@pytest.mark.parametrize("signal", ["TERM", "KILL"])
def test_the_concentrator_ends_a_session_with_padt_when_its_pppd_ends_or_while_it_goes_on(concentrator, segment,
                                                                                          signal):
    with segment.open() as line:
        _, ended = open_session(segment, line)
        assert receive(line, lcp_packet(CONFIGURE_REQUEST, ended.session_id))
        concentrator.end_sessions(signal)
        assert receive(line, padt(ended.session_id), PPPD_END_SECONDS), "no PADT"

        _, cut = open_session(segment, line)
        assert receive(line, lcp_packet(CONFIGURE_REQUEST, cut.session_id))
        concentrator.send_padt(cut.session_id, mac_text(PROBE_MAC))
        assert receive(line, padt(cut.session_id)), "no PADT"


def test_the_concentrator_ignores_a_request_for_another_service(concentrator, segment):
    with segment.open() as line:
        segment.send(line, discovery(PADI, BROADCAST, tags=[(SERVICE_NAME, b"OTHER"), (HOST_UNIQ, os.urandom(4))]))
        assert receive(line, lambda frame: frame.code == PADO, SECONDS_OF_SILENCE) is None


# What the machine's pppoe_probe takes the session to be.
PROBE_SESSION = 0x1234
PROBE_SERVER = bytes([10, 64, 0, 1])
PROBE_NAME = "download.velk.test"
DNS_PORT = 53
ARP_TARGET_OFFSET = ETHERNET_HEADER.size + 24


class ProbeConcentrator(threading.Thread):
    """Answers the probe's name queries inside its session, and keeps every frame that the machine sends."""

    def __init__(self, segment):
        super().__init__(daemon=True)
        self.segment, self.line, self.frames, self.running = segment, segment.open(timeout=0.2), [], True

    def stop(self):
        self.running = False
        self.join()
        self.line.close()

    def run(self):
        while self.running:
            try:
                data = self.line.recv(65536)
            except TimeoutError:
                continue
            if data[6:12] != mac_bytes(MACHINE_MAC):
                continue
            self.frames.append(data)
            frame = Frame.parse(data)
            if frame and frame.ether_type == SESSION and frame.session_id == PROBE_SESSION and frame.protocol == IPV4:
                self.answer(frame)

    def answer(self, frame):
        parsed = parse_udp_packet(frame.payload)
        if not parsed or parsed[3] != DNS_PORT:
            return
        source, destination, source_port, _, query = parsed
        packet = udp_packet(destination, source, DNS_PORT, source_port, dns_answer(query, PROBE_SERVER))
        reply = Frame(frame.source, PROBE_MAC, SESSION, 0, PROBE_SESSION, protocol=IPV4, payload=packet)
        self.segment.send(self.line, reply.to_bytes())


def plain_frames_for_the_server(frames):
    """The machine's ARP requests for the server's address, and its IPv4 packets to it, outside any session."""
    found = []
    for data in frames:
        ether_type = ETHERNET_HEADER.unpack_from(data)[2]
        is_arp = ether_type == ARP_ETHER_TYPE and data[ARP_TARGET_OFFSET : ARP_TARGET_OFFSET + 4] == PROBE_SERVER
        parsed = parse_udp_packet(data[ETHERNET_HEADER.size :]) if ether_type == IPV4_ETHER_TYPE else None
        if is_arp or (parsed and parsed[1] == PROBE_SERVER):
            found.append(data)
    return found


def test_the_board_carries_ipv4_over_the_session_and_answers_arp_itself(machine, segment):
    concentrator = ProbeConcentrator(segment)
    concentrator.start()
    try:
        machine.power_on("pppoe_probe", options=segment.card_options(MACHINE_MAC))
        machine.wait_for_log("pppoe probe: done", timeout=240)
    finally:
        concentrator.stop()
    log = machine.log()
    assert f"pppoe probe: in the session, {PROBE_NAME} is 10.64.0.1" in log, log
    # The session's frames end where the record is disabled.
    frames = concentrator.frames
    wrapped = [index for index, data in enumerate(frames) if ETHERNET_HEADER.unpack_from(data)[2] == SESSION]
    assert not plain_frames_for_the_server(frames[: wrapped[-1]])
    assert plain_frames_for_the_server(frames[wrapped[-1] :]), "the stack was still wrapped"


@pytest.mark.parametrize("auth", ["pap", "chap"])
def test_the_hostile_peer_is_a_concentrator_that_debians_pppd_accepts(guest, segment, auth):
    """The guest's own pppd, as a client, checks the tests' concentrator when it behaves well."""
    with HostilePeer(segment, users=USERS, auth=auth) as peer:
        guest.dial("velk", "secret")
        wait_until(peer.opened, "an open session")
        assert re.search(r"local +IP address 10\.64\.0\.10", wait_until(lambda: ip_up(guest), "the address")), guest.client_log()
    assert FAULTS["none"].phase == "opened"


@pytest.mark.long
def test_each_fault_of_the_hostile_peer_strikes_debians_pppd(guest, segment):
    """Each fault runs as written, where a standard client reaches its phase."""
    for fault in FAULTS:
        with HostilePeer(segment, fault, users=USERS, auth="chap") as peer:
            guest.dial("velk", "secret", options=["maxfail", "1"])
            wait_until(lambda: peer.reached(FAULTS[fault].phase) or fault.startswith(("pado", "pads", "silent")),
                       f"the {fault} peer's phase")
            time.sleep(FAULT_SECONDS)
            guest.end_sessions("KILL")


def ip_up(guest):
    log = guest.client_log()
    return log if "local  IP address" in log else None


def wait_until(condition, what="the condition", seconds=SECONDS_FOR_AN_ANSWER * 3):
    deadline = time.monotonic() + seconds
    while not (result := condition()):
        assert time.monotonic() < deadline, f"waited {seconds} s in vain for {what}"
        time.sleep(0.2)
    return result
