"""The check that every dropped failure says why."""

import pytest

from check_ignores import faults_in_text, find_faults


@pytest.mark.parametrize(
    "text",
    [
        'Ignore(Close(), "nothing more can be done");',
        'velk::Ignore(Close(), "nothing more can " "be done");',
        'Ignore(Write(bytes, 0x7000\'0000U, \'x\'),\n       "the offset lies inside");',
        'Ignore(Show(u"a, (b"), "the box only tells");',
        'template <typename Outcome, size_t kSize>\nconstexpr void Ignore(const Outcome&, const char (&)[kSize]) {}',
        '// Ignore(Close()) in a comment is no call.',
        "IgnoreCase(text);",
    ],
)
def test_a_call_with_a_reason_passes(text):
    assert list(faults_in_text(text)) == []


@pytest.mark.parametrize(
    "text, fault",
    [
        ("Ignore(Close());", "needs a reason"),
        ("Ignore(Write(a, b));", "needs a reason"),
        ("Ignore(Close(), reason);", "needs a reason"),
        ('Ignore(Close(), "fine");', "too short"),
        ('Ignore(Close(), "");', "too short"),
    ],
)
def test_a_call_without_a_reason_fails_with_its_line(text, fault):
    ((line, message),) = faults_in_text("int a;\n" + text)
    assert line == 2 and fault in message


def test_every_folder_of_sources_is_read(tmp_path):
    for name in ("src/base/a.cpp", "board/b.h", "tests/c.cpp", "tools/d.cpp"):
        (tmp_path / name).parent.mkdir(parents=True, exist_ok=True)
        (tmp_path / name).write_text("Ignore(Close());\n")
    faulty = sorted(fault.split(":")[0] for fault in find_faults(tmp_path))
    assert faulty == ["board/b.h", "src/base/a.cpp", "tests/c.cpp"]
