"""A drive image with one FAT32 partition, or FAT32 without a partition table, read and written through mtools."""

import os
import struct
import subprocess
import zlib
from pathlib import PurePosixPath

SECTOR_SIZE = 512
FIRST_SECTOR = 2048
SECTOR_COUNT = 128 * 1024
FAT32_PARTITION = 0x0C
BOOT_SIGNATURE = 0xAA55
# Disk signature; the first partition's type, start and length; boot signature.
MASTER_BOOT_RECORD = struct.Struct("<440xI2x4xB3xII48xH")
# The first byte of a FAT boot sector, a jump; a master boot record here starts with zeros.
FAT_JUMP = 0xEB


class Drive:
    """Paths are relative to the root and use '/'. Write only while the machine is off."""

    def __init__(self, path):
        self.path = path

    def format(self, label, partitioned=True):
        """Leaves the drive empty. Without a partition, the file system takes the whole drive."""
        signature = zlib.crc32(label.encode())
        record = MASTER_BOOT_RECORD.pack(signature, FAT32_PARTITION, FIRST_SECTOR, SECTOR_COUNT, BOOT_SIGNATURE)
        self.path.write_bytes(record if partitioned else b"")
        os.truncate(self.path, (FIRST_SECTOR + SECTOR_COUNT) * SECTOR_SIZE)
        if partitioned:
            self._run("mformat", "-F", "-v", label, "-T", SECTOR_COUNT, "-H", FIRST_SECTOR, "::")
        else:
            self._run("mformat", "-F", "-v", label, "-T", FIRST_SECTOR + SECTOR_COUNT, "::", offset=0)

    def write(self, path, data):
        """Creates the folders on the way."""
        for folder in reversed(PurePosixPath(path).parents[:-1]):
            if f"{folder}/" not in self._entries():
                self._run("mmd", f"::/{folder}")
        self._run("mcopy", "-o", "-", f"::/{path}", data=data)

    def read(self, path):
        return self._run("mcopy", f"::/{path}", "-")

    def delete(self, path):
        self._run("mdel", f"::/{path}")

    def files(self):
        """The paths of all files, at any depth."""
        return sorted(entry for entry in self._entries() if not entry.endswith("/"))

    def free_space(self):
        """In bytes."""
        # The listing ends with a line like "66 058 752 bytes free".
        listing = self._run("mdir", "::", check=False).decode()
        line = next(line for line in listing.splitlines() if line.endswith("bytes free"))
        return int(line.removesuffix("bytes free").replace(" ", ""))

    def _entries(self):
        # mdir calls an empty drive a failure.
        listing = self._run("mdir", "-/", "-a", "-b", "::", check=False)
        return [line.removeprefix("::/") for line in listing.decode().splitlines()]

    def _run(self, tool, *arguments, data=b"", check=True, offset=None):
        offset = self._file_system_offset() if offset is None else offset
        command = [tool, "-i", f"{self.path}@@{offset}", *map(str, arguments)]
        result = subprocess.run(command, input=data, capture_output=True, env={**os.environ, "LC_ALL": "C.UTF-8"})
        if check and result.returncode != 0:
            raise OSError(f"{tool} on {self.path.name}: {result.stderr.decode().strip()}")
        return result.stdout

    def _file_system_offset(self):
        with open(self.path, "rb") as image:
            return 0 if image.read(1) == bytes([FAT_JUMP]) else FIRST_SECTOR * SECTOR_SIZE
