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
    # The legal screens take keys once their pictures are in, which the status can show before:
    # a player who sees nothing happen presses again.
    while True:
        d.key("Return")
        try:
            game.wait_status(min(0.7, max(0.1, 5 - (time.monotonic() - started))), screen="TitlePage_Menu")
            break
        except hoop_e2e.Failure:
            if time.monotonic() - started >= 5:
                raise

    # The page takes a frame or two to be drawn after it opens.
    game.wait_frames(2, 3)
    title = d.screenshot("title")
    expect(hoop_e2e.spread(title) > 0.02, "the title page is drawn: the picture is not one colour")
    expect(time.monotonic() - started <= 5.5, "the title page was drawn within 5 s of the start")


hoop_e2e.main(check)
