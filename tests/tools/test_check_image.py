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
    assert list(faults_of(linked(tmp_path, option), DRIVER)) == faults


def test_an_image_over_its_budget_is_refused(tmp_path):
    image = linked(tmp_path, "/nxcompat")
    assert list(faults_of(image, DRIVER, image.kib)) == []
    assert list(faults_of(image, DRIVER, image.kib - 1)) == [
        f"its {image.kib} KiB are over its budget of {image.kib - 1} KiB"
    ]


def linked(folder, option):
    (folder / "entry.c").write_text("void Entry(void) {}")
    compile_entry = ["clang-19", "--target=x86_64-w64-windows-gnu", "-c", "entry.c"]
    link = ["lld-link-19", "/dll", "/entry:Entry", f"/subsystem:{DRIVER}", option, "/out:image.efi", "entry.o"]
    for command in (compile_entry, link):
        subprocess.run(command, cwd=folder, check=True)
    return Image((folder / "image.efi").read_bytes())
