"""The sample game folder the program runs on stays small: its data files (archives, banks,
tables: every file of the program's folder but the program, its build's own files and the
libraries it was linked from) together hold less than 64 MiB, the models, the announcers'
speech and the crowd's sounds with them. No game runs."""
import os

import hoop_e2e
from hoop_e2e import expect

LIMIT = 64 * 1024 * 1024
# What the build leaves beside the program that is no part of the game's folder.
NOT_DATA = (".a", ".ninja", ".ninja_log", ".ninja_deps", ".cmake", ".json")


def check(s):
    folder = os.path.dirname(s.program)
    files = [f for f in os.listdir(folder) if os.path.isfile(os.path.join(folder, f))]
    data = [f for f in files if os.path.join(folder, f) != s.program and not f.endswith(NOT_DATA) and f != "CMakeCache.txt"]
    expect(any(f.endswith(".iff") for f in data), "the folder holds the game's archives")
    total = sum(os.path.getsize(os.path.join(folder, f)) for f in data)
    hoop_e2e.log("the sample folder: %d files, %.1f MiB" % (len(data), total / 1048576.0))
    expect(total < LIMIT, "the sample folder holds %.1f MiB, less than 64 MiB" % (total / 1048576.0))


hoop_e2e.main(check)
