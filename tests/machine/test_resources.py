"""The compiled forms, strings and console font in the hands of a real HII implementation."""

import struct
import zlib

from resource_compiler.strings import LANGUAGES, StringTable

TEXTS = {
    "en-US": ("Exit", "Yes"),
    "fr-FR": ("Quitter", "Oui"),
    "de-DE": ("Beenden", "Ja"),
    "es-ES": ("Salir", "Sí"),
    "ru-RU": ("Выход", "Да"),
    "ja-JP": ("終了", "はい"),
    "ko-KR": ("종료", "예"),
    "zh-Hans": ("退出", "是"),
    "zh-Hant": ("離開", "是"),
}

REWRITTEN = "3,60 GHz \u2192 45 \u00b0C"


def every_text(folder):
    """For each language, the log line that says which texts the firmware should read back, and how many."""
    table = StringTable(folder)
    for language in LANGUAGES:
        texts = sorted(table.texts(language).items())
        packed = b"".join(struct.pack("<H", string_id) + (text + "\0").encode("utf-16-le") for string_id, text in texts)
        yield f"texts {language} {zlib.crc32(packed):08x} {len(texts)}\n"


def test_the_firmware_takes_every_package_and_routes_a_setting_that_outlives_the_power(machine, pytestconfig):
    machine.power_on("resource_check")
    machine.wait_for_log("resources checked")
    log = machine.log()
    assert "resources checked: Success" in log, log
    for language, (board, driver) in TEXTS.items():
        assert f"board {language} {board.encode('utf-16-le').hex()}\n" in log
        assert f"driver {language} {driver.encode('utf-16-le').hex()}\n" in log
        assert f"rewritten {language} {REWRITTEN.encode('utf-16-le').hex()}\n" in log
    for line in every_text(pytestconfig.rootpath / "resources/strings"):
        assert line in log
    assert "glyph 414: 8\nglyph 662f: 16\nglyph c608: 16\n" in log
    assert f"languages {';'.join(TEXTS)}\nindications Success\ntime-out 3\nsetting VALUE=0100\n" in log

    machine.power_cycle(image="resource_check")
    machine.wait_for_log("time-out 7\nsetting VALUE=0200")
