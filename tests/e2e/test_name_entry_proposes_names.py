# e2e-timeout: 300
"""The player creation's first-name entry proposes the roster's first names: from the rosters bar
the player creation opens on a new player's rows, Return on his first name opens the on-screen
keyboard, and beside its keys the list reads the sample roster's first names; cancelling the
entry leaves the player creation as it was."""
import hoop_e2e
from hoop_e2e import expect

ROSTERS = "SlideOnNav_RosterMenu"
PLAYER_CREATION_ROW = 3


def check(s):
    d = s.display()
    game = s.start(d)
    hoop_e2e.to_main_bar(game, d)
    hoop_e2e.to_options_bar(game, d)
    d.key("Return")
    game.wait_status(5, screen=ROSTERS)
    game.wait_frames(10, 5)
    for _ in range(PLAYER_CREATION_ROW):
        hoop_e2e.press(game, d, "Down")
    d.key("Return")
    game.wait_status(15, screen="PlayerCreateMenu")
    # The autosave on the way in leaves its notice on the message bar; the rows answer once it closed.
    game.wait_for(30, lambda st: st.get("bar", "0") == "0", "the message bar closed")
    game.wait_frames(30, 30)
    d.screenshot("player-creation")
    hoop_e2e.press(game, d, "space")  # the first-name row's action (Return would be done)
    game.wait_frames(10, 30)
    picture = d.screenshot("first-name-keyboard")
    failures = []
    # The list's first rows, one under the other beside the keys.
    for row, name in enumerate(("Aaron", "Ben", "Carl")):
        box = (30, 75 + 45 * row, 245, 45)
        ok, verdict = hoop_e2e.reads(s, picture, "proposal-" + name, box, name, "bold", 28)
        if not ok:
            failures.append("the keyboard proposes \"%s\" (%s)" % (name, verdict))
    expect(not failures, "; ".join(failures))
    d.key("Escape")
    game.wait_frames(10, 20)
    d.screenshot("after-cancel")
    expect(game.status().get("screen") == "PlayerCreateMenu", "cancelling the name keeps the player creation")


hoop_e2e.main(check)
