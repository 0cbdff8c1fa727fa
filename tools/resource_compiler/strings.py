"""A folder of strings: one `name: "text"` file for each language, `neutral.yaml` and `pinned_ids.yaml`."""

import re
from pathlib import Path

from . import hii, source

ENGLISH = "en-US"
LANGUAGES = (ENGLISH, "fr-FR", "de-DE", "es-ES", "ru-RU", "ja-JP", "ko-KR", "zh-Hans", "zh-Hant")

NAME = re.compile(r"[a-z][a-z0-9_]*")
# A blank is no flag here, so that "50 % of" is plain text.
FORMAT_SPECIFIER = re.compile(r"%(?:%|[-+0-9.*]*[lL]?[sSacdugrxX])")
EMPTY = "empty"
LAST_ID = 0xFFFE
LINE_BREAKS = "\r\n"


class StringTable:
    """Every string of a folder in every language, checked against the English, with its id."""

    def __init__(self, folder):
        folder = Path(folder)
        neutral = _read(folder / "neutral.yaml")
        translations = {language: _read(folder / f"{language}.yaml") for language in LANGUAGES}
        for language, texts in translations.items():
            _check_translation(language, texts, translations[ENGLISH], neutral)
        self._nodes = {language: texts | neutral for language, texts in translations.items()}
        self.ids = _assign_ids(self._nodes[ENGLISH], _read(folder / "pinned_ids.yaml"))
        self._rewritten = _rewritten_ids(self.ids, neutral, translations[ENGLISH])

    def id_of(self, name, where):
        if name not in self.ids:
            raise where.error(f"there is no string '{name}'")
        return self.ids[name]

    def help_of(self, name, where):
        return self.id_of(f"{name}_help", where)

    def empty_id(self):
        return self.ids[EMPTY]

    def characters(self):
        return {character for node in self._all_nodes() for character in node.text()} - set(LINE_BREAKS)

    def require_glyphs(self, available, font_name):
        for node in self._all_nodes():
            for character in node.text():
                if character not in available and character not in LINE_BREAKS:
                    raise node.error(f"{font_name} has no glyph for U+{ord(character):04X} '{character}'")

    def texts(self, language):
        """{id: text} of one language."""
        return {self.ids[name]: node.text() for name, node in self._nodes[language].items()}

    def packages(self):
        return [hii.string_package(language, self.texts(language), self._rewritten) for language in self._nodes]

    def _all_nodes(self):
        return (node for nodes in self._nodes.values() for node in nodes.values())


class LiteralStrings:
    """Stands in for a table in a form source that needs no translation: every name is its own English text."""

    def __init__(self):
        self._ids = {"English": hii.LANGUAGE_NAME_ID}

    def id_of(self, name, where):
        return self._ids.setdefault(name, len(self._ids) + 1)

    def help_of(self, name, where):
        return self.empty_id()

    def empty_id(self):
        return self.id_of("", None)

    def packages(self):
        return [hii.string_package(ENGLISH, {string_id: text for text, string_id in self._ids.items()})]


def _read(path):
    pairs = source.load(path).pairs()
    for key, _ in pairs:
        if not NAME.fullmatch(key.text()):
            raise key.error(f"'{key.text()}' is not a lower_case name")
    return {key.text(): value for key, value in pairs}


def _check_translation(language, texts, english, neutral):
    for name, node in english.items():
        if name not in texts:
            raise node.error(f"'{name}' has no {language} translation")
    for name, node in texts.items():
        if name in neutral:
            raise node.error(f"'{name}' is also a neutral string")
        if name not in english:
            raise node.error(f"'{name}' is not an English string")
        if FORMAT_SPECIFIER.findall(node.text()) != FORMAT_SPECIFIER.findall(english[name].text()):
            raise node.error(f"the format specifiers of '{name}' differ from the English")


def _rewritten_ids(ids, neutral, english):
    """The placeholders, and the texts whose conversions are filled in where they stand."""
    filled = (name for name, node in english.items() if FORMAT_SPECIFIER.search(node.text()))
    return frozenset(ids[name] for name in [*neutral, *filled])


def _assign_ids(names, pins):
    """Pinned strings get their ids; the others follow the highest of those."""
    ids = {}
    for name, node in pins.items():
        if name not in names:
            raise node.error(f"there is no string '{name}'")
        string_id = node.integer(1, LAST_ID)
        if string_id in ids.values():
            raise node.error(f"id {string_id} is taken")
        ids[name] = string_id
    free = [name for name in names if name not in ids]
    return ids | {name: string_id for string_id, name in enumerate(free, max(ids.values(), default=0) + 1)}
