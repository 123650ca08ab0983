/*
 * Evaluates two director globals and reads their columns: global 28 follows the arena in the game
 * settings, global 32 the latest follow-up event. Each global is fetched once and its columns are
 * read again after the state changes, so a stale copy would fail. The fixture restarts the
 * director's game state around each test, and the arena test writes to the one shared settings
 * record.
 */
#include "basketball/code/director/venuekinds.h"

#include <gtest/gtest.h>

#include "basketball/code/director/gamedirector.h"
#include "common/code/roster/rosterrecords.h"
#include "tests/support/game_settings.h"
#include "tests/basketball/director/kind_fixture.h"

namespace {

class VenueKinds : public KindGame {
protected:
    void SetUp() override
    {
        KindGame::SetUp();
        if (EventLog_GetPossession() < 0) EventLog_StartPossession();
        Director_Init();
        GameDirector_Init();
    }
    void TearDown() override
    {
        GameDirector_Init();
        // The arena test points this at records on its own stack, so it must be null before a
        // later test reads it.
        GameSettings_GetRecord()->arena = nullptr;
        KindGame::TearDown();
    }
    static DIRECTOR_VALUE Global(uint32_t id)
    {
        const DIRECTOR_EVENT event{};
        DIRECTOR_VALUE out{};
        EXPECT_EQ(Director_EvalVariable(&event, id, 0, &out), 1) << id;
        return out;
    }
};

TEST_F(VenueKinds, TheVenueFollowsTheSettingsArenaAndHasNoneWithoutOne)
{
    const DIRECTOR_VALUE venue = Global(28);
    EXPECT_EQ(venue.kind, 170u);
    GameSettings_GetRecord()->arena = nullptr;
    EXPECT_EQ(Value(venue, 0), kNone) << "no arena chosen";
    ARENA_RECORD first{}, next{};
    first.arenaId = 611;
    next.arenaId = 42;
    GameSettings_GetRecord()->arena = &first;
    EXPECT_EQ(Value(venue, 0), 611.0f);
    GameSettings_GetRecord()->arena = &next;
    EXPECT_EQ(Value(venue, 0), 42.0f) << "the next game's arena";
    EXPECT_EQ(Value(venue, 1), 1.0f);
    EXPECT_EQ(Value(venue, 2), kNone) << "never a value";
    EXPECT_EQ(Value(Of(169, nullptr), 3), 0.0f);
}

TEST_F(VenueKinds, TheCreditIsTheLatestFollowUpsCodeAndPlayer)
{
    const DIRECTOR_VALUE credit = Global(32);
    EXPECT_EQ(credit.kind, 178u);
    PLAYER_RECORD* a = Roster(0, 0);
    PLAYER_RECORD* b = Roster(1, 0);
    EventLog_Post(20, nullptr, a, b, 0);
    // Code 5 stands for follow-up 118 and 7 for 137; the player is b, the second one posted.
    GameDirector_PostGameEvent(118, EventLog_FindLatest());
    EXPECT_EQ(Value(credit, 0), 5.0f);
    EXPECT_EQ(Word(credit, 1), WordOf(b));
    EXPECT_EQ(Value(credit, 0), 5.0f) << "read again between follow-ups";
    EventLog_Post(20, nullptr, b, a, 0);
    GameDirector_PostGameEvent(137, EventLog_FindLatest());
    EXPECT_EQ(Value(credit, 0), 7.0f);
}

}  // namespace
