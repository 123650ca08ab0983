# e2e-timeout: 240
"""The service goes away under the online area: a signed-in player on the online home (the
leaderboard) loses the connection when the loopback service stops, and the program leaves the
online screens for the title page instead of keeping a screen that can no longer be served."""
import hoop_e2e
from hoop_e2e import expect
from test_online_front_end import to_online_home


def check(s):
    game, d, service = to_online_home(s)
    game.wait_frames(20, 40)
    service.terminate()
    service.wait(10)
    game.wait_status(60, screen="TitlePage_Menu")
    game.wait_frames(20, 30)
    expect(hoop_e2e.spread(d.screenshot("title-again")) > 0.02, "the title page is drawn again")
    expect(game.running(), "the program still runs")


if __name__ == "__main__":
    hoop_e2e.main(check)
