"""Left alone, the attract game plays to its final buzzer: both sides score, the fourth period's
clock runs out, and the game gives back the title page, drawn, with no key pressed."""
# e2e-disabled: the attract game's four 3-minute periods take over an hour at the 2 to 4 frames a second the software device draws under Xvfb.
# e2e-timeout: 7200
import hoop_e2e
from hoop_e2e import expect


def check(s):
    d = s.display()
    game = s.start(d)
    game.wait_status(20, screen="Bootup_Menu")
    d.key("Return")
    game.wait_status(20, screen="TitlePage_Menu")
    game.wait_status(90, game=1)
    game.wait_status(1200, live=1)
    seen = {"last": None}

    def scored(st):
        seen["last"] = st if st.get("game") == "1" else seen["last"]
        home, _, away = st.get("score", "-").partition("-")
        return home.isdigit() and away.isdigit() and int(home) > 0 and int(away) > 0

    game.wait_for(3600, scored, "both sides score")
    game.wait_for(5400, lambda st: (scored(st) or True) and st.get("game") == "0", "the attract game ends")
    last = seen["last"]
    expect(last is not None and int(last.get("period", "0")) >= 4,
           "the game ended in its fourth period or later (last status in the game %s)" % last)
    game.wait_status(60, screen="TitlePage_Menu")
    game.wait_frames(10, 3)
    expect(hoop_e2e.spread(d.screenshot("title_after")) > 0.02,
           "the title page after the final buzzer is drawn: the picture is not one colour")


hoop_e2e.main(check)
