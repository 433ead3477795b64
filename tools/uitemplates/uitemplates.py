#!/usr/bin/env python3
"""Writes the screen templates under assets/Resources/UI from the layouts below.

Every object of a screen is a UI rect laid out against a 1280 x 720 reference screen (the
canvas scales it to the window). Run from anywhere; the output is deterministic and committed.
A test fails when the committed files differ from a fresh run.
"""
import json
import os
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
# The assets folder written; --out DIR writes DIR/Resources/UI/... instead (for the check).
OUT = os.path.join(ROOT, "assets", "Resources", "UI")

WHITE = [1, 1, 1, 1]
INK = [0.13, 0.14, 0.22, 1]
PANEL = [0.12, 0.13, 0.24, 0.82]
BAR_BACK = [1, 1, 1, 0.95]
BAR_FILL = [0.36, 0.86, 0.32, 1]
TIMER_PLATE = [0.98, 0.62, 0.16, 1]
BOSS_FILL = [0.93, 0.25, 0.27, 1]
STICK_RING = [1, 1, 1, 0.85]
STICK_KNOB = [1, 1, 1, 0.9]
SHOOT = [0.98, 0.42, 0.18, 1]
COVER = [0.11, 0.12, 0.21, 1]
VIGNETTE = [0.85, 0.05, 0.08, 0.45]
CLEAR = [1, 1, 1, 0]


# The UI art's sprites (tools/uiatlas) by role; a role without a sprite draws a plain rectangle
# in its colour. White art takes its colour from the image's tint.
SPRITES = {
    "ring": "UI/Sprites/stick_base",
    "knob": "UI/Sprites/stick_knob",
    "circle": "UI/Sprites/round_button",
    "circle_pressed": "UI/Sprites/circle",
    "panel": "UI/Sprites/panel",
    "bar_back": "UI/Sprites/bar_back",
    "bar_fill": "UI/Sprites/bar_fill",
    "button": "UI/Sprites/button",
    "vignette": "UI/Sprites/vignette",
}


def sprite_of(role):
    return SPRITES.get(role)


class Ids:
    def __init__(self):
        self.next = 1

    def take(self):
        value = self.next
        self.next += 1
        return value


def rect(anchor_min=(0.5, 0.5), anchor_max=None, size=(100, 100), pos=(0, 0), pivot=(0.5, 0.5)):
    anchor_max = anchor_max or anchor_min
    return {"type": "Platform.UI.RectTransform", "fields": {
        "anchorMin": list(anchor_min), "anchorMax": list(anchor_max), "pivot": list(pivot),
        "sizeDelta": list(size), "anchoredPosition": [pos[0], pos[1], 0]}}


STRETCH = dict(anchor_min=(0, 0), anchor_max=(1, 1), size=(0, 0))


def image(color, raycast=False, enabled=True, cid=None, sprite=None, kind=None):
    c = {"type": "Platform.UI.Image", "fields": {"color": color, "raycastTarget": raycast}}
    if not enabled:
        c["enabled"] = False
    if cid:
        c["id"] = cid
    if sprite and sprite_of(sprite):
        c["fields"]["sprite"] = sprite_of(sprite)
    if kind and sprite and sprite_of(sprite):
        c["fields"]["type"] = kind
    return c


def label(text, size, color=WHITE, cid=None, align="MiddleCenter", bold=False):
    c = {"type": "Platform.UI.Label", "fields": {
        "text": text, "fontSize": size, "color": color, "alignment": align,
        "horizontalOverflow": "Overflow", "fontStyle": "Bold" if bold else "Normal"}}
    if cid:
        c["id"] = cid
    return c


def node(name, components, children=None, oid=None, active=True):
    n = {"name": name}
    if oid:
        n["id"] = oid
    if not active:
        n["active"] = False
    n["components"] = components
    if children:
        n["children"] = children
    return n


def text_node(ids, name, text, size, placement, color=WHITE, align="MiddleCenter", bold=False, active=True):
    oid, cid = ids.take(), ids.take()
    return oid, cid, node(name, [rect(**placement), label(text, size, color, cid, align, bold)], oid=oid, active=active)


def slider(ids, name, placement, fill_color, back_color=BAR_BACK, max_value=100):
    """A display bar: a dark back with an inset fill the slider stretches."""
    oid, sid, fill_id = ids.take(), ids.take(), ids.take()
    fill = node("Fill", [rect(anchor_min=(0, 0), anchor_max=(0, 1), size=(0, 0), pivot=(0, 0.5)),
                         image(fill_color, sprite="bar_fill", kind="Sliced")], oid=fill_id)
    area = node("Fill Area", [rect(anchor_min=(0, 0), anchor_max=(1, 1), size=(-12, -12)), ], [fill])
    bar = node(name, [rect(**placement), image(back_color, sprite="bar_back", kind="Sliced"),
                      {"type": "Platform.UI.Slider", "id": sid, "fields": {
                          "minValue": 0, "maxValue": max_value, "value": 0, "fillRect": {"ref": fill_id}}}],
               [area], oid=oid)
    return oid, sid, bar


def button(ids, name, caption, placement, color, interactable=True):
    oid, bid, gid = ids.take(), ids.take(), ids.take()
    caption_node = node("Text", [rect(**STRETCH), label(caption, 30, WHITE, bold=True)])
    b = node(name, [rect(**placement), image(color, raycast=True, cid=gid, sprite="button", kind="Sliced"),
                    {"type": "Platform.UI.Button", "id": bid, "fields": {
                        "interactable": interactable, "targetGraphic": {"ref": gid}}}],
             [caption_node], oid=oid)
    return oid, bid, b


def write(name, tree):
    folder = os.path.join(OUT, name)
    os.makedirs(folder, exist_ok=True)
    path = os.path.join(folder, name + ".template.json")
    text = json.dumps(tree, indent=1) + "\n"
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def touch_stick_view():
    ids = Ids()
    root, stick, stick_id = ids.take(), ids.take(), ids.take()
    ring, ring_img, knob, knob_img = ids.take(), ids.take(), ids.take(), ids.take()
    handle = node("Handle", [rect(size=(96, 96)), image(STICK_KNOB, enabled=False, cid=knob_img, sprite="knob")],
                  oid=knob)
    background = node("Background", [rect(anchor_min=(0, 0), size=(220, 220), pos=(240, 200)),
                                     image(STICK_RING, enabled=False, cid=ring_img, sprite="ring")],
                      [handle], oid=ring)
    joystick = node("Joystick", [rect(**STRETCH), image(CLEAR, raycast=True),
                                 {"type": "FixedFloatingJoystick", "id": stick_id, "fields": {
                                     "HandleRange": 1, "DeadZone": 0, "AxisOptions": "Both",
                                     "background": {"ref": ring}, "handle": {"ref": knob},
                                     "backgroundImage": {"ref": ring_img}, "handleImage": {"ref": knob_img}}}],
                    [background], oid=stick)
    write("TouchStickView", node("TouchStickView", [rect(**STRETCH), {"type": "Zumbrat.TouchStickView", "fields": {
        "Joystick": {"ref": stick_id}}}], [joystick], oid=root))


def game_play_view():
    ids = Ids()
    root = ids.take()
    refs = {}

    # The game panel: level, experience bar with its numbers, timer, gains, move hint.
    level_o, refs["LevelText"], level = text_node(ids, "LevelText", "LV.1", 34,
                                                  dict(anchor_min=(0.5, 1), size=(120, 56), pos=(-330, -56)), bold=True)
    bar_o, refs["Slider"], bar = slider(ids, "Slider", dict(anchor_min=(0.5, 1), size=(520, 44), pos=(0, -56)), BAR_FILL)
    _, refs["CurrenCount"], current = text_node(ids, "CurrenCount", "0", 26,
                                                dict(anchor_min=(0.5, 1), size=(120, 44), pos=(-190, -56)), align="MiddleLeft")
    _, refs["TargetCount"], target = text_node(ids, "TargetCount", "100", 26,
                                               dict(anchor_min=(0.5, 1), size=(120, 44), pos=(190, -56)), align="MiddleRight")
    # The timer's plate is an image on the label's own object, drawn under the digits: hiding
    # the timer label (the untimed start of a tutorial level) hides the whole timer, never
    # leaving an empty plate.
    timer_o, refs["TimerText"] = ids.take(), ids.take()
    timer_plate = node("TimerText", [rect(anchor_min=(0.5, 1), size=(180, 64), pos=(0, -128)),
                                     image(TIMER_PLATE, sprite="panel", kind="Sliced"),
                                     label("00:00", 40, INK, refs["TimerText"], bold=True)], oid=timer_o)
    texts = []
    text_ids = []
    for i in range(3):
        oid, tid, gid, lid = ids.take(), ids.take(), ids.take(), ids.take()
        texts.append(node("MovingText" + str(i + 1), [
            rect(size=(200, 60), pos=(0, 80)),
            {"type": "Platform.UI.CanvasGroup", "id": gid},
            label("+0.00", 40, BAR_FILL, lid, bold=True),
            {"type": "Zumbrat.MovingText", "id": tid, "fields": {
                "Text": {"ref": lid}, "CanvasGroup": {"ref": gid}, "MoveYPos": 220, "AnimationDuration": 0.3}}],
            oid=oid, active=False))
        text_ids.append(tid)
    spawner_id = ids.take()
    spawner = node("MovingTexts", [rect(**STRETCH), {"type": "Zumbrat.MovingTextSpawner", "id": spawner_id, "fields": {
        "MovingTexts": [{"ref": t} for t in text_ids]}}], texts)
    refs["MovingTextSpawner"] = spawner_id
    tutor_o, _, tutor = text_node(ids, "TutorMoveView", "Drag anywhere to move", 36,
                                  dict(anchor_min=(0.5, 0), size=(600, 70), pos=(0, 150)), active=False)
    refs["TutorMoveView"] = tutor_o
    top_o = ids.take()
    top = node("TopBar", [rect(anchor_min=(0.5, 1), size=(760, 76), pos=(0, -56)),
                          image(PANEL, sprite="panel", kind="Sliced")], oid=top_o)
    game_o = ids.take()
    game = node("GameView", [rect(**STRETCH)], [top, level, bar, current, target, timer_plate, spawner, tutor], oid=game_o)
    refs["GameView"] = game_o

    # The time-up offer.
    _, refs["AddTimeRewardButton"], add = button(ids, "AddTimeRewardButton", "+ TIME", dict(size=(260, 80), pos=(0, -20)),
                                                 BAR_FILL, interactable=False)
    _, refs["NoThanksButton"], no = button(ids, "NoThanksButton", "NO, THANKS", dict(size=(260, 64), pos=(0, -120)), PANEL)
    _, _, time_up_title = text_node(ids, "Title", "TIME UP!", 64, dict(size=(600, 90), pos=(0, 100)), bold=True)
    time_up_o = ids.take()
    time_up = node("TimeUpView", [rect(size=(520, 380)), image(PANEL, sprite="panel", kind="Sliced")],
                   [time_up_title, add, no], oid=time_up_o, active=False)
    refs["TimeUpView"] = time_up_o

    # Getting ready for the boss, then the fight.
    _, _, prepare_text = text_node(ids, "Title", "GET READY!", 64, dict(size=(600, 90), pos=(0, 160)), bold=True)
    prepare_o = ids.take()
    prepare = node("BossPrepare", [rect(**STRETCH)], [prepare_text], oid=prepare_o)
    refs["BossPrepare"] = prepare_o
    portrait_o, portrait_img = ids.take(), ids.take()
    portrait = node("BossImage", [rect(anchor_min=(0.5, 1), size=(84, 84), pos=(-330, -60)),
                                  image(WHITE, cid=portrait_img, sprite="circle")], oid=portrait_o)
    refs["BossImage"] = portrait_img
    _, refs["BossHealth"], boss_bar = slider(ids, "BossHealth", dict(anchor_min=(0.5, 1), size=(520, 44), pos=(0, -60)),
                                             BOSS_FILL)
    _, refs["BossHealthPercentsText"], percent = text_node(ids, "BossHealthPercentsText", "100%", 28,
                                                           dict(anchor_min=(0.5, 1), size=(200, 44), pos=(0, -60)), bold=True)
    _, refs["CountItemsText"], items = text_node(ids, "CountItemsText", "0", 40,
                                                 dict(anchor_min=(1, 0), size=(160, 60), pos=(-170, 300)), bold=True)
    shoot_o, shoot_btn, shoot_img = ids.take(), ids.take(), ids.take()
    shoot_caption = node("Text", [rect(**STRETCH), label("FIRE", 36, WHITE, bold=True)])
    shoot = node("ShootButton", [rect(anchor_min=(1, 0), size=(200, 200), pos=(-170, 160)),
                                 image(SHOOT, raycast=True, cid=shoot_img, sprite="circle"),
                                 {"type": "CustomUIButton", "id": shoot_btn}], [shoot_caption], oid=shoot_o)
    refs["ShootButton"] = shoot_btn
    refs["ShootButtonImage"] = shoot_img
    boss_o = ids.take()
    boss = node("BossView", [rect(**STRETCH)], [portrait, boss_bar, percent, items, shoot], oid=boss_o)
    refs["BossView"] = boss_o

    vignette_o = ids.take()
    vignette = node("Vignette", [rect(**STRETCH), image(VIGNETTE, sprite="vignette")], oid=vignette_o, active=False)
    refs["Vignette"] = vignette_o

    sound_o, sound_id = ids.take(), ids.take()
    sound = node("Sound", [{"type": "Hivekit.Core.KivEntity"}, {"type": "Hivekit.Pools.KivPoolable"},
                           {"type": "Platform.AudioSource"},
                           {"type": "Zumbrat.InstantSound", "id": sound_id, "fields": {
                               "playRandom": False, "sounds": ["Sounds/timeup"]}}], oid=sound_o)
    refs["InstantSound"] = sound_id

    fields = {key: {"ref": refs[key]} for key in [
        "Slider", "BossHealth", "TimeUpView", "Vignette", "NoThanksButton", "AddTimeRewardButton", "LevelText",
        "CurrenCount", "TargetCount", "TimerText", "CountItemsText", "BossHealthPercentsText", "MovingTextSpawner",
        "GameView", "BossView", "BossPrepare", "TutorMoveView", "ShootButton", "ShootButtonImage", "BossImage",
        "InstantSound"]}
    fields["PressSprite"] = sprite_of("circle_pressed")
    fields["NormalSprite"] = sprite_of("circle")
    write("GamePlayView", node("GamePlayView", [rect(**STRETCH), {"type": "Hivekit.Core.KivEntity"},
                                                {"type": "Zumbrat.GamePlayView", "fields": fields}],
                               [game, time_up, prepare, boss, vignette, sound], oid=root))


def simple_view(name, extra_components=(), children=None, active=True):
    write(name, node(name, [rect(**STRETCH)] + list(extra_components) + [{"type": "Zumbrat." + name}], children))


def lobby_view():
    ids = Ids()
    root = ids.take()
    tap_o, tap_btn, tap_img = ids.take(), ids.take(), ids.take()
    caption = node("Text", [rect(anchor_min=(0.5, 0), size=(600, 90), pos=(0, 170)), label("TAP TO PLAY", 56, WHITE, bold=True)])
    tap = node("TapToPlayArea", [rect(**STRETCH), image(CLEAR, raycast=True, cid=tap_img),
                                 {"type": "Platform.UI.Button", "id": tap_btn, "fields": {
                                     "transition": "None", "targetGraphic": {"ref": tap_img}}},
                                 {"type": "Zumbrat.TapToPlayArea"}], [caption], oid=tap_o)
    write("LobbyView", node("LobbyView", [rect(**STRETCH), {"type": "Hivekit.Core.KivEntity"},
                                          {"type": "Zumbrat.LobbyView"}], [tap], oid=root))


def transition_view():
    ids = Ids()
    root, pre = ids.take(), ids.take()
    _, _, title = text_node(ids, "Title", "STUBWERK", 72, dict(size=(800, 120)), bold=True)
    preloader = node("Preloader", [rect(size=(400, 60), pos=(0, -120)), {"type": "Zumbrat.PreloaderView"}], oid=pre,
                     active=False)
    write("TransitionView", node("TransitionView", [rect(**STRETCH), image(COVER, raycast=True),
                                                    {"type": "Zumbrat.TransitionView", "fields": {"preloader": {"ref": pre}}}],
                                 [title, preloader], oid=root))


def main():
    global OUT
    args = sys.argv[1:]
    if len(args) == 2 and args[0] == "--out":
        OUT = os.path.join(args[1], "Resources", "UI")
    elif args:
        print("usage: uitemplates.py [--out DIR]", file=sys.stderr)
        return 2
    touch_stick_view()
    lobby_view()
    simple_view("SettingsView")
    game_play_view()
    simple_view("CompleteView")
    simple_view("WalletView")
    transition_view()
    return 0


if __name__ == "__main__":
    sys.exit(main())
