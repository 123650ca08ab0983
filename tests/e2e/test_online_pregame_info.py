"""The pre-game information of an online game as the host sees it: two programs meet on the
loopback service as the online match check has them meet, the host in a window under Xvfb, the
other headless. Once the host's online game is loaded its picture holds the pre-game information
panel, the dark blue plate at the upper right; once play is live the
panel has come down (it would lie over the score bug the rest of the game)."""
# e2e-timeout: 600
import hoop_e2e
from hoop_e2e import expect

# The panel's plate, clear of its fields and above the stands: (210, 207) and (153, 200) in the
# overlay's units from the screen's centre, 1.5 pixels each, y up.
PANEL = ((955, 50), (870, 60))


def plate_like(colour):
    """The plate's dark blue, three quarters over the arena's wall: blue leads and the whole is
    far darker than the bare wall (some 90, 105, 128)."""
    r, g, b = colour
    return b > r + 25 and b > g and r + g + b < 200


def plate_shown(picture):
    colours = [hoop_e2e.colour_at(picture, x, y) for x, y in PANEL]
    return all(plate_like(c) for c in colours), colours


def check(s):
    port, log = hoop_e2e.start_online_service(s)
    d = s.display()
    host, joiner = hoop_e2e.start_online_match(s, port, d)
    host.wait_for(240, lambda st: st.get("game") == "1" and st.get("screen") == "Game_Menu", "the host's online game loads")
    host.wait_frames(60, 90)
    picture = d.screenshot("online-game")
    shown, colours = plate_shown(picture)
    expect(shown, "the online game shows the pre-game information panel (%s at %s)" % (colours, PANEL))
    host.wait_for(240, lambda st: st.get("live") == "1", "the host's game goes live")
    host.wait_frames(60, 30)
    live = d.screenshot("live-play")
    shown, colours = plate_shown(live)
    expect(not any(plate_like(c) for c in colours), "the panel comes down once play is live (%s at %s)" % (colours, PANEL))
    for p in (host, joiner):
        p.stop()


hoop_e2e.main(check)
