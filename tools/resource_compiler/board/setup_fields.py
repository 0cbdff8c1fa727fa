"""The bytes of "Setup" that the driver reads by their place, as its header declares them, held against the forms."""

import re
import uuid
from dataclasses import dataclass

from .. import output
from ..source import SourceError

STORE = "Setup"
GUID = re.compile(r'kBoardSetupGuid = "([0-9A-Fa-f-]+)"_guid;')
SIZE = re.compile(r"kBoardSetupSize = (\d+);")
FIELD = re.compile(r"inline constexpr SetupField (k\w+)\{(\d+), (\d+)\};")


@dataclass(frozen=True)
class Field:
    name: str  # The constant's, which is kFastBoot for the question fast_boot.
    offset: int
    size: int

    @property
    def end(self):
        return self.offset + self.size

    @property
    def text(self):
        return f"{STORE}[{self.offset}]" + (f" ({self.size} bytes)" if self.size != 1 else "")


@dataclass(frozen=True)
class SetupLayout:
    guid: uuid.UUID
    size: int
    fields: tuple


def read_layout(path):
    text = path.read_text()
    guid, size = GUID.search(text), SIZE.search(text)
    fields = tuple(Field(name, int(offset), int(size)) for name, offset, size in FIELD.findall(text))
    if not guid or not size or not fields:
        raise SourceError(f"{path}: cannot find the GUID, the size and the fields of '{STORE}'")
    return SetupLayout(uuid.UUID(guid[1]), int(size[1]), fields)


def check_setup_fields(layout, variable, questions):
    """Each field that a question is named after holds that question, and no other question covers a field."""
    store = variable.store
    if store.guid != layout.guid:
        raise store.node.error(f"'{STORE}' must have the GUID {str(layout.guid).upper()}")
    if store.size != layout.size:
        raise store.node.error(f"'{STORE}' must have {layout.size} bytes")
    by_name = {output.constant_name(question.name): question for question in questions}
    for field in layout.fields:
        question = by_name.get(field.name)
        if question and (question.store, question.offset, question.width) != (store, field.offset, field.size):
            raise question.node.error(f"setup reads '{question.name}' at {field.text}")
        for other in variable.questions:
            if other is not question and other.offset < field.end and field.offset < other.offset + other.width:
                raise other.node.error(f"'{other.name}' covers {field.text}, which setup keeps as {field.name}")
