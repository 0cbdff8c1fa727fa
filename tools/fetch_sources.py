"""Fetches the Debian packages that we unpack instead of installing, once per user, and prints their folder.

apt runs with lists of its own, so this needs no root and changes nothing on the machine.
"""

import fcntl
import functools
import os
import re
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

SOURCE_PACKAGES = ("bearssl", "freetype", "libpng1.6", "musl", "zlib")
# The emulated machine's boot target. Installing it would add an entry to the user's own boot loader.
BINARY_PACKAGES = ("memtest86+",)
# The PPPoE concentrator that some machine tests boot beside the machine, unpacked into one tree: a kernel, busybox, the
# servers, and the one library of theirs that the packages of this machine's own tools do not bring. The first name is
# the kernel's meta package, which is followed to the kernel that it names.
GUEST_PACKAGES = ("linux-image-amd64", "busybox-static", "ppp", "pppoe", "dnsmasq-base", "nginx", "libpcap0.8")

SUITES = ("bookworm", "bookworm-updates", "bookworm-security")
SOURCES_DIR = Path(os.environ.get("XDG_CACHE_HOME") or Path.home() / ".cache") / "velk-setup" / "debian-12"
GUEST_DIR = SOURCES_DIR / "pppoe-guest"


def output_of(*command, cwd=None):
    return subprocess.run(command, cwd=cwd, check=True, capture_output=True, text=True).stdout


def debian_archives():
    """The (address, suite) pairs of this machine's Debian archives. The main suite comes first, so apt prefers it."""
    listing = output_of("apt-get", "indextargets", "--no-release-info", "--format", "$(REPO_URI) $(RELEASE)")
    archives = {tuple(line.split()) for line in listing.splitlines()}
    return [archive for suite in SUITES for archive in sorted(archives) if archive[-1] == suite]


class PrivateApt:
    """apt for the source and binary packages of this machine's archives, with all its state in one folder."""

    def __init__(self, folder):
        self.folder = folder
        (folder / "lists" / "partial").mkdir(parents=True)
        lines = [f"{kind} {uri} {suite} main\n" for uri, suite in debian_archives() for kind in ("deb", "deb-src")]
        if not lines:
            sys.exit("apt knows no Debian 12 archive, so the libraries' sources cannot be fetched.")
        (folder / "sources.list").write_text("".join(lines))
        self.run("apt-get", "update")

    def run(self, program, *arguments, cwd=None):
        settings = {
            "Dir::Etc::SourceList": self.folder / "sources.list",
            "Dir::Etc::SourceParts": "-",
            "Dir::State::Lists": self.folder / "lists",
            "Dir::Cache": self.folder,
        }
        return output_of(program, *(f"-o{key}={value}" for key, value in settings.items()), *arguments, cwd=cwd)

    def newest_first(self, *query):
        versions = set(re.findall(r"^Version: (\S+)", self.run("apt-cache", *query), re.MULTILINE))
        return sorted(versions, key=functools.cmp_to_key(compare_versions), reverse=True)

    def unpack_source(self, package):
        """An archive can list a revision that it does not hold, so older ones are tried in turn."""
        for version in self.newest_first("showsrc", "--only-source", package):
            download = Path(tempfile.mkdtemp(dir=self.folder))
            try:
                self.run("apt-get", "source", "--only-source", f"{package}={version}", cwd=download)
            except subprocess.CalledProcessError:
                continue
            return next(path for path in download.iterdir() if path.is_dir())
        sys.exit(f"No version of the source package {package} could be fetched.")

    def unpack_binary(self, package, into=None):
        download = Path(tempfile.mkdtemp(dir=self.folder))
        self.run("apt-get", "download", package, cwd=download)
        into = into or download / "files"
        output_of("dpkg-deb", "--extract", next(download.glob("*.deb")), into)
        return into

    def first_dependency(self, package):
        return re.search(r"^\s+Depends: (\S+)", self.run("apt-cache", "depends", package), re.MULTILINE)[1]


def compare_versions(first, second):
    return -1 if subprocess.run(["dpkg", "--compare-versions", first, "lt", second]).returncode == 0 else 1


def fetch(packages):
    """The packages are fetched at once, each into a folder of its own: the build waits for all of them."""
    print("Fetching", ", ".join(packages), file=sys.stderr)
    with tempfile.TemporaryDirectory(dir=SOURCES_DIR) as folder:
        apt = PrivateApt(Path(folder))

        def unpack(package):
            return apt.unpack_source(package) if package in SOURCE_PACKAGES else apt.unpack_binary(package)

        with ThreadPoolExecutor(len(packages)) as pool:
            for package, unpacked in zip(packages, pool.map(unpack, packages)):
                unpacked.rename(SOURCES_DIR / package)


def fetch_guest():
    print("Fetching the concentrator's packages", file=sys.stderr)
    with tempfile.TemporaryDirectory(dir=SOURCES_DIR) as folder:
        apt = PrivateApt(Path(folder))
        tree = Path(folder) / "tree"
        kernel, *others = GUEST_PACKAGES
        for package in (apt.first_dependency(kernel), *others):
            apt.unpack_binary(package, tree)
        tree.rename(GUEST_DIR)


def locked_cache():
    SOURCES_DIR.mkdir(parents=True, exist_ok=True)
    lock = open(SOURCES_DIR / "lock", "w")
    fcntl.flock(lock, fcntl.LOCK_EX)
    return lock


def guest_tree():
    """The concentrator's packages, fetched on first use."""
    with locked_cache():
        if not GUEST_DIR.exists():
            fetch_guest()
    return GUEST_DIR


def main():
    with locked_cache():
        missing = [name for name in SOURCE_PACKAGES + BINARY_PACKAGES if not (SOURCES_DIR / name).exists()]
        if missing:
            fetch(missing)
    print(SOURCES_DIR)


if __name__ == "__main__":
    try:
        main()
    except subprocess.CalledProcessError as error:
        sys.exit(f"{error.cmd[0]} failed, so the libraries' sources are missing:\n{error.stderr}")
