"""The profile name entry shows where typing goes: the proposed name stands marked under its text,
and a thin cursor blinks just after the last character, in the field's own line; once a letter
replaces the proposal the mark goes and the cursor follows the typed text."""
import subprocess
import time

import hoop_e2e
from hoop_e2e import expect

FIELD = (205, 465, 870, 60)  # the text field's plate under the keys


def changes(s, pictures, name):
    """The box (x, y, width, height) on the screen within which the field's pictures differ, or None."""
    x, y, w, h = FIELD
    boxes = []
    first = hoop_e2e.crop(pictures[0], s.path(name + "-0.png"), FIELD)
    for n, picture in enumerate(pictures[1:], 1):
        other = hoop_e2e.crop(picture, s.path("%s-%d.png" % (name, n)), FIELD)
        out = subprocess.run(["convert", first, other, "-compose", "difference", "-composite", "-colorspace", "Gray",
                              "-threshold", "25%", "-format", "%@", "info:"], capture_output=True, text=True,
                             check=True).stdout.strip()
        bw, _, rest = out.partition("x")
        bh, ox, oy = rest.replace("-", "+-").split("+")[:3] if rest else ("0", "0", "0")
        if int(bw) > 0 and int(bh) > 0 and not (int(bw) == w and int(bh) == h):
            boxes.append((int(ox), int(oy), int(ox) + int(bw), int(oy) + int(bh)))
    if not boxes:
        return None
    left, top = min(b[0] for b in boxes), min(b[1] for b in boxes)
    right, bottom = max(b[2] for b in boxes), max(b[3] for b in boxes)
    return (x + left, y + top, right - left, bottom - top)


def text_right(s, picture, name):
    """The right edge on the screen of the field's white text."""
    cut = hoop_e2e.crop(picture, s.path(name + "-text.png"), FIELD)
    out = subprocess.run(["convert", cut, "-colorspace", "Gray", "-threshold", "85%", "-format", "%@", "info:"],
                         capture_output=True, text=True, check=True).stdout.strip()
    w, _, rest = out.partition("x")
    return FIELD[0] + int(rest.split("+")[1]) + int(w)


def marked(picture, x):
    """Whether the field is marked at x, just above the text's capitals."""
    r, g, b = hoop_e2e.colour_at(picture, x, 476, size=2)
    return b > 90 and b > r + 40


def blink(s, game, d, name):
    """Pictures of the field over one and a half blinks."""
    pictures = []
    for n in range(10):
        pictures.append(d.screenshot("%s%d" % (name, n)))
        time.sleep(0.08)
    return pictures


def check(s):
    d = s.display()
    game = s.start(d)
    hoop_e2e.leave_title(game, d)
    game.wait_frames(15, 20)
    proposed = blink(s, game, d, "proposed")
    box = changes(s, proposed, "proposed")
    hoop_e2e.log("the proposal's field changes within %s" % (box,))
    expect(box is not None, "a cursor blinks in the name field")
    expect(box[2] <= 12, "what blinks is a thin cursor, not the text (%s)" % (box,))
    # The proposal's mark: the bars' blue under the proposed text.
    expect(marked(proposed[0], 600) and marked(proposed[0], 680), "the proposed name stands marked")
    d.key("z")
    game.wait_frames(10, 10)
    typed = blink(s, game, d, "typed")
    ok, verdict = hoop_e2e.reads(s, typed[0], "typed", FIELD, "z", "bold", 28)
    expect(ok, "the typed letter replaced the proposal (%s)" % verdict)
    expect(not marked(typed[0], 600), "the mark goes with the proposal")
    box = changes(s, typed, "typed")
    hoop_e2e.log("the typed field changes within %s" % (box,))
    expect(box is not None and box[2] <= 12, "the cursor blinks after the typed text (%s)" % (box,))
    # The cursor fades in over each blink: the text's own edge is where it ends with the cursor faint.
    right = min(text_right(s, picture, "typed%d" % n) for n, picture in enumerate(typed))
    expect(right - 4 <= box[0] <= right + 12, "the cursor stands just after the last letter (text ends at %d, cursor %s)"
           % (right, box))
    expect(FIELD[1] < box[1] and box[1] + box[3] < FIELD[1] + FIELD[3], "in the field's line")


hoop_e2e.main(check)
