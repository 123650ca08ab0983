"""A lesson's pages turned from the keyboard: the page's caption names the keys that turn it (it
named the shoulder buttons, which no key turned the pages with), right goes to the next page and
left back, each page's title and counter in view."""
# e2e-timeout: 600
import hoop_e2e
from hoop_e2e import expect

TITLE = (200, 125, 400, 40)
COUNTER = (860, 125, 200, 40)
CAPTION = (200, 545, 500, 40)


def page(s, game, d, name, title, counter):
    game.wait_frames(10, 20)
    picture = d.screenshot(name)
    ok, verdict = hoop_e2e.reads(s, picture, name + "-title", TITLE, title)
    expect(ok, "the page shown is \"%s\" (%s)" % (title, verdict))
    ok, verdict = hoop_e2e.reads(s, picture, name + "-counter", COUNTER, counter)
    expect(ok, "the counter reads \"%s\" (%s)" % (counter, verdict))
    return picture


def check(s):
    d = s.display()
    game = s.start(d)
    hoop_e2e.to_free_practice(game, d)
    game.wait_status(240, screen="TutorialMenu", game=1)
    game.wait_frames(30, 30)
    first = page(s, game, d, "first", "Moving", "Page 1 of 3")
    ok, verdict = hoop_e2e.reads(s, first, "caption", CAPTION, "Left and right turn the pages")
    expect(ok, "the caption names the keys that turn the pages (%s)" % verdict)
    d.key("Right")
    page(s, game, d, "next", "Passing", "Page 2 of 3")
    d.key("Right")
    page(s, game, d, "last", "Shooting", "Page 3 of 3")
    d.key("Left")
    page(s, game, d, "back", "Passing", "Page 2 of 3")
    expect(game.status().get("screen") == "TutorialMenu", "turning the pages keeps the lesson's pages up")


hoop_e2e.main(check)
