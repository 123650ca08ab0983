"""A player who stays on the title page and touches a key now and then sees its picture the whole
minute: the page stays open and drawn, and the attract game does not start while keys are pressed."""
import time

import hoop_e2e
from hoop_e2e import expect


def check(s):
    d = s.display()
    started = time.monotonic()
    game = s.start(d)
    game.wait_status(20, screen="Bootup_Menu")
    d.key("Return")
    game.wait_status(20, screen="TitlePage_Menu")
    pictures = []
    for at in (5, 25, 45, 60):
        while time.monotonic() - started < at:
            time.sleep(0.2)
        st = game.status()
        expect(st is not None and st.get("screen") == "TitlePage_Menu" and st.get("game") == "0",
               "the title page is still the open screen at %d s (status %s)" % (at, st))
        picture = d.screenshot("title%02d" % at)
        expect(hoop_e2e.spread(picture) > 0.02, "the title page is drawn at %d s: the picture is not one colour" % at)
        pictures.append(picture)
        # A key that does not accept: it only restarts the page's idle count.
        d.key("Down")
    expect(hoop_e2e.difference(pictures[0], pictures[-1], "10%") < 1280 * 720 // 20,
           "the title's picture at 60 s is the one shown at 5 s")


hoop_e2e.main(check)
