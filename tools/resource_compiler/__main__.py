"""The command line. Each command works out all of its outputs before it writes one, so a mistake leaves none."""

import argparse
import sys
import uuid
from pathlib import Path

from . import console_font, fonts, hii, output, pictures
from .board import default_store, tables
from .board.checks import check_board
from .board.setup_fields import read_layouts
from .board.variables import read_variables
from .forms import ifr
from .forms.form_set import FormSet
from .source import SourceError
from .strings import LiteralStrings, StringTable

DRIVER_PACKAGE_LIST = uuid.UUID("6F0B3C52-94D1-4E7A-A8C3-51E7D20B9F46")


def compile_strings(out, folder):
    """The driver's package list and the names of its strings."""
    strings = StringTable(folder)
    names = [output.id_constant(name, value) for name, value in sorted(strings.ids.items())]
    packages = [*strings.packages(), console_font.package(strings)]
    return {
        out / "string_ids.h": output.header("Ids of the driver's strings.", "velk::strings", names),
        out / "strings.hii": hii.package_list(DRIVER_PACKAGE_LIST, packages),
    }


def compile_builtin_font(out, folder):
    """The font inside the driver, which covers the driver's own strings but for the wide scripts. It is deflated, for
    the driver inflates it only when the volume's fonts lack a character."""
    strings = StringTable(folder)
    fonts.require_glyphs(strings)
    characters = fonts.without_wide_scripts(strings.characters() | fonts.ALWAYS_KEPT)
    font = fonts.cut_down(fonts.UNIVERSAL, characters)
    declarations = [
        output.size_constant("built_in_size", len(font)),
        output.byte_array("built_in_deflated", output.deflated(font)),
    ]
    header = output.header("The TrueType font of last resort, deflated.", "velk::fonts", declarations)
    return {out / "builtin_font.h": header}


def compile_fonts(out, *folders):
    """The font files of the volume, which cover the strings of all folders."""
    characters = set()
    for strings in map(StringTable, folders):
        fonts.require_glyphs(strings)
        characters |= strings.characters()
    characters |= fonts.ALWAYS_KEPT
    return _firmware_files(out, {guid: fonts.cut_down(path, characters) for guid, path in fonts.FONT_FILES.items()})


def compile_pictures(out, manifest):
    """The picture package, the pictures that are files of their own, and the names of both."""
    entries = pictures.read_manifest(manifest)
    names = [output.guid_constant("package", pictures.PACKAGE_FILE)]
    names += [output.guid_constant(p.name, p.file) if p.file else output.id_constant(p.name, p.id) for p in entries]
    header = output.header("Ids and files of the pictures.", "velk::pictures", names, ["uefi/types.h"])
    return {out / "picture_ids.h": header} | _firmware_files(out, pictures.firmware_files(entries))


def compile_forms(out, path):
    """The package list of one form source whose strings are literal English."""
    strings = LiteralStrings()
    form_set = FormSet(path, strings)
    return {out / f"{path.stem}.hii": hii.package_list(form_set.guid, [form_set.package(), *strings.packages()])}


def compile_board(out, path, folder, *field_headers):
    """The board's package list, its default stores and the tables that describe its variables. The driver's headers
    of "Setup" and of the board's other variables say where the forms must put the fields that it reads."""
    strings = StringTable(folder)
    form_set = FormSet(path, strings)
    variables = read_variables(form_set)
    check_board(form_set, variables, read_layouts(*field_headers))
    packages = [form_set.package(), *strings.packages(), console_font.package(strings)]
    return {
        out / "board_forms.hii": hii.package_list(form_set.guid, packages),
        out / "board_ids.h": tables.ids_header(form_set, strings),
        out / "board_stores.h": tables.tables_header(form_set, variables),
        out / "standard_defaults.bin": default_store.image(variables, ifr.STANDARD_DEFAULTS),
        out / "manufacturing_defaults.bin": default_store.image(variables, ifr.MANUFACTURING_DEFAULTS),
    }


def _firmware_files(out, files):
    return {out / "files" / output.firmware_file_name(guid): content for guid, content in files.items()}


COMMANDS = {
    "strings": compile_strings,
    "builtin-font": compile_builtin_font,
    "fonts": compile_fonts,
    "pictures": compile_pictures,
    "forms": compile_forms,
    "board": compile_board,
}


def main(arguments):
    parser = argparse.ArgumentParser(prog="resource_compiler")
    parser.add_argument("command", choices=COMMANDS)
    parser.add_argument("out", type=Path, help="the folder to write into")
    parser.add_argument("sources", type=Path, nargs="+")
    options = parser.parse_args(arguments)
    try:
        output.write_all(COMMANDS[options.command](options.out, *options.sources))
    except SourceError as error:
        print(error, file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
