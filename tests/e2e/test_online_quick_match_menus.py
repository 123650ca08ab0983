# e2e-timeout: 400
"""Two signed-in players meet through the online menus: each opens the online area from the main
bar, chooses Quick Match on the online bar and confirms it over the leaderboard; the first finds
nobody hosting, hosts a match and waits in the lobby; the second finds that match hosted, meets
its host's challenge in the lobby, looks at its game options and accepts it; both programs then start the same online game
in its game session."""
import time

import hoop_e2e
from hoop_e2e import expect
from test_online_front_end import signed_in


def to_quick_match(game, d):
    hoop_e2e.to_main_bar(game, d)
    for _ in range(2):
        hoop_e2e.press(game, d, "Up")
    d.key("Return")
    game.wait_status(30, screen="OnlineLeaderboard_Menu")
    game.wait_frames(20, 40)
    d.key("Escape")
    game.wait_status(20, screen="SlideOnNav_OnlineMenu")
    game.wait_frames(10, 20)
    d.key("Return")
    game.wait_status(20, screen="OnlineQuickMatch_Menu")
    game.wait_frames(10, 20)


def said(game, text, timeout):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline and text not in game.output():
        expect(game.running(), "%s runs (%s)" % (game.name, game.output()[-600:]))
        time.sleep(0.5)
    return text in game.output()


def check(s):
    port, log = hoop_e2e.start_online_service(s)
    games = []
    for n in range(2):
        user = "console%d" % (n + 1)
        hoop_e2e.online_settings(s, user, ["ONLINE_SERVICE_ADDRESS = 127.0.0.1", "ONLINE_SERVICE_PORT = %d" % port,
                                           "ONLINE_PASS_PHRASE = " + hoop_e2e.ONLINE_PHRASE])
        d = s.display()
        games.append((s.start(d, user=user), d))
    for game, d in games:
        signed_in(game, log)
    for game, d in games:
        to_quick_match(game, d)
    (host, hd), (joiner, jd) = games
    hd.key("Return")
    expect(said(host, "online: match hosted; waiting for a console to join", 60), "with nobody hosting, the first hosts a match")
    host.wait_status(30, screen="OnlineHybridLobby_Menu")
    host.wait_frames(20, 40)
    hoop_e2e.reads(s, hd.screenshot("host-lobby"), "host-lobby", (0, 0, 1280, 720), "waiting for an opponent")
    # The second finds the match hosted and meets its host in the lobby: the host's challenge is
    # listed, Return on it offers to accept it, and accepting joins the match.
    jd.key("Return")
    joiner.wait_status(60, screen="OnlineHybridLobby_Menu")
    deadline = time.monotonic() + 60
    challenge = False
    while time.monotonic() < deadline and not challenge:
        joiner.wait_frames(20, 40)
        picture = jd.screenshot("joiner-lobby")
        # The banner over the lists reads "Challenges" once one is listed ("No challenges yet"
        # before).
        challenge, verdict = hoop_e2e.reads(s, picture, "joiner-lobby", (200, 92, 500, 30), "Challenges", where=None)
    expect(challenge, "the host's challenge is listed in the second's lobby (%s)" % verdict)
    jd.key("Return")
    joiner.wait_frames(20, 40)
    # The popup asks what to do, accepting first (its bold option lines are not the judge's type).
    ok, verdict = hoop_e2e.reads(s, jd.screenshot("joiner-accept"), "joiner-accept", (0, 0, 1280, 720), "What do you want to do?")
    expect(ok, "Return on the challenge asks what to do with it (%s)" % verdict)
    # Its game options first: they show read-only, and Escape comes back to the lobby.
    hoop_e2e.press(joiner, jd, "Down")
    jd.key("Return")
    joiner.wait_status(20, screen="OnlineGameOptions_ReadOnly")
    joiner.wait_frames(20, 40)
    options = jd.screenshot("joiner-options")
    for text in ("Online Game Options", "Quarter Length"):
        ok, verdict = hoop_e2e.reads(s, options, "joiner-options", (0, 0, 1280, 720), text)
        expect(ok, "the challenge's options read \"%s\" (%s)" % (text, verdict))
    jd.key("Escape")
    joiner.wait_status(20, screen="OnlineHybridLobby_Menu")
    joiner.wait_frames(20, 40)
    jd.key("Return")
    joiner.wait_frames(20, 40)
    jd.key("Return")
    expect(said(joiner, "online: joined the hosted match", 90), "accepting the challenge joins the hosted match")
    for game, d in games:
        expect(said(game, "online: two consoles in the game session; the online game starts", 90), "%s starts the online game" % game.name)
    for game, d in games:
        game.wait_status(120, screen="Game_Menu")
        d.screenshot(game.name + "-game")


if __name__ == "__main__":
    hoop_e2e.main(check)
