"""The C++ tables on which the board's forms driver and the setup-data compiler are built."""

import json

from .. import output
from ..forms import ifr
from ..strings import LANGUAGES

USER_ACCESS = {"grayed": "kGrayed", "hidden": "kHidden"}


def ids_header(form_set, strings):
    names = form_set.names
    groups = {
        "strings": [output.id_constant(name, value) for name, value in sorted(strings.ids.items())],
        "questions": [output.id_constant(name, question.id) for name, question in names.questions.items()],
        "options": [option for question in names.questions.values() for option in _options(question)],
        "defaults": [_default(question) for question in names.questions.values() if question.defaults],
        "places": [_place(question) for question in names.questions.values() if question.store],
    }
    lines = [line for name, constants in groups.items() for line in (f"namespace {name} {{", *constants, "}")]
    lines.append(f"inline constexpr const char* kLanguages[] = {{{', '.join(map(json.dumps, LANGUAGES))}}};")
    return output.header("Ids in the board's forms.", "velk::board", lines, ["board/setup/form_tables.h"])


def _options(question):
    """Callbacks need the values of interactive questions."""
    values = question.named_values if question.is_interactive else {}
    return [output.id_constant(f"{question.name}_{name}", value) for name, value in values.items()]


def _default(question):
    value = int.from_bytes(question.defaults[ifr.STANDARD_DEFAULTS], "little")
    return f"inline constexpr uint64_t {output.constant_name(question.name)} = {value}u;"


def _place(question):
    store = question.store
    fields = f"{{{_text(store.name)}, {output.guid_literal(store.guid)}}}, {question.offset}, {question.width}"
    return f"inline constexpr Place {output.constant_name(question.name)}{{{fields}}};"


def tables_header(form_set, variables):
    present = [variable for variable in variables if variable]
    contents = [
        output.byte_array(f"content_{variable.index}", variable.content(ifr.STANDARD_DEFAULTS))
        for variable in present
        if variable.is_created_by_board
    ]
    restricted = [question for question in form_set.names.questions.values() if "user_access" in question.fields]
    lines = [
        *contents,
        f"inline constexpr size_t kVariableCount = {len(variables)};",
        _table("Store", "kStores", [_store(variable) for variable in present]),
        _table("Restriction", "kRestrictions", [_restriction(question) for question in restricted]),
    ]
    return output.header("The stores of the board's forms.", "velk::board", lines, ["board/setup/form_tables.h"])


def _table(row_type, name, rows):
    body = "".join(f"    {{{row}}},\n" for row in rows)
    return f"inline constexpr std::array<{row_type}, {len(rows)}> {name}{{{{\n{body}}}}};"


def _store(variable):
    store = variable.store
    fields = {
        "variable": f"{{{_text(store.name)}, {output.guid_literal(store.guid)}}}",
        "index": variable.index,
        "id": store.id,
        "size": store.size,
        "attributes": store.attributes,
        "is_efi_store": json.dumps(store.kind == ifr.Op.VARSTORE_EFI),
        "is_saved": json.dumps(variable.is_saved),
        "first_content": f"kContent{variable.index}" if variable.is_created_by_board else "{}",
        "action_kind": variable.action_kind,
        "action_paths": _text(variable.action_paths),
    }
    return ", ".join(f".{name} = {value}" for name, value in fields.items())


def _restriction(question):
    return f"{question.id}, UserAccess::{question.fields['user_access'].choice(USER_ACCESS)}"


def _text(text):
    return "u" + json.dumps(text)
