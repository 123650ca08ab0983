"""Every entry of the options bar opens its screen or bar, which draws its content (a text of its own
reads on it: the option screens showed only a white bar, and the regional settings' language row
crashed the program once its value was drawn), and Escape brings the options bar back. The settings
bar opened from there stands in front of the screen under it (that screen's rows showed through its
panel), and the control binding list keeps its rows in the window."""
# e2e-timeout: 480
import hoop_e2e
from hoop_e2e import expect

# The bar's entries after the rosters bar, where Return on each leads, and a text it shows (off the
# cursor's row, on the screen's plain ground).
ENTRIES = (
    ("OptionsMenu_GamePlay", "Quarter Length", "regular"),
    ("OptionsMenu_Coaching", "Substitutions", "regular"),
    ("OptionsMenu_Presentation", "Announcers", "regular"),
    ("OptionsMenu_RegionalSettings", "Feet and Inches", "regular"),
    ("SlideOnNav_SettingsMenu", "Advanced Video", "regular"),
    ("OptionsMenu_GameRules", "Out of Bounds", "regular"),
    ("ControlBindingMenu", None, None),  # a list, its cells shadowed: its rows' spread is looked at
)
# Where the control binding screen's list stands, and the window's last lines under it, where its
# rows ran on out of the window.
LIST = (170, 200, 560, 500)
UNDER_LIST = (170, 702, 560, 18)


def check(s):
    d = s.display()
    game = s.start(d)
    hoop_e2e.to_main_bar(game, d)
    hoop_e2e.to_options_bar(game, d)
    for downs, (target, text, face) in enumerate(ENTRIES, start=1):
        for _ in range(downs):
            hoop_e2e.press(game, d, "Down")
        d.key("Return")
        game.wait_status(10, screen=target)
        game.wait_frames(10, 30)
        picture = d.screenshot(target)
        if text is None:
            level = hoop_e2e.spread(hoop_e2e.crop(picture, s.path(target + "-list.png"), LIST))
            hoop_e2e.log("%s: grey spread %.3f over its list" % (target, level))
            expect(level > 0.08, "%s draws its list (grey spread %.3f)" % (target, level))
            below = hoop_e2e.spread(hoop_e2e.crop(picture, s.path(target + "-under.png"), UNDER_LIST))
            hoop_e2e.log("%s: grey spread %.3f under its list" % (target, below))
            expect(below < 0.02, "%s keeps its rows in the window: they scroll (grey spread %.3f at the bottom)" % (target, below))
        else:
            ok, verdict = hoop_e2e.reads(s, picture, target + "-text", (0, 0, 1280, 720), text, face, 20)
            expect(ok, "%s draws its content: \"%s\" reads on it (%s)" % (target, text, verdict))
        d.key("Escape")
        game.wait_status(10, screen="SlideOnNav_OptionsMenu")
        game.wait_frames(10, 5)
        for _ in range(downs):
            hoop_e2e.press(game, d, "Up")


hoop_e2e.main(check)
