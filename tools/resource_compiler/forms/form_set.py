"""A form set: its stores, its forms and the names by which they refer to each other."""

import struct
import uuid
from pathlib import Path

from .. import hii, source
from . import ifr, questions, statements
from .ifr import Op
from .stores import Store

ITEM_KINDS = {
    "subtitle": statements.Subtitle,
    "text": statements.Text,
    "reset_button": statements.ResetButton,
    "group": statements.Group,
    "raw": statements.Raw,
    "one_of": questions.OneOf,
    "checkbox": questions.Checkbox,
    "numeric": questions.Numeric,
    "selector": questions.Selector,
    "string": questions.String,
    "password": questions.Password,
    "date": questions.Date,
    "time": questions.Time,
    "ordered_list": questions.OrderedList,
    "action": questions.Action,
    "link": questions.Link,
}
FORM_FLAGS = {"modal": Op.MODAL_TAG, "locked": Op.LOCKED}

PLATFORM_SETUP_CLASS = uuid.UUID("93039971-8545-4B04-B45E-32EB8326040E")
CLASS_EXTENSION = uuid.UUID("0F0B1735-87A0-4193-B266-538C38AF48CE")
CLASS_EXTENSION_CODES = {"class": 3, "subclass": 4}
CLASS_GUID_COUNT = 1


class Names:
    """Everything that a source can refer to by name."""

    def __init__(self, strings):
        self.strings = strings
        self.constants = {}
        self.stores = {}
        self.forms = {}
        self.questions = {}

    def string(self, node):
        """The id of the string that `node` names; the empty string's when there is no node."""
        return self.strings.id_of(node.text(), node) if node else self.strings.empty_id()

    def add_store(self, store):
        _add(self.stores, store)

    def add_form(self, form):
        _add(self.forms, form)

    def add_question(self, question):
        _add(self.questions, question)


def _add(table, entry):
    if entry.name in table:
        raise entry.node.error(f"the name '{entry.name}' is taken")
    for other in table.values():
        if other.id == entry.id:
            raise entry.node.error(f"'{other.name}' has id {entry.id} too; give this one another `id`")
    table[entry.name] = entry


class Form:
    def __init__(self, node, names):
        self._fields = node.fields(["form", "id"], ["title", "flags", "items"])
        self._names = names
        self.node = node
        self.name = self._fields["form"].text()
        self.id = self._fields["id"].integer()
        names.add_form(self)
        self._items = self.read_items(self._fields["items"]) if "items" in self._fields else []

    def read_items(self, node):
        return [self._read_item(item) for item in node.items()]

    def _read_item(self, node):
        if not node.pairs():
            raise node.error("an item is empty")
        kind = node.pairs()[0][0]
        return kind.choice(ITEM_KINDS)(kind.text(), node, self, self._names)

    def encode(self):
        title = self._names.string(self._fields.get("title", self._fields["form"]))
        flags = [ifr.opcode(flag.choice(FORM_FLAGS)) for flag in self._fields.items_of("flags")]
        items = [item.encode() for item in self._items]
        return ifr.opcode(Op.FORM, ifr.words(self.id, title), b"".join(flags + items))


class FormSet:
    """Reads the source at `path`. Where stores or forms are expected, a file name stands for that file's content."""

    def __init__(self, path, strings):
        self._folder = Path(path).parent
        self.node = source.load(path)
        optional = ["help", "class_guid", "constants", "stores", *CLASS_EXTENSION_CODES]
        self.fields = self.node.fields(["form_set", "title", "forms"], optional)
        self.guid = self.fields["form_set"].guid()
        self.names = Names(strings)
        self._read_constants()
        self._read_stores()
        for entry in self.fields["forms"].items():
            for node in self._included(entry).items():
                Form(node, self.names)

    def _included(self, node):
        return node if node.is_mapping else source.load(self._folder / node.text())

    def _read_constants(self):
        if "constants" in self.fields:
            self.names.constants = {key.text(): value.integer() for key, value in self.fields["constants"].pairs()}

    def _read_stores(self):
        if "stores" in self.fields:
            for default_id, (key, node) in enumerate(self._included(self.fields["stores"]).pairs(), 1):
                self.names.add_store(Store(key, node, default_id))

    def package(self):
        """The forms package. It declares only the stores that questions use."""
        title, help_text = self.names.string(self.fields["title"]), self.names.string(self.fields.get("help"))
        class_guid = self.fields["class_guid"].guid() if "class_guid" in self.fields else PLATFORM_SETUP_CLASS
        head = struct.pack("<16sHHB16s", self.guid.bytes_le, title, help_text, CLASS_GUID_COUNT, class_guid.bytes_le)
        stores = [store.encode() for store in self.names.stores.values() if store.is_used]
        forms = [form.encode() for form in self.names.forms.values()]
        body = b"".join([*self._classes(), *self._default_stores(), *stores, *forms])
        return hii.package(hii.FORMS_PACKAGE, ifr.opcode(Op.FORM_SET, head, body))

    def _classes(self):
        for key, code in CLASS_EXTENSION_CODES.items():
            if key in self.fields:
                value = self.fields[key].integer()
                yield ifr.opcode(Op.GUID, struct.pack("<16sBH", CLASS_EXTENSION.bytes_le, code, value))

    def _default_stores(self):
        for defaults in (ifr.STANDARD_DEFAULTS, ifr.MANUFACTURING_DEFAULTS):
            yield ifr.opcode(Op.DEFAULTSTORE, ifr.words(self.names.string(None), defaults))
