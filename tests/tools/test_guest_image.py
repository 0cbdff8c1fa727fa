"""The concentrator guest's initramfs: its archive format, the libraries and the modules that it gathers."""

import sys
from pathlib import Path

from emulator.guest_image import Archive, files_archive, load_order, needed_libraries

NEWC_HEADER = 110


def entries(data):
    """(name, mode, contents) of each entry of a newc archive, up to its trailer."""
    found, at = [], 0
    while True:
        assert data[at : at + 6] == b"070701"
        fields = [int(data[at + 6 + 8 * index : at + 14 + 8 * index], 16) for index in range(13)]
        mode, size, name_size = fields[1], fields[6], fields[11]
        name = data[at + NEWC_HEADER : at + NEWC_HEADER + name_size - 1].decode()
        at += NEWC_HEADER + name_size
        at += -at % 4
        if name == "TRAILER!!!":
            assert at == len(data)
            return found
        found.append((name, mode, data[at : at + size]))
        at += size + (-size % 4)


def test_the_archive_holds_folders_before_their_files_and_aligns_every_entry():
    archive = Archive()
    archive.folder("bin")
    archive.file("bin/tool", b"abcde", 0o755)
    archive.link("bin/other", "tool")
    assert entries(archive.data()) == [("bin", 0o040755, b""), ("bin/tool", 0o100755, b"abcde"),
                                       ("bin/other", 0o120777, b"tool")]

    added = entries(files_archive({"/srv/pub/fw/NEW.ZIP": b"\x01\x02", "/etc/ppp/secrets": "velk * x *\n"}))
    assert [(name, mode) for name, mode, _ in added] == [
        ("srv", 0o040755), ("srv/pub", 0o040755), ("srv/pub/fw", 0o040755), ("srv/pub/fw/NEW.ZIP", 0o100644),
        ("etc", 0o040755), ("etc/ppp", 0o040755), ("etc/ppp/secrets", 0o100644)]
    assert added[-1][2] == b"velk * x *\n"


def test_a_program_needs_the_c_library():
    assert "libc.so.6" in needed_libraries(Path(sys.executable).resolve())


def test_modules_load_after_what_they_depend_on_and_once_each(tmp_path):
    modules = {"pppoe": "pppox,ppp_generic", "pppox": "ppp_generic", "ppp_generic": "slhc", "slhc": "", "e1000": ""}
    files = {}
    for name, depends in modules.items():
        files[name] = tmp_path / f"{name}.ko"
        files[name].write_bytes(b"\x7fELF\0license=GPL\0depends=" + depends.encode() + b"\0vermagic=6.1\0")
    assert load_order(files, ["pppoe", "e1000", "pppox"]) == ["slhc", "ppp_generic", "pppox", "pppoe", "e1000"]
