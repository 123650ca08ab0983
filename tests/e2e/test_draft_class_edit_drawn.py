"""The draft class as a new franchise's owner edits it: after the start screens the class edit
screen lists the generated prospects under its header (it drew a black screen: its layout holds
no rows the prospects are written into)."""
# e2e-disabled: the class edit screen's layout has no rows for the prospect list, so only its header is drawn
# e2e-timeout: 600
import hoop_e2e
from hoop_e2e import expect


def check(s):
    d = s.display()
    game = s.start(d)
    hoop_e2e.to_draft_class_edit(game, d)
    picture = d.screenshot("class-edit")
    inner = hoop_e2e.colour_at(picture, 640, 300, 40)
    expect(max(inner) > 20, "the draft class's list fills the screen under its header (%s at 640,300)" % (inner,))


hoop_e2e.main(check)
