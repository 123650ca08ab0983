"""The autosave's "Saving ..." notice goes once the save is done: a new player's settings, sliders
and profile are saved on the way to the team selection, each with its saving window's second on the
message bar, and the bar closes about a second after the last (one three-second notice after
another kept it open nine seconds and more, minutes with saves coming on the profile screens)."""
import time

import hoop_e2e
from hoop_e2e import expect

# The saving windows' seconds, the notice's, the bar's opening and closing and the status line's
# one-second steps, in frames (the saves' own frames are not counted) or in seconds.
MOST_FRAMES_OPEN, MOST_SECONDS_OPEN = 150, 6.0


def check(s):
    d = s.display()
    game = s.start(d)
    hoop_e2e.to_main_bar(game, d)
    opened = closed = None
    pictured = False
    end = time.monotonic() + 60
    while time.monotonic() < end and closed is None:
        st = game.status()
        frame = int(st.get("frame", "0"))
        if st.get("bar", "0") != "0":
            if opened is None:
                opened, since = frame, time.monotonic()
            if not pictured:
                d.screenshot("notice")
                pictured = True
        elif opened is not None:
            closed, seconds = frame, time.monotonic() - since
        time.sleep(0.1)
    expect(opened is not None, "the autosave's notice shows on the main bar")
    expect(closed is not None, "the autosave's notice goes")
    hoop_e2e.log("the message bar was open from frame %d to %d, %.1f s" % (opened, closed, seconds))
    expect(closed - opened <= MOST_FRAMES_OPEN or seconds <= MOST_SECONDS_OPEN,
           "the notice goes about a second after the save (open %d frames, %.1f s)" % (closed - opened, seconds))
    d.screenshot("after-notice")
    game.wait_frames(10, 120)
    expect(game.status().get("bar") == "0", "the bar stays closed with no save pending")


hoop_e2e.main(check)
