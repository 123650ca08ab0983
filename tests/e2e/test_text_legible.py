"""The legal screen's notice is legible text: cut from the screen, it reads as the sample fonts'
typeface sets it at the size the screen shows (12-pixel lines), letter by letter, not as blocks."""
import os
import subprocess
import time

import hoop_e2e
from hoop_e2e import expect

NOTICE = "A simulated league. Every name is made up."


def judge(s, picture, name, box, face, line, text):
    """Runs the text judge on the box (x, y, width, height) of the picture; its verdict line."""
    cut = s.path(name + ".pgm")
    x, y, w, h = box
    subprocess.run(["convert", picture, "-crop", "%dx%d+%d+%d" % (w, h, x, y), "+repage", "-colorspace", "Gray",
                    "-depth", "8", cut], check=True)
    tool = os.path.join(os.path.dirname(s.program), "tests", "e2e_text_match")
    result = subprocess.run([tool, cut, face, str(line), text], capture_output=True, text=True)
    hoop_e2e.log("%s: %s%s" % (name, result.stdout.strip(), result.stderr.strip()))
    return result.returncode == 0, result.stdout.strip()


def check(s):
    d = s.display()
    game = s.start(d)
    game.wait_status(20, screen="Bootup_Menu")
    # The logo slides in over the first two seconds; the notice stays under it.
    game.wait_frames(10, 3)
    time.sleep(2.5)
    picture = d.screenshot("legal")
    ok, verdict = judge(s, picture, "notice", (340, 335, 600, 40), "regular", 12, NOTICE)
    expect(ok, "the notice under the logo reads as its text in the typeface (%s)" % verdict)


hoop_e2e.main(check)
