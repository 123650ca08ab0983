"""The profiles screen marks the slot under the cursor and shows each slot's pad icon: the cards'
cursor and icon materials had nothing to draw, so no slot was marked."""
import hoop_e2e
from hoop_e2e import expect

PROFILES = 5  # the row on the main bar


def check(s):
    d = s.display()
    game = s.start(d)
    hoop_e2e.to_main_bar(game, d)
    for _ in range(PROFILES):
        hoop_e2e.press(game, d, "Down")
    d.key("Return")
    game.wait_status(10, screen="UserDataMenu_ManageUserProfile")
    game.wait_frames(30, 20)
    first = d.screenshot("profiles-first")
    # The band runs right of the first slot's name; the second slot is a card below.
    expect(hoop_e2e.on_mark(first, 560, 205), "the first slot is marked")
    expect(not hoop_e2e.on_mark(first, 560, 355), "the second slot is not marked")
    r, g, b = hoop_e2e.colour_at(first, 242, 207)
    expect(g > 150 and g > r + 60, "the first slot's pad icon shows (colour %s)" % ((r, g, b),))
    hoop_e2e.press(game, d, "Down")
    game.wait_frames(30, 5)
    second = d.screenshot("profiles-second")
    expect(hoop_e2e.on_mark(second, 560, 355) and not hoop_e2e.on_mark(second, 560, 205),
           "the mark follows the cursor to the second slot")
    d.key("Escape")
    game.wait_status(10, screen="SlideOnNav_MainMenu")


hoop_e2e.main(check)
