// The dunk book through the game module: a user's contestant who makes a dunk the book does not
// know from the start has it in his profile afterwards, and in its save file.
#include <gtest/gtest.h>

#include "hpl/code/menus/playerselect.h"

#include <cstdint>

#include "common/code/gamemodes/gamesettings.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/online/inputsync.h"
#include "common/code/shell/profile.h"
#include "common/code/standins/standin.h"
#include "hpl/code/game/game.h"
#include "hpl/code/gamemodes/dunkcontest.h"
#include "hpl/code/gamemodes/dunkscore.h"
#include "tests/support/module_game.h"
#include "tests/support/headless_step.h"

namespace {

// An entry's row and step in the dunk book, with its primary kind in first and its alternate kind
// in second. Rows are searched from 1, so row 0 means that no entry was found.
struct BOOK_PLACE {
    int32_t row, step, first, second;
};

// The first entry, in the order the book is searched, that must be learnt: its kinds find it
// before any other entry.
BOOK_PLACE FirstEntryToLearn()
{
    for (int32_t r = 1; r < DUNK_BOOK_ROWS; ++r)
        for (int32_t e = 0; e < DUNK_BOOK_ENTRIES; ++e) {
            DUNK_BOOK_STEP s{};
            // Entries that are absent or known from the start cannot be learnt, so they are passed
            // over.
            if (!DunkBook_GetStep(r, e, &s) || s.always) continue;
            bool first = true;
            // Looks through what comes before the candidate: whole rows up to r, then row r only
            // as far as step e. For row 2, step 3 that is all of row 1 and steps 0 to 2 of row 2.
            for (int32_t pr = 1; pr <= r && first; ++pr)
                for (int32_t pe = 0; pe < DUNK_BOOK_ENTRIES && (pr < r || pe < e); ++pe) {
                    DUNK_BOOK_STEP p{};
                    DunkBook_GetStep(pr, pe, &p);
                    // Only a match of both kinds hides the candidate, since a dunk of those kinds
                    // would then be credited to the earlier entry.
                    if (p.primary == s.primary && p.alternate == s.alternate) first = false;
                }
            if (first) return BOOK_PLACE{r, e, s.primary, s.alternate};
        }
    return BOOK_PLACE{0, 0, 0, 0};
}

// Sets up a contest with a new profile bound to controller 0 and that controller playing the first
// contestant, so a dunk made in the game has a book to go into.
class DunkBookGame : public ModuleGameTest {
protected:
    void SetUp() override
    {
        ModuleGameTest::SetUp();
        GAME_SETTINGS* s = GameSettings_GetRecord();
        s->gameType = 7;
        s->subType = 4;
        s->presentationSetting = 0;
        frames.frameTime = 0.05f;
        HeadlessStep_Set(frames.frameTime);
        // Profiles are cleared before one is created and again after the game has gone, so nothing
        // learnt carries over between tests.
        Profile_ResetModuleForTest();
        ASSERT_EQ(Profile_Create(0, u"Ann", 0, 0), 1);
        GameSettings_SetControllerProfile(0, GameSettings_GetActiveProfile());
        // The first contestant is the user on controller 0.
        PlayerSelect_Reset();
        PlayerSelect_SetController(1, 0, 0);
    }
    void TearDown() override
    {
        GameSettings_SetControllerProfile(0, nullptr);
        PlayerSelect_Reset();
        ModuleGameTest::TearDown();
        Profile_ResetModuleForTest();
    }
    void Frame()
    {
        InputSync_Get()->slots[0].applied.pressed = 4u;  // skips what may be skipped
        Game_MenuUpdate(&frames);
    }
    // The state is tested before each frame, so a state already reached costs none. At 0.05 s a
    // frame, a bound of 400 allows 20 s.
    bool RunTo(int32_t state, int32_t bound)
    {
        for (int32_t i = 0; i < bound && DunkContest_GetState() != state; ++i) Frame();
        return DunkContest_GetState() == state;
    }
    MENU_CONTROLLER frames{};
};

TEST_F(DunkBookGame, ADunkTheUserMakesIsInTheActiveProfilesBookAfterwards)
{
    const BOOK_PLACE place = FirstEntryToLearn();
    ASSERT_GT(place.row, 0) << "the book has entries to learn";
    // The profile keeps the book as one flat list, row after row: row 1, step 2 is entry
    // DUNK_BOOK_ENTRIES + 2.
    const int32_t entry = place.row * DUNK_BOOK_ENTRIES + place.step;
    PROFILE_SLOT* profile = GameSettings_GetActiveProfile();
    ASSERT_NE(profile, nullptr);
    ASSERT_EQ(Profile_GetDunkBookEntry(profile, entry), 0);

    ASSERT_TRUE(LoadAndStart(21));
    ASSERT_TRUE(RunTo(DUNK_STATE_WINDOW, 400)) << "state " << DunkContest_GetState();
    COURT_ACTOR* dunker = DunkContest_GetDunker();
    ASSERT_EQ(DunkContest_GetDunkerController(dunker), 0) << "the user's contestant dunks first";
    EXPECT_EQ(DunkBook_IsStepAvailable(place.row, place.step, 0), 0);

    // Sets the dunk's kinds directly instead of playing it, the first in the low 13 bits and the
    // second from bit 13 up. Kinds 3 and 2 would give 3 + 16384 = 16387.
    DunkScore_Get()->code = static_cast<uint32_t>(place.first) | static_cast<uint32_t>(place.second) << 13;
    StandIn_ClearLog();  // the run so far may have filled it
    DunkContest_OnDunkEvent(dunker, DUNK_EVENT_MADE);
    Frame();
    EXPECT_EQ(Profile_GetDunkBookEntry(GameSettings_GetActiveProfile(), entry), 1);
    EXPECT_EQ(DunkBook_IsStepAvailable(place.row, place.step, 0), 1) << "the dunk list offers it now";
    EXPECT_EQ(PlayerSelect_CountWinners(), 1) << "the learner joins the event's list once";
    EXPECT_EQ(PlayerSelect_GetWinner(0), 0);
    // The profile started with nothing learnt, so the sum over its whole book shows whether the
    // dunk marked any other entry.
    int32_t learnt = 0;
    for (int32_t e = 0; e < PROFILE_DUNK_BOOK_ENTRIES; ++e) learnt += Profile_GetDunkBookEntry(profile, e);
    EXPECT_EQ(learnt, 1) << "only that entry";
    EXPECT_EQ(DunkBook_Learn(place.first, place.second, 0), 0) << "a dunk once learnt is not new again";
}

}  // namespace
