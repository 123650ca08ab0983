"""Left on the title page in a real window, the program starts its attract game after 30 idle
seconds, draws it, and a key then ends it and gives back the title page, drawn. Its live play and
its run to the final buzzer are checked headless by test_attract_end, where they take seconds
rather than the hour the software device needs to draw them."""
# e2e-timeout: 600
import hoop_e2e
from hoop_e2e import expect


def check(s):
    d = s.display()
    game = s.start(d)
    hoop_e2e.to_title(game, d)
    title = d.screenshot("title")
    game.wait_status(120, game=1)
    game.wait_frames(120, 5)
    attract = d.screenshot("attract")
    expect(hoop_e2e.spread(attract) > 0.02, "the attract game is drawn: the picture is not one colour")
    st = game.status()
    expect(st.get("user") == "none", "no user controls a player in the attract game (status %s)" % st)
    # A key held long enough for a frame to read it at the frame rate the device draws.
    for _ in range(30):
        d.hold("space", 2.0)
        st = game.status() or {}
        if st.get("game") == "0" or st.get("screen") != "Game_Menu":
            break
    game.wait_status(240, screen="TitlePage_Menu", game=0)
    game.wait_frames(60, 5)
    back = d.screenshot("title_again")
    expect(hoop_e2e.spread(back) > 0.02, "the title page after the attract game is drawn: the picture is not one colour")
    expect(hoop_e2e.difference(title, back, "10%") < 1280 * 720 // 20, "the title page shows its picture again")


hoop_e2e.main(check)
