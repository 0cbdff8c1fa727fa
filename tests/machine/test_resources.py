"""The compiled forms, strings and console font in the hands of a real HII implementation."""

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


def test_the_firmware_takes_every_package_and_routes_a_setting_that_outlives_the_power(machine):
    machine.power_on("resource_check")
    machine.wait_for_log("resources checked")
    log = machine.log()
    assert "resources checked: Success" in log, log
    for language, (board, driver) in TEXTS.items():
        assert f"board {language} {board.encode('utf-16-le').hex()}\n" in log
        assert f"driver {language} {driver.encode('utf-16-le').hex()}\n" in log
    assert "glyph 414: 8\nglyph 662f: 16\nglyph c608: 16\n" in log
    assert f"languages {';'.join(TEXTS)}\nindications Success\ntime-out 3\nsetting VALUE=0100\n" in log

    machine.power_cycle(image="resource_check")
    machine.wait_for_log("time-out 7\nsetting VALUE=0200")
