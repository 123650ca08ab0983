# e2e-disabled: headless runs now draw some 2,500 frames a second, so the status line (written once a second of wall time) is sampled every ~2,500 frames, too sparse to see a held key move the player; the check needs a status per game second
# e2e-timeout: 2400
"""The user's player under the keys in a scripted headless quick game: the status line names him
and his place, holding the right key (D, the stick's right) moves him right on the screen, and
the shoot key (keypad 5) releases his shot, counted by the shots field."""
import hoop_e2e
from hoop_e2e import expect

# The walk to the game with a fresh profile: the legal screens, the title, the proposed name and
# the team selection's confirm. Then, from when the game is in, the right key held for three
# seconds out of every four, the shoot key held for half a second every two seconds, and in the
# fourth second the pass key (space) tapped: it calls for the ball, throws an inbound in, or on
# defence switches to another defender. So whenever live play comes there is a held stick, a
# ball to be had and a shot to see.
FIRST_GAME_FRAME = 1500
LAST_FRAME = 9000


def script():
    lines = ["60 Return down", "64 Return up", "200 Return down", "204 Return up",
             "350 Return down", "354 Return up", "500 Return down", "504 Return up"]
    for start in range(FIRST_GAME_FRAME, LAST_FRAME - 240, 240):
        lines += ["%d d down" % start, "%d d up" % (start + 180)]
    for start in range(FIRST_GAME_FRAME + 220, LAST_FRAME - 240, 240):
        lines += ["%d space down" % start, "%d space up" % (start + 4)]
    for start in range(FIRST_GAME_FRAME + 60, LAST_FRAME - 240, 120):
        lines += ["%d KP_5 down" % start, "%d KP_5 up" % (start + 30)]
    lines.append("%d quit" % LAST_FRAME)
    # The script is read in frame order.
    lines.sort(key=lambda line: int(line.split()[0]))
    return "\n".join(lines) + "\n"


def right_held(frame):
    """The right key is down in this frame, and has been for a fifth of a second."""
    if frame < FIRST_GAME_FRAME:
        return False
    into = (frame - FIRST_GAME_FRAME) % 240
    return 12 <= into < 180


def pair(status, field):
    value = status.get(field, "-")
    if value == "-":
        return None
    x, _, y = value.partition(",")
    return int(x), int(y)


def check(s):
    game = s.start(None, args=["-script", s.write("control.txt", script())])
    seen = []

    def note(st):
        fresh = not seen or seen[-1]["frame"] != st.get("frame")
        if fresh and st.get("live") == "1" and pair(st, "userscreen") is not None:
            seen.append(st)

    def moved_right(st):
        note(st)
        return any(a.get("user") == b.get("user") and right_held(int(a["frame"])) and right_held(int(b["frame"])) and
                   int(b["frame"]) - int(a["frame"]) < 150 and
                   pair(b, "userscreen")[0] - pair(a, "userscreen")[0] > 20
                   for a, b in zip(seen, seen[1:]))

    game.wait_for(1500, moved_right, "in live play the held right key moves the user's player right on the screen")
    last = game.wait_for(800, lambda st: int(st.get("shots", "0")) >= 1, "the shoot key releases the user's shot")
    expect(last.get("user") not in (None, "-", "none"), "a user drives a player (%s)" % last)
    hoop_e2e.log("user %s at %s, %s shot(s)" % (last.get("user"), last.get("userpos"), last.get("shots")))


hoop_e2e.main(check)
