// The street game's settings over the options block: the game-point spinner, where unlisted
// values take the place of the next larger listed one and the ends wrap, and the sub-types.
#include "common/code/arena/streetgame.h"

#include <gtest/gtest.h>

#include "basketball/code/ai/drillchal.h"
#include "common/code/gamemodes/gamesettings.h"
#include "tests/support/game_settings.h"

namespace {

TEST(StreetGamePoint, UnlistedValuesTakeThePlaceOfTheNextLargerOneAndTheEndsWrap)
{
    GameSettingsTest_Reset();
    struct CASE {
        int32_t from;
        int32_t next, previous;
    };
    const CASE cases[] = {
        {25, 41, 21},  // takes the place of 31
        {41, 7, 31},
        {7, 8, 41},
        {21, 31, 20},
        {3, 8, 41},    // at or below 7: the first place
        {99, 7, 31},   // at or above 41: the last place
    };
    for (const CASE& c : cases) {
        GameSettings_GetRecord()->streetGamePoint = c.from;
        EXPECT_EQ(StreetGame_NextGamePoint(), 1);
        EXPECT_EQ(StreetGame_GetGamePoint(), c.next) << "next from " << c.from;
        GameSettings_GetRecord()->streetGamePoint = c.from;
        EXPECT_EQ(StreetGame_PrevGamePoint(), 1);
        EXPECT_EQ(StreetGame_GetGamePoint(), c.previous) << "previous from " << c.from;
    }
    EXPECT_EQ(StreetGame_GamePointIndex(25), 15);
    EXPECT_EQ(StreetGame_GetMinGamePoint(), 7);
    EXPECT_EQ(StreetGame_GetMaxGamePoint(), 41);
    GameSettingsTest_Reset();
}

// Each sub-type's side size and flags, over the street rules of game type 7.
TEST(StreetGameSubType, EachSubTypeSetsItsSideSizeAndFlags)
{
    struct CASE {
        int32_t subType, playerCount, teamSize;
        int32_t perSide, otherSide, halfCourt, knockout, gamePoint, winBy;
    };
    const CASE cases[] = {
        {1, 3, 0, 2, 1, 1, 1, 21, 1},  // every man for himself: one less a side than the player count
        {1, 5, 0, 4, 1, 1, 1, 21, 1},
        {1, 0, 0, 1, 1, 1, 1, 21, 1},   // a stored count below two plays two
        {1, 40, 0, 4, 1, 1, 1, 21, 1},  // and one above five plays five
        {2, 3, 0, 1, 1, 0, 0, 15, 2},  // one on one
        {3, 3, 0, 4, 0, 1, 0, 15, 2},  // the shootout on half a court
        {0, 3, 0, 2, 0, 0, 0, 15, 2},
        {0, 3, 1, 3, 0, 0, 0, 15, 2},
        {0, 3, 2, 4, 0, 0, 0, 15, 2},
        {0, 3, 7, 5, 0, 0, 0, 15, 2},  // a choice past the list plays five a side
        {5, 3, -1, 5, 0, 0, 0, 15, 2},
    };
    for (const CASE& c : cases) {
        GameSettingsTest_Reset();
        GAME_SETTINGS* s = GameSettings_GetRecord();
        s->gameType = 0;
        s->rules = 1;
        s->subType = c.subType;
        s->oneOnOneCount = c.playerCount;
        s->streetTeamSize = c.teamSize;
        s->streetGamePoint = 15;
        s->streetWinBy = 2;
        s->halfCourtStartingPossession = 1;
        StreetGame_ApplySubType();
        SCOPED_TRACE(testing::Message() << "sub-type " << c.subType << ", team size " << c.teamSize);
        EXPECT_EQ(s->gameType, 7);
        EXPECT_EQ(s->rules, 0) << "street rules";
        EXPECT_EQ(s->playersPerSide, c.perSide);
        EXPECT_EQ(s->otherSidePlayers, c.otherSide);
        EXPECT_EQ(s->halfCourt, c.halfCourt);
        EXPECT_EQ(s->knockout, c.knockout);
        EXPECT_EQ(s->streetGamePoint, c.gamePoint);
        EXPECT_EQ(s->streetWinBy, c.winBy);
        EXPECT_EQ(s->halfCourtStartingPossession, c.subType == 1 ? 0 : 1);
    }
    // The reset puts the street defaults back.
    StreetGame_Reset();
    const GAME_SETTINGS* s = GameSettings_GetRecord();
    EXPECT_EQ(s->subType, 0);
    EXPECT_EQ(s->playersPerSide, 5);
    EXPECT_EQ(s->knockout, 0);
    EXPECT_EQ(s->otherSidePlayers, 0);
    EXPECT_EQ(s->halfCourt, 0);
    GameSettingsTest_Reset();
}

// In a drill challenge the free-throw assist and the running clocks go off as well.
TEST(StreetGameSubType, ADrillChallengeTurnsTheAssistAndTheClocksOff)
{
    for (intptr_t challenge : {0, 1}) {
        GameSettingsTest_Reset();
        GAME_SETTINGS* s = GameSettings_GetRecord();
        s->freeThrowAssist = 1;
        s->gameClockRunning = 1;
        DrillChal_SetActive(challenge);
        StreetGame_ApplySubType();
        EXPECT_EQ(s->freeThrowAssist, challenge ? 0 : 1) << "challenge " << challenge;
        EXPECT_EQ(s->gameClockRunning, challenge ? 0 : 1) << "challenge " << challenge;
    }
    DrillChal_Reset();
    GameSettingsTest_Reset();
}

}  // namespace
