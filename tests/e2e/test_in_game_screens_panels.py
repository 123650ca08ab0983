"""The coaching screens of a paused quick game read, in a real window with real keys: each stands
on a dark panel over the court (the court under the screen is far darker than under the pause bar),
the substitution screen lists the side's players with their places, energy and fouls, the cursor
keys move its marked row, and the coach settings' rows read on their panel; Escape brings the
coaching bar back from each."""
# e2e-timeout: 600
import hoop_e2e
from hoop_e2e import expect

PAUSE = hoop_e2e.PAUSE_BAR
COACHING = "SlideOnNav_PauseMenu_Coaching"
# A stretch of court right of the bars' column and under the screens' rows.
COURT = (720, 600, 300, 100)
LINE = 20.0  # the option rows' text line at a 720-line window
LIST = (190, 210, 460, 370)  # the substitution list's rows under its first


def court_level(s, picture, name):
    return hoop_e2e.mean(hoop_e2e.crop(picture, s.path(name + "-court.png"), COURT))


def open_row(game, d, bar, row, screen):
    for _ in range(row):
        hoop_e2e.press(game, d, "Down")
    game.wait_frames(10, 5)
    d.key("Return")
    game.wait_status(15, screen=screen)
    game.wait_frames(30, 40)


def back_to(game, d, bar):
    d.key("Escape")
    game.wait_status(15, screen=bar)
    game.wait_frames(15, 20)


def check(s):
    d = s.display()
    game = s.start(d)
    hoop_e2e.to_pause_bar(game, d)
    bare = court_level(s, d.screenshot("pause-bar"), "pause-bar")
    open_row(game, d, PAUSE, 2, COACHING)

    # The substitution screen: the side's players on a panel, the place of each on its row.
    open_row(game, d, COACHING, 1, "SubstituteMenu")
    subs = d.screenshot("substitutions")
    level = court_level(s, subs, "substitutions")
    hoop_e2e.log("court under the bar %.3f, under the substitutions %.3f" % (bare, level))
    expect(level < bare * 0.5, "the substitution screen stands on a dark panel (%.3f against %.3f)" % (level, bare))
    # Twelve rows of place, name, energy and fouls: light text on the panel, row after row.
    rows = hoop_e2e.spread(hoop_e2e.crop(subs, s.path("sub-rows.png"), LIST))
    hoop_e2e.log("the list's rows: grey spread %.3f" % rows)
    expect(rows > 0.08, "the substitution screen lists the players (grey spread %.3f)" % rows)
    d.key("Down")
    game.wait_frames(10, 10)
    moved = d.screenshot("substitutions-down")
    expect(hoop_e2e.difference(subs, moved) > 500, "Down moves the screen's marked row")
    back_to(game, d, COACHING)

    # The coach settings: their rows read on the panel.
    open_row(game, d, COACHING, 3, "CoachSettingsMenu")
    settings = d.screenshot("coach-settings")
    level = court_level(s, settings, "coach-settings")
    expect(level < bare * 0.5, "the coach settings stand on a dark panel (%.3f against %.3f)" % (level, bare))
    expect(hoop_e2e.reads(s, settings, "settings-row", (250, 180, 220, 34), "Auto Substitutions", line=LINE)[0],
           "the second coach setting reads \"Auto Substitutions\" on the panel")
    back_to(game, d, COACHING)


hoop_e2e.main(check)
