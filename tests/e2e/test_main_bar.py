"""From the quick-start team selection Escape opens the main bar; the arrows move along it,
Return opens a sub-bar or a screen, and Escape comes back to the main bar."""
import hoop_e2e


def check(s):
    d = s.display()
    game = s.start(d)
    hoop_e2e.to_main_bar(game, d)
    # The cursor starts on the first entry shown (the street screen); the sub-bars follow it.
    for downs, bar in ((1, "SlideOnNav_GameModeMenu"), (2, "SlideOnNav_OptionsMenu"), (3, "SlideOnNav_FeaturesMenu")):
        for _ in range(downs):
            hoop_e2e.press(game, d, "Down")
        d.key("Return")
        game.wait_status(5, screen=bar)
        game.wait_frames(10, 5)
        d.screenshot(bar)
        d.key("Escape")
        game.wait_status(5, screen="SlideOnNav_MainMenu")
        game.wait_frames(10, 5)
        for _ in range(downs):
            hoop_e2e.press(game, d, "Up")
    d.key("Return")
    game.wait_status(5, screen="StreetMenu_MainStreet")
    game.wait_frames(10, 5)
    d.key("Escape")
    game.wait_status(5, screen="SlideOnNav_MainMenu")


hoop_e2e.main(check)
