# e2e-timeout: 900
"""A whole quick game of one-minute quarters, headless, played by a driven pad as a player plays
it: with the ball the user's player is steered toward the basket his side attacks, shoots near it
(or when he has held the ball long), and throws the inbounds in with the right stick (keypad 2);
while a teammate has it he presses the pass key (space), which off the ball moves the pad to
another teammate, the holder among them. Both sides score, four periods are played, the
end-of-game screen opens, and its main-menu entry leads back to the main bar, whose quick start
gives the team selection with the game unloaded. Run with a seed from the command line's
HOOP_SEED (2 by default; in seed 7's game one side no longer scores since the whistles,
passes and shots ask the players' running moves, nor in seed 1's since gestures draw from the
game's random stream; seeds 2 to 5 score on both sides) to try others."""
import math
import os

import hoop_e2e
from hoop_e2e import expect
from test_user_control import pair

QUARTER_MINUTES = 1
PLAY_FRAMES = 60 * 60 * 20  # far more than four 1-minute quarters with their stoppages take
LOOK = 6                    # frames between two looks at the status
SHOOT_RANGE = 200.0         # cm from the basket's floor point: a drive to the rim
LONGEST_HOLD = 60 * 7       # frames with the ball before he shoots wherever he is
END_OF_GAME = "SlideOnNav_PauseMenu_EndOfGame"


def stick_toward_basket(status):
    """The keys that push the stick toward the basket as the screen shows it."""
    user, basket = pair(status, "userscreen"), pair(status, "basketscreen")
    if user is None or basket is None:
        return []
    dx, dy = basket[0] - user[0], basket[1] - user[1]
    keys = []
    if abs(dx) > 30:
        keys.append("d" if dx > 0 else "a")
    if abs(dy) > 20:
        keys.append("s" if dy > 0 else "w")
    return keys


def court_distance(status):
    user, basket = pair(status, "userpos"), pair(status, "basket")
    if user is None or basket is None:
        return None
    return math.hypot(basket[0] - user[0], basket[1] - user[1])


def play_game(drive):
    """Plays from the tip-off to the end-of-game screen; returns the statuses of the game."""
    held = 0       # frames the user has held the ball
    asked = 0      # frames since he last asked for the ball or passed
    while drive.status.get("screen") != END_OF_GAME:
        expect(drive.frame < PLAY_FRAMES, "the game ends within %d frames (%s)" % (PLAY_FRAMES, drive.status))
        st = drive.status
        live = st.get("live") == "1"
        ball = st.get("ball")
        asked += LOOK
        if ball == "user":
            held += LOOK
        else:
            held = 0
        if ball == "user" and live:
            distance = court_distance(st)
            if (distance is not None and distance < SHOOT_RANGE) or held > LONGEST_HOLD:
                drive.keys(stick_toward_basket(st) + ["KP_5"], 20)
                drive.keys([], 30)
                continue
            drive.keys(stick_toward_basket(st), LOOK)
        elif ball == "user":
            # An inbound: the right stick (the pass stick) throws it in.
            if asked >= 45:
                asked = 0
                drive.keys(["KP_2"], 20)
            else:
                drive.keys([], LOOK)
        elif ball == "mate" and live:
            keys = stick_toward_basket(st)
            if asked >= 60:
                asked = 0
                keys.append("space")
            drive.keys(keys, LOOK)
        elif not live and asked >= 45:
            # A long stoppage (a jump ball, a throw-in that waits for the user's side): the pad's
            # buttons, as a player taps them to get on.
            asked = 0
            drive.keys(["KP_2" if drive.frame % 2 else "KP_5"], 20)
        else:
            drive.keys([], LOOK)
    return [st for st in drive.statuses if st.get("game") == "1"]


def check(s):
    drive = hoop_e2e.Drive(s, args=["-seed", os.environ.get("HOOP_SEED", "2")], timeout=800)
    hoop_e2e.drive_to_team_select(drive)
    hoop_e2e.drive_quarter_length(drive, QUARTER_MINUTES)
    drive.press_until("Return", ("LoadingAnimationMenu_QuickGame", "Game_Menu"), settle=0)
    drive.wait("Game_Menu")
    in_game = play_game(drive)
    drive.keys([], 60)
    # The end-of-game bar: its main-menu entry, then the main bar's first entry (quick start).
    for key in ("Down", "Down", "Down", "Return"):
        drive.press(key)
    drive.wait("SlideOnNav_MainMenu", settle=60)
    drive.press("Return")
    drive.wait("TeamSelectMenu_QuickStartMenu", settle=60)
    code = drive.quit()

    expect(in_game, "the quick game loaded")
    hoop_e2e.log("last status in the game %s" % in_game[-1])
    minutes, _, seconds = in_game[0].get("clock", "0:00.0").partition(":")
    expect(int(minutes) * 60 + float(seconds or 0) <= QUARTER_MINUTES * 60, "periods of one minute (%s)" % in_game[0])
    expect(max(int(st.get("period", "0")) for st in in_game) >= 4, "four periods are played")
    final = max((hoop_e2e.scores(st) for st in in_game if hoop_e2e.scores(st)), default=(0, 0), key=sum)
    expect(final[0] > 0 and final[1] > 0, "both sides score (%d-%d)" % final)
    shots = max(int(st.get("shots", "0")) for st in in_game)
    hoop_e2e.log("final score %d-%d, the user's player shot %d times" % (final + (shots,)))
    expect(code == 0, "the driver's quit on the team selection ends the run with code 0 (code %d)" % code)
    last = drive.game.status()
    expect(last.get("screen") == "TeamSelectMenu_QuickStartMenu" and last.get("game") == "0",
           "the end-of-game screen's main-bar entry leads back to the team selection, the game unloaded (%s)" % last)


hoop_e2e.main(check)
