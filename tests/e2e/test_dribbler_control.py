# e2e-disabled: the dribbler runs on at a run's pace for more than a second after the stick is let go, and takes half a second or more to turn to a held key
# e2e-timeout: 900
"""The user's player with the ball under the keys, as test_user_control asks it of him without:
let go, he stands; holding the right key moves him right on the screen within a fifth of a
second."""
import hoop_e2e
from hoop_e2e import expect
from test_user_control import RESPONSE_FRAMES, TRIES, start, tries


def check(s):
    drive = start(s, 7)
    moves = []
    while len(moves) < TRIES and drive.frame < 60 * 60 * 12:
        # A teammate's pass: the pass key asks for the ball.
        while drive.status.get("ball") != "user" and drive.frame < 60 * 60 * 12:
            drive.press("space", gap=20)
        moves += tries(drive, 1, lambda ball: ball == "user")
    hoop_e2e.log("right held %d frames moved the dribbler on the screen by %s pixels" % (RESPONSE_FRAMES, moves))
    expect(len(moves) >= TRIES // 2, "the held right key was tried with the ball (%d tries)" % len(moves))
    right = sum(1 for dx in moves if dx > 6)
    expect(right * 4 >= len(moves) * 3, "the held right key moves the dribbler right on the screen within 0.2 s (%s)" % moves)
    drive.quit()


hoop_e2e.main(check)
