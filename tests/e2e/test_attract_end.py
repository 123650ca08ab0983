"""Left alone on the title page, the attract game plays to its final buzzer: both sides score, the
fourth period's clock runs out, and the game gives back the title page, with no key pressed. The
long part runs headless (the null window, a fixed 1/60 s step, nothing rasterised), where a whole
game of 3-minute quarters takes well under a minute; test_attract checks its start and its end by
a key in a real window."""
# e2e-timeout: 900
import time

import hoop_e2e
from hoop_e2e import expect


def check(s):
    # The legal screens, then nothing until the attract game has come and gone.
    script = hoop_e2e.Script().press("Return").wait("TitlePage_Menu")
    script.wait("Game_Menu").wait("TitlePage_Menu", settle=60).quit()
    game = s.start(None, args=["-script", s.write("attract.txt", script.text())])
    started = time.monotonic()
    seen = hoop_e2e.follow(game, 600, lambda st: st.get("game") == "1")
    expect(seen[-1].get("game") == "1", "the attract game starts after 30 idle seconds on the title (%s)" % seen[-1])
    loaded = time.monotonic()
    seen = hoop_e2e.follow(game, 800, lambda st: st.get("game") == "0")
    ended = time.monotonic()
    expect(game.wait_exit(120) == 0, "the script's quit on the title page after the game ends the run with code 0")
    in_game = [st for st in seen if st.get("game") == "1"]
    hoop_e2e.log("the attract game ran %.1f s headless (%.1f s from the start); last status in it %s"
                 % (ended - loaded, ended - started, in_game[-1] if in_game else None))
    expect(any(st.get("live") == "1" for st in in_game), "the attract game reaches live play")
    expect(all(st.get("user") == "none" for st in in_game), "no user controls a player in the attract game")
    final = max((hoop_e2e.scores(st) for st in in_game if hoop_e2e.scores(st)), default=(0, 0), key=sum)
    expect(final[0] > 0 and final[1] > 0, "both sides score (%d-%d)" % final)
    expect(max(int(st.get("period", "0")) for st in in_game) >= 4, "the game reaches its fourth period")
    last = game.status()
    expect(last.get("screen") == "TitlePage_Menu" and last.get("game") == "0",
           "after the final buzzer the title page is open again (%s)" % last)


hoop_e2e.main(check)
