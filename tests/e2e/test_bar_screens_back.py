"""The screens the features, game modes and memory card bars open in place of the team selection are
no dead ends: each opens, draws something of its own, and Escape brings back the bar it was chosen
from (the trophy room, the jukebox, the codes, the highlight reels, the situation set-up and every
save file screen left the front end for the title page); the trophy room's texts stand apart and
the jukebox shows its album cover. Escape on the load's question to discard
the unsaved progress keeps the progress, as No does (it went on to the load). With no reels and no
replays saved the highlight editor and the highlight reels say so (both were black), and back on the
editor's replay choice brings the features bar on the editor's row (it opened a bar that was no
screen, then the main bar); the bar is the editor's pause bar from then on, so it is walked last."""
# e2e-timeout: 600
import hoop_e2e
from hoop_e2e import expect

FEATURES, MODES, MEMORY = 3, 1, 4  # the bars' rows on the main bar the team selection opens
EDITOR_ROW, EDITOR = 5, "MemoryCard_MenuLoadHighlight"  # the features bar's highlight editor, its replay choice
EDITOR_ROW_Y = 355  # the editor's row on the features bar, in pixels
BARS = {FEATURES: "SlideOnNav_FeaturesMenu", MODES: "SlideOnNav_GameModeMenu", MEMORY: "SlideOnNav_MemoryCardMenu"}
# (bar, row on it, the screen it opens, a text it shows or None, the text's face and line)
SCREENS = (
    (FEATURES, 1, "AchievementRoomMenu_MainMenu", "Trophy Room", "regular", 20),
    (FEATURES, 2, "Beats_Main", None, None, None),
    (FEATURES, 3, "CheatCodeMenu", None, None, None),
    (FEATURES, 6, "MemoryCard_MenuLoadHighlightCreate", "No saved files.", "regular", 20),  # no reels saved
    (MODES, 5, "GameModeMenu_SituationMenu", None, None, None),
    (MEMORY, 1, "MemoryCardMenu_SaveRoster", None, None, None),
    (MEMORY, 2, "MemoryCardMenu_SaveSettings", None, None, None),
    (MEMORY, 3, "MemoryCardMenu_SaveUserRecord", None, None, None),
    (MEMORY, 4, "MemoryCardMenu_SaveGameSliders", None, None, None),
    (MEMORY, 5, "MemoryCardMenu_Delete", None, None, None),
)

# Texts that stand on lines of their own, each in its cut (x, y, width, height) of the picture: the
# trophy room's texts ran over each other.
OWN_LINES = {
    "AchievementRoomMenu_MainMenu": (
        ("Trophy Room", (400, 20, 480, 44)),
        ("Player 1", (400, 80, 480, 44)),
        ("Not earned yet", (360, 414, 560, 44)),
        ("Trophies of Player 1", (150, 636, 500, 44)),
        ("40 trophies to win", (700, 636, 500, 44)),
    ),
}

# Pictures a screen shows, as cuts of the picture: the jukebox's album cover of the cursor's row was
# a plain white fill.
PICTURES = {"Beats_Main": (934, 18, 132, 132)}


def presses(game, d, key, count):
    for _ in range(count):
        hoop_e2e.press(game, d, key)


def to_bar(game, d, bar):
    presses(game, d, "Down", bar)
    d.key("Return")
    game.wait_status(10, screen=BARS[bar])
    game.wait_frames(10, 5)


def to_main_bar(game, d, bar):
    d.key("Escape")
    game.wait_status(10, screen="SlideOnNav_MainMenu")
    game.wait_frames(10, 5)
    presses(game, d, "Up", bar)


def check(s):
    d = s.display()
    game = s.start(d)
    hoop_e2e.to_main_bar(game, d)
    failures = []
    for bar, row, target, text, face, line in SCREENS:
        to_bar(game, d, bar)
        presses(game, d, "Down", row)
        d.key("Return")
        game.wait_status(15, screen=target)
        game.wait_frames(30, 40)
        # An autosave on the way in leaves its notice on the message bar for three seconds.
        game.wait_for(30, lambda st: st.get("bar", "0") == "0", "the message bar closed")
        picture = d.screenshot(target)
        level = hoop_e2e.spread(picture)
        hoop_e2e.log("%s: grey spread %.3f" % (target, level))
        if level < 0.02 and text is None:
            failures.append("%s draws something (grey spread %.3f)" % (target, level))
        if text is not None:
            ok, verdict = hoop_e2e.reads(s, picture, target + "-text", (0, 0, 1280, 720), text, face, line)
            if not ok:
                failures.append("%s shows \"%s\" (%s)" % (target, text, verdict))
        if target in PICTURES:
            cut = hoop_e2e.crop(picture, s.path(target + "-picture.png"), PICTURES[target])
            level = hoop_e2e.spread(cut)
            if level < 0.08:
                failures.append("%s draws a picture, not a plain fill (grey spread %.3f)" % (target, level))
        for n, (own, box) in enumerate(OWN_LINES.get(target, ())):
            ok, verdict = hoop_e2e.reads(s, picture, "%s-line%d" % (target, n), box, own, "regular", 20)
            if not ok:
                failures.append("%s shows \"%s\" on a line of its own (%s)" % (target, own, verdict))
        d.key("Escape")
        back = game.wait_for(15, lambda st: st.get("screen") != target, "%s left" % target)["screen"]
        if back != BARS[bar]:
            failures.append("Escape from %s brings %s back (it opened %s)" % (target, BARS[bar], back))
            game.stop()
            game = s.start(d, name="after-" + target)
            hoop_e2e.to_main_bar(game, d)
            continue
        game.wait_frames(10, 5)
        presses(game, d, "Up", row)
        to_main_bar(game, d, bar)
    # The load asks first: Escape on the question keeps the bar, Yes opens the load screen, and
    # Escape there brings the bar back.
    to_bar(game, d, MEMORY)
    d.key("Return")
    game.wait_frames(10, 30)
    d.screenshot("load-question")
    d.key("Escape")
    game.wait_frames(10, 60)
    after = game.status()["screen"]
    if after == "MemoryCardMenu_Load":
        failures.append("Escape on the load's question does not load")
        d.key("Escape")
    else:
        d.key("Return")
        game.wait_frames(10, 30)
        d.key("Return")  # Yes
        game.wait_status(15, screen="MemoryCardMenu_Load")
        game.wait_frames(30, 40)
        d.screenshot("MemoryCardMenu_Load")
        d.key("Escape")
        back = game.wait_for(15, lambda st: st.get("screen") != "MemoryCardMenu_Load", "the load screen left")["screen"]
        if back != BARS[MEMORY]:
            failures.append("Escape from the load screen brings the memory card bar back (it opened %s)" % back)
    # The editor: its replay choice says there is none, keeps its screen under the cursor keys, and
    # back brings the features bar with the editor's row under the cursor (Return opens it again).
    game.wait_status(15, screen=BARS[MEMORY])
    game.wait_frames(10, 5)
    to_main_bar(game, d, MEMORY)
    to_bar(game, d, FEATURES)
    presses(game, d, "Down", EDITOR_ROW)
    d.key("Return")
    game.wait_status(15, screen=EDITOR)
    game.wait_frames(30, 40)
    for key in ("Down", "Up"):
        hoop_e2e.press(game, d, key)
    picture = d.screenshot(EDITOR)
    ok, verdict = hoop_e2e.reads(s, picture, EDITOR + "-text", (0, 0, 1280, 720), "No saved files.", "regular", 20)
    if not ok:
        failures.append("the highlight editor shows \"No saved files.\" (%s)" % verdict)
    if game.status()["screen"] != EDITOR:
        failures.append("the cursor keys keep the editor's replay choice (it became %s)" % game.status()["screen"])
    d.key("Escape")
    back = game.wait_for(15, lambda st: st.get("screen") != EDITOR, "the editor's replay choice left")["screen"]
    if back != BARS[FEATURES]:
        failures.append("Escape from the editor's replay choice brings the features bar back (it opened %s)" % back)
    else:
        game.wait_frames(30, 30)
        picture = d.screenshot("editor-back")
        # The cursor's band behind the editor's row, right of its label (the other rows are dark).
        red, green, blue = hoop_e2e.colour_at(picture, 480, EDITOR_ROW_Y)
        if not (blue > 100 and blue > red + 40):
            failures.append("the features bar comes back with the cursor on the editor's row (colour %s there)" %
                            ((red, green, blue),))
    expect(not failures, "; ".join(failures))


hoop_e2e.main(check)
