"""YAML sources whose every value remembers its file and line, so that a mistake can be pointed at."""

import uuid
from pathlib import Path

import yaml

MERGE_KEY = "<<"


class SourceError(Exception):
    """A mistake in a source. Its text reads `file:line: reason`."""


class Node:
    """One YAML value. A scalar stays text until it is asked for as something else, so `no` keeps its spelling."""

    def __init__(self, path, node):
        self._path = path
        self._node = node

    def error(self, reason):
        return SourceError(f"{self._path}:{self._node.start_mark.line + 1}: {reason}")

    @property
    def is_mapping(self):
        return isinstance(self._node, yaml.MappingNode)

    @property
    def is_list(self):
        return isinstance(self._node, yaml.SequenceNode)

    def text(self):
        if not isinstance(self._node, yaml.ScalarNode):
            raise self.error("expected a single value")
        return self._node.value

    def integer(self, low=0, high=0xFFFF):
        try:
            value = int(self.text(), 0)
        except ValueError:
            raise self.error(f"'{self.text()}' is not a number") from None
        if not low <= value <= high:
            raise self.error(f"{value} is outside {low} to {high}")
        return value

    def hex_bytes(self):
        try:
            return bytes.fromhex(self.text())
        except ValueError:
            raise self.error("expected pairs of hexadecimal digits") from None

    def guid(self):
        try:
            return uuid.UUID(self.text())
        except ValueError:
            raise self.error(f"'{self.text()}' is not a GUID") from None

    def choice(self, table):
        if self.text() not in table:
            raise self.error(f"'{self.text()}' is not one of: {', '.join(table)}")
        return table[self.text()]

    def items(self):
        """The members of a list. A lone value counts as a list of one."""
        return [Node(self._path, item) for item in self._node.value] if self.is_list else [self]

    def pairs(self):
        """The keys and values of a mapping, in order, and then those that `<<` adds. Keys must differ."""
        if not self.is_mapping:
            raise self.error("expected `key: value` pairs")
        pairs = {}
        for raw_key, value in self._node.value:
            key = Node(self._path, raw_key)
            if key.text() in pairs:
                raise key.error(f"'{key.text()}' is given twice")
            pairs[key.text()] = (key, Node(self._path, value))
        _, shared = pairs.pop(MERGE_KEY, (None, None))
        inherited = [(key, value) for key, value in shared.pairs() if key.text() not in pairs] if shared else []
        return [*pairs.values(), *inherited]

    def fields(self, required=(), optional=()):
        """A mapping as `Fields`, checked to have all required keys and no unknown one."""
        for key, _ in self.pairs():
            if key.text() not in (*required, *optional):
                raise key.error(f"unknown key '{key.text()}'; expected one of: {', '.join((*required, *optional))}")
        fields = Fields((key.text(), value) for key, value in self.pairs())
        for name in required:
            if name not in fields:
                raise self.error(f"'{name}' is missing")
        return fields


class Fields(dict):
    """The values of a mapping by key, with readers that give a default for a key that is absent."""

    def integer(self, key, default, **limits):
        return self[key].integer(**limits) if key in self else default

    def choice(self, key, table, default):
        return self[key].choice(table) if key in self else default

    def items_of(self, key):
        return self[key].items() if key in self else []

    def bounds(self, key, low, high):
        """A pair [least, most] between `low` and `high`, which also are the default."""
        values = [item.integer(low, high) for item in self.items_of(key)] if key in self else [low, high]
        if len(values) != 2 or values[0] > values[1]:
            raise self[key].error("expected [least, most]")
        return tuple(values)


def load(path):
    """The root value of a YAML file. An empty file is an empty mapping."""
    try:
        root = yaml.compose(Path(path).read_text(encoding="utf-8"), Loader=yaml.CBaseLoader)
    except OSError as error:
        raise SourceError(f"{path}:1: {error.strerror}") from None
    except yaml.MarkedYAMLError as error:
        raise SourceError(f"{path}:{error.problem_mark.line + 1}: {error.problem}") from None
    return Node(path, root or yaml.compose("{}"))
