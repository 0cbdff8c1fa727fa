"""Hostile PPPoE concentrators: a small concentrator of raw frames on the segment that does, at one moment of the
exchange, what Debian's servers cannot be made to do. `FAULTS` is the table; "none" is the well-behaved peer.

    with HostilePeer(segment, "padt_in_lcp", users={"velk": "secret"}) as peer:
        ...  # the client runs against it
        assert peer.reached("lcp")

Its end of the session is SERVER_ADDRESS; it hands out CLIENT_ADDRESS and names itself as the name server, and
answers each name query with its own address. It carries no TCP.
"""

import hashlib
import os
import threading
import time
from dataclasses import dataclass

from pppoe_frames import (AC_COOKIE, AC_NAME, AUTHENTICATION, BROADCAST, CHAP, CHAP_CHALLENGE, CHAP_FAILURE, CHAP_MD5,
                          CHAP_RESPONSE, CHAP_SUCCESS, CODE_REJECT, CONFIGURE_ACK, CONFIGURE_NAK, CONFIGURE_REJECT,
                          CONFIGURE_REQUEST, DISCOVERY, ECHO_REPLY, ECHO_REQUEST, HOST_UNIQ, IP_ADDRESS, IPCP, IPV4,
                          LCP, MAGIC_NUMBER, MRU, PADI, PADO, PADR, PADS, PADT, PAP, PAP_ACK, PAP_NAK, PAP_REQUEST,
                          PRIMARY_DNS, PROTOCOL_REJECT, SECONDARY_DNS, SERVICE_NAME, SERVICE_NAME_ERROR, SESSION,
                          TERMINATE_ACK, TERMINATE_REQUEST, Frame, control_packet, mac_bytes, options, parse_control,
                          dns_answer, parse_options, parse_udp_packet, udp_packet)

PEER_MAC = mac_bytes("52:54:00:0c:0c:66")
STRANGER_MAC = mac_bytes("52:54:00:0c:0c:77")
SERVICE = b"BIOS"
PEER_NAME = b"velk-hostile"
SERVER_ADDRESS = bytes([10, 64, 0, 1])
CLIENT_ADDRESS = bytes([10, 64, 0, 10])
SESSION_ID = 0x2345
PEER_MRU = 1492
NAKED_MRU = 1400
UNKNOWN_OPTION = 200
DNS_PORT = 53
CHALLENGE_SIZE = 16
MAGIC_SIZE = 4
# A client's request that comes this long after the peer's own, unanswered, is taken as a sign that the peer's was lost.
# A shorter wait would also resend when the two requests merely crossed, and the client would then negotiate again.
LCP_RESEND_SECONDS = 2.0
PHASES = ("discovery", "lcp", "auth", "ipcp", "opened")


@dataclass(frozen=True)
class Fault:
    """`phase` is when it strikes: on the first packet of that phase that the client sends."""

    phase: str
    what: str


FAULTS = {
    "none": Fault("opened", "a well-behaved concentrator"),
    "silent": Fault("discovery", "answers nothing at all"),
    "pado_service_error": Fault("discovery", "offers with a Service-Name-Error tag"),
    "pado_other_service": Fault("discovery", "offers another service"),
    "pado_without_ac_name": Fault("discovery", "offers without an AC-Name"),
    "pads_session_zero": Fault("discovery", "confirms with session id 0"),
    "pads_session_ffff": Fault("discovery", "confirms with session id 0xFFFF"),
    "pads_from_stranger": Fault("discovery", "confirms from another card's address"),
    "padt_at_once": Fault("discovery", "ends the session right after confirming it"),
    "silent_after_pads": Fault("lcp", "confirms the session, then says nothing"),
    "padt_in_lcp": Fault("lcp", "ends the session during LCP"),
    "terminate_in_lcp": Fault("lcp", "sends an LCP Terminate-Request during LCP"),
    "lcp_nak_mru": Fault("lcp", "naks the client's MRU with a smaller one"),
    "lcp_nak_magic": Fault("lcp", "naks the client's magic number"),
    "lcp_reject_magic": Fault("lcp", "rejects the client's magic number"),
    "lcp_chap_sha1": Fault("lcp", "asks for CHAP with an algorithm other than MD5"),
    "hostile_lcp_packets": Fault("lcp", "sends options of length 0 and 1, one past the end, a short Echo-Request"),
    "padt_in_auth": Fault("auth", "ends the session during authentication"),
    # These two strike as LCP opens, before the real challenge or the client's request.
    "hostile_challenges": Fault("auth", "sends Challenges of value size 0 and beyond the packet"),
    "unsolicited_success": Fault("auth", "sends success before the client has answered"),
    "padt_in_ipcp": Fault("ipcp", "ends the session during IPCP"),
    "terminate_in_ipcp": Fault("ipcp", "sends an LCP Terminate-Request during IPCP"),
    "protocol_reject_ipcp": Fault("ipcp", "rejects the protocol IPCP"),
    "ipcp_code_reject": Fault("ipcp", "answers IPCP with a Code-Reject"),
    "ipcp_reject_dns": Fault("ipcp", "rejects both name server options"),
    "ipcp_nak_unknown": Fault("ipcp", "naks with an option the client never asked for"),
    "padt_when_opened": Fault("opened", "ends the session once it is open"),
}


def two_bytes(value):
    return value.to_bytes(2, "big")


def chap_value(identifier, secret, challenge):
    return hashlib.md5(bytes([identifier]) + secret + challenge).digest()


class HostilePeer(threading.Thread):
    def __init__(self, segment, fault="none", users=None, auth="pap"):
        super().__init__(daemon=True)
        if fault not in FAULTS:
            raise KeyError(f"no such fault: {fault}")
        self.segment, self.fault, self.auth = segment, fault, auth
        self.users = {name.encode(): password.encode() for name, password in (users or {}).items()}
        self.line = segment.open(timeout=0.2)
        self.phases_seen, self.events = set(), []
        self.client, self.session_id, self.identifier = None, SESSION_ID, 0
        self.acked_theirs = self.acked_ours = self.authenticated = False
        self.ipcp_theirs = self.ipcp_ours = False
        self.challenge = b""
        self.lcp_request_sent = 0.0
        self.struck = False
        self.struck_once_seen = set()
        self.running = True
        self.error = None

    def __enter__(self):
        self.start()
        return self

    def __exit__(self, *_exception):
        self.running = False
        self.join()
        self.line.close()
        if self.error:
            raise self.error

    def reached(self, phase):
        return phase in self.phases_seen or (phase == "opened" and self.opened())

    def asked_for_a_name(self):
        return any(kind == "dns" for kind, _ in self.events)

    def opened(self):
        return self.ipcp_theirs and self.ipcp_ours

    # The loop

    def run(self):
        while self.running:
            try:
                data = self.line.recv(65536)
            except TimeoutError:
                continue
            frame = Frame.parse(data)
            if frame and frame.source != PEER_MAC and frame.destination in (PEER_MAC, BROADCAST):
                try:
                    self.handle(frame)
                except Exception as error:  # noqa: BLE001 - the test that leaves the peer hears of it
                    self.error = self.error or error

    def handle(self, frame):
        phase = self.phase_of(frame)
        if phase is None:
            return
        self.phases_seen.add(phase)
        if FAULTS[self.fault].phase == phase and not self.struck:
            self.struck = True
            if self.strike(phase, frame):
                return
        if self.fault == "silent" or (self.fault == "silent_after_pads" and phase != "discovery"):
            return
        if frame.ether_type == DISCOVERY:
            self.discover(frame)
        elif frame.protocol == LCP:
            self.lcp(frame)
        elif frame.protocol in (PAP, CHAP):
            self.authenticate(frame)
        elif frame.protocol == IPCP:
            self.ipcp(frame)
        elif frame.protocol == IPV4:
            self.ipv4(frame)

    def phase_of(self, frame):
        if frame.ether_type == DISCOVERY:
            return "discovery" if frame.code in (PADI, PADR) else None
        if frame.session_id != self.session_id or frame.source != self.client:
            return None
        return {LCP: "lcp", PAP: "auth", CHAP: "auth", IPCP: "ipcp", IPV4: "opened"}.get(frame.protocol)

    # Sending

    def send_discovery(self, code, tags, session_id=0, source=PEER_MAC):
        self.segment.send(self.line, Frame(self.client, source, DISCOVERY, code, session_id, tags).to_bytes())

    def send_session(self, protocol, payload):
        frame = Frame(self.client, PEER_MAC, SESSION, 0, self.session_id, protocol=protocol, payload=payload)
        self.segment.send(self.line, frame.to_bytes())

    def next_identifier(self):
        self.identifier = (self.identifier + 1) % 256
        return self.identifier

    def padt(self):
        self.send_discovery(PADT, [], self.session_id)

    # The faults: True when the fault replaces the normal answer

    def strike(self, phase, frame):
        name = self.fault
        if name.startswith("padt_"):
            if phase == "discovery":
                self.discover(frame)
                if frame.code == PADR:
                    self.padt()
                else:
                    self.struck = False
                return True
            self.padt()
            return True
        if name.startswith("terminate_in_"):
            self.send_session(LCP, control_packet(TERMINATE_REQUEST, self.next_identifier()))
            return True
        if name == "hostile_lcp_packets":
            for packet in (control_packet(CONFIGURE_REQUEST, 1, bytes([MRU, 0])),
                           control_packet(CONFIGURE_REQUEST, 2, bytes([MRU, 1])),
                           control_packet(CONFIGURE_REQUEST, 3, bytes([MRU, 10, 5, 0])),
                           control_packet(ECHO_REQUEST, 4, b"\0\0"),
                           control_packet(CONFIGURE_NAK, 5, bytes([MRU, 0])),
                           control_packet(CONFIGURE_REJECT, 6, bytes([MAGIC_NUMBER, 1]))):
                self.send_session(LCP, packet)
            return False
        if name == "protocol_reject_ipcp":
            self.send_session(LCP, control_packet(PROTOCOL_REJECT, self.next_identifier(),
                                                  two_bytes(IPCP) + frame.payload))
            return True
        if name == "ipcp_code_reject":
            self.send_session(IPCP, control_packet(CODE_REJECT, self.next_identifier(), frame.payload))
            return True
        if phase == "discovery" and name.startswith(("pado_", "pads_")):
            return self.false_discovery(name, frame)
        return False

    def false_discovery(self, name, frame):
        self.struck = name.startswith("pads_") and frame.code == PADR or name.startswith("pado_")
        self.client = frame.source
        tags = self.answer_tags(frame)
        if name.startswith("pado_") and frame.code == PADI:
            changed = {"pado_service_error": tags + [(SERVICE_NAME_ERROR, b"")],
                       "pado_other_service": [(SERVICE_NAME, b"OTHER")] + tags[1:],
                       "pado_without_ac_name": [tag for tag in tags if tag[0] != AC_NAME]}[name]
            self.struck = False  # every offer is as wrong
            self.send_discovery(PADO, changed)
            return True
        if name.startswith("pads_") and frame.code == PADR:
            session_id = {"pads_session_zero": 0, "pads_session_ffff": 0xFFFF}.get(name, self.session_id)
            source = STRANGER_MAC if name == "pads_from_stranger" else PEER_MAC
            self.send_discovery(PADS, tags, session_id, source)
            return True
        self.discover(frame)
        return True

    # The well-behaved concentrator

    def answer_tags(self, frame):
        tags = [(SERVICE_NAME, SERVICE), (AC_NAME, PEER_NAME)]
        tags += [(kind, value) for kind, value in frame.tags if kind == HOST_UNIQ]
        return tags

    def discover(self, frame):
        if frame.tag(SERVICE_NAME) not in (SERVICE, b""):
            return
        self.client = frame.source
        if frame.code == PADI:
            self.send_discovery(PADO, self.answer_tags(frame) + [(AC_COOKIE, b"velk-cookie")])
        elif frame.code == PADR:
            self.send_discovery(PADS, self.answer_tags(frame), self.session_id)
            self.send_lcp_request()

    def send_lcp_request(self):
        authentication = {"pap": two_bytes(PAP), "chap": two_bytes(CHAP) + bytes([CHAP_MD5])}
        if self.fault == "lcp_chap_sha1" and not self.struck_once("sha1"):
            authentication["chap"] = two_bytes(CHAP) + b"\x80"
        wanted = [(MRU, two_bytes(PEER_MRU)), (MAGIC_NUMBER, os.urandom(MAGIC_SIZE))]
        if self.auth in authentication:
            wanted.insert(1, (AUTHENTICATION, authentication[self.auth]))
        self.lcp_request_sent = time.monotonic()
        self.send_session(LCP, control_packet(CONFIGURE_REQUEST, self.next_identifier(), options(*wanted)))

    def lcp(self, frame):
        packet = parse_control(frame.payload)
        if packet is None:
            return
        code, identifier, data = packet
        if code == CONFIGURE_REQUEST:
            self.answer_lcp_request(identifier, data)
            # Its first request may have come before the client's PPP was listening; a client's request is the sign.
            if not self.acked_ours and time.monotonic() - self.lcp_request_sent > LCP_RESEND_SECONDS:
                self.send_lcp_request()
        elif code == CONFIGURE_ACK:
            self.acked_ours = True
        elif code in (CONFIGURE_NAK, CONFIGURE_REJECT):
            self.send_lcp_request()
        elif code == ECHO_REQUEST:
            self.send_session(LCP, control_packet(ECHO_REPLY, identifier, bytes(4) + data[4:]))
        elif code == TERMINATE_REQUEST:
            self.send_session(LCP, control_packet(TERMINATE_ACK, identifier))
        self.events.append(("lcp", code))
        self.begin_authentication()

    def answer_lcp_request(self, identifier, data):
        found = parse_options(data)
        if found is None:
            return
        kinds = dict(found)
        if self.fault == "lcp_nak_mru" and kinds.get(MRU) != two_bytes(NAKED_MRU):
            reply = (CONFIGURE_NAK, options((MRU, two_bytes(NAKED_MRU))))
        elif self.fault == "lcp_nak_magic" and not self.struck_once("magic"):
            reply = (CONFIGURE_NAK, options((MAGIC_NUMBER, os.urandom(MAGIC_SIZE))))
        elif self.fault == "lcp_reject_magic" and MAGIC_NUMBER in kinds:
            reply = (CONFIGURE_REJECT, options((MAGIC_NUMBER, kinds[MAGIC_NUMBER])))
        else:
            reply = (CONFIGURE_ACK, data)
            self.acked_theirs = True
        self.send_session(LCP, control_packet(reply[0], identifier, reply[1]))

    def struck_once(self, what):
        """False the first time that it is asked about `what`."""
        seen = what in self.struck_once_seen
        self.struck_once_seen.add(what)
        return seen

    def begin_authentication(self):
        if not (self.acked_ours and self.acked_theirs) or self.challenge or self.authenticated:
            return
        self.phases_seen.add("auth")
        if self.fault == "hostile_challenges":
            self.send_session(CHAP, control_packet(CHAP_CHALLENGE, 0x70, b"\0" + PEER_NAME))
            beyond = b"\xff" + os.urandom(CHALLENGE_SIZE)
            self.send_session(CHAP, control_packet(CHAP_CHALLENGE, 0x71, beyond + PEER_NAME))
        if self.fault == "unsolicited_success":
            protocol, success = (CHAP, CHAP_SUCCESS) if self.auth == "chap" else (PAP, PAP_ACK)
            self.send_session(protocol, control_packet(success, 0x7F, b"\0"))
        if self.auth == "chap":
            self.challenge = os.urandom(CHALLENGE_SIZE)
            self.send_session(CHAP, control_packet(CHAP_CHALLENGE, self.next_identifier(),
                                                   bytes([len(self.challenge)]) + self.challenge + PEER_NAME))
        elif self.auth == "none":
            self.authenticated = True
            self.send_ipcp_request()

    def authenticate(self, frame):
        packet = parse_control(frame.payload)
        if packet is None:
            return
        code, identifier, data = packet
        if frame.protocol == PAP and code == PAP_REQUEST and len(data) >= 1:
            name = data[1 : 1 + data[0]]
            rest = data[1 + data[0] :]
            password = rest[1 : 1 + rest[0]] if rest else b""
            accepted = self.users.get(name) == password
            self.send_session(PAP, control_packet(PAP_ACK if accepted else PAP_NAK, identifier, b"\0"))
            self.after_authentication(accepted)
        elif frame.protocol == CHAP and code == CHAP_RESPONSE and len(data) >= 1:
            value, name = data[1 : 1 + data[0]], data[1 + data[0] :]
            secret = self.users.get(name)
            accepted = secret is not None and value == chap_value(identifier, secret, self.challenge)
            self.send_session(CHAP, control_packet(CHAP_SUCCESS if accepted else CHAP_FAILURE, identifier))
            self.after_authentication(accepted)

    def after_authentication(self, accepted):
        if accepted and not self.authenticated:
            self.authenticated = True
            self.send_ipcp_request()

    def send_ipcp_request(self):
        self.send_session(IPCP, control_packet(CONFIGURE_REQUEST, self.next_identifier(),
                                               options((IP_ADDRESS, SERVER_ADDRESS))))

    def ipcp(self, frame):
        packet = parse_control(frame.payload)
        if packet is None:
            return
        code, identifier, data = packet
        if code == CONFIGURE_ACK:
            self.ipcp_ours = True
        elif code in (CONFIGURE_NAK, CONFIGURE_REJECT):
            self.send_ipcp_request()
        elif code == CONFIGURE_REQUEST and (found := parse_options(data)) is not None:
            self.answer_ipcp_request(identifier, data, dict(found))
            if not self.ipcp_ours and self.authenticated:
                self.send_ipcp_request()

    def answer_ipcp_request(self, identifier, data, kinds):
        wanted = {IP_ADDRESS: CLIENT_ADDRESS, PRIMARY_DNS: SERVER_ADDRESS, SECONDARY_DNS: SERVER_ADDRESS}
        if self.fault == "ipcp_reject_dns" and (rejected := [kind for kind in (PRIMARY_DNS, SECONDARY_DNS)
                                                             if kind in kinds]):
            reply = (CONFIGURE_REJECT, options(*((kind, kinds[kind]) for kind in rejected)))
        elif self.fault == "ipcp_nak_unknown" and not self.struck_once("unknown"):
            reply = (CONFIGURE_NAK, options((IP_ADDRESS, CLIENT_ADDRESS), (UNKNOWN_OPTION, b"\1\2")))
        elif wrong := [(kind, wanted[kind]) for kind, value in kinds.items() if kind in wanted and value != wanted[kind]]:
            reply = (CONFIGURE_NAK, options(*wrong))
        else:
            reply = (CONFIGURE_ACK, data)
            self.ipcp_theirs = True
        self.send_session(IPCP, control_packet(reply[0], identifier, reply[1]))

    def ipv4(self, frame):
        parsed = parse_udp_packet(frame.payload)
        if not parsed or parsed[3] != DNS_PORT:
            return
        source, destination, source_port, _, query = parsed
        self.events.append(("dns", query))
        self.send_session(IPV4, udp_packet(destination, source, DNS_PORT, source_port,
                                           dns_answer(query, SERVER_ADDRESS)))

