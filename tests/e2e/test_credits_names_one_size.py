"""The credits page sets every name in one size: each name of its first page, under every heading,
reads in the names' 26-pixel lines (the art line was of the second style, whose names take the
sub-titles' larger font, and stood out among the others)."""
import hoop_e2e
from hoop_e2e import expect

# The names' lines: a line of 64/3 units at scale 0.75, the page's 448 units on 720 lines.
NAME_LINE = 64.0 / 3 * 0.75 * 720 / 448
NAMES = ("Ada Hollis", "Ben Okafor", "Carla Reyes", "Dev Narang", "Eli Strand")
FIRST_TOP, ADVANCE = 126, 24.4  # the first name's line and the names' advance, in pixels


def check(s):
    d = s.display()
    game = s.start(d)
    hoop_e2e.to_main_bar(game, d)
    for _ in range(3):
        hoop_e2e.press(game, d, "Down")
    d.key("Return")
    game.wait_status(10, screen="SlideOnNav_FeaturesMenu")
    game.wait_frames(10, 5)
    for _ in range(4):
        hoop_e2e.press(game, d, "Down")
    d.key("Return")
    game.wait_status(10, screen="CreditsMenu")
    # The page has faded in.
    game.wait_frames(10, 60)
    picture = d.screenshot("credits")
    for n, name in enumerate(NAMES):
        top = int(FIRST_TOP + ADVANCE * n) - 3
        ok, verdict = hoop_e2e.reads(s, picture, "name %d" % n, (645, top, 210, 32), name, "regular", NAME_LINE)
        expect(ok, "the name \"%s\" reads in the names' size (%s)" % (name, verdict))


hoop_e2e.main(check)
