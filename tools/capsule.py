"""Makes the signing key of firmware updates, and signed capsule files of the reference board.

    capsule.py keys DIRECTORY
    capsule.py build KEY DRIVER OUTPUT [--version MAJOR MINOR] [--date DATE] [--model MODEL] [--payload SIZE]
                     [--damage KIND] [--simulated INDEX]

`keys` leaves a new key pair in DIRECTORY (update_key.pem, private, and update_key.pub, the public point that the
board embeds) unless one is there already. `build` packs the flash driver DRIVER (a PE32 image) and a payload into a
firmware volume behind a signed capsule header. --damage makes the broken files that an update must refuse;
--simulated puts in place of the driver the token by which the host tests' simulator runs its program INDEX.

The header: the capsule GUID, 8 unused bytes, the file's length (32 bits at 24), the image's offset (16 bits at 28),
then the signature block: an ECDSA P-256 signature (r and s, 32 bytes each, big-endian), and the model, the two
version parts and the date as ASCII padded with zeros. The signature covers every byte of the file but its own.
"""

import argparse
import hashlib
import struct
import sys
import uuid
from pathlib import Path

from cryptography.hazmat.primitives import hashes, serialization
from cryptography.hazmat.primitives.asymmetric import ec
from cryptography.hazmat.primitives.asymmetric.utils import Prehashed, decode_dss_signature

import pack_volume
from pack_volume import BLOCK_SIZE, FileType, Section, SectionType, pack_file

CAPSULE_GUID = uuid.UUID("4A3CA68B-7723-48FB-803D-578CC1FEC44D")
FLASH_DRIVER_FILE = uuid.UUID("97AF1D95-203C-42DE-8D6B-D13EB7E5A55A")
PAYLOAD_FILE = uuid.UUID("3C9B2E61-7A05-4D8E-B1F4-52E8D07A6C19")

HEADER = struct.Struct("<16s8xIH")
SIGNATURE_OFFSET = HEADER.size
SCALAR_SIZE = 32
SIGNATURE_SIZE = 2 * SCALAR_SIZE
FACTS = struct.Struct("<32s8s8s16s")
FACTS_OFFSET = SIGNATURE_OFFSET + SIGNATURE_SIZE
IMAGE_ALIGNMENT = 8
IMAGE_OFFSET = -(-(FACTS_OFFSET + FACTS.size) // IMAGE_ALIGNMENT) * IMAGE_ALIGNMENT

PRIVATE_KEY = "update_key.pem"
PUBLIC_KEY = "update_key.pub"

BOARD_MODEL = "ORLA K700M-CORE BOARD"
OTHER_MODEL = "ORLA K500-LITE BOARD"
# What the simulator finds in a program's file: its mark and the program's number.
SIMULATED_PROGRAM = struct.Struct("<8sQ")
SIMULATED_MARK = b"MZhostfn"
# A byte whose change each of these damages must catch, as an offset from the part it names.
DAMAGED_BYTE_OFFSET = 8


def make_keys(directory):
    directory = Path(directory)
    private, public = directory / PRIVATE_KEY, directory / PUBLIC_KEY
    if private.exists() and public.exists():
        return
    directory.mkdir(parents=True, exist_ok=True)
    key = ec.generate_private_key(ec.SECP256R1())
    pem = key.private_bytes(serialization.Encoding.PEM, serialization.PrivateFormat.PKCS8, serialization.NoEncryption())
    private.touch(mode=0o600)
    private.write_bytes(pem)
    public.write_bytes(
        key.public_key().public_bytes(serialization.Encoding.X962, serialization.PublicFormat.UncompressedPoint)
    )


def load_key(path):
    return serialization.load_pem_private_key(Path(path).read_bytes(), password=None)


def ascii_field(text, size):
    data = text.encode("ascii")
    if len(data) >= size:
        raise ValueError(f"{text!r} is longer than {size - 1} characters")
    return data


def signed_digest(capsule):
    unsigned = capsule[:SIGNATURE_OFFSET] + capsule[FACTS_OFFSET:]
    return hashlib.sha256(unsigned).digest()


def sign(capsule, key):
    der = key.sign(signed_digest(capsule), ec.ECDSA(Prehashed(hashes.SHA256())))
    r, s = decode_dss_signature(der)
    signature = r.to_bytes(SCALAR_SIZE, "big") + s.to_bytes(SCALAR_SIZE, "big")
    return capsule[:SIGNATURE_OFFSET] + signature + capsule[FACTS_OFFSET:]


def firmware_volume(driver, payload_size):
    payload = bytes((index * 7 + 3) & 0xFF for index in range(payload_size))
    files = [
        pack_file(FLASH_DRIVER_FILE, [Section(SectionType.PE32, driver)], FileType.DRIVER),
        pack_file(PAYLOAD_FILE, [Section(SectionType.RAW, payload)]),
    ]
    return pack_volume.pack_volume(files)


def capsule_file(image, facts):
    length = IMAGE_OFFSET + len(image)
    header = HEADER.pack(CAPSULE_GUID.bytes_le, length, IMAGE_OFFSET)
    gap = bytes(IMAGE_OFFSET - FACTS_OFFSET - FACTS.size)
    return header + bytes(SIGNATURE_SIZE) + facts + gap + image


def flip(data, offset):
    return data[:offset] + bytes([data[offset] ^ 0xFF]) + data[offset + 1 :]


def driver_offset(capsule):
    return capsule.index(FLASH_DRIVER_FILE.bytes_le)


def payload_offset(capsule):
    return capsule.index(PAYLOAD_FILE.bytes_le)


def foreign_volume(driver):
    """A volume with a flash driver of its own, where a search that starts at byte 0 looks for volumes."""
    return firmware_volume(driver, BLOCK_SIZE)


DAMAGES = {
    "header": lambda capsule, driver: flip(capsule, FACTS_OFFSET + DAMAGED_BYTE_OFFSET),
    "driver": lambda capsule, driver: flip(capsule, driver_offset(capsule) + BLOCK_SIZE // 2),
    "payload": lambda capsule, driver: flip(capsule, payload_offset(capsule) + DAMAGED_BYTE_OFFSET),
    "cut": lambda capsule, driver: capsule[: len(capsule) // 2],
    "foreign": lambda capsule, driver: pack_volume.pad(capsule, BLOCK_SIZE, b"\xff") + foreign_volume(driver),
}
# These are made whole, and differ in what is signed or by whom.
SIGNING_DAMAGES = ("other-key", "other-model")


def build(arguments):
    if arguments.simulated is None:
        driver = Path(arguments.driver).read_bytes()
    else:
        driver = SIMULATED_PROGRAM.pack(SIMULATED_MARK, arguments.simulated)
    model = OTHER_MODEL if arguments.damage == "other-model" else arguments.model
    facts = FACTS.pack(
        ascii_field(model, 32), ascii_field(arguments.version[0], 8), ascii_field(arguments.version[1], 8),
        ascii_field(arguments.date, 16),
    )
    capsule = capsule_file(firmware_volume(driver, arguments.payload), facts)
    key = ec.generate_private_key(ec.SECP256R1()) if arguments.damage == "other-key" else load_key(arguments.key)
    capsule = sign(capsule, key)
    if arguments.damage in DAMAGES:
        capsule = DAMAGES[arguments.damage](capsule, driver)
    output = Path(arguments.output)
    output.parent.mkdir(parents=True, exist_ok=True)
    output.write_bytes(capsule)


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    commands = parser.add_subparsers(dest="command", required=True)
    keys = commands.add_parser("keys")
    keys.add_argument("directory")
    image = commands.add_parser("build")
    image.add_argument("key")
    image.add_argument("driver")
    image.add_argument("output")
    image.add_argument("--version", nargs=2, default=("52", "05"))
    image.add_argument("--date", default="08/14/2020")
    image.add_argument("--model", default=BOARD_MODEL)
    image.add_argument("--payload", type=int, default=2 * 1024 * 1024)
    image.add_argument("--damage", choices=[*DAMAGES, *SIGNING_DAMAGES])
    image.add_argument("--simulated", type=int)
    arguments = parser.parse_args(argv)
    if arguments.command == "keys":
        make_keys(arguments.directory)
    else:
        build(arguments)


if __name__ == "__main__":
    main(sys.argv[1:])
