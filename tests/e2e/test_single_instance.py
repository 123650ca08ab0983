"""Two copies under one user: the second says on stderr that the program runs already and ends
with a non-zero code; the first keeps running and its window comes in front of the window that
covered it."""
import hoop_e2e
from hoop_e2e import expect


def check(s):
    d = s.display()
    first = s.start(d, name="first")
    first.wait_for(20, lambda st: st.get("screen") not in (None, "-"), "the first copy shows its first menu")
    viewer = d.cover("magenta")
    covered = d.screenshot("covered")
    expect(d.windows()[0][1] != "HoopGame", "another window is in front of the game")
    expect(hoop_e2e.mean(covered) > 0.6, "the covering window fills the screen")

    second = s.start(d, name="second")
    code = second.wait_exit(15)
    expect(code != 0, "the second copy ends with a non-zero code")
    expect("hoopgame is already running; its window was brought to the front." in second.output(),
           "the second copy says on stderr that the program runs and its window came forward")
    expect(second.status() is None, "the second copy started nothing (no status line)")

    first.wait_frames(15, 20)
    expect(first.running(), "the first copy keeps running")
    expect("this window comes to the front" in first.output(), "the first copy heard the second start")
    top = d.windows()[0][1]
    expect(top == "HoopGame", "the game's window is in front of every other (the topmost is %r)" % top)
    front = d.screenshot("front")
    expect(hoop_e2e.difference(covered, front) > 100000, "the game's picture shows where the cover was")
    viewer.terminate()


hoop_e2e.main(check)
