#!/usr/bin/env python3
"""The include check finds each kind of fault, and passes what the layers allow.

Each case is a small tree in a temporary folder: files (path -> text) and the faults expected
(fragments, one per fault line; none for a tree that holds)."""

import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import layercheck  # noqa: E402

# Files every case has: one header per layer and platform folder that the cases include.
BASE = {
    "src/Platform/Core/Object.h": "",
    "src/Platform/Scene/GameObject.h": '#include "Platform/Core/Object.h"\n',
    "src/Platform/Loading/Resources.h": '#include "Platform/Scene/GameObject.h"\n',
    "src/Platform/Physics/Physics.h": '#include "Platform/Loading/Resources.h"\n',
    "src/Platform/Physics/Internal/WorldImpl.h": "#include <btBulletDynamicsCommon.h>\n",
    "src/Platform/Physics/Physics.cpp": '#include "Platform/Physics/Internal/WorldImpl.h"\n#include <SDL.h>\n',
    "src/Libraries/Hivekit/Core/KivEngine.h": '#include "Platform/Scene/GameObject.h"\n',
    "src/Libraries/FenwoldGames/Ab/RemoteConfig.h": '#include "Libraries/Hivekit/Core/KivEngine.h"\n',
    "src/Libraries/Essentials/VCam/Scripts/Brain.h": '#include "Libraries/Hivekit/Core/KivEngine.h"\n',
    "src/Scripts/Core/Game.h": '#include "Libraries/FenwoldGames/Ab/RemoteConfig.h"\n'
    '#include "Libraries/Essentials/VCam/Scripts/Brain.h"\n#include <glm/glm.hpp>\n',
    "src/Scripts/UI/Controllers/Lobby.h": '#include "Scripts/Core/Game.h"\n',
    "app/main.cpp": '#include "Scripts/Core/Game.h"\n#include "Platform/Physics/Physics.h"\n',
    "bench/GameBench.cpp": '#include "Scripts/Core/Game.h"\n',
    "tests/Platform/SdlTest.cpp": '#include <SDL.h>\n#include "Scripts/Core/Game.h"\n',
}

CASES = [
    # (what, extra files, expected fault fragments)
    ("the base tree holds", {}, []),
    ("game and screens include each other", {"src/Scripts/Core/Flow.cpp": '#include "Scripts/UI/Controllers/Lobby.h"\n'}, []),
    ("platform includes the game", {"src/Platform/Core/Up.h": '#include "Scripts/Core/Game.h"\n'},
     ["src/Platform/Core/Up.h:1: the platform layer may not include the game layer"]),
    ("framework includes the services", {"src/Libraries/Hivekit/Core/Up.cpp": '\n#include "Libraries/FenwoldGames/Ab/RemoteConfig.h"\n'},
     ["src/Libraries/Hivekit/Core/Up.cpp:2: the framework layer may not include the services layer"]),
    ("services include the game", {"src/Libraries/FenwoldGames/Ab/Id.h": '#include "Scripts/Core/Game.h"\n'},
     ["the services layer may not include the game layer"]),
    ("services include the camera library", {"src/Libraries/FenwoldGames/Ab/Cam.h": '#include "Libraries/Essentials/VCam/Scripts/Brain.h"\n'},
     ["the services layer may not include the camera library layer"]),
    ("scene includes loading", {"src/Platform/Scene/Load.cpp": '#include "Platform/Loading/Resources.h"\n'},
     ["Platform/Scene includes Platform/Loading"]),
    ("folders of one level include each other", {"src/Platform/Render/Draw.cpp": '#include "Platform/Physics/Physics.h"\n'},
     ["Platform/Render includes Platform/Physics"]),
    ("an Internal header reached from another folder", {"src/Platform/Render/Peek.cpp": '#include "Platform/Physics/Internal/WorldImpl.h"\n'},
     ["private to src/Platform/Physics/"]),
    ("the GL folder's private headers reached from Render and UI", {
        "src/Platform/Gl/Internal/GlObjects.h": "#include <GLES3/gl3.h>\n",
        "src/Platform/Render/Gles.cpp": '#include "Platform/Gl/Internal/GlObjects.h"\n',
        "src/Platform/UI/Internal/UiDraw.h": '#include "Platform/Gl/Internal/GlObjects.h"\n',
    }, []),
    ("the GL folder's private headers reached from elsewhere", {
        "src/Platform/Gl/Internal/GlObjects.h": "",
        "src/Platform/Physics/Debug.cpp": '#include "Platform/Gl/Internal/GlObjects.h"\n',
        "src/Scripts/Core/Draw.cpp": '#include "Platform/Gl/Internal/GlObjects.h"\n',
    }, ["src/Platform/Physics/Debug.cpp:1: includes Platform/Gl/Internal/GlObjects.h, private to src/Platform/Gl/",
        "src/Scripts/Core/Draw.cpp:1: includes Platform/Gl/Internal/GlObjects.h, private to src/Platform/Gl/"]),
    ("the GL folder includes a folder above it", {
        "src/Platform/Gl/Internal/GlObjects.h": '#include "Platform/Physics/Physics.h"\n',
    }, ["Platform/Gl includes Platform/Physics"]),
    ("a backend header in a public platform header", {"src/Platform/Physics/World.h": "#include <btBulletCollisionCommon.h>\n"},
     ["src/Platform/Physics/World.h:1: includes the backend header btBulletCollisionCommon.h"]),
    ("backend headers above the platform", {
        "src/Scripts/Core/Gl.cpp": "#include <GLES3/gl3.h>\n#include <AL/al.h>\n",
        "app/extra.cpp": "#include <sqlite3.h>\n",
        "src/Libraries/Hivekit/Core/Font.cpp": "#include FT_FREETYPE_H\n",
        "bench/Reader.cpp": "#include <stb_image.h>\n#include <tiny_obj_loader.h>\n#include <rapidjson/reader.h>\n",
    }, ["GLES3/gl3.h", "AL/al.h", "app/extra.cpp:1: includes the backend header sqlite3.h", "FT_FREETYPE_H",
        "stb_image.h", "tiny_obj_loader.h", "rapidjson/reader.h"]),
    ("a platform folder without a level", {"src/Platform/Gadgets/Gadget.h": "", "src/Platform/Gadgets/Gadget.cpp": ""},
     ["Platform/Gadgets has no level"]),
    ("a source folder in no layer", {"src/Other/Thing.h": ""}, ["src/Other/Thing.h: in no layer"]),
]


class LayerCheckTest(unittest.TestCase):
    def test_cases(self):
        for what, extra, expected in CASES:
            with self.subTest(what), tempfile.TemporaryDirectory() as root:
                for path, text in {**BASE, **extra}.items():
                    os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
                    with open(os.path.join(root, path), "w", encoding="utf-8") as out:
                        out.write(text)
                faults = layercheck.scan(root)
                self.assertEqual(len(faults), len(expected), "\n".join(faults))
                for fragment in expected:
                    self.assertTrue(any(fragment in fault for fault in faults), f"{fragment!r} not in {faults}")


if __name__ == "__main__":
    unittest.main()
