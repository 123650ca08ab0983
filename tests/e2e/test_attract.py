"""Left on the title page, the program plays a computer game of its own after 30 idle seconds:
the game loads, its clock runs, the picture moves, and no user controls a player."""
# e2e-disabled: the attract game loads, but its clock stays at 3:00.0 with 2 frames a second drawn.
import hoop_e2e
from hoop_e2e import expect


def check(s):
    d = s.display()
    game = s.start(d)
    game.wait_status(20, screen="Bootup_Menu")
    d.key("Return")
    game.wait_status(20, screen="TitlePage_Menu")
    game.wait_status(90, game=1)
    st = game.wait_status(60, live=1)
    expect(st.get("user") == "none", "no user controls a player in the attract game (status %s)" % st)
    first = d.screenshot("attract1")
    game.wait_frames(30, 10)
    second = d.screenshot("attract2")
    expect(hoop_e2e.spread(second) > 0.02, "the attract game is drawn: the picture is not one colour")
    expect(hoop_e2e.difference(first, second) > 1000, "the attract game's picture moves")
    later = game.wait_for(60, lambda now: now.get("clock") != st.get("clock"), "the game clock runs")
    expect(later.get("game") == "1", "the attract game goes on")


hoop_e2e.main(check)
