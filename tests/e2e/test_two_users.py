"""Two users on one display each run a copy of their own: each copy's lock lives in its user's
runtime folder."""
import hoop_e2e
from hoop_e2e import expect


def check(s):
    d = s.display()
    first = s.start(d, user="alice")
    first.wait_for(20, lambda st: st.get("screen") not in (None, "-"), "alice's copy shows its first menu")
    second = s.start(d, user="bob")
    second.wait_for(20, lambda st: st.get("screen") not in (None, "-"), "bob's copy shows its first menu")
    first.wait_frames(15, 20)
    second.wait_frames(15, 20)
    expect(first.running() and second.running(), "both copies run")
    expect("already running" not in second.output(), "bob's copy did not take alice's for its own")
    games = [name for _, name in d.windows() if name == "HoopGame"]
    expect(len(games) == 2, "two game windows are open (found %d)" % len(games))


hoop_e2e.main(check)
