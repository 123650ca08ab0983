"""Quit on the main bar asks first: No keeps the program running, Yes ends it with code 0 once
the saves in hand are written."""
import hoop_e2e
from hoop_e2e import expect


def check(s):
    d = s.display()
    game = s.start(d)
    hoop_e2e.to_main_bar(game, d)
    # Up from the first entry wraps round to the last one, Quit; its question starts on No.
    hoop_e2e.press(game, d, "Up")
    hoop_e2e.press(game, d, "Return")
    hoop_e2e.press(game, d, "Return")
    game.wait_frames(10, 10)
    expect(game.running(), "No keeps the program running")
    expect(game.status().get("screen") == "SlideOnNav_MainMenu", "No leaves the main bar open")
    hoop_e2e.press(game, d, "Return")
    hoop_e2e.press(game, d, "Down")
    d.key("Return")
    code = game.wait_exit(30)
    expect(code == 0, "Yes ends the program with code 0 (it ended with %s)" % code)


hoop_e2e.main(check)
