"""A new player types the profile name through the on-screen keyboard with the pad keys alone: the
arrows move the mark between the keys (it starts on Enter), F1 presses the marked key and Return
ends the entry. The keyboard is drawn with the mark under its cursor, the name is saved, and a
second start under the same user shows it on the team selection."""
import time

import hoop_e2e
from hoop_e2e import expect

# From Enter: z (down to Shift, down to Space, round to z), e (up to Caps, up to Alt, right along
# q w e), d (down from e), each pressed with F1.
WALK = (("Down", "Down", "Right"), ("Up", "Up", "Right", "Right", "Right"), ("Down",))
# The mark is the keys' one light band: where it stands on the drawn keyboard, by key.
MARK_AT = {"Enter": (1010, 160), "z": (355, 280)}


def light(picture, at):
    r, g, b = hoop_e2e.colour_at(picture, at[0] + 14, at[1] - 10)
    return min(r, g, b) > 180


def check(s):
    d = s.display()
    game = s.start(d)
    hoop_e2e.leave_title(game, d)
    game.wait_frames(15, 10)
    entry = d.screenshot("keyboard")
    expect(hoop_e2e.reads(s, entry, "keys", (200, 190, 200, 60), "Caps", "bold", 28)[0], "the keyboard's keys are drawn")
    expect(light(entry, MARK_AT["Enter"]), "the mark stands on Enter as the entry opens")
    expect(not light(entry, MARK_AT["z"]), "and nowhere else")
    for _ in range(12):
        d.key("BackSpace", hold=0.05)
    # Each press held long enough and followed by frames of its own: a loaded machine may draw
    # slowly, and a key let go between two frames is never seen.
    for n, steps in enumerate(WALK):
        for step in steps:
            hoop_e2e.press(game, d, step)
        if n == 0:
            moved = d.screenshot("on-z")
            expect(light(moved, MARK_AT["z"]) and not light(moved, MARK_AT["Enter"]), "the arrows move the mark to z")
        hoop_e2e.press(game, d, "F1")
    game.wait_frames(10, 5)
    typed = d.screenshot("typed")
    expect(hoop_e2e.reads(s, typed, "field", (200, 460, 880, 70), "zed", "bold", 28)[0], "the pressed keys typed zed into the field")
    expect(game.status().get("screen") == "StartupMenu", "pressing keys keeps the entry open")
    d.key("Return")
    game.wait_status(10, screen="TeamSelectMenu_QuickStartMenu")
    files = hoop_e2e.saved_files(s, "zed.USR")
    expect("zed.USR" in files, "the profile is saved under the typed name")
    game.stop()

    again = s.start(d, name="again")
    hoop_e2e.leave_title(again, d, ("StartupMenu", "TeamSelectMenu_QuickStartMenu"))
    again.wait_status(20, screen="TeamSelectMenu_QuickStartMenu")
    drawn_by = time.monotonic() + 10
    shown = d.screenshot("team-select")
    while not hoop_e2e.reads(s, shown, "profile", (760, 600, 420, 60), "zed")[0] and time.monotonic() < drawn_by:
        time.sleep(0.5)
        shown = d.screenshot("team-select")
    expect(hoop_e2e.reads(s, shown, "profile", (760, 600, 420, 60), "zed")[0],
           "the team selection shows the saved name after the restart")


hoop_e2e.main(check)
