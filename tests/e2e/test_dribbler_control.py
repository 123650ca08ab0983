# e2e-timeout: 900
"""The user's player with the ball under the keys, as test_user_control asks it of him without:
let go, he stands; holding the right key moves him right on the screen within a fifth of a
second."""
import hoop_e2e
from hoop_e2e import expect
from test_user_control import RESPONSE_FRAMES, TRIES, pair, playing, screen_right, start


SEEDS = (7, 11, 23)
PINNED = "pinned"


def tries(drive):
    """Right from a stand, then back left, each held a fifth of a second with the ball in live
    play; returns how far right he went in centimetres on the court along the screen's right,
    None when the try did not count, PINNED when neither key moved him: a defender he ran into
    holds him, which is the game's doing and not the stick's."""
    drive.keys([], 40)
    before = drive.out_of_replay()
    after = drive.keys(["d"], RESPONSE_FRAMES)
    drive.keys([], 20)
    back = drive.status
    left = drive.keys(["a"], RESPONSE_FRAMES + 6)
    steps = (before, after, back, left)
    if not all(playing(st) and st.get("ball") == "user" and pair(st, "userpos") is not None for st in steps):
        return None
    if len({st.get("user") for st in steps}) != 1:
        return None
    right_of_before, right_of_back = screen_right(before), screen_right(back)
    if right_of_before is None or right_of_back is None:
        return None
    right = right_of_before * (pair(after, "userpos")[1] - pair(before, "userpos")[1])
    back_left = right_of_back * (pair(back, "userpos")[1] - pair(left, "userpos")[1])
    return PINNED if abs(right) <= 2 and abs(back_left) <= 2 else right


STALL_FRAMES = 60 * 60  # a stoppage that does not resume in a minute of play


def check(s):
    checked = [seed for seed in SEEDS if check_seed(s, seed)]
    expect(len(checked) * 3 >= len(SEEDS) * 2, "the dribbler was tried in most games (seeds %s of %s)" % (checked, SEEDS))


def check_seed(s, seed):
    """Checks the game of `seed`; returns False when it stalled in a stoppage before the tries."""
    drive = start(s, seed, user="seed%d" % seed)
    moves = []
    live_at = drive.frame
    while len(moves) < TRIES and drive.frame < 60 * 60 * 12:
        if drive.status.get("live") == "1":
            live_at = drive.frame
        elif drive.frame - live_at > STALL_FRAMES:
            hoop_e2e.log("seed %d: play stopped at %s and did not resume; %d tries" % (seed, drive.status.get("clock"), len(moves)))
            drive.quit()
            return len(moves) >= TRIES // 2 and check_moves(seed, moves)
        # A teammate's pass: the pass key asks for the ball.
        while drive.status.get("ball") != "user" and drive.frame - live_at <= STALL_FRAMES:
            drive.out_of_replay()
            drive.press("space", gap=20)
            if drive.status.get("live") == "1":
                live_at = drive.frame
        if drive.status.get("ball") != "user":
            continue
        move = tries(drive)
        if move == PINNED:
            drive.press("space", gap=30)  # passes out of the pin; the next pass back tries again
        elif move is not None:
            moves.append(move)
    drive.quit()
    return check_moves(seed, moves)


def check_moves(seed, moves):
    hoop_e2e.log("seed %d: right held %d frames moved the dribbler right by %s cm" % (seed, RESPONSE_FRAMES, moves))
    expect(len(moves) >= TRIES // 2, "the held right key was tried with the ball (%d tries)" % len(moves))
    right = sum(1 for dx in moves if dx > 8)
    expect(right * 4 >= len(moves) * 3, "the held right key moves the dribbler right on the screen within 0.2 s (seed %d: %s)" % (seed, moves))
    return True


hoop_e2e.main(check)
