"""The entries of a quick game's pause bar lead somewhere real, in a real window with real keys:
from the pre-game the pause key opens the bar, and each of its entries below Resume opens its own
screen or bar (never a stand-in screen) that draws something, and the back key brings the bar it
was chosen from back; Resume at the end gives the game back. The coaching bar's screens are walked
too (the match-ups, double-team pressure and coach settings screens left the pause for the game on
back); the statistics and options bars' screens still do, so their own rows are not walked yet."""
# e2e-timeout: 900
import hoop_e2e
from hoop_e2e import expect

PAUSE = hoop_e2e.PAUSE_BAR
ROWS = 12  # more than a bar shows in a quick game: a walk ends where the cursor comes round
# The bars whose own rows are walked: the quit bar's end the game (restart, finish, the main
# menu); the statistics and options bars' screens still pop to the game on back.
WALKED = ("SlideOnNav_PauseMenu_Coaching",)
# The first row of these bars goes back to the game by design (the coaching bar's "Call a Play"
# opens the play panel over the running game): their walks start on the row below it.
FIRST_ROW = {"SlideOnNav_PauseMenu_Coaching": 1}


def walk(s, game, d, bar, first, depth, opened, failures):
    """Each row of `bar` from `first` down, the cursor stepping one row at a time: Return, the
    screen it opens looked at (and, for a bar, its own rows), then Escape back to `bar`, which
    keeps its cursor. The walk ends where the cursor comes round to a screen it opened."""
    seen = []
    for _ in range(first):
        hoop_e2e.press(game, d, "Down")
    for row in range(first, ROWS):
        if row > first:
            hoop_e2e.press(game, d, "Down")
        game.wait_frames(10, 5)
        d.key("Return")
        try:
            st = game.wait_for(6, lambda st: st.get("screen") != bar, "%s row %d opens a screen" % (bar, row))
        except hoop_e2e.Failure:
            hoop_e2e.log("%s row %d: greyed or acts in place" % (bar, row))
            continue
        target = st["screen"]
        if target == "Game_Menu" and row > FIRST_ROW.get(bar, row):
            # Round to the row that plays on: the pause key brings the pause bar back.
            hoop_e2e.log("%s row %d: the cursor came round to its first row (back to the game)" % (bar, row))
            game.wait_frames(20, 20)
            hoop_e2e.pause_game(game, d)
            game.wait_frames(15, 30)
            return "repaused"
        if target == "Game_Menu" or target in seen:
            hoop_e2e.log("%s row %d: the cursor came round (%s)" % (bar, row, target))
            if target == "Game_Menu":
                return "resumed"
            d.key("Escape")
            game.wait_for(15, lambda st: st.get("screen") == bar, "%s back" % bar)
            return "round"
        seen.append(target)
        game.wait_frames(30, 40)
        picture = d.screenshot("%s-row%02d-%s" % (bar, row, target))
        level = hoop_e2e.spread(picture)
        hoop_e2e.log("%s row %d: %s, grey spread %.3f" % (bar, row, target, level))
        opened.append(target)
        if "standin" in target.lower():
            failures.append("%s row %d opens a stand-in screen (%s)" % (bar, row, target))
        if level < 0.02:
            failures.append("%s draws something (grey spread %.3f)" % (target, level))
        if depth > 0 and target in WALKED:
            sub = walk(s, game, d, target, FIRST_ROW.get(target, 0), depth - 1, opened, failures)
            if sub == "resumed":
                failures.append("a row of %s resumed the game" % target)
                return "resumed"
            if sub == "repaused":
                # A new pause: its bar's cursor starts on Resume; back down to this row.
                for _ in range(row):
                    hoop_e2e.press(game, d, "Down")
                continue
        d.key("Escape")
        try:
            back = game.wait_for(15, lambda st: st.get("screen") != target, "%s left" % target)["screen"]
        except hoop_e2e.Failure:
            failures.append("Escape leaves %s" % target)
            return "stuck"
        if back != bar:
            failures.append("Escape from %s brings %s back (it opened %s)" % (target, bar, back))
            return "stuck"
        game.wait_frames(15, 20)
    return "done"


def check(s):
    d = s.display()
    game = s.start(d)
    hoop_e2e.to_pause_bar(game, d)
    d.screenshot("pause-bar")
    failures = []
    opened = []
    end = walk(s, game, d, PAUSE, 1, 1, opened, failures)
    hoop_e2e.log("opened: %s" % opened)
    expect(not failures, "; ".join(failures))
    expect(len(opened) >= 8, "the pause bar's entries open screens and bars (%s)" % opened)
    expect("SlideOnNav_PauseMenu_Coaching" in opened and "CoachSettingsMenu" in opened,
           "the coaching bar and its screens were walked (%s)" % opened)
    if end != "resumed":
        d.key("Return")  # Resume, the bar's first row
    game.wait_status(15, screen="Game_Menu")


hoop_e2e.main(check)
