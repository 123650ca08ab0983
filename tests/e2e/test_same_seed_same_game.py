# e2e-timeout: 400
"""A fixed seed and a fixed script play one game: two headless runs of the same short scripted
quick game (the team selection, one-minute quarters, four minutes of steps with no key pressed
after the tip) write the same status log, step by step: the same screens, clock, score, ball and
places on the court. The two run side by side, so their loads and speech reads finish at other
moments of the wall clock. Run with HOOP_SEED to try another seed."""
import os

import hoop_e2e
from hoop_e2e import expect

# What a run's pace may change without the game being another: frames drawn and their rate, and
# the message bar, whose save notices come when the file thread has written the save.
PACE_FIELDS = ("frame", "fps", "bar")
GAME_STEPS = 60 * 60 * 4


def check(s):
    seed = os.environ.get("HOOP_SEED", "5")
    script = hoop_e2e.Script()
    hoop_e2e.script_to_team_select(script)
    hoop_e2e.script_set_quarter_length(script, 1)
    script.idle(30).press("Return").wait("Game_Menu")
    script.idle(GAME_STEPS).quit()
    path = s.write("same.txt", script.text())
    # Side by side: the two runs share the machine as unevenly as it comes.
    runs = [s.start(None, user="run%d" % n, args=["-seed", seed, "-script", path]) for n in (1, 2)]
    for run in runs:
        expect(run.wait_exit(300) == 0, "%s: the script's quit ends the run" % run.name)
    logs = [[{k: v for k, v in st.items() if k not in PACE_FIELDS} for st in run.log()] for run in runs]
    expect(any(st.get("game") == "1" and st.get("live") == "1" for st in logs[0]), "the game reaches live play")
    for i, (a, b) in enumerate(zip(*logs)):
        if a != b:
            differ = ", ".join("%s %s/%s" % (k, a.get(k), b.get(k)) for k in sorted(set(a) | set(b)) if a.get(k) != b.get(k))
            raise hoop_e2e.Failure("seed %s: the runs part at log line %d (step %s): %s" % (seed, i, a.get("step"), differ))
    expect(len(logs[0]) == len(logs[1]), "the runs log as many lines (%d, %d)" % tuple(len(x) for x in logs))
    hoop_e2e.log("seed %s: %d log lines alike" % (seed, len(logs[0])))


hoop_e2e.main(check)
