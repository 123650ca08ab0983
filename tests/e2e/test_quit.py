"""Quit on the main bar asks first: No keeps the program running, Yes ends it with code 0 once
the saves in hand are written."""
import hoop_e2e
from hoop_e2e import expect


def to_main_bar(game, d):
    game.wait_status(10, screen="Bootup_Menu")
    d.key("Return")
    game.wait_status(30, screen="TitlePage_Menu")
    game.wait_frames(15, 10)
    for _ in range(10):
        d.key("Return")
        try:
            game.wait_status(2, screen="StartupMenu")
            break
        except hoop_e2e.Failure:
            if not game.running():
                raise
    game.wait_frames(15, 5)
    d.key("Return")  # the proposed name
    game.wait_status(10, screen="TeamSelectMenu_QuickStartMenu")
    game.wait_frames(10, 5)
    d.key("Escape")
    game.wait_status(5, screen="SlideOnNav_MainMenu")
    game.wait_frames(10, 5)


def press(game, d, key):
    d.key(key)
    game.wait_frames(10, 3)


def check(s):
    d = s.display()
    game = s.start(d)
    to_main_bar(game, d)
    # Up from the first entry wraps round to the last one, Quit; its question starts on No.
    press(game, d, "Up")
    press(game, d, "Return")
    press(game, d, "Return")
    game.wait_frames(10, 10)
    expect(game.running(), "No keeps the program running")
    expect(game.status().get("screen") == "SlideOnNav_MainMenu", "No leaves the main bar open")
    press(game, d, "Return")
    press(game, d, "Down")
    d.key("Return")
    code = game.wait_exit(30)
    expect(code == 0, "Yes ends the program with code 0 (it ended with %s)" % code)


hoop_e2e.main(check)
