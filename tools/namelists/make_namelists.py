#!/usr/bin/env python3
"""Writes the name generator's lists (assets/Resources/Zumbrat/NameData/*.txt) in the JSON tree's
tagged byte form: {"content": {"names": [text, ...]}}. Run from the repository root."""
import struct
from pathlib import Path

LISTS = {
    "Names": ["Bimble", "Squonk", "Tinker", "Mossy", "Pip", "Gorp", "Wiggles", "Nubbin", "Fizz", "Dottle"],
    "FirstNames": ["Ada", "Bram", "Cleo", "Dov", "Edda", "Finn", "Greta", "Hugo", "Ivo", "Juna"],
    "MiddleNames": ["the Small", "the Hungry", "the Brave", "the Round", "the Quick", "the Sleepy"],
    "Places": ["Cogwater", "Brassfield", "Rustmoor", "Gearholm", "Boltbury", "Springdale"],
}


def text(value: str) -> bytes:
    data = value.encode("utf-8")
    length, out = len(data), bytearray()
    while True:
        byte = length & 0x7F
        length >>= 7
        out.append(byte | (0x80 if length else 0))
        if not length:
            return bytes(out) + data


def name_list(names) -> bytes:
    body = b"".join(b"\x03" + text(n) for n in names)
    names_array = b"\x01" + struct.pack("<i", len(names)) + body
    content = b"\x02" + struct.pack("<i", 1) + text("names") + names_array
    return b"\x02" + struct.pack("<i", 1) + text("content") + content


def main() -> None:
    folder = Path("assets/Resources/Zumbrat/NameData")
    folder.mkdir(parents=True, exist_ok=True)
    for name, names in LISTS.items():
        (folder / f"{name}.txt").write_bytes(name_list(names))


if __name__ == "__main__":
    main()
