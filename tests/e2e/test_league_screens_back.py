"""The league screens the rosters bar, the personal settings bar and the main bar open are no dead
ends: each opens, a text of its own reads on it, and Escape brings back the bar it was chosen from
(the line-ups, the player and team creation, the game and team sliders, the VIP profiles and the
playbooks left the front end for the title page; back from the player creation brought the options
bar)."""
# e2e-timeout: 900
import hoop_e2e
from hoop_e2e import expect

ROSTERS, MYHPL, PLAYBOOKS = "SlideOnNav_RosterMenu", "SlideOnNav_MyHPLMenu", "SlideOnNav_PlaybookMenu"
MAIN = "SlideOnNav_MainMenu"
# (the bar, its row, the screen it opens, a text the screen shows, the text's face)
SCREENS = (
    (ROSTERS, 1, "TeamRotationMenu", "Rotation", "regular"),
    (ROSTERS, 2, "TeamLineupMenu", "Small line-up", "regular"),
    (ROSTERS, 4, "TeamCreateMenu", None, "regular"),
    (ROSTERS, 3, "PlayerCreateMenu", "Last Name", "regular"),
    (MYHPL, 0, "GameSliderMenu_Main", "Pass Success", "regular"),
    (MYHPL, 1, "TeamSliderMenu_Sliders", "Crash Boards", "regular"),
    (MYHPL, 2, "VIPProfileMenu_Main", "Tendencies", "regular"),
    (PLAYBOOKS, 0, "PlaybookMenu_OffenseMenu", None, "regular"),
    (PLAYBOOKS, 1, "PlaybookMenu_DefenseMenu", None, "regular"),
    (MAIN, 5, "UserDataMenu_ManageUserProfile", None, "regular"),
)

CREATION = ("TeamCreateMenu", "PlayerCreateMenu")
# Texts that read in a place of their own: the line-ups' and the rotation's rows stood in one column
# running off the screen, the player creation's category names lay in a knot over its rows and its
# positions read as numbers, and the team sliders' panel ran over their rows. (name, box, text)
LEGIBLE = {
    "TeamRotationMenu": (("heading", (250, 60, 120, 35), "Player"), ("caption", (780, 120, 300, 35), "Minutes given")),
    "TeamLineupMenu": (("heading", (250, 60, 120, 35), "Player"),),
    "PlayerCreateMenu": (("position", (650, 330, 300, 35), "PG"), ("categories", (150, 95, 1000, 40), "Vitals")),
    "TeamSliderMenu_Sliders": (("panel", (180, 515, 500, 40), "Team"), ("coach", (660, 515, 400, 40), "Head Coach")),
}
# Where the cursor's row and another row's text stand: the cursor's is in the warm cursor colour.
MARKED = {
    "TeamRotationMenu": ((295, 107), (295, 167)),
    "VIPProfileMenu_Main": ((440, 265), (440, 325)),
}


def presses(game, d, key, count):
    for _ in range(count):
        hoop_e2e.press(game, d, key)


def to_bar(game, d, bar):
    """From the team selection's main bar to the bar."""
    if bar == ROSTERS:
        hoop_e2e.to_options_bar(game, d)
        d.key("Return")
    elif bar in (MYHPL, PLAYBOOKS):
        presses(game, d, "Down", 3)
        d.key("Return")
        game.wait_status(5, screen="SlideOnNav_FeaturesMenu")
        game.wait_frames(10, 5)
        d.key("Return")
        if bar == PLAYBOOKS:
            game.wait_status(5, screen=MYHPL)
            game.wait_frames(10, 5)
            presses(game, d, "Down", 4)
            d.key("Return")
    if bar != MAIN:
        game.wait_status(5, screen=bar)
        game.wait_frames(10, 5)


def check(s):
    d = s.display()
    game, at = None, None
    failures = []
    leaves_creation = False
    for bar, row, target, text, face in SCREENS:
        if at != bar:
            if game is not None:
                game.stop()
            game = s.start(d, name="to-" + target)
            hoop_e2e.to_main_bar(game, d)
            to_bar(game, d, bar)
            at = bar
            leaves_creation = False
        presses(game, d, "Down", row)
        d.key("Return")
        if leaves_creation:
            # Leaving a creation screen for another asks first (No offered first).
            game.wait_frames(10, 30)
            d.screenshot("leave-question-" + target)
            hoop_e2e.press(game, d, "Down")
            d.key("Return")
        game.wait_status(15, screen=target)
        leaves_creation = target in CREATION
        game.wait_frames(30, 40)
        picture = d.screenshot(target)
        if text is not None:
            ok, verdict = hoop_e2e.reads(s, picture, target + "-text", (0, 0, 1280, 720), text, face, 20)
            if not ok:
                failures.append("%s shows \"%s\" (%s)" % (target, text, verdict))
        for name, box, legible in LEGIBLE.get(target, ()):
            ok, verdict = hoop_e2e.reads(s, picture, target + "-" + name, box, legible, "regular", 20)
            if not ok:
                failures.append("%s shows \"%s\" on its own in %s (%s)" % (target, legible, box, verdict))
        marked = MARKED.get(target)
        if marked is not None:
            game.wait_frames(10, 60)  # the VIP choice the page opens with closes by itself
            picture = d.screenshot(target + "-marked")
            cursor, other = (hoop_e2e.colour_at(picture, x, y, 16) for x, y in marked)
            hoop_e2e.log("%s: cursor's row %s, another %s" % (target, cursor, other))
            if not (cursor[0] > 15 and cursor[2] < cursor[0] // 2 and other[0] > 15 and other[2] > other[0] * 3 // 4):
                failures.append("%s marks the cursor's row (%s) apart from another (%s)" % (target, cursor, other))
        d.key("Escape")
        back = game.wait_for(15, lambda st: st.get("screen") != target, "%s left" % target)["screen"]
        if back != bar:
            failures.append("Escape from %s brings %s back (it opened %s)" % (target, bar, back))
            at = None
            continue
        game.wait_frames(10, 5)
        d.screenshot("back-from-" + target)
        presses(game, d, "Up", row)
    expect(not failures, "; ".join(failures))


hoop_e2e.main(check)
