"""PPPoE: Debian's concentrator in its guest beside the machine, the tests' raw-frame peers on the same segment, and
the board's lower network driver, which carries IPv4 over the session."""

import os
import time

import pytest
from pppoe_frames import (AC_COOKIE, AC_NAME, BROADCAST, CONFIGURE_REQUEST, DISCOVERY, HOST_UNIQ, LCP, PADI, PADO,
                          PADR, PADS, PADT, SERVICE_NAME, SESSION, Frame, mac_bytes, parse_control)

from emulator.concentrator import AC_NAME as CONCENTRATOR_NAME
from emulator.concentrator import GUEST_MAC, SERVICE_NAME as SERVICE, Concentrator, Segment

PROBE_MAC = mac_bytes("52:54:00:0c:0c:7e")
# Discovery answers at once; pppd starts a moment after the PADS.
SECONDS_FOR_AN_ANSWER = 10
SECONDS_OF_SILENCE = 3
GUEST_BOOT_LIMIT_SECONDS = 120


@pytest.fixture
def segment():
    return Segment()


@pytest.fixture
def concentrator(tmp_path, segment):
    with Concentrator(tmp_path, segment) as guest:
        guest.start_server(users={"velk": "secret"}, auth="pap")
        yield guest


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


def test_the_concentrator_offers_service_bios_and_opens_a_session(concentrator, segment):
    print(f"the concentrator started in {concentrator.boot_seconds:.1f} s")
    assert concentrator.boot_seconds < GUEST_BOOT_LIMIT_SECONDS
    host_uniq = os.urandom(4)
    asked = [(SERVICE_NAME, SERVICE.encode()), (HOST_UNIQ, host_uniq)]
    with segment.open() as line:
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

        def lcp_request(frame):
            return (frame.ether_type == SESSION and frame.session_id == confirmation.session_id
                    and frame.protocol == LCP and parse_control(frame.payload)[0] == CONFIGURE_REQUEST)

        assert receive(line, lcp_request), "pppd sent no LCP Configure-Request in the session"
        segment.send(line, discovery(PADT, offer.source, confirmation.session_id))


def test_the_concentrator_ignores_a_request_for_another_service(concentrator, segment):
    with segment.open() as line:
        segment.send(line, discovery(PADI, BROADCAST, tags=[(SERVICE_NAME, b"OTHER"), (HOST_UNIQ, os.urandom(4))]))
        assert receive(line, lambda frame: frame.code == PADO, SECONDS_OF_SILENCE) is None
