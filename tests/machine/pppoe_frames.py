"""PPPoE and PPP frames as bytes, for the tests' own peers on the concentrator's segment."""

import struct
from dataclasses import dataclass, field

BROADCAST = b"\xff" * 6
DISCOVERY = 0x8863
SESSION = 0x8864
VERSION_TYPE = 0x11
ETHERNET_HEADER = struct.Struct("!6s6sH")
PPPOE_HEADER = struct.Struct("!BBHH")
TAG_HEADER = struct.Struct("!HH")
CONTROL_HEADER = struct.Struct("!BBH")

# Discovery codes
PADI, PADO, PADR, PADS, PADT = 0x09, 0x07, 0x19, 0x65, 0xA7

# Tags
END_OF_LIST = 0x0000
SERVICE_NAME = 0x0101
AC_NAME = 0x0102
HOST_UNIQ = 0x0103
AC_COOKIE = 0x0104
RELAY_SESSION_ID = 0x0110
SERVICE_NAME_ERROR = 0x0201
AC_SYSTEM_ERROR = 0x0202
GENERIC_ERROR = 0x0203

# PPP protocols
LCP, IPCP, PAP, CHAP, IPV4 = 0xC021, 0x8021, 0xC023, 0xC223, 0x0021

# Control codes of LCP and IPCP
CONFIGURE_REQUEST, CONFIGURE_ACK, CONFIGURE_NAK, CONFIGURE_REJECT = 1, 2, 3, 4
TERMINATE_REQUEST, TERMINATE_ACK, CODE_REJECT, PROTOCOL_REJECT = 5, 6, 7, 8
ECHO_REQUEST, ECHO_REPLY = 9, 10

# LCP options
MRU, AUTHENTICATION, MAGIC_NUMBER = 1, 3, 5
# IPCP options
IP_ADDRESS, PRIMARY_DNS, SECONDARY_DNS = 3, 129, 131

# PAP and CHAP codes
PAP_REQUEST, PAP_ACK, PAP_NAK = 1, 2, 3
CHAP_CHALLENGE, CHAP_RESPONSE, CHAP_SUCCESS, CHAP_FAILURE = 1, 2, 3, 4
CHAP_MD5 = 5


def mac_bytes(text):
    return bytes.fromhex(text.replace(":", ""))


def mac_text(data):
    return ":".join(f"{byte:02x}" for byte in data)


@dataclass
class Frame:
    """A PPPoE frame: discovery (with its tags) or session (with its PPP protocol and payload)."""

    destination: bytes
    source: bytes
    ether_type: int
    code: int = 0
    session_id: int = 0
    tags: list = field(default_factory=list)
    protocol: int = 0
    payload: bytes = b""

    def to_bytes(self):
        if self.ether_type == DISCOVERY:
            body = b"".join(TAG_HEADER.pack(kind, len(value)) + value for kind, value in self.tags)
        else:
            body = struct.pack("!H", self.protocol) + self.payload
        return (ETHERNET_HEADER.pack(self.destination, self.source, self.ether_type)
                + PPPOE_HEADER.pack(VERSION_TYPE, self.code, self.session_id, len(body)) + body)

    def tag(self, kind):
        return next((value for tag_kind, value in self.tags if tag_kind == kind), None)

    @staticmethod
    def parse(data):
        """None for anything that is not a well-formed PPPoE frame."""
        if len(data) < ETHERNET_HEADER.size + PPPOE_HEADER.size:
            return None
        destination, source, ether_type = ETHERNET_HEADER.unpack_from(data)
        if ether_type not in (DISCOVERY, SESSION):
            return None
        _, code, session_id, length = PPPOE_HEADER.unpack_from(data, ETHERNET_HEADER.size)
        body = data[ETHERNET_HEADER.size + PPPOE_HEADER.size :][:length]
        if len(body) < length:
            return None
        frame = Frame(destination, source, ether_type, code, session_id)
        if ether_type == DISCOVERY:
            frame.tags = parse_tags(body)
            return frame if frame.tags is not None else None
        if len(body) < 2:
            return None
        frame.protocol, frame.payload = struct.unpack_from("!H", body)[0], body[2:]
        return frame


def parse_tags(body):
    tags, at = [], 0
    while at + TAG_HEADER.size <= len(body):
        kind, length = TAG_HEADER.unpack_from(body, at)
        at += TAG_HEADER.size
        if at + length > len(body):
            return None
        tags.append((kind, body[at : at + length]))
        at += length
        if kind == END_OF_LIST:
            break
    return tags


def control_packet(code, identifier, data=b""):
    """An LCP, IPCP, PAP or CHAP packet: code, identifier, length, data."""
    return CONTROL_HEADER.pack(code, identifier, CONTROL_HEADER.size + len(data)) + data


def parse_control(payload):
    """(code, identifier, data), cut to the packet's own length; None when it is shorter than its header."""
    if len(payload) < CONTROL_HEADER.size:
        return None
    code, identifier, length = CONTROL_HEADER.unpack_from(payload)
    return code, identifier, payload[CONTROL_HEADER.size : max(length, CONTROL_HEADER.size)]


def options(*pairs):
    """Configuration options from (type, value) pairs."""
    return b"".join(bytes([kind, len(value) + 2]) + value for kind, value in pairs)


def parse_options(data):
    """(type, value) pairs; None when an option is shorter than 2 bytes or runs past the end."""
    found, at = [], 0
    while at < len(data):
        if at + 2 > len(data) or data[at + 1] < 2 or at + data[at + 1] > len(data):
            return None
        found.append((data[at], data[at + 2 : at + data[at + 1]]))
        at += data[at + 1]
    return found


# IPv4 and UDP, as far as the tests' servers need them
IPV4_ETHER_TYPE, ARP_ETHER_TYPE = 0x0800, 0x0806
UDP = 17
IPV4_HEADER = struct.Struct("!BBHHHBBH4s4s")
UDP_HEADER = struct.Struct("!HHHH")


def checksum(data):
    data += b"\0" * (len(data) % 2)
    total = sum(struct.unpack(f"!{len(data) // 2}H", data))
    while total >> 16:
        total = (total & 0xFFFF) + (total >> 16)
    return ~total & 0xFFFF


def udp_packet(source, destination, source_port, destination_port, data):
    """An IPv4 packet with one UDP datagram, which carries no checksum."""
    datagram = UDP_HEADER.pack(source_port, destination_port, UDP_HEADER.size + len(data), 0) + data
    header = IPV4_HEADER.pack(0x45, 0, IPV4_HEADER.size + len(datagram), 0, 0, 64, UDP, 0, source, destination)
    return header[:10] + struct.pack("!H", checksum(header)) + header[12:] + datagram


def parse_udp_packet(packet):
    """(source, destination, source port, destination port, data), or None for anything but IPv4 UDP."""
    if len(packet) < IPV4_HEADER.size:
        return None
    version, _, total, _, _, _, protocol, _, source, destination = IPV4_HEADER.unpack_from(packet)
    header = (version & 0xF) * 4
    if version >> 4 != 4 or protocol != UDP or len(packet) < header + UDP_HEADER.size:
        return None
    source_port, destination_port, length, _ = UDP_HEADER.unpack_from(packet, header)
    return source, destination, source_port, destination_port, packet[header + UDP_HEADER.size : header + length]


def dns_answer(query, address):
    """The answer to a query for one name: the question, then its address."""
    question_end = query.index(b"\0", 12) + 5
    header = query[:2] + struct.pack("!HHHHH", 0x8180, 1, 1, 0, 0)
    return header + query[12:question_end] + struct.pack("!HHHIH", 0xC00C, 1, 1, 60, 4) + address
