"""Left alone, the legal screens are drawn, end by themselves and hand over to the title page."""
import hoop_e2e
from hoop_e2e import expect


def check(s):
    d = s.display()
    game = s.start(d)
    game.wait_status(20, screen="Bootup_Menu")
    game.wait_frames(10, 3)
    legal = d.screenshot("legal")
    expect(hoop_e2e.spread(legal) > 0.02, "the legal screen is drawn: the picture is not one colour")
    game.wait_status(60, screen="TitlePage_Menu")


hoop_e2e.main(check)
