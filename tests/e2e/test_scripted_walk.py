"""A scripted walk without a display: the headless window, key events from a script at frame
numbers, the title page reached and the run ended by the script with exit code 0."""
import hoop_e2e
from hoop_e2e import expect

WALK = """\
# Return skips the legal screens; the title page opens a few frames later.
60 Return down
64 Return up
300 quit
"""


def check(s):
    game = s.start(None, args=["-script", s.write("walk.txt", WALK)])
    code = game.wait_exit(60)
    expect(code == 0, "a script's quit ends the program with code 0 (it ended with %d)" % code)
    last = game.status()
    expect(last is not None, "the status line was written at exit")
    expect(last.get("screen") == "TitlePage_Menu", "the walk reached the title page (status %s)" % last)
    expect(int(last.get("frame", 0)) >= 300, "the run lasted until the script's quit frame")

    # The same walk without the key stays on the legal screens: the key did it.
    idle = s.start(None, name="idle", args=["-script", s.write("idle.txt", "300 quit\n")])
    expect(idle.wait_exit(60) == 0, "the idle walk ends with code 0")
    expect(idle.status().get("screen") == "Bootup_Menu", "without the key the legal screens still show")


hoop_e2e.main(check)
