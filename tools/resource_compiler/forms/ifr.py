"""IFR opcodes and their encoding."""

import enum
import struct


class Op(enum.IntEnum):
    FORM = 0x01
    SUBTITLE = 0x02
    TEXT = 0x03
    ONE_OF = 0x05
    CHECKBOX = 0x06
    NUMERIC = 0x07
    PASSWORD = 0x08
    ONE_OF_OPTION = 0x09
    SUPPRESS_IF = 0x0A
    LOCKED = 0x0B
    ACTION = 0x0C
    RESET_BUTTON = 0x0D
    FORM_SET = 0x0E
    REF = 0x0F
    NO_SUBMIT_IF = 0x10
    INCONSISTENT_IF = 0x11
    EQ_ID_VAL = 0x12
    EQ_ID_ID = 0x13
    EQ_ID_VAL_LIST = 0x14
    AND = 0x15
    OR = 0x16
    NOT = 0x17
    GRAY_OUT_IF = 0x19
    DATE = 0x1A
    TIME = 0x1B
    STRING = 0x1C
    REFRESH = 0x1D
    DISABLE_IF = 0x1E
    TO_LOWER = 0x20
    TO_UPPER = 0x21
    ORDERED_LIST = 0x23
    VARSTORE = 0x24
    VARSTORE_NAME_VALUE = 0x25
    VARSTORE_EFI = 0x26
    END = 0x29
    MATCH = 0x2A
    EQUAL = 0x2F
    NOT_EQUAL = 0x30
    GREATER_THAN = 0x31
    GREATER_EQUAL = 0x32
    LESS_THAN = 0x33
    LESS_EQUAL = 0x34
    BITWISE_AND = 0x35
    BITWISE_OR = 0x36
    BITWISE_NOT = 0x37
    SHIFT_LEFT = 0x38
    SHIFT_RIGHT = 0x39
    ADD = 0x3A
    SUBTRACT = 0x3B
    MULTIPLY = 0x3C
    DIVIDE = 0x3D
    MODULO = 0x3E
    QUESTION_REF1 = 0x40
    UINT64 = 0x45
    TRUE = 0x46
    FALSE = 0x47
    TO_UINT = 0x48
    TO_BOOLEAN = 0x4A
    MID = 0x4B
    TOKEN = 0x4D
    STRING_REF1 = 0x4E
    CONDITIONAL = 0x50
    LENGTH = 0x56
    THIS = 0x58
    VALUE = 0x5A
    DEFAULT = 0x5B
    DEFAULTSTORE = 0x5C
    CATENATE = 0x5E
    GUID = 0x5F
    MODAL_TAG = 0x61
    REFRESH_ID = 0x62


class ValueType(enum.IntEnum):
    """The first four also are the size codes of numeric questions."""

    UINT8 = 0
    UINT16 = 1
    UINT32 = 2
    UINT64 = 3
    BOOLEAN = 4
    TIME = 5
    DATE = 6
    OTHER = 8


NUMBER_TYPES = {1: ValueType.UINT8, 2: ValueType.UINT16, 4: ValueType.UINT32, 8: ValueType.UINT64}

STANDARD_DEFAULTS = 0
MANUFACTURING_DEFAULTS = 1

HEADER_SIZE = 2
SCOPE_BIT = 0x80
LONGEST_OPCODE = 0x7F


class OpcodeTooLong(Exception):
    pass


def opcode(op, body=b"", scope=None):
    """One opcode. With a `scope`, that and the END that closes it follow."""
    length = HEADER_SIZE + len(body)
    if length > LONGEST_OPCODE:
        raise OpcodeTooLong(f"a {op.name} opcode cannot hold {length} bytes")
    if scope is None:
        return bytes([op, length]) + body
    return bytes([op, length | SCOPE_BIT]) + body + scope + opcode(Op.END)


def words(*values):
    return struct.pack(f"<{len(values)}H", *values)


def number(value, width):
    return value.to_bytes(width, "little", signed=value < 0)
