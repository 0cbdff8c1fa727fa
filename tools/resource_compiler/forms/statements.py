"""The items of a form that hold no value, and what all items share."""

from . import ifr
from .expressions import compile_expression
from .ifr import Op

CONDITIONS = {"suppress_if": Op.SUPPRESS_IF, "gray_out_if": Op.GRAY_OUT_IF, "disable_if": Op.DISABLE_IF}


class Item:
    """One entry of an `items` list. Its first key tells its kind and gives its name."""

    REQUIRED = ()
    OPTIONAL = ()

    def __init__(self, kind, node, form, names):
        self.node = node
        self.form = form
        self.fields = node.fields([kind, *self.REQUIRED], [*self.OPTIONAL, *CONDITIONS])
        self._head = self.fields[kind]
        self._names = names

    @property
    def name(self):
        return self._head.text()

    def encode(self):
        """The item inside its conditions, of which the first in the source is the outermost."""
        try:
            code = self._opcodes()
            for key in reversed([key for key in self.fields if key in CONDITIONS]):
                code = ifr.opcode(CONDITIONS[key], scope=compile_expression(self.fields[key], self._names) + code)
            return code
        except ifr.OpcodeTooLong as error:
            raise self.node.error(str(error)) from None

    def _opcodes(self):
        raise NotImplementedError

    def _string(self, key):
        return self._names.string(self.fields.get(key))

    def _prompt(self):
        return self._names.string(self.fields.get("prompt", self._head))


class Subtitle(Item):
    def _opcodes(self):
        return ifr.opcode(Op.SUBTITLE, ifr.words(self._prompt(), 0) + bytes(1))


class Text(Item):
    OPTIONAL = ("help", "value")

    def _opcodes(self):
        return ifr.opcode(Op.TEXT, ifr.words(self._prompt(), self._string("help"), self._string("value")))


class ResetButton(Item):
    OPTIONAL = ("help", "defaults")

    def _opcodes(self):
        defaults = self.fields.integer("defaults", ifr.STANDARD_DEFAULTS)
        return ifr.opcode(Op.RESET_BUTTON, ifr.words(self._prompt(), self._string("help"), defaults), scope=b"")


class Raw(Item):
    """Opcodes in hexadecimal, for what the language has no word for."""

    def _opcodes(self):
        return self._head.hex_bytes()


class Group(Item):
    """Several items under the same conditions."""

    def __init__(self, kind, node, form, names):
        super().__init__(kind, node, form, names)
        self._items = form.read_items(self._head)

    def _opcodes(self):
        return b"".join(item.encode() for item in self._items)
