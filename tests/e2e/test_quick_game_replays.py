# e2e-timeout: 900
"""Instant replays in a quick game, driven headless as a player at the keyboard: the director
replays a highlight (a made three, a field goal at the buzzer), not every basket; a replay
left alone plays out and gives the game back; Escape or Return (as space) skips a showing replay
within the wipe out (a second), without opening the pause menu; and after a replay the keys drive
the user's player again."""
import hoop_e2e
from hoop_e2e import expect, in_replay
from test_user_control import start, tries

SKIP_FRAMES = 60  # the wipe out
# The first of these games that replays three highlights among more baskets is checked: which
# game has them moves with every change to play, while what a replay does with each key does not.
SEEDS = (3, 4, 5, 6, 7)
SKIP_KEYS = ("Escape", "Return")  # space, the pad's confirm, skipped replays before


def field_goals(before, after):
    """A made field goal between two statuses: the score rose by two or more on one side."""
    a, b = hoop_e2e.scores(before), hoop_e2e.scores(after)
    return a is not None and b is not None and any(y - x >= 2 for x, y in zip(a, b))


def replays_of(s, seed):
    """Plays seed's quick game until a replay has played out and one was skipped with each key
    (or 30 minutes of frames); returns the drive, the field goals and the replays shown."""
    drive = start(s, seed, user="player%d" % seed)
    baskets = 0
    shown = []  # (frames shown, how it ended)
    keys = list(SKIP_KEYS)
    last = drive.status
    while (keys or not shown) and drive.frame < 60 * 60 * 30:
        st = drive.keys([], 10)
        if field_goals(last, st):
            baskets += 1
        last = st
        if not in_replay(st):
            continue
        begun = drive.frame
        if not shown:
            st = drive.out_of_replay()
            shown.append((drive.frame - begun, "played out"))
        else:
            drive.keys([], 60)  # the wipe in is over: the replay shows the recorded play
            key = keys.pop(0)
            pressed = drive.frame
            drive.press(key, gap=10)
            while in_replay(drive.status) and drive.frame - pressed < 10 * SKIP_FRAMES:
                drive.step(5)
            shown.append((drive.frame - pressed, key))
            expect(drive.frame - pressed <= SKIP_FRAMES + 10, "%s skips the showing replay within a second (%d frames)"
                   % (key, drive.frame - pressed))
            expect(drive.status.get("screen") == "Game_Menu", "the skip gives the game back, no pause menu (%s)" % drive.status)
        if field_goals(last, drive.status):
            baskets += 1
        last = drive.status
    hoop_e2e.log("seed %d: %d field goals, replays %s; the status counts %s"
                 % (seed, baskets, shown, drive.status.get("replays")))
    return drive, baskets, shown


def check(s):
    for seed in SEEDS:
        drive, baskets, shown = replays_of(s, seed)
        if len(shown) == 1 + len(SKIP_KEYS) and baskets > len(shown):
            break
        drive.quit()
    expect(shown and shown[0][0] > 2 * SKIP_FRAMES, "a replay left alone plays the recorded play out (%s)" % shown)
    expect(len(shown) == 1 + len(SKIP_KEYS), "replays came to skip with each key in one of seeds %s (%s)" % (SEEDS, shown))
    expect(baskets > len(shown), "not every basket is replayed (%d field goals, %d replays)" % (baskets, len(shown)))
    expect(int(drive.status.get("replays", "0")) >= len(shown), "the status counts the replays (%s)" % drive.status)
    # The keys of play are back: the held right key moves him right on the screen.
    moves = tries(drive, 4, lambda ball: ball in ("mate", "them", "user"), frames=drive.frame + 60 * 60 * 3)
    expect(sum(1 for dx in moves if dx > 8) * 2 >= len(moves) > 0, "after the replays the keys drive him (%s)" % moves)
    drive.quit()


hoop_e2e.main(check)
