"""The playoffs' seeding screen as a player reaches it (the game modes bar's Playoffs, its set-up
and the start question's Yes): the bracket stands as a tree of game boxes on the backdrop, and the
seeded teams show their seed and name (the seeds read "TEXT NOT FOUND", squeezed into their cell,
on a black screen)."""
# e2e-timeout: 600
import hoop_e2e
from hoop_e2e import expect


def check(s):
    d = s.display()
    game = s.start(d)
    hoop_e2e.to_main_bar(game, d)
    hoop_e2e.to_mode_start(game, d, 2, "GameModeMenu_PlayoffsMenu")
    game.wait_status(30, screen="PlayoffModeMenu_CustomizeLeague")
    game.wait_frames(30, 60)
    picture = d.screenshot("seeding")
    # The sample league's two clubs head each half's first game: seed 1 and the club's name.
    left, left_verdict = hoop_e2e.reads(s, picture, "left-name", (232, 95, 150, 40), "Westmarch")
    right, right_verdict = hoop_e2e.reads(s, picture, "right-name", (907, 95, 150, 40), "Sunvale")
    seed, seed_verdict = hoop_e2e.reads(s, picture, "left-seed", (200, 95, 30, 40), "1")
    boxes = hoop_e2e.spread(hoop_e2e.crop(picture, s.path("seeding-boxes.png"), (190, 150, 900, 470)))
    hoop_e2e.log("bracket boxes' spread %.3f" % boxes)
    expect(left, "the first half's top seed is named: " + left_verdict)
    expect(right, "the second half's top seed is named: " + right_verdict)
    expect(seed, "the top seed's place reads as 1: " + seed_verdict)
    expect(boxes > 0.03, "the bracket's game boxes are drawn (spread %.3f)" % boxes)


hoop_e2e.main(check)
