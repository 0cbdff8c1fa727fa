"""The image check, on images that the real linker makes with one wrong option each."""

import subprocess

import pytest

from check_image import Image, faults_of

DRIVER = "efi_boot_service_driver"


@pytest.mark.parametrize(
    "option, faults",
    [
        ("/nxcompat", []),
        ("/nxcompat:no", ["it lacks the NX flag"]),
        ("/align:8192", ["its sections are not aligned to 4 KiB"]),
        ("/section:.text,rwe", ["its section .text is both writable and executable"]),
        ("/subsystem:efi_application", [f"its subsystem is not {DRIVER}"]),
    ],
)
def test_each_fault_is_named(tmp_path, option, faults):
    (tmp_path / "entry.c").write_text("void Entry(void) {}")
    compile_entry = ["clang-19", "--target=x86_64-w64-windows-gnu", "-c", "entry.c"]
    link = ["lld-link-19", "/dll", "/entry:Entry", f"/subsystem:{DRIVER}", option, "/out:image.efi", "entry.o"]
    for command in (compile_entry, link):
        subprocess.run(command, cwd=tmp_path, check=True)
    assert list(faults_of(Image((tmp_path / "image.efi").read_bytes()), DRIVER)) == faults
