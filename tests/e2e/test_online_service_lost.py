# e2e-timeout: 240
"""The service goes away under the online area: a signed-in player on the online home (the
leaderboard) loses the connection when the loopback service stops, and the program leaves the
online screens for the title page instead of keeping a screen that can no longer be served."""
import hoop_e2e
from hoop_e2e import expect
from test_online_front_end import signed_in


def check(s):
    port, log = hoop_e2e.start_online_service(s)
    service = s.processes[-1]
    hoop_e2e.online_settings(s, "player", ["ONLINE_SERVICE_ADDRESS = 127.0.0.1", "ONLINE_SERVICE_PORT = %d" % port,
                                           "ONLINE_PASS_PHRASE = " + hoop_e2e.ONLINE_PHRASE])
    d = s.display()
    game = s.start(d)
    signed_in(game, log)
    hoop_e2e.to_main_bar(game, d)
    for _ in range(2):
        hoop_e2e.press(game, d, "Up")
    d.key("Return")
    game.wait_status(30, screen="OnlineLeaderboard_Menu")
    game.wait_frames(20, 40)
    service.terminate()
    service.wait(10)
    game.wait_status(60, screen="TitlePage_Menu")
    game.wait_frames(20, 30)
    expect(hoop_e2e.spread(d.screenshot("title-again")) > 0.02, "the title page is drawn again")
    expect(game.running(), "the program still runs")


if __name__ == "__main__":
    hoop_e2e.main(check)
