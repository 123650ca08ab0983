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
    game.wait_for(30, lambda st: st.get("bar", "0") == "0", "the message bar closed")
    d.key("Return")  # the new file
    game.wait_frames(30, 30)
    shot(s, d, "save-name")
    d.key("Return")  # the offered name
    game.wait_frames(30, 60)
    shot(s, d, "saved")
    files = hoop_e2e.saved_files(s, "Street Roster1.SRO")
    expect("Street Roster1.SRO" in files, "the download was saved as a file of its own (%s)" % files)
    shot(s, d, "before-escape")
    d.key("Return")  # the saved message's OK
    game.wait_frames(10, 30)
    hoop_e2e.press_until(game, d, "Escape", 10, ("ContentDownloadMenu_TopContent",))
    game.wait_frames(30, 30)
    shot(s, d, "back-on-list")
    d.key("Escape")
    game.wait_status(10, screen="SlideOnNav_M4ShareMenu_RosterDownload")
    game.wait_frames(10, 10)
    shot(s, d, "bar-again")
    for _ in range(5):
        hoop_e2e.press(game, d, "Down")
    d.key("Return")
    game.wait_status(10, screen="ContentMyDownloadMenu")
    game.wait_frames(30, 30)
    shot(s, d, "my-downloads")
    d.key("Return")  # the roster
    game.wait_frames(10, 30)
    shot(s, d, "mine-popup")
    d.key("Return")  # rate
    game.wait_frames(10, 30)
    shot(s, d, "rating-popup")
    for _ in range(4):
        hoop_e2e.press(game, d, "Down")
    d.key("Return")  # five stars
    game.wait_frames(10, 30)
    shot(s, d, "rated")
    expect("rated 5" in hoop_e2e.service_log(log), "the rating went to the service")
    d.key("Escape")
    game.wait_status(10, screen="SlideOnNav_M4ShareMenu_RosterDownload")
    d.key("Escape")
    game.wait_frames(10, 20)
    game.wait_status(10, screen="SlideOnNav_RosterMenu")
    shot(s, d, "after-bar")
    # The upload: the rosters bar's entry above the download, the user's saved roster files.
    hoop_e2e.press(game, d, "Up")
    d.key("Return")
    game.wait_status(10, screen="ContentUploadMenu")
    game.wait_frames(30, 30)
    shot(s, d, "upload-list")
    d.key("Return")  # the first file, loaded before the keyboard for its title opens
    game.wait_frames(60, 150)
    shot(s, d, "upload-name")
    # The offered title, once the keyboard takes keys.
    for _ in range(6):
        if "upload" in hoop_e2e.service_log(log):
            break
        d.key("Return")
        game.wait_frames(30, 60)
    deadline = time.monotonic() + 60
    while time.monotonic() < deadline and "stored item" not in hoop_e2e.service_log(log):
        time.sleep(0.5)
    game.wait_frames(10, 30)
    shot(s, d, "uploaded")
    expect("was loaded" not in game.output(), "the file goes to the service, not into the game")
    expect("stored item" in hoop_e2e.service_log(log), "the service holds the upload (%s)" % hoop_e2e.service_log(log)[-300:])
    d.key("Return")  # the message's OK
    game.wait_frames(10, 30)
    hoop_e2e.press_until(game, d, "Escape", 10, ("SlideOnNav_RosterMenu",))
    shot(s, d, "rosters-bar-again")
    out = game.output()
    expect("text not found" not in out, "every text of the content screens is in the sample bank (%s)"
           % [l for l in out.split("\n") if "text not found" in l][:5])


hoop_e2e.main(check)
