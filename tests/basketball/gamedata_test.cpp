/*
 * Checks how a basketball game's data is built from the loaded roster and undone afterwards. The
 * tests that play a game load a small hand-built roster, choose its two teams, change the shared
 * game settings, then run GameData_Prepare and look at the copies, loaders, coach settings and
 * street teams it leaves. GameData_Release closes each such game, and several tests look at what
 * it restores or clears. Settings, street picks, line-up override and drill state are global, so
 * the order load, choose, set, prepare, release matters throughout. Two tests need no roster and
 * read the settings and stat tables directly.
 */
#include "basketball/code/gamedata.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "common/code/overlay2/overlaystyle.h"
#include "common/code/roster/rosterdata.h"
#include "tests/support/game_settings.h"
#include "common/code/standins/standin.h"
#include "tests/common/roster/roster_fixture.h"
#include "tools/roster/rosterwriter.h"
#include "tests/support/league_teams.h"
#include "common/code/arena/streetgame.h"
#include "common/code/gamemodes/gamesettings.h"
#include "hpl/code/menus/streetpicks.h"
#include "basketball/code/ai/drill.h"
#include "basketball/code/ai/drillchal.h"
#include "hpl/code/gamemodes/drillstreet.h"
#include "basketball/code/lineup.h"

namespace {

// One more than the 12 a side that a game copies, so a full team always has a player who must be
// left out.
enum : int32_t { TEAM_SIZE = 13 };

// Two teams of 13 players each (players 0-12 and 13-25), every player with his own ratings, an
// outdoor arena for the home team; with `street` the two empty street teams after them.
std::vector<uint8_t> TwoTeams(int32_t awayPlayers = TEAM_SIZE, bool street = false)
{
    // awayPlayers may run from 0 to 13: the second team's references start at player 13 and the
    // table ends at 25. All 26 player records exist even when the away list is shorter.
    ROSTER_WRITER w;
    w.SetCount(ROSTER_TABLE_PLAYERS, 2 * TEAM_SIZE);
    w.SetCount(ROSTER_TABLE_TEAMS, 2);
    w.SetCount(ROSTER_TABLE_ARENAS, 2);
    // The weather setting takes effect at this arena and not at the next one;
    // OutdoorConditionValues depends on these two kinds staying in this order.
    w.As<ARENA_RECORD>(ROSTER_TABLE_ARENAS, 0)->kind = 4;
    w.As<ARENA_RECORD>(ROSTER_TABLE_ARENAS, 1)->kind = 1;
    for (int32_t i = 0; i < 2 * TEAM_SIZE; ++i) {
        PLAYER_RECORD* p = w.As<PLAYER_RECORD>(ROSTER_TABLE_PLAYERS, i);
        p->playerId = static_cast<uint16_t>(i + 1);
        // The values stay within 40 to 99. Record 5 gets 40 + (35 + 60) % 60 = 75 for rating 20.
        // Because 7 and 60 share no factor, all 26 players differ from each other at any one
        // rating, so a copy taken from the wrong player shows up.
        for (int32_t r = 0; r < 50; ++r) p->ratings[r] = static_cast<uint8_t>(40 + (i * 7 + r * 3) % 60);
        // Runs from 0 to 225. The top bit is set from record 15 (135) on, so the home team's
        // records, 108 at most, never carry it.
        p->byte140 = static_cast<uint8_t>(i * 9);
    }
    const int32_t counts[2] = {TEAM_SIZE, awayPlayers};
    for (int32_t t = 0; t < 2; ++t) {
        w.As<TEAM_RECORD>(ROSTER_TABLE_TEAMS, t)->playerCount = static_cast<uint8_t>(counts[t]);
        w.As<TEAM_RECORD>(ROSTER_TABLE_TEAMS, t)->teamId = static_cast<uint16_t>(t + 1);
        for (int32_t k = 0; k < counts[t]; ++k) {
            // The player references sit at the very start of the team record, four bytes each. For
            // t = 1 and k = 3 the reference at offset 12 leads to player 16.
            w.RefRecord(ROSTER_TABLE_TEAMS, t, 4u * k, ROSTER_TABLE_PLAYERS, t * TEAM_SIZE + k);
        }
    }
    // Added last, so the two league teams keep indices 0 and 1, which Choose and the tests rely
    // on.
    if (street) RosterWriter_AddStreetTeams(&w);
    return w.Write();
}

// Gives each test blank game settings on top of the roster fixture. It loads no roster itself: a
// test that needs one calls LoadSnapshot first.
class GameDataTest : public RosterTest {
protected:
    void SetUp() override
    {
        RosterTest::SetUp();
        GameSettingsTest_BlankGame();
    }
    // Undoes things in the reverse order of SetUp. The picks were set from roster player records,
    // so they are emptied before the base class takes its own state down.
    void TearDown() override
    {
        StreetPicks_Clear();
        GameSettingsTest_BlankGame();
        RosterTest::TearDown();
    }
    // Takes its team pointers from the loaded roster, so it has to come after LoadSnapshot and
    // before GameData_Prepare.
    void Choose()
    {
        GameSettings_SetHomeTeam(Roster_GetTeam(0));
        GameSettings_SetAwayTeam(Roster_GetTeam(1));
    }
    // Reads the roster's own records rather than the game's copies, 50 bytes a player in table
    // order. Two results can therefore be compared whole; with 26 players each is 1300 bytes.
    std::vector<uint8_t> AllRatings()
    {
        std::vector<uint8_t> out;
        for (int32_t i = 0; i < Roster_GetPlayerCount(); ++i) {
            const PLAYER_RECORD* p = Roster_GetPlayer(i);
            out.insert(out.end(), p->ratings, p->ratings + 50);
        }
        return out;
    }
};

TEST_F(GameDataTest, PrepareCopiesTwelveASideAndWalksHomeThenAway)
{
    ASSERT_TRUE(LoadSnapshot(TwoTeams()));
    Choose();
    // The load arranges each team's list (starters first): the copies follow the list's order.
    PLAYER_RECORD* homeList[12];
    PLAYER_RECORD* awayList[12];
    // Noted before the prepare, so the expected order is the roster's own and cannot be affected
    // by anything the prepare does to a team's list.
    for (int32_t i = 0; i < 12; ++i) {
        homeList[i] = Roster_GetTeam(0)->players[i];
        awayList[i] = Roster_GetTeam(1)->players[i];
    }
    GameData_Prepare(nullptr);
    TEAM_RECORD* home = Game_GetHomeTeam();
    TEAM_RECORD* away = Game_GetAwayTeam();
    EXPECT_EQ(home->playerCount, 12);
    EXPECT_EQ(away->playerCount, 12);
    for (int32_t i = 0; i < 12; ++i) {
        GAME_PLAYER* h = GameData_GetPlayer(0, i);
        GAME_PLAYER* a = GameData_GetPlayer(1, i);
        EXPECT_EQ(Game_GetHomePlayerAt(i), &h->copy) << "the team record points at the copy";
        EXPECT_EQ(Game_GetAwayPlayerAt(i), &a->copy);
        EXPECT_EQ(h->rosterPlayer, homeList[i]);
        EXPECT_EQ(a->rosterPlayer, awayList[i]);
        EXPECT_EQ(h->copy.playerId, homeList[i]->playerId);
        // The side sits in bits 3 and 4 of the word: 0x08 shifted right by three and masked with 3
        // gives 1, the away side.
        EXPECT_EQ((a->copy.word32 >> 3) & 3u, 1u) << "side bits of an away copy";
        EXPECT_NE(a->copy.word32 & GAME_PLAYER_GAME_COPY, 0u);
        EXPECT_EQ(GameData_GetPlayerIndex(&a->copy), i);
    }
    int32_t loading = 0;
    // Goes through every slot a side has, not just the 12 in use, so a loader started for an extra
    // player would push the count above 24. A slot counts only if its loader is bound to that same
    // slot.
    for (int32_t side = 0; side < 2; ++side)
        for (int32_t i = 0; i < GAMEDATA_SIDE_PLAYERS; ++i) {
            GAME_PLAYER* p = GameData_GetPlayer(side, i);
            const auto* loader = p != nullptr ? static_cast<const PLAYERLOADER*>(p->loader) : nullptr;
            loading += loader != nullptr && loader->bound && loader->player == p ? 1 : 0;
        }
    EXPECT_EQ(loading, 24) << "every player's loader started, never the 13th";
    EXPECT_EQ(GameData_GetPlayer(2, 0), nullptr);

    std::vector<GAME_PLAYER*> walk;
    GAMEDATA_PLAYER_ITERATOR it;
    // The home side fills places 0 to 11 of the walk and the away side 12 to 23, so the two checks
    // on either side of the change are at 11 and 12.
    for (GAME_PLAYER* p = it.First(); p != nullptr; p = it.Next()) walk.push_back(p);
    ASSERT_EQ(walk.size(), 24u);
    EXPECT_EQ(walk[11], GameData_GetPlayer(0, 11));
    EXPECT_EQ(walk[12], GameData_GetPlayer(1, 0));
    EXPECT_EQ(GameData_GetNextPlayer(GameData_GetPlayer(1, 11)), nullptr);

    int32_t walked = 0;
    for (PLAYER_RECORD* p = Game_GetHomeFirstPlayer(); p != nullptr; p = Game_GetHomeNextPlayer(p)) ++walked;
    EXPECT_EQ(walked, 12);
    GameData_Release();
}

// A line-up override (a workout's invited groups): the home side starts its override players,
// one of them from the other team, each once, ahead of the rest of its own list; the away side,
// given no one, plays its own list without him; with the override off the next game is as before.
TEST_F(GameDataTest, AnOverridesPlayersStartTheGameAheadOfTheRestOfTheirSidesList)
{
    ASSERT_TRUE(LoadSnapshot(TwoTeams()));
    Choose();
    // Picked by list position after the load, because the load may have reordered the lists;
    // position 7 need not be player record 20.
    PLAYER_RECORD* guest = Roster_GetTeam(1)->players[7];
    PLAYER_RECORD* own = Roster_GetTeam(0)->players[4];
    // The gaps and the second mention of the guest are deliberate. Empty entries are skipped and a
    // repeat is dropped, so these five entries come down to two starters, guest and then own.
    PLAYER_RECORD* home[LINEUP_GROUP_SIZE] = {guest, nullptr, own, guest, nullptr};
    PLAYER_RECORD* away[LINEUP_GROUP_SIZE] = {};
    PLAYER_RECORD* awayFirst = Roster_GetTeam(1)->players[0];
    Lineup_SetOverride(1, home, away, 3);
    GameData_Prepare(nullptr);
    EXPECT_EQ(GameData_GetPlayer(0, 0)->rosterPlayer, guest);
    EXPECT_EQ(GameData_GetPlayer(0, 1)->rosterPlayer, own);
    EXPECT_EQ(Game_GetHomeTeam()->lineup[0][0], &GameData_GetPlayer(0, 0)->copy) << "the starters are the game's copies";
    EXPECT_EQ(Game_GetHomeTeam()->lineup[0][1], &GameData_GetPlayer(0, 1)->copy);
    EXPECT_EQ(Game_GetHomeTeam()->lineup[0][2], nullptr) << "two named, two start";
    // The two starters are followed by ten more from the home list, which makes 12 again.
    EXPECT_EQ(Game_GetHomeTeam()->playerCount, 12);
    int32_t owns = 0;
    for (int32_t i = 0; i < 12; ++i) owns += GameData_GetPlayer(0, i)->rosterPlayer == own ? 1 : 0;
    EXPECT_EQ(owns, 1) << "a starter of the side's own list is listed once";
    EXPECT_EQ(GameData_GetPlayer(1, 0)->rosterPlayer, awayFirst) << "the away side keeps its own list";
    // The away list has 13 players; without the guest exactly 12 remain, so the side is still
    // full.
    EXPECT_EQ(Game_GetAwayTeam()->playerCount, 12);
    for (int32_t i = 0; i < 12; ++i) EXPECT_NE(GameData_GetPlayer(1, i)->rosterPlayer, guest) << "but not the player home starts";
    GameData_Release();

    // The same roster and teams are prepared a second time, so the only thing that can bring the
    // home team's own starter back is the override being off.
    Lineup_SetOverride(0, nullptr, nullptr, 0);
    EXPECT_EQ(Lineup_GetOverride()->on, 0);
    GameData_Prepare(nullptr);
    EXPECT_NE(GameData_GetPlayer(0, 0)->rosterPlayer, guest) << "off: the home team's own players";
    GameData_Release();
}

TEST_F(GameDataTest, NextOfTheLastHomePlayerIsTheFirstAwayEvenWithoutAwayPlayers)
{
    ASSERT_TRUE(LoadSnapshot(TwoTeams(0)));
    Choose();
    GameData_Prepare(nullptr);
    EXPECT_EQ(Game_GetAwayTeam()->playerCount, 0);
    // GameData_GetNextPlayer goes by slot and gives the first away slot although nobody is in it.
    // The iterator below also looks at whether a player is there, so code that steps by hand
    // cannot take a non-null result as a player.
    EXPECT_EQ(GameData_GetNextPlayer(GameData_GetPlayer(0, 11)), GameData_GetPlayer(1, 0));
    GAMEDATA_PLAYER_ITERATOR it;
    int32_t n = 0;
    for (GAME_PLAYER* p = it.First(); p != nullptr; p = it.Next()) ++n;
    EXPECT_EQ(n, 12) << "the walk itself visits players only";
    GameData_Release();
}

TEST_F(GameDataTest, DunkContestVisitsTheFirstHomePlayerThenEveryAwayPlayer)
{
    ASSERT_TRUE(LoadSnapshot(TwoTeams(TEAM_SIZE, true)));
    Choose();
    // Type 7 with subtype 4 is the dunk contest. It needs the roster with street teams, because
    // the contestants come from the street picks and not from the chosen teams' lists.
    GameSettings_GetRecord()->gameType = 7;
    GameSettings_GetRecord()->subType = 4;
    // The contest's street teams: one home player, five away.
    StreetPicks_SetPlayer(1, 0, Roster_GetTeam(0)->players[0]);
    // The side argument runs the other way from GameData_GetPlayer's: here 1 is home and 0 is
    // away. One home pick and five away picks give the walk of six below.
    for (int32_t i = 0; i < STREET_PLACES; ++i) StreetPicks_SetPlayer(0, i, Roster_GetTeam(1)->players[i]);
    GameData_Prepare(nullptr);
    GAMEDATA_PLAYER_ITERATOR it;
    std::vector<GAME_PLAYER*> walk;
    for (GAME_PLAYER* p = it.First(); p != nullptr; p = it.Next()) walk.push_back(p);
    ASSERT_EQ(walk.size(), 6u);
    EXPECT_EQ(walk[0], GameData_GetPlayer(0, 0));
    EXPECT_EQ(walk[1], GameData_GetPlayer(1, 0));
    EXPECT_EQ(GameData_GetPlayerLoader(0, 1), nullptr);
    EXPECT_NE(GameData_GetPlayerLoader(0, 0), nullptr);
    GameData_Release();
}

TEST_F(GameDataTest, OutdoorConditionValues)
{
    ASSERT_TRUE(LoadSnapshot(TwoTeams()));
    Choose();
    GAME_SETTINGS* s = GameSettings_GetRecord();
    struct CASE {
        int32_t arena, condition;
        float first, second;
    };
    // Condition 1 gives 50 and 1 at the first arena only. At the second arena the same condition
    // gives 75 and 0, just as condition 0 does at the first.
    const CASE cases[] = {{0, 1, 50.0f, 1.0f}, {0, 0, 75.0f, 0.0f}, {1, 1, 75.0f, 0.0f}};
    for (const CASE& c : cases) {
        GameSettings_SetArena(Roster_GetRecord60(c.arena));
        // Temperature and precipitation are worked out during the prepare, so every case needs a
        // prepare and release of its own.
        s->weather = c.condition;
        GameData_Prepare(nullptr);
        EXPECT_EQ(s->temperature, c.first) << c.arena << c.condition;
        EXPECT_EQ(s->precipitation, c.second);
        GameData_Release();
    }
    // A replayed practice game runs as an exhibition.
    s->gameType = 4;
    // Only the address matters here: the prepare keeps the pointer for GameData_GetReplayGame and
    // the release sets it back to null.
    int32_t replay = 0;
    GameData_Prepare(&replay);
    EXPECT_EQ(s->gameType, 0);
    EXPECT_EQ(GameData_GetReplayGame(), &replay);
    GameData_Release();
    EXPECT_EQ(GameData_GetReplayGame(), nullptr);
}

TEST_F(GameDataTest, ReleaseLeavesEveryRosterRatingAsItWas)
{
    ASSERT_TRUE(LoadSnapshot(TwoTeams()));
    Choose();
    GameSettings_GetRecord()->franchiseRatingOption = 1;
    const int32_t chemistryOn = 1, chemistryOff = 0;
    // This option is reached by its offset and not by a named field, so its four bytes are copied
    // in. It is switched off the same way at the end of the test.
    std::memcpy(GameSettings_GetOptions() + 0x28C, &chemistryOn, 4);
    // Team chemistry as a franchise leaves it: none, low, high.
    for (float chemistry : {50.0f, 0.0f, 100.0f}) {
        // The record holds ten times the chemistry figure, so the three passes store 500, 0 and
        // 1000.
        for (int32_t t = 0; t < Roster_GetTeamCount(); ++t) Roster_GetTeam(t)->float560 = chemistry * 10.0f;
        for (int32_t mode : {0, 1, 2, 4, 5}) {
            GameMode_SetType(mode);
            for (int32_t sideSession : {0, 1}) {
                GameSettings_GetRecord()->nonSeasonGame = sideSession;
                // Taken again for each of the 30 combinations, so a failure names the very
                // combination that changed a rating instead of one that inherited the change.
                std::vector<uint8_t> before = AllRatings();
                GameData_Prepare(nullptr);
                GameData_Release();
                EXPECT_EQ(AllRatings(), before) << "mode " << mode << " chemistry " << chemistry << " session " << sideSession;
            }
        }
    }
    std::memcpy(GameSettings_GetOptions() + 0x28C, &chemistryOff, 4);
    GameSettings_GetRecord()->nonSeasonGame = 0;
}

TEST_F(GameDataTest, FranchiseRatingRuleLowersTheCopyWithAFloorOf50)
{
    ASSERT_TRUE(LoadSnapshot(TwoTeams()));
    Choose();
    GameMode_SetType(2);
    GameSettings_GetRecord()->franchiseRatingOption = 1;
    GameData_Prepare(nullptr);
    for (int32_t i = 0; i < 12; ++i) {
        const PLAYER_RECORD* roster = GameData_GetPlayer(0, i)->rosterPlayer;
        // The rating is first brought into 50 to 99, then lowered by half of byte140's low seven
        // bits, rounded up, and held at 50. Record 5 has 75 and 45: 75 - 23 = 52. Record 12 has 64
        // and 108: 64 - 54 = 10, which becomes 50. Record 0 starts at 40 and so ends higher, at
        // 50. The roster's own rating is the input, so it must still be unlowered here.
        int32_t v = roster->ratings[20] < 50 ? 50 : (roster->ratings[20] > 99 ? 99 : roster->ratings[20]);
        int32_t expect = v - ((roster->byte140 & 0x7F) + 1) / 2;
        if (expect < 50) expect = 50;
        EXPECT_EQ(GameData_GetPlayer(0, i)->copy.ratings[20], expect) << i;
    }
    GameData_Release();
}

TEST_F(GameDataTest, HealingClearsInjuriesOnlyInTheGameTypesThatHeal)
{
    ASSERT_TRUE(LoadSnapshot(TwoTeams()));
    Choose();
    // Every player of both sides comes in hurt, with a latest injury on his record.
    const auto hurt = [] {
        for (TEAM_RECORD* t : {Roster_GetTeam(0), Roster_GetTeam(1)})
            for (int32_t i = 0; i < t->playerCount; ++i) {
                PLAYER_RECORD* p = t->players[i];
                p->injuryType = 5;
                p->injuryDays = 9;
                p->lastInjuryType = 5;
                p->lastInjuryDays = 9;
            }
    };
    // Counts the copies with all four injury fields cleared. A copy with only some of them cleared
    // fails the check inside. That check is an EXPECT because an ASSERT returns without a value
    // and would not compile in a lambda that returns a count.
    const auto healed = [] {
        int32_t n = 0;
        for (int32_t side = 0; side < 2; ++side)
            for (int32_t i = 0; i < 12; ++i) {
                const PLAYER_RECORD* p = &GameData_GetPlayer(side, i)->copy;  // the game's copy of him
                const bool clear = p->injuryType == 0 && p->injuryDays == 0 && p->lastInjuryType == 0 && p->lastInjuryDays == 0;
                const bool kept = p->injuryType == 5 && p->injuryDays == 9 && p->lastInjuryType == 5 && p->lastInjuryDays == 9;
                EXPECT_TRUE(clear || kept) << "the injury and the latest injury go together (player " << i << ")";
                n += clear ? 1 : 0;
            }
        return n;
    };
    for (int32_t type : {0, 1, 4, 9}) {
        // Hurts everyone again before each prepare, so no case depends on what the one before it
        // did to the records.
        hurt();
        GameSettings_GetRecord()->gameType = type;
        GameData_Prepare(nullptr);
        // The condition groups as (type is 0 or 4) ? 24 : 0, since || binds tighter than ?:. The
        // 24 is 12 copies on each of two sides.
        EXPECT_EQ(healed(), type == 0 || type == 4 ? 24 : 0) << type;
        GameData_Release();
    }
    hurt();
    // Type 0 healed all 24 in the loop above, so the zero below can only come from the game mode.
    GameMode_SetType(4);
    GameSettings_GetRecord()->gameType = 0;
    GameData_Prepare(nullptr);
    EXPECT_EQ(healed(), 0) << "the online league keeps injuries";
    GameData_Release();
}

TEST_F(GameDataTest, ReleaseResetsThePlayersAndWritesTheUniformWordsBack)
{
    ASSERT_TRUE(LoadSnapshot(TwoTeams()));
    Choose();
    GameSettings_GetWords()->uniformWord = 3;
    GameData_Prepare(nullptr);
    // Changed while the game is on, to show that the release writes back the value seen at the
    // prepare, 3, and not the current 9.
    GameSettings_GetWords()->uniformWord = 9;
    GameData_Release();
    EXPECT_EQ(GameSettings_GetWords()->homeUniformWord, 3);
    EXPECT_EQ(GameSettings_GetWords()->awayUniformWord, 3);
    for (int32_t side = 0; side < 2; ++side)
        for (int32_t i = 0; i < GAMEDATA_SIDE_PLAYERS; ++i) {
            // The slots themselves outlive the game: GameData_GetPlayer still returns one after
            // the release, with no roster player and the copy flag cleared. A null result is
            // therefore no test for a finished game.
            const auto* loader = static_cast<const PLAYERLOADER*>(GameData_GetPlayer(side, i)->loader);
            if (loader != nullptr) {
                EXPECT_EQ(loader->bound, 0) << "side " << side << " player " << i << " unloaded";
            }
        }
    EXPECT_EQ(GameData_GetPlayer(0, 0)->rosterPlayer, nullptr);
    EXPECT_EQ(GameData_GetPlayer(0, 0)->copy.word32 & GAME_PLAYER_GAME_COPY, 0u);
}

TEST_F(GameDataTest, StreetGameReleaseAppliesThePresetAsAnExhibition)
{
    ASSERT_TRUE(LoadSnapshot(TwoTeams()));
    Choose();
    GAME_SETTINGS* s = GameSettings_GetRecord();
    s->gameType = 8;
    GameData_Prepare(nullptr);
    EXPECT_EQ(Game_GetHomeTeam()->teamId, 1) << "a roster without street teams plays the chosen teams";
    EXPECT_EQ(Overlay_GetSideStyle(0)->style, OVERLAY_STREET_STYLE) << "an offline street game's sides wear the street style";
    EXPECT_EQ(Overlay_GetSideStyle(1)->style, OVERLAY_STREET_STYLE);
    EXPECT_EQ(Overlay_GetSideStyle(1)->colours.primary, Overlay_GetStylePreset(OVERLAY_STREET_STYLE)->primary);
    EXPECT_EQ(CoachSettings_Get(0)->options[1], 1) << "option 2 is on in street games offline";
    GameData_Release();
    // The release resets the rule words but leaves the game type alone, so the settings still say
    // 8.
    EXPECT_EQ(s->gameType, 8);
    EXPECT_EQ(s->rules, 1);
    EXPECT_EQ(s->foulOut, 6) << "the next ordinary game starts with full rules";
    EXPECT_EQ(s->shotClock, 1);
}

TEST_F(GameDataTest, AStreetGamePlaysEachSidesPicksAndItsEndEmptiesTheStreetTeams)
{
    ASSERT_TRUE(LoadSnapshot(TwoTeams(TEAM_SIZE, true)));
    Choose();
    TEAM_RECORD* home = StreetGame_GetHomeTeam();
    TEAM_RECORD* away = StreetGame_GetAwayTeam();
    ASSERT_NE(home, nullptr) << "the attach binds the street teams";
    ASSERT_NE(away, nullptr);
    EXPECT_EQ(home->kind, ROSTER_KIND_STREET_HOME);
    EXPECT_EQ(away->kind, ROSTER_KIND_STREET_AWAY);
    GAME_SETTINGS* s = GameSettings_GetRecord();
    s->gameType = 7;
    s->subType = STREET_TYPE_PICKUP;
    // Set to something other than 0, so that the reset done by the prepare can be seen.
    s->homeUniform = 1;
    // Three a side from both league teams, the captains' picks in place order; a gap in the places
    // is skipped.
    PLAYER_RECORD* homePicks[3] = {Roster_GetTeam(1)->players[4], Roster_GetTeam(0)->players[7], Roster_GetTeam(0)->players[2]};
    PLAYER_RECORD* awayPicks[3] = {Roster_GetTeam(0)->players[0], Roster_GetTeam(1)->players[9], Roster_GetTeam(1)->players[1]};
    for (int32_t i = 0; i < 3; ++i) {
        StreetPicks_SetPlayer(1, i, homePicks[i]);
        // The away picks go to places 0, 1 and 4. The prepare closes the gap, so the pick from
        // place 4 ends up as game player 2.
        StreetPicks_SetPlayer(0, i == 2 ? 4 : i, awayPicks[i]);
    }
    GameData_Prepare(nullptr);
    EXPECT_EQ(Game_GetHomeTeam()->teamId, ROSTER_STREET_HOME_ID) << "the street team replaces the chosen one";
    ASSERT_EQ(Game_GetHomeTeam()->playerCount, 3);
    ASSERT_EQ(Game_GetAwayTeam()->playerCount, 3);
    for (int32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(GameData_GetPlayer(0, i)->rosterPlayer, homePicks[i]) << "home place " << i;
        EXPECT_EQ(GameData_GetPlayer(1, i)->rosterPlayer, awayPicks[i]) << "away place " << i;
        // This is the roster's street team, whose starters are roster records; the starters of the
        // team that Game_GetHomeTeam returns are the game's copies.
        EXPECT_EQ(home->lineup[0][i], homePicks[i]) << "the picks start";
    }
    EXPECT_EQ(home->lineup[0][3], nullptr) << "three picks fill three starter places";
    EXPECT_EQ(GameData_GetPlayer(0, 3)->rosterPlayer, nullptr);
    EXPECT_EQ(s->homeUniform, 0) << "the uniform choice is reset";
    GameData_Release();
    EXPECT_EQ(home->playerCount, 0) << "the game's end empties the street teams";
    EXPECT_EQ(away->playerCount, 0);
    EXPECT_EQ(home->players[0], nullptr);
    EXPECT_EQ(away->lineup[0][0], nullptr);
    // The records lie in the roster image: away with it, and bound again when it comes back.
    Roster_Detach(Roster_GetImage(), 1);
    EXPECT_EQ(StreetGame_GetHomeTeam(), nullptr);
    EXPECT_EQ(StreetGame_GetAwayTeam(), nullptr);
    // The image has not moved, so binding again finds the street team at the same address as
    // before.
    Roster_Attach(Roster_GetImage(), 1);
    EXPECT_EQ(StreetGame_GetHomeTeam(), home);
}

TEST_F(GameDataTest, CoachSettingsFromTheSettingsOnlyForAControlledSide)
{
    ASSERT_TRUE(LoadSnapshot(TwoTeams()));
    Choose();
    GAME_SETTINGS* s = GameSettings_GetRecord();
    for (int32_t i = 0; i < 8; ++i) s->coachOptions[i] = 1;
    // Controller slots count sides as 1 for home and 2 for away, with 0 for neither, while the
    // coach settings below use 0 for home and 1 for away. Slot 13 therefore makes side 1 the
    // controlled one.
    s->controllers[13].side = 2;
    GameData_Prepare(nullptr);
    const COACH_SETTINGS* home = CoachSettings_Get(0);
    const COACH_SETTINGS* away = CoachSettings_Get(1);
    const int32_t defaults[8] = {0, 0, 2, 2, 0, 0, 0, 1};
    for (int32_t i = 0; i < 8; ++i) {
        EXPECT_EQ(home->options[i], defaults[i]) << i;
        EXPECT_EQ(away->options[i], 1) << i;
    }
    EXPECT_FLOAT_EQ(home->factors[0], 0.5f);
    EXPECT_FLOAT_EQ(home->factors[6], 0.5f);
    EXPECT_EQ(CoachSettings_AppliesOption4(0, 1), 0) << "no controller plays home";
    // When the option applies, the second argument comes back unchanged, here 7; for the
    // uncontrolled home side the answer was 0.
    EXPECT_EQ(CoachSettings_AppliesOption4(1, 7), 7);
    CoachSettings_SetOption4(1, 0);
    EXPECT_EQ(CoachSettings_AppliesOption4B(1, 7), 1);
    EXPECT_EQ(CoachSettings_AppliesOption3(1, 0), 0);
    EXPECT_EQ(CoachSettings_AppliesOption3(1, 5), 1);
    EXPECT_EQ(Profile_NoneActive(), 0);
    GameData_Release();

    // Practice kind 4 changes two things for a side without a controller: its option at index 3
    // becomes 0 where the game above gave the default 2, and option 4 applies all the same.
    s->gameType = 4;
    s->practiceKind = 4;
    s->controllers[13].side = 0;
    GameData_Prepare(nullptr);
    EXPECT_EQ(CoachSettings_Get(0)->options[3], 0);
    EXPECT_EQ(CoachSettings_AppliesOption4(0, 1), 1) << "practice kind 4 applies without a controller";
    EXPECT_EQ(Profile_NoneActive(), 1);
    GameData_Release();
}

// The options' two coaching switches reach the game with a user's side only; the first one stays
// off in the drill challenges and the three-point shootout, and what the side's control records
// and team play read is the side's own setting.
TEST_F(GameDataTest, TheCoachingSwitchesOfTheOptionsReachAUsersSide)
{
    ASSERT_TRUE(LoadSnapshot(TwoTeams()));
    Choose();
    GAME_SETTINGS* s = GameSettings_GetRecord();
    s->coachingSwitch = 1;
    s->coaching = 1;
    s->coachOptions[6] = 1;
    s->controllers[13].side = 2;
    // The third number is the first switch as the user's side should see it. The second switch
    // stays on in all four cases, so it has no column.
    const struct {
        int32_t type, subType, first;
        const char* what;
    } cases[] = {
        {0, 0, 1, "a quick game"},
        {7, 4, 1, "the dunk contest"},
        {7, 3, 0, "the three-point shootout"},
        {8, 0, 0, "a drill challenge"},
    };
    for (const auto& c : cases) {
        s->gameType = c.type;
        s->subType = c.subType;
        GameData_Prepare(nullptr);
        EXPECT_EQ(CoachSettings_GetToggle(1, 1), c.first) << c.what;
        EXPECT_EQ(CoachSettings_GetToggle(1, 2), 1) << c.what;
        EXPECT_EQ(CoachSettings_GetToggle(0, 1), 0) << c.what << ": the computer's side keeps them off";
        EXPECT_EQ(CoachSettings_GetToggle(0, 2), 0) << c.what;
        GameData_Release();
    }
    s->gameType = 0;
    s->subType = 0;
    GameData_Prepare(nullptr);
    // Options are numbered from 1 here, so number 7 reads coachOptions[6], set above, and number 0
    // matches nothing.
    EXPECT_EQ(CoachSettings_GetOption(1, 7), 1) << "the user's coach setting 7";
    EXPECT_EQ(CoachSettings_GetOption(0, 7), 0);
    EXPECT_EQ(CoachSettings_GetOption(1, 0), 0) << "no setting 0";
    EXPECT_EQ(CoachSettings_GetToggle(1, 3), 0) << "no third switch";
    EXPECT_EQ(GameSettings_GetCoachToggle(1), 1);
    // Changed after the prepare to show that GameSettings_GetCoachToggle reads the settings at the
    // moment of the call: switch 1 is coachingSwitch and switch 2 is coaching.
    s->coaching = 0;
    EXPECT_EQ(GameSettings_GetCoachToggle(2), 0) << "the options' own word";
    GameData_Release();
}

// Nobody plays when no controller slot is on the home or the away side, whichever slot it is and
// whatever other side value the rest hold.
TEST_F(GameDataTest, NoProfileIsActiveUnlessSomeSlotPlaysTheHomeOrTheAwaySide)
{
    GAME_SETTINGS* s = GameSettings_GetRecord();
    const struct {
        int32_t slot, side;
        int32_t noneActive;
    } cases[] = {
        {-1, 0, 1}, {0, 1, 0}, {13, 2, 0}, {6, 3, 1}, {6, -1, 1}, {13, 1, 0}, {0, 2, 0},
    };
    for (const auto& c : cases) {
        for (CONTROLLER_ASSIGNMENT& a : s->controllers) a.side = 0;
        if (c.slot >= 0) s->controllers[c.slot].side = c.side;
        EXPECT_EQ(Profile_NoneActive(), c.noneActive) << "slot " << c.slot << " side " << c.side;
        EXPECT_EQ(GameSettings_IsEitherSideControlled(), 1 - c.noneActive) << "slot " << c.slot << " side " << c.side;
    }
    for (CONTROLLER_ASSIGNMENT& a : s->controllers) a.side = 0;
}

TEST_F(GameDataTest, StatLinesPositionOrdersAndTeamSizes)
{
    GameData_ResetStatLines();
    GameTeam_SetStatLineFirst(1, 3, 8);
    GameTeam_SetStatLineSecond(1, 3, 9);
    // Only the first two values were set, so the third still has the -1 from the reset. Index 12
    // is past the last stat line of a side, and index 6 past the last position order; both give
    // null.
    EXPECT_EQ(GameTeam_GetStatLine(1, 3)->first, 8);
    EXPECT_EQ(GameTeam_GetStatLine(1, 3)->third, -1);
    EXPECT_EQ(GameTeam_GetStatLine(0, 12), nullptr);
    EXPECT_EQ(*GameTeam_GetPositionOrder(0, 5), 5);
    EXPECT_EQ(GameTeam_GetPositionOrder(0, 6), nullptr);

    GAME_SETTINGS* s = GameSettings_GetRecord();
    struct CASE {
        int32_t subType, size, oneOnOne, event, mode, count;
    };
    // Subtypes 0 and 2 count five players, 1 takes the one-on-one count (3), 3 and 5 take the
    // event's count (6 and 4), and 6 has none. In subtype 0 the size word moves only the mode: 2
    // gives 4 and 9 gives 5.
    const CASE cases[] = {{0, 2, 0, 0, 4, 5}, {0, 9, 0, 0, 5, 5}, {1, 0, 3, 0, 2, 3}, {2, 0, 0, 0, 1, 5},
                          {3, 0, 0, 6, 4, 6}, {5, 0, 0, 4, 1, 4}, {6, 0, 0, 0, 0, 0}};
    for (const CASE& c : cases) {
        s->subType = c.subType;
        s->streetTeamSize = c.size;
        s->oneOnOneCount = c.oneOnOne;
        GameSettings_GetWords()->eventPlayerCount = c.event;
        EXPECT_EQ(Game_GetTeamSizeMode(), c.mode) << c.subType;
        EXPECT_EQ(Game_GetSpecialPlayerCount(), c.count) << c.subType;
    }
    EXPECT_EQ(Game_AlwaysFalse(), 0);
}

}  // namespace

// A drill played as a street game is undone with the game: the drill and any drill challenge end,
// and the street words the drill set go back to the street defaults.
TEST_F(GameDataTest, ReleasingADrillGameEndsTheDrillAndItsStreetOptions)
{
    ASSERT_TRUE(LoadSnapshot(TwoTeams()));
    // The release ends the drill, so each pass chooses the teams and starts the drill again, first
    // without a drill challenge and then with one.
    for (intptr_t challenge : {0, 1}) {
        SCOPED_TRACE(challenge);
        Choose();
        GAME_SETTINGS* s = GameSettings_GetRecord();
        DrillStreet_Start(2);
        ASSERT_EQ(Drill_IsActive(), 1);
        // Makes sure the drill really changed the street words; otherwise the 21 expected after
        // the release would prove nothing.
        ASSERT_EQ(s->streetGamePoint, 15);
        DrillChal_SetActive(challenge);
        GameData_Prepare(nullptr);
        // Set after the prepare, so the 0 found below has to come from the release.
        s->halfCourtStartingPossession = 2;
        GameData_Release();
        EXPECT_EQ(Drill_IsActive(), 0) << "the drill ended with the game";
        EXPECT_EQ(DrillChal_IsActive(), 0);
        EXPECT_EQ(s->streetGamePoint, 21);
        EXPECT_EQ(s->oneOnOneCount, 0);
        EXPECT_EQ(s->halfCourtStartingPossession, 0);
        EXPECT_EQ(s->rules, 1) << "the next game starts with full rules";
    }
    DrillChal_SetActive(0);
}
