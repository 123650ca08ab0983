"""Player development as a player opens it: a new franchise, through its start screens to the
franchise bar, whose coaching bar opens player development; the screen's title stands whole
below the top edge (its top half was cut off), the team's points under it."""
# e2e-timeout: 600
import hoop_e2e
from hoop_e2e import expect

def check(s):
    d = s.display()
    game = s.start(d)
    hoop_e2e.to_draft_class_edit(game, d)
    d.key("Return")  # the new draft class stands as it came
    game.wait_status(30, screen="MemoryCardMenu_SaveGameData_PopWhenDone")
    game.wait_frames(30, 60)
    d.key("Escape")  # not saved now
    game.wait_status(30, screen="FranchiseMenu_HPLdotcom")
    game.wait_frames(30, 60)
    d.key("Escape")
    game.wait_status(15, screen="FranchiseMenu_SlideOnNav")
    game.wait_frames(10, 10)
    for _ in range(3):
        hoop_e2e.press(game, d, "Down")
    d.key("Return")
    game.wait_status(10, screen="FranchiseMenu_SlideOn_Coaching")
    game.wait_frames(10, 10)
    for _ in range(3):
        hoop_e2e.press(game, d, "Down")
    d.key("Return")
    game.wait_status(15, screen="FranchiseMenu_Development_New")
    game.wait_frames(30, 60)
    picture = d.screenshot("development")
    ok, verdict = hoop_e2e.reads(s, picture, "title", (700, 60, 400, 60), "Player Development")
    expect(ok, "the development screen's title stands whole below the top edge (%s)" % verdict)
    ok, verdict = hoop_e2e.reads(s, picture, "points", (700, 80, 400, 80), "Development points: 7")
    expect(ok, "the team's development points show under the title (%s)" % verdict)

hoop_e2e.main(check)
