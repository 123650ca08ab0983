# e2e-timeout: 600
"""A quick game's overlays as a player sees them: in live play the score bug shows each team's logo
in the team's own colours (home club 5 red, away club 15 yellow, as their uniforms), not a blank white square;
and when the player pauses, the paused game's picture stays behind the pause menu, still (the
court is drawn there, not a black screen, and at rest once the cameras have eased), with the menu's
bar drawn whole over it."""
import subprocess

import hoop_e2e
from hoop_e2e import expect

# The logos' centres: the overlay's units from the screen's centre, 1.5 pixels each.
HOME_LOGO = (640 + 1.5 * -276, 360 - 1.5 * 200)
AWAY_LOGO = (640 + 1.5 * -115, 360 - 1.5 * 200)
# The logo roundels' inner colours, as the front end's logos show the two clubs.
HOME_COLOUR = (208, 32, 32)  # the clubs' own colours, which their uniforms wear too
AWAY_COLOUR = (224, 192, 32)


def near(a, b, tolerance=24):
    return all(abs(x - y) <= tolerance for x, y in zip(a, b))


def court(picture):
    """The share of the picture in the court floor's colours (a warm light brown)."""
    out = subprocess.run(["convert", picture, "-resize", "64x36!", "-depth", "8", "txt:-"], capture_output=True, text=True,
                         check=True).stdout
    floor = total = 0
    for line in out.splitlines()[1:]:
        values = line.split("(")[1].split(")")[0].split(",")
        r, g, b = (int(float(v)) for v in values[:3])
        total += 1
        floor += 1 if r > 140 and 100 < g < 170 and b < 120 and r > g > b else 0
    return floor / max(1, total)


def check(s):
    d = s.display()
    game = s.start(d)
    hoop_e2e.to_live_play(game, d)
    game.wait_frames(30, 30)
    picture = d.screenshot("live")
    for side, (x, y), colour in (("home", HOME_LOGO, HOME_COLOUR), ("away", AWAY_LOGO, AWAY_COLOUR)):
        seen = hoop_e2e.colour_at(picture, int(x), int(y))
        hoop_e2e.log("%s logo: %s" % (side, seen))
        expect(near(seen, colour), "the score bug's %s logo shows the team's colour %s, not %s" % (side, colour, seen))
    expect(court(picture) > 0.2, "live play shows the court")

    d.key("Escape")
    game.wait_status(30, screen="SlideOnNav_PauseMenu_Main")
    # The bar's slide in is over before the pictures are taken.
    game.wait_frames(60, 40)
    paused = d.screenshot("paused")
    share = court(paused)
    hoop_e2e.log("court behind the pause menu: %.2f" % share)
    expect(share > 0.1, "the paused game's picture stays behind the pause menu (court share %.2f)" % share)
    # The bar's own dark field under its last entry, not washed into the picture behind it.
    field = hoop_e2e.colour_at(paused, 385, 440, 20)
    hoop_e2e.log("pause bar's field: %s" % (field,))
    expect(max(field) < 48, "the pause menu's bar is drawn whole over the game, dark under its entries (%s)" % (field,))
    # The cameras still ease to their rest behind the menu (the game itself is held), so a pause
    # taken during a camera move settles within a few seconds and then stands still.
    moved = None
    for _ in range(6):
        game.wait_frames(60, 20)
        later = d.screenshot("paused-later")
        moved = hoop_e2e.difference(paused, later, "4%")
        hoop_e2e.log("pixels that changed while paused: %d" % moved)
        if moved < 1280 * 720 // 20:
            break
        paused = later
    expect(moved < 1280 * 720 // 20, "the paused game comes to rest behind the menu (%d pixels changed)" % moved)


hoop_e2e.main(check)
