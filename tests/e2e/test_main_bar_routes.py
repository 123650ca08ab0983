"""Every entry of the main bar opens the screen or bar it leads to and draws it (a text of its own
reads on it: the street screen, whose labels were not found by their names, was black), the row
under the cursor is marked, and Escape leaves every screen on the way: a screen opened from the bar
brings the bar back where it was (the profiles and the control binding screens had no way back)."""
import hoop_e2e
from hoop_e2e import expect

# The bar's entries as the quick-start team selection shows them (its own entry hidden), and where
# Return on each leads.
ENTRIES = (
    "StreetMenu_MainStreet",
    "SlideOnNav_GameModeMenu",
    "SlideOnNav_OptionsMenu",
    "SlideOnNav_FeaturesMenu",
    "SlideOnNav_MemoryCardMenu",
    "UserDataMenu_ManageUserProfile",
)
# A text each screen or bar shows of its own.
SHOWS = {
    "StreetMenu_MainStreet": "Pick-up Game",
    "SlideOnNav_GameModeMenu": "Season",
    "SlideOnNav_OptionsMenu": "Gameplay",
    "SlideOnNav_FeaturesMenu": "Jukebox",
    "SlideOnNav_MemoryCardMenu": "Save Rosters",
    "UserDataMenu_ManageUserProfile": "Empty",  # an unmarked slot: the marked one stands on the band
}


def shows(s, picture, target):
    ok, verdict = hoop_e2e.reads(s, picture, target + "-text", (0, 0, 1280, 720), SHOWS[target])
    expect(ok, "%s draws its content: \"%s\" reads on it (%s)" % (target, SHOWS[target], verdict))


def check(s):
    d = s.display()
    game = s.start(d)
    hoop_e2e.to_main_bar(game, d)
    first = d.screenshot("bar-first-row")
    hoop_e2e.press(game, d, "Down")
    game.wait_frames(10, 5)
    second = d.screenshot("bar-second-row")
    # The mark under the cursor's row moves with it: a band some 300 by 35 pixels leaves one row
    # and covers the next.
    expect(hoop_e2e.difference(first, second) > 5000, "the marked row follows the cursor")
    hoop_e2e.press(game, d, "Up")
    for downs, target in enumerate(ENTRIES):
        for _ in range(downs):
            hoop_e2e.press(game, d, "Down")
        d.key("Return")
        game.wait_status(5, screen=target)
        game.wait_frames(10, 20)
        shows(s, d.screenshot(target), target)
        d.key("Escape")
        game.wait_status(5, screen="SlideOnNav_MainMenu")
        game.wait_frames(10, 5)
        for _ in range(downs):
            hoop_e2e.press(game, d, "Up")
    # The control binding screen, last of the options bar, goes back to that bar.
    for _ in range(2):
        hoop_e2e.press(game, d, "Down")
    d.key("Return")
    game.wait_status(5, screen="SlideOnNav_OptionsMenu")
    game.wait_frames(10, 5)
    hoop_e2e.press(game, d, "Up")  # wraps round to the last entry
    d.key("Return")
    game.wait_status(5, screen="ControlBindingMenu")
    game.wait_frames(10, 5)
    d.screenshot("ControlBindingMenu")
    d.key("Escape")
    game.wait_status(5, screen="SlideOnNav_OptionsMenu")
    game.wait_frames(10, 5)
    d.key("Escape")
    game.wait_status(5, screen="SlideOnNav_MainMenu")
    game.wait_frames(10, 5)
    # The quit question opens on No: Return there keeps the program running on the bar. The bar
    # came back on its options entry.
    for _ in range(2):
        hoop_e2e.press(game, d, "Up")
    for _ in range(len(ENTRIES)):
        hoop_e2e.press(game, d, "Down")
    d.key("Return")
    game.wait_frames(10, 10)
    d.screenshot("quit-question")
    d.key("Return")
    game.wait_frames(10, 10)
    expect(game.running(), "No keeps the program running")
    game.wait_status(5, screen="SlideOnNav_MainMenu")


hoop_e2e.main(check)
