"""A whole computer game replays its highlights: left alone on the title page, the attract game runs
headless to its final buzzer, and along the way the director's replays of its highlights (made
threes, dunks, blocked shots, field goals at a period's buzzer, late baskets that take the lead;
not every basket) play the recorded frames under their own menu and give the game back, which
plays on to the next period. Every game of seeds 1 to 5 replays at least one highlight. The status
line's replay counter counts the replays that played and ended."""
# e2e-timeout: 900
import hoop_e2e
from hoop_e2e import expect


SEEDS = (1, 2, 3, 4, 5)


def attract_game(s, seed):
    """Runs the attract game of `seed` from the title to its end; returns its statuses in the game,
    the replays counted and its final score."""
    script = hoop_e2e.Script().press("Return").wait("TitlePage_Menu")
    script.wait("Game_Menu").wait("TitlePage_Menu", settle=60).quit()
    game = s.start(None, user="player%d" % seed, args=["-seed", str(seed), "-script", s.write("attract%d.txt" % seed, script.text())])
    hoop_e2e.follow(game, 600, lambda st: st.get("game") == "1")
    hoop_e2e.follow(game, 800, lambda st: st.get("game") == "0")
    expect(game.wait_exit(120) == 0, "the script's quit on the title page ends the run with code 0")
    # The status log: a line each second of game time, so no replay passes unseen.
    in_game = [st for st in game.log() if st.get("game") == "1"]
    expect(in_game, "the attract game ran")
    counts = [int(st.get("replays", "0")) for st in in_game if st.get("replays", "-").isdigit()]
    expect(counts, "the status line counts the replays (%s)" % in_game[-1])
    final = max((hoop_e2e.scores(st) for st in in_game if hoop_e2e.scores(st)), default=(0, 0), key=sum)
    hoop_e2e.log("seed %d: replays played %d over a game of %d-%d" % (seed, max(counts), final[0], final[1]))
    return in_game, counts, final


def check(s):
    games = [(seed,) + attract_game(s, seed) for seed in SEEDS]
    for seed, _, counts, _ in games:
        expect(max(counts) >= 1, "seed %d's game replayed a highlight and the replay ended" % seed)
    seed, in_game, counts, final = max(games, key=lambda g: max(g[2]))
    expect(max(counts) < sum(final) // 2, "not every basket is replayed (%d replays, %d-%d)" % (max(counts), final[0], final[1]))
    expect(any(st.get("replay") == "1" for st in in_game), "a replay of the director was seen playing")
    # After the first replay the game goes on: its clock runs again and later periods are played.
    first = next(i for i, st in enumerate(in_game) if int(st.get("replays", "0") or 0) > 0)
    after = in_game[first:]
    expect(any(st.get("live") == "1" for st in after), "live play comes back after a replay")
    expect(max(int(st.get("period", "0")) for st in after) >= 4, "the game plays on to its fourth period")


hoop_e2e.main(check)
