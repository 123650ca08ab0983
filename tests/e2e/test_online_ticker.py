# e2e-timeout: 240
"""The online ticker in the program: signed in to the loopback service, the program starts its
ticker, asks for the subscriptions, then for the live items under them, and the ticker holds the
service's three live items."""
import time

import hoop_e2e
from hoop_e2e import expect


def check(s):
    port, log = hoop_e2e.start_online_service(s)
    hoop_e2e.online_settings(s, "player", ["ONLINE_SERVICE_ADDRESS = 127.0.0.1", "ONLINE_SERVICE_PORT = %d" % port,
                                           "ONLINE_PASS_PHRASE = " + hoop_e2e.ONLINE_PHRASE])
    game = s.start(None, args=["-frames", "10000000"])
    said = "online: the ticker holds 3 items"
    deadline = time.monotonic() + 60
    while time.monotonic() < deadline and said not in game.output():
        expect(game.running(), "the program runs (%s)" % game.output()[-400:])
        time.sleep(0.5)
    text = hoop_e2e.service_log(log)
    hoop_e2e.log("service log:\n" + text)
    expect(said in game.output(), "the service's live items reached the ticker (%s)" % game.output()[-400:])
    expect("recv 18/1" in text, "the program asked for the subscriptions once signed in")
    expect("recv 18/2" in text, "and for the live items under them")
    expect(game.running(), "the program runs on")


hoop_e2e.main(check)
