// The players' faces and the officials' calls they react to, on the program's own path: an
// exhibition game of the sample folder's archives through the game module's frame.
#include "hpl/code/game/game.h"

#include <gtest/gtest.h>

#include <limits>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/eventlog.h"
#include "basketball/code/ai/eventquery.h"
#include "basketball/code/ai/eventtypes.h"
#include "basketball/code/ai/expressions.h"
#include "common/code/gamemodes/gamesettings.h"
#include "tests/support/game_settings.h"
#include "common/code/standins/standin.h"
#include "core/lib.h"
#include "core/random.h"
#include "tests/common/shell/shell_fixture.h"
#include "tests/support/exhibition_fixture.h"
#include "tests/support/in_a_game.h"

namespace {

class FacesInAGame : public InAnExhibition {
public:
};

// The bench's idle gestures and the players' emotion moves time a reaction of their faces, which
// they then show: a bench player, whom no whistle or basket concerns, takes one in the first minutes.
TEST_F(FacesInAGame, AnIdleGestureOnTheBenchShowsOnTheFace)
{
    Rand_GlobalSeed(3);
    in_a_game::LoadAndStartGame();
    bool timed = false, reacted = false;
    for (int32_t f = 0; f < 60 * 240 && !(timed && reacted); ++f) {
        Lib_Update();
        Game_MenuUpdate(nullptr);
        for (COURT_ACTOR* a = Actor_GetAllActors(); a != nullptr; a = a->nextActor) {
            const EXPRESSION_RECORD* r = Expr_GetRecord(a);
            if (a->kind != ACTOR_KIND_BENCH || r == nullptr) continue;
            constexpr float kNone = std::numeric_limits<float>::infinity();
            timed = timed || r->scoreTimer < kNone || r->whistleTimer < kNone || r->thirdTimer < kNone;
            const int32_t s = Expr_GetStateNumber(a);
            reacted = reacted || s == EXPR_SCORED || s == EXPR_WHISTLED || s == EXPR_THIRD;
        }
    }
    EXPECT_TRUE(timed) << "a bench player's gesture timed his face's reaction";
    EXPECT_TRUE(reacted) << "and his face took it";
}

// The reactions read the officials' calls from the game's event log: the first whistle of the
// program's game is the recent call of its kind and names the player it was blown on.
TEST_F(FacesInAGame, TheGamesWhistleIsTheRecentCallTheReactionsSee)
{
    Rand_GlobalSeed(1);
    in_a_game::LoadAndStartGame();
    const GAME_EVENT* call = nullptr;
    for (int32_t f = 0; f < 60 * 240 && call == nullptr; ++f) {
        Lib_Update();
        Game_MenuUpdate(nullptr);
        call = EventLog_FindLatestOfType(EVENT_WHISTLE);
    }
    ASSERT_NE(call, nullptr) << "an official blows his whistle";
    EXPECT_EQ(Evt_IsRecentCall(call->value & 31, 2.0f), 1);
    EXPECT_FLOAT_EQ(Evt_LastCallAge(), 0.0f) << "blown this frame";
    EXPECT_EQ(Evt_LastCallPlayer(), call->player1 != nullptr ? Player_GetActor(call->player1) : nullptr);
}

}  // namespace
