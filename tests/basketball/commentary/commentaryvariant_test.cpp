// The commentary's line variants on the headless game: the range table searched in order, the
// clock, period and special-event functions, and the commentary's choice going through them.
#include "basketball/code/commentary/commentaryvariant.h"

#include <gtest/gtest.h>

#include "basketball/code/ai/actorpool.h"
#include "basketball/code/gamemodehooks.h"

#include "basketball/code/ai/eventpost.h"
#include "basketball/code/commentary/commentary.h"
#include "common/code/standins/standin.h"
#include "tests/basketball/ai/event_fixture.h"

namespace {

// Sets the clock, period, dunk code or whistle in the headless game and compares the number each
// variant function returns. Functions are reached by number, by the table's search for a line, or
// by the commentary's own choice, so the tests cover the arithmetic as well as the routing to it.
// The dunk test replaces hooks in the shared game mode table and restores them at its end.
class CommentaryVariants : public EventGame {};

// The hook that returns the code is a plain function pointer and cannot capture, so the test
// passes the code through this variable.
uint32_t g_code = 0;

TEST_F(CommentaryVariants, TheTableIsSearchedInOrderSoARangeWinsOverALaterSingleLine)
{
    int32_t filled = 0;
    for (int32_t i = 0; i < COMMENTARY_VARIANT_RANGES; ++i) filled += CommentaryVariant_GetTable()[i].function != nullptr;
    EXPECT_EQ(filled, COMMENTARY_VARIANT_RANGES);
    // 49 and 50 mark where a range ends. 65536 + 6407 would turn into 6407 if the line were cut to
    // 16 bits, so it must find nothing.
    struct CASE {
        int32_t line, function;  // 0: none
    } cases[] = {{6407, 53}, {6406, 53}, {6408, 53}, {6651, 40}, {46, 33}, {49, 33}, {50, 0}, {5755, 36},
                 {46401, 3}, {57061, 19}, {0, 0}, {-1, 0}, {65536 + 6407, 0}, {30025, 58}};
    for (const CASE& c : cases)
        EXPECT_EQ(CommentaryVariant_Find(c.line), c.function != 0 ? CommentaryVariant_Function(c.function) : nullptr) << c.line;
    EXPECT_EQ(CommentaryVariant_Function(0), nullptr);
    EXPECT_EQ(CommentaryVariant_Function(73), nullptr);
}

TEST_F(CommentaryVariants, TheClockBucketRoundsTheSecondsOfTheMinute)
{
    // The bucket reads as minutes and seconds: 126 s is 2:06 and gives 200 + 5 = 205. Up to five
    // seconds past the minute belong to :55 of the minute before, so 120 s gives 200 - 45 = 155.
    // With no minute before it, 0 s gives -45.
    struct CASE {
        int32_t seconds, bucket;
    } cases[] = {{125, 155}, {120, 155}, {126, 205}, {140, 205}, {141, 220}, {160, 220},
                 {161, 240}, {174, 240}, {175, 255}, {0, -45}, {59, 55}};
    for (const CASE& c : cases) EXPECT_EQ(CommentaryVariant_ClockBucket(c.seconds), c.bucket) << c.seconds;
    Game_SetGameClock(125.3f);
    EXPECT_EQ(CommentaryVariant_Function(40)(6651), 155) << "2 minutes give 200, 5 seconds -45";
    EXPECT_EQ(CommentaryVariant_Function(41)(6656), 125);
    EXPECT_EQ(CommentaryVariant_Function(43)(6666), 3) << "the tenths digit";
    EXPECT_EQ(Commentary_PickVariation(6651, 0), 155) << "the commentary's choice goes through the table";
}

TEST_F(CommentaryVariants, ThePeriodFunctionsClampAndTheSpecialEventCodesMapThroughTheirTable)
{
    // Only the first function limits both ends, to 1 and 5. The second turns 5 and above into 7
    // but lets 0 and -3 through unchanged.
    struct CASE {
        int32_t period, clamped, overtime;
    } cases[] = {{0, 1, 0}, {-3, 1, -3}, {1, 1, 1}, {4, 4, 4}, {5, 5, 7}, {7, 5, 7}};
    for (const CASE& c : cases) {
        Game_GetState()->period = c.period;
        EXPECT_EQ(DirectorVariation_Period(0), c.clamped) << c.period;
        EXPECT_EQ(DirectorVariation_PeriodOrOvertime(0), c.overtime) << c.period;
    }
    const int32_t codes[][2] = {{17, -1}, {18, 76}, {59, 1}, {97, 30}, {98, -1}, {-5, -1}};
    // The code is the finish byte (bits 18 to 25) of the dunk being judged.
    GAME_MODE_QUERIES* q = GameMode_GetQueries();
    const GAME_MODE_QUERIES saved = *q;
    q->dunkContestGetDunker = [] { return Actor_GetOnCourtPlayers(); };
    for (const auto& c : codes) {
        EXPECT_EQ(CommentaryVariant_SpecialEventVariant(c[0]), c[1]) << c[0];
        // The low bits are filled to show that they do not reach the result. -5 becomes 251 in the
        // byte, which maps to none as well.
        g_code = (static_cast<uint32_t>(c[0]) & 0xFFu) << 18 | 0x1234u;
        q->dunkContestGetCurrentCode = [] { return g_code; };
        EXPECT_EQ(CommentaryVariant_Function(4)(46049), c[1]) << c[0];
    }
    q->dunkContestGetDunker = [] { return static_cast<COURT_ACTOR*>(nullptr); };
    EXPECT_EQ(CommentaryVariant_Function(4)(46049), -1) << "no dunk, no code (0 maps to none)";
    *q = saved;
}

// The opposing side of a whistle is the side the whistle did not name, whoever attacks.
TEST_F(CommentaryVariants, TheOpposingTeamIsTheSideTheWhistleDidNotName)
{
    const int32_t home = Game_GetHomeTeam()->teamId, away = Game_GetAwayTeam()->teamId;
    ASSERT_NE(home, away);
    EXPECT_EQ(DirectorVariation_OpposingTeamId(44125), home) << "no event: the home side";
    struct CASE {
        int32_t whistledSide, attacking, expected;
    } cases[] = {{0, 0, away}, {0, 1, away}, {1, 0, home}, {1, 1, home}};
    for (const CASE& c : cases) {
        Attack(c.attacking, 1);
        // Each row opens its own possession, so its whistle is the only one in it and an earlier
        // row cannot supply the answer.
        EventLog_StartPossession();
        EventLog_PostWhistle(0, Player(c.whistledSide, 1), nullptr, 0, 0);
        EXPECT_EQ(DirectorVariation_OpposingTeamId(44125), c.expected) << "whistled " << c.whistledSide << " attacking " << c.attacking;
        // The catch is now the newest event, so the whistle has to be found behind it.
        EventLog_PostCatch(Player(c.attacking, 0));
        EXPECT_EQ(DirectorVariation_OpposingTeamId(44125), c.expected) << "a later event of the same possession";
    }
}

}  // namespace
