# e2e-timeout: 600
# e2e-disabled: flaky: over 75 s of play the share of front-court samples with the basket in the picture varies from 36 % to 100 % between runs of one binary, and some runs see no front-court possession of the user's side at all; the gameplay camera's framing of the attacked basket needs a look before this is judged again
"""A quick game looks like a broadcast: in live play the camera stands at the side-line and frames
the user's player, and while his side plays in the half it attacks, the basket it attacks is in
the picture with him; the score bug runs along the top edge of the screen, not across the court.
When the user has the ball he is walked towards the basket, so his side reaches its front court."""
import time

import hoop_e2e
from hoop_e2e import expect
from test_user_control import pair, screen_right

WIDTH, HEIGHT = 1280, 720
WATCH = 75.0  # seconds of play watched
# The bug's dark fields (the clock's and the fouls row's), clear of their texts: the overlay's
# units from the screen's centre, 1.5 pixels each, y up.
BUG_FIELDS = ((640 + 1.5 * 250, 360 - 1.5 * 200), (640 + 1.5 * -220, 360 - 1.5 * 170))
BUG_FIELD_COLOUR = (24, 28, 40)


def on_screen(status, field):
    at = pair(status, field)
    return at is not None and 0 <= at[0] < WIDTH and 0 <= at[1] < HEIGHT


def front_court(status):
    """His side has the ball in the half it attacks."""
    user, basket = pair(status, "userpos"), pair(status, "basket")
    if status.get("live") != "1" or status.get("ball") not in ("user", "mate") or None in (user, basket):
        return False
    return (user[1] > 0) == (basket[1] > 0) and abs(user[1]) > 400


def check(s):
    d = s.display()
    game = s.start(d)
    hoop_e2e.to_live_play(game, d, 90, 240)
    game.wait_frames(30, 10)

    picture = d.screenshot("live")
    for x, y in BUG_FIELDS:
        seen = hoop_e2e.colour_at(picture, int(x), int(y))
        hoop_e2e.log("score bug field at %d,%d: %s" % (x, y, seen))
        expect(all(abs(a - b) <= 24 for a, b in zip(seen, BUG_FIELD_COLOUR)),
               "the score bug's dark field stands at the top edge of the screen, at %d,%d (seen %s)" % (x, y, seen))

    live = user_seen = 0
    attack = basket_seen = 0
    held = None
    start = time.monotonic()
    while time.monotonic() - start < WATCH:
        st = game.status() or {}
        if st.get("live") == "1":
            live += 1
            user_seen += on_screen(st, "userscreen")
            if front_court(st):
                attack += 1
                basket_seen += on_screen(st, "basketscreen") and on_screen(st, "userscreen")
        # With the ball he walks towards the basket his side attacks.
        want = None
        if st.get("live") == "1" and st.get("ball") == "user":
            right = screen_right(st)
            want = None if right is None else ("d" if right > 0 else "a")
        if want != held:
            if held is not None:
                d.keyup(held)
            if want is not None:
                d.keydown(want)
            held = want
        time.sleep(0.25)
    if held is not None:
        d.keyup(held)
    hoop_e2e.log("live samples %d, user on screen %d; front-court samples %d, basket and user on screen %d"
                 % (live, user_seen, attack, basket_seen))
    d.screenshot("end")
    expect(live >= 20, "live play went on while watched (%d samples)" % live)
    # The camera follows the ball: while the other side attacks he may trail the play out of the
    # picture, so over the whole of live play he need only be in it for a good part.
    expect(user_seen >= 0.35 * live, "the user's player is in the picture in live play (%d of %d)" % (user_seen, live))
    expect(attack >= 4, "his side played in its front court while watched (%d samples)" % attack)
    expect(basket_seen >= 0.7 * attack,
           "in his side's front court the basket it attacks is in the picture with him (%d of %d)" % (basket_seen, attack))


hoop_e2e.main(check)
