"""The players stand as bodies in a quick game: through live play the user's player's posed head
joint (where his name plate rides and what the cameras and the gameplay read) stands at a grown
man's height and well above his feet. Headless, from a scripted walk to
the tip-off with the pad's keys held now and then so that he runs."""
# e2e-timeout: 600
import hoop_e2e
from hoop_e2e import expect

LIVE_STATUSES = 12  # a few seconds of live play, each status a second of wall time apart


def body(status):
    value = status.get("userbody", "-")
    if value == "-":
        return None
    head, _, foot = value.partition(",")
    return int(head), int(foot)


def check(s):
    script = hoop_e2e.Script()
    hoop_e2e.script_to_team_select(script)
    script.idle(30).press("Return").wait("Game_Menu")
    for i in range(600):
        script.idle(30).hold("d" if i % 2 else "w", 40)
    script.quit()
    game = s.start(None, args=["-script", s.write("bodies.txt", script.text())])
    live = []

    def enough(st):
        if st.get("live") == "1" and body(st) is not None:
            live.append(st)
        return len(live) >= LIVE_STATUSES

    hoop_e2e.follow(game, 500, enough)
    game.stop()
    expect(live, "live play comes with the user's player posed")
    for st in live:
        head, foot = body(st)
        hoop_e2e.log("user %s head %d cm, feet %d cm" % (st.get("user"), head, foot))
        expect(head >= 150, "the user's head joint stands at least at a man's height (%s)" % st)
        expect(foot >= -5, "his feet do not sink into the floor (%s)" % st)
        expect(head - foot >= 120, "his head is well above his feet (%s)" % st)


if __name__ == "__main__":
    hoop_e2e.main(check)
