# e2e-timeout: 300
"""A keyboard player is told the keyboard's keys: the loading screen's start prompt names Return
(it said "Press A", a pad's button, where the key is Return) and a line under it names the keys
(W A S D the stick, the arrows the D-pad, Return select, Escape back, space confirm); Return then
starts the game."""
import re
import time

import hoop_e2e
from hoop_e2e import expect

START_BAND = (640, 590, 640, 60)  # the right-hand prompt
KEYS_BAND = (40, 655, 900, 50)  # the keys' line under the left-hand prompt
START = "Press Return to start the game"
PAD = "Press A to start the game"
KEYS = "Keyboard: W A S D move, arrows D-pad, Return select, Escape back, space confirm"
LINE = 22  # the loading texts' line at a 720-pixel window


def spans(s, picture, name, box, text):
    """The judge's ink span of the cut and the typeface's span of `text` (widths in pixels); the
    loading texts' drop shadow keeps the correlation low, so the checks compare the spans: each
    string has its own width, "Press A" and "Press Return" 50 pixels apart."""
    verdict = hoop_e2e.reads(s, picture, name, box, text, "regular", LINE, where=None)[1]
    m = re.search(r"ink (\d+)\.\.(\d+) x \d+\.\.\d+, typeface's (\d+)\.\.(\d+)", verdict)
    if not m:
        return None
    a, b, c, e = (int(v) for v in m.groups())
    return b - a, e - c


def shows(s, picture, name, box, text):
    got = spans(s, picture, name, box, text)
    return got is not None and got[0] > 40 and abs(got[0] - got[1]) <= max(8, got[1] // 33)


def check(s):
    d, game = hoop_e2e.to_loading_screen(s)
    start = keys = False
    n = 0
    deadline = time.monotonic() + 150
    while time.monotonic() < deadline and not (start and keys):
        st = game.status() or {}
        if st.get("screen") != "LoadingAnimationMenu_QuickGame":
            break
        picture = d.screenshot("load%02d" % n)
        n += 1
        if not start:
            # A prompt caught as it slides in fits either width: only a clear one counts.
            named, pad = (shows(s, picture, what + "%02d" % n, START_BAND, text) for what, text in (("start", START), ("pad", PAD)))
            expect(not (pad and not named), "the prompt names no pad button")
            start = named and not pad
        if not keys:
            keys = shows(s, picture, "keys%02d" % n, KEYS_BAND, KEYS)
        time.sleep(0.1)
    expect(start, "the start prompt names the Return key (%d pictures)" % n)
    expect(keys, "the keyboard's keys are written under it")
    # Return is the keyboard's start too: while the line-ups may change it opens them first, and a
    # second Return closes them; then the game starts.
    for _ in range(3):
        d.key("Return")
        st = game.wait_for(30, lambda st: st.get("screen") in ("Game_Menu", "LoadingAnimationMenu_TeamLineups"),
                           "Return starts the game or opens the line-ups")
        if st.get("screen") == "Game_Menu":
            break
        game.wait_frames(20, 20)
    game.wait_status(60, screen="Game_Menu")


hoop_e2e.main(check)
