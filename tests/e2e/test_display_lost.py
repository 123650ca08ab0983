"""The display goes away under a running game (its server ends, the session closes): the program
ends within a few seconds with an error code and says why, rather than hanging on with no window."""
import hoop_e2e
from hoop_e2e import expect


def check(s):
    d = s.display()
    game = s.start(d)
    hoop_e2e.to_live_play(game, d)
    game.wait_frames(30, 60)
    d.process.kill()
    d.process.wait()
    code = game.wait_exit(20)
    expect(code != 0, "the lost display ends the program with an error code (%s)" % code)
    expect("display's connection was lost" in game.output(), "the program says why it ended")


hoop_e2e.main(check)
