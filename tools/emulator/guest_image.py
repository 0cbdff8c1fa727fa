"""The PPPoE concentrator's Linux guest: Debian's kernel and an initramfs of busybox, pppoe-server with pppd, dnsmasq
and nginx, the shared libraries that they load and the kernel modules for PPPoE over a virtio network card.

The guest's second serial port is its control line: /init brings the card up, says READY there, and then runs each
line that arrives, its length and a base64-encoded shell script, answering with the script's output and a DONE line
that carries its exit status. A line that comes in short, as the port can drop bytes while the guest is busy, is
answered AGAIN.
"""

import fcntl
import gzip
import hashlib
import io
import re
import stat
import struct
from pathlib import Path

from fetch_sources import guest_tree

CHECKOUT = Path(__file__).resolve().parents[2]
IMAGE_DIR = CHECKOUT / "build" / "pppoe-guest"
READY = "@@ready"
DONE = "@@done"
AGAIN = "@@again"

PROGRAMS = ("bin/busybox", "usr/sbin/pppd", "usr/sbin/pppoe-server", "usr/sbin/pppoe", "usr/sbin/dnsmasq", "usr/sbin/nginx")
PPPD_PLUGIN = "rp-pppoe.so"
# The card, then PPP. pppoe-server runs each pppd on a pseudo-terminal, with the pppoe program on its other end;
# what a module depends on is loaded before it.
MODULES = ("virtio_pci", "virtio_net", "ppp_async", "pppoe")
LIBRARY_DIRS = ("lib/x86_64-linux-gnu", "usr/lib/x86_64-linux-gnu")
# Libraries that the guest's packages lack come from this machine, which runs the same release.
HOST_ROOT = Path("/")
LOADER_NAME = "ld-linux-x86-64.so.2"
LOADER = f"lib64/{LOADER_NAME}"
EXECUTABLE = 0o755

ELF_DYNAMIC_SEGMENT = 2
ELF_LOAD_SEGMENT = 1
DT_NEEDED = 1
DT_STRTAB = 5

INIT = r"""#!/bin/busybox sh
/bin/busybox --install -s /bin
mount -t proc proc /proc
mount -t sysfs sys /sys
mount -t devtmpfs dev /dev
mkdir -p /dev/pts
mount -t devpts devpts /dev/pts
for module in $(cat /etc/modules); do insmod /lib/modules/$module.ko; done
ip link set lo up
ip link set eth0 up
stty -F /dev/ttyS1 raw -echo
exec </dev/ttyS1 >/dev/ttyS1 2>&1
echo @@ready
while read -r size line; do
  if [ "${#line}" != "$size" ] || ! echo "$line" | base64 -d >/tmp/command 2>/dev/null; then
    echo @@again
    continue
  fi
  sh /tmp/command </dev/null
  echo "@@done $?"
done
"""

CONFIG_FILES = {
    "etc/passwd": "root:x:0:0::/root:/bin/sh\nnobody:x:65534:65534::/:/bin/false\n",
    "etc/group": "root:x:0:\nnogroup:x:65534:\n",
    "etc/modules": "",
}
FOLDERS = ("dev", "proc", "sys", "tmp", "run", "var", "var/run", "var/log", "var/lib", "var/lib/nginx", "root", "srv", "etc/ppp")


class Archive:
    """A cpio archive in the kernel's "newc" format, which the kernel unpacks as its first root file system."""

    def __init__(self):
        self._data = io.BytesIO()
        self._inode = 1
        self._names = set()

    def folder(self, name):
        self._entry(name, stat.S_IFDIR | EXECUTABLE, b"")

    def file(self, name, data, mode=0o644):
        self._entry(name, stat.S_IFREG | mode, data)

    def link(self, name, target):
        self._entry(name, stat.S_IFLNK | 0o777, target.encode())

    def contains(self, name):
        return name in self._names

    def data(self):
        self._entry("TRAILER!!!", 0, b"")
        return self._data.getvalue()

    def _entry(self, name, mode, data):
        self._names.add(name)
        encoded = name.encode() + b"\0"
        fields = (self._inode, mode, 0, 0, 1, 0, len(data), 0, 0, 0, 0, len(encoded), 0)
        self._data.write(b"070701" + b"".join(b"%08X" % field for field in fields) + encoded)
        self._pad()
        self._data.write(data)
        self._pad()
        self._inode += 1

    def _pad(self):
        self._data.write(b"\0" * (-self._data.tell() % 4))


def needed_libraries(path):
    """The DT_NEEDED names of a 64-bit little-endian ELF file."""
    elf = path.read_bytes()
    program_offset, = struct.unpack_from("<Q", elf, 0x20)
    entry_size, count = struct.unpack_from("<HH", elf, 0x36)
    segments = [struct.unpack_from("<IIQQQQ", elf, program_offset + index * entry_size) for index in range(count)]
    loads = [segment for segment in segments if segment[0] == ELF_LOAD_SEGMENT]

    def file_offset(address):
        for _, _, offset, virtual, _, size in loads:
            if virtual <= address < virtual + size:
                return address - virtual + offset
        raise ValueError(f"{path}: address {address:#x} is in no segment")

    dynamic = next((segment for segment in segments if segment[0] == ELF_DYNAMIC_SEGMENT), None)
    if dynamic is None:
        return []
    entries = [struct.unpack_from("<qQ", elf, dynamic[2] + at) for at in range(0, dynamic[5], 16)]
    strings = file_offset(next(value for tag, value in entries if tag == DT_STRTAB))
    return [elf[strings + value : elf.index(b"\0", strings + value)].decode() for tag, value in entries if tag == DT_NEEDED]


def find_library(tree, name):
    for root in (tree, HOST_ROOT):
        for folder in LIBRARY_DIRS:
            if (root / folder / name).exists():
                return (root / folder / name).resolve()
    raise FileNotFoundError(f"the concentrator needs {name}, which neither its packages nor this machine have")


def add_with_libraries(archive, tree, programs):
    """Each program with the libraries that it needs, all of them in the guest's one library folder."""
    pending = [(name, tree / name) for name in programs]
    while pending:
        name, path = pending.pop()
        if archive.contains(name):
            continue
        archive.file(name, path.read_bytes(), EXECUTABLE)
        for library in needed_libraries(path):
            pending.append((f"{LIBRARY_DIRS[0]}/{library}", find_library(tree, library)))


def module_files(tree):
    return {path.name.removesuffix(".ko").replace("-", "_"): path for path in tree.glob("lib/modules/*/kernel/**/*.ko")}


def module_dependencies(path):
    found = re.search(rb"\0depends=([^\0]*)\0", path.read_bytes())
    return [name for name in found[1].decode().split(",") if name] if found else []


def load_order(files, wanted):
    order = []

    def visit(name):
        if name not in order:
            for dependency in module_dependencies(files[name]):
                visit(dependency.replace("-", "_"))
            order.append(name)

    for name in wanted:
        visit(name)
    return order


def build_initramfs(tree):
    archive = Archive()
    for folder in ("bin", "usr", "usr/sbin", "lib", "lib/modules", *LIBRARY_DIRS, "lib64", "etc", "usr/lib",
                   "usr/lib/pppd", *FOLDERS):
        archive.folder(folder)
    plugin = next(tree.glob(f"usr/lib/pppd/*/{PPPD_PLUGIN}"))
    archive.folder(str(plugin.parent.relative_to(tree)))
    archive.file(str(plugin.relative_to(tree)), plugin.read_bytes(), EXECUTABLE)
    add_with_libraries(archive, tree, PROGRAMS)
    archive.link(LOADER, f"/{LIBRARY_DIRS[0]}/{LOADER_NAME}")
    archive.file(f"{LIBRARY_DIRS[0]}/{LOADER_NAME}", find_library(tree, LOADER_NAME).read_bytes(), EXECUTABLE)
    files = module_files(tree)
    order = load_order(files, MODULES)
    for name in order:
        archive.file(f"lib/modules/{name}.ko", files[name].read_bytes())
    for name, text in CONFIG_FILES.items():
        archive.file(name, (" ".join(order) + "\n" if name == "etc/modules" else text).encode())
    archive.file("init", INIT.encode(), EXECUTABLE)
    return gzip.compress(archive.data(), compresslevel=6, mtime=0)


def files_archive(files):
    """An archive to append to the initramfs: the kernel unpacks it over the first. `files` maps absolute paths in
    the guest to their contents, bytes or text; their folders are made as needed."""
    archive = Archive()
    for name, data in files.items():
        path = Path(name.lstrip("/"))
        for folder in reversed(path.parents[:-1]):
            if not archive.contains(str(folder)):
                archive.folder(str(folder))
        archive.file(str(path), data if isinstance(data, bytes) else data.encode())
    return archive.data()


def guest_image():
    """The kernel and the initramfs, built once per set of packages and script."""
    tree = guest_tree()
    kernel = next(tree.glob("boot/vmlinuz-*"))
    IMAGE_DIR.mkdir(parents=True, exist_ok=True)
    stamp = hashlib.sha256(f"{kernel.name}{INIT}{PROGRAMS}{MODULES}{CONFIG_FILES}{FOLDERS}".encode()).hexdigest()[:16]
    initramfs = IMAGE_DIR / f"initramfs-{stamp}.img"
    with open(IMAGE_DIR / "lock", "w") as lock:
        fcntl.flock(lock, fcntl.LOCK_EX)
        if not initramfs.exists():
            for stale in IMAGE_DIR.glob("initramfs-*.img"):
                stale.unlink()
            initramfs.with_suffix(".part").write_bytes(build_initramfs(tree))
            initramfs.with_suffix(".part").rename(initramfs)
    return kernel, initramfs
