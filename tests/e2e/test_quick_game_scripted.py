"""A whole quick game headless, as a player with a pad plays it: the profile name, the quarter
length set to one minute on the game-play options through the main bar's options, the team
selection confirmed, and a scripted pad (the shoot key, and the pass key for the inbounds the
user's player takes) from the tip-off, with no other key, to the final buzzer. The clock runs from
the tip-off, four periods are played, the end-of-game screen opens, and its main-menu entry leads
back to the main bar, whose quick start gives the team selection with the game unloaded. The null
window steps a fixed 1/60 s and rasterises nothing. test_quick_game_both_score plays the same game
and asks that both sides score."""
# e2e-timeout: 900
import hoop_e2e
from hoop_e2e import expect

QUARTER_MINUTES = 1
PLAY_FRAMES = 60 * 60 * 12  # far more than four 1-minute quarters with their stoppages take


def clock_seconds(status):
    minutes, _, seconds = status.get("clock", "0:00.0").partition(":")
    return int(minutes) * 60 + float(seconds or 0)


def play(s):
    """Plays the scripted game; returns the statuses read and the statuses in the game."""
    script = hoop_e2e.Script()
    hoop_e2e.script_to_team_select(script)
    hoop_e2e.script_set_quarter_length(script, QUARTER_MINUTES)
    script.idle(30).press("Return").wait("Game_Menu")
    # The pad: shoot with the ball, pass an inbound; a press every 45 frames, the two alternating.
    for i in range(PLAY_FRAMES // 45):
        script.idle(20).hold("KP_5" if i % 3 else "KP_2", 20)
        script.idle(4)
        if script.frame > PLAY_FRAMES + 2000:
            break
    script.wait("SlideOnNav_PauseMenu_EndOfGame", settle=60)
    # The end-of-game bar: its main-menu entry, then the main bar's first entry (quick start).
    script.press("Down").press("Down").press("Down").press("Return").wait("SlideOnNav_MainMenu", settle=60)
    script.press("Return").wait("TeamSelectMenu_QuickStartMenu", settle=60).quit()
    game = s.start(None, args=["-script", s.write("quick.txt", script.text())])
    seen = hoop_e2e.follow(game, 800, lambda st: not game.running())
    code = game.wait_exit(60)
    # The status log has a line for every second of game time; the status file, polled, may miss
    # most of a game the null window plays in a few seconds.
    in_game = [st for st in game.log() + seen if st.get("game") == "1"]
    expect(in_game, "the quick game loaded")
    hoop_e2e.log("last status in the game %s" % in_game[-1])
    expect(clock_seconds(in_game[0]) <= QUARTER_MINUTES * 60, "periods of one minute (%s)" % in_game[0])
    expect(any(st.get("live") == "1" for st in in_game), "the clock runs from the tip-off with no other key")
    expect(any(st.get("user", "none") not in ("none", "-") for st in in_game), "the pad's user controls a player")
    expect(max(int(st.get("period", "0")) for st in in_game) >= 4, "four periods are played")
    # The script's quit comes only after its waits for the end-of-game bar, the main bar and the
    # team selection have passed.
    expect(code == 0, "the script's quit on the team selection ends the run with code 0 (code %d)" % code)
    last = game.status()
    expect(last.get("screen") == "TeamSelectMenu_QuickStartMenu" and last.get("game") == "0",
           "the end-of-game screen's main-bar entry leads back to the team selection, the game unloaded (%s)" % last)
    return in_game


def check(s):
    play(s)


if __name__ == "__main__":
    hoop_e2e.main(check)
