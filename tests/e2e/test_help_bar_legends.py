"""The help bar at the foot of a front-end screen names the page's buttons: on the quick-start team
selection it cycles, two seconds each, through the main bar's button, the confirm button that
plays and the options button, each legend its button's glyph (pad and key) before its label, with
the line that help is available beside them; on the gameplay options, whose page names no labels
of its own, it shows Select and Back."""
import time

import hoop_e2e
from hoop_e2e import expect

BAND = (300, 668, 560, 40)  # the legend's half of the bar along the foot of the screen
HELP = (820, 668, 300, 40)
LINE = 20


def legends(s, d, name, wanted, seconds):
    """Which of the wanted legends the band showed over `seconds` of pictures."""
    seen = set()
    deadline = time.monotonic() + seconds
    n = 0
    while time.monotonic() < deadline and len(seen) < len(wanted):
        picture = d.screenshot("%s%02d" % (name, n))
        for text in wanted:
            if text not in seen and hoop_e2e.reads(s, picture, "%s%02d_%d" % (name, n, len(seen)), BAND, text, "regular", LINE)[0]:
                seen.add(text)
        n += 1
        time.sleep(0.4)
    return seen, picture


def check(s):
    d = s.display()
    game = s.start(d)
    hoop_e2e.to_team_select(game, d)
    wanted = ("B/Escape Main menu", "A/Return Play", "X Options")
    seen, picture = legends(s, d, "teamselect", wanted, 40)
    for text in wanted:
        expect(text in seen, "the team selection's help bar shows '%s'" % text)
    expect(hoop_e2e.reads(s, picture, "help", HELP, "Help available", "regular", LINE)[0],
           "the help bar says that help is available")
    hoop_e2e.press(game, d, "Escape")
    game.wait_status(5, screen="SlideOnNav_MainMenu")
    hoop_e2e.to_options_bar(game, d)
    hoop_e2e.to_gameplay_options(game, d)
    seen, _ = legends(s, d, "options", ("A/Return Select", "B/Escape Back"), 40)
    expect("A/Return Select" in seen, "the gameplay options' help bar shows Select")
    expect("B/Escape Back" in seen, "and Back")


hoop_e2e.main(check)
