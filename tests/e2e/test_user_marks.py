# e2e-timeout: 900
"""A person sees at once which player is his: under Xvfb, in a quick game from the tip-off on, the
user's player has a ring at his feet and an arrow over his head in his controller's colour, and his
name plate above the arrow. The marks stand by him where the status line puts him: at the tip-off,
after the direction keys moved him, after the switch key (space, on defence) gave him another
player, and after a change of possession gave him a defender. No quick game marked him: the
indicators asked the wrong one of the side's two coach toggles, set in every game a person plays."""
import os
import subprocess
import time

import hoop_e2e
from hoop_e2e import expect
from test_user_control import pair

WIDTH, HEIGHT = 1280, 720
COLOUR = (9, 95, 173)   # controller 0's colour: his ring, his arrow, his meter
RING = (70, 30)         # the ring: this far from his feet's point, across and up or down
ARROW = (32, 80, 420)   # the arrow: this far across (his meter stands farther aside), between
                        # these heights above his feet
RING_PIXELS = 40
ARROW_PIXELS = 25
PLATE_PIXELS = 15       # white text over the arrow
SAMPLES = 4


def pixels(path):
    return subprocess.run(["convert", path, "-depth", "8", "rgb:-"], capture_output=True, check=True).stdout


def marks(path, feet):
    """The marks a picture shows about his feet: pixels of his colour in the ring's box and in the
    arrow's, the arrow's top, white pixels just over it, and pixels of his colour anywhere else."""
    data = pixels(path)
    fx, fy = feet
    ring = arrow = elsewhere = 0
    rows = []
    for y in range(HEIGHT):
        row = 3 * y * WIDTH
        for x in range(WIDTH):
            i = row + 3 * x
            r, g, b = data[i], data[i + 1], data[i + 2]
            # His colour, or that colour lightened by the frame's glow about the lights.
            if not (b >= 150 and 10 * r <= 3 * b and 45 * b <= 100 * g <= 75 * b):
                continue
            if abs(x - fx) <= RING[0] and abs(y - fy) <= RING[1]:
                ring += 1
            elif abs(x - fx) <= ARROW[0] and fy - ARROW[2] <= y <= fy - ARROW[1]:
                arrow += 1
                rows.append(y)
            elif (r, g, b) == COLOUR and not (abs(x - fx) <= 160 and fy - ARROW[2] - 60 <= y <= fy + RING[1]):
                elsewhere += 1
    # The arrow's top: the highest of his colour within an arrow's height of the middle of it.
    rows.sort()
    top = min(y for y in rows if y >= rows[len(rows) // 2] - 40) if rows else None
    plate = 0
    if top is not None:
        for y in range(max(top - 60, 0), top):
            for x in range(max(fx - 80, 0), min(fx + 80, WIDTH)):
                i = 3 * (y * WIDTH + x)
                if data[i] >= 250 and data[i + 1] >= 250 and data[i + 2] >= 250:
                    plate += 1
    return {"ring": ring, "arrow": arrow, "top": top, "plate": plate, "elsewhere": elsewhere}


def seconds(st):
    """The game clock's seconds left in the period."""
    minutes, _, rest = st.get("clock", "0:0").partition(":")
    return int(minutes) * 60 + float(rest) if minutes.isdigit() else 0.0


def in_view(st):
    feet = pair(st, "userscreen")
    return feet is not None and 120 <= feet[0] <= WIDTH - 120 and ARROW[2] - 60 <= feet[1] <= HEIGHT - 40


def playing(st):
    return st.get("screen") == "Game_Menu" and st.get("live") == "1" and not hoop_e2e.in_replay(st)


def steady(before, st):
    """The same player, about still on the court and on the screen from one status line to the
    next: the picture taken at once after the second shows him where it says."""
    a, b = pair(before, "userscreen"), pair(st, "userscreen")
    p, q = pair(before, "userpos"), pair(st, "userpos")
    return (before.get("user") == st.get("user") and None not in (a, b, p, q) and abs(a[0] - b[0]) <= 40
            and abs(a[1] - b[1]) <= 40 and abs(p[0] - q[0]) <= 30 and abs(p[1] - q[1]) <= 30)


def judge(game, d, name, when, wait=120, needed=True):
    """Pictures until one shows the user's player well inside the view, steady about it; asserts his
    marks in it. Replays and pauses in play are waited out."""
    deadline = time.monotonic() + wait
    i = 0
    while time.monotonic() < deadline:
        before = game.status() or {}
        st, picture = hoop_e2e.fresh_picture(game, d, "%s%d" % (name, i))
        i += 1
        if st.get("screen") == "CoachClipboard":
            # A timeout's clipboard waits for the coach at the pad: he closes it, as a player would.
            d.key("Escape")
        if not (when(st) and in_view(st) and steady(before, st)):
            os.remove(picture)
            continue
        m = marks(picture, pair(st, "userscreen"))
        hoop_e2e.log("%s: %s at %s: %s" % (name, st.get("user"), st.get("userscreen"), m))
        expect(m["ring"] >= RING_PIXELS, "%s: his ring at his feet in his colour (%s, %s)" % (name, m, picture))
        expect(m["arrow"] >= ARROW_PIXELS, "%s: his arrow over his head in his colour (%s, %s)" % (name, m, picture))
        expect(m["plate"] >= PLATE_PIXELS, "%s: his name plate over his arrow (%s, %s)" % (name, m, picture))
        if st.get("ball") == "them":
            # On defence no arrow of his colour stands over anyone else.
            expect(m["elsewhere"] < 30, "%s: his colour only about him (%s, %s)" % (name, m, picture))
        return st, picture
    if needed:
        raise hoop_e2e.Failure("%s: a picture with the user's player standing in view (last %s)" % (name, game.status()))
    return None, None


def check(s):
    d = s.display()
    game = s.start(d)
    hoop_e2e.to_team_select(game, d)
    d.key("Return")
    game.wait_status(120, game=1)
    # The tip-off: the clock starts as the ball goes up; in the first seconds he is marked.
    game.wait_status(300, live=1)
    judge(game, d, "tipoff", lambda st: playing(st) and seconds(st) >= 5 * 60 - 12, wait=20)

    # Standing, and after the direction keys moved him: the marks go with him.
    steps = []
    for n in range(SAMPLES):
        st, _ = judge(game, d, "stand%d" % n, playing)
        key = "dawsd"[n % 4]
        d.hold(key, 0.6)
        moved, _ = judge(game, d, "moved%d%s" % (n, key), playing)
        start, end = pair(st, "userpos"), pair(moved, "userpos")
        if moved.get("user") == st.get("user"):
            steps.append(max(abs(end[0] - start[0]), abs(end[1] - start[1])))
            hoop_e2e.log("%s moved him from %s to %s" % (key, start, end))
    expect(any(step > 50 for step in steps), "the direction keys moved him, his marks with him (%s)" % steps)

    # On defence the switch key gives him another player, whom the marks follow.
    switched = 0
    deadline = time.monotonic() + 240
    while switched < 3 and time.monotonic() < deadline:
        st = game.status() or {}
        if not (playing(st) and st.get("ball") == "them"):
            time.sleep(0.3)
            continue
        d.key("space")
        try:
            after = game.wait_for(3, lambda x: x.get("user") != st.get("user"), "another user player")
        except hoop_e2e.Failure:
            continue
        hoop_e2e.log("space: %s -> %s" % (st.get("user"), after.get("user")))
        # The marks are on whoever he drives now (the game may hand him another again first).
        judge(game, d, "switch%d" % switched, playing, wait=60)
        switched += 1
    expect(switched >= 1, "the switch key gives him another player on defence")

    # A change of possession: once the other side has the ball after his side held it, the
    # defender he is given is marked (a possession whose play gives no steady picture is passed).
    deadline = time.monotonic() + 360
    held, judged = False, None
    while judged is None and time.monotonic() < deadline:
        st = game.status() or {}
        if st.get("ball") in ("user", "mate"):
            held = True
            if st.get("ball") == "user" and st.get("live") == "1":
                d.hold("KP_5", 0.6)  # he shoots, so that the ball goes over
        elif held and st.get("ball") == "them" and playing(st):
            judged, _ = judge(game, d, "defence", lambda x: playing(x) and x.get("ball") == "them", wait=30, needed=False)
            held = False
        time.sleep(0.3)
    expect(judged is not None, "after a change of possession his defender is marked (%s)" % game.status())
    game.stop()


if __name__ == "__main__":
    hoop_e2e.main(check)
