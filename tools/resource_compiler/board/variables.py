"""The variable list of the setup data, and the contents with which the board creates its variables."""

import enum

from ..forms.stores import NON_VOLATILE

# Setup treats every index below this one in a way of its own, so other drivers' variables must not land there.
LEAST_VARIABLE_COUNT = 55
LARGEST_INDEX = 298
LONGEST_PATH_LIST = 39

ACTION_KINDS = {
    "boot_entry": 1,
    "table": 2,
    "driver_callback": 3,
    "language": 5,
    "legacy_group": 7,
    "drive": 8,
    "other_pages": 14,
    "driver_health": 16,
    "controller_health": 17,
    "driver_options": 18,
}


class Use(enum.Enum):
    SETTING = "setting"
    CONSTANT = "constant"
    MANAGED = "managed"
    EXTERNAL = "external"


class Variable:
    """A store with what only the board says about it."""

    def __init__(self, store, questions):
        if "index" not in store.fields:
            raise store.node.error("'index' is missing")
        self.store = store
        self.index = store.fields["index"].integer(high=LARGEST_INDEX)
        self.use = store.fields.choice("use", {use.value: use for use in Use}, Use.SETTING)
        self.questions = [question for question in questions if question.store is store]
        self.action_kind, self.action_paths = _read_action(store.fields.get("action"))

    @property
    def is_created_by_board(self):
        return self.use in (Use.SETTING, Use.CONSTANT)

    @property
    def is_saved(self):
        return self.use in (Use.SETTING, Use.MANAGED)

    @property
    def has_defaults(self):
        return self.use is Use.SETTING and bool(self.store.attributes & NON_VOLATILE)

    def content(self, defaults):
        """The variable with the standard or the manufacturing defaults in it."""
        content = bytearray(self.store.size)
        for offset, data in self._initial_bytes():
            content[offset : offset + len(data)] = data
        for question in self.questions:
            if question.defaults:
                content[question.offset : question.offset + question.width] = question.defaults[defaults]
        return bytes(content)

    def _initial_bytes(self):
        for offset, node in self.store.fields["initial"].pairs() if "initial" in self.store.fields else []:
            data = bytes(item.integer(high=0xFF) for item in node.items())
            yield offset.integer(high=self.store.size - len(data)), data


def _read_action(node):
    if node is None:
        return 0, ""
    if not node.is_mapping:
        return node.choice(ACTION_KINDS), ""
    paths = "|".join(path.text() for path in node.fields(["paths"])["paths"].items())
    if len(paths) > LONGEST_PATH_LIST:
        raise node.error(f"the paths and their separators have at most {LONGEST_PATH_LIST} characters")
    return 0, paths


def read_variables(form_set):
    """The variables by index; None stands in the gaps."""
    by_index = {}
    for store in form_set.names.stores.values():
        variable = Variable(store, form_set.names.questions.values())
        if variable.index in by_index:
            raise store.node.error(f"'{by_index[variable.index].store.name}' has index {variable.index} too")
        by_index[variable.index] = variable
    return [by_index.get(index) for index in range(max([LEAST_VARIABLE_COUNT - 1, *by_index]) + 1)]
