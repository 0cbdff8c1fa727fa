"""Variable stores: where questions keep their values."""

import re
import struct

from . import ifr
from .ifr import Op

LONGEST_NAME = 39
NON_VOLATILE = 0x01
DEFAULT_ATTRIBUTES = 0x07
KINDS = {"buffer": Op.VARSTORE, "efi": Op.VARSTORE_EFI, "name_value": Op.VARSTORE_NAME_VALUE}
# These say nothing to IFR: they shape the board's setup data and first boot.
BOARD_KEYS = ("index", "use", "initial", "action")
PLACE = re.compile(r"(\w+)\[(.+)\]")


class Store:
    def __init__(self, key, node, default_id):
        self.name = key.text()
        self.node = key
        self.fields = node.fields(["guid"], ["kind", "size", "id", "attributes", *BOARD_KEYS])
        self.guid = self.fields["guid"].guid()
        self.kind = self.fields.choice("kind", KINDS, Op.VARSTORE)
        self.size = self.fields.integer("size", 0)
        self.id = self.fields.integer("id", default_id, low=1)
        self.attributes = self.fields.integer("attributes", DEFAULT_ATTRIBUTES)
        self.is_used = False
        if len(self.name) > LONGEST_NAME or not self.name.isascii():
            raise key.error(f"a store's name has at most {LONGEST_NAME} ASCII characters")

    def encode(self):
        guid, name = self.guid.bytes_le, self.name.encode() + b"\0"
        if self.kind == Op.VARSTORE:
            return ifr.opcode(self.kind, guid + ifr.words(self.id, self.size) + name)
        if self.kind == Op.VARSTORE_EFI:
            return ifr.opcode(self.kind, struct.pack("<H16sIH", self.id, guid, self.attributes, self.size) + name)
        return ifr.opcode(self.kind, ifr.words(self.id) + guid)


def find_place(node, width, names):
    """The store and offset that `Store[offset]` names. In a name/value store a string takes the offset's part."""
    match = PLACE.fullmatch(node.text())
    if not match or match[1] not in names.stores:
        raise node.error(f"'{node.text()}' is not Store[offset] with a known store")
    store = names.stores[match[1]]
    store.is_used = True
    if store.kind == Op.VARSTORE_NAME_VALUE:
        return store, names.strings.id_of(match[2], node)
    if not match[2].isdigit() or int(match[2]) + width > store.size:
        raise node.error(f"{width} bytes at {match[2]} do not fit into the {store.size} of '{store.name}'")
    return store, int(match[2])
