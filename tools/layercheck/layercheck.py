#!/usr/bin/env python3
"""Checks that every include follows the layers (docs/architecture.md, "Layers").

    python3 tools/layercheck/layercheck.py [--root DIR]

Scans src/, app/ and bench/ under the repository root and fails (exit status 1, one line per
fault) on:
  - an include of a higher layer, or of a layer that is not listed as one this layer uses;
  - inside the platform, an include of a subsystem folder of the same or a higher level;
  - an include of an Internal/ header from outside the folder that holds that Internal/ folder,
    but for the shared private folders below, whose Internal/ headers the folders they list
    include too;
  - a third-party backend header (SDL, GL/GLES/EGL, OpenAL, Bullet, SQLite, FreeType) anywhere
    but in a .cpp file or an Internal/ header of the platform;
  - a folder under src/ or src/Platform/ that the tables below do not place.
Tests (tests/) are white-box and may include what their program links; they are not scanned.
"""

import argparse
import os
import re
import sys

# The layers, bottom up: (name, folder under the root, layers it may include).
LAYERS = [
    ("platform", "src/Platform", []),
    ("framework", "src/Libraries/Hivekit", ["platform"]),
    ("camera library", "src/Libraries/Essentials/VCam", ["platform", "framework"]),
    ("services", "src/Libraries/FenwoldGames", ["platform", "framework"]),
    ("game", "src/Scripts", ["platform", "framework", "camera library", "services"]),
    ("app", "app", ["platform", "framework", "camera library", "services", "game"]),
    ("benchmarks", "bench", ["platform", "framework", "camera library", "services", "game"]),
]

# Subsystem folders of the platform by level, bottom up. A folder includes its own files and
# the folders of lower levels only; folders of one level are independent of each other.
PLATFORM_LEVELS = [
    ["Core", "App"],
    ["Events", "Log", "Math", "Text", "Window", "Gl"],
    ["Random", "Prefs", "Input", "Analytics"],
    ["Scene"],
    ["Loop", "Resources"],
    ["Serialization"],
    ["Loading"],
    ["Animation", "Audio", "Haptics", "Physics", "Render", "Tween"],
    ["UI"],
    ["Backends"],
]

# Private folders shared by a few platform folders: a folder whose Internal/ headers the listed
# folders may include as if they were their own (still only from a level above it). Gl holds
# the GL name owners and the program link that the GLES scene and UI renderers both use.
SHARED_INTERNAL = {
    "src/Platform/Gl": ("src/Platform/Render", "src/Platform/UI"),
}

# Third-party backend headers, as written in an include (<...> or a FreeType macro), and the
# file readers the platform links privately (stb_image, tinyobjloader, RapidJSON's reader).
BACKEND_HEADERS = re.compile(
    r"^(SDL[^/]*\.h|SDL2/.*|GLES\d*/.*|GL/.*|EGL/.*|KHR/.*|AL/.*|bt[A-Z]\w*\.h|Bullet\w*/.*|LinearMath/.*"
    r"|sqlite3\.h|sqlite3ext\.h|ft2build\.h|freetype/.*|FT_\w+|stb_\w+\.h|stb/.*|tiny_obj_loader\.h|rapidjson/.*)$"
)

INCLUDE = re.compile(r'^\s*#\s*include\s*(?:"([^"]+)"|<([^>]+)>|([A-Z_][A-Z0-9_]*))')
SOURCE_ENDINGS = (".h", ".hpp", ".cpp", ".cc", ".inl")


def layer_of(path):
    for name, folder, _ in LAYERS:
        if path == folder or path.startswith(folder + "/"):
            return name
    return None


def platform_level(path):
    """(subsystem folder, level) of a path under src/Platform; level None when not placed."""
    parts = path.split("/")
    if len(parts) < 4:  # a file directly in src/Platform
        return "", None
    folder = parts[2]
    for level, folders in enumerate(PLATFORM_LEVELS):
        if folder in folders:
            return folder, level
    return folder, None


def internal_owner(path):
    """The folder that holds the Internal/ folder of path, or None."""
    parts = path.split("/")
    if "Internal" not in parts[:-1]:
        return None
    return "/".join(parts[: parts.index("Internal")])


def resolve(root, includer, include):
    """The included file relative to the root: from src/ (the include folder) or beside the
    including file; None for a file outside the tree (a system or third-party header)."""
    for base in ("src", os.path.dirname(includer)):
        candidate = os.path.normpath(os.path.join(base, include))
        if os.path.isfile(os.path.join(root, candidate)):
            return candidate.replace(os.sep, "/")
    return None


def check_file(root, path, faults):
    layer = layer_of(path)
    allowed = next(uses for name, _, uses in LAYERS if name == layer)
    private_platform_file = layer == "platform" and (
        path.endswith(".cpp") or internal_owner(path) is not None
    )
    with open(os.path.join(root, path), encoding="utf-8", errors="replace") as source:
        for number, line in enumerate(source, 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            quoted, angled, macro = match.groups()
            written = quoted or angled or macro
            where = f"{path}:{number}"
            if BACKEND_HEADERS.match(written):
                if not private_platform_file:
                    faults.append(
                        f"{where}: includes the backend header {written}; backend headers belong in the "
                        "platform's .cpp files or Internal/ headers"
                    )
                continue
            if not quoted:
                continue
            target = resolve(root, path, quoted)
            if target is None:
                continue
            owner = internal_owner(target)
            sharers = SHARED_INTERNAL.get(owner, ())
            if (
                owner is not None
                and not path.startswith(owner + "/")
                and not any(path.startswith(sharer + "/") for sharer in sharers)
            ):
                faults.append(f"{where}: includes {quoted}, private to {owner}/")
                continue
            target_layer = layer_of(target)
            if target_layer is None:
                faults.append(f"{where}: includes {quoted}, which is in no layer")
                continue
            if target_layer != layer:
                if target_layer not in allowed:
                    faults.append(f"{where}: the {layer} layer may not include the {target_layer} layer ({quoted})")
                continue
            if layer == "platform":
                folder, level = platform_level(path)
                target_folder, target_level = platform_level(target)
                if folder == target_folder or level is None or target_level is None:
                    continue  # unplaced folders are reported once, below
                if target_level >= level:
                    faults.append(
                        f"{where}: Platform/{folder} includes Platform/{target_folder} ({quoted}), "
                        "which is not below it"
                    )


def scan(root):
    faults = []
    unplaced = set()  # platform folders without a level, reported once each
    for top in ("src", "app", "bench"):
        for directory, folders, files in os.walk(os.path.join(root, top)):
            folders.sort()
            relative_dir = os.path.relpath(directory, root).replace(os.sep, "/")
            for name in sorted(files):
                if not name.endswith(SOURCE_ENDINGS):
                    continue
                relative = f"{relative_dir}/{name}"
                if layer_of(relative) is None:
                    faults.append(f"{relative}: in no layer (place its folder in tools/layercheck/layercheck.py)")
                    continue
                if layer_of(relative) == "platform" and platform_level(relative)[1] is None:
                    folder = platform_level(relative)[0] or name
                    if folder not in unplaced:
                        unplaced.add(folder)
                        faults.append(
                            f"{relative}: Platform/{folder} has no level (place it in tools/layercheck/layercheck.py)"
                        )
                    continue
                check_file(root, relative, faults)
    return faults


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
    arguments = parser.parse_args()
    faults = scan(os.path.abspath(arguments.root))
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} include(s) break the layers (docs/architecture.md, \"Layers\")")
        return 1
    print("layers hold")
    return 0


if __name__ == "__main__":
    sys.exit(main())
