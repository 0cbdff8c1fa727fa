"""A hostile name server and web server in one small program, for the update over the internet. Each answers as the
case named in its folder's `case` file says at that moment, so that one boot of the machine meets case after case:

    python3 internet_peers.py ADDRESS FOLDER CAPSULES

The name server answers every question with ADDRESS, the web server's own, in a reply that the case may spoil; a client
that took a spoiled reply would come to the web server, which notes each connection. The web server answers the index
and the release as the case says, over one kept-alive connection. Every event goes to FOLDER/events, one line each:
"name CASE", "connection CASE", "request CASE PATH".
"""

import gzip
import io
import socket
import socketserver
import struct
import sys
import threading
import time
import zipfile
from dataclasses import dataclass
from pathlib import Path

INDEX_SUFFIX = ".idx"
RELEASE_PATH = "/pub/fw/VELK5205.ZIP"
RELEASE_ENTRY = "VELK5205.CAP"
NEWEST = b"<version> 5205\r\n<release-date> 14/08/2020\r\n<path> "
DNS_PORT, HTTP_PORT = 53, 80
DNS_HEADER = struct.Struct(">HHHHHH")
RECORD = struct.Struct(">HHIH")
RESPONSE_FLAGS = 0x8180  # a response, recursion desired and available
TYPE_A, CLASS_IN, TTL = 1, 1, 60
POINTER = 0xC000
FIRST_NAME_OFFSET = DNS_HEADER.size
# Longer than the client's limit for a response header.
LONG_HEADER = 9000
TRICKLE_SECONDS = 0.5
TRICKLE_BYTES = 8
ZIP_CRC_OFFSET, ZIP_SIZE_OFFSET = 14, 22


# The name server's replies, each built from the question: a header, the question, the records.


def question_of(query):
    return query[DNS_HEADER.size:]


def a_record(address, owner=struct.pack(">H", POINTER | FIRST_NAME_OFFSET), kind=TYPE_A, record_class=CLASS_IN,
             data=None):
    data = address if data is None else data
    return owner + RECORD.pack(kind, record_class, TTL, len(data)) + data


def reply(query, records, *, id_change=0, flags=RESPONSE_FLAGS, answers=1, question=None):
    (query_id,) = struct.unpack_from(">H", query)
    header = DNS_HEADER.pack(query_id ^ id_change, flags, 1, answers, 0, 0)
    return header + (question_of(query) if question is None else question) + records


def other_question(query, kind=TYPE_A, record_class=CLASS_IN):
    return question_of(query)[:-4] + struct.pack(">HH", kind, record_class)


def looping_owner(query):
    """A pointer to itself."""
    return struct.pack(">H", POINTER | (DNS_HEADER.size + len(question_of(query))))


NAME_REPLIES = {
    "good": lambda query, address: reply(query, a_record(address)),
    "wrong_id": lambda query, address: reply(query, a_record(address), id_change=0x0101),
    "not_a_response": lambda query, address: reply(query, a_record(address), flags=RESPONSE_FLAGS & ~0x8000),
    "no_recursion": lambda query, address: reply(query, a_record(address), flags=RESPONSE_FLAGS & ~0x0080),
    "question_of_another_type": lambda query, address: reply(query, a_record(address),
                                                             question=other_question(query, kind=0x0101)),
    "question_of_another_class": lambda query, address: reply(query, a_record(address),
                                                              question=other_question(query, record_class=0x0101)),
    "answer_of_another_type": lambda query, address: reply(query, a_record(address, kind=0x0101)),
    "answer_of_another_class": lambda query, address: reply(query, a_record(address, record_class=0x0101)),
    "address_too_long": lambda query, address: reply(query, a_record(address, data=address + b"\0")),
    "address_too_short": lambda query, address: reply(query, a_record(address, data=address[:3])),
    "owner_name_cut": lambda query, address: reply(query, b"\x3fdownload"),
    "owner_name_without_end": lambda query, address: reply(query, a_record(address, owner=b"\x03www\x05velk")),
    "forward_pointer": lambda query, address: reply(query, a_record(address, owner=struct.pack(">H", 0xC0FF))),
    "looping_pointer": lambda query, address: reply(query, a_record(address, owner=looping_owner(query))),
    "record_cut": lambda query, address: reply(query, a_record(address))[:-2],
    "address_not_counted": lambda query, address: reply(query, a_record(address), answers=0),
    "count_in_the_high_byte": lambda query, address: reply(query, a_record(address), answers=0x0100),
    "more_counted_than_sent": lambda query, address: reply(query, a_record(address, kind=5), answers=255),
}


# The web server's answers: what it does with one request.


def ok_header(length, *fields):
    lines = ["HTTP/1.1 200 OK", f"Content-Length: {length}", *fields, "Connection: keep-alive"]
    return ("\r\n".join(lines) + "\r\n\r\n").encode()


def ok(body, *fields):
    return ok_header(len(body), *fields) + body


def index_naming(path):
    return NEWEST + path + b"\r\n"


def archive(data, name=RELEASE_ENTRY):
    packed = io.BytesIO()
    with zipfile.ZipFile(packed, "w", zipfile.ZIP_DEFLATED) as zipped:
        zipped.writestr(name, data)
    return packed.getvalue()


def spoiled(archive_bytes, offset, change):
    """The local header's field at `offset` plus `change`."""
    data = bytearray(archive_bytes)
    (value,) = struct.unpack_from("<I", data, offset)
    struct.pack_into("<I", data, offset, (value + change) & 0xFFFFFFFF)
    return bytes(data)


@dataclass(frozen=True)
class Answer:
    """Bytes to send, then whether the connection stays, ends or falls silent. `trickle` sends them slowly."""

    data: bytes = b""
    then: str = "stay"
    trickle: bool = False


def capsule(folder, name):
    return (Path(folder) / f"{name}.cap").read_bytes()


@dataclass(frozen=True)
class WebCase:
    """What the index and the release are in this case; None is the good one."""

    index: object = None
    release: object = None


def good_index(capsules):
    return Answer(ok(index_naming(RELEASE_PATH.encode())))


def good_release(capsules):
    return Answer(ok(archive(capsule(capsules, "good"))))


def index_text(text):
    return lambda capsules: Answer(ok(text))


def release_archive(make):
    return lambda capsules: Answer(ok(make(capsules)))


def chunked(capsules):
    body = b"zz\r\ngarbage\r\n-1\r\n\r\n"
    return Answer(b"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n" + body)


WEB_CASES = {
    "good": WebCase(),
    # Ends the index.
    "silent": WebCase(index=lambda capsules: Answer(then="silent")),
    "drop": WebCase(index=lambda capsules: Answer(then="end")),
    "not_found": WebCase(index=lambda capsules: Answer(b"HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n")),
    "garbled_status": WebCase(index=lambda capsules: Answer(b"HTTP/1.1 2OO OK\r\nContent-Length: 4\r\n\r\nabcd")),
    "redirect": WebCase(index=lambda capsules: Answer(
        b"HTTP/1.1 301 Moved Permanently\r\nLocation: /elsewhere.idx\r\nContent-Length: 0\r\n\r\n")),
    "huge_length": WebCase(index=lambda capsules: Answer(ok_header(2**64 - 1) + b"<version> 5205", then="silent")),
    "longer_than_sent": WebCase(index=lambda capsules: Answer(ok_header(4096) + index_naming(b"/a.zip"), then="end")),
    "chunked": WebCase(index=chunked),
    "gzip": WebCase(index=lambda capsules: Answer(ok(gzip.compress(index_naming(RELEASE_PATH.encode())),
                                                     "Content-Encoding: gzip"))),
    "header_too_long": WebCase(index=lambda capsules: Answer(
        ok(index_naming(RELEASE_PATH.encode()), "X-Padding: " + "p" * LONG_HEADER))),
    "blank_in_path": WebCase(index=index_text(index_naming(b"/pub/f w/VELK5205.ZIP"))),
    "control_in_path": WebCase(index=index_text(index_naming(b"/pub/fw/\x01VELK5205.ZIP"))),
    "path_too_long": WebCase(index=index_text(index_naming(b"/" + b"a" * 99 + b"/VELK5205.ZIP"))),
    # Ends on ":)", and leaves the connection up.
    "empty_index": WebCase(index=index_text(b"")),
    "cut_index": WebCase(index=index_text(NEWEST[:-12])),
    "index_of_garbage": WebCase(index=index_text(bytes(range(256)) * 4)),
    # The index is good but slow; what follows is the good release.
    "trickle": WebCase(index=lambda capsules: Answer(ok(index_naming(RELEASE_PATH.encode())), trickle=True)),
    # Ends the download.
    "backslashes_in_path": WebCase(index=index_text(index_naming(RELEASE_PATH.replace("/", "\\").encode())),
                                   release=lambda capsules: Answer(
                                       b"HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n")),
    "dots_in_path": WebCase(index=index_text(index_naming(b"/pub/../../VELK5205.ZIP")),
                            release=lambda capsules: Answer(b"HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n")),
    "wrong_crc": WebCase(release=release_archive(lambda capsules: spoiled(archive(capsule(capsules, "good")),
                                                                          ZIP_CRC_OFFSET, 1))),
    "wrong_size": WebCase(release=release_archive(lambda capsules: spoiled(archive(capsule(capsules, "good")),
                                                                           ZIP_SIZE_OFFSET, 1))),
    "archive_cut": WebCase(release=release_archive(lambda capsules: archive(capsule(capsules, "good"))[:4096])),
    "dropped_in_the_body": WebCase(release=lambda capsules: Answer(
        ok_header(len(archive(capsule(capsules, "good")))) + archive(capsule(capsules, "good"))[:2048], then="end")),
    # Downloaded, then refused by the image's checks.
    "boot_loader_entry": WebCase(release=release_archive(
        lambda capsules: archive(capsule(capsules, "good"), name="EFI\\BOOT\\BOOTX64.EFI"))),
    "other_key": WebCase(release=release_archive(lambda capsules: archive(capsule(capsules, "other-key")))),
}


class Peers:
    def __init__(self, address, folder, capsules):
        self.address = socket.inet_aton(address)
        self.folder = Path(folder)
        self.capsules = capsules
        self.lock = threading.Lock()

    def case(self):
        return (self.folder / "case").read_text().strip()

    def note(self, *words):
        with self.lock, open(self.folder / "events", "a") as events:
            events.write(" ".join(words) + "\n")

    def answer_name(self, query):
        case = self.case()
        self.note("name", case)
        make = NAME_REPLIES.get(case, NAME_REPLIES["good"])
        return make(query, self.address)

    def answer_request(self, path):
        case = self.case()
        self.note("request", case, path)
        web = WEB_CASES.get(case, WEB_CASES["good"])
        if path.endswith(INDEX_SUFFIX):
            return (web.index or good_index)(self.capsules)
        return (web.release or good_release)(self.capsules)


def serve_names(peers, address):
    with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as server:
        server.bind((address, DNS_PORT))
        while True:
            query, client = server.recvfrom(512)
            server.sendto(peers.answer_name(query), client)


def read_request(stream):
    """The request line's path, or None when the client is gone. The rest of the header is read and dropped."""
    line = stream.readline()
    if not line:
        return None
    while stream.readline() not in (b"\r\n", b"\n", b""):
        pass
    parts = line.split()
    return parts[1].decode(errors="replace") if len(parts) > 1 else ""


def send(connection, answer):
    if not answer.trickle:
        connection.sendall(answer.data)
        return
    for start in range(0, len(answer.data), TRICKLE_BYTES):
        connection.sendall(answer.data[start:start + TRICKLE_BYTES])
        time.sleep(TRICKLE_SECONDS)


class WebHandler(socketserver.BaseRequestHandler):
    def handle(self):
        peers = self.server.peers
        peers.note("connection", peers.case())
        stream = self.request.makefile("rb")
        while (path := read_request(stream)) is not None:
            answer = peers.answer_request(path)
            send(self.request, answer)
            if answer.then == "end":
                return
            if answer.then == "silent":
                while self.request.recv(4096):
                    pass
                return


def main(address, folder, capsules):
    peers = Peers(address, folder, capsules)
    threading.Thread(target=serve_names, args=(peers, address), daemon=True).start()
    socketserver.ThreadingTCPServer.allow_reuse_address = True
    socketserver.ThreadingTCPServer.daemon_threads = True
    with socketserver.ThreadingTCPServer((address, HTTP_PORT), WebHandler) as web:
        web.peers = peers
        web.serve_forever()


if __name__ == "__main__":
    main(*sys.argv[1:4])
