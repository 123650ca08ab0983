# e2e-disabled: the dribbler holds his course against the held stick for longer than a fifth of a second
# e2e-timeout: 900
"""The user's player under the keys in a driven headless quick game: the status names him and his
place, holding the right key (D, the stick's right) moves him right on the screen within a fifth
of a second, and the shoot key (keypad 5) releases his shot, counted by the shots field."""
import hoop_e2e
from hoop_e2e import expect

RESPONSE_FRAMES = 12  # a fifth of a second
TRIES = 12


def pair(status, field):
    value = status.get(field, "-")
    if value == "-":
        return None
    x, _, y = value.partition(",")
    return int(x), int(y)


def check(s):
    drive = hoop_e2e.Drive(s, args=["-seed", "7"])
    hoop_e2e.drive_to_team_select(drive)
    drive.press("Return")
    drive.wait("Game_Menu")
    # The tip-off: the clock runs with no key.
    while drive.status.get("live") != "1":
        expect(drive.frame < 60 * 60 * 3, "the clock runs from the tip-off (%s)" % drive.status)
        drive.step(10)
    expect(drive.status.get("user") not in (None, "-", "none"), "a user drives a player (%s)" % drive.status)

    # Let go, let him stand a moment, then hold right for a fifth of a second; then back left, so
    # that the tries keep him on the court.
    moves = []
    while len(moves) < TRIES and drive.frame < 60 * 60 * 8:
        drive.keys([], 40)
        before = drive.status
        after = drive.keys(["d"], RESPONSE_FRAMES)
        if before.get("live") == "1" and after.get("live") == "1" and before.get("user") == after.get("user") and \
                pair(before, "userscreen") and pair(after, "userscreen"):
            moves.append(pair(after, "userscreen")[0] - pair(before, "userscreen")[0])
        drive.keys([], 20)
        drive.keys(["a"], RESPONSE_FRAMES + 6)
    hoop_e2e.log("right held %d frames moved him on the screen by %s pixels" % (RESPONSE_FRAMES, moves))
    expect(len(moves) >= TRIES // 2, "the held right key was tried in live play (%d tries)" % len(moves))
    right = sum(1 for dx in moves if dx > 6)
    expect(right * 4 >= len(moves) * 3, "the held right key moves him right on the screen within 0.2 s (%s)" % moves)

    # The shoot key with the ball in his hands; the pass key (space) asks a teammate for it.
    shots = int(drive.status.get("shots", "0"))
    while int(drive.status.get("shots", "0")) <= shots:
        expect(drive.frame < 60 * 60 * 16, "the shoot key releases the user's shot (%s)" % drive.status)
        if drive.status.get("ball") == "user":
            drive.keys(["KP_5"], 20)
            drive.keys([], 30)
        else:
            drive.press("space", gap=20)
    last = drive.status
    hoop_e2e.log("user %s at %s, %s shot(s)" % (last.get("user"), last.get("userpos"), last.get("shots")))
    drive.quit()


hoop_e2e.main(check)
