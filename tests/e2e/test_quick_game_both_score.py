"""The scripted quick game of test_quick_game_scripted, headless, asked that both sides score: the
computer's side and the side of the pad's user."""
# e2e-disabled: the pad shoots and passes wherever its player stands, and the user's side scores in only about two games of three; enable once the user's player can be scripted toward the basket.
# e2e-timeout: 900
import hoop_e2e
from hoop_e2e import expect
from test_quick_game_scripted import play


def check(s):
    in_game = play(s)
    final = max((hoop_e2e.scores(st) for st in in_game if hoop_e2e.scores(st)), default=(0, 0), key=sum)
    expect(final[0] > 0 and final[1] > 0, "both sides score (%d-%d)" % final)


hoop_e2e.main(check)
