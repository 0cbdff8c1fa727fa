"""The non-volatile UEFI variables in the machine's flash image."""

import struct
import uuid
from dataclasses import dataclass

GLOBAL_VARIABLES = "8BE4DF61-93CA-11D2-AA0D-00E098032B8C"
NON_VOLATILE_BOOT_AND_RUNTIME = 7

VOLUME_HEADER_LENGTH = struct.Struct("<48xH")
STORE_HEADER = struct.Struct("<16xI8x")  # The size of the store.
# Marker, state, attributes, sizes of name and data, vendor. The fields of authenticated writes are skipped.
RECORD_HEADER = struct.Struct("<HBxI28xII16s")
RECORD_MARKER = 0x55AA
RECORD_ALIGNMENT = 4
STATE_OFFSET = 2
# An update appends a record, and retires the old one by clearing bits of its state.
STATE_VALID, STATE_BEING_REPLACED, STATE_DELETED = 0x3F, 0x3E, 0x3C


@dataclass(frozen=True)
class Variable:
    name: str
    vendor: uuid.UUID
    attributes: int
    data: bytes

    def is_named(self, name, vendor):
        return self.name == name and (vendor is None or self.vendor == uuid.UUID(str(vendor)))


class Flash:
    """One reading of the image. `records` maps offsets to the variables in force; `free` is where the next goes."""

    def __init__(self, data):
        self.data = bytearray(data)
        (start,) = VOLUME_HEADER_LENGTH.unpack_from(data)
        self.end = start + STORE_HEADER.unpack_from(data, start)[0]
        self.free = start + STORE_HEADER.size
        self.records = {}
        while self.free + RECORD_HEADER.size <= self.end and self._read_record():
            pass

    def _read_record(self):
        marker, state, attributes, name_size, data_size, vendor = RECORD_HEADER.unpack_from(self.data, self.free)
        if marker != RECORD_MARKER:
            return False
        body = bytes(self.data[self.free + RECORD_HEADER.size :][: name_size + data_size])
        if state in (STATE_VALID, STATE_BEING_REPLACED):
            name = body[:name_size].decode("utf-16-le").rstrip("\0")
            self.records[self.free] = Variable(name, uuid.UUID(bytes_le=vendor), attributes, body[name_size:])
        size = RECORD_HEADER.size + len(body)
        self.free += size + -size % RECORD_ALIGNMENT
        return True

    def retire(self, name, vendor):
        for offset, variable in self.records.items():
            if variable.is_named(name, vendor):
                self.data[offset + STATE_OFFSET] = STATE_DELETED

    def append(self, variable):
        name = f"{variable.name}\0".encode("utf-16-le")
        fields = (variable.attributes, len(name), len(variable.data), variable.vendor.bytes_le)
        record = RECORD_HEADER.pack(RECORD_MARKER, STATE_VALID, *fields) + name + variable.data
        if self.free + len(record) > self.end:
            raise OSError("the variable store is full")
        self.data[self.free : self.free + len(record)] = record


class VariableStore:
    """Read at any time; write only while the machine is off. A `vendor` of None stands for any."""

    def __init__(self, path):
        self.path = path

    def all(self):
        records = Flash(self.path.read_bytes()).records.values()
        return list({(variable.name, variable.vendor): variable for variable in records}.values())

    def find(self, name, vendor=None):
        return next((variable for variable in self.all() if variable.is_named(name, vendor)), None)

    def read(self, name, vendor=None):
        """The data, or None when there is no such variable."""
        variable = self.find(name, vendor)
        return variable and variable.data

    def write(self, name, vendor, data, attributes=NON_VOLATILE_BOOT_AND_RUNTIME):
        flash = Flash(self.path.read_bytes())
        flash.retire(name, vendor)
        flash.append(Variable(name, uuid.UUID(str(vendor)), attributes, bytes(data)))
        self.path.write_bytes(flash.data)

    def delete(self, name, vendor=None):
        flash = Flash(self.path.read_bytes())
        flash.retire(name, vendor)
        self.path.write_bytes(flash.data)
