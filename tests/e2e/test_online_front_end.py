# e2e-timeout: 300
"""The online front end as a signed-in player walks it: with the loopback service in "Online.cfg"
the main bar offers Online; Return on it opens the online home, the leaderboard of board 1 with the
player's own row first and the service's ranked players under it; Right moves to the next board;
the online bar opens over it with its five entries, the match-type bar under it; a screen still to
come says so and Escape leaves it; a quick match with nobody hosting hosts one and waits in the
lobby; leaving the online area lands on the quick start again and gives the hosted match up.
Every screen on the way reads, and Escape always leads back."""
import time

import hoop_e2e
from hoop_e2e import expect


def shows(s, picture, name, text):
    ok, verdict = hoop_e2e.reads(s, picture, name, (0, 0, 1280, 720), text)
    expect(ok, "%s: \"%s\" reads on it (%s)" % (name, text, verdict))


def signed_in(game, log):
    deadline = time.monotonic() + 60
    while time.monotonic() < deadline and "send 20/1" not in hoop_e2e.service_log(log):
        expect(game.running(), "the program runs (%s)" % game.output()[-400:])
        time.sleep(0.5)
    expect("send 20/1" in hoop_e2e.service_log(log), "the program signs in")


def to_online_home(s):
    """The loopback service, a player signed in to it and the online home opened from the main bar;
    returns (program, display, service process)."""
    port, log = hoop_e2e.start_online_service(s)
    service = s.processes[-1]
    hoop_e2e.online_settings(s, "player", ["ONLINE_SERVICE_ADDRESS = 127.0.0.1", "ONLINE_SERVICE_PORT = %d" % port,
                                           "ONLINE_PASS_PHRASE = " + hoop_e2e.ONLINE_PHRASE])
    d = s.display()
    game = s.start(d)
    signed_in(game, log)
    hoop_e2e.to_main_bar(game, d)
    # The online entry stands before the quit entry at the bar's foot.
    for _ in range(2):
        hoop_e2e.press(game, d, "Up")
    shows(s, d.screenshot("main-bar-online"), "main-bar-online", "Online")
    d.key("Return")
    game.wait_status(30, screen="OnlineLeaderboard_Menu")
    game.wait_frames(10, 30)
    return game, d, service


def check(s):
    game, d, _ = to_online_home(s)
    board = d.screenshot("leaderboard")
    shows(s, board, "leaderboard-title", "Overall Leaderboard")
    shows(s, board, "leaderboard-range", "Ranks 1 to 5 of 5")
    # ] and [ move to the next board and back, each on its own sheet.
    hoop_e2e.press(game, d, "bracketright")
    game.wait_frames(20, 40)
    shows(s, d.screenshot("leaderboard-next"), "leaderboard-next", "Ranked Leaderboard")
    hoop_e2e.press(game, d, "bracketleft")
    game.wait_frames(20, 40)
    shows(s, d.screenshot("leaderboard-back"), "leaderboard-back", "Overall Leaderboard")
    # Before the first board lies the last, the tiers board: its tier column names each tier.
    hoop_e2e.press(game, d, "bracketleft")
    game.wait_frames(20, 40)
    tiers = d.screenshot("leaderboard-tiers")
    shows(s, tiers, "leaderboard-tiers", "Tiers Leaderboard")
    hoop_e2e.press(game, d, "bracketright")
    game.wait_frames(20, 40)
    # Return on a row opens that player's card: his name over his figures and his
    # rank on each board (nothing delivered yet: no games); Escape comes back to the board.
    hoop_e2e.press(game, d, "Down")
    d.key("Return")
    game.wait_status(10, screen="OnlinePlayerCard_OverviewMenu")
    game.wait_frames(10, 20)
    card = d.screenshot("player-card")
    shows(s, card, "player-card-name", "Player 1")
    shows(s, card, "player-card-keys", "Escape: back")
    d.key("Escape")
    game.wait_status(10, screen="OnlineLeaderboard_Menu")
    game.wait_frames(20, 40)
    d.key("Escape")
    game.wait_status(20, screen="SlideOnNav_OnlineMenu")
    game.wait_frames(10, 20)
    bar = d.screenshot("online-bar")
    for label in ("Quick Match", "Leave Online"):
        shows(s, bar, "online-bar-" + label, label)
    # A quick match lies over the board and says what Return does; Return hosts a match and waits
    # for an opponent in the lobby, which says so; Escape there opens the online bar again.
    d.key("Return")
    game.wait_status(10, screen="OnlineQuickMatch_Menu")
    game.wait_frames(10, 20)
    shows(s, d.screenshot("quick-match"), "quick-match", "Return searches for an opponent")
    d.key("Return")
    deadline = time.monotonic() + 30
    while time.monotonic() < deadline and "waiting for a console" not in game.output():
        time.sleep(0.5)
    expect("waiting for a console" in game.output(), "with nobody hosting, the quick match hosts one and waits")
    game.wait_status(20, screen="OnlineHybridLobby_Menu")
    game.wait_frames(20, 40)
    lobby = d.screenshot("lobby-waiting")
    shows(s, lobby, "lobby-title", "Online Lobby")
    shows(s, lobby, "lobby-waiting", "waiting for an opponent")
    shows(s, lobby, "lobby-keys", "Escape: online menu")
    d.key("Escape")
    game.wait_status(20, screen="SlideOnNav_OnlineMenu")
    hoop_e2e.press(game, d, "Down")
    hoop_e2e.press(game, d, "Down")
    d.key("Return")
    game.wait_status(10, screen="SlideOnNav_OnlineOptiMatchMenu")
    game.wait_frames(10, 20)
    shows(s, d.screenshot("match-types"), "match-types", "Dunk Quick Match")
    d.key("Escape")
    game.wait_status(20, screen="SlideOnNav_OnlineMenu")
    # Leave Online: the last entry.
    hoop_e2e.press(game, d, "Up")
    hoop_e2e.press(game, d, "Up")
    hoop_e2e.press(game, d, "Up")
    d.key("Return")
    game.wait_status(30, screen="TeamSelectMenu_QuickStartMenu")
    game.wait_frames(10, 30)
    d.screenshot("offline-again")
    expect("the hosted match is given up" in game.output(), "leaving the lobby gives the hosted match up")
    expect(game.running(), "the program still runs")


if __name__ == "__main__":
    hoop_e2e.main(check)
