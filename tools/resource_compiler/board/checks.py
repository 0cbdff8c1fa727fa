"""What setup takes for granted about a board's forms. A board that breaks one of these does not build."""

import itertools
import uuid

from ..forms import questions
from ..forms.ifr import Op
from .setup_fields import check_store_fields
from .variables import Use

FORM_SET = uuid.UUID("7B59104A-C00D-4158-87FF-F04D6396A915")
SETUP_CLASS = 1
ROOT_FORM = 10001
TAB_FORMS = (10003, 10004, 10009, 10010, 10013, 10015, 10017, 10018)

FIXED_INDICES = {
    "Setup": 0,
    "PlatformLang": 1,
    "Timeout": 2,
    "UserDefaults": 3,
    "DriverEntries": 4,
    "OLMKRASetup": 5,
    "IDESecDev": 6,
    "BootOrder": 7,
    "LegacyDevOrder": 8,
    "DeleteBootOption": 9,
    "DeleteBootOptionRows": 10,
    "BootManager": 11,
    "BootNowCount": 12,
    "LegacyDev": 13,
    "LegacyGroup": 15,
    "DynamicPageCount": 18,
    "DriverManager": 22,
    "DriverOrder": 23,
    "DeleteDriverOptionRows": 24,
    "DeleteDriverOption": 25,
}
FIXED_SIZES = {"OLMKRASetup": 81, "IDESecDev": 146}
RESET_PENDING_STORE_ID = 0xF017

PASSWORD_STORE = "OLMKRASetup"
PASSWORD_LENGTH = 20
WITHOUT_WIDGET = (Op.ORDERED_LIST,)


def check_board(form_set, variables, store_layouts):
    variables = [variable for variable in variables if variable]
    _check_forms(form_set)
    _check_fixed_stores(form_set, variables)
    check_store_fields(store_layouts, variables, form_set.names.questions.values())
    _check_actions(variables)
    for variable in variables:
        _check_layout(variable)
    for question in form_set.names.questions.values():
        _check_question(question)


def _check_forms(form_set):
    fields = form_set.fields
    if (form_set.guid, fields.integer("class", 0), fields.integer("subclass", 0)) != (FORM_SET, SETUP_CLASS, 0):
        raise form_set.node.error(f"the board's form set is {str(FORM_SET).upper()}, of class {SETUP_CLASS}")
    ids = [form.id for form in form_set.names.forms.values()]
    if ids[:1] != [ROOT_FORM]:
        raise fields["forms"].error(f"the first form must be the root, id {ROOT_FORM}")
    for form_id in TAB_FORMS:
        if form_id not in ids:
            raise fields["forms"].error(f"setup needs a form with id {form_id}")


def _check_fixed_stores(form_set, variables):
    by_name = {variable.store.name: variable for variable in variables}
    for name in (*FIXED_INDICES, *FIXED_SIZES):
        if name not in by_name:
            raise form_set.node.error(f"setup needs a store '{name}'")
    for name, variable in by_name.items():
        if FIXED_INDICES.get(name, variable.index) != variable.index:
            raise variable.store.node.error(f"'{name}' must have index {FIXED_INDICES[name]}")
        if FIXED_SIZES.get(name, variable.store.size) != variable.store.size:
            raise variable.store.node.error(f"'{name}' must have {FIXED_SIZES[name]} bytes")
    if not any(variable.store.id == RESET_PENDING_STORE_ID for variable in variables):
        raise form_set.node.error(f"setup needs a store with id 0x{RESET_PENDING_STORE_ID:X}")


def _check_actions(variables):
    actors = [variable.store for variable in variables if "action" in variable.store.fields]
    for first, second in itertools.combinations(actors, 2):
        if first.guid == second.guid:
            raise second.node.error(f"actions are found by GUID, and '{first.name}' has this one")


def _check_layout(variable):
    # A selector only reads the word that conditions test, so it may lie inside another question.
    stored = [question for question in variable.questions if not isinstance(question, questions.Selector)]
    by_offset = sorted(stored, key=lambda question: question.offset)
    for first, second in itertools.pairwise(by_offset):
        if first.offset + first.width > second.offset:
            raise second.node.error(f"'{second.name}' overlaps '{first.name}' in '{variable.store.name}'")
    for question in variable.questions:
        if variable.use is Use.SETTING and question.needs_default and not question.defaults:
            raise question.node.error(f"'{question.name}' needs a default")


def _check_question(question):
    if question.OP in WITHOUT_WIDGET:
        raise question.node.error("graphical setup cannot show this kind of question")
    if isinstance(question, questions.Password) and question.store and question.store.name == PASSWORD_STORE:
        if question.length[0] == 0 or question.length[1] != PASSWORD_LENGTH or question.flags:
            raise question.node.error(f"a setup password has no flags and a length from 1 or more to {PASSWORD_LENGTH}")
