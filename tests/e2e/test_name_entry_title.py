"""The name entry says what it asks for: a new player who leaves the title page sees the keyboard's
title, "Name your new profile", over the keys (the entry showed a bare keyboard and a proposed
name, and nothing said what the name was for)."""
import hoop_e2e
from hoop_e2e import expect


def check(s):
    d = s.display()
    game = s.start(d)
    hoop_e2e.leave_title(game, d)
    game.wait_status(15, screen="StartupMenu")
    game.wait_frames(15, 10)
    picture = d.screenshot("name-entry")
    ok, words = hoop_e2e.reads(s, picture, "title", (200, 10, 880, 50), "Name your new profile", face="bold", line=28.0)
    expect(ok, "the name entry's title reads over the keys (%s)" % words)


hoop_e2e.main(check)
