"""A player who starts the program and skips the legal screens with Return sees the title page
drawn within 5 s of the start."""
import time

import hoop_e2e
from hoop_e2e import expect


def check(s):
    d = s.display()
    started = time.monotonic()
    game = s.start(d)
    game.wait_status(5, screen="Bootup_Menu")
    d.key("Return")
    game.wait_status(5 - (time.monotonic() - started), screen="TitlePage_Menu")
    # The page takes a frame or two to be drawn after it opens.
    game.wait_frames(2, 3)
    title = d.screenshot("title")
    expect(hoop_e2e.spread(title) > 0.02, "the title page is drawn: the picture is not one colour")
    expect(time.monotonic() - started <= 5.5, "the title page was drawn within 5 s of the start")


hoop_e2e.main(check)
