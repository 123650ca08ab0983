"""A quick game's start passes from the loading screen to the game through black: the loading
screen's last frames fade to black, and the game's first frames fade in from black over its one
second, neither cutting from one picture to the other."""
# e2e-timeout: 400
import time

import hoop_e2e
from hoop_e2e import expect

DARK = 0.02  # the mean brightness of a black screen with a stray mark on it


def check(s):
    d = s.display()
    game = s.start(d)
    hoop_e2e.to_team_select(game, d)
    d.key("Return")
    frames = []  # (seconds since the start, screen, the game's screen, mean brightness)
    start = time.monotonic()
    settled_at = None
    n = 0
    while time.monotonic() - start < 240:
        st = game.status()
        picture = d.screenshot("frame-%03d" % n if n < 400 else "frame-last")
        n += 1
        at = time.monotonic() - start
        # The status line may tell the game's load a frame or two after its first picture.
        frames.append((at, st.get("screen"), st.get("screen") == "Game_Menu", hoop_e2e.mean(picture)))
        if frames[-1][2] and frames[-1][3] > DARK and settled_at is None:
            settled_at = at
        if settled_at is not None and at - settled_at > 6:
            break
    for f in frames:
        hoop_e2e.log("%.2f %s mean=%.4f" % (f[0], f[1], f[3]))
    loading = [i for i, f in enumerate(frames) if f[1] and f[1].startswith("LoadingAnimationMenu") and f[3] > 0.1]
    expect(loading, "the loading screen is drawn")
    shown = [i for i, f in enumerate(frames) if f[2] and f[3] > DARK]
    expect(shown, "the game is drawn")
    last_loading, first_game = loading[-1], shown[0]
    between = frames[last_loading + 1:first_game]
    # The loading screen's last frames only darken, down to black, before the game's first.
    black = next((k for k, f in enumerate(between) if f[3] <= DARK), None)
    fading = frames[last_loading:last_loading + 1] + between[:black + 1] if black is not None else []
    falling = all(b[3] <= a[3] + 0.005 for a, b in zip(fading, fading[1:]))
    expect(black is not None and falling, "between the two screens the picture fades to black")
    t0 = frames[first_game][0]
    later = [f[3] for f in frames[first_game:] if t0 + 1.5 <= f[0] <= t0 + 3.5]
    expect(later, "the game is pictured in the seconds after its fade")
    settled = sorted(later)[len(later) // 2]
    rise = [f for f in frames[first_game:] if f[0] < t0 + 1.0 and f[3] < 0.8 * settled]
    hoop_e2e.log("settled brightness %.4f; frames on the way up: %d" % (settled, len(rise)))
    expect(rise, "the game's picture comes up from black rather than at once")
    up_at = next(f[0] for f in frames[first_game:] if f[3] >= 0.9 * settled)
    # The ramp is one second long; the pictures are taken as the loaded machine allows.
    expect(up_at - frames[first_game - 1][0] >= 0.4, "the fade in lasts its time")
    expect(up_at - t0 <= 2.5, "and is over soon after it")

hoop_e2e.main(check)
