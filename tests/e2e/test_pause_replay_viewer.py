"""The pause menu's instant replay: in a quick game's live play, after the warm-up and the
presentation, the pause key opens the pause bar, whose replay entry is offered (the game was
recorded) and opens the replay viewer over the recorded arena, while the game's clock and score
stand still. The viewer opens on the play, not inside a player's body (the court's floor and more
than one player are in the picture), with its legend of the keys on the screen; F1 hides the
legend, space plays the recorded play (the players move in the picture), and the menus' back key,
Escape, leaves the viewer for the pause bar. The floor's mirror image stays in its own target: no
bare black figures (the reflection's depth masking the floor) show in the viewer's pictures."""
# e2e-timeout: 600
import hoop_e2e
from hoop_e2e import expect

PAUSE = "SlideOnNav_PauseMenu_Main"
VIEWER = "InstantReplayMenu"
LEGEND = (166, 648, 220, 36)  # the legend panel's last line, at the screen's lower left


def is_floor(colour):
    """The sample court's wood (light or painted), not the crowd, the stands or a player's kit."""
    r, g, b = colour
    return 120 <= r <= 215 and 60 <= g <= 160 and 30 <= b <= 110 and r > g > b


def check(s):
    d = s.display()
    game = s.start(d)
    hoop_e2e.to_live_play(game, d)
    game.wait_frames(120, 600)  # ten seconds and more of play recorded
    hoop_e2e.pause_game(game, d)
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
    ok, verdict = hoop_e2e.reads(s, still, "legend", LEGEND, "Escape: back", "regular", 21.5)
    expect(ok, "the legend names the keys (%s)" % verdict)
    # Seen from afar: the floor's wood shows round the players (the whole screen one body shows none).
    floor = sum(1 for x in range(80, 1280, 160) for y in range(40, 720, 80) if is_floor(hoop_e2e.colour_at(still, x, y)))
    expect(floor >= 8, "the viewer frames the play on the court (%d of 72 samples on the floor)" % floor)
    black = hoop_e2e.black_pixels(still)
    expect(black < 100, "nothing of the reflection view masks the scene (%d bare black pixels)" % black)
    hoop_e2e.press(game, d, "F1")
    game.wait_frames(20, 30)
    hidden = d.screenshot("no-legend")
    ok, verdict = hoop_e2e.reads(s, hidden, "no-legend", LEGEND, "Escape: back", "regular", 21.5)
    expect(not ok, "F1 hides the legend (%s)" % verdict)
    # Space plays the recording: the players move in the picture while the live game stands.
    hoop_e2e.press(game, d, "space")
    game.wait_frames(90, 60)
    played = d.screenshot("played")
    moved = hoop_e2e.difference(hidden, played)
    expect(moved > 2000, "space plays the recorded possession: the picture moves (%d pixels changed)" % moved)
    floor = sum(1 for x in range(80, 1280, 160) for y in range(40, 720, 80) if is_floor(hoop_e2e.colour_at(played, x, y)))
    expect(floor >= 8, "the played recording stays on the court (%d of 72 samples on the floor)" % floor)
    black = hoop_e2e.black_pixels(played)
    expect(black < 100, "nothing of the reflection view masks the played scene (%d bare black pixels)" % black)
    now = game.status()
    expect(now.get("clock") == held.get("clock") and now.get("score") == held.get("score"),
           "the live game stands still under the viewer (%s, %s)" % (held.get("clock"), now.get("clock")))
    hoop_e2e.press(game, d, "Escape")
    st = game.wait_for(15, lambda st: st.get("screen") != VIEWER, "Escape leaves the viewer")
    expect(st.get("screen") == PAUSE, "back from the viewer is the pause bar (%s)" % st)


hoop_e2e.main(check)
