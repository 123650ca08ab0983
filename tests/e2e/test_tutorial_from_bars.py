"""A tutorial as a player finds it: from the main bar through the game modes and practice bars
into a free practice, whose first lesson's instruction pages come up over the court (the court
drawn under them: they came up over the loading screen's picture, its notice still on); accepted,
the practice goes on, and its pause bar's tutorials entry opens the tutorial choice, which names
its six tutorials over a panel of its own (it showed nothing but the court). The second
tutorial chosen restarts the practice as its lesson, whose own pages come up, are accepted, and
leave the player practising on the court."""
# e2e-timeout: 600
import hoop_e2e
from hoop_e2e import expect

TITLE = (200, 125, 400, 40)  # the page's title, top left
BODY = (200, 185, 900, 40)


def pages_of(s, game, d, name, title, body):
    st = game.wait_status(240, screen="TutorialMenu", game=1)
    game.wait_frames(30, 30)
    picture = d.screenshot(name)
    ok, verdict = hoop_e2e.reads(s, picture, name + "-title", TITLE, title)
    expect(ok, "the lesson's page names its subject \"%s\" (%s)" % (title, verdict))
    ok, verdict = hoop_e2e.reads(s, picture, name + "-body", BODY, body)
    expect(ok, "the page tells the player \"%s\" (%s)" % (body, verdict))
    ok, verdict = hoop_e2e.reads(s, picture, name + "-loading", (1080, 600, 200, 50), "Loading...")
    expect(not ok, "the loading notice is gone once the court is up (%s)" % verdict)
    # The court is drawn under the page: the floor's tan fills the lower half.
    floor = hoop_e2e.colour_at(picture, 900, 450, 8)
    expect(floor[0] > floor[2] + 40, "the court's floor shows under the page (%s at 900,450)" % (floor,))
    return st


def accept(game, d):
    # The page's accept button (the back key) plays its out part and gives the court back.
    d.key("Escape")
    game.wait_status(10, screen="Game_Menu")
    game.wait_frames(30, 30)


def check(s):
    d = s.display()
    game = s.start(d)
    hoop_e2e.to_free_practice(game, d)
    pages_of(s, game, d, "first-lesson", "Moving", "Steer your player with the left stick.")
    accept(game, d)
    d.screenshot("practising")

    hoop_e2e.pause_game(game, d)
    game.wait_frames(15, 30)
    hoop_e2e.press(game, d, "Down")
    d.key("Return")
    game.wait_status(10, screen="TutorialSelectMenu")
    game.wait_frames(10, 30)
    choice = d.screenshot("tutorial-choice")
    ok, verdict = hoop_e2e.reads(s, choice, "choice-row", (380, 265, 500, 40), "Dribbling and driving")
    expect(ok, "the tutorial choice names its tutorials (%s)" % verdict)
    hoop_e2e.press(game, d, "Down")
    d.key("Return")
    game.wait_for(60, lambda st: st.get("screen") != "TutorialSelectMenu", "the choice restarts the practice")
    pages_of(s, game, d, "second-lesson", "Dribble moves", "Flick the right stick to cross over.")
    accept(game, d)
    before = game.status()
    game.wait_frames(30, 120)
    after = game.status()
    d.screenshot("practising-second")
    expect(after.get("screen") == "Game_Menu" and after.get("game") == "1",
           "the player practises on after the lesson's pages (%s)" % after)
    expect(after.get("clock") != before.get("clock"), "the practice's clock runs on (%s, then %s)"
           % (before.get("clock"), after.get("clock")))


hoop_e2e.main(check)
