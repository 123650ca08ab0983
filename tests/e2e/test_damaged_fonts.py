"""A game folder whose fonts.iff a user replaced with damaged fonts (glyph pages of impossible
sizes): the program names the refusal, keeps running, and shows its texts in the debug font, so
the legal screen's notice and the title page still show text."""
import os
import shutil
import subprocess
import time

import hoop_e2e
from hoop_e2e import expect

REFUSAL = "font: a glyph page is not a power-of-two page"


def ink(s, picture, name, box):
    """The share of the box's pixels lighter than mid grey."""
    cut = s.path(name + ".txt")
    x, y, w, h = box
    out = subprocess.run(["convert", picture, "-crop", "%dx%d+%d+%d" % (w, h, x, y), "+repage", "-colorspace", "Gray",
                          "-threshold", "50%", "-format", "%[fx:mean]", "info:"], capture_output=True, text=True, check=True)
    return float(out.stdout.strip() or 0)


def check(s):
    # The game folder is the program's own: a copy of the program among links to the build's
    # files, with the damaged fonts in place of the sample ones.
    source = os.path.dirname(os.path.abspath(s.program))
    folder = s.path("folder")
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    for entry in os.listdir(source):
        if entry in ("fonts.iff", os.path.basename(s.program), "e2e", "Testing"):
            continue
        os.symlink(os.path.join(source, entry), os.path.join(folder, entry))
    program = os.path.join(folder, os.path.basename(s.program))
    shutil.copy2(s.program, program)
    tool = os.path.join(source, "tests", "e2e_damage_fonts")
    subprocess.run([tool, os.path.join(folder, "fonts.iff")], check=True)
    s.program = program

    d = s.display()
    game = s.start(d)
    game.wait_status(30, screen="Bootup_Menu")
    game.wait_frames(10, 3)
    time.sleep(2.5)
    picture = d.screenshot("legal")
    expect(REFUSAL in game.output(), "the program names the damaged fonts it refuses")
    # The notice under the logo, in the debug font: ink where the text stands.
    share = ink(s, picture, "notice", (340, 335, 600, 40))
    hoop_e2e.log("the notice's ink: %.3f of its box" % share)
    expect(share > 0.01, "the legal screen's notice is drawn in the debug font (%.3f of its box lit)" % share)
    hoop_e2e.to_title(game, d)
    expect(game.running(), "the program runs on to the title page")


hoop_e2e.main(check)
