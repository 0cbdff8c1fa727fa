"""The layer check, on checkouts of one file."""

import pytest

from check_layers import find_faults

LAYERS = "base\ngraphics\nengine . forms pages\ngui/framework\ngui/widgets\n"


def faults_of(root, path, include):
    for name, text in {"src/layers.txt": LAYERS, path: f'#pragma once\n#include "{include}"\n'}.items():
        (root / name).parent.mkdir(parents=True, exist_ok=True)
        (root / name).write_text(text)
    return list(find_faults(root))


@pytest.mark.parametrize(
    "path, include",
    [
        ("src/engine/forms/parser.h", "base/status.h"),
        ("src/gui/widgets/list.cpp", "gui/framework/view.h"),
        ("src/engine/save.cpp", "resources/string_ids.h"),
        ("board/logo.cpp", "graphics/bitmap.h"),
        ("src/engine/pages/page.cpp", "engine/forms/parser.h"),
        ("src/engine/pages/page.cpp", "engine/pages/walk/step.h"),
        ("src/engine/forms/parser.h", "engine/hooks.h"),
        ("src/gui/widgets/list.cpp", "gui/widgets/base/view.h"),
    ],
)
def test_downward_includes_pass(tmp_path, path, include):
    assert faults_of(tmp_path, path, include) == []


@pytest.mark.parametrize(
    "path, include",
    [
        ("src/base/text.h", "engine/hooks.h"),
        ("src/gui/framework/view.cpp", "gui/widgets/list.h"),
        ("src/base/text.h", "src/engine/hooks.h"),
        ("src/base/text.h", "../engine/hooks.h"),
        ("src/engine/save.cpp", "board/board.h"),
        ("src/engine/save.cpp", "simulator/firmware.h"),
        ("board/logo.cpp", "engine/hooks.h"),
        ("src/engine/forms/parser.h", "engine/pages/page.h"),
        ("src/engine/hooks.cpp", "engine/forms/parser.h"),
        ("src/engine/browser/run.cpp", "engine/hooks.h"),
    ],
)
def test_other_includes_fail_with_file_and_line(tmp_path, path, include):
    (fault,) = faults_of(tmp_path, path, include)
    assert fault.startswith(f"{path}:2: ") and include in fault


def test_a_file_outside_every_layer_fails(tmp_path):
    assert faults_of(tmp_path, "src/gui/stray.h", "vector") == ["src/gui/stray.h: belongs to no layer"]


def faults_of_line(root, path, line):
    for name, text in {"src/layers.txt": LAYERS, path: f"#pragma once\n{line}\n"}.items():
        (root / name).parent.mkdir(parents=True, exist_ok=True)
        (root / name).write_text(text)
    return list(find_faults(root))


@pytest.mark.parametrize(
    "path, line, fault",
    [
        ("src/engine/forms/parser.h", '#include "engine/pages/page.h"  // upward: a page is parsed with its rows', None),
        ("src/engine/forms/parser.h", '#include "engine/pages/page.h"  // upward:', "gives no reason"),
        ("src/engine/pages/page.h", '#include "engine/forms/parser.h"  // upward: none needed', "allows it"),
        ("src/base/text.h", '#include "engine/hooks.h"  // upward: layers have no exception', "must not include"),
    ],
)
def test_an_upward_include_inside_a_layer_needs_its_reason(tmp_path, path, line, fault):
    faults = faults_of_line(tmp_path, path, line)
    assert faults == [] if fault is None else (len(faults) == 1 and fault in faults[0])
