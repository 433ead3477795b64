#!/usr/bin/env python3
"""Writes the game's level content from one table (levels.json next to this file):

  Scenes/<scene>.scene.json                    one scene per level
  Resources/<tables>/<scene>_Experience.asset.json, <scene>_Prices.asset.json
  Resources/<preset>.asset.json                the level preset, in table order
  Resources/<creatureTemplate>.template.json   the creature, as one template
  Resources/<tentacleTemplate>.template.json   one pickup tentacle (the creature makes 20)
  Resources/Animation/Boss/*.asset.json        the boss's clips and their state graph
  Resources/Textures/BossPortraits.tga, Resources/UI/Sprites/BossPortrait_<n>.asset.json
                                               the HUD's boss portraits

Usage: python3 tools/levelgen/levelgen.py [--table FILE] [--out DIR]
(DIR defaults to the repository's assets folder). The output depends only on the table:
the random source is our own seeded generator and every number is rounded before it is
written, so two runs (on any machine) write the same bytes.

The scene format has no way to place a template inside a scene, so every level carries its
own copy of the creature subtree, built by the one function that also writes the template;
the level then wires the few references that point outside the creature (the world the
growth rescales).
"""

import argparse
import json
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(os.path.dirname(HERE))

GROUND_LAYER = 8
PLAYER_LAYER = 9
PROPS_LAYER = 10
EDIBLE_LAYER = 11  # props the creature can eat: it walks through them (Settings/Physics.json)
ARENA_HEIGHT = 10000.0  # the time-up jump moves the creature's parent to (0, 10000, 0)
MAX_SIZE = 20
# The growth shrinks the world around the creature: by 10 % per size level up to size 10,
# then (rebased on the size-9 scale) by 15 % per level. A prop of size L is drawn at the size
# that looks right to a creature of size L.
PROP_UNIT = 0.45


def world_scale(level):
    if level <= 10:
        return 0.9 ** level
    return 0.9 ** 9 * 0.85 ** level


def unit(level):
    return PROP_UNIT / world_scale(level)


class Rng:
    """SplitMix64: small, fast and the same everywhere (Python's own generator may change)."""

    def __init__(self, seed):
        self.state = seed & 0xFFFFFFFFFFFFFFFF

    def next64(self):
        self.state = (self.state + 0x9E3779B97F4A7C15) & 0xFFFFFFFFFFFFFFFF
        z = self.state
        z = ((z ^ (z >> 30)) * 0xBF58476D1CE4E5B9) & 0xFFFFFFFFFFFFFFFF
        z = ((z ^ (z >> 27)) * 0x94D049BB133111EB) & 0xFFFFFFFFFFFFFFFF
        return z ^ (z >> 31)

    def value(self):  # [0, 1)
        return (self.next64() >> 11) / float(1 << 53)

    def range(self, low, high):
        return low + (high - low) * self.value()

    def index(self, count):
        return self.next64() % count


def num(x):
    """A number as written: rounded to 4 decimals, whole numbers without a fraction."""
    r = round(float(x), 4)
    if r == 0:
        return 0
    if r == int(r) and abs(r) < 1e9:
        return int(r)
    return r


def vec(*xs):
    return [num(x) for x in xs]


def color(rgb):
    return [num(c) for c in rgb]


class Ids:
    """Ids are unique per file; each file starts again at 1."""

    def __init__(self):
        self.last = 0

    def next(self):
        self.last += 1
        return self.last


def ref(ident):
    return {"ref": ident}


def component(type_name, fields=None, ident=None):
    c = {"type": type_name}
    if ident is not None:
        c["id"] = ident
    if fields:
        c["fields"] = fields
    return c


def obj(name, position=None, rotation=None, scale=None, layer=None, tag=None, ident=None,
        components=None, children=None):
    n = {"name": name}
    if ident is not None:
        n["id"] = ident
    if tag is not None:
        n["tag"] = tag
    if layer is not None:
        n["layer"] = layer
    if position is not None and any(v != 0 for v in position):
        n["position"] = vec(*position)
    if rotation is not None and any(v != 0 for v in rotation):
        n["rotation"] = vec(*rotation)
    if scale is not None and any(v != 1 for v in scale):
        n["scale"] = vec(*scale)
    if components:
        n["components"] = components
    if children:
        n["children"] = children
    return n


def look(shape, rgb, casts=True):
    """The components that draw a built-in shape in a colour (casting shadows unless told not to)."""
    renderer = component("Platform.MeshRenderer") if casts else component("Platform.MeshRenderer", {"castShadows": False})
    return [component("Platform.MeshFilter"), renderer,
            component("Zumbrat.PrimitiveLook", {"Shape": shape, "Color": color(rgb)})]


# --- writing -----------------------------------------------------------------------------

def dump_node(node, indent):
    """An object node: a leaf on one line; otherwise one key per line, one component per line
    and the children nested, so a change to one prop is a change to a few lines."""
    pad = "  " * indent
    if "children" not in node:
        return pad + json.dumps(node, separators=(", ", ": "))
    inner = "  " * (indent + 1)
    lines = []
    for key, value in node.items():
        if key == "components":
            comps = (",\n" + inner + "  ").join(json.dumps(c, separators=(", ", ": ")) for c in value)
            lines.append(f'{inner}"components": [\n{inner}  {comps}\n{inner}]')
        elif key == "children":
            kids = ",\n".join(dump_node(c, indent + 2) for c in value)
            lines.append(f'{inner}"children": [\n{kids}\n{inner}]')
        else:
            lines.append(f"{inner}{json.dumps(key)}: {json.dumps(value, separators=(', ', ': '))}")
    return pad + "{\n" + ",\n".join(lines) + "\n" + pad + "}"


def refs_in(value):
    if isinstance(value, dict):
        if set(value) == {"ref"}:
            yield value["ref"]
        else:
            for v in value.values():
                yield from refs_in(v)
    elif isinstance(value, list):
        for v in value:
            yield from refs_in(v)


def check_references(roots):
    """Refuses a component field that points at an object above its own (or at a component
    there): the two would keep each other alive until they are destroyed."""
    owner = {}  # id -> the object node it is or belongs to

    def index(node):
        if "id" in node:
            owner[node["id"]] = id(node)
        for c in node.get("components", []):
            if "id" in c:
                owner[c["id"]] = id(node)
        for child in node.get("children", []):
            index(child)

    def walk(node, above):
        for c in node.get("components", []):
            for target in refs_in(c.get("fields", {})):
                if target not in owner:
                    raise ValueError("%s: %s refers to the unknown id %d" % (node["name"], c["type"], target))
                if owner[target] in above:
                    raise ValueError("%s: %s refers to an object above it" % (node["name"], c["type"]))
        for child in node.get("children", []):
            walk(child, above | {id(node)})

    for r in roots:
        index(r)
    for r in roots:
        walk(r, set())


def scene_text(roots):
    check_references(roots)
    body = ",\n".join(dump_node(r, 2) for r in roots)
    return '{\n  "roots": [\n' + body + "\n  ]\n}\n"


def template_text(root):
    check_references([root])
    return dump_node(root, 0) + "\n"


def asset_text(type_name, fields):
    return json.dumps({"type": type_name, "fields": fields}, indent=2) + "\n"


# --- the creature ------------------------------------------------------------------------

def curve(*keys):
    out = []
    for k in keys:
        key = {"time": num(k[0]), "value": num(k[1])}
        if len(k) > 2:
            key["inTangent"] = num(k[2])
            key["outTangent"] = num(k[3])
        out.append(key)
    return out


TENTACLE_TEMPLATE = "Zumbrat/Tentacle"
# World units around the creature's centre (its body is a ball of diameter 1).
PICK_RADIUS = 1.6


def tentacle(palette):
    """One pickup tentacle: a curved line from the creature's centre to a prop. The control
    point wiggles by 20 units of its parent's local x, so the tentacle is scaled down to make
    that a small sway."""
    ids = Ids()
    t = {name: ids.next() for name in ("root", "collector", "curve", "line", "start", "control", "end")}
    return obj("Tentacle", scale=(0.02, 0.02, 0.02), ident=t["root"], components=[
        component("Zumbrat.Collector", {"Curve": ref(t["curve"]), "MiddlePointHeight": 0.6, "MiddlePointRatio": 0.75,
                                        "MiddlePointLerpSpeed": 1, "WiggleSpeed": 10, "WiggleMagnitude": 20},
                  t["collector"]),
        component("Zumbrat.QuadraticBezierCurve", {"startPoint": ref(t["start"]), "controlPoint": ref(t["control"]),
                                                   "endPoint": ref(t["end"]), "PointsCount": 101}, t["curve"]),
        component("Platform.LineRenderer", {"startWidth": 0.12, "endWidth": 0.05}, t["line"]),
        component("Zumbrat.MaterialTint", {"Color": color(palette["tentacle"])}),
    ], children=[obj("Start Point", ident=t["start"]), obj("Control Point", ident=t["control"]),
                 obj("End Point", ident=t["end"])])


# Feet stand clear of the body (radius 0.5), so the legs show beside it from the camera behind
# and above. A walking creature steps to the navigation points, which lie ahead of the body and
# out to its sides (the points' parent among them), so a foot lands where the leg shows.
FOOT_SPREAD = (0.95, 0.75)
GROUND_BELOW_CENTRE = 0.58  # the body's centre stands this high above the ground (the controller's skin)
NAVIGATION_PARENT = (1.3, 0.7)  # (x, z) beside and ahead of the body: the parent is a point too
NAVIGATION_POINTS = ((-1.3, 0.7), (1.0, 1.1), (-1.0, 1.1), (1.4, 0.35), (-1.4, 0.35))


# The arcs a stepping leg draws: height profiles 0 at both ends (so feet land on their points)
# that leave the ends steeply, so the points next to the foot stay clear of the ground while
# the idle sway moves them.
LEG_ARCS = [curve((0, 0, 0, 4), (0.45, 1, 0, 0), (1, 0, -4, 0)),
            curve((0, 0, 0, 3), (0.55, 0.85, 0, 0), (1, 0, -5, 0)),
            curve((0, 0, 0, 5), (0.4, 1.1, 0, 0), (1, 0, -3.5, 0))]


def creature(ids, palette, legs_table, world_id=None):
    """The creature under its parent. The parent is what the time-up jump moves to the arena,
    so the legs' target points and the camera's ground point live beside the creature under it.
    world_id: the object the growth rescales (none in the template)."""
    c = {name: ids.next() for name in (
        "root", "creature", "player", "collector", "scale", "scaler", "foots", "grade", "shoot",
        "modelScaler", "controller", "moving", "model", "cameraPoint", "collectors", "shootPoint",
        "navigation", "lookPoint", "spikes", "crown", "horns", "fins", "zone", "cone", "scaleEffect",
        "sound", "eatSound", "upgradeSound", "bossSound", "bossSound2", "scaleParticles", "pivot")}
    targets = [ids.next() for _ in range(4)]
    legs = [{part: ids.next() for part in ("hip", "leg", "foot", "curve", "line", "wave", "fader", "scaler", "end")}
            for _ in range(4)]
    sides = ((-1, 1), (1, 1), (-1, -1), (1, -1))

    # The creature is squashed in y so the controller's unit capsule (radius 0.5, height 2) becomes
    # a ball of diameter 1; the model undoes the squash.
    model = obj("Model", scale=(1, 2, 1), ident=c["model"], children=[
        obj("Body", components=look("Sphere", palette["body"])),
        obj("Belly", position=(0, -0.1, 0.36), scale=(0.7, 0.7, 0.3), components=look("Sphere", palette["belly"])),
        obj("Eye L", position=(-0.18, 0.18, 0.4), scale=(0.24, 0.24, 0.24), components=look("Sphere", palette["eyes"]),
            children=[obj("Pupil", position=(0, 0, 0.42), scale=(0.5, 0.5, 0.5), components=look("Sphere", palette["pupils"]))]),
        obj("Eye R", position=(0.18, 0.18, 0.4), scale=(0.24, 0.24, 0.24), components=look("Sphere", palette["eyes"]),
            children=[obj("Pupil", position=(0, 0, 0.42), scale=(0.5, 0.5, 0.5), components=look("Sphere", palette["pupils"]))]),
        obj("Spikes", position=(0, 0.45, 0), ident=c["spikes"], children=[
            obj("Spike " + str(i + 1), position=(0.2 * (i - 1), 0.05, -0.05 * abs(i - 1)), rotation=(0, 45, 0),
                scale=(0.14, 0.2, 0.14), components=look("Box", palette["spikes"])) for i in range(3)]),
        obj("Crown", position=(0, 0.58, 0), scale=(0.42, 0.08, 0.42), ident=c["crown"],
            components=look("Cylinder", palette["crown"])),
        obj("Horns", position=(0, 0.38, 0.12), ident=c["horns"], children=[
            obj("Horn " + side, position=(0.2 * sx, 0.06, 0), rotation=(0, 0, -25 * sx), scale=(0.07, 0.16, 0.07),
                components=look("Capsule", palette["horns"])) for side, sx in (("L", -1), ("R", 1))]),
        obj("Fins", position=(0, 0, -0.2), ident=c["fins"], children=[
            obj("Fin " + side, position=(0.46 * sx, 0, 0), scale=(0.06, 0.22, 0.3),
                components=look("Box", palette["fins"])) for side, sx in (("L", -1), ("R", 1))]),
    ] + [obj("Hip " + str(i + 1), position=(0.3 * sx, -0.15, 0.25 * sz), ident=leg["hip"])
         for i, (leg, (sx, sz)) in enumerate(zip(legs, sides))])
    # The navigation points turn with the model, so a re-planted foot lands ahead of the body
    # and beside it, where the camera behind and above sees the leg. The parent is one of the
    # points too, so it stands ahead of the body as well. All lie on the ground below the body.
    px, pz = NAVIGATION_PARENT
    navigation = obj("Navigation Points", position=(px, -GROUND_BELOW_CENTRE, pz), ident=c["navigation"],
                     children=[obj("Navigation Point " + str(i + 1), position=(x - px, 0, z - pz))
                               for i, (x, z) in enumerate(NAVIGATION_POINTS)])
    model["children"].append(navigation)

    # Each leg is a line from a hip on the body to its foot; the feet are planted on the target
    # points when the scene starts and step to the navigation points while the creature walks.
    leg_nodes = []
    for i, (leg, (sx, sz)) in enumerate(zip(legs, sides)):
        leg_nodes.append(obj("Leg " + str(i + 1), ident=leg["leg"], components=[
            component("Zumbrat.Foot", {"Curve": ref(leg["curve"]), "LineRendererController": ref(leg["fader"]),
                                       "WaveAnimation": ref(leg["wave"]), "LineRendererScaler": ref(leg["scaler"])},
                      leg["foot"]),
            component("Platform.LineRenderer", {"startWidth": 0.13, "endWidth": 0.08}, leg["line"]),
            component("Zumbrat.MaterialTint", {"Color": color(palette["legs"])}),
            component("Zumbrat.TrajectoryHelper", {"_trajectoryHeight": num(legs_table["arcHeight"]),
                                                   "_trajectoryCurves": LEG_ARCS}),
            component("Zumbrat.CubicBezierCurve", {"StartPoint": ref(leg["hip"]), "EndPoint": ref(leg["end"]),
                                                   "numberOfPoints": 20}, leg["curve"]),
            component("FenwoldGames.WaveAnimation", {"LineRenderer": ref(leg["line"]),
                                                     "amplitudeY": num(legs_table["swayAmplitude"]),
                                                     "frequency": num(legs_table["swayFrequency"]),
                                                     "WaveLength": 0.5, "Value": vec(0, 3)},
                      leg["wave"]),
            component("Zumbrat.LineRendererController", {"lineRenderer": ref(leg["line"])}, leg["fader"]),
            # The model, not the creature: a reference to an object above the leg would keep the
            # leg and that object holding each other until they are destroyed.
            component("Zumbrat.LineRendererScaler", {"MainObject": ref(c["model"])}, leg["scaler"]),
        ], children=[obj("Foot End", position=(FOOT_SPREAD[0] * sx, -1, FOOT_SPREAD[1] * sz), ident=leg["end"])]))

    def sound(name, ident, clips):
        return obj(name, ident=ident, components=[
            component("Hivekit.Core.KivEntity"), component("Hivekit.Pools.KivPoolable"),
            component("Platform.AudioSource"),
            component("Zumbrat.InstantSound", {"playRandom": False, "pitchRandomness": 0.1,
                                               "sounds": ["Sounds/" + clip for clip in clips]})])

    sounds = obj("Sounds", children=[
        # The callers' clip indices: boss fire 2 and win 5 on the general sound.
        sound("Sound", c["sound"], ["eating", "jump", "fire", "hit", "increase", "win"]),
        sound("Eat Sound", c["eatSound"], ["eating"]),
        sound("Upgrade Sound", c["upgradeSound"], ["levelup_blobrin"]),
        # The boss's escape jump (clip 0) and its landing half a second later (clip 1).
        sound("Boss Sound", c["bossSound"], ["boss_roar"]),
        sound("Boss Sound 2", c["bossSound2"], ["boss_roar", "boss_stomp"]),
    ])

    def mark(name, ident, rgb, active):
        # A world-space canvas turned flat on the ground: its rect's size is the mark's size in
        # world units (set from the pick radius), a translucent disc with a brighter rim.
        rim = [min(1.0, v * 1.4) for v in rgb]
        n = obj(name, position=(0, -1.14, 0), rotation=(90, 0, 0), ident=ident,
                components=[component("Platform.UI.RectTransform", {"sizeDelta": vec(1, 1)}),
                            component("Platform.UI.Canvas", {"renderMode": "WorldSpace"}),
                            component("Platform.UI.Image", {"sprite": "UI/Sprites/circle", "color": color(rgb + [0.45]),
                                                            "raycastTarget": False}),
                            component("Zumbrat.GroundImage")],
                children=[obj(name + " Rim", components=[
                    component("Platform.UI.RectTransform", {"anchorMin": vec(0, 0), "anchorMax": vec(1, 1),
                                                            "sizeDelta": vec(0, 0)}),
                    component("Platform.UI.Image", {"sprite": "UI/Sprites/ring", "color": color(rim + [0.9]),
                                                    "raycastTarget": False})])])
        if not active:
            n["active"] = False
        return n

    marks = [mark("Zone Image", c["zone"], palette["zone"], True),
             mark("Cone Image", c["cone"], palette["zone"], False)]
    scale_effect = obj("Scale Effect", ident=c["scaleEffect"], components=[
        component("Platform.ParticleSystem", {
            "main": {"duration": 0.5, "loop": False, "startLifetime": 0.6, "startSpeed": 3, "startSize": 0.15,
                     "startColor": color(palette["spikes"] + [1]), "gravityModifier": 0.5, "maxParticles": 32},
            "emission": {"rateOverTime": 0, "burstCount": 24},
            "shape": {"shapeType": "Sphere", "radius": 0.5}}, c["scaleParticles"])])

    # The world shrinks about the creature's feet, so the ground under it stays where it is.
    scaler_fields = {"point": ref(c["pivot"]), "duration": 0.35}
    if world_id is not None:
        scaler_fields = {"target": ref(world_id), **scaler_fields}

    components = [
        component("Hivekit.Core.KivEntity"),
        component("Zumbrat.Player", {
            "ModelHolder": ref(c["model"]), "PickItemCollector": ref(c["collector"]),
            "CameraPoint": ref(c["cameraPoint"]), "FootsController": ref(c["foots"]),
            "CharacterController": ref(c["controller"]), "Scaler": ref(c["scaler"]),
            "ShootComponent": ref(c["shoot"]), "ScaleComponent": ref(c["scale"]),
            "ModelScaler": ref(c["modelScaler"]), "InstantSound": ref(c["sound"]),
            "InstantSoundEat": ref(c["eatSound"]), "InstantSoundUpgrade": ref(c["upgradeSound"]),
            "InstantSoundBoss": ref(c["bossSound"]), "InstantSoundBoss2": ref(c["bossSound2"])}, c["player"]),
        component("Zumbrat.UserInput"),
        component("Zumbrat.InputData"),
        component("Zumbrat.MovingComponent", {
            "CharacterController": ref(c["controller"]), "MoveObject": ref(c["creature"]),
            "ModelHolder": ref(c["model"]), "FootsController": ref(c["foots"]),
            "LookCameraPoint": ref(c["lookPoint"]), "GroundLayer": 1 << GROUND_LAYER}, c["moving"]),
        # The pull-in adds the curve's value every frame, so its peak is a small lift per frame.
        component("Zumbrat.PickItemCollector", {
            "CollectorPrefab": TENTACLE_TEMPLATE, "ColelctorsCount": 20,
            "CollectorsParent": ref(c["collectors"]), "ModelHolder": ref(c["model"]),
            "ZoneImage": ref(c["zone"]), "ConeImage": ref(c["cone"]), "PickRadius": PICK_RADIUS,
            "PickupCurve": curve((0, 0, 0, 0.12), (0.5, 0.03, 0, 0), (1, 0, -0.12, 0))}, c["collector"]),
        component("Zumbrat.ScaleComponent", {"ScaleAroundPointJobSystem": ref(c["scaler"]),
                                             "ScaleEffect": ref(c["scaleParticles"])}, c["scale"]),
        component("Zumbrat.ScaleAroundPointJobSystem", scaler_fields, c["scaler"]),
        # The controller hands its Amplitude to every leg's sway when it starts, so the sway's
        # bound is written here as well as on the legs.
        component("Zumbrat.FootsController", {
            "Amplitude": num(legs_table["swayAmplitude"]),
            "TargetPoints": [ref(t) for t in targets], "NavigationPointParent": ref(c["navigation"]),
            "ForwardTransforn": ref(c["model"]), "Foots": [ref(leg["foot"]) for leg in legs]}, c["foots"]),
        component("Zumbrat.GradeComponent", {"Grades": [
            {"ActivateLevel": 3, "ObjectsToActivate": [ref(c["horns"])]},
            {"ActivateLevel": 5, "ObjectsToActivate": [ref(c["spikes"])]},
            {"ActivateLevel": 8, "ObjectsToActivate": [ref(c["fins"])]},
            {"ActivateLevel": 12, "ObjectsToActivate": [ref(c["crown"])]}]}, c["grade"]),
        component("Zumbrat.ShootComponent", {
            "AnimationCurve": curve((0, 0), (1, 1)), "ShootPoint": ref(c["shootPoint"]),
            "ShootDatas": [{"XOffset": num(x), "YOffset": num(y)}
                           for x, y in ((0, 1.5), (-1.5, 1), (1.5, 1), (-0.75, 2), (0.75, 2))]}, c["shoot"]),
        component("Zumbrat.ModelScaler", {"TransformToScale": ref(c["model"]), "TargetScale": vec(1.15, 1.7, 1.15)},
                  c["modelScaler"]),
        component("Platform.CharacterController", ident=c["controller"]),
    ]
    creature_node = obj("Creature", position=(0, 0.6, 0), scale=(1, 0.5, 1), layer=PLAYER_LAYER, tag="Player",
                        ident=c["creature"], components=components, children=[
                            model,
                            obj("Camera Point", ident=c["cameraPoint"]),
                            obj("Collectors", ident=c["collectors"]),
                            obj("Scale Pivot", position=(0, -1.2, 0), ident=c["pivot"]),
                            sounds, scale_effect] + marks + [
                            obj("Shoot Point", position=(0, 1.2, 0.6), ident=c["shootPoint"]),
                            obj("Legs", children=leg_nodes),
                        ])
    feet = [obj("Foot Target " + str(i + 1), position=(FOOT_SPREAD[0] * sx, 0, FOOT_SPREAD[1] * sz), ident=targets[i])
            for i, (sx, sz) in enumerate(sides)]
    return obj("Creature Root", ident=c["root"],
               children=[creature_node, obj("Look Point", ident=c["lookPoint"])] + feet)


# --- props -------------------------------------------------------------------------------

def part(name, shape, rgb, offset, dims, root_dims):
    """A look-only child of a prop. Props never rotate their parts, so dividing by the root's
    (possibly uneven) scale keeps every part a plain scaled shape."""
    return obj(name, position=[o / r for o, r in zip(offset, root_dims)],
               scale=[d / r for d, r in zip(dims, root_dims)], layer=PROPS_LAYER, components=look(shape, rgb))


def wheels(dims, radius, rgb):
    w, _, d = dims
    out = []
    for i, (sx, sz) in enumerate(((-1, 1), (1, 1), (-1, -1), (1, -1))):
        # A flattened sphere is a wheel without rotating a part.
        out.append(part("Wheel " + str(i + 1), "Sphere", rgb, (sx * w * 0.32, radius - dims[1] / 2, sz * d / 2),
                        (radius * 2, radius * 2, radius * 0.7), dims))
    return out


DARK = (0.12, 0.12, 0.14)
TRUNK = (0.45, 0.3, 0.18)
GLASS = (0.55, 0.75, 0.9)
ROOF = (0.62, 0.22, 0.18)


def build_prop(kind, u, rng, rgb):
    """Returns (shape, dims, rotation, collider type, children, rest height, footprint radius)."""
    j = rng.range(0.85, 1.15)
    if kind == "crate":
        s = u * j
        return "Box", (s, s, s), 0, "Platform.BoxCollider", [], s / 2, s * 0.72
    if kind == "ball":
        s = u * j * 0.9
        return "Sphere", (s, s, s), 0, "Platform.SphereCollider", [], s / 2, s / 2
    if kind == "barrel":
        d, length = u * 0.7 * j, u * 1.1 * j
        # Lying on its side: the cylinder's axis (local y) turned to world x.
        return "Cylinder", (d, length / 2, d), 90, "Platform.CapsuleCollider", [], d / 2, length / 2
    if kind == "bin":
        d, h = u * 0.7 * j, u * 1.0 * j
        dims = (d, h / 2, d)
        lid = part("Lid", "Sphere", DARK, (0, h / 2, 0), (d * 1.05, d * 0.25, d * 1.05), dims)
        return "Cylinder", dims, 0, "Platform.CapsuleCollider", [lid], h / 2, d / 2
    if kind == "bench":
        dims = (u * 1.8 * j, u * 0.42 * j, u * 0.5 * j)
        w, h, d = dims
        back = part("Back", "Box", rgb, (0, h * 0.5 + u * 0.22 * j, d * 0.42), (w, u * 0.44 * j, d * 0.16), dims)
        return "Box", dims, 0, "Platform.BoxCollider", [back], h / 2, w / 2
    if kind == "lamp":
        d, h = u * 0.14 * j, u * 2.6 * j
        dims = (d, h / 2, d)
        head = part("Light", "Sphere", (1.0, 0.95, 0.7), (0, h / 2, 0), (u * 0.4, u * 0.3, u * 0.4), dims)
        return "Cylinder", dims, 0, "Platform.CapsuleCollider", [head], h / 2, u * 0.2
    if kind == "car":
        dims = (u * 2.0 * j, u * 0.55 * j, u * 0.95 * j)
        w, h, d = dims
        cabin = part("Cabin", "Box", GLASS, (-w * 0.05, h * 0.5 + h * 0.35, 0), (w * 0.55, h * 0.7, d * 0.9), dims)
        return "Box", dims, 0, "Platform.BoxCollider", [cabin] + wheels(dims, h * 0.42, DARK), h / 2, w / 2
    if kind == "tree":
        d, h = u * 0.3 * j, u * 1.6 * j
        dims = (d, h / 2, d)
        crown = part("Crown", "Sphere", rgb, (0, h / 2 + u * 0.45 * j, 0), (u * 1.3 * j, u * 1.2 * j, u * 1.3 * j), dims)
        return "Cylinder", dims, 0, "Platform.CapsuleCollider", [crown], h / 2, u * 0.65 * j
    if kind == "bus":
        dims = (u * 3.2 * j, u * 1.1 * j, u * 1.1 * j)
        w, h, d = dims
        windows = part("Windows", "Box", GLASS, (0, h * 0.18, 0), (w * 0.9, h * 0.3, d * 1.02), dims)
        return "Box", dims, 0, "Platform.BoxCollider", [windows] + wheels(dims, h * 0.22, DARK), h / 2, w / 2
    if kind == "house":
        dims = (u * 2.0 * j, u * 1.5 * j, u * 1.8 * j)
        w, h, d = dims
        children = [
            part("Roof", "Box", ROOF, (0, h / 2 + u * 0.12, 0), (w * 1.1, u * 0.24, d * 1.1), dims),
            part("Roof Top", "Box", ROOF, (0, h / 2 + u * 0.4, 0), (w * 0.7, u * 0.32, d * 0.7), dims),
            part("Chimney", "Box", DARK, (w * 0.28, h / 2 + u * 0.55, d * 0.2), (u * 0.2, u * 0.5, u * 0.2), dims),
            part("Door", "Box", TRUNK, (0, -h / 2 + u * 0.4, d / 2), (u * 0.4, u * 0.8, u * 0.04), dims),
            part("Window L", "Box", GLASS, (-w * 0.3, h * 0.12, d / 2), (u * 0.35, u * 0.35, u * 0.04), dims),
            part("Window R", "Box", GLASS, (w * 0.3, h * 0.12, d / 2), (u * 0.35, u * 0.35, u * 0.04), dims),
        ]
        return "Box", dims, 0, "Platform.BoxCollider", children, h / 2, max(w, d) * 0.75
    if kind == "tower":
        dims = (u * 1.4 * j, u * 4.5 * j, u * 1.4 * j)
        w, h, d = dims
        children = [part("Top", "Box", DARK, (0, h / 2 + u * 0.15, 0), (w * 1.1, u * 0.3, d * 1.1), dims)]
        for k in range(4):
            children.append(part("Windows " + str(k + 1), "Box", GLASS, (0, -h / 2 + h * (0.2 + 0.2 * k), 0),
                                 (w * 1.02, u * 0.18, d * 1.02), dims))
        return "Box", dims, 0, "Platform.BoxCollider", children, h / 2, w * 0.75
    raise ValueError("unknown prop kind " + kind)


def ring_bands():
    """Props of size L lie in a ring around the start; rings grow outwards with the size."""
    bands, r = [], 1.6
    for level in range(MAX_SIZE + 1):
        u = unit(level)
        width = max(2.0, 5.0 * u)
        bands.append((r, r + width))
        r += width + 0.5 * u
    return bands


def props(level, kinds, terrain, experience):
    """The level's props, ring by ring, from its own mix of kinds (all kinds where the mix has
    none of a size). A prop stands on the ground, or wholly on a terrain top; never across a
    terrain edge or on a ramp."""
    rng = Rng(level["seed"])
    mix = level.get("kinds") or sorted(kinds)
    palettes = level.get("palettes", {})
    placed = []  # (x, z, footprint radius)
    nodes = []
    serial = 0
    for size, (r0, r1) in enumerate(ring_bands()):
        u = unit(size)
        fitting = [k for k in mix if kinds[k]["sizes"][0] <= size <= kinds[k]["sizes"][1]]
        if not fitting:
            fitting = [k for k in sorted(kinds) if kinds[k]["sizes"][0] <= size <= kinds[k]["sizes"][1]]
        count = level["propsPerSize"] + int(rng.index(3))
        made = 0
        for _ in range(count * 40):
            if made == count:
                break
            kind = fitting[rng.index(len(fitting))]
            palette = palettes.get(kind, kinds[kind]["colors"])
            rgb = palette[rng.index(len(palette))]
            shape, dims, roll, collider, children, rest, foot = build_prop(kind, u, rng, rgb)
            angle = rng.range(0.0, 2.0 * math.pi)
            radius = math.sqrt(rng.range(r0 * r0, r1 * r1))
            x, z = radius * math.sin(angle), radius * math.cos(angle)
            if any((x - px) ** 2 + (z - pz) ** 2 < (foot + pf + 0.1 * u) ** 2 for px, pz, pf in placed):
                continue
            base = ground_height(terrain, x, z, foot)
            if base is None:
                continue
            placed.append((x, z, foot))
            made += 1
            serial += 1
            yaw = rng.range(0.0, 360.0)
            components = [component("Hivekit.Core.KivEntity"),
                          component("Zumbrat.Pickable", {"Size": size, "ShootScale": 2,
                                                          "Experience": num(props_experience(experience, size))})]
            components += look(shape, rgb)
            components.append(component(collider))
            components.append(component("Platform.Rigidbody"))
            nodes.append(obj("%s %d-%d" % (kind.capitalize(), size, serial), position=(x, base + rest, z),
                             rotation=(0, yaw, roll), scale=dims, layer=PROPS_LAYER,
                             components=components, children=children))
    return nodes


# --- living props ----------------------------------------------------------------------------
# Props that move or change by themselves: cars driving a triangle of roads, walkers that run
# along their way points when the creature reaches size 13, tables that tip over at a size
# level, spinning and shimmering props, and (in the rows with "switchPlate") a plate that makes
# a group of bonus props appear. Every one of them is an edible prop of its size too, and all
# of them come from the level's own seed, apart from the random prop layout.

ROAD_SIZE = 6          # the roads keep to rings 6..10, so a creature that meets a car can eat it
VEHICLE_SIZES = (6, 7, 7)
VEHICLE_SPEED = 6.0    # world units per second before the growth shrinks the world
WALKER_SIZE = 13       # the walkers panic when the creature grows to 13, and it can eat them
WALKER_COUNT = 5
TABLE_SIZES = (5, 6, 7)
SPINNER_SIZES = (3, 5)
GEM_SIZES = (1, 2, 3)
BONUS_SIZE = 2
BONUS_COUNT = 5
GOLD = (1.0, 0.82, 0.2)
PLATE = (0.9, 0.3, 0.25)


def prop_components(size, experience, shape, rgb, collider, look_ids=None, kinematic=False):
    """The components every edible prop carries; look_ids (filter, renderer) names the
    renderer for components that point at it."""
    renderer_id = look_ids[1] if look_ids else None
    parts = [component("Hivekit.Core.KivEntity"),
             component("Zumbrat.Pickable", {"Size": size, "ShootScale": 2,
                                             "Experience": num(props_experience(experience, size))}),
             component("Platform.MeshFilter"),
             component("Platform.MeshRenderer", ident=renderer_id),
             component("Zumbrat.PrimitiveLook", {"Shape": shape, "Color": color(rgb)}),
             component(collider), component("Platform.Rigidbody")]
    if kinematic:
        parts.append(component("Zumbrat.ColliderFlags", {"isKinematic": True, "useGravity": False}))
    return parts


def along_z(dims, children):
    """A prop built long along x turned long along z (the way a path mover faces)."""
    w, h, d = dims
    for child in children:
        for key in ("position", "scale"):
            if key in child:
                x, y, z = child[key]
                child[key] = [z, y, x]
    return (d, h, w)


class Spots:
    """Free places on the ground: away from the props already placed, the terrain and each other."""

    def __init__(self, terrain, prop_nodes):
        self.terrain = terrain
        self.taken = []
        for n in prop_nodes:
            x, _, z = n["position"]
            sx, _, sz = n.get("scale", (1, 1, 1))
            self.taken.append((x, z, max(abs(sx), abs(sz)) * 0.75))

    def free(self, x, z, foot):
        if any((x - px) ** 2 + (z - pz) ** 2 < (foot + pf) ** 2 for px, pz, pf in self.taken):
            return False
        return ground_height(self.terrain, x, z, foot) == 0.0

    def take(self, rng, ring, foot, tries=400, angle=None, spread=None):
        r0, r1 = ring_bands()[ring]
        for _ in range(tries):
            a = rng.range(0.0, 2.0 * math.pi) if angle is None else angle + rng.range(-spread, spread)
            radius = rng.range(r0 + foot, r1 - foot)
            x, z = radius * math.sin(a), radius * math.cos(a)
            if self.free(x, z, foot):
                self.taken.append((x, z, foot))
                return x, z
        raise ValueError("no room for a living prop in ring %d" % ring)


def roads(ids, rng, terrain):
    """Three straight roads forming a triangle: each side keeps ring ROAD_SIZE's middle as its
    closest approach to the start, so its corners lie twice as far out. A car at the end of a
    road is put at the start of a random road, so the cars keep driving round."""
    r0, r1 = ring_bands()[ROAD_SIZE]
    inner = (r0 + r1) / 2
    turn = rng.range(0.0, 2.0 * math.pi / 3)
    for _ in range(60):
        corners = [(2 * inner * math.sin(turn + k * 2 * math.pi / 3), 2 * inner * math.cos(turn + k * 2 * math.pi / 3))
                   for k in range(3)]
        clear = all(ground_height(terrain, a[0] + (b[0] - a[0]) * t / 20, a[1] + (b[1] - a[1]) * t / 20, 2.0) == 0.0
                    for a, b in zip(corners, corners[1:] + corners[:1]) for t in range(21))
        if clear:
            break
        turn += 0.1
    else:
        raise ValueError("no clear way round for the roads")
    # The road points stand at a car's height above the ground, so the cars drive level.
    rest = build_prop("car", unit(VEHICLE_SIZES[0]), Rng(1), (0, 0, 0))[5]
    nodes, paths = [], []
    for k, (a, b) in enumerate(zip(corners, corners[1:] + corners[:1])):
        path, start, end = ids.next(), ids.next(), ids.next()
        nodes.append(obj("Road " + str(k + 1), components=[
            component("Hivekit.Core.KivEntity"),
            component("Zumbrat.MovePath", {"StartPoint": ref(start), "EndPoint": ref(end)}, path)],
            children=[obj("Start", position=(a[0], rest, a[1]), ident=start),
                      obj("End", position=(b[0], rest, b[1]), ident=end)]))
        paths.append((path, a, b, rest))
    return nodes, paths


def vehicles(rng, paths, experience, palette):
    """Cars on the roads, each part of the way along its own road, facing its end."""
    out = []
    for k, size in enumerate(VEHICLE_SIZES):
        path_id, a, b, rest = paths[k % len(paths)]
        t = rng.range(0.15, 0.6)
        x, z = a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t
        rgb = palette[rng.index(len(palette))]
        shape, dims, _, collider, children, _, _ = build_prop("car", unit(size), rng, rgb)
        dims = along_z(dims, children)
        yaw = math.degrees(math.atan2(b[0] - a[0], b[1] - a[1]))
        components = prop_components(size, experience, shape, rgb, collider, kinematic=True)
        components.append(component("Zumbrat.PathMover", {"MovePath": ref(path_id), "Speed": VEHICLE_SPEED}))
        out.append(obj("Car %d-%d" % (size, k + 1), position=(x, rest, z), rotation=(0, yaw, 0), scale=dims,
                       layer=PROPS_LAYER, components=components, children=children))
    return out


def walkers(ids, rng, spots, experience):
    """A group of walkers standing together in ring WALKER_SIZE, each with its own way: three
    points further round the ring, in the parent space they share with the points."""
    u = unit(WALKER_SIZE)
    r0, r1 = ring_bands()[WALKER_SIZE]
    centre = rng.range(0.0, 2.0 * math.pi)
    radius = (r0 + r1) / 2
    height = 1.6 * u
    children = []
    for k in range(WALKER_COUNT):
        x, z = spots.take(rng, WALKER_SIZE, 0.5 * u, angle=centre, spread=0.12)
        way, walker = ids.next(), ids.next()
        points = []
        a = math.atan2(x, z)
        for step in range(3):
            a += rng.range(0.05, 0.1) * (1 if k % 2 == 0 else -1)
            pr = radius + rng.range(-0.3, 0.3) * (r1 - r0)
            pid = ids.next()
            points.append(pid)
            children.append(obj("Way %d Point %d" % (k + 1, step + 1), position=(pr * math.sin(a), height / 2, pr * math.cos(a)),
                                ident=pid))
        children.append(obj("Way " + str(k + 1), components=[
            component("Zumbrat.MovingPath", {"Points": [ref(p) for p in points]}, way)]))
        rgb = [(0.85, 0.45, 0.3), (0.3, 0.5, 0.8), (0.4, 0.7, 0.4), (0.8, 0.75, 0.3)][k % 4]
        dims = (0.5 * u, height / 2, 0.5 * u)
        head = part("Head", "Sphere", (0.95, 0.8, 0.65), (0, height / 2 + 0.2 * u, 0), (0.42 * u, 0.42 * u, 0.42 * u), dims)
        nose = part("Nose", "Box", DARK, (0, height * 0.32, 0.25 * u), (0.12 * u, 0.12 * u, 0.12 * u), dims)
        components = prop_components(WALKER_SIZE, experience, "Capsule", rgb, "Platform.CapsuleCollider", kinematic=True)
        components.append(component("Zumbrat.MoverByPath", {"MovingPath": ref(way), "MaxDelayForRun": 1}, walker))
        children.append(obj("Walker " + str(k + 1), position=(x, height / 2, z), rotation=(0, rng.range(0, 360), 0),
                            scale=dims, layer=PROPS_LAYER, components=components, children=[head, nose]))
    return [obj("Walkers", children=children)]


def tables(rng, spots, experience):
    """Tables that tip over when the creature reaches the size level below their own."""
    out = []
    for size in TABLE_SIZES:
        u = unit(size)
        top_w, top_t, top_d, leg_h = 1.6 * u, 0.12 * u, 1.0 * u, 0.8 * u
        x, z = spots.take(rng, size, 0.95 * u)
        dims = (top_w, top_t, top_d)
        legs = [part("Leg " + str(i + 1), "Box", TRUNK, (sx * top_w * 0.42, -leg_h / 2, sz * top_d * 0.38),
                     (0.1 * u, leg_h, 0.1 * u), dims)
                for i, (sx, sz) in enumerate(((-1, 1), (1, 1), (-1, -1), (1, -1)))]
        components = prop_components(size, experience, "Box", (0.7, 0.5, 0.32), "Platform.BoxCollider", kinematic=True)
        components.append(component("Zumbrat.FallingTable", {"LevelToActivate": size - 1}))
        out.append(obj("Table %d" % size, position=(x, leg_h + top_t / 2, z), rotation=(0, rng.range(0, 360), 0),
                       scale=dims, layer=PROPS_LAYER, components=components, children=legs))
    return out


def spinners(ids, rng, spots, experience):
    """Carousels: a base with a top and arms turning about their own up axis."""
    out = []
    for size in SPINNER_SIZES:
        u = unit(size)
        x, z = spots.take(rng, size, 0.8 * u)
        dims = (1.0 * u, 0.3 * u, 1.0 * u)
        top = ids.next()
        arms = [obj("Arm " + str(i + 1), position=(0.5 * math.sin(i * math.pi / 2), 1.5, 0.5 * math.cos(i * math.pi / 2)),
                    rotation=(0, i * 90, 0), scale=(0.1, 0.6, 1.0), components=look("Box", (0.95, 0.95, 0.95)))
                for i in range(4)]
        spinning = obj("Top", ident=top, children=[
            obj("Pole", position=(0, 2.5, 0), scale=(0.12, 2.5, 0.12), components=look("Cylinder", DARK)),
            obj("Cap", position=(0, 5.2, 0), scale=(1.1, 0.5, 1.1), components=look("Sphere", (0.9, 0.25, 0.45)))] + arms)
        components = prop_components(size, experience, "Box", (0.3, 0.6, 0.85), "Platform.BoxCollider")
        components.append(component("Zumbrat.RotateTransform", {"targets": [ref(top)], "speed": 1.2, "axis": vec(0, 1, 0)}))
        out.append(obj("Carousel %d" % size, position=(x, dims[1] / 2, z), scale=dims, layer=PROPS_LAYER,
                       components=components, children=[spinning]))
    return out


def gems(ids, rng, spots, experience):
    """Glowing gems: their emission runs up and down through the renderer's property block."""
    out = []
    for k, size in enumerate(GEM_SIZES):
        u = unit(size)
        x, z = spots.take(rng, size, 0.5 * u)
        s = 0.6 * u
        look_ids = (ids.next(), ids.next())
        rgb = [(0.3, 0.85, 0.95), (0.95, 0.35, 0.8), (0.5, 0.95, 0.4)][k % 3]
        components = prop_components(size, experience, "Sphere", rgb, "Platform.SphereCollider", look_ids)
        components.append(component("Zumbrat.ShaderPropertyTween", {"properties": [{
            "property": "_Emission", "renderer": ref(look_ids[1]), "values": vec(0, 0.7),
            "time": num(rng.range(1.2, 1.8)), "curve": curve((0, 0), (0.5, 1), (1, 0))}]}))
        out.append(obj("Gem %d-%d" % (size, k + 1), position=(x, s / 2, z), scale=(s, s, s), layer=PROPS_LAYER,
                       components=components))
    return out


def switch_plate(ids, rng, spots, experience):
    """A plate the creature steps on once: the bonus props behind it appear one after another.
    Each bonus prop is active at load and hides itself when it starts, so it is hidden before
    the level's entities join; its activator registers it when it appears."""
    u = unit(BONUS_SIZE)
    ring = BONUS_SIZE + 1
    x, z = spots.take(rng, ring, 1.2 * u)
    angle = math.atan2(x, z)
    items, bonus = [], []
    for k in range(BONUS_COUNT):
        bx, bz = spots.take(rng, ring, 0.4 * u, angle=angle, spread=0.35)
        target = ids.next()
        s = 0.55 * u
        components = prop_components(BONUS_SIZE, experience, "Sphere", GOLD, "Platform.SphereCollider")
        components += [component("Zumbrat.InteractiveBehaviour", {"isActive": True}, target),
                       component("Zumbrat.EntityActivatorAction", {"disableOnStart": True})]
        # Edible from the start: it appears beside a creature that has outgrown it already.
        bonus.append(obj("Bonus " + str(k + 1), position=(bx, s / 2, bz), scale=(s, s, s), layer=EDIBLE_LAYER,
                         components=components))
        items.append({"target": ref(target), "mode": "Call", "delay": 0.15 if k else 0})
    plate = obj("Switch Plate", position=(x, 0.5 * u, z), scale=(2 * u, u, 2 * u), components=[
        component("Platform.BoxCollider"),
        component("Zumbrat.ColliderFlags", {"isTrigger": True}),
        component("Zumbrat.TriggerBehaviour", {"isActive": True, "isOnce": True, "touchMode": "BeganTouch",
                                               "tags": ["Player"], "list": items})],
        children=[obj("Plate", position=(0, -0.47, 0), scale=(1, 0.06, 1), components=look("Cylinder", PLATE, casts=False))])
    return [plate] + bonus


def living_props(level, table, terrain, prop_nodes, ids, experience):
    rng = Rng(level["seed"] * 7919 + 13)
    spots = Spots(terrain, prop_nodes)
    road_nodes, paths = roads(ids, rng, terrain)
    traffic = vehicles(rng, paths, experience, table["kinds"]["car"]["colors"])
    out = [obj("Roads", children=road_nodes), obj("Traffic", children=traffic)]
    out += walkers(ids, rng, spots, experience)
    out.append(obj("Tables", children=tables(rng, spots, experience)))
    out.append(obj("Spinners", children=spinners(ids, rng, spots, experience)))
    out.append(obj("Gems", children=gems(ids, rng, spots, experience)))
    if level.get("switchPlate"):
        out.append(obj("Bonus", children=switch_plate(ids, rng, spots, experience)))
    return out


# --- terrain -------------------------------------------------------------------------------
# Raised ground the walk climbs: plateaus reached by ramps, and terraces of low steps. A
# feature in ring L is sized for a creature of size L (the world shrinks as the creature
# grows), so its steps stay below the controller's step height and its ramps below its slope
# limit whenever the creature gets there.

STEP_HEIGHT = 0.22   # in creature units: below the controller's step offset (0.3)
RAMP_SLOPE = 17.0    # degrees: well below the controller's slope limit (45)
RAMP_THICKNESS = 0.3


def rotate_y(x, z, degrees):
    """(x, z) turned by a yaw of `degrees`, as the scene's left-handed Y rotation turns it."""
    a = math.radians(degrees)
    return x * math.cos(a) + z * math.sin(a), -x * math.sin(a) + z * math.cos(a)


class Feature:
    """One raised piece of ground: its boxes, the rectangles props may stand on and a circle
    props must otherwise keep out of."""

    def __init__(self, cx, cz, yaw, reach):
        self.cx, self.cz, self.yaw, self.reach = cx, cz, yaw, reach
        self.boxes = []  # (name, local x, y, z, pitch, extra yaw, dims)
        self.tops = []   # (half width, half depth, height) centred on the feature

    def local(self, x, z):
        return rotate_y(x - self.cx, z - self.cz, -self.yaw)


def plateau(cx, cz, yaw, c, w, d, h, ramps):
    """A box of w x h x d creature units with a ramp down each of the given sides ("+z", "-z",
    "+x", "-x")."""
    w, d, h = w * c, d * c, h * c
    length = h / math.tan(math.radians(RAMP_SLOPE))
    along_x = w / 2 + (length if "+x" in ramps or "-x" in ramps else 0)
    along_z = d / 2 + (length if "+z" in ramps or "-z" in ramps else 0)
    f = Feature(cx, cz, yaw, math.hypot(along_x, along_z))
    f.boxes.append(("Plateau", 0, h / 2, 0, 0, 0, (w, h, d)))
    f.tops.append((w / 2, d / 2, h))
    t = RAMP_THICKNESS * c
    alpha = math.atan2(h, length)
    slab = math.hypot(h, length)
    for side in ramps:
        # The ramp's top runs from the plateau's edge (height h) down to the ground.
        edge = d / 2 if side in ("+z", "-z") else w / 2
        across = w if side in ("+z", "-z") else d
        mid = edge + length / 2
        y = h / 2 - (t / 2) * math.cos(alpha)
        out = mid - (t / 2) * math.sin(alpha)
        turn = {"+z": 0, "-z": 180, "+x": 90, "-x": -90}[side]
        lx, lz = rotate_y(0, out, turn)
        f.boxes.append(("Ramp " + side, lx, y, lz, math.degrees(alpha), turn, (across * 0.6, t, slab)))
    return f


def terrace(cx, cz, yaw, c, w, d, steps):
    """Steps of STEP_HEIGHT, each one creature unit in from the one below."""
    f = Feature(cx, cz, yaw, math.hypot(w * c / 2, d * c / 2))
    for i in range(steps):
        sw, sd, sh = (w - 2 * i) * c, (d - 2 * i) * c, STEP_HEIGHT * c * (i + 1)
        f.boxes.append(("Step " + str(i + 1), 0, sh / 2, 0, 0, 0, (sw, sh, sd)))
        if i == steps - 1:
            f.tops.append((sw / 2, sd / 2, sh))
    return f


def terrain_features(level):
    bands = ring_bands()
    out = []
    for spec in level.get("terrain", []):
        ring = spec["ring"]
        r0, r1 = bands[ring]
        c = 1.0 / world_scale(ring)
        radius = (r0 + r1) / 2 + spec.get("shift", 0) * c
        a = math.radians(spec["angle"])
        cx, cz = radius * math.sin(a), radius * math.cos(a)
        yaw = spec.get("yaw", spec["angle"])
        if spec["kind"] == "plateau":
            f = plateau(cx, cz, yaw, c, spec["width"], spec["depth"], spec["height"], spec["ramps"])
        elif spec["kind"] == "terrace":
            f = terrace(cx, cz, yaw, c, spec["width"], spec["depth"], spec["steps"])
        else:
            raise ValueError("unknown terrain kind " + spec["kind"])
        # The start's straight lines to the walls stay clear (the walls are found along them).
        if min(abs(cx), abs(cz)) < f.reach:
            raise ValueError("%s: terrain at %d degrees in ring %d crosses a line from the start to a wall"
                             % (level["scene"], spec["angle"], ring))
        out.append(f)
    return out


def ground_height(terrain, x, z, foot):
    """Where a prop of footprint radius `foot` at (x, z) stands: 0 on open ground, a top's
    height when it lies wholly on that top; None when it would straddle an edge or a ramp."""
    for f in terrain:
        if math.hypot(x - f.cx, z - f.cz) > f.reach + foot:
            continue
        lx, lz = f.local(x, z)
        for hw, hd, h in f.tops:
            if abs(lx) + foot < hw * 0.9 and abs(lz) + foot < hd * 0.9:
                return h
        return None
    return 0.0


def terrain_nodes(terrain, rgb):
    nodes = []
    for i, f in enumerate(terrain):
        children = []
        for name, lx, y, lz, pitch, turn, dims in f.boxes:
            children.append(box(name, (lx, y, lz), dims, rgb, GROUND_LAYER, rotation=(pitch, turn, 0)))
        nodes.append(obj("Terrain " + str(i + 1), position=(f.cx, 0, f.cz), rotation=(0, f.yaw, 0), children=children))
    return nodes


# --- a level -----------------------------------------------------------------------------

def box(name, position, dims, rgb, layer, rotation=None, casts=True):
    return obj(name, position=position, rotation=rotation, scale=dims, layer=layer,
               components=look("Box", rgb, casts) + [component("Platform.BoxCollider")])


# --- the boss ----------------------------------------------------------------------------

BOSS_ANIMATION = "Animation/Boss"
# The HUD's boss portraits: one atlas texture, one sprite per palette.
BOSS_PORTRAITS = "Textures/BossPortraits"
BOSS_SPRITE = "UI/Sprites/BossPortrait_"
PORTRAIT = 64
# The boss's palettes (body, belly, eyes, legs), one per level in turn.
BOSS_PALETTES = (
    ((0.55, 0.12, 0.14), (0.85, 0.45, 0.35), (1.0, 0.9, 0.2), (0.35, 0.08, 0.1)),
    ((0.2, 0.35, 0.6), (0.55, 0.7, 0.9), (1.0, 0.5, 0.1), (0.12, 0.2, 0.4)),
    ((0.3, 0.5, 0.2), (0.7, 0.85, 0.45), (0.95, 0.2, 0.2), (0.18, 0.3, 0.12)),
)
# The boss's parts in its model's space: body, head and two legs with their feet.
BOSS_BODY = (0, 3.2, 0)
BOSS_HEAD = (0, 5.3, 0.2)
BOSS_LEG_X, BOSS_LEG_Y, BOSS_FOOT_Y = 0.9, 1.1, 0.15
# The arena in the stage's space. The creature lands at its origin; the boss starts at z 6
# facing it, runs back to z 15 during the fight and, if it lives, jumps forward to z 3.5.
BOSS_START_Z = 6.0
ARENA_HALF_X, ARENA_MIN_Z, ARENA_MAX_Z = 20.0, -12.0, 28.0
ARENA_WALL = 6.0


def channel(path, prop, x=None, y=None, z=None):
    c = {"path": path, "property": prop}
    for axis, keys in (("x", x), ("y", y), ("z", z)):
        if keys:
            c[axis] = curve(*keys)
    return c


def boss_clips():
    """The boss's clips and their state graph, {resource path: asset text}. Paths in a channel are
    below the boss's model, which carries the animator; the model's own channels are motion."""
    bx, by, bz = BOSS_BODY
    hx, hy, hz = BOSS_HEAD
    leg = BOSS_LEG_X
    clips = {
        "Idle": {"length": 1.2, "loop": True, "channels": [
            channel("Body", "Position", y=((0, by), (0.6, by + 0.15), (1.2, by))),
            channel("Head", "Position", y=((0, hy), (0.6, hy + 0.2), (1.2, hy))),
            channel("Head", "Rotation", z=((0, -4), (0.6, 4), (1.2, -4)))]},
        "Run": {"length": 0.5, "loop": True, "channels": [
            channel("Body", "Position", y=((0, by), (0.125, by + 0.3), (0.25, by), (0.375, by + 0.3), (0.5, by))),
            channel("Head", "Position", y=((0, hy), (0.125, hy + 0.35), (0.25, hy), (0.375, hy + 0.35), (0.5, hy))),
            channel("Left Leg", "Rotation", x=((0, 30), (0.25, -30), (0.5, 30))),
            channel("Right Leg", "Rotation", x=((0, -30), (0.25, 30), (0.5, -30))),
            channel("Left Foot", "Position", z=((0, 0.8), (0.25, -0.6), (0.5, 0.8))),
            channel("Right Foot", "Position", z=((0, -0.6), (0.25, 0.8), (0.5, -0.6)))]},
        # The crouch, the take-off at 0.25 s (the fight's jump move starts there) and the landing.
        "Jump": {"length": 0.7, "loop": False, "events": [{"time": 0.25, "functionName": "Jump"}], "channels": [
            channel("Body", "Position", y=((0, by), (0.2, by - 0.7), (0.25, by - 0.7), (0.45, by + 1.5), (0.7, by))),
            channel("Head", "Position", y=((0, hy), (0.2, hy - 0.8), (0.25, hy - 0.8), (0.45, hy + 1.7), (0.7, hy))),
            channel("Left Leg", "Rotation", x=((0, 0), (0.25, -20), (0.45, 35), (0.7, 0))),
            channel("Right Leg", "Rotation", x=((0, 0), (0.25, -20), (0.45, 35), (0.7, 0)))]},
        # Played on the additive layer: a squash of the body and a nod of the head.
        "Hit": {"length": 0.3, "loop": False, "channels": [
            channel("Body", "Scale", x=((0, 3.2), (0.08, 3.7), (0.3, 3.2)), y=((0, 3.0), (0.08, 2.4), (0.3, 3.0))),
            channel("Head", "Rotation", x=((0, 0), (0.08, -18), (0.3, 0)))]},
        # The boss falls over backwards and sinks a little (root motion is on after its death).
        "Death": {"length": 1.2, "loop": False, "channels": [
            channel("Body", "Rotation", x=((0, 0), (1.0, -80))),
            channel("Body", "Position", y=((0, by), (1.0, by - 1.6)), z=((0, bz), (1.0, bz - 1.5))),
            channel("Head", "Position", y=((0, hy), (1.0, 1.8)), z=((0, hz), (1.0, hz - 3.4))),
            channel("Left Leg", "Rotation", x=((0, 0), (1.0, -70))),
            channel("Right Leg", "Rotation", x=((0, 0), (1.0, -60))),
            channel("", "Position", y=((0, 0), (1.2, -0.4)))]},
    }
    files = {}
    for name, clip in clips.items():
        files[BOSS_ANIMATION + "/" + name] = asset_text("Platform.AnimationClip", {
            "length": num(clip["length"]), "loop": clip["loop"], "channels": clip["channels"],
            "events": clip.get("events", [])})
    states = [{"name": n, "layer": 1 if n == "Hit" else 0, "clip": BOSS_ANIMATION + "/" + n} for n in clips]
    # The jump starts from a run or from idle only, so a second "Jump" does not replay it.
    transitions = ([{"trigger": t, "layer": 0, "from": "", "to": t} for t in ("Idle", "Run", "Death")] +
                   [{"trigger": "Jump", "layer": 0, "from": f, "to": "Jump"} for f in ("Idle", "Run")] +
                   [{"trigger": "Hit", "layer": 1, "from": "", "to": "Hit"}])
    files[BOSS_ANIMATION + "/BossController"] = asset_text("Platform.AnimatorController", {
        "entryState": "Idle", "states": states, "transitions": transitions})
    return files


def boss_portraits():
    """The boss portraits as {resource path: content}: an uncompressed 32-bit TGA atlas (rows
    bottom first) with one 64 x 64 face per palette, and one sprite asset per face."""
    size, count = PORTRAIT, len(BOSS_PALETTES)
    width = size * count
    pixels = bytearray(width * size * 4)

    def put(x, y, rgb, alpha=255):
        i = (y * width + x) * 4
        pixels[i:i + 4] = bytes((int(round(rgb[2] * 255)), int(round(rgb[1] * 255)), int(round(rgb[0] * 255)), alpha))

    def inside(px, py, cx, cy, rx, ry):
        return ((px - cx) * ry) ** 2 + ((py - cy) * rx) ** 2 <= (rx * ry) ** 2

    for n, (body_rgb, belly_rgb, eye_rgb, leg_rgb) in enumerate(BOSS_PALETTES):
        for y in range(size):  # y up from the bottom row
            for x in range(size):
                px, py = x * 2 + 1, y * 2 + 1  # half-texel centres, in units of half a texel
                rgb = None
                if inside(px, py, 64, 56, 58, 52):
                    rgb = body_rgb
                if inside(px, py, 64, 36, 34, 24):
                    rgb = belly_rgb
                for ex in (42, 86):
                    if inside(px, py, ex, 74, 13, 13):
                        rgb = eye_rgb
                    if inside(px, py, ex, 72, 5, 6):
                        rgb = (0.05, 0.05, 0.07)
                if 46 <= px <= 82 and 44 <= py <= 50:
                    rgb = leg_rgb
                if rgb is not None:
                    put(n * size + x, y, rgb)
    header = bytes((0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0)) + width.to_bytes(2, "little") + size.to_bytes(2, "little") + bytes((32, 8))
    files = {BOSS_PORTRAITS + ".tga": header + bytes(pixels)}
    for n in range(count):
        files[BOSS_SPRITE + str(n + 1) + ".asset.json"] = asset_text("Platform.UI.Sprite", {
            "texture": BOSS_PORTRAITS, "rect": vec(n * size, 0, size, size)})
    return files


def boss(ids, palette):
    """The boss: a body, a head and two legs on feet, under a model that carries its animator."""
    body_rgb, belly_rgb, eye_rgb, leg_rgb = palette
    b = {name: ids.next() for name in ("boss", "model", "animator", "invoker", "bossAnimator", "target",
                                        "leftFoot", "rightFoot", "leftPoint", "rightPoint")}
    bx, by, bz = BOSS_BODY
    hx, hy, hz = BOSS_HEAD
    legs, feet, points = [], [], []
    for side, sx, foot, point in (("Left", -1, b["leftFoot"], b["leftPoint"]), ("Right", 1, b["rightFoot"], b["rightPoint"])):
        legs.append(obj(side + " Leg", position=(BOSS_LEG_X * sx, BOSS_LEG_Y, 0), scale=(0.8, 1.1, 0.8),
                        components=look("Capsule", leg_rgb)))
        feet.append(obj(side + " Foot", position=(BOSS_LEG_X * sx, BOSS_FOOT_Y, 0.2), scale=(1, 0.3, 1.4), ident=foot,
                        components=look("Box", leg_rgb)))
        points.append(obj(side + " Foot Point", position=(BOSS_LEG_X * sx, BOSS_FOOT_Y, 0.2), ident=point))
    eyes = [obj("Eye " + side, position=(0.28 * sx, 0.12, 0.42), scale=(0.22, 0.22, 0.22), components=look("Sphere", eye_rgb))
            for side, sx in (("L", -1), ("R", 1))]
    model = obj("Model", ident=b["model"], components=[
        component("Platform.Animator", {"controller": BOSS_ANIMATION + "/BossController",
                                        "leftFoot": ref(b["leftFoot"]), "rightFoot": ref(b["rightFoot"])}, b["animator"]),
        component("Zumbrat.AnimationInvocker", ident=b["invoker"]),
        component("Zumbrat.BossAnimator", {"Animator": ref(b["animator"]), "AnimationInvocker": ref(b["invoker"]),
                                           "JumpDuration": 0.237, "Weight": 1,
                                           "LeftFootPoint": ref(b["leftPoint"]), "RightFootPoint": ref(b["rightPoint"])},
                  b["bossAnimator"]),
    ], children=[
        obj("Body", position=BOSS_BODY, scale=(3.2, 3.0, 2.6), components=look("Sphere", body_rgb), children=[
            obj("Belly", position=(0, -0.08, 0.3), scale=(0.7, 0.7, 0.5), components=look("Sphere", belly_rgb))]),
        obj("Head", position=BOSS_HEAD, scale=(2.0, 1.8, 1.8), components=look("Sphere", body_rgb), children=eyes),
    ] + legs + feet + [obj("Target", position=BOSS_BODY, ident=b["target"])])
    return b, model, points


def boss_stage(ids, level_number):
    """The boss arena at the arena height: the floor and walls for the boss's run, the start
    point with the boss and its panic way points, the eaten props' parent and the trail each
    fired prop copies."""
    pickables, start, trail, stage_id = ids.next(), ids.next(), ids.next(), ids.next()
    palette = BOSS_PALETTES[(level_number - 1) % len(BOSS_PALETTES)]
    b, model, foot_points = boss(ids, palette)
    # The panic run's way points, in the start point's space (the boss's parent until it spawns);
    # no two in a row are equal.
    way = [ids.next() for _ in range(3)]
    way_points = [obj("Way Point " + str(i + 1), position=p, ident=way[i])
                  for i, p in enumerate(((6, 0, -4), (-6, 0, -10), (0, 0, -16)))]
    boss_node = obj("Boss", ident=b["boss"], components=[
        component("Zumbrat.Boss", {"BossAnimator": ref(b["bossAnimator"]), "TargetPoint": ref(b["target"]),
                                   "Points": [ref(w) for w in way], "Speed": 20, "Health": 1500})],
        children=[model] + foot_points)
    width, depth = 2 * ARENA_HALF_X, ARENA_MAX_Z - ARENA_MIN_Z
    mid_z = (ARENA_MAX_Z + ARENA_MIN_Z) / 2
    walls = [box("Arena Wall " + str(i + 1), position, dims, (0.35, 0.3, 0.32), GROUND_LAYER)
             for i, (position, dims) in enumerate((
                 ((0, ARENA_WALL / 2, ARENA_MAX_Z), (width + 1, ARENA_WALL, 1)),
                 ((0, ARENA_WALL / 2, ARENA_MIN_Z), (width + 1, ARENA_WALL, 1)),
                 ((ARENA_HALF_X, ARENA_WALL / 2, mid_z), (1, ARENA_WALL, depth)),
                 ((-ARENA_HALF_X, ARENA_WALL / 2, mid_z), (1, ARENA_WALL, depth))))]
    trail_node = obj("Trail Template", ident=trail, components=[component("Platform.TrailRenderer", {
        "time": 0.35, "startWidth": 0.5, "endWidth": 0, "startColor": color((1, 0.95, 0.6, 0.9)),
        "endColor": color((1, 0.5, 0.2, 0)), "minVertexDistance": 0.2, "emitting": True})])
    trail_node["active"] = False
    return obj("Boss Stage", position=(0, ARENA_HEIGHT, 0), ident=stage_id,
               components=[component("Hivekit.Core.KivEntity"),
                           component("Zumbrat.BossStage", {"PickablesParent": ref(pickables),
                                                           "BossStartPoint": ref(start), "Boss": ref(b["boss"]),
                                                           "BossSprite": BOSS_SPRITE + str((level_number - 1) % len(BOSS_PALETTES) + 1),
                                                           "Trail": ref(trail)})],
               children=[box("Arena Ground", (0, -0.5, mid_z), (width, 1, depth), (0.5, 0.45, 0.42), GROUND_LAYER)] +
                        walls + [obj("Pickables", ident=pickables), trail_node,
                                 obj("Boss Start", position=(0, 0, BOSS_START_Z), rotation=(0, 180, 0), ident=start,
                                     children=[boss_node] + way_points)])


def level_scene(level, table, paths):
    ids = Ids()
    world_id = ids.next()
    bands = ring_bands()
    half = bands[-1][1] + 2.0 * unit(MAX_SIZE)
    wall_h, wall_t = 3.0 * unit(MAX_SIZE), unit(MAX_SIZE)
    walls = [box("Wall " + str(i + 1), (sx * half, wall_h / 2, sz * half),
                 (2 * half + wall_t if sx == 0 else wall_t, wall_h, 2 * half + wall_t if sz == 0 else wall_t),
                 level["wall"], GROUND_LAYER, casts=False)
             for i, (sx, sz) in enumerate(((0, 1), (0, -1), (1, 0), (-1, 0)))]
    terrain = terrain_features(level)
    experience = {**table["experience"], **level.get("experience", {})}
    prop_nodes = props(level, table["kinds"], terrain, experience)
    world = obj("World", ident=world_id, children=[
        box("Ground", (0, -0.5, 0), (2 * half, 1, 2 * half), level["ground"], GROUND_LAYER, casts=False),
        obj("Walls", children=walls),
        obj("Terrain", children=terrain_nodes(terrain, level.get("terrainColor", level["ground"]))),
        obj("Props", children=prop_nodes),
        obj("Living", children=living_props(level, table, terrain, prop_nodes, ids, experience)),
    ])
    sun = level["sun"]
    light = obj("Sun", rotation=(sun["pitch"], sun["yaw"], 0), components=[component("Platform.Light", {
        "color": color(sun["color"]), "intensity": num(sun["intensity"]), "ambientColor": color(sun["ambient"]),
        "shadows": sun.get("shadows", "Soft"), "shadowStrength": num(sun.get("shadowStrength", 0.6))})])
    name = level["scene"]
    settings = obj("Level", components=[
        component("Hivekit.Core.KivEntity"),
        component("Zumbrat.LevelComponent", {
            "TutorLevel": bool(level["tutorial"]),
            "LevelExperienceConfig": paths["tables"] + "/" + name + "_Experience",
            "PriceConfig": paths["tables"] + "/" + name + "_Prices"})])
    stage = obj("Stage", children=[settings, light, world, creature(ids, table["creature"], table["legs"], world_id),
                                   boss_stage(ids, table["levels"].index(level) + 1)])
    return scene_text([stage])


def props_experience(settings, size):
    """What a prop of a size is worth: it grows by a fixed factor per size level, so a bigger
    creature still gains from smaller props, only less."""
    return settings["propsExperienceBase"] * settings["propsExperienceGrowth"] ** size


def experience_table(settings):
    """Rows for size levels 1..MAX_SIZE (the editor numbers rows from 1; at size level 0 the bar
    has no row and its length is 0, so the first prop eaten grows the creature at once). A bar
    is propsPerBar props of its own size."""
    rows = []
    for size in range(1, MAX_SIZE + 1):
        props_exp = props_experience(settings, size)
        rows.append({"Level": size, "MaxExperience": num(props_exp * settings["propsPerBar"]),
                     "PropsExperience": num(props_exp)})
    return {"LevelOnWin": settings["levelOnWin"], "ExperienceDatas": rows}


def price_table(settings):
    rows = []
    for row in range(1, settings["upgradeRows"] + 1):
        cost = int(round(settings["upgradeBase"] * settings["upgradeGrowth"] ** (row - 1) / 5.0)) * 5
        rows.append({"Level": row, "CountForLevel": settings["coinsPerSize"] * row,
                     "CostSize": cost, "CostTime": cost, "CostExp": cost})
    return {"Prices": rows}


def generate(table):
    """Every output file as {relative path: text}."""
    paths = table["paths"]
    files = {}
    creature_root = creature(Ids(), table["creature"], table["legs"])
    files["Resources/" + paths["creatureTemplate"] + ".template.json"] = template_text(creature_root)
    files["Resources/" + TENTACLE_TEMPLATE + ".template.json"] = template_text(tentacle(table["creature"]))
    for path, text in boss_clips().items():
        files["Resources/" + path + ".asset.json"] = text
    for path, content in boss_portraits().items():
        files["Resources/" + path] = content
    items = []
    for level in table["levels"]:
        name = level["scene"]
        files["Scenes/" + name + ".scene.json"] = level_scene(level, table, paths)
        # Each level's tables: the shared settings with the level's own changes over them.
        files["Resources/" + paths["tables"] + "/" + name + "_Experience.asset.json"] = asset_text(
            "Zumbrat.LevelExperienceConfig", experience_table({**table["experience"], **level.get("experience", {})}))
        files["Resources/" + paths["tables"] + "/" + name + "_Prices.asset.json"] = asset_text(
            "Zumbrat.PriceConfig", price_table({**table["prices"], **level.get("prices", {})}))
        items.append({"sceneName": name, "isAllowForRandomSelection": bool(level["random"]),
                      "location": paths["location"]})
    files["Resources/" + paths["preset"] + ".asset.json"] = asset_text(
        "Zumbrat.LevelsPreset", {"defaultLocation": paths["location"], "levels": items})
    return files


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--table", default=os.path.join(HERE, "levels.json"))
    parser.add_argument("--out", default=os.path.join(REPO, "assets"))
    args = parser.parse_args(argv)
    with open(args.table, encoding="utf-8") as f:
        table = json.load(f)
    files = generate(table)
    for relative, text in sorted(files.items()):
        path = os.path.join(args.out, *relative.split("/"))
        os.makedirs(os.path.dirname(path), exist_ok=True)
        if isinstance(text, bytes):
            with open(path, "wb") as f:
                f.write(text)
            continue
        with open(path, "w", encoding="utf-8", newline="\n") as f:
            f.write(text)
    print("levelgen: wrote %d files under %s" % (len(files), args.out))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
