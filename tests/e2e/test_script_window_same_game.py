# e2e-timeout: 900
"""A seeded "-script" run plays the same game in a real window as in the null window: both step a
fixed 1/60 s per input step, whatever the time the window takes to draw, so at every logged step
the game's state (clock, score, possession, the players' and the ball's places) is the same, and
both reach the tip-off at the same step. The pre-game presentation runs some 40 s of game time
before it, which a window drawing 15 frames a second takes minutes to play: a walk that gives up
on the wall clock sooner sees the clock still at 5:00."""
import hoop_e2e
from hoop_e2e import expect

SEED = 7
# The game's own fields; the screen places depend on the window's picture, not on the game.
FIELDS = ("screen", "game", "live", "period", "clock", "score", "user", "userpos", "ball", "ballpos", "shots")


def walk():
    script = hoop_e2e.Script()
    hoop_e2e.script_to_team_select(script)
    script.idle(30).press("Return").wait("Game_Menu")
    script.idle(60 * 50).quit()  # past the tip-off and into live play
    return script.text()


def run(s, name, display):
    game = s.start(display, user=name, name=name,
                   args=["-script", s.write(name + "-walk.txt", walk()), "-seed", str(SEED)], env={"HOOP_RASTER_THREADS": "4"})
    hoop_e2e.follow(game, 800, lambda st: not game.running())
    expect(game.wait_exit(60) == 0, "the %s run ends with its script's quit" % name)
    return {int(st["step"]): st for st in game.log() if st.get("step", "").isdigit()}


def check(s):
    null = run(s, "null", None)
    window = run(s, "window", s.display())
    steps = sorted(set(null) & set(window))
    expect(len(steps) > 50, "both runs logged the same steps (%d in common)" % len(steps))
    for step in steps:
        a = {k: null[step].get(k) for k in FIELDS}
        b = {k: window[step].get(k) for k in FIELDS}
        expect(a == b, "at step %d the window's game is the null window's (%s against %s)" % (step, b, a))
    tip_off = [step for step in steps if null[step].get("live") == "1"]
    expect(tip_off, "the walk reaches live play in both")
    hoop_e2e.log("live play from step %d in both" % tip_off[0])


hoop_e2e.main(check)
