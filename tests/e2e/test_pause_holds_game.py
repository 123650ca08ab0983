"""The pause menu holds the game: headless, a quick game runs into its pre-game with the players
walking out, the pause key opens the pause bar, and for the ten seconds it stays up the game clock,
the score, the user's player and the ball stand exactly where they were; the back key closes the
bar and the game goes on from that same state: its clock and score as held, its players moving."""
# e2e-timeout: 600
import hoop_e2e
from hoop_e2e import expect

PAUSE = "SlideOnNav_PauseMenu_Main"


def check(s):
    script = hoop_e2e.Script()
    hoop_e2e.script_to_team_select(script)
    script.idle(30).press("Return").wait("Game_Menu")
    script.idle(60 * 25)  # the pre-game, its players walking out
    script.press("Escape").wait(PAUSE, settle=30)
    script.idle(60 * 10)
    script.press("Escape").idle(60 * 10).quit()
    game = s.start(None, args=["-script", s.write("pause.txt", script.text()), "-seed", "7", "-statusevery", "30"])
    code = game.wait_exit(400)
    expect(code == 0, "the scripted run ends with code 0 (%s)" % code)
    log = [st for st in game.log() if st.get("game") == "1"]
    paused = [st for st in log if st.get("screen") == PAUSE]
    expect(len(paused) >= 10, "the pause bar stays up for its ten seconds (%d lines)" % len(paused))
    held = [(st.get("clock"), st.get("userpos"), st.get("ballpos"), st.get("score")) for st in paused[1:]]
    hoop_e2e.log("paused: %s .. %s" % (held[0], held[-1]))
    expect(len(set(held)) == 1, "under the pause bar the clock, the user's player and the ball do not move: %s" % sorted(set(held)))
    after = log[log.index(paused[-1]) + 1:]
    expect(after and all(st.get("screen") != PAUSE for st in after), "the back key closes the pause bar")
    going = [(st.get("clock"), st.get("userpos"), st.get("ballpos"), st.get("score")) for st in after]
    hoop_e2e.log("after the pause: %s .. %s" % (going[0], going[-1]))
    # The status is written once a second, so its first line after the pause may be up to a second
    # of play past the held clock, never before it.
    def seconds(clock):
        m, sec = clock.split(":")
        return int(m) * 60 + float(sec)
    ran = seconds(held[-1][0]) - seconds(going[0][0])
    expect(0 <= ran <= 1.1 and going[0][3] == held[-1][3],
           "the game goes on from the clock and score it held (%.1f s on at the first line after it)" % ran)
    expect(len(set(going)) > 1, "after the pause the game moves on (%s)" % sorted(set(going)))


hoop_e2e.main(check)
