# e2e-timeout: 600
"""A quick game's pre-game is presented as a broadcast presents it, not held on an empty court:
from the game's load to the tip-off the picture keeps changing (the players warm up, each side's
starting line-up is introduced on a card while the teams stand off the floor, the two first court
slots are set face to face, the players walk on for the jump), and the ball is live within 40 s of
the game's frames. Pictures are taken every two seconds of the wait."""
import time

import hoop_e2e
from hoop_e2e import expect

EVERY = 2.0          # seconds between pictures
LIMIT_FRAMES = 40 * 60  # the tip-off comes within this many frames of the game's load


def check(s):
    d = s.display()
    game = s.start(d)
    hoop_e2e.to_team_select(game, d)
    d.key("Return")
    loaded = int(game.wait_status(120, game=1).get("frame", 0))
    pictures = []
    begun = time.monotonic()
    st = game.status()
    while time.monotonic() - begun < 240:
        st = game.status() or st
        if st.get("live") == "1" or int(st.get("frame", 0)) - loaded > LIMIT_FRAMES + 600:
            break
        pictures.append(d.screenshot("pregame%02d" % len(pictures)))
        time.sleep(EVERY)
    frames = int(st.get("frame", 0)) - loaded
    hoop_e2e.log("pre-game of %d frames, %d pictures" % (frames, len(pictures)))
    expect(st.get("live") == "1" and frames <= LIMIT_FRAMES,
           "the tip-off comes within %d frames of the game's load (%d; %s)" % (LIMIT_FRAMES, frames, st))
    changes = [hoop_e2e.difference(a, b) for a, b in zip(pictures, pictures[1:])]
    hoop_e2e.log("picture changes %s" % changes)
    expect(len(changes) >= 2 and min(changes) > 0, "every picture of the pre-game differs from the one before (%s)" % changes)


if __name__ == "__main__":
    hoop_e2e.main(check)
