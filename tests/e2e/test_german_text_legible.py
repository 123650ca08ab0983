"""A player whose system speaks German reads the menus in German, accented letters drawn: the main
bar's "Straße" and "Speichern und Laden" read as the typeface sets them in the rows' 20-pixel
lines, letter by letter, the sharp s its own glyph."""
import os
import subprocess
import time

import hoop_e2e
from hoop_e2e import expect


def judge(s, picture, name, box, text):
    cut = s.path(name + ".pgm")
    x, y, w, h = box
    subprocess.run(["convert", picture, "-crop", "%dx%d+%d+%d" % (w, h, x, y), "+repage", "-colorspace", "Gray",
                    "-depth", "8", cut], check=True)
    tool = os.path.join(os.path.dirname(s.program), "tests", "e2e_text_match")
    result = subprocess.run([tool, cut, "regular", "20", text], capture_output=True, text=True)
    hoop_e2e.log("%s: %s%s" % (name, result.stdout.strip(), result.stderr.strip()))
    expect(result.returncode == 0, "%s reads as \"%s\" (%s)" % (name, text, result.stdout.strip()))


def check(s):
    d = s.display()
    game = s.start(d, env={"LANG": "de_DE.UTF-8", "LC_ALL": "", "LC_MESSAGES": ""})
    hoop_e2e.to_main_bar(game, d)
    time.sleep(1.0)
    picture = d.screenshot("main-bar")
    judge(s, picture, "main bar row 0", (212, 115, 200, 30), "Stra\u00dfe")
    judge(s, picture, "main bar row 4", (212, 295, 260, 30), "Speichern und Laden")
    # The same row in English would not read as the German: the judge tells the two apart.
    ok = subprocess.run([os.path.join(os.path.dirname(s.program), "tests", "e2e_text_match"), s.path("main bar row 0.pgm"),
                         "regular", "20", "Strasse"], capture_output=True).returncode == 0
    expect(not ok, "the sharp s is drawn as its own letter, not read as \"ss\"")


hoop_e2e.main(check)
