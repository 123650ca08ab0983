# e2e-timeout: 240
"""Online play from the settings file: with the loopback service's address and pass phrase in
"Online.cfg", the program (headless, kept going by "-frames") connects, signs in and stays
connected: the service logs the login, its reply, the three notices asked for once signed in
(the table the online menus read) and a keep-alive 15 s later. Without a pass
phrase the program says online play is off and runs as before, and the service hears nothing."""
import time

import hoop_e2e
from hoop_e2e import expect


def check(s):
    port, log = hoop_e2e.start_online_service(s)
    hoop_e2e.online_settings(s, "offline", ["ONLINE_SERVICE_ADDRESS = 127.0.0.1", "ONLINE_SERVICE_PORT = %d" % port])
    offline = s.start(None, user="offline", args=["-frames", "2000"])
    expect(offline.wait_exit(60) == 0, "without a pass phrase the program runs and ends as before")
    expect("no pass phrase in Online.cfg; online play is off" in offline.output(), "it says online play is off")
    expect("recv" not in hoop_e2e.service_log(log), "the service heard nothing")

    hoop_e2e.online_settings(s, "player", ["ONLINE_SERVICE_ADDRESS = 127.0.0.1", "ONLINE_SERVICE_PORT = %d" % port,
                                           "ONLINE_PASS_PHRASE = " + hoop_e2e.ONLINE_PHRASE])
    game = s.start(None, args=["-frames", "10000000"])
    deadline = time.monotonic() + 60
    while time.monotonic() < deadline and "recv 10/1" not in hoop_e2e.service_log(log):
        expect(game.running(), "the program runs (%s)" % game.output()[-400:])
        time.sleep(0.5)
    text = hoop_e2e.service_log(log)
    hoop_e2e.log("service log:\n" + text)
    expect("recv 20/1 12" in text and "send 20/1" in text, "the program logs in and the service answers")
    expect(text.count("recv 15/2 4") == 3 and text.count("send 15/2") == 3, "the three notices are asked for and answered")
    expect("recv 10/1 0" in text, "a keep-alive follows while it stays connected")
    expect("closed" not in text, "the connection stays up")
    expect(game.running(), "the program still runs")


hoop_e2e.main(check)
