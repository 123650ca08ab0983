# e2e-timeout: 900
"""The user's player under the keys in a driven headless quick game: the status names him and his
place, holding the right key (D, the stick's right) moves him right on the screen within a fifth
of a second while another player has the ball, and the shoot key (keypad 5) releases his shot,
counted by the shots field. His place on the screen is measured from the basket's, so that the
broadcast camera's pans do not count as his steps. test_dribbler_control asks the same of him
with the ball."""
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


def on_screen_from_basket(status):
    """His place on the screen less the attacked basket's: what the camera's pans leave alone."""
    user, basket = pair(status, "userscreen"), pair(status, "basketscreen")
    return None if user is None or basket is None else user[0] - basket[0]


def tries(drive, count, holder):
    """Holds right for a fifth of a second from a stand, `count` times in live play while `holder`
    (a test of the ball field) holds; returns how far right he went each time, in pixels."""
    moves = []
    while len(moves) < count and drive.frame < 60 * 60 * 12:
        drive.keys([], 40)
        before = drive.status
        after = drive.keys(["d"], RESPONSE_FRAMES)
        if all(st.get("live") == "1" and holder(st.get("ball")) and on_screen_from_basket(st) is not None
               for st in (before, after)) and before.get("user") == after.get("user"):
            moves.append(on_screen_from_basket(after) - on_screen_from_basket(before))
        # Back left, so that the tries keep him on the court.
        drive.keys([], 20)
        drive.keys(["a"], RESPONSE_FRAMES + 6)
    return moves


def start(s, seed):
    drive = hoop_e2e.Drive(s, args=["-seed", str(seed)])
    hoop_e2e.drive_to_team_select(drive)
    drive.press("Return")
    drive.wait("Game_Menu")
    # The tip-off: the clock runs with no key.
    while drive.status.get("live") != "1":
        expect(drive.frame < 60 * 60 * 3, "the clock runs from the tip-off (%s)" % drive.status)
        drive.step(10)
    expect(drive.status.get("user") not in (None, "-", "none"), "a user drives a player (%s)" % drive.status)
    return drive


def check(s):
    drive = start(s, 7)
    moves = tries(drive, TRIES, lambda ball: ball != "user")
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


if __name__ == "__main__":
    hoop_e2e.main(check)
