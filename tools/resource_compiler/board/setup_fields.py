"""The bytes of the board's variables that the driver reads by their place, as its headers declare them, held against
the forms."""

import re
import uuid
from dataclasses import dataclass, field

from .. import output
from ..source import SourceError

STORE = "Setup"
GUID = re.compile(r'inline constexpr Guid (k\w+) = "([0-9A-Fa-f-]+)"_guid;')
VARIABLE = re.compile(r'inline constexpr VariableId k\w+\{u"(\w+)", (?:"([0-9A-Fa-f-]+)"_guid|(?:\w+::)*(k\w+))\};')
SIZE = re.compile(r"inline constexpr size_t k\w+Size = (\d+);")
FIELD = re.compile(r"inline constexpr SetupField (k\w+)\{(\d+), (\d+)\};")


@dataclass(frozen=True)
class Field:
    store: str
    name: str  # The constant's, which is kFastBoot for the question fast_boot.
    offset: int
    size: int

    @property
    def end(self):
        return self.offset + self.size

    @property
    def text(self):
        return f"{self.store}[{self.offset}]" + (f" ({self.size} bytes)" if self.size != 1 else "")


@dataclass
class StoreLayout:
    """A GUID or a size that the header does not give is not checked."""

    store: str
    guid: uuid.UUID | None = None
    size: int | None = None
    fields: list = field(default_factory=list)


def read_layouts(*paths):
    """Each variable line begins a layout, and the size and field lines below it in its file belong to it."""
    texts = {path: path.read_text().splitlines() for path in paths}
    guids = {match[1]: match[2] for lines in texts.values() for line in lines if (match := GUID.search(line))}
    layouts = []
    for path, lines in texts.items():
        current = None
        for line in lines:
            if variable := VARIABLE.search(line):
                guid = variable[2] or guids.get(variable[3])
                current = StoreLayout(variable[1], uuid.UUID(guid) if guid else None)
                layouts.append(current)
            elif size := SIZE.search(line):
                _below_a_variable(current, path, line).size = int(size[1])
            elif place := FIELD.search(line):
                layout = _below_a_variable(current, path, line)
                layout.fields.append(Field(layout.store, place[1], int(place[2]), int(place[3])))
    setup = next((layout for layout in layouts if layout.store == STORE), None)
    if not setup or not setup.guid or not setup.size or not setup.fields:
        raise SourceError(f"{', '.join(map(str, paths))}: cannot find the GUID, the size and the fields of '{STORE}'")
    return layouts


def _below_a_variable(layout, path, line):
    if layout is None:
        raise SourceError(f"{path}: '{line.strip()}' stands below no variable on one line")
    return layout


def check_store_fields(layouts, variables, questions):
    """Setup must be there; another variable of the headers is checked where the forms declare it."""
    by_name = {variable.store.name: variable for variable in variables}
    questions = list(questions)
    for layout in layouts:
        if variable := by_name.get(layout.store):
            _check_fields(layout, variable, questions)


def _check_fields(layout, variable, questions):
    """Each field that a question is named after holds that question, and no other question covers a field."""
    store = variable.store
    if layout.guid and store.guid != layout.guid:
        raise store.node.error(f"'{layout.store}' must have the GUID {str(layout.guid).upper()}")
    if layout.size and store.size != layout.size:
        raise store.node.error(f"'{layout.store}' must have {layout.size} bytes")
    by_name = {output.constant_name(question.name): question for question in questions}
    for place in layout.fields:
        question = by_name.get(place.name)
        if question and (question.store, question.offset, question.width) != (store, place.offset, place.size):
            raise question.node.error(f"setup reads '{question.name}' at {place.text}")
        for other in variable.questions:
            if other is not question and other.offset < place.end and place.offset < other.offset + other.width:
                raise other.node.error(f"'{other.name}' covers {place.text}, which setup keeps as {place.name}")
