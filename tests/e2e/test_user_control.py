# e2e-timeout: 900
"""The user's player under the keys in a driven headless quick game: the status names him and his
place, holding the right key (D, the stick's right) moves him right on the screen within a fifth
of a second while another player has the ball, and the shoot key (keypad 5) releases his shot,
counted by the shots field. His steps are measured on the court along the screen's right (the
broadcast camera looks across the court, so the attacked basket's side of him tells which way
that is), so that the camera's pans and its perspective do not count as his steps.
test_dribbler_control asks the same of him with the ball."""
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


def screen_right(status):
    """+1 or -1: which way along the court's length the screen's right is, from where the attacked
    basket stands of him on the court and on the screen; None when that is not clear."""
    user, basket = pair(status, "userpos"), pair(status, "basket")
    user_screen, basket_screen = pair(status, "userscreen"), pair(status, "basketscreen")
    if None in (user, basket, user_screen, basket_screen):
        return None
    court, screen = basket[1] - user[1], basket_screen[0] - user_screen[0]
    if abs(court) < 200 or abs(screen) < 40:
        return None
    return 1 if (court > 0) == (screen > 0) else -1


def playing(status):
    """Live play with no replay over it: the keys reach the players."""
    return status.get("live") == "1" and not hoop_e2e.in_replay(status)


def tries(drive, count, holder, frames=60 * 60 * 12):
    """Holds right for a fifth of a second from a stand, `count` times in live play while `holder`
    (a test of the ball field) holds, until the run's frame `frames`; returns how far right he went
    each time, in centimetres."""
    moves = []
    while len(moves) < count and drive.frame < frames:
        drive.keys([], 40)
        before = drive.out_of_replay()
        after = drive.keys(["d"], RESPONSE_FRAMES)
        right = screen_right(before)
        if all(playing(st) and holder(st.get("ball")) for st in (before, after)) and right is not None \
                and before.get("user") == after.get("user"):
            moves.append(right * (pair(after, "userpos")[1] - pair(before, "userpos")[1]))
        # Back left, so that the tries keep him on the court.
        drive.keys([], 20)
        drive.keys(["a"], RESPONSE_FRAMES + 6)
    return moves


def start(s, seed, user="player"):
    drive = hoop_e2e.Drive(s, user=user, args=["-seed", str(seed)])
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
    # Another player holds the ball: at the tip-off's loose ball the user may be the jumper, who
    # answers no stick until the ball is tipped.
    moves = tries(drive, TRIES, lambda ball: ball in ("mate", "them"))
    hoop_e2e.log("right held %d frames moved him right by %s cm" % (RESPONSE_FRAMES, moves))
    expect(len(moves) >= TRIES // 2, "the held right key was tried in live play (%d tries)" % len(moves))
    right = sum(1 for dx in moves if dx > 8)
    expect(right * 4 >= len(moves) * 3, "the held right key moves him right on the screen within 0.2 s (%s)" % moves)

    # The shoot key with the ball in his hands; the pass key (space) asks a teammate for it.
    shots = int(drive.status.get("shots", "0"))
    while int(drive.status.get("shots", "0")) <= shots:
        expect(drive.frame < 60 * 60 * 16, "the shoot key releases the user's shot (%s)" % drive.status)
        drive.out_of_replay()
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
