# e2e-timeout: 600
"""A quick game as a person plays it: the team select confirmed, the game loaded soon after, the
clock running from the tip-off with no other key, the user's player marked and moved by a held
key, and the shoot key releasing a shot."""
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
    d.screenshot("team-select")
    d.key("Return")
    confirmed = time.monotonic()
    # The tip-off presentation offers its skip (the confirm key) once the game's data is in; a
    # player who takes it is in the game at once.
    while time.monotonic() - confirmed < 10 and (game.status() or {}).get("game") != "1":
        d.key("space")
        time.sleep(0.5)
    game.wait_status(max(0.1, 10 - (time.monotonic() - confirmed)), game=1)
    hoop_e2e.log("the game loaded %.1f s after the confirm" % (time.monotonic() - confirmed))

    # No key until the clock runs: the warm-up, the intro and the tip-off lead into live play.
    live = game.wait_status(600, live=1)
    tipped = time.monotonic()
    running = game.wait_for(20, lambda st: clock_seconds(st) < clock_seconds(live) - 0.5,
                            "the game clock runs down after the tip-off")
    expect(time.monotonic() - tipped <= 20, "the clock ran within 20 s of the tip-off")
    expect(running.get("user", "") not in ("", "none", "-"), "the first user controls a player (%s)" % running)
    d.screenshot("live")

    # A held stick key moves the marked player: the picture changes under the held key.
    before = d.screenshot("before-right")
    d.hold("d", 2.0)
    after = d.screenshot("after-right")
    expect(hoop_e2e.difference(before, after) > 500, "holding the stick key changes the picture")

    # The shoot key (keypad 5, the pad's third face button) releases a shot when he has the ball;
    # the score moves in the game either way within a few minutes of play.
    for _ in range(20):
        d.hold("KP_5", 0.6)
        time.sleep(1.0)
    score = game.wait_for(240, lambda st: st.get("score", "0-0") != "0-0", "someone scores")
    hoop_e2e.log("score %s" % score.get("score"))


hoop_e2e.main(check)
