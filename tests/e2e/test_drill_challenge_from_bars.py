"""A drill challenge as a player finds it: a new franchise from the game modes bar, through its
start screens to the franchise bar, whose coaching bar opens player development; a challenge the
team can pay for is booked for its first player and practised at once, the challenge game loads
in the practice gym with the challenge's introduction, the attempt runs on its clock (the three
pointers' 90 seconds) and the challenge's results screen follows."""
# e2e-disabled: the practice gym draws no court and no players under the introduction, whose panel is cut off at the right, and neither Return nor A is seen to end the introduction
# e2e-timeout: 900
import hoop_e2e
from hoop_e2e import expect


def check(s):
    d = s.display()
    game = s.start(d)
    hoop_e2e.to_player_development(game, d)
    d.screenshot("development")
    for _ in range(4):
        hoop_e2e.press(game, d, "Down")  # the three pointers, 3 points of the team's 7
    d.key("Return")
    game.wait_status(15, screen="FranchiseMenu_Development_Player")
    game.wait_frames(30, 30)
    d.key("Return")  # the first player: the question opens on "Practise now"
    game.wait_frames(30, 30)
    d.screenshot("booked")
    d.key("Return")
    game.wait_status(240, screen="Game_Menu", game=1)
    game.wait_frames(30, 60)
    d.key("Return")  # the autosave's notice over the challenge game
    game.wait_frames(30, 60)
    intro = d.screenshot("challenge-intro")
    ok, verdict = hoop_e2e.reads(s, intro, "intro-title", (0, 0, 1280, 720), "Three Pointers")
    expect(ok, "the challenge opens with its introduction (%s)" % verdict)
    floor = hoop_e2e.colour_at(intro, 640, 600, 8)
    expect(floor[0] > 60, "the practice gym's floor is drawn under the introduction (%s)" % (floor,))
    d.key("Return")
    st = game.wait_for(400, lambda st: st.get("screen") not in ("Game_Menu",), "the attempt ends on its clock")
    game.wait_frames(30, 60)
    results = d.screenshot("results")
    hoop_e2e.log("after the attempt: %s" % st)
    expect(hoop_e2e.spread(results) > 0.02, "the results screen is drawn")


hoop_e2e.main(check)
