"""Whatever key a player presses during the attract game ends it and gives back the title page: the
pause key (Return) too, which the game would otherwise take to open its pause menu. Headless, at
the scripted fixed step, so the attract game comes after its 30 idle seconds in moments."""
import hoop_e2e
from hoop_e2e import expect


def check(s):
    for key in ("Return", "Escape", "space", "Right"):
        script = hoop_e2e.Script().wait("TitlePage_Menu")
        script.wait("Game_Menu", settle=600).press(key).idle(240).quit()
        game = s.start(None, args=["-script", s.write("attract_%s.txt" % key, script.text())], name="attract_" + key)
        expect(game.wait_exit(300) == 0, "the scripted run ends with code 0")
        last = game.status()
        expect(last.get("screen") == "TitlePage_Menu" and last.get("game") == "0",
               "a press of %s during the attract game gives back the title page (%s)" % (key, last))


hoop_e2e.main(check)
