"""The items of a form that have a question id."""

import struct
import zlib

from . import ifr, stores
from .expressions import compile_expression
from .ifr import Op, ValueType
from .statements import Item

FLAGS = {"read_only": 0x01, "interactive": 0x04, "reset": 0x10}
CHECKS = {"inconsistent_if": Op.INCONSISTENT_IF, "no_submit_if": Op.NO_SUBMIT_IF}
WIDTHS = {str(width): width for width in ifr.NUMBER_TYPES}
DISPLAYS = {"signed": 0x00, "decimal": 0x10, "hex": 0x20}
CLOCK_STORAGE = {"variable": 0x00, "clock": 0x10, "alarm": 0x20}
OPTION_DEFAULT_FLAGS = (0x10, 0x20)
CHECKBOX_DEFAULT_FLAGS = (0x01, 0x02)
NO_OFFSET = 0xFFFF
LARGEST_BYTE = 0xFF
BYTES_PER_CHARACTER = 2

# Without any default a question would be set to 0 when defaults are loaded.
OWN_VALUE_AS_DEFAULT = ifr.opcode(
    Op.DEFAULT,
    struct.pack("<HB", ifr.STANDARD_DEFAULTS, ValueType.OTHER),
    scope=ifr.opcode(Op.VALUE, scope=ifr.opcode(Op.THIS)),
)

# Stored favourites know a question by its id, so an id must not change when its neighbours do: it comes from the name.
FIRST_DERIVED_ID = 0x1000
DERIVED_ID_COUNT = 0xE000


class Question(Item):
    OPTIONAL = ("id", "prompt", "help", "flags", "at", "refresh", "refresh_group", "user_access", "raw", *CHECKS)
    OP = None

    @property
    def needs_default(self):
        return "default" in self.OPTIONAL

    @property
    def is_interactive(self):
        return bool(self.flags & FLAGS["interactive"])

    def __init__(self, kind, node, form, names):
        super().__init__(kind, node, form, names)
        self.id = self.fields.integer("id", FIRST_DERIVED_ID + zlib.crc32(self.name.encode()) % DERIVED_ID_COUNT, low=1)
        self.flags = sum({flag.choice(FLAGS) for flag in self.fields.items_of("flags")})
        self.named_values = {}
        self.width = 0
        # The standard and the manufacturing default as bytes, or empty.
        self.defaults = ()
        self._read()
        place = self.fields.get("at")
        self.store, self.offset = stores.find_place(place, self.width, names) if place else (None, NO_OFFSET)
        names.add_question(self)

    def _read(self):
        """Takes the keys of the question's own kind."""

    def _tail(self):
        """What follows the question header in the opcode."""
        return b""

    def _children(self):
        """What comes first in the question's scope."""
        return b""

    def _read_defaults(self, convert):
        if "default" in self.fields:
            standard = self.fields["default"]
            self.defaults = (convert(standard), convert(self.fields.get("manufacturing_default", standard)))

    def _default_opcodes(self, value_type):
        ids = (ifr.STANDARD_DEFAULTS, ifr.MANUFACTURING_DEFAULTS)
        bodies = (struct.pack("<HB", store, value_type) + value for store, value in zip(ids, self.defaults))
        return b"".join(ifr.opcode(Op.DEFAULT, body) for body in bodies)

    def _default_flags(self, value, flags):
        return sum(flag for flag, default in zip(flags, self.defaults) if default == value)

    def _opcodes(self):
        store_id = self.store.id if self.store else 0
        header = struct.pack("<5HB", self._prompt(), self._help(), self.id, store_id, self.offset, self.flags)
        return ifr.opcode(self.OP, header + self._tail(), self._children() + b"".join(self._extras()) or None)

    def _help(self):
        return self._string("help") if "help" in self.fields else self._names.strings.help_of(self.name, self.node)

    def _extras(self):
        if self.flags & FLAGS["read_only"] and self.needs_default and not self.defaults:
            yield OWN_VALUE_AS_DEFAULT
        for key, op in CHECKS.items():
            for check in self.fields.items_of(key):
                fields = check.fields(["when", "message"])
                message = ifr.words(self._names.string(fields["message"]))
                yield ifr.opcode(op, message, scope=compile_expression(fields["when"], self._names))
        if "refresh" in self.fields:
            yield ifr.opcode(Op.REFRESH, bytes([self.fields["refresh"].integer(1, LARGEST_BYTE)]))
        if "refresh_group" in self.fields:
            yield ifr.opcode(Op.REFRESH_ID, self.fields["refresh_group"].guid().bytes_le)
        if "raw" in self.fields:
            yield self.fields["raw"].hex_bytes()


class ValueQuestion(Question):
    OPTIONAL = (*Question.OPTIONAL, "default", "manufacturing_default")


class Numeric(ValueQuestion):
    OPTIONAL = (*ValueQuestion.OPTIONAL, "width", "range", "step", "display")
    OP = Op.NUMERIC

    def _read(self):
        self.width = self.fields.choice("width", WIDTHS, 1)
        self._display = self.fields.choice("display", DISPLAYS, DISPLAYS["decimal"])
        count = 1 << 8 * self.width
        low = -count // 2 if self._display == DISPLAYS["signed"] else 0
        self._range = self.fields.bounds("range", low, low + count - 1)
        self._step = self.fields.integer("step", 1, high=count - 1)
        self._read_defaults(lambda node: ifr.number(node.integer(*self._range), self.width))

    def _tail(self):
        limits = b"".join(ifr.number(value, self.width) for value in (*self._range, self._step))
        return bytes([ifr.NUMBER_TYPES[self.width] | self._display]) + limits

    def _children(self):
        return self._default_opcodes(ifr.NUMBER_TYPES[self.width])


class Selector(Question):
    """A word of a store that conditions can test and that loading defaults leaves alone. It has no texts."""

    REQUIRED = ("at",)
    OPTIONAL = ("id",)
    OP = Op.NUMERIC

    def _read(self):
        self.width = 2

    def _prompt(self):
        return self._names.string(None)

    def _help(self):
        return self._names.string(None)

    def _tail(self):
        return bytes([ValueType.UINT16 | DISPLAYS["decimal"]]) + ifr.words(0, 0xFFFF, 0)

    def _children(self):
        return OWN_VALUE_AS_DEFAULT


class OptionQuestion(ValueQuestion):
    """`options` is a list of strings numbered from 0, or maps each string to a value or to {value, suppress_if}."""

    REQUIRED = ("options",)
    OPTIONAL = (*ValueQuestion.OPTIONAL, "width")

    def _read_options(self):
        self._value_width = self.fields.choice("width", WIDTHS, 1)
        node = self.fields["options"]
        if node.is_mapping:
            self._options = [self._read_option(text, value) for text, value in node.pairs()]
        else:
            self._options = [(text, value, None) for value, text in enumerate(node.items())]
        self.named_values = {text.text(): value for text, value, _ in self._options}
        if not self._options or len(set(self.named_values.values())) != len(self._options):
            raise node.error("options must exist and differ in both name and value")

    def _read_option(self, text, node):
        fields = node.fields(["value"], ["suppress_if"]) if node.is_mapping else {"value": node}
        return text, fields["value"].integer(0, (1 << 8 * self._value_width) - 1), fields.get("suppress_if")

    def _children(self):
        return b"".join(self._option_opcodes(*option) for option in self._options)

    def _option_opcodes(self, text, number, condition):
        value, value_type = ifr.number(number, self._value_width), ifr.NUMBER_TYPES[self._value_width]
        flags = self._default_flags(value, OPTION_DEFAULT_FLAGS) | value_type
        option = ifr.opcode(Op.ONE_OF_OPTION, struct.pack("<HBB", self._names.string(text), flags, value_type) + value)
        if condition is None:
            return option
        return ifr.opcode(Op.SUPPRESS_IF, scope=compile_expression(condition, self._names) + option)


class OneOf(OptionQuestion):
    OP = Op.ONE_OF

    def _read(self):
        self._read_options()
        self.width = self._value_width
        self._read_defaults(lambda node: ifr.number(node.choice(self.named_values), self.width))

    def _tail(self):
        values = self.named_values.values()
        limits = b"".join(ifr.number(value, self.width) for value in (min(values), max(values), 0))
        return bytes([ifr.NUMBER_TYPES[self.width] | DISPLAYS["decimal"]]) + limits


class OrderedList(OptionQuestion):
    OPTIONAL = (*Question.OPTIONAL, "width")
    OP = Op.ORDERED_LIST

    def _read(self):
        self._read_options()
        self.width = len(self._options) * self._value_width

    def _tail(self):
        return bytes([len(self._options), 0])


class Checkbox(ValueQuestion):
    OP = Op.CHECKBOX

    def _read(self):
        self.width = 1
        self.named_values = {"off": 0, "on": 1}
        self._read_defaults(lambda node: bytes([node.choice(self.named_values)]))

    def _tail(self):
        return bytes([self._default_flags(b"\1", CHECKBOX_DEFAULT_FLAGS)])

    def _children(self):
        # The flags cannot say that "off" is a default.
        return self._default_opcodes(ValueType.BOOLEAN)


class TextQuestion(Question):
    REQUIRED = ("length",)

    def _read(self):
        self.length = self.fields.bounds("length", 0, LARGEST_BYTE)
        self.width = self.length[1] * BYTES_PER_CHARACTER


class String(TextQuestion):
    OP = Op.STRING

    def _tail(self):
        return bytes([*self.length, 0])


class Password(TextQuestion):
    OP = Op.PASSWORD

    def _tail(self):
        return ifr.words(*self.length)


class ClockQuestion(ValueQuestion):
    """A date or a time, kept by the clock unless it has a place. Its default is a list of three numbers."""

    OPTIONAL = (*ValueQuestion.OPTIONAL, "storage")
    TYPE = LAYOUT = LIMITS = None

    def _read(self):
        self.width = struct.calcsize(self.LAYOUT)
        self._read_defaults(self._read_value)

    def _read_value(self, node):
        if len(node.items()) != len(self.LIMITS):
            raise node.error(f"expected {len(self.LIMITS)} numbers")
        return struct.pack(self.LAYOUT, *(part.integer(*limits) for part, limits in zip(node.items(), self.LIMITS)))

    def _tail(self):
        usual = CLOCK_STORAGE["variable" if self.store else "clock"]
        return bytes([self.fields.choice("storage", CLOCK_STORAGE, usual)])

    def _children(self):
        return self._default_opcodes(self.TYPE)


class Date(ClockQuestion):
    OP, TYPE, LAYOUT, LIMITS = Op.DATE, ValueType.DATE, "<HBB", ((1900, 9999), (1, 12), (1, 31))


class Time(ClockQuestion):
    OP, TYPE, LAYOUT, LIMITS = Op.TIME, ValueType.TIME, "<BBB", ((0, 23), (0, 59), (0, 59))


class Action(Question):
    OPTIONAL = (*Question.OPTIONAL, "config")
    OP = Op.ACTION

    def _tail(self):
        return ifr.words(self._string("config") if "config" in self.fields else 0)


class Link(Question):
    """Leads to the form that `to` names, else to the form of its own name, else nowhere: to the form it stands on."""

    OPTIONAL = (*Question.OPTIONAL, "to", "question", "form_set")
    OP = Op.REF

    def target_id(self):
        if "form_set" in self.fields:
            return self.fields.integer("to", 0)
        return self.fields.choice("to", self._names.forms, self._names.forms.get(self.name, self.form)).id

    def _tail(self):
        if "form_set" in self.fields:
            question_id = self.fields.integer("question", 0)
            return ifr.words(self.target_id(), question_id) + self.fields["form_set"].guid().bytes_le
        if "question" in self.fields:
            return ifr.words(self.target_id(), self.fields["question"].choice(self._names.questions).id)
        return ifr.words(self.target_id())
