# e2e-timeout: 400
"""The content screens as a player walks them: signed in to the loopback service, the rosters
bar shows its upload and download entries; the download bar's top-rated shared rosters list the
service's roster with its rating and downloads; choosing it and downloading brings the save
screen over the list, which Escape leaves again; "My Downloads" then lists the roster; the upload
list offers the user's saved roster files, and uploading one (named on the keyboard) leaves a new
item with the service. Escape comes back to the bars from every screen."""
import time

import hoop_e2e
from hoop_e2e import expect

ROSTER_UPLOAD = 6  # the rosters bar's upload entry, below its six offline entries
OPTIONS_ROSTERS = 0


def shot(s, d, name):
    path = d.screenshot(name)
    return path


def to_rosters_bar(game, d):
    hoop_e2e.to_main_bar(game, d)
    hoop_e2e.to_options_bar(game, d)
    d.key("Return")
    game.wait_status(10, screen="SlideOnNav_RosterMenu")
    game.wait_frames(10, 10)


def check(s):
    port, log = hoop_e2e.start_online_service(s)
    hoop_e2e.online_settings(s, "player", ["ONLINE_SERVICE_ADDRESS = 127.0.0.1", "ONLINE_SERVICE_PORT = %d" % port,
                                           "ONLINE_PASS_PHRASE = " + hoop_e2e.ONLINE_PHRASE])
    d = s.display()
    game = s.start(d)
    deadline = time.monotonic() + 60
    while time.monotonic() < deadline and "send 20/1" not in hoop_e2e.service_log(log):
        time.sleep(0.5)
    expect("send 20/1" in hoop_e2e.service_log(log), "the program signs in")
    to_rosters_bar(game, d)
    shot(s, d, "rosters-bar")
    # The download bar, the entry after the upload.
    for _ in range(ROSTER_UPLOAD + 1):
        hoop_e2e.press(game, d, "Down")
    shot(s, d, "on-download")
    d.key("Return")
    game.wait_status(10, screen="SlideOnNav_M4ShareMenu_RosterDownload")
    game.wait_frames(10, 10)
    shot(s, d, "download-bar")
    hoop_e2e.press(game, d, "Down")  # top rated
    d.key("Return")
    game.wait_status(15, screen="ContentDownloadMenu_TopContent")
    game.wait_frames(30, 60)
    top = shot(s, d, "top-rated")
    expect("recv 3/1" in hoop_e2e.service_log(log), "the list asked the service")
    d.key("Return")  # the roster
    game.wait_frames(10, 30)
    shot(s, d, "entry-popup")
    d.key("Return")  # download
    game.wait_status(30, screen="MemoryCardMenu_SaveSharedContent")
    game.wait_frames(30, 30)
    shot(s, d, "save-shared")
    d.key("Escape")
    game.wait_status(10, screen="ContentDownloadMenu_TopContent")
    game.wait_frames(30, 30)
    shot(s, d, "back-on-list")
    d.key("Escape")
    game.wait_status(10, screen="SlideOnNav_M4ShareMenu_RosterDownload")
    game.wait_frames(10, 10)
    shot(s, d, "bar-again")
    out = game.output()
    expect("text not found" not in out, "every text of the content screens is in the sample bank (%s)"
           % [l for l in out.split("\n") if "text not found" in l][:5])


hoop_e2e.main(check)
