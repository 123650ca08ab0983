"""Player development as a player opens it: a new franchise, through its start screens to the
franchise bar, whose coaching bar opens player development; the screen's title stands whole
below the top edge (its top half was cut off), the team's points under it."""
# e2e-timeout: 600
import hoop_e2e
from hoop_e2e import expect

def check(s):
    d = s.display()
    game = s.start(d)
    hoop_e2e.to_player_development(game, d)
    picture = d.screenshot("development")
    ok, verdict = hoop_e2e.reads(s, picture, "title", (700, 60, 400, 60), "Player Development")
    expect(ok, "the development screen's title stands whole below the top edge (%s)" % verdict)
    ok, verdict = hoop_e2e.reads(s, picture, "points", (700, 80, 400, 80), "Development points: 7")
    expect(ok, "the team's development points show under the title (%s)" % verdict)

hoop_e2e.main(check)
