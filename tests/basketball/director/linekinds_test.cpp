/*
 * Checks whether a recorded speech line is found for a player, and how the director's line kinds
 * pass that player from one view to the next. The direct lookups use an in-memory set, so a test
 * decides exactly which lines exist, while the views run with no commentary loaded.
 */
#include "basketball/code/director/linekinds.h"

#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "common/code/audio/speech/speechindex.h"
#include "tests/support/game_settings.h"
#include "tests/basketball/director/kind_fixture.h"

namespace {

// A lookup holding the lines a test gives it, by (line, category, variation).
class LINES : public SPEECH_LOOKUP {
public:
    std::set<std::tuple<int32_t, int32_t, int32_t>> held;
    // Reports only whether the exact triple is held and leaves the location unwritten, so it suits
    // callers that ask about existence alone.
    int32_t Find(int32_t id, int32_t category, int32_t variation, SPEECH_LOCATION*) override
    {
        return held.count({id, category, variation}) != 0 ? 1 : 0;
    }
    int32_t PickVariation(int32_t, int32_t, int32_t*, int32_t, int32_t) override { return 0; }
};

class LineKinds : public KindGame {};

TEST_F(LineKinds, APlayersLineIsFoundInEitherCategoryOutsideTheQuietGameTypes)
{
    PLAYER_RECORD* p = Roster(0, 0);
    const uint16_t id = p->headId;
    LINES lines;
    EXPECT_EQ(Director_HasPlayerLineIn(&lines, 19980, p), 0);
    // The player's headId takes the place of the variation, which is what ties a line to one
    // player.
    lines.held.insert({19980, 1, id});
    EXPECT_EQ(Director_HasPlayerLineIn(&lines, 19980, p), 1) << "recorded in category 1 only";
    EXPECT_EQ(Director_HasPlayerLineIn(&lines, 42106, p), 0) << "another line";
    struct CASE {
        int32_t gameType;
        int32_t answer;
    } cases[] = {{0, 1}, {1, 1}, {4, 0}, {7, 0}, {8, 0}};
    for (const CASE& c : cases) {
        GameSettings_GetRecord()->gameType = c.gameType;
        EXPECT_EQ(Director_HasPlayerLineIn(&lines, 19980, p), c.answer) << c.gameType;
    }
    // Back to a type that answers 1, so the zeros below come from the null arguments and not from
    // a quiet game type.
    GameSettings_GetRecord()->gameType = 0;
    EXPECT_EQ(Director_HasPlayerLineIn(&lines, 19980, nullptr), 0);
    EXPECT_EQ(Director_HasPlayerLineIn(nullptr, 19980, p), 0);
}

TEST_F(LineKinds, TheLineViewsHandThePlayerOnAndAnEmptyOneHasNoValue)
{
    PLAYER_RECORD* p = Roster(1, 0);
    DIRECTOR_VALUE lines{}, second{}, setB{};
    ASSERT_EQ(Read(Of(151, p), 0, &lines), 1);
    EXPECT_EQ(lines.kind, 235u);
    ASSERT_EQ(Read(lines, 1, &second), 1);
    ASSERT_EQ(Read(second, 1, &setB), 1);
    EXPECT_EQ(setB.kind, 233u);
    // The line column answers 0 here, which differs from the views without a player below: those
    // have no value at all.
    EXPECT_EQ(Value(setB, 7), 0.0f) << "no commentary loaded: no line";
    for (uint32_t kind : {231u, 232u, 233u, 234u, 235u}) EXPECT_EQ(Value(Of(kind, nullptr), 0), kNone) << kind;
}

}  // namespace
