# e2e-timeout: 900
"""A quick game loads soon after the team select's confirm in a real window: the tip-off offers its
skip (the confirm key) as soon as the game's data is in, however slowly the screen draws, and a
player who takes it has the game screen open, the warm-up running, within 10 s of the confirm.
No other key then: the warm-up and the intro lead to the tip-off, and the game clock runs within
20 s of it."""
import time

import hoop_e2e
from hoop_e2e import expect


def clock_seconds(status):
    minutes, _, seconds = status.get("clock", "0:00.0").partition(":")
    return int(minutes) * 60 + float(seconds or 0)


def check(s):
    d = s.display()
    game = s.start(d)
    hoop_e2e.to_team_select(game, d)
    time.sleep(1.0)
    d.key("Return")
    confirmed = time.monotonic()
    game.wait_status(5, screen="LoadingAnimationMenu_QuickGame")
    # The skip is taken only once the data is in; until then the press does nothing.
    while time.monotonic() - confirmed < 10 and (game.status() or {}).get("game") != "1":
        d.key("space")
        time.sleep(0.3)
    loaded = game.wait_status(max(0.1, 10 - (time.monotonic() - confirmed)), screen="Game_Menu", game=1)
    hoop_e2e.log("the game loaded %.1f s after the confirm" % (time.monotonic() - confirmed))
    expect(loaded.get("live") == "0", "the game opens on its warm-up, before the tip-off (%s)" % loaded)
    game.wait_frames(20, 10)
    expect(hoop_e2e.spread(d.screenshot("warm-up")) > 0.02, "the game screen is drawn")

    live = game.wait_status(720, live=1)
    tipped = time.monotonic()
    game.wait_for(20, lambda st: clock_seconds(st) < clock_seconds(live) - 0.5, "the game clock runs after the tip-off")
    expect(time.monotonic() - tipped <= 20, "the clock ran within 20 s of the tip-off")
    d.screenshot("live")


hoop_e2e.main(check)
