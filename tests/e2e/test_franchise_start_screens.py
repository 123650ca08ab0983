"""A franchise's start as a player walks it: after the set-up and the job offers the automation
screen shows the user's team and the ten duties with who handles each (it drew a black screen),
and the cursor's duty stands in the cursor's colour and follows the arrows; the role list that
follows shows the team's players with their roles (its rows were never drawn)."""
# e2e-timeout: 600
import hoop_e2e
from hoop_e2e import expect


def check(s):
    d = s.display()
    game = s.start(d)
    hoop_e2e.to_main_bar(game, d)
    hoop_e2e.to_mode_start(game, d, 0, "GameModeMenu_FranchiseMenu")
    game.wait_status(30, screen="JobOffersMenu")
    game.wait_frames(30, 90)
    d.key("Return")
    game.wait_status(30, screen="FranchiseMenu_Automation_ModeStart")
    game.wait_frames(30, 90)
    for _ in range(2):
        hoop_e2e.press(game, d, "Down")
    game.wait_frames(10, 20)
    picture = d.screenshot("automation")
    heading, heading_verdict = hoop_e2e.reads(s, picture, "heading", (420, 120, 400, 40), "Who handles each duty")
    duty, duty_verdict = hoop_e2e.reads(s, picture, "duty", (315, 360, 200, 40), "Staff")
    marked = hoop_e2e.colour_at(picture, 340, 268, 8)
    plain = hoop_e2e.colour_at(picture, 340, 304, 8)
    hoop_e2e.log("cursor's duty %s, another %s" % (marked, plain))
    d.key("Return")
    game.wait_status(30, screen="FranchiseMenu_InitialAssignRoles")
    game.wait_frames(30, 60)
    d.key("Return")  # the first visit's hint
    game.wait_frames(30, 60)
    roles = d.screenshot("roles")
    role, role_verdict = hoop_e2e.reads(s, roles, "role", (480, 245, 200, 35), "Sixth Man")
    expect(heading, "the automation screen shows its heading: " + heading_verdict)
    expect(role, "the role list shows a player's role: " + role_verdict)
    expect(duty, "the automation screen names its duties: " + duty_verdict)
    expect(marked[0] > marked[2] + 20 and plain[2] >= plain[0],
           "the cursor's duty (the third, Morale) is in the cursor's colour (%s), another is not (%s)" % (marked, plain))


hoop_e2e.main(check)
