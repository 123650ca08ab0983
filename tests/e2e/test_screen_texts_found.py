"""The jukebox, the franchise, season, playoffs and situation set-ups and the control bindings show
every text they ask for: none is missing from the game's text tables (the jukebox's rows, many
set-up labels, the whole situation set-up and some key names read "TEXT NOT FOUND" or "Key 25"). The program names each missing text on its
output the first time a screen shows it."""
# e2e-timeout: 420
import re

import hoop_e2e
from hoop_e2e import expect

FEATURES, MODES = 3, 1  # the bars' rows on the main bar the team selection opens
BARS = {FEATURES: "SlideOnNav_FeaturesMenu", MODES: "SlideOnNav_GameModeMenu"}
# (bar, row on it, the screen it opens)
SCREENS = (
    (FEATURES, 2, "Beats_Main"),
    (MODES, 0, "GameModeMenu_FranchiseMenu"),
    (MODES, 1, "GameModeMenu_Season"),
    (MODES, 2, "GameModeMenu_PlayoffsMenu"),
    (MODES, 5, "GameModeMenu_SituationMenu"),
)
MISSING = re.compile(r"text not found: (0x[0-9A-F]{8})")


def presses(game, d, key, count):
    for _ in range(count):
        hoop_e2e.press(game, d, key)


def missing_since(game, start):
    text = game.output()
    return MISSING.findall(text[start:]), len(text)


def check(s):
    d = s.display()
    game = s.start(d)
    hoop_e2e.to_main_bar(game, d)
    failures = []
    seen = len(game.output())
    for bar, row, target in SCREENS:
        presses(game, d, "Down", bar)
        d.key("Return")
        game.wait_status(10, screen=BARS[bar])
        game.wait_frames(10, 5)
        seen = len(game.output())
        presses(game, d, "Down", row)
        d.key("Return")
        game.wait_status(15, screen=target)
        game.wait_frames(30, 40)
        d.screenshot(target)
        ids, seen = missing_since(game, seen)
        if ids:
            failures.append("%s shows texts it cannot find: %s" % (target, ", ".join(ids)))
        d.key("Escape")
        game.wait_status(15, screen=BARS[bar])
        game.wait_frames(10, 5)
        presses(game, d, "Up", row)
        d.key("Escape")
        game.wait_status(10, screen="SlideOnNav_MainMenu")
        game.wait_frames(10, 5)
        presses(game, d, "Up", bar)
    # The control bindings, last of the options bar.
    hoop_e2e.to_options_bar(game, d)
    seen = len(game.output())
    hoop_e2e.press(game, d, "Up")  # wraps round to the last entry
    d.key("Return")
    game.wait_status(10, screen="ControlBindingMenu")
    game.wait_frames(30, 40)
    d.screenshot("ControlBindingMenu")
    ids, seen = missing_since(game, seen)
    if ids:
        failures.append("ControlBindingMenu shows texts it cannot find: %s" % ", ".join(ids))
    expect(not failures, "; ".join(failures) if failures else "every text is found")


hoop_e2e.main(check)
