"""Two programs play each other online, headless: each with its own home folder and an
"Online.cfg" naming the loopback service, each walked as a player to the quick-start team
selection (the host with quarters of one minute, whose pad then steers its player a while).
There "-onlinematch host" hosts a match and waits; "-onlinematch join" finds it by a search and
joins it. Both start the online game in its game session, play it in lock-step to its end (both
say the same input hash every 600 lock-step frames and at the end, after the same number of
frames, with the same final score), leave it and come back to the team selection with the game
unloaded. On the way both write the final box score and the state hash (-onlineresult), alike;
the host reports the result, which the service keeps once; both meet in the post-game lobby, each
ready, and leave it. The service logs the hosted game, the search and the withdrawal."""
# e2e-timeout: 900
import os
import re

import hoop_e2e
from hoop_e2e import expect


def lines(output, prefix):
    return [line for line in output.splitlines() if line.startswith(prefix)]


def check(s):
    port, log = hoop_e2e.start_online_service(s)
    host, joiner = hoop_e2e.start_online_match(s, port, steer=True)
    programs = [host, joiner]
    seen = {p.name: [] for p in programs}
    hoop_e2e.follow(host, 840, lambda st: not host.running() and not joiner.running())
    for p in programs:
        code = p.wait_exit(60)
        expect(code == 0, "%s ends by its script's quit (code %s): %s" % (p.name, code, p.output()[-1500:]))
    out = {p.name: p.output() for p in programs}
    for name, text in out.items():
        hoop_e2e.log("%s said:\n%s" % (name, "\n".join(lines(text, "online: "))))
    expect("online: match hosted; waiting for a console to join" in out["console1"], "the host hosts the match")
    expect("online: joined the hosted match" in out["console2"], "the other finds and joins it")
    for name, text in out.items():
        expect("online: two consoles in the game session; the online game starts" in text, "%s starts the online game" % name)
        expect(re.search(r"online: the online game is over after \d+ lock-step frames", text), "%s plays it to its end" % name)
    hashes = [lines(out[p.name], "online: lock-step frame ") for p in programs]
    expect(len(hashes[0]) >= 5, "a game of four one-minute quarters runs thousands of lock-step frames (%d)" % len(hashes[0]))
    common = min(len(hashes[0]), len(hashes[1]))
    expect(hashes[0][:common] == hashes[1][:common], "both consoles applied the same input in every frame")
    ends = [lines(out[p.name], "online: the online game is over") for p in programs]
    expect(ends[0] == ends[1], "both ended on the same frame with the same input (%s / %s)" % (ends[0], ends[1]))
    games = [[st for st in p.log() if st.get("game") == "1"] for p in programs]
    for p, in_game in zip(programs, games):
        expect(in_game and max(int(st.get("period", "0")) for st in in_game) >= 4, "%s plays four periods" % p.name)
    expect(games[0][-1].get("score") == games[1][-1].get("score"),
           "one game on both consoles: the same final score (%s / %s)" % (games[0][-1].get("score"), games[1][-1].get("score")))
    results = []
    for p in programs:
        path = s.path(p.name + ".result")
        expect(os.path.exists(path), "%s wrote its result file" % p.name)
        with open(path) as f:
            results.append(f.read())
    hoop_e2e.log("results:\n" + results[0])
    expect(results[0] == results[1], "both consoles end with the same box score and state hash:\n%s\n%s" % tuple(results))
    expect(len(re.findall(r"online: box score (home|away) points \d+", results[0])) == 2 and "online: state hash " in results[0],
           "the result holds both sides' box scores and the state hash")
    points = [int(n) for n in re.findall(r"box score \w+ points (\d+)", results[0])]
    expect("%d-%d" % tuple(points) == games[0][-1].get("score"), "the box score's points are the final score (%s)" % points)
    for name, text in out.items():
        expect("online: post-game lobby: 2 of 2 consoles ready; leaving it" in text, "%s meets the other in the post-game lobby" % name)
    expect("online: the result went to the service" in out["console1"], "the host reports the result")
    expect("online: the result went" not in out["console2"], "the other console does not")
    for p in programs:
        last = p.status()
        expect(last.get("screen") == "TeamSelectMenu_QuickStartMenu" and last.get("game") == "0",
               "%s is back on the team selection with the game unloaded (%s)" % (p.name, last))
    service = hoop_e2e.service_log(log)
    expect("recv 13/1" in service and "recv 13/4" in service, "the service saw the game hosted and searched for")
    kept = re.findall(r"^result \d+: game \w+, user \d+ against \d+, (\d+)-(\d+) after (\d+) periods$", service, re.M)
    expect(len(kept) == 1, "the service keeps one result (%s)" % kept)
    expect(kept and [int(kept[0][0]), int(kept[0][1])] == points, "the kept result is the game's score (%s / %s)" % (kept, points))


hoop_e2e.main(check)
