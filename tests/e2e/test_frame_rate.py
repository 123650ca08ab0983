# e2e-timeout: 600
# e2e-serial: it times the program's frames, so nothing else may run beside it
"""The frame rate of live play as a player sees it: a quick game at 1280 x 720 under Xvfb on 8
raster threads, walked to live play, draws at least 60 frames a second, i.e. its average frame over
a few hundred frames of play is at most 16.7 ms. The frames are counted by the program itself (the
status line's frame count and frame rate, once a second); its frame profile ("-frametiming") goes
to the check's output for the cause when it is slow. HOOP_FRAME_BUDGET_MS sets another budget.
The rate asked for is that of an otherwise idle machine: CTest runs the check alone, and when
other processes still took more than half a core meanwhile (a shared machine) the check says so
and is skipped rather than judged."""
import os
import time

import hoop_e2e
from hoop_e2e import expect

BUDGET_MS = float(os.environ.get("HOOP_FRAME_BUDGET_MS", 1000.0 / 60.0))
FRAMES = 600       # frames of live play measured
SETTLE = 2         # status seconds of live play left out first (the tip-off's own loads)
OTHERS_CORES = 0.5  # the other processes' use of the machine beyond which it is not idle


def machine_busy():
    """The jiffies every processor spent busy since boot."""
    with open("/proc/stat") as f:
        fields = [int(v) for v in f.readline().split()[1:]]
    idle = fields[3] + (fields[4] if len(fields) > 4 else 0)
    return sum(fields[:8]) - idle


def process_busy(pid):
    """The jiffies a process (all its threads) spent on the processors."""
    try:
        with open("/proc/%d/stat" % pid) as f:
            fields = f.read().rsplit(")", 1)[1].split()
    except OSError:
        return 0
    return int(fields[11]) + int(fields[12])


def ours(s):
    return sum(process_busy(p.pid) for p in s.processes)


def check(s):
    d = s.display()
    game = s.start(d, env={"HOOP_RASTER_THREADS": "8"}, args=["-seed", "7", "-frametiming=%d" % FRAMES])
    hoop_e2e.to_team_select(game, d)
    d.key("Return")
    # The tip-off presentation's skip, as in the quick game.
    deadline = time.monotonic() + 60
    while time.monotonic() < deadline and (game.status() or {}).get("game") != "1":
        d.key("space")
        time.sleep(0.5)
    game.wait_status(60, game=1)
    game.wait_status(300, live=1)

    # Every status line (one a second) gives the frames drawn since the last and the rate:
    # their sum over the time they took is the rate of the whole run.
    lines = []
    last = None
    machine, mine, began = machine_busy(), ours(s), time.monotonic()
    deadline = time.monotonic() + 120
    while sum(n for n, _ in lines[SETTLE:]) < FRAMES:
        expect(time.monotonic() < deadline, "%d frames of live play within 120 s (%d)" % (FRAMES, sum(n for n, _ in lines)))
        st = game.status()
        if st is not None and st.get("game") == "1" and (last is None or st.get("frame") != last.get("frame")):
            if last is not None and st.get("screen") == "Game_Menu" and int(st.get("fps", 0)) > 0:
                lines.append((int(st["frame"]) - int(last["frame"]), int(st["fps"])))
            last = st
        time.sleep(0.05)
    tick = float(os.sysconf("SC_CLK_TCK"))
    mine = (ours(s) - mine) / tick
    others = (machine_busy() - machine) / tick - mine
    others_cores = others / (time.monotonic() - began)
    d.screenshot("live")
    measured = lines[SETTLE:]
    frames = sum(n for n, _ in measured)
    seconds = sum(n / float(fps) for n, fps in measured)
    average = 1000.0 * seconds / frames
    hoop_e2e.log("%d frames in %.2f s: %.2f ms a frame (%.1f a second; each second %s)"
                 % (frames, seconds, average, frames / seconds, [fps for _, fps in measured]))
    for line in game.output().splitlines():
        if line.startswith("frame timing") or "pass" in line[:12] or line.startswith("draw kind"):
            hoop_e2e.log(line.strip())
    counted = sum(n for n, _ in lines)
    hoop_e2e.log("the program and its X server took %.1f ms of the processors a frame; other processes %.2f cores"
                 % (1000.0 * mine / max(1, counted), others_cores))
    if others_cores > OTHERS_CORES and average > BUDGET_MS:
        raise hoop_e2e.Skip("the machine is not idle: other processes took %.1f cores while the frames were counted"
                            % others_cores)
    expect(average <= BUDGET_MS, "live play's average frame %.2f ms is within %.2f ms" % (average, BUDGET_MS))


hoop_e2e.main(check)
