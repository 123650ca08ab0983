# e2e-timeout: 240
"""A shared roster from the online service: signed in to the loopback service, the program (told
"-onlinecontent 1") finds the service's one content item by a search and downloads it, all
1,126,412 bytes in chunks, through the content service into the transfer buffer the save screens
store from (test_online_content_save_screen.py walks on to the save)."""
import os
import time

import hoop_e2e
from hoop_e2e import expect


def item_file(s):
    return os.path.join(os.path.dirname(s.program), "tools", "onlineservice", "content", "SharedRoster.SRO")


def check(s):
    port, log = hoop_e2e.start_online_service(s)
    hoop_e2e.online_settings(s, "player", ["ONLINE_SERVICE_ADDRESS = 127.0.0.1", "ONLINE_SERVICE_PORT = %d" % port,
                                           "ONLINE_PASS_PHRASE = " + hoop_e2e.ONLINE_PHRASE])
    with open(item_file(s), "rb") as f:
        item = f.read()
    game = s.start(None, args=["-onlinecontent", "1", "-frames", "10000000"])
    said = "online: content item 1 downloaded (%d bytes)" % len(item)
    deadline = time.monotonic() + 60
    while time.monotonic() < deadline and said not in game.output():
        expect(game.running(), "the program runs (%s)" % game.output()[-400:])
        time.sleep(0.5)
    hoop_e2e.log("service log:\n" + hoop_e2e.service_log(log))
    expect(said in game.output(), "the program downloads the item (%s)" % game.output()[-400:])
    text = hoop_e2e.service_log(log)
    expect("recv 3/1" in text and "recv 3/2" in text, "a search, then the download, went to the service")
    expect(game.running(), "the program runs on with the download held")


hoop_e2e.main(check)
