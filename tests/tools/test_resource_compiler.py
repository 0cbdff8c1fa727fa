"""The resource compiler: what it encodes, and that a mistake names its place and leaves no output."""

import io
import re
import shutil
import struct
from pathlib import Path

import pytest
from PIL import Image

from resource_compiler import hii
from resource_compiler.__main__ import main
from resource_compiler.forms.expressions import compile_expression
from resource_compiler.forms.form_set import FormSet
from resource_compiler.source import load
from resource_compiler.strings import LiteralStrings

ROOT = Path(__file__).parents[2]
FORM_SET = """\
form_set: 0A5C1E74-3B96-4D28-8F07-6C2E9B41D5A3
title: Sample
constants: {limit: 7}
stores:
  Config: {guid: 0A5C1E74-3B96-4D28-8F07-6C2E9B41D5A3, size: 16, id: 9}
forms:
  - form: First
    id: 1
    items:
      - {one_of: mode, id: 0x0A, at: "Config[0]", options: [slow, fast]}
      - {numeric: size, id: 0x0B, at: "Config[1]"}
"""
SETUP_HEADER = "src/boot/board_setup.h"
FIELDS_HEADER = "src/boot/board_fields.h"
LINE_OF_ADDED_ITEM = FORM_SET.count("\n") + 1


@pytest.fixture
def work(tmp_path):
    """A copy of the project's sources to make mistakes in."""
    for folder in ("resources", "board/forms", "board/strings"):
        shutil.copytree(ROOT / folder, tmp_path / folder)
    (tmp_path / SETUP_HEADER).parent.mkdir(parents=True)
    for header in (SETUP_HEADER, FIELDS_HEADER):
        shutil.copy(ROOT / header, tmp_path / header)
    return tmp_path


def run(work, command, *sources):
    return main([command, str(work / "out"), *(str(work / source) for source in sources)])


def run_board(work):
    return run(work, "board", "board/forms/setup.yaml", "board/strings", SETUP_HEADER, FIELDS_HEADER)


def edit(path, old, new):
    text = path.read_text()
    assert old in text
    path.write_text(text.replace(old, new, 1))


def with_item(folder, item):
    path = folder / "sample.yaml"
    path.write_text(f"{FORM_SET}      - {item}\n")
    return path


def assert_refused(status, work, capsys, place, reason):
    message = capsys.readouterr().err
    assert status == 1 and re.search(f"{place}: .*{re.escape(reason)}", message), message
    assert not (work / "out").exists()


@pytest.mark.parametrize(
    "expression, opcodes",
    [
        ("mode == fast", "1206 0a00 0100"),
        ("size != limit", "1286 0b00 0700  1702  2902"),
        ("mode in (fast, 5)", "140a 0a00 0200 0100 0500"),
        ("mode == size", "1306 0a00 0b00"),
        ("size == 0x10000", "4084 0b00  450a 0000010000000000  2f02  2902"),
        ("true or false and mode == 0", "4682  4702  1206 0a00 0000  1502  1602  2902"),
        ("size - mode < size", "4084 0b00  4004 0a00  3b02  4004 0b00  3302  2902"),
        ("size if true else mode", "4682  4004 0a00  4004 0b00  5002  2902"),
    ],
)
def test_expressions_become_postfix_opcodes(tmp_path, expression, opcodes):
    names = FormSet(with_item(tmp_path, "subtitle: x"), LiteralStrings()).names
    (tmp_path / "expression.yaml").write_text(expression)
    assert compile_expression(load(tmp_path / "expression.yaml"), names).hex() == bytes.fromhex(opcodes).hex()


# In a question, ???????? stands for its prompt and help.
@pytest.mark.parametrize(
    "item, opcodes",
    [
        (
            '{numeric: q, id: 1, at: "Config[2]", width: 2, display: signed, range: [-2, 300], step: 256, default: -1}',
            "0794 ???????? 0100 0900 0200 00  01 feff 2c01 0001  5b07 0000 01 ffff  5b07 0100 01 ffff  2902",
        ),
        (
            "{one_of: q, id: 1, options: {a: 3, b: 4}, default: a, manufacturing_default: b, flags: reset}",
            "0591 ???????? 0100 0000 ffff 10  10 03 04 00  0907 ???? 10 00 03  0907 ???? 20 00 04  2902",
        ),
        (
            "{date: q, id: 1, gray_out_if: true, suppress_if: false}",
            "1982 4602  0a82 4702  1a0e ???????? 0100 0000 ffff 00 10  2902  2902",
        ),
        (
            '{string: q, id: 1, at: "Config[2]", length: [1, 7], no_submit_if: {when: true, message: m}}',
            "1c90 ???????? 0100 0900 0200 00  01 07 00  1084 ???? 4602 2902  2902",
        ),
        ("{link: q, id: 1, question: size}", "0f11 ???????? 0100 0000 ffff 00  0100 0b00"),
    ],
)
def test_items_become_their_opcodes(tmp_path, item, opcodes):
    package = FormSet(with_item(tmp_path, item), LiteralStrings()).package()
    assert re.search(opcodes.replace(" ", "").replace("?", ".") + "29022902$", package.hex())


@pytest.mark.parametrize(
    "item, reason",
    [
        ("{slider: q}", "'slider' is not one of"),
        ("{checkbox: q, colour: red}", "unknown key 'colour'"),
        ("{checkbox: mode}", "the name 'mode' is taken"),
        ("{checkbox: q, id: 0x0A}", "'mode' has id 10 too"),
        ('{numeric: q, at: "Config[15]", width: 2}', "do not fit"),
        ('{numeric: q, at: "Other[0]"}', "known store"),
        ("{numeric: q, range: [1, 9], default: 10}", "10 is outside 1 to 9"),
        ("{one_of: q, options: {a: 1, b: 1}}", "differ"),
        ("{link: q, to: Nowhere}", "'Nowhere' is not one of"),
        ("{subtitle: q, suppress_if: speed == 1}", "'speed' is neither"),
        ("{subtitle: q, suppress_if: size ** 2}", "cannot work out"),
        ("{subtitle: q, suppress_if: size ==}", "cannot read"),
        ("{subtitle: q]", "expected"),
    ],
)
def test_a_mistake_in_a_form_is_pointed_at(tmp_path, capsys, item, reason):
    status = run(tmp_path, "forms", with_item(tmp_path, item))
    assert_refused(status, tmp_path, capsys, f"sample.yaml:{LINE_OF_ADDED_ITEM}", reason)


@pytest.mark.parametrize(
    "command, file, old, new, blamed, reason",
    [
        ("strings", "ko-KR", "\ncancel:", "\n# cancel:", "en-US", "no ko-KR translation"),
        ("strings", "de-DE", "Version %x.%02x", "Version %02x.%x", "de-DE", "format specifiers"),
        ("strings", "fr-FR", "\ncancel:", '\nstray: "x"\ncancel:', "fr-FR", "not an English string"),
        ("strings", "pinned_ids", "cancel: 57", "cancel: 56", "pinned_ids", "id 56 is taken"),
        ("strings", "ja-JP", "キャンセル", "\U0001f600", "ja-JP", "no glyph for U+1F600"),
        ("fonts", "ru-RU", "Отмена", "ሀ", "ru-RU", "no glyph for U+1200"),
    ],
)
def test_a_mistake_in_the_strings_is_pointed_at(work, capsys, command, file, old, new, blamed, reason):
    edit(work / f"resources/strings/{file}.yaml", old, new)
    assert_refused(run(work, command, "resources/strings"), work, capsys, rf"{blamed}.yaml:\d+", reason)


@pytest.mark.parametrize(
    "file, old, new, reason",
    [
        ("stores", "BootOrder: {index: 7", "BootOrder: {index: 16", "'BootOrder' must have index 7"),
        ("stores", "Dorla: {index: 31", "Dorla: {index: 32", "has index 32 too"),
        ("stores", "id: 0xF017, ", "", "a store with id 0xF017"),
        ("stores", "use: managed}", "use: managed, action: table}", "actions are found by GUID"),
        ("tool", "id: 10017", "id: 10016", "a form with id 10017"),
        ("boot", '"Setup[6]", default: on', '"Setup[6]"', "'num_lock' needs a default"),
        ("boot", '"Setup[6]"', '"Setup[65]"', "overlaps 'receive_buffer'"),
        ("boot", "checkbox: num_lock,", "checkbox: caps_lock,", "no string 'caps_lock'"),
        ("main", "length: [3, 20]}", "length: [0, 20]}", "a setup password"),
        ("boot", '"Setup[4]"', '"Setup[7]"', "setup reads 'fast_boot' at Setup[4]"),
        ("boot", '"Setup[4]"', '"AmdSetup[4]"', "setup reads 'fast_boot' at Setup[4]"),
        ("tool", 'setup_animation, at: "Setup[452]"', 'setup_animation, at: "Setup[453]"', "at Setup[452]"),
        ("boot", '"Setup[6]"', '"Setup[363]"', "'num_lock' covers Setup[363], which setup keeps as kErrorCode"),
        ("boot", "checkbox: fast_boot,", "checkbox: quick_boot,", "'quick_boot' covers Setup[4]"),
        ("stores", "size: 454", "size: 460", "'Setup' must have 454 bytes"),
        ("stores", "guid: &board_guid EC87", "guid: &board_guid EC88", "'Setup' must have the GUID EC87D643"),
        ("tuning", "VARSTORE_OCMR_SETTINGS_NAME[20]", "VARSTORE_OCMR_SETTINGS_NAME[19]", "at VARSTORE_OCMR_SETTINGS_NAME[20]"),
        ("tuning", "at: VARSTORE_OCMR_SETTINGS_NAME[0]", "at: VARSTORE_OCMR_SETTINGS_NAME[15]", "'memory_profile' covers"),
        ("boot", '"SecureBootSetup[0]"', '"SecureBootSetup[1]"', "setup reads 'os_type' at SecureBootSetup[0]"),
        ("monitor", 'chassis_fan_1_profile, at: "Dorla[19]"', 'chassis_fan_1_profile, at: "Dorla[20]"', "at Dorla[19]"),
        ("stores", "Dorla: {index: 31, guid: *board_guid, size: 54}", "Dorla: {index: 31, guid: *board_guid, size: 56}",
         "'Dorla' must have 54 bytes"),
        ("stores", "size: 74", "size: 72", "'DorlaConfig' must have 74 bytes"),
        ("stores", "C05FBA7D-7A92", "C05FBA7D-7A93", "'VARSTORE_OCMR_SETTINGS_NAME' must have the GUID C05FBA7D"),
    ],
)
def test_a_board_that_setup_cannot_run_on_does_not_build(work, capsys, file, old, new, reason):
    edit(work / f"board/forms/{file}.yaml", old, new)
    assert_refused(run_board(work), work, capsys, r"\.yaml:\d+", reason)


@pytest.mark.parametrize(
    "header, old, new, blamed, reason",
    [
        (SETUP_HEADER, "kHaltOnError{364, 1}", "kHaltOnError{365, 1}", "boot", "'halt_on_error' at Setup[365]"),
        (FIELDS_HEADER, "kPowerSaving{20, 1}", "kPowerSaving{21, 1}", "tuning", "at VARSTORE_OCMR_SETTINGS_NAME[21]"),
        (FIELDS_HEADER, "kCpuFanProfile{1, 1}", "kCpuFanProfile{2, 1}", "monitor", "'cpu_fan_profile' at Dorla[2]"),
    ],
)
def test_a_field_that_the_driver_moves_holds_the_board_to_its_new_place(work, capsys, header, old, new, blamed, reason):
    edit(work / header, old, new)
    assert_refused(run_board(work), work, capsys, rf"{blamed}\.yaml:\d+", reason)


def test_a_new_setting_is_one_line_and_its_strings_and_moves_no_question_id(work):
    def question_ids():
        assert run_board(work) == 0
        header = (work / "out/board_ids.h").read_text()
        return set(re.search(r"(?s)namespace questions \{(.*?)\}", header)[1].split("\n"))

    before = question_ids()
    edit(work / "board/forms/boot.yaml", "items:\n", 'items:\n    - {checkbox: beep, at: "Setup[7]", default: on}\n')
    with (work / "board/strings/neutral.yaml").open("a") as strings:
        strings.write('beep: "Beep"\nbeep_help: "Beeps"\n')
    assert question_ids() > before
    defaults = (work / "out/standard_defaults.bin").read_bytes()
    assert defaults[defaults.index(b"Setup\0") + len(b"Setup\0") + 7] == 1


def test_pictures_get_their_ids_sizes_colours_and_frames(work):
    (work / "resources/pictures/pictures.yaml").write_text(
        'box: {icon: square-fill, size: [20, 10], color: "#102030"}\n'
        "spin: {id: 7, icon: caret-up-fill, size: 16, frames: 2, turn: 360}\n"
    )
    assert run(work, "pictures", "resources/pictures/pictures.yaml") == 0
    package = next((work / "out/files").iterdir()).read_bytes()
    entries = struct.iter_unpack("<III", package[8 : 8 + 12 * package[4]])
    images = {number: Image.open(io.BytesIO(package[start : start + size])) for number, start, size in entries}
    assert list(images) == [7, 8, 4096]
    assert (images[4096].size, images[4096].getpixel((10, 5))) == ((20, 10), (0x10, 0x20, 0x30, 0xFF))
    assert images[7].getpixel((4, 10))[3] == images[8].getpixel((11, 5))[3] > images[8].getpixel((4, 10))[3]


def read_string_blocks(package):
    """{id: (block type, text)} of a string package, read as firmware reads its kinds of string block."""
    blocks, position, string_id = {}, struct.unpack_from("<I", package, 8)[0], 1
    while (block := package[position]) != hii.BLOCK_END:
        position += 1
        if block in (hii.BLOCK_SKIP, hii.BLOCK_DUPLICATE):
            number = struct.unpack_from("<H", package, position)[0]
            position += 2
            if block == hii.BLOCK_SKIP:
                string_id += number
            else:
                blocks[string_id], string_id = (block, blocks[number][1]), string_id + 1
            continue
        unit = 2 if block == hii.BLOCK_STRING_UCS2 else 1
        end = next(end for end in range(position, len(package), unit) if not any(package[end : end + unit]))
        blocks[string_id] = (block, package[position:end].decode("utf-16-le" if unit == 2 else "ascii"))
        position, string_id = end + unit, string_id + 1
    return blocks


@pytest.mark.parametrize(
    "text, rewritten, block",
    [
        ("", False, hii.BLOCK_STRING_SCSU),
        ("Fan speed:\tfast ~\r\n", False, hii.BLOCK_STRING_SCSU),
        ("N/A", True, hii.BLOCK_STRING_UCS2),
        ("Sí", False, hii.BLOCK_STRING_UCS2),
        ("Выход", False, hii.BLOCK_STRING_UCS2),
        ("是", False, hii.BLOCK_STRING_UCS2),
        ("\x1b[1;37mBright", False, hii.BLOCK_STRING_UCS2),
    ],
)
def test_a_string_takes_a_byte_a_character_only_where_it_is_plain_ascii_and_never_rewritten(text, rewritten, block):
    package = hii.string_package("en-US", {1: "English", 3: text}, {3} if rewritten else set())
    assert read_string_blocks(package) == {1: (hii.BLOCK_STRING_SCSU, "English"), 3: (block, text)}


def test_placeholders_and_texts_filled_in_place_are_the_rewritten_strings(work):
    assert run(work, "strings", "resources/strings") == 0
    package_list = (work / "out/strings.hii").read_bytes()
    first_package = package_list[hii.LIST_HEADER_SIZE :]
    kinds = {text: block for block, text in read_string_blocks(first_package).values()}
    assert kinds["N/A"] == kinds["Version %x.%02x.%04x. Copyright (C) %04x Velk"] == hii.BLOCK_STRING_UCS2
    assert kinds["Yes"] == kinds["Save & Exit Setup"] == hii.BLOCK_STRING_SCSU


def test_a_text_held_before_is_a_reference_to_it_where_that_is_shorter_and_neither_is_rewritten():
    texts = {1: "English", 2: "Fan", 3: "Sí", 4: "Fan", 5: "Sí", 6: "", 7: "", 8: "N/A", 9: "N/A", 10: "Fan", 11: "A"}
    texts |= {12: "A", 13: "Fan"}
    blocks = read_string_blocks(hii.string_package("en-US", texts, {8, 10}))
    assert {string_id: text for string_id, (_, text) in blocks.items()} == texts
    references = [string_id for string_id, (block, _) in blocks.items() if block == hii.BLOCK_DUPLICATE]
    assert references == [4, 5, 13]
