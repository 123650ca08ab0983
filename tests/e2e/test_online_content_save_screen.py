# e2e-timeout: 400
"""A shared roster from the online service, saved by the save screens and loaded again: signed in
to the loopback service, the program (told "-onlinecontent 1") finds the service's one content item
by a search and downloads it through the content service into the transfer buffer; the memory
card bar's roster save then writes that download as "Roster1.ROS" (the save screens' download
record): after the save's own header, byte for byte as the service sent it, padded to 32; a second
start loads it at boot as the user's roster, without a word of a damaged file."""
import os
import time

import hoop_e2e
from hoop_e2e import expect

MEMORY = 4  # the memory card bar's row on the main bar
NAME = "Roster1.ROS"


def item_file(s):
    return os.path.join(os.path.dirname(s.program), "tools", "onlineservice", "content", "SharedRoster.SRO")


def check(s):
    port, log = hoop_e2e.start_online_service(s)
    hoop_e2e.online_settings(s, "player", ["ONLINE_SERVICE_ADDRESS = 127.0.0.1", "ONLINE_SERVICE_PORT = %d" % port,
                                           "ONLINE_PASS_PHRASE = " + hoop_e2e.ONLINE_PHRASE])
    with open(item_file(s), "rb") as f:
        item = f.read()
    d = s.display()
    game = s.start(d, args=["-onlinecontent", "1"])
    said = "online: content item 1 downloaded (%d bytes)" % len(item)
    deadline = time.monotonic() + 60
    while time.monotonic() < deadline and said not in game.output():
        expect(game.running(), "the program runs (%s)" % game.output()[-400:])
        time.sleep(0.5)
    hoop_e2e.log("service log:\n" + hoop_e2e.service_log(log))
    expect(said in game.output(), "the program downloads the item (%s)" % game.output()[-400:])
    text = hoop_e2e.service_log(log)
    expect("recv 3/1" in text and "recv 3/2" in text, "a search, then the download, went to the service")

    hoop_e2e.to_main_bar(game, d)
    for _ in range(MEMORY):
        hoop_e2e.press(game, d, "Down")
    d.key("Return")
    game.wait_status(10, screen="SlideOnNav_MemoryCardMenu")
    game.wait_frames(10, 10)
    hoop_e2e.press(game, d, "Down")
    d.key("Return")
    game.wait_status(15, screen="MemoryCardMenu_SaveRoster")
    # The autosave on the way in writes the user's own roster ("HPL Roster") and leaves its notice
    # on the message bar for three seconds.
    game.wait_for(30, lambda st: st.get("bar", "0") == "0", "the message bar closed")
    game.wait_frames(30, 30)
    d.screenshot("save-roster")
    hoop_e2e.press(game, d, "Down")  # the new file
    d.key("Return")
    game.wait_frames(30, 30)
    d.screenshot("name")
    d.key("Return")  # the offered name
    game.wait_frames(30, 30)
    d.screenshot("after-name")
    files = hoop_e2e.saved_files(s, NAME)
    d.screenshot("saved")
    expect(NAME in files, "the roster save wrote a file of its own (%s)" % files)
    saves = os.path.join(s.user("player")["HOME"], hoop_e2e.SAVES_FOLDER)
    with open(os.path.join(saves, NAME), "rb") as f:
        saved = f.read()
    # The save writes its own header word (the file's check) over the first of the eight header
    # bytes; everything after them is the download as it came.
    padded = item + bytes((32 - len(item) % 32) % 32)
    expect(len(saved) == len(padded) and saved[8:] == padded[8:],
           "the file is the download as the service sent it, padded to 32 (%d bytes, %d sent)"
           % (len(saved), len(item)))
    out = game.output()
    expect("text not found" not in out, "every text of the save's screens and prompts is in the sample bank (%s)"
           % [l for l in out.split("\n") if "text not found" in l])
    game.stop()

    again = s.start(d, name="again")
    hoop_e2e.to_team_select(again, d)
    out = again.output()
    expect("damaged" not in out.lower(), "the saved roster loads at boot without a word of damage (%s)" % out[-400:])


hoop_e2e.main(check)
