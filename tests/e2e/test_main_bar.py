"""From the quick-start team selection Escape opens the main bar; the arrows move along it,
Return opens a sub-bar or a screen, and Escape comes back to the main bar."""
import hoop_e2e


def to_title(game, d):
    game.wait_status(10, screen="Bootup_Menu")
    d.key("Return")
    game.wait_status(30, screen="TitlePage_Menu")
    game.wait_frames(15, 10)


def press_until(game, d, key, timeout, screens):
    """Presses `key` until the status shows one of the screens (the title page may still be
    loading its picture); returns the status."""
    for _ in range(int(timeout / 2)):
        d.key(key)
        try:
            return game.wait_for(2, lambda st: st.get("screen") in screens, "screen in %s" % (screens,))
        except hoop_e2e.Failure:
            if not game.running():
                raise
    return game.wait_for(2, lambda st: st.get("screen") in screens, "screen in %s" % (screens,))


def press(game, d, key):
    """A key, then a few frames, so that the next press of the same key is a press of its own."""
    d.key(key)
    game.wait_frames(10, 3)


def check(s):
    d = s.display()
    game = s.start(d)
    to_title(game, d)
    press_until(game, d, "Return", 20, ("StartupMenu",))
    game.wait_frames(15, 10)
    d.key("Return")  # the proposed name
    game.wait_status(10, screen="TeamSelectMenu_QuickStartMenu")
    game.wait_frames(10, 5)
    d.key("Escape")
    game.wait_status(5, screen="SlideOnNav_MainMenu")
    game.wait_frames(10, 5)
    # The cursor starts on the first entry shown (the street screen); the sub-bars follow it.
    for downs, bar in ((1, "SlideOnNav_GameModeMenu"), (2, "SlideOnNav_OptionsMenu"), (3, "SlideOnNav_FeaturesMenu")):
        for _ in range(downs):
            press(game, d, "Down")
        d.key("Return")
        game.wait_status(5, screen=bar)
        game.wait_frames(10, 5)
        d.screenshot(bar)
        d.key("Escape")
        game.wait_status(5, screen="SlideOnNav_MainMenu")
        game.wait_frames(10, 5)
        for _ in range(downs):
            press(game, d, "Up")
    d.key("Return")
    game.wait_status(5, screen="StreetMenu_MainStreet")
    game.wait_frames(10, 5)
    d.key("Escape")
    game.wait_status(5, screen="SlideOnNav_MainMenu")


hoop_e2e.main(check)
