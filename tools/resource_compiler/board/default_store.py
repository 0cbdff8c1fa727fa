"""The images behind "StdDefaults" and "MfgDefaults": a run of NVAR records, one for each variable."""

import struct

HEADER = struct.Struct("<4sH3sB16s")
SIGNATURE = b"NVAR"
NO_NEWER_COPY = b"\xff\xff\xff"
ASCII_NAME = 0x02
GUID_IN_RECORD = 0x04
VALID = 0x80


def record(name, guid, data):
    body = name.encode("ascii") + b"\0" + data
    flags = VALID | GUID_IN_RECORD | ASCII_NAME
    return HEADER.pack(SIGNATURE, HEADER.size + len(body), NO_NEWER_COPY, flags, guid.bytes_le) + body


def image(variables, defaults):
    settings = [variable for variable in variables if variable and variable.has_defaults]
    return b"".join(record(v.store.name, v.store.guid, v.content(defaults)) for v in settings)
