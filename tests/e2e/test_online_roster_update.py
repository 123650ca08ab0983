# e2e-timeout: 300
"""The official roster update as a player takes it: signed in to the loopback service, the rosters
bar's download bar opens the official update's list, which shows the service's update with its
date and downloads; downloading it puts it in the live roster (a message says so) and offers the
save screen; Escape comes back to the list and to the bar."""
import time

import hoop_e2e
from hoop_e2e import expect

ROSTER_DOWNLOAD = 7  # the rosters bar's download entry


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
    hoop_e2e.to_main_bar(game, d)
    hoop_e2e.to_options_bar(game, d)
    d.key("Return")
    game.wait_status(10, screen="SlideOnNav_RosterMenu")
    game.wait_frames(10, 10)
    for _ in range(ROSTER_DOWNLOAD):
        hoop_e2e.press(game, d, "Down")
    d.key("Return")
    game.wait_status(10, screen="SlideOnNav_M4ShareMenu_RosterDownload")
    game.wait_frames(10, 10)
    d.key("Return")  # the official update, the bar's first entry
    game.wait_status(15, screen="ContentDownloadMenu_RosterDownload")
    game.wait_frames(30, 60)
    listed = d.screenshot("update-list")
    ok, words = hoop_e2e.reads(s, listed, "title", (200, 80, 600, 40), "Official Roster Update")
    expect(ok, "the list's title names the update (%s)" % words)
    d.key("Return")  # the update
    game.wait_frames(10, 30)
    d.screenshot("update-popup")
    d.key("Return")  # download
    deadline = time.monotonic() + 60
    while time.monotonic() < deadline and game.status().get("screen") != "MemoryCardMenu_SaveSharedContent":
        d.screenshot("update-applied")
        d.key("Return")  # the message that the update is in use
        game.wait_frames(10, 30)
    game.wait_status(10, screen="MemoryCardMenu_SaveSharedContent")
    game.wait_frames(30, 30)
    d.screenshot("update-save")
    hoop_e2e.press_until(game, d, "Escape", 10, ("ContentDownloadMenu_RosterDownload",))
    game.wait_frames(30, 30)
    d.screenshot("update-list-again")
    hoop_e2e.press_until(game, d, "Escape", 10, ("SlideOnNav_M4ShareMenu_RosterDownload",))
    out = game.output()
    expect("text not found" not in out, "every text of the update's screens is in the sample bank (%s)"
           % [l for l in out.split("\n") if "text not found" in l][:5])
    expect("refused" not in out.lower(), "the update loads without a refusal (%s)" % out[-300:])


hoop_e2e.main(check)
