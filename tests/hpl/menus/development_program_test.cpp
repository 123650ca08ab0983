// Player development in the program booted on the sample folder: a franchise's development book
// pushed shows the team's points, next month and ratings and the chosen challenge; the pad refuses a challenge dearer than the team's points, books an affordable one for
// the first player, cancels it (the points come back), books it again and practises at once; the
// practice is a drill-challenge game in the practice gym with the player's target, and its return
// puts the settings back, marks the entry done and gives the player his drill's gains.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "basketball/code/ai/challengescore.h"
#include "basketball/code/ai/drill.h"
#include "basketball/code/ai/drillchal.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/gamemodes/leaguemode.h"
#include "common/code/menus/layout.h"
#include "common/code/menus/menupage.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menuinput.h"
#include "common/code/roster/packeddate.h"
#include "common/code/roster/rosterrecords.h"
#include "hpl/code/game/game.h"
#include "hpl/code/game/gamerequest.h"
#include "hpl/code/gamemodes/drilllineup.h"
#include "hpl/code/gamemodes/franchise.h"
#include "hpl/code/gamemodes/motivation.h"
#include "hpl/code/menus/developmentscreens.h"
#include "hpl/code/menus/draftscreentexts.h"
#include "hpl/code/ratings/leaguetables.h"
#include "hpl/code/ratings/playerratings.h"
#include "tests/support/franchise_program.h"
#include "tests/support/layout_text.h"

namespace {

constexpr int32_t kChallenge = 6;  // the sixth row, cost 3
constexpr uint16_t kPracticeGym = 729;

// Adds the drill and challenge state to what the franchise fixture cleans up, since a practice
// game runs on both.
class DevelopmentProgramTest : public FranchiseProgramTest {
protected:
    void TearDown() override
    {
        // A failed assert can end the test in the middle of the practice, so the game, the drill
        // and the challenge are ended here before the base fixture takes the rest down.
        Game_Unload();
        Drill_End();
        DrillChal_SetActive(0);
        DrillChal_Reset();
        FranchiseProgramTest::TearDown();
    }
    // The recorded message ids have their lowest bit set, so the same bit is added to the id
    // before comparing. Returning a count lets a test demand that a message came up exactly once.
    static int32_t Seen(uint32_t id) { return static_cast<int32_t>(std::count(PopupScript().messages.begin(), PopupScript().messages.end(), id | 1u)); }
};

TEST_F(DevelopmentProgramTest, ThePadBooksAChallengeItCanPayForAndItsPracticeGameGivesTheGains)
{
    MENU_CONTROLLER* menu = program.StartToTitle(kFolderDevice, kSlot);
    // The skip is tested before the null check, so a machine without the sample folder skips the
    // test instead of failing it.
    if (program.skipped) GTEST_SKIP() << "no sample folder beside the tests";
    ASSERT_NE(menu, nullptr);
    TEAM_RECORD* user = StartFranchise(0);
    ASSERT_NE(user, nullptr);
    Franchise_SetActiveTeam(user);
    // The points and the book are kept per user slot, and a negative slot would index outside
    // those arrays, so it is asserted before use.
    const int32_t slot = Franchise_GetUserSlotOfTeam(user);
    ASSERT_GE(slot, 0);
    FRANCHISE_STATE* state = Franchise_GetState();
    // Three points are chosen to pay for challenge 6, which costs 3, and to fall one short of
    // challenge 7, which costs 4.
    state->prospectPointsLeft[slot] = 3;
    state->prospectPointsUsed[slot] = 0;
    // With an empty book the booking lands in entry 0, the entry that the checks below read.
    for (FRANCHISE_WORKOUT& e : state->workouts[slot]) e = FRANCHISE_WORKOUT{};
    PLAYER_RECORD* player = user->players[0];
    player->injuryDays = 0;
    // The rating that this challenge trains is looked up, not assumed, and a negative id would
    // mean there is none to set. Fixing it at 70 gives the target and the gain a known starting
    // value.
    const int32_t rating = DrillChal_GetTrainedRating(kChallenge);
    ASSERT_GE(rating, 0);
    RosterPlayer_SetRatingById(player, rating, 70);
    // Read before the practice puts its own game type in the record, so the value can be compared
    // once the game is over.
    const int32_t gameType = GameSettings_GetRecord()->gameType;

    GameMode_SetCurrentDate(Date_Make(2009, 11, 15, 12, 0));  // December: the next month wraps to January

    Menu_Push(menu, &FranchiseMenu_Development_New);
    ASSERT_TRUE(GameFrame(menu));
    ASSERT_EQ(Menu_GetTop(menu), &FranchiseMenu_Development_New);
    LAYOUT_INSTANCE* layout = Menu_GetLayout(menu);
    ASSERT_NE(layout, nullptr) << "the folder's \"player_development\" layout";
    // Looks the field up by name on each call, so later checks read the text as it stands after
    // the presses in between.
    auto field = [&](const char* name) { return LayoutText_Field(menu, layout, "development_fields", name); };
    EXPECT_EQ(field("DEVELOPMENT_TITLE"), u"Player Development");
    EXPECT_EQ(field("DEVELOPMENT_POINTS"), u"Development points: 3");
    EXPECT_EQ(field("DEVELOPMENT_MONTH"), u"January");
    EXPECT_EQ(field("DEVELOPMENT_COST"), u"Cost: 3 points") << "the first row offers challenge 2";
    const struct {
        const char* name;
        const char16_t* label;
        float rating;
    } kRatings[] = {{"DEVELOPMENT_RATING0", u"Offense: ", RosterTeam_GetOffenseRating(user)},
                    {"DEVELOPMENT_RATING1", u"Defense: ", RosterTeam_GetDefenseRating(user)},
                    {"DEVELOPMENT_RATING2", u"Overall: ", RosterTeam_GetBlendedRating0(user)}};
    for (const auto& r : kRatings) {
        // The rating is a fraction and the cast cuts the decimals off: 0.876 gives 87, not 88. The
        // digits are plain ASCII, so copying them one by one into a UTF-16 string is enough.
        std::string percent = std::to_string(static_cast<int32_t>(r.rating * 100.0f));
        EXPECT_EQ(field(r.name), r.label + std::u16string(percent.begin(), percent.end()) + u"%") << r.name << ": a whole percentage";
    }
    // The cursor starts on the row of challenge 2, and five steps down reach challenge 7.
    for (int32_t i = 0; i < 5; ++i) Press(menu, MENU_BUTTON_DOWN);
    ASSERT_EQ(Development_GetChallenge(), 7);
    // The answer is queued before the press that raises the message.
    PopupScript_Start({0});
    Press(menu, MENU_BUTTON_PRIMARY);
    EXPECT_EQ(Seen(DEVELOPMENT_TEXT_NOT_ENOUGH_POINTS), 1);
    EXPECT_EQ(Menu_GetTop(menu), &FranchiseMenu_Development_New) << "challenge 7 costs 4 of the team's 3 points";
    Press(menu, MENU_BUTTON_UP);
    ASSERT_EQ(Development_GetChallenge(), kChallenge);
    EXPECT_EQ(field("DEVELOPMENT_COST"), u"Cost: 3 points");
    EXPECT_NE(field("DEVELOPMENT_NAME"), u"") << "the chosen challenge's name";
    Press(menu, MENU_BUTTON_PRIMARY);
    ASSERT_EQ(Menu_GetTop(menu), &FranchiseMenu_Development_Player);

    // Booked, then cancelled at the question: the points come back.
    PopupScript_Start({DEVELOPMENT_ANSWER_CANCEL});
    // The booking takes the 3 points and the cancel returns them, so both counters must be back at
    // 3 and 0. The entry's in-use flag must be clear as well, or the slot would stay taken.
    Press(menu, MENU_BUTTON_PRIMARY);
    EXPECT_EQ(Development_GetPointsLeft(slot), 3);
    EXPECT_EQ(Development_GetPointsSpent(slot), 0);
    EXPECT_EQ(Development_GetEntry(slot, 0)->flags & DEVELOPMENT_FLAG_IN_USE, 0u);

    // Booked again and practised now.
    PopupScript_Start({DEVELOPMENT_ANSWER_PRACTISE});
    Press(menu, MENU_BUTTON_PRIMARY);
    // The second booking keeps its cost: 3 - 3 leaves 0.
    EXPECT_EQ(Development_GetPointsLeft(slot), 0);
    ASSERT_EQ(Menu_GetTop(menu), &Game_Menu);
    EXPECT_EQ(GameSettings_GetRecord()->gameType, DEVELOPMENT_GAME_TYPE);
    ASSERT_NE(GameSettings_GetArena(), nullptr);
    EXPECT_EQ(GameSettings_GetArena()->arenaId, kPracticeGym) << "the sample folder's practice gym";
    EXPECT_NE(DrillChal_IsActive(), 0);
    EXPECT_EQ(DrillChal_GetCurrentChallenge(), kChallenge);
    // The target is worked out from the rating of 70 set above, so it must match the curve read at
    // that rating.
    EXPECT_EQ(DrillChal_GetTarget(), static_cast<float>(Development_GetTarget(kChallenge, 70.0f))) << "the curve at his rating";
    // Participant 0 ties the booked player to the pad that drove the menus, so whoever booked the
    // practice also plays it.
    EXPECT_EQ(DrillChal_GetParticipantPlayerId(DrillChal_GetSession(), 0), player->playerId);
    EXPECT_EQ(DrillChal_GetParticipantController(DrillChal_GetSession(), 0), Menu_GetPad(menu));
    EXPECT_EQ(GameSettings_GetControllerSide(Menu_GetPad(menu)), 1) << "the practising pad plays the home side";
    EXPECT_EQ(Drill_GetIndex(), DrillChal_GetDrill(kChallenge));

    // Loading is spread over frames. The limit of 20 turns a load that does not finish into a
    // failure at the next assert.
    for (int32_t i = 0; i < 20 && !Game_IsLoaded(); ++i) ASSERT_TRUE(GameFrame(menu));
    ASSERT_EQ(Game_IsLoaded(), 1);
    // Lets the loaded game run for a few frames before its result is forced.
    for (int32_t i = 0; i < 10; ++i) ASSERT_TRUE(GameFrame(menu));

    // The player runs the drill to its result; the challenge ends the game.
    Progress_Finish(DrillChal_GetProgress(0), 0);
    ASSERT_EQ(DrillChal_AreAllDone(), 1);
    GameRequest_Post(GAME_REQUEST_END_GAME, 0);
    // The end request is carried out by later frames, so the loop waits until the game's menu is
    // no longer on top, for 120 frames at most.
    for (int32_t i = 0; i < 120 && Menu_GetTop(menu) == &Game_Menu; ++i) ASSERT_TRUE(GameFrame(menu));
    ASSERT_EQ(Menu_GetTop(menu), &FranchiseMenu_Development_New) << "the game gives way to the book";
    // One more frame runs with the book on top before the game is checked to be unloaded and the
    // settings to be back.
    ASSERT_TRUE(GameFrame(menu));
    EXPECT_EQ(Game_IsLoaded(), 0);
    EXPECT_EQ(GameSettings_GetRecord()->gameType, gameType) << "the game type from before the practice";
    EXPECT_EQ(DrillChal_IsActive(), 0);
    EXPECT_EQ(Drill_IsActive(), 0);
    EXPECT_NE(Development_GetEntry(slot, 0)->flags & DEVELOPMENT_FLAG_DONE, 0u);
    // The gain is looked up for 70, the rating before the practice, and not for the raised one.
    EXPECT_EQ(RosterPlayer_GetRatingById(player, rating), 70 + PlayerDev_GetDrillGain(70)) << "the drill's gain";
}

}  // namespace
