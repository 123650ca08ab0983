# e2e-timeout: 900
"""A quick game of one-minute quarters, headless, in which the user presses nothing from the
tip-off on: his side's inbounds, dead balls and possessions must go on without him, so the clock
keeps running across many possessions and the game reaches its end (or four quarters' time, should
the walk to the options have missed the quarter length). The seeds are
ones whose games stood for good at a dead ball (the inbounder or the one fetching the ball could
not take it); HOOP_SEEDS (space-separated) tries others."""
import os

import hoop_e2e
from hoop_e2e import expect

QUARTER_MINUTES = 1
PLAY_STEPS = 60 * 60 * 30   # input steps: far more than four 1-minute quarters with their stoppages take
LONGEST_STOP = 60 * 4       # game seconds the clock may stand in one stoppage (a timeout is one)
END_OF_GAME = "SlideOnNav_PauseMenu_EndOfGame"


def clock_tenths(status):
    minutes, _, seconds = status.get("clock", "-").partition(":")
    if not minutes.isdigit():
        return None
    return int(minutes) * 600 + round(float(seconds or 0) * 10)


def play(s, seed):
    script = hoop_e2e.Script()
    hoop_e2e.script_to_team_select(script)
    hoop_e2e.script_set_quarter_length(script, QUARTER_MINUTES)
    script.idle(30).press("Return").wait("Game_Menu")
    # Not a key from here on: the script waits for the end of the game, then quits.
    script.wait(END_OF_GAME, settle=60).quit()
    # Each seed as a new player: the walk sets the quarter length by presses from its default, and
    # the options the seed before saved (one-minute quarters, from which the presses wrapped round)
    # made the next seed's game one of nine-minute quarters.
    game = s.start(None, user="seed%d" % seed,
                   args=["-seed", str(seed), "-script", s.write("idle-%d.txt" % seed, script.text())])
    seen = hoop_e2e.follow(game, 800, lambda st: st.get("screen") == END_OF_GAME
                           or int(st.get("frame", "0")) > PLAY_STEPS)
    log = game.log()
    in_game = [st for st in log if st.get("game") == "1"]
    expect(in_game, "seed %d: the quick game loaded" % seed)
    hoop_e2e.log("seed %d: last status in the game %s" % (seed, in_game[-1]))
    # The longest stretch in which the clock stood, from the first live play on.
    longest, stood, last, live_seen = 0, 0, None, False
    for st in in_game:
        live_seen = live_seen or st.get("live") == "1"
        now = (st.get("period"), clock_tenths(st))
        stood = stood + 1 if live_seen and now == last else 0
        longest = max(longest, stood)
        last = now
    expect(live_seen, "seed %d: the game reaches live play with no key pressed" % seed)
    expect(longest < LONGEST_STOP,
           "seed %d: the clock never stands for %d game seconds or more with no key pressed "
           "(it stood %d; last status %s)" % (seed, LONGEST_STOP, longest, in_game[-1]))
    ran = sum(max(0, a - b) for a, b in zip([clock_tenths(st) or 0 for st in in_game],
                                            [clock_tenths(st) or 0 for st in in_game[1:]])) / 10.0
    # Possessions: the ball held by the user's side, then by the other, and so on.
    sides = [{"user": "us", "mate": "us", "them": "them"}.get(st.get("ball")) for st in in_game]
    sides = [x for x in sides if x is not None]
    changes = sum(1 for a, b in zip(sides, sides[1:]) if a != b)
    ended = seen[-1].get("screen") == END_OF_GAME
    hoop_e2e.log("seed %d: the clock ran %.0f s, the ball changed sides %d times, the clock stood at most %d game seconds%s"
                 % (seed, ran, changes, longest, ", the game ended" if ended else ""))
    expect(ended or ran >= 4 * QUARTER_MINUTES * 60,
           "seed %d: the clock runs four quarters' time within %d steps (%.0f s)" % (seed, PLAY_STEPS, ran))
    expect(changes >= 10, "seed %d: the ball changes sides many times (%d)" % (seed, changes))
    if ended:
        expect(max(int(st.get("period", "0")) for st in in_game) >= 4, "seed %d: four periods are played" % seed)
        expect(game.wait_exit(60) == 0, "seed %d: the script's quit on the end-of-game screen ends the run" % seed)
    game.stop()


def check(s):
    for seed in [int(x) for x in os.environ.get("HOOP_SEEDS", "12 15").split()]:
        play(s, seed)


hoop_e2e.main(check)
