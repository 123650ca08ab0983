# e2e-timeout: 240
"""The user's online leagues: signed in to the loopback service, the program asks for the user's
leagues, and the service's sample league (its description, members, rosters, settings and
schedule) arrives in the client's league store; the program says how many leagues the user has."""
import time

import hoop_e2e
from hoop_e2e import expect


def check(s):
    port, log = hoop_e2e.start_online_service(s)
    hoop_e2e.online_settings(s, "player", ["ONLINE_SERVICE_ADDRESS = 127.0.0.1", "ONLINE_SERVICE_PORT = %d" % port,
                                           "ONLINE_PASS_PHRASE = " + hoop_e2e.ONLINE_PHRASE])
    game = s.start(None, args=["-frames", "10000000"])
    said = "online: the user's leagues: 1"
    deadline = time.monotonic() + 60
    while time.monotonic() < deadline and said not in game.output():
        expect(game.running(), "the program runs (%s)" % game.output()[-400:])
        time.sleep(0.5)
    text = hoop_e2e.service_log(log)
    hoop_e2e.log("service log:\n" + text)
    expect(said in game.output(), "the sample league reached the program (%s)" % game.output()[-400:])
    expect("recv 9/5 0" in text, "the program asked for the user's leagues once signed in")
    for reply in ("send 9/9", "send 9/8", "send 9/10", "send 9/7", "send 9/6", "send 9/2"):
        expect(reply in text, "the service answered with %s" % reply)
    expect(game.running(), "the program runs on")


hoop_e2e.main(check)
