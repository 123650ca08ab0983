/*
 * Checks how roster players become game records and how ratings are then worked out from them. A
 * test fills one or two SIDE objects, and Build() hands their lists to the game and creates the
 * records, which fixes links, ranks, starters, injuries and the first cached ratings. The rating
 * getters then read these records, with sliders, fatigue, rules and injuries changing the result.
 * Because ratings are cached, a test that changes an input after Build() usually has to clear the
 * cache before it reads again. The last test compares ratings with the rules on and off in a
 * running headless game.
 */
#include "basketball/code/ai/gameplayer.h"
#include "basketball/code/playercloth.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/energy.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/sliders.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/roster/teamrec.h"
#include "common/code/roster/rosterrecords.h"
#include "core/hash.h"
#include "tests/support/game_settings.h"
#include "common/code/standins/standin.h"
#include "tests/basketball/ai/game_team_fixture.h"
#include "tests/support/headless_game.h"
#include "basketball/code/ai/drillchal.h"
#include "basketball/code/playerloader.h"

namespace {

// One side's roster players in game-team order, with the null-terminated list the walk reads.
struct SIDE {
    // Owns the roster players. The pointer list and the game records refer into this vector, so it
    // must not be resized after Build().
    std::vector<PLAYER_RECORD> players;
    std::vector<PLAYER_RECORD*> list;
    // All ratings start at one value, 70, so a test only sets those it cares about and any other
    // result can be traced to a term that was added.
    explicit SIDE(size_t n, uint32_t sideBits = 0) : players(n)
    {
        for (PLAYER_RECORD& p : players) {
            p.word32 = sideBits;
            for (uint8_t& r : p.ratings) r = 70;
            p.height = 185.42f;
        }
    }
    // Rebuilds the list on each call, so a pointer from an earlier call must not be used again.
    // The result points into this object, which has to stay alive while the game reads the list.
    PLAYER_RECORD* const* List()
    {
        list.clear();
        for (PLAYER_RECORD& p : players) list.push_back(&p);
        list.push_back(nullptr);
        return list.data();
    }
    // Null before the records are created, and also afterwards for a player beyond the number of
    // records his side gets.
    PLAYER_GAME_RECORD* Record(size_t i) { return static_cast<PLAYER_GAME_RECORD*>(players[i].gameRecord); }
    // The minutes take the low 7 bits, so values from 0 to 127 fit; 128 would become 0. The
    // remaining bits of the word are set to 0.
    void SetMinutes(size_t i, int32_t minutes) { players[i].word48 = static_cast<uint16_t>(minutes & 0x7F); }
};

constexpr uint32_t kClutchOption = 396;  // the options block's "ClutchFactor"

// Brings up the state that record creation needs without starting a game, and takes down every
// link to a test's own players afterwards.
class PlayerRecords : public ::testing::Test {
protected:
    void SetUp() override
    {
        StandIn_Reset();
        GameSettingsTest_BlankGame();
        // Set after the settings are blanked, so that the energy term applies unless a test turns
        // it off.
        GameSettings_GetRecord()->fatigue = 1;
        // No game clock runs here: the clutch terms of its last seconds stay out.
        clutchOption = GameSettings_GetOptionWord(kClutchOption);
        // The old value has been saved just above and goes back in TearDown, since this option is
        // not one of the settings a test should leave changed.
        GameSettings_SetOptionWord(kClutchOption, 0);
        // No actor of an earlier test may still name a player.
        Actor_ClearAllActors();
        // Zero players on both sides: the records of most tests have no actor. The model test
        // creates its own.
        Actor_CreatePlayers(0, 0);
        Actor_CreateBench(0, 0);
    }
    // The SIDE objects are locals of the test body and are already gone when this runs, so nothing
    // here may read a roster player.
    void TearDown() override
    {
        // The roster players die with the test; no record may keep pointing at them.
        for (int32_t i = 0; i < GAME_PLAYER_RECORDS; ++i) GamePlayer_GetRecord(i)->rosterPlayer = nullptr;
        GamePlayer_ReleaseModels();
        // The game still holds the list pointers of the last Build(), so they are replaced by null
        // before actors are created again.
        SetGameTeamPlayers(0, nullptr);
        SetGameTeamPlayers(1, nullptr);
        Actor_CreatePlayers(0, 0);
        Actor_CreateBench(0, 0);
        Actor_ClearAllActors();
        StandIn_Reset();
        GameSettingsTest_BlankGame();  // the foul-out case plays a street game
        GameSettings_SetOptionWord(kClutchOption, clutchOption);
    }
    int32_t clutchOption = 0;
    // A null side means no players for it. Both lists must be set before the records are created,
    // because creation walks them. It can be called again in one test to take up changed roster
    // data or a new period length.
    void Build(SIDE* home, SIDE* away)
    {
        SetGameTeamPlayers(0, home != nullptr ? home->List() : nullptr);
        SetGameTeamPlayers(1, away != nullptr ? away->List() : nullptr);
        GamePlayer_CreateRecords();
    }
};

TEST_F(PlayerRecords, RecordsLinkBothWaysAndStartFresh)
{
    SIDE home(3);
    SIDE away(2, 0x08);
    Build(&home, &away);
    EXPECT_EQ(GamePlayer_GetRecordCount(), 5);
    PLAYER_GAME_RECORD* r = home.Record(0);
    ASSERT_EQ(r, GamePlayer_GetRecord(0));
    EXPECT_EQ(r->rosterPlayer, &home.players[0]);
    EXPECT_EQ(r->energy, 1.0f);
    EXPECT_EQ(r->teamStateValue, 6);
    // The away side's records follow straight after the home side's: three home players take 0 to
    // 2, so the second away player gets 3 + 1 = 4.
    EXPECT_EQ(away.Record(1), GamePlayer_GetRecord(4));
    EXPECT_EQ(GamePlayer_GetSide(away.Record(0)), TeamAI_GetAwayRecord());
    EXPECT_EQ(GamePlayer_GetSide(home.Record(2)), TeamAI_GetHomeRecord());
}

TEST_F(PlayerRecords, SixtyMinutesAGameExpectFivePeriods)
{
    SIDE home(1);
    home.SetMinutes(0, 60);
    Game_GetState()->periodLength = 720.0f;
    Build(&home, nullptr);
    // 5 x 720 s = 3600 s, which is the 60 minutes again: at this length one period is 12 minutes.
    EXPECT_FLOAT_EQ(home.Record(0)->expectedTimeLeft, 5.0f * 720.0f);
    // The energy rate factor at 720 s is the last key.
    EXPECT_FLOAT_EQ(Energy_GetRateFactor(), 0.41667f) << "energy is told the factor";
    Game_GetState()->periodLength = 390.0f;
    Build(&home, nullptr);
    // 390 s lies halfway between two keys whose factors are 1.0 and 0.625, which gives 1 - 0.375 x
    // 0.5 = 0.8125.
    EXPECT_NEAR(GamePlayer_GetEnergyRateFactor(), 1.0f + (0.625f - 1.0f) * 0.5f, 1e-5f);
}

TEST_F(PlayerRecords, RanksFollowMinutesAndRatingTwelveWithTiesKeepingOrder)
{
    SIDE home(4);
    // Players 1 and 2 tie at 35 minutes and take ranks 0 and 1 in list order; 20 and 10 minutes
    // follow as 2 and 3. In the ratings, players 2 and 3 tie at 75 and take 1 and 2.
    const int32_t minutes[4] = {20, 35, 35, 10};
    const uint8_t rating[4] = {60, 90, 75, 75};
    for (size_t i = 0; i < 4; ++i) {
        home.SetMinutes(i, minutes[i]);
        home.players[i].ratings[12] = rating[i];
    }
    Build(&home, nullptr);
    const int32_t minutesRank[4] = {2, 0, 1, 3};
    const int32_t ratingRank[4] = {3, 0, 1, 2};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(home.Record(i)->minutesRank, minutesRank[i]) << i;
        EXPECT_EQ(home.Record(i)->ratingRank, ratingRank[i]) << i;
    }
}

TEST_F(PlayerRecords, StartersArePointGuardBestBigManAndBestThreeOfTheList)
{
    // Positions: 0 point guard, 3 and 4 big men. Minutes give the order of merit.
    SIDE home(8);
    const uint8_t positions[8] = {1, 0, 3, 2, 4, 0, 1, 2};
    const int32_t minutes[8] = {40, 30, 35, 20, 38, 39, 10, 5};
    for (size_t i = 0; i < 8; ++i) {
        home.players[i].position = positions[i];
        home.SetMinutes(i, minutes[i]);
        // The rating rises with the minutes, so both measures put the players in the same order
        // and the expected five don't depend on how the two are weighed.
        home.players[i].ratings[12] = static_cast<uint8_t>(60 + minutes[i]);
    }
    Build(&home, nullptr);
    // Point guard: player 5 (39 min) displaces player 1, who joins the list with player 5's score;
    // big man: player 4 (38) displaces player 2 (35).
    std::vector<size_t> starters;
    for (size_t i = 0; i < 8; ++i) {
        if (home.Record(i)->starter) starters.push_back(i);
    }
    // Players 5 and 4 hold the point guard and big man places. Of the others, players 0, 1 and 2
    // come ahead of player 3 with his 20 minutes, whether the displaced players count with their
    // own scores or with those of the players who displaced them.
    EXPECT_EQ(starters, (std::vector<size_t>{0, 1, 2, 4, 5}));
}

TEST_F(PlayerRecords, SidesNeverTakeMoreThanTheirRecords)
{
    SIDE home(25);
    SIDE away(20, 0x10);
    Build(&home, &away);
    // Each side is held to 18 records, so 25 and 20 players give 36 instead of 45.
    EXPECT_EQ(GamePlayer_GetRecordCount(), 36);
    EXPECT_EQ(home.players[17].gameRecord, GamePlayer_GetRecord(17));
    // The 19th player gets no record, and his pointer stays null as it was when the vector was
    // made.
    EXPECT_EQ(home.players[18].gameRecord, nullptr);
    // The away side starts at 18, the first index past the home side's share.
    EXPECT_EQ(away.Record(0), GamePlayer_GetRecord(18));
}

TEST_F(PlayerRecords, EnergyTermOverTheTiredBands)
{
    // Slot 0: LOW -0.25, MID -0.15.
    EXPECT_EQ(AI_EnergyRatingTerm(0, 0.8f, 80), 0);
    // The term is the band's share of the rating: -0.25 x 80 = -20. Between bands the share is
    // interpolated: halfway from LOW to MID it is -0.20, giving -16, and halfway from MID to 0 it
    // is -0.075, giving -6.
    EXPECT_EQ(AI_EnergyRatingTerm(0, 0.5f, 80), -20);
    EXPECT_EQ(AI_EnergyRatingTerm(0, 0.64f, 80), -16) << "halfway between LOW and MID";
    EXPECT_EQ(AI_EnergyRatingTerm(0, 0.735f, 80), -6) << "halfway between MID and 0";
    GameSettings_GetRecord()->fatigue = 0;
    EXPECT_EQ(AI_EnergyRatingTerm(0, 0.5f, 80), 0) << "fatigue off";
    EXPECT_EQ(AI_EnergyRatingTerm(99, 0.5f, 80), 0) << "no slot beyond the table";
}

TEST_F(PlayerRecords, HealthyPlayerKeepsHisRating)
{
    SIDE home(1);
    home.players[0].ratings[0] = 77;
    Build(&home, nullptr);
    PLAYER_GAME_RECORD* r = home.Record(0);
    // The factor multiplies the rating, so 1.0 means that no injury takes anything away.
    EXPECT_EQ(AI_InjuryRatingFactor(r, 0, 0), 1.0f);
    EXPECT_EQ(AI_GetRatingShotClose(r), 77);
}

TEST_F(PlayerRecords, CarriedCategoryTwoInjuryRemovesItsSlots)
{
    SIDE home(1);
    for (uint8_t& v : home.players[0].ratings) v = 80;
    Build(&home, nullptr);
    PLAYER_GAME_RECORD* r = home.Record(0);
    r->injuryType = 3;  // severity 1.0, category 2
    r->injuryState = INJURY_STATE_CARRIED;
    // Build() has already cached the healthy ratings. Without this clear the getters would return
    // those and the injury would not show.
    std::memset(r->ratingCache, 0, sizeof(r->ratingCache));
    // A removed slot does not read 0 in every case: 19, 20 and 25 come out at 50, while 24 does
    // give 0.
    EXPECT_EQ(AI_GetRating19(r), 50);
    EXPECT_EQ(AI_GetRating20(r), 50);
    EXPECT_EQ(AI_GetRating25(r), 50);
    EXPECT_EQ(AI_GetRating24(r), 0);
    EXPECT_LT(AI_GetRatingShotClose(r), 80);

    // Types beyond the table and states that are not an injury in play cost nothing.
    for (int32_t type : {39, 200, -1}) {
        // The state is still INJURY_STATE_CARRIED here, so the factor of 1.0 comes from the type
        // alone, including the negative one.
        r->injuryType = type;
        EXPECT_EQ(AI_InjuryRatingFactor(r, 19, 0), 1.0f) << type;
    }
    r->injuryType = 3;
    // Back to the type that cost ratings above; only the state differs, which shows that the mild
    // form takes nothing from this slot.
    r->injuryState = INJURY_STATE_CARRIED_MILD;
    EXPECT_EQ(AI_InjuryRatingFactor(r, 0, 0), 1.0f);
}

TEST_F(PlayerRecords, StoredInjuryTypeBeyondTheTableIsNotCarried)
{
    SIDE home(2);
    // Gives every player of the side the same stored injury. The roster value is taken over when
    // the records are created, so each call needs a new Build() before the record is read.
    auto hurt = [&home](int32_t type) {
        for (PLAYER_RECORD& p : home.players) p.injuryType = static_cast<uint8_t>(type), p.injuryDays = 10;
    };
    hurt(45);
    Build(&home, nullptr);
    // The type is dropped together with the state, so no later lookup can use 45 as an index.
    EXPECT_EQ(home.Record(0)->injuryType, 0);
    EXPECT_EQ(home.Record(0)->injuryState, INJURY_STATE_NONE);
    hurt(5);
    Build(&home, nullptr);
    EXPECT_EQ(home.Record(0)->injuryType, 5);
    EXPECT_EQ(home.Record(0)->injuryState, INJURY_STATE_CARRIED) << "type 5 has a linked type";
    hurt(4);
    Build(&home, nullptr);
    EXPECT_EQ(home.Record(0)->injuryState, INJURY_STATE_CARRIED_MILD) << "type 4 has none";
}

TEST_F(PlayerRecords, RatingCachedAsZeroIsComputedAgain)
{
    // Type 27 is its stored byte plus slider 20; it clamps at 0.
    SIDE home(1);
    home.players[0].ratings[35] = 60;
    Build(&home, nullptr);
    PLAYER_GAME_RECORD* r = home.Record(0);
    // 60 - 80 = -20, which the clamp turns into 0. The slider is set for every side, so the result
    // doesn't depend on which side's value is read.
    for (int32_t side = 0; side < SLIDER_SIDES; ++side) Sliders_SetValue(20, side, -80.0f);
    std::memset(r->ratingCache, 0, sizeof(r->ratingCache));
    EXPECT_EQ(AI_GetRating27(r), 0);
    for (int32_t side = 0; side < SLIDER_SIDES; ++side) Sliders_SetValue(20, side, 0.0f);
    // The cache is not cleared before this call. A 0 in it means "not computed yet", so a rating
    // that really is 0 is worked out on each read.
    EXPECT_EQ(AI_GetRating27(r), 60) << "0 is no cached value";
    // A value of at least 1 is served from the cache.
    for (int32_t side = 0; side < SLIDER_SIDES; ++side) Sliders_SetValue(20, side, 10.0f);
    // A fresh computation would give 60 + 10 = 70; the 60 shows that the stored value was
    // returned.
    EXPECT_EQ(AI_GetRating27(r), 60);
    // Back to neutral for the tests that follow, because TearDown does not reset the sliders.
    for (int32_t side = 0; side < SLIDER_SIDES; ++side) Sliders_SetValue(20, side, 0.0f);
}

TEST_F(PlayerRecords, HighRatingBonusOnlyWithoutTheFatigueTerms)
{
    SIDE home(1);
    home.players[0].ratings[2] = 85;  // slot 2 (three-point) has the (80, 10) bonus
    // Set before Build(), as the ratings are already computed and cached during creation.
    GameSettings_GetRecord()->rules = 0;
    Build(&home, nullptr);
    // 85 lies above the threshold of 80, so the bonus of 10 applies and gives 95.
    EXPECT_EQ(AI_GetRatingShotThree(home.Record(0)), 95);
    GameSettings_GetRecord()->rules = 1;
    // Removes the cached 95, which would otherwise be returned although the rules have changed.
    std::memset(home.Record(0)->ratingCache, 0, sizeof(home.Record(0)->ratingCache));
    EXPECT_EQ(AI_GetRatingShotThree(home.Record(0)), 85);
}

TEST_F(PlayerRecords, SpecialModeTerms)
{
    GameSettings_SetGameType(7);
    GameSettings_GetRecord()->playersPerSide = 1;
    // The first argument is the rating and the second its slot. The result is a term to be added
    // to the rating, not the rating itself.
    EXPECT_EQ(AI_SpecialModeRatingTerm(70, 29), -30);
    GameSettings_GetRecord()->playersPerSide = 9;
    EXPECT_EQ(AI_SpecialModeRatingTerm(70, 29), -5) << "players a side held to 5";
    GameSettings_GetRecord()->playersPerSide = -3;
    EXPECT_EQ(AI_SpecialModeRatingTerm(70, 30), 25) << "and to at least 1";
    // From here the drill challenge decides the term, although the game type is still 7.
    DrillChal_SetActive(1);
    EXPECT_EQ(AI_SpecialModeRatingTerm(40, 5), 15);
    // In slot 5 the term changes from a gain to a loss somewhere between ratings 40 and 30. The
    // next line shows that a neighbouring slot gets nothing at the same rating.
    EXPECT_EQ(AI_SpecialModeRatingTerm(30, 5), -30);
    EXPECT_EQ(AI_SpecialModeRatingTerm(30, 6), 0);
    DrillChal_Reset();  // the session outlives the check
}

TEST_F(PlayerRecords, InvertedBlend)
{
    SIDE home(1);
    Build(&home, nullptr);
    PLAYER_GAME_RECORD* r = home.Record(0);
    // Neutral tuning (team byte 264 at 50, its slider 0) keeps rating 46 as it is.
    Sliders_Reset();
    // Field 256 + 8 is the byte 264 named above. Both teams get the neutral value, so it doesn't
    // matter whose tuning the blend reads.
    TeamRec_SetField(Game_GetHomeTeam(), static_cast<TEAM_FIELD>(TEAM_FIELD_BYTE256 + 8), 50);
    TeamRec_SetField(Game_GetAwayTeam(), static_cast<TEAM_FIELD>(TEAM_FIELD_BYTE256 + 8), 50);
    r->rosterPlayer->ratings[46] = 0;
    EXPECT_EQ(AI_BlendInvertedRating(50, r), 50);  // (99 + 0) / 2 rounded half away
    EXPECT_EQ(AI_BlendInvertedRating(99, r), 0);
    EXPECT_EQ(AI_BlendInvertedRating(120, r), 0) << "rating held to 99";
    // No cache is cleared after this change: the blend reads rating 46 afresh on each call.
    r->rosterPlayer->ratings[46] = 30;
    // A straight line from 99 at rating 50 to 0 at rating 99 gives 29 x 99 / 49 = 58.6 for 70. It
    // is rounded to 59 before the average, 44.5, is rounded to 45; without the first rounding the
    // result would be 44.
    EXPECT_EQ(AI_BlendInvertedRating(70, r), 45) << "inverse 59, (59 + 30) / 2 rounded half away";
}

TEST_F(PlayerRecords, FoulsAndFoulOut)
{
    SIDE home(1);
    Build(&home, nullptr);
    PLAYER_GAME_RECORD* r = home.Record(0);
    GameSettings_GetRecord()->foulOut = 2;
    // Returns the new number of fouls. With the limit at 2, the first foul leaves the player in
    // and the second, which reaches the limit, puts him out.
    EXPECT_EQ(PlayerGame_AddFoul(r), 1);
    EXPECT_EQ(r->fouledOut, 0);
    EXPECT_EQ(PlayerGame_AddFoul(r), 2);
    EXPECT_EQ(r->fouledOut, 1);
    // The flag is cleared by hand, but the foul count stays at 2. The next foul is thus past the
    // limit, and only the game type can keep the flag at 0.
    r->fouledOut = 0;
    GameSettings_SetGameType(8);
    PlayerGame_AddFoul(r);
    EXPECT_EQ(r->fouledOut, 0) << "no foul-out in street games";
}

TEST_F(PlayerRecords, ModelsAreBuiltInOneBlockAndHandedToTheActors)
{
    // No cloth is loaded: each of the jersey and shorts handles is its record in one line of 128
    // bytes, the player's own cloth handle its record alone, without an instance.
    Actor_ClearAllActors();
    // One home actor for two home players: the first player's record gets the actor and the second
    // has none, which the on-court checks below rely on.
    Actor_CreatePlayers(1, 0);
    SIDE home(2);
    SetGameTeamPlayers(0, home.List());
    SetGameTeamPlayers(1, nullptr);
    // Build() leaves this step out, so the test does the set-up itself; the lists and side records
    // come before the game records, which take their actors and models at creation.
    TeamAI_SetUpRecords(1, 0, 0, 0);
    GamePlayer_CreateRecords();
    PLAYER_GAME_RECORD* a = home.Record(0);
    PLAYER_GAME_RECORD* b = home.Record(1);
    ASSERT_NE(a->models[0], nullptr);
    for (PLAYER_GAME_RECORD* r : {a, b}) {
        for (int32_t i = 0; i < 2; ++i) EXPECT_EQ(reinterpret_cast<uintptr_t>(r->models[i]) % 128, 0u);
        ASSERT_NE(r->models[2], nullptr);
        EXPECT_EQ(static_cast<PLAYERCLOTH_RECORD*>(r->models[2])->instance, nullptr) << "no player cloth, no instance";
        EXPECT_EQ(static_cast<JERSEY_CLOTH_HANDLE*>(r->models[0])->instance, nullptr) << "no cloth, no instance";
    }
    // Jersey, shorts and the player's own cloth take one line each: 3 x 128 = 384 bytes from one
    // player's first handle to the next player's.
    EXPECT_EQ(static_cast<uint8_t*>(b->models[0]) - static_cast<uint8_t*>(a->models[0]), 384) << "three lines a player";
    COURT_ACTOR* actor = Actor_GetOnCourtPlayers();
    // The actor holds the same pointer as the record, not a copy of the model, so both depend on
    // the one block.
    EXPECT_EQ(Actor_GetPlayerTail(actor)->model.handles[0], a->models[0]);
    EXPECT_TRUE(GamePlayer_IsOnCourt(a));
    EXPECT_FALSE(GamePlayer_IsOnCourt(b));
    EXPECT_EQ(a->actor, actor);
    // Clears the handles in the records too. TearDown releases once more, so the call must also
    // cope with having no models left.
    GamePlayer_ReleaseModels();
    EXPECT_EQ(a->models[0], nullptr);
}

TEST_F(PlayerRecords, RefreshClearsOneRecordInTurn)
{
    SIDE home(2);
    Build(&home, nullptr);
    EXPECT_GT(home.Record(0)->ratingCache[0], 0) << "the records are computed at creation";
    // Each call handles one record and moves on to the next. The test counts on the turn standing
    // at record 0 after creation.
    GamePlayer_RefreshNextRatings();
    EXPECT_EQ(home.Record(0)->ratingCache[0], 0) << "offline, the turn only clears the cache";
    EXPECT_GT(home.Record(1)->ratingCache[0], 0);
    GamePlayer_RefreshNextRatings();
    EXPECT_EQ(home.Record(1)->ratingCache[0], 0);
    // Two turns have been taken, and these 34 complete the round of 36. Records without a player
    // take up a turn as well.
    for (int32_t i = 2; i < GAME_PLAYER_RECORDS; ++i) GamePlayer_RefreshNextRatings();
    // Reading the rating fills the first record's cache again, so that the clear by the next turn
    // can be seen.
    EXPECT_EQ(AI_GetRatingShotClose(home.Record(0)), 70);
    GamePlayer_RefreshNextRatings();
    EXPECT_EQ(home.Record(0)->ratingCache[0], 0) << "after 36 turns the first record's comes again";
}

TEST_F(PlayerRecords, DisplayNameHash)
{
    PLAYER_RECORD p{};
    NAME_HASH h = 1;
    Player_HashDisplayName(&h, &p);
    EXPECT_NE(h, 0u) << "no names: the position and jersey make a text";
    // Writable arrays instead of string literals, because the record's name fields take pointers
    // to non-const characters.
    char16_t first[] = u"Ann";
    char16_t last[] = u"Lee";
    p.firstName = first;
    p.lastName = last;
    NAME_HASH named = 0;
    Player_HashDisplayName(&named, &p);
    // The text is first name, one space, last name, and letter case does not count: "Ann" and
    // "Lee" hash like "ann lee".
    EXPECT_EQ(named, Hash_WideNoCase(u"ann lee"));
}

}  // namespace

// In a running game the rules switch decides between the energy term and the high-rating bonus:
// with the rules off no rating falls and some of the players' high ratings rise.
TEST(EffectiveRatingsInAGame, RulesOffGiveTheHighRatingBonus)
{
    HEADLESS_GAME game;
    HEADLESS_GAME_OPTIONS options;
    // A fixed seed makes the game, and so the players and their energy, the same on each run.
    options.seed = 2;
    ASSERT_TRUE(game.Start(options));
    game.Run(30);
    ASSERT_EQ(GameSettings_GetDynamicRatings(), 1) << "a game's defaults keep the rules on";
    // Collects each on-court player's effective ratings in list and slot order. The cache is
    // cleared first, so both calls compute afresh, and players without a game record are skipped
    // alike in both.
    auto ratings = [] {
        std::vector<int32_t> out;
        for (COURT_ACTOR* a = Actor_GetOnCourtPlayers(); a != nullptr; a = Actor_NextInKindList(a)) {
            PLAYER_GAME_RECORD* r = Actor_GetGamePlayer(a);
            if (r == nullptr) continue;
            std::memset(r->ratingCache, 0, sizeof(r->ratingCache));
            for (int32_t slot = 0; slot < RATING_SLOTS; ++slot) out.push_back(AI_GetEffectiveRating(r, slot, AI_GetSlotBaseRating(r, slot)));
        }
        return out;
    };
    const std::vector<int32_t> on = ratings();
    // The game does not run between the two readings, so energy and actors are unchanged and any
    // difference comes from the rules switch.
    GameSettings_GetRecord()->rules = 0;
    const std::vector<int32_t> off = ratings();
    GameSettings_GetRecord()->rules = 1;
    ASSERT_EQ(on.size(), off.size());
    ASSERT_FALSE(on.empty());
    int32_t raised = 0;
    for (size_t i = 0; i < on.size(); ++i) {
        // Comparing by index works because both lists were gathered in the same order. With the
        // rules off the energy loss falls away and a bonus can only add, so no value may drop.
        EXPECT_GE(off[i], on[i]) << "rating " << i;
        if (off[i] > on[i]) ++raised;
    }
    EXPECT_GT(raised, 0) << "some high rating takes the bonus";
    game.Stop();
    StandIn_Reset();
    GameSettingsTest_BlankGame();
}
