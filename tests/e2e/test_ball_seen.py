# e2e-timeout: 600
"""In live play the ball is seen where the game has it: in a quick game under Xvfb, pictures taken
as the status line is rewritten show the ball's orange leather about the point the line's
ballscreen gives (the ball's centre as drawn), whether a player holds it, dribbles it or it flies (the user passes it on now and then).
Nobody saw it before: its draw moved its bones on from the last draw's, and after its first frame
the ball was drawn far off the screen while its shadow travelled on the floor."""
import subprocess
import time

import hoop_e2e
from hoop_e2e import expect
from test_user_control import pair

WIDTH, HEIGHT = 1280, 720
LEATHER = (216, 106, 28)  # the sample league ball's colour
NEAR = 40                 # pixels round ballscreen searched: the ball moves on between line and picture
BALL_PIXELS = 12          # of its leather in a picture that shows it (it is some 15 pixels across)
PICTURES = 6              # pictures that must show it
TRIES = 40


def pixels(path):
    return subprocess.run(["convert", path, "-depth", "8", "rgb:-"], capture_output=True, check=True).stdout


def leather(p):
    """The ball's own colour: it is drawn unlit, so its leather keeps the colour it was written in."""
    return all(abs(c - l) <= 12 for c, l in zip(p, LEATHER))


def near(path, x, y):
    """Pixels of the ball's leather within NEAR of (x, y), and in the rest of the court's picture."""
    data = pixels(path)
    found = elsewhere = 0
    for py in range(140, HEIGHT, 2):
        for px in range(0, WIDTH, 2):
            i = 3 * (py * WIDTH + px)
            if not leather(data[i:i + 3]):
                continue
            if abs(px - x) <= NEAR and abs(py - y) <= NEAR:
                found += 4
            else:
                elsewhere += 4
    return found, elsewhere


def check(s):
    d = s.display()
    game = s.start(d)
    hoop_e2e.to_live_play(game, d)
    shown, judged, kinds = 0, 0, set()
    for i in range(TRIES):
        if shown >= PICTURES:
            break
        st, picture = hoop_e2e.fresh_picture(game, d, "live%d" % i)
        if st.get("screen") == "CoachClipboard":
            d.key("Escape")
        at = pair(st, "ballscreen")
        if (st.get("screen") != "Game_Menu" or st.get("live") != "1" or hoop_e2e.in_replay(st) or at is None
                or not (NEAR <= at[0] <= WIDTH - NEAR and 160 <= at[1] <= HEIGHT - NEAR)):
            continue
        judged += 1
        found, elsewhere = near(picture, at[0], at[1])
        hoop_e2e.log("picture %d: ball=%s at %s: %d leather pixels there, %d elsewhere"
                     % (i, st.get("ball"), st.get("ballscreen"), found, elsewhere))
        if found >= BALL_PIXELS:
            shown += 1
            kinds.add(st.get("ball"))
        if st.get("ball") == "user" and i % 2:
            d.key("space")  # a pass: the ball flies, and a teammate holds and dribbles it
        time.sleep(0.7)
    expect(judged >= PICTURES, "pictures of live play with the ball in view (%d)" % judged)
    expect(shown >= PICTURES, "the ball's leather is seen where the status line puts it in %d pictures (%d of %d)"
           % (PICTURES, shown, judged))
    expect(2 * shown >= judged, "most pictures show it; a player's body hides it now and then (%d of %d)" % (shown, judged))
    hoop_e2e.log("the ball was seen %s" % sorted(kinds))


hoop_e2e.main(check)
