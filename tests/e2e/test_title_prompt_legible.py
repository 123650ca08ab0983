"""The title page's prompt reads from the sofa: found below the page's picture, it reads as "Press
Enter to start" set by the sample fonts' typeface in 28-pixel lines, letter by letter (it was set in
the legal notice's 12-pixel lines; the notice keeps them, as e2e_text_legible reads)."""
import os
import subprocess
import time

import hoop_e2e
from hoop_e2e import expect

PROMPT = "Press Enter to start"


def check(s):
    d = s.display()
    game = s.start(d)
    hoop_e2e.to_title(game, d)
    game.wait_frames(10, 10)
    # The prompt blinks, a second on and a second off: one of pictures half a second apart shows it.
    verdicts = []
    for n in range(5):
        picture = d.screenshot("title-%d" % n)
        # Below the picture the page is its night-blue field: levelled to black, the prompt is the ink.
        cut = s.path("prompt-%d.pgm" % n)
        subprocess.run(["convert", picture, "-crop", "1280x400+0+320", "+repage", "-colorspace", "Gray", "-auto-level",
                        "-depth", "8", cut], check=True)
        tool = os.path.join(os.path.dirname(s.program), "tests", "e2e_text_match")
        result = subprocess.run([tool, cut, "regular", "28", PROMPT, "find"], capture_output=True, text=True)
        hoop_e2e.log("the prompt: %s%s" % (result.stdout.strip(), result.stderr.strip()))
        verdicts.append(result.stdout.strip())
        if result.returncode == 0:
            return
        time.sleep(0.5)
    expect(False, "the title page's prompt reads as \"%s\" (%s)" % (PROMPT, verdicts))


hoop_e2e.main(check)
