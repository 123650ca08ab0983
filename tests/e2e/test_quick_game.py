# e2e-timeout: 1200
"""A quick game as a person plays it: the team select confirmed, the game loaded soon after, the
clock running from the tip-off with no other key, the user's player marked and moved by a held
key, the shoot key releasing a shot, and someone scoring within a few minutes of the game's clock
while the player plays on (his waits are bounded by the game clock the status line reads, so a
loaded machine that draws fewer frames a second does not fail it, and by a generous wall time)."""
import time

import hoop_e2e
from hoop_e2e import expect


SCORE_GAME_SECONDS = 180  # game clock within which someone scores while he plays on
SCORE_WALL_SECONDS = 900  # the wall time's safety limit for the same (a loaded machine plays slower)


def clock_seconds(status):
    minutes, _, seconds = status.get("clock", "0:00.0").partition(":")
    if not minutes.isdigit():
        return 0.0
    return int(minutes) * 60 + float(seconds or 0)


class GameClock:
    """The game time played since it was made, read from the status line's period and clock."""

    def __init__(self, status):
        self.period, self.clock, self.played = status.get("period"), clock_seconds(status), 0.0

    def read(self, status):
        period, clock = status.get("period"), clock_seconds(status)
        if period != self.period:
            self.played += self.clock  # the rest of the period that ended
            self.period, self.clock = period, clock
        elif clock < self.clock:
            self.played += self.clock - clock
            self.clock = clock
        return self.played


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
    # the score moves within a few minutes of the game clock as he plays on: he shoots whenever he
    # holds the ball in play and throws his inbounds in with the pass stick (keypad 2), as a
    # player does (with the ball in his hands and no key the shot clock runs out on his side).
    for _ in range(20):
        d.hold("KP_5", 0.6)
        time.sleep(1.0)
    start = game.status()
    played = GameClock(start)
    started = time.monotonic()
    while True:
        st = game.status()
        if st.get("score", "0-0") != "0-0":
            break
        expect(played.read(st) <= SCORE_GAME_SECONDS,
               "someone scores within %d s of the game clock (%s)" % (SCORE_GAME_SECONDS, st))
        expect(time.monotonic() - started <= SCORE_WALL_SECONDS,
               "someone scores within %d s (%.0f s of the game clock played; %s)" % (SCORE_WALL_SECONDS, played.played, st))
        expect(game.running(), "the program runs (%s)" % st)
        if st.get("ball") == "user":
            d.hold("KP_5" if st.get("live") == "1" else "KP_2", 0.6)
        time.sleep(0.5)
    d.screenshot("scored")
    hoop_e2e.log("score %s after %.0f s of the game clock and %.0f s; shots %s"
                 % (st.get("score"), played.played, time.monotonic() - started, st.get("shots")))

hoop_e2e.main(check)
