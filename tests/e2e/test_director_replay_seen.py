# e2e-timeout: 3000
"""A director's replay as a person sees it: an attract game, started by itself on the title page
and drawn in a real window, replays a highlight; the pictures taken while the status line says a
replay shows hold the players in their jerseys, not the floor and its shadows alone, in most of the
replay. A script steps the game 1/60 s a frame, so a seed plays the same game drawn or not: the
seed whose game replays soonest is found headless, where a game takes seconds, and then watched in
the window.

The picture below the score bug is read at a quarter of its size: the players are the pixels of
the two sides' jersey colours (the sample teams' red and yellow); the floor's orange-brown, the
walls' grey and the blacks are not."""
import subprocess
import time

import hoop_e2e
from hoop_e2e import expect, in_replay

SEEDS = (1, 2, 3, 4)
PICTURES = 12
BOX = "1280x560+0+130"  # below the score bug, above the demo caption
JERSEYS = "(hue<0.035 || (hue>0.13 && hue<0.18)) && saturation>0.4"


def share(picture, colours):
    """The share of the picture's box in the colours (an fx condition on hue and saturation)."""
    text = subprocess.run(
        [hoop_e2e._tool("convert"), picture, "-crop", BOX, "+repage", "-resize", "320x140!", "-fx",
         "(%s && lightness>0.12 && lightness<0.9) ? 1 : 0" % colours, "-format", "%[fx:mean]", "info:"],
        capture_output=True, text=True, check=True).stdout
    return float(text)


def attract_script(s):
    # The legal screens cut at once; the attract game then begins on the title page by itself.
    script = hoop_e2e.Script(start=1).press("Return", gap=9).wait("TitlePage_Menu", settle=10)
    script.wait("Game_Menu", settle=10).wait("TitlePage_Menu", settle=70).quit()
    return s.write("attract.txt", script.text())


def first_replay(s, seed):
    """The frame at which the seed's attract game, run headless, first shows a director replay, or
    None when it shows none."""
    game = s.start(None, user="scout%d" % seed, args=["-seed", str(seed), "-script", attract_script(s)])
    hoop_e2e.follow(game, 600, lambda st: st.get("game") == "1")
    hoop_e2e.follow(game, 800, lambda st: st.get("game") == "0" or in_replay(st))
    frames = [int(st["frame"]) for st in game.log() + [game.status() or {}] if in_replay(st) and st.get("frame", "").isdigit()]
    game.stop()
    hoop_e2e.log("seed %d: first replay at frame %s" % (seed, min(frames) if frames else "-"))
    return min(frames) if frames else None


def check(s):
    # The seed whose replay comes first: the window draws some thirty frames a second at most.
    found = [(frame, n) for n in SEEDS for frame in [first_replay(s, n)] if frame is not None]
    expect(found, "a director replay shows in one of the attract games of seeds %s" % (SEEDS,))
    seed = min(found)[1]
    d = s.display()
    game = s.start(d, args=["-seed", str(seed), "-script", attract_script(s)])
    hoop_e2e.follow(game, 600, lambda st: st.get("game") == "1")
    pictures = []
    deadline = time.monotonic() + 2400
    while len(pictures) < PICTURES:
        expect(game.running(), "the attract game runs on")
        expect(time.monotonic() < deadline, "seed %d's replay shows in the window too (status %s)" % (seed, game.status()))
        st = game.status() or {}
        if in_replay(st):
            pictures.append(d.screenshot("replay%02d" % len(pictures)))
            time.sleep(1.0)
        else:
            time.sleep(0.3)
    game.stop()
    players = [share(p, JERSEYS) for p in pictures]
    hoop_e2e.log("seed %d, jerseys %s" % (seed, ["%.3f" % v for v in players]))
    expect(sum(v > 0.005 for v in players) * 2 > len(pictures), "the players are in most of the replay's pictures")


hoop_e2e.main(check)
