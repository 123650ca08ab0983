"""Left on the title page, the program plays a computer game of its own after 30 idle seconds:
the game loads, goes through its warm-up, intro and tip-off into live play, its clock runs, the
picture moves and no user controls a player; a key then ends it and gives back the title page,
drawn."""
# e2e-disabled: live play comes 8-10 minutes after the start at the 2 to 4 frames a second the software device draws under Xvfb, too long and too load-bound for CI; run it by hand.
# e2e-timeout: 1800
import hoop_e2e
from hoop_e2e import expect


def check(s):
    d = s.display()
    game = s.start(d)
    game.wait_status(20, screen="Bootup_Menu")
    d.key("Return")
    game.wait_status(20, screen="TitlePage_Menu")
    title = d.screenshot("title")
    game.wait_status(90, game=1)
    # The warm-up, the intro's 25 s and the tip-off come first, at the frame rate the machine gives.
    st = game.wait_status(1200, live=1)
    expect(st.get("user") == "none", "no user controls a player in the attract game (status %s)" % st)
    first = d.screenshot("attract1")
    game.wait_frames(30, 10)
    second = d.screenshot("attract2")
    expect(hoop_e2e.spread(second) > 0.02, "the attract game is drawn: the picture is not one colour")
    expect(hoop_e2e.difference(first, second) > 1000, "the attract game's picture moves")
    later = game.wait_for(60, lambda now: now.get("clock") != st.get("clock"), "the game clock runs")
    expect(later.get("game") == "1", "the attract game goes on")
    d.key("space", 0.5)
    game.wait_status(60, screen="TitlePage_Menu", game=0)
    game.wait_frames(10, 3)
    back = d.screenshot("title_again")
    expect(hoop_e2e.spread(back) > 0.02, "the title page after the attract game is drawn: the picture is not one colour")
    expect(hoop_e2e.difference(title, back, "10%") < 1280 * 720 // 20, "the title page shows its picture again")


hoop_e2e.main(check)
