# e2e-timeout: 900
"""A quick game looks like a broadcast: the score bug runs along the top edge of the screen, not
across the court; in live play the camera keeps the ball in the picture, and while the user's side
holds the ball in the half it attacks, the basket it attacks is in the picture with the ball.

The framing is judged on driven headless games from fixed seeds, so each run plays the same game
at a fixed 1/60 s step (a game in a window steps by the wall clock, and on a loaded machine plays
a different game each run). When the user has the ball he is walked towards the basket his side
attacks, so his side reaches its front court."""
import hoop_e2e
from hoop_e2e import expect
from test_user_control import pair, playing, screen_right, start

WIDTH, HEIGHT = 1280, 720
SEEDS = (7, 11)
PLAY_FRAMES = 120 * 60  # two minutes of live play watched in each game
SAMPLE_FRAMES = 15
# The bug's dark fields (the clock's, and the fouls row's between its label and its count), clear of
# their texts: the overlay's units from the screen's centre, 1.5 pixels each, y up.
BUG_FIELDS = ((640 + 1.5 * 250, 360 - 1.5 * 200), (640 + 1.5 * -185, 360 - 1.5 * 170))
BUG_FIELD_COLOUR = (24, 28, 40)


def on_screen(status, field):
    at = pair(status, field)
    return at is not None and 0 <= at[0] < WIDTH and 0 <= at[1] < HEIGHT


def front_court(status):
    """His side holds the ball in the half it attacks, clear of the centre line."""
    ball, basket = pair(status, "ballpos"), pair(status, "basket")
    if not playing(status) or status.get("ball") not in ("user", "mate") or None in (ball, basket):
        return False
    return (ball[1] > 0) == (basket[1] > 0) and abs(ball[1]) > 400


def watch(s, seed):
    """Plays the seed's game; returns (live samples, ball in the picture, front-court samples,
    basket and ball in the picture)."""
    drive = start(s, seed, user="seed%d" % seed)
    live = ball_seen = attack = basket_seen = 0
    played = 0
    while played < PLAY_FRAMES and drive.frame < 60 * 60 * 12:
        st = drive.status
        held = []
        # A replay's camera films the recorded play, not the live ball: it is not live play's framing.
        if playing(st):
            played += SAMPLE_FRAMES
            live += 1
            ball_seen += on_screen(st, "ballscreen")
            if front_court(st):
                attack += 1
                basket_seen += on_screen(st, "basketscreen") and on_screen(st, "ballscreen")
            # With the ball he walks towards the basket his side attacks.
            right = screen_right(st) if st.get("ball") == "user" else None
            if right is not None:
                held = ["d" if right > 0 else "a"]
        drive.keys(held, SAMPLE_FRAMES)
    drive.quit()
    hoop_e2e.log("seed %d: live samples %d, ball in the picture %d; front-court samples %d, basket and ball in the picture %d"
                 % (seed, live, ball_seen, attack, basket_seen))
    return live, ball_seen, attack, basket_seen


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
    game.stop()

    attacks = 0
    for seed in SEEDS:
        live, ball_seen, attack, basket_seen = watch(s, seed)
        attacks += attack
        expect(live * SAMPLE_FRAMES >= PLAY_FRAMES, "seed %d: live play went on while watched (%d samples)" % (seed, live))
        expect(ball_seen >= 0.9 * live, "seed %d: the ball is in the picture in live play (%d of %d)" % (seed, ball_seen, live))
        expect(basket_seen >= 0.8 * attack,
               "seed %d: while his side holds the ball in its front court the basket it attacks is in the picture "
               "with the ball (%d of %d)" % (seed, basket_seen, attack))
    expect(attacks >= 20, "his side played in its front court while watched (%d samples)" % attacks)


hoop_e2e.main(check)
