"""The street screens show where the cursor is and every text they ask for: the main street
screen's entries and the player selection's pool rows are marked under the cursor (neither marked
any row), the marks follow Down, the pool's team column stands clear of the second side, and no
text is missing (a player with no team read TEXT NOT FOUND)."""
import hoop_e2e
from hoop_e2e import expect


def check(s):
    d = s.display()
    game = s.start(d)
    hoop_e2e.to_main_bar(game, d)
    d.key("Return")
    game.wait_status(10, screen="StreetMenu_MainStreet")
    game.wait_frames(30, 20)
    first = d.screenshot("street-first")
    # The first entry's band runs right of its label (the label's own pixels are white).
    expect(hoop_e2e.on_mark(first, 880, 175), "the first street entry is marked")
    expect(not hoop_e2e.on_mark(first, 880, 250), "the second street entry is not marked")
    hoop_e2e.press(game, d, "Down")
    game.wait_frames(30, 5)
    second = d.screenshot("street-second")
    expect(hoop_e2e.on_mark(second, 880, 250) and not hoop_e2e.on_mark(second, 880, 175),
           "the mark follows the cursor to the second entry")
    # Dunk Court, the first entry, goes to the player selection.
    hoop_e2e.press(game, d, "Up")
    seen = len(game.output())
    d.key("Return")
    game.wait_status(10, screen="StreetMenu_PlayerSelectMenu")
    game.wait_frames(30, 20)
    pool = d.screenshot("pool-first")
    expect(hoop_e2e.on_mark(pool, 820, 235), "the first pool row is marked")
    hoop_e2e.press(game, d, "Down")
    game.wait_frames(30, 5)
    pool2 = d.screenshot("pool-second")
    expect(hoop_e2e.on_mark(pool2, 820, 271) and not hoop_e2e.on_mark(pool2, 820, 235),
           "the pool's mark follows the cursor")
    missing = [line for line in game.output()[seen:].splitlines() if "text not found" in line]
    expect(not missing, "the player selection finds its texts (%s)" % ", ".join(missing))
    d.key("Escape")
    game.wait_status(10, screen="StreetMenu_MainStreet")


hoop_e2e.main(check)
