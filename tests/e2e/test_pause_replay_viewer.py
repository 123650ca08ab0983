"""The pause menu's instant replay: in a quick game's live play, after the warm-up and the
presentation, the pause key opens the pause bar, whose replay entry is offered (the game was
recorded) and opens the replay viewer over the recorded arena, while the game's clock and score
stand still."""
# e2e-timeout: 600
import hoop_e2e
from hoop_e2e import expect

PAUSE = "SlideOnNav_PauseMenu_Main"
VIEWER = "InstantReplayMenu"


def check(s):
    d = s.display()
    game = s.start(d)
    hoop_e2e.to_live_play(game, d)
    game.wait_frames(120, 600)  # ten seconds and more of play recorded
    hoop_e2e.press(game, d, "Escape")
    game.wait_status(10, screen=PAUSE)
    game.wait_frames(20, 20)
    held = game.status()
    # The bar's first entry resumes; its replay entry comes next.
    hoop_e2e.press(game, d, "Down")
    hoop_e2e.press(game, d, "Return")
    st = game.wait_for(15, lambda st: st.get("screen") == VIEWER, "the replay viewer opens")
    expect(st.get("replay") == "3", "the status names the pause menu's viewer (%s)" % st)
    game.wait_frames(20, 30)
    still = d.screenshot("viewer")
    expect(hoop_e2e.spread(still) > 0.02, "the viewer draws the recorded arena")
    now = game.status()
    expect(now.get("clock") == held.get("clock") and now.get("score") == held.get("score"),
           "the live game stands still under the viewer (%s, %s)" % (held.get("clock"), now.get("clock")))


hoop_e2e.main(check)
