"""The cheat-code screen's description and help line read as text, one under the other: the
description was squeezed into a fifth of its width beside the help line."""
import hoop_e2e
from hoop_e2e import expect

FEATURES, CHEATS = 3, 3  # rows on the main bar and on the features bar


def check(s):
    d = s.display()
    game = s.start(d)
    hoop_e2e.to_main_bar(game, d)
    for _ in range(FEATURES):
        hoop_e2e.press(game, d, "Down")
    d.key("Return")
    game.wait_status(10, screen="SlideOnNav_FeaturesMenu")
    game.wait_frames(10, 5)
    for _ in range(CHEATS):
        hoop_e2e.press(game, d, "Down")
    d.key("Return")
    game.wait_status(10, screen="CheatCodeMenu")
    game.wait_frames(30, 40)
    picture = d.screenshot("cheats")
    for name, text in (("description", "Codes unlock teams, uniforms and more."), ("help", "Type a code to unlock a cheat")):
        ok, verdict = hoop_e2e.reads(s, picture, name, (0, 480, 1280, 200), text)
        expect(ok, "the %s reads \"%s\" (%s)" % (name, text, verdict))


hoop_e2e.main(check)
