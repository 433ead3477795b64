#!/usr/bin/env python3
"""Writes the screen templates under assets/Resources/UI from the layouts below.

Every object of a screen is a UI rect laid out against a 1280 x 720 reference screen (the
canvas scales it to the window). Run from anywhere; the output is deterministic and committed.
A test fails when the committed files differ from a fresh run.
"""
import json
import math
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
    "coin": "UI/Sprites/coin",
    "hand": "UI/Sprites/hand",
    "icon_size": "UI/Sprites/icon_size",
    "icon_time": "UI/Sprites/icon_time",
    "icon_exp": "UI/Sprites/icon_exp",
    "gear": "UI/Sprites/gear",
    "pill": "UI/Sprites/pill",
    "switch_track": "UI/Sprites/switch_track",
    "ad": "UI/Sprites/ad_icon",
    "close": "UI/Sprites/close",
    "dial": "UI/Sprites/dial",
    "needle": "UI/Sprites/needle",
    "flat": "UI/Sprites/panel_flat",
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


# --- The lobby, complete, wallet and settings screens ---

COIN_LOOK = [0.33, 0.78, 0.3, 1]
FREE_LOOK = [0.27, 0.55, 0.98, 1]
NOT_READY_LOOK = [0.58, 0.6, 0.66, 1]
GREY_ICON = [0.45, 0.46, 0.5, 1]
PLATE = [0.1, 0.11, 0.2, 0.55]
SHADE = [0.05, 0.06, 0.12, 0.6]
GOLD = [1, 0.84, 0.25, 1]
NEXT = [0.33, 0.78, 0.3, 1]
REWARD = [0.98, 0.55, 0.15, 1]
# The switch's track art is green; "on" tints it white (itself), "off" by this to a dull grey.
SWITCH_OFF = [0.9, 0.42, 0.95, 1]
CARD = [0.97, 0.97, 1, 1]


def image_node(ids, name, placement, color, sprite=None, kind=None, raycast=False, enabled=True, active=True):
    oid, gid = ids.take(), ids.take()
    return oid, gid, node(name, [rect(**placement), image(color, raycast=raycast, enabled=enabled, cid=gid,
                                                          sprite=sprite, kind=kind)], oid=oid, active=active)


def canvas_button(ids, name, placement, color, sprite="button", kind="Sliced", children=(), extra=(), transition=None,
                  active=True):
    """An object with a tinted raycast image and a UI button on it; returns (object, button, image, node)."""
    oid, bid, gid = ids.take(), ids.take(), ids.take()
    fields = {"targetGraphic": {"ref": gid}}
    if transition:
        fields["transition"] = transition
    b = node(name, [rect(**placement), image(color, raycast=True, cid=gid, sprite=sprite, kind=kind),
                    {"type": "Platform.UI.Button", "id": bid, "fields": fields}] + list(extra),
             list(children), oid=oid, active=active)
    return oid, bid, gid, b


def instant_sound(ids, clip):
    oid, sid = ids.take(), ids.take()
    return sid, node("Sound", [{"type": "Hivekit.Core.KivEntity"}, {"type": "Hivekit.Pools.KivPoolable"},
                               {"type": "Platform.AudioSource"},
                               {"type": "Zumbrat.InstantSound", "id": sid, "fields": {
                                   "playRandom": False, "sounds": [clip]}}], oid=oid)


def upgrade_button(ids, name, title, icon, x):
    """One upgrade button: three backgrounds (coins, free, ad not ready), its title, icon and greyed
    icon, the level and the price, and one badge per look beside the price."""
    oid, bid, hit, uid = ids.take(), ids.take(), ids.take(), ids.take()
    refs = {}
    _, refs["BGCoins"], bg_coins = image_node(ids, "BGCoins", STRETCH, COIN_LOOK, "button", "Sliced")
    _, refs["BGFree"], bg_free = image_node(ids, "BGFree", STRETCH, FREE_LOOK, "button", "Sliced", enabled=False)
    _, refs["BGNotReady"], bg_grey = image_node(ids, "BGNotReady", STRETCH, NOT_READY_LOOK, "button", "Sliced",
                                                enabled=False)
    _, _, caption = text_node(ids, "Title", title, 26, dict(anchor_min=(0.5, 1), size=(200, 36), pos=(0, -30)), bold=True)
    _, _, icon_img = image_node(ids, "Icon", dict(size=(84, 84), pos=(0, 18)), WHITE, icon)
    _, refs["GreyIcon"], grey = image_node(ids, "GreyIcon", dict(size=(84, 84), pos=(0, 18)), GREY_ICON, icon,
                                           enabled=False)
    _, refs["LevelTextBox"], level = text_node(ids, "LevelTextBox", "LV. 1", 24, dict(size=(200, 30), pos=(0, -38)),
                                               bold=True)
    _, _, plate = image_node(ids, "PricePlate", dict(anchor_min=(0.5, 0), size=(170, 46), pos=(0, 34)), PLATE, "pill",
                             "Sliced")
    badge = dict(anchor_min=(0.5, 0), size=(38, 38), pos=(-52, 34))
    refs["CoinsBlock"], _, coins_block = image_node(ids, "CoinsBlock", badge, WHITE, "coin")
    refs["FreeBlock"], _, free_block = image_node(ids, "FreeBlock", badge, WHITE, "ad", active=False)
    refs["ADNotReadyBlock"], _, grey_block = image_node(ids, "ADNotReadyBlock", badge, GREY_ICON, "ad", active=False)
    _, refs["PriceTextBox"], price = text_node(ids, "PriceTextBox", "0", 28,
                                               dict(anchor_min=(0.5, 0), size=(110, 46), pos=(18, 34)), bold=True)
    fields = {key: {"ref": refs[key]} for key in [
        "LevelTextBox", "PriceTextBox", "GreyIcon", "BGCoins", "BGFree", "BGNotReady", "CoinsBlock", "FreeBlock",
        "ADNotReadyBlock"]}
    fields["Button"] = {"ref": bid}
    button_node = node(name, [rect(anchor_min=(0.5, 0), size=(210, 210), pos=(x, 130)), image(CLEAR, raycast=True, cid=hit),
                              {"type": "Platform.UI.Button", "id": bid, "fields": {
                                  "transition": "None", "targetGraphic": {"ref": hit}}},
                              {"type": "Zumbrat.UpgradeButton", "id": uid, "fields": fields}],
                       [bg_coins, bg_free, bg_grey, caption, icon_img, grey, level, plate, coins_block, free_block,
                        grey_block, price], oid=oid)
    return uid, button_node


def lobby_view():
    ids = Ids()
    root = ids.take()
    refs = {}
    # The touch surface behind everything: a tap anywhere else starts play.
    tap_o, tap_btn, tap_img = ids.take(), ids.take(), ids.take()
    caption = node("Text", [rect(anchor_min=(0.5, 0), size=(600, 90), pos=(0, 300)), label("TAP TO PLAY", 56, WHITE, bold=True)])
    tap = node("TapToPlayArea", [rect(**STRETCH), image(CLEAR, raycast=True, cid=tap_img),
                                 {"type": "Platform.UI.Button", "id": tap_btn, "fields": {
                                     "transition": "None", "targetGraphic": {"ref": tap_img}}},
                                 {"type": "Zumbrat.TapToPlayArea"}], [caption], oid=tap_o)
    refs["TapToPlayButton"] = tap_o

    # The level and its time.
    _, refs["LevelTitle"], level = text_node(ids, "LevelTitle", "LEVEL 1", 52, dict(anchor_min=(0.5, 1), size=(500, 70),
                                                                                  pos=(0, -64)), bold=True)
    timer_o = ids.take()
    _, refs["TimerText"], timer_text = text_node(ids, "TimerText", "00:30", 34, dict(**STRETCH), color=INK, bold=True)
    timer = node("Timer", [rect(anchor_min=(0.5, 1), size=(170, 56), pos=(0, -134)),
                           image(TIMER_PLATE, sprite="panel", kind="Sliced")], [timer_text], oid=timer_o)

    # The settings button.
    gear = node("Gear", [rect(size=(60, 60)), image(INK, sprite="gear")])
    _, refs["SettingsShowButton"], _, settings = canvas_button(ids, "SettingsShowButton",
                                                               dict(anchor_min=(0, 1), size=(96, 96), pos=(76, -76)),
                                                               WHITE, sprite="circle", kind=None, children=[gear])

    # The three upgrades.
    refs["ScaleButton"], scale = upgrade_button(ids, "ScaleButton", "SIZE", "icon_size", -240)
    refs["TimeButton"], time = upgrade_button(ids, "TimeButton", "TIME", "icon_time", 0)
    refs["ExperienceButton"], exp = upgrade_button(ids, "ExperienceButton", "EXP", "icon_exp", 240)

    # The tutorial: the screen shaded but for a cut-out round the time button, and a hand on it.
    mask_o = ids.take()
    shade = node("Shade", [rect(size=(4000, 4000)), {"type": "Zumbrat.CartoonMaskUI", "fields": {
        "color": SHADE, "raycastTarget": False}}])
    # The stencil takes the cut-out's whole rectangle, so it is the time button's own.
    cutout = node("CutOut", [rect(anchor_min=(0.5, 0), size=(210, 210), pos=(0, 130)),
                             image(WHITE), {"type": "Platform.UI.Mask", "fields": {"showMaskGraphic": False}}],
                  [shade], oid=mask_o)
    hand = node("Hand", [rect(anchor_min=(0.5, 0), size=(128, 128), pos=(70, 90)), image(WHITE, sprite="hand")])
    _, _, hint = text_node(ids, "Hint", "UPGRADE YOUR TIME!", 40, dict(anchor_min=(0.5, 0), size=(700, 60), pos=(0, 300)),
                           color=GOLD, bold=True)
    tutor_o = ids.take()
    tutor = node("TutorView", [rect(**STRETCH)], [cutout, hint, hand], oid=tutor_o, active=False)
    refs["TutorView"] = tutor_o

    refs["InstantSound"], sound = instant_sound(ids, "Sounds/upgrade")
    fields = {key: {"ref": refs[key]} for key in [
        "TimerText", "LevelTitle", "TapToPlayButton", "SettingsShowButton", "ScaleButton", "TimeButton",
        "ExperienceButton", "TutorView", "InstantSound"]}
    write("LobbyView", node("LobbyView", [rect(**STRETCH), {"type": "Hivekit.Core.KivEntity"},
                                          {"type": "Zumbrat.LobbyView", "fields": fields}],
                            [tap, level, timer, settings, scale, time, exp, tutor, sound], oid=root))


def complete_view():
    ids = Ids()
    root = ids.take()
    refs = {}
    _, _, title = text_node(ids, "Title", "LEVEL COMPLETE!", 64, dict(anchor_min=(0.5, 1), size=(900, 90), pos=(0, -90)),
                            color=GOLD, bold=True)

    # The roller: the dial, its three bands' factors, the needle on its pivot and the readout.
    dial = node("Dial", [rect(size=(384, 240)), image(WHITE, sprite="dial")])
    marks = []
    for text, x, y in (("x2", -96, 58), ("x5", 0, 82), ("x2", 96, 58)):
        marks.append(text_node(ids, "Factor", text, 34, dict(size=(80, 44), pos=(x, y)), color=WHITE, bold=True)[2])
    pivot_o = ids.take()
    needle = node("Needle", [rect(anchor_min=(0.5, 0.5), size=(36, 144), pos=(0, 0), pivot=(0.5, 0.125)),
                             image(WHITE, sprite="needle")])
    # The dial's pivot is 10 px above its bottom edge in art pixels (scaled by 1.5 here).
    pivot = node("Pivot", [rect(size=(0, 0), pos=(0, -105))], [needle], oid=pivot_o)
    value_plate_o = ids.take()
    _, value_label, value = text_node(ids, "LblValue", "+0", 44, STRETCH, color=WHITE, bold=True)
    value_plate = node("Value", [rect(size=(200, 64), pos=(0, -165)), image(PANEL, sprite="panel", kind="Sliced")],
                       [value], oid=value_plate_o)
    roller_o, roller_id = ids.take(), ids.take()
    roller = node("Roller", [rect(size=(384, 240), pos=(0, 120)),
                             {"type": "Zumbrat.RollerEnlarger", "id": roller_id, "fields": {
                                 "lowerAngle": -40, "upperAngle": 40, "pivot": {"ref": pivot_o},
                                 "curve": [{"time": 0, "value": 0, "inTangent": 0, "outTangent": 0},
                                           {"time": 1, "value": 1, "inTangent": 0, "outTangent": 0}],
                                 "animationSpeed": 4, "LblValue": {"ref": value_label},
                                 "factors": [{"length": 20, "coef": 2}, {"length": 40, "coef": 5},
                                             {"length": 20, "coef": 2}]}}],
                  [dial] + marks + [pivot, value_plate], oid=roller_o)
    refs["Roller"] = roller_id

    # The reward: the level's coins, then the two ways on.
    reward_o = ids.take()
    coin = node("Coin", [rect(anchor_min=(0, 0.5), size=(60, 60), pos=(40, 0)), image(WHITE, sprite="coin")])
    _, refs["CoinsRewardText"], reward_text = text_node(ids, "CoinsRewardText", "0", 48,
                                                        dict(anchor_min=(0, 0.5), size=(150, 64), pos=(150, 0)),
                                                        color=WHITE, align="MiddleLeft", bold=True)
    reward = node("Reward", [rect(size=(260, 80), pos=(0, -135)), image(PANEL, sprite="panel", kind="Sliced")],
                  [coin, reward_text], oid=reward_o)
    _, refs["CoinsDoubleRewardText"], double_text = text_node(ids, "CoinsDoubleRewardText", "CLAIM", 32, STRETCH,
                                                              bold=True)
    ad = node("AdIcon", [rect(anchor_min=(0, 0.5), size=(44, 44), pos=(40, 0)), image(WHITE, sprite="ad")])
    _, refs["RewardCoinsRutton"], _, reward_button = canvas_button(ids, "RewardCoinsRutton",
                                                                   dict(size=(300, 90), pos=(-170, -255)), REWARD,
                                                                   children=[ad, double_text])
    next_caption = node("Text", [rect(**STRETCH), label("NEXT", 40, WHITE, bold=True)])
    _, refs["NextLevelButton"], _, next_button = canvas_button(ids, "NextLevelButton", dict(size=(300, 90), pos=(170, -255)),
                                                               NEXT, children=[next_caption], active=False)
    refs["InstantSound"], sound = instant_sound(ids, "Sounds/reward_window")
    shade_o = ids.take()
    shade = node("Shade", [rect(**STRETCH), image([0.05, 0.06, 0.12, 0.55], raycast=True)], oid=shade_o)
    fields = {key: {"ref": refs[key]} for key in [
        "NextLevelButton", "RewardCoinsRutton", "CoinsRewardText", "CoinsDoubleRewardText", "Roller", "InstantSound"]}
    write("CompleteView", node("CompleteView", [rect(**STRETCH), {"type": "Zumbrat.CompleteView", "fields": fields}],
                               [shade, title, roller, reward, reward_button, next_button, sound], oid=root))


WALLET_COINS = 8


def wallet_view():
    ids = Ids()
    root = ids.take()
    counter_o, counter_id = ids.take(), ids.take()
    icon_o = ids.take()
    icon = node("CurrencyIcon", [rect(anchor_min=(0, 0.5), size=(64, 64), pos=(34, 0)), image(WHITE, sprite="coin")],
                oid=icon_o)
    _, text_id, text = text_node(ids, "CurrencyTextBox", "0", 38, dict(anchor_min=(0, 0.5), size=(130, 56), pos=(140, 0)),
                                 bold=True, align="MiddleLeft")
    # The flying coins, off at rest, gathered round the complete screen's reward (screen space).
    coins, coin_rects = [], []
    for i in range(WALLET_COINS):
        oid, rid = ids.take(), ids.take()
        angle = i * 2.399963
        at = (round(90 * math.cos(angle) * (0.4 + 0.6 * i / WALLET_COINS)),
              round(-100 + 50 * math.sin(angle) * (0.4 + 0.6 * i / WALLET_COINS)))
        coins.append(node("Coin", [dict(rect(size=(56, 56), pos=at), id=rid), image(WHITE, sprite="coin")], oid=oid,
                          active=False))
        coin_rects.append(rid)
    flight = node("FlyingCoins", [rect(**STRETCH)], coins)
    sound_id, sound = instant_sound(ids, "Sounds/money")
    # Right of the HUD's top bar (which ends 260 px short of the screen's right edge).
    counter = node("Coins", [rect(anchor_min=(1, 1), size=(220, 72), pos=(-130, -56)), image(PANEL, sprite="panel", kind="Sliced"),
                             {"type": "Hivekit.Core.KivEntity"},
                             {"type": "Zumbrat.CoinsView", "id": counter_id, "fields": {
                                 "Currency": "Coins", "CurrencyIcon": {"ref": icon_o}, "CurrencyTextBox": {"ref": text_id},
                                 "Coins": [{"ref": r} for r in coin_rects], "InstantSound": {"ref": sound_id},
                                 "ScaleTextTo": 1.75}}],
                   [icon, text, sound], oid=counter_o)
    # The flying coins sit under the panel's root so that their positions are the screen's.
    write("WalletView", node("WalletView", [rect(**STRETCH), {"type": "Zumbrat.WalletView", "fields": {
        "CurrencyViews": [{"Currency": "Coins", "CurrencyView": {"ref": counter_id}}]}}], [counter, flight], oid=root))


def check_box(ids, name, kind, title, y):
    """A switch row: its title, the track (the background tinted on or off) and the knob between two points."""
    oid, cid = ids.take(), ids.take()
    left_o, right_o, knob_o = ids.take(), ids.take(), ids.take()
    track_o, track_btn, track_img = ids.take(), ids.take(), ids.take()
    _, _, caption = text_node(ids, "Title", title, 36, dict(anchor_min=(0, 0.5), size=(300, 60), pos=(150, 0)), color=INK,
                              align="MiddleLeft", bold=True)
    left = node("LeftPoint", [rect(size=(0, 0), pos=(-30, 0))], oid=left_o)
    right = node("RightPoint", [rect(size=(0, 0), pos=(30, 0))], oid=right_o)
    knob = node("Tumbler", [rect(size=(50, 50), pos=(-30, 0)), image(WHITE, sprite="knob")], oid=knob_o)
    track = node("Track", [rect(anchor_min=(1, 0.5), size=(124, 62), pos=(-92, 0)),
                           image(WHITE, raycast=True, cid=track_img, sprite="switch_track", kind="Sliced"),
                           {"type": "Platform.UI.Button", "id": track_btn, "fields": {
                               "transition": "None", "targetGraphic": {"ref": track_img}}}],
                 [left, right, knob], oid=track_o)
    box = node(name, [rect(size=(460, 80), pos=(0, y)),
                      {"type": "Zumbrat." + kind, "id": cid, "fields": {
                          "Button": {"ref": track_btn}, "BG": {"ref": track_img}, "Tumbler": {"ref": knob_o},
                          "NotActiveColor": SWITCH_OFF, "RightPoint": {"ref": right_o}, "LeftPoint": {"ref": left_o}}}],
               [caption, track], oid=oid)
    return cid, box


def settings_view():
    ids = Ids()
    root = ids.take()
    refs = {}
    _, _, title = text_node(ids, "Title", "SETTINGS", 54, dict(anchor_min=(0.5, 1), size=(500, 80), pos=(0, -60)),
                            color=INK, bold=True)
    sound_id, sound = check_box(ids, "SoundCheckBox", "SoundCheckBox", "SOUND", 80)
    haptic_id, haptic = check_box(ids, "HapticCheckBox", "HapticCheckBox", "VIBRATION", -10)
    coin = node("Coin", [rect(anchor_min=(0, 0.5), size=(48, 48), pos=(44, 0)), image(WHITE, sprite="coin")])
    cheat_caption = node("Text", [rect(**STRETCH, pos=(22, 0)), label("+2000", 34, WHITE, bold=True)])
    _, refs["CheatMoneyButton"], _, cheat = canvas_button(ids, "CheatMoneyButton", dict(size=(240, 80), pos=(0, -110)),
                                                          REWARD, children=[coin, cheat_caption])
    _, refs["VersionTest"], version = text_node(ids, "VersionTest", "Version", 24, dict(anchor_min=(0.5, 0), size=(400, 36),
                                                                                      pos=(0, 40)),
                                                color=[0.45, 0.47, 0.55, 1])
    cross = node("Cross", [rect(size=(40, 40)), image(WHITE, sprite="close")])
    _, refs["CloseButton"], _, close = canvas_button(ids, "CloseButton", dict(anchor_min=(1, 1), size=(72, 72), pos=(-20, -20)),
                                                     BOSS_FILL, sprite="circle", kind=None, children=[cross])
    card_o = ids.take()
    card = node("Card", [rect(size=(560, 460)), image(CARD, raycast=True, sprite="panel", kind="Sliced")],
                [title, sound, haptic, cheat, version, close], oid=card_o)
    shade = node("Shade", [rect(**STRETCH), image([0.05, 0.06, 0.12, 0.6], raycast=True)])
    fields = {key: {"ref": refs[key]} for key in ["CloseButton", "VersionTest", "CheatMoneyButton"]}
    fields["CheckBoxes"] = [{"ref": sound_id}, {"ref": haptic_id}]
    write("SettingsView", node("SettingsView", [rect(**STRETCH), {"type": "Zumbrat.SettingsView", "fields": fields}],
                               [shade, card], oid=root))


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
    settings_view()
    game_play_view()
    complete_view()
    wallet_view()
    transition_view()
    return 0


if __name__ == "__main__":
    sys.exit(main())
