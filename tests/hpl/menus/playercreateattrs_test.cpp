// The attribute rows of player creation over a created player's record: the new player's
// defaults and rating presets, position, age and league years, salaries and the contract check,
// face sliders, shoes, signature rows and the weight derived at the end, with bad stored values.
#include "hpl/code/menus/playercreateattrs.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "basketball/code/ai/signaturemoves.h"

#include <cstring>
#include <vector>

#include "common/code/roster/playerrec.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/roster/shoecatalog.h"
#include "common/code/standins/standin.h"
#include "tests/support/menu_fixture.h"
#include "tests/support/popup_script.h"

namespace {

// The fixture builds one created player by hand, with no roster loaded. His name and face pointers
// lead into fixture arrays, so a test can read the bytes a row wrote as well as what the row
// reports.
class PlayerCreateAttrsTest : public MenuFixture {
protected:
    void SetUp() override
    {
        MenuFixture::SetUp();
        root_ = Definition(u"Root");
        ASSERT_GT(Start(&root_), 0);
        // The edit state is shared by the whole program, so it is reset before a test and again in
        // TearDown. The controller is assigned after the reset so that it holds for the test.
        PlayerCreate_ResetEdit();
        PlayerCreate_GetEdit()->controller = Controller();
        std::memset(&player_, 0, sizeof player_);
        std::memset(morph_, 0, sizeof morph_);
        player_.firstName = first_;
        player_.lastName = last_;
        player_.flags = PLAYER_FLAG_CREATED;
        player_.extension = morph_;
        // Runs last: the flags and the name and face pointers must be in place, since the memset
        // above would wipe them.
        PlayerCreate_ResetNew(&player_);
    }
    void TearDown() override
    {
        PopupScript_Stop();
        PlayerCreate_ResetEdit();
        MenuFixture::TearDown();
    }
    const CREATE_ROW* Row(int32_t category, int32_t row)
    {
        const CREATE_ROW* r = PlayerCreate_GetRow(category, row);
        // A fatal gtest assertion needs a function returning void, so a missing row is reported
        // with EXPECT_NE and its category and row number.
        EXPECT_NE(r, nullptr) << category << "." << row;
        return r;
    }
    int32_t Get(int32_t category, int32_t row) { return Row(category, row)->get(&player_); }
    // A row with its own step function is stepped through it; a row without one goes through the
    // editor's generic increment. The test names only the category and the row.
    void Up(int32_t category, int32_t row)
    {
        const CREATE_ROW* r = Row(category, row);
        if (r->stepUp != nullptr) r->stepUp(&player_);
        else StepValue(r, true);
    }
    void Down(int32_t category, int32_t row)
    {
        const CREATE_ROW* r = Row(category, row);
        if (r->stepDown != nullptr) r->stepDown(&player_);
        else StepValue(r, false);
    }
    // The editor's stepping of a value row, as the value buttons run it.
    void StepValue(const CREATE_ROW* r, bool up)
    {
        CREATE_MENU_SETUP setup{};
        setup.record = &player_;
        CREATE_CATEGORY none[1] = {};
        setup.categories = none;
        CreateMenu_SetSetup(Controller(), &setup);
        if (up) CreateMenu_RowIncrement(r);
        else CreateMenu_RowDecrement(r);
        // Ends the menu while setup and none are still alive, because the editor was given
        // pointers to these locals.
        CreateMenu_Stop(Controller());
    }
    MENU_DEFINITION root_{};
    PLAYER_RECORD player_{};
    char16_t first_[PLAYER_NAME_CHARS] = {};
    char16_t last_[PLAYER_NAME_CHARS] = {};
    uint8_t morph_[PLAYER_CREATE_MORPHS] = {};
};

TEST_F(PlayerCreateAttrsTest, ANewPlayerHasTheDefaultsAndTheFirstPresetOfHisPosition)
{
    EXPECT_EQ(player_.position, 0);
    EXPECT_EQ(PlayerCreate_GetEdit()->preset, 0);
    EXPECT_EQ(PlayerCreate_GetAge(&player_), 24) << "born 1984, counted from 2008";
    EXPECT_EQ(Get(0, 5), 0) << "jersey";
    EXPECT_FLOAT_EQ(player_.height, 190.5f);
    // Each year is ten percent above the one before: 5,000,000, then 5,500,000, then 6,050,000.
    // The fourth year is empty, so the contract runs three years.
    EXPECT_EQ(player_.contract[0], 5000000);
    EXPECT_EQ(player_.contract[1], 5500000);
    EXPECT_EQ(player_.contract[2], 6050000);
    EXPECT_EQ(player_.contract[3], 0);
    EXPECT_EQ(Get(0, 4), 1) << "years in the league";
    const int32_t firstFour[4] = {87, 91, 73, 80};
    // The ratings start at byte 436 of the record, so an index is the byte offset less 436; byte
    // 470 below is index 34.
    for (int32_t i = 0; i < 4; ++i) EXPECT_EQ(player_.ratings[i], firstFour[i]) << "rating byte " << 436 + i;
    EXPECT_EQ(player_.ratings[470 - 436], 30) << "the first tendency";
    // Every preset keeps every rating in 50..99.
    for (int32_t pos = 0; pos < PLAYER_CREATE_POSITIONS; ++pos) {
        for (int32_t k = 0; k < PLAYER_CREATE_PRESETS; ++k) {
            for (int32_t n = 0; n < PLAYER_CREATE_PRESET_RATINGS + PLAYER_CREATE_PRESET_EXTRA; ++n) {
                const int32_t v = PlayerCreate_PresetRating(pos, k, n);
                EXPECT_TRUE(v >= 50 && v <= 99) << pos << "/" << k << "/" << n;
            }
        }
    }
}

// Row 0.6 is the position and row 7.0 the preset. The edit state's stored pointer decides whether
// a position step also rewrites the ratings.
TEST_F(PlayerCreateAttrsTest, PositionSkipsFiveAndANewPlayerTakesThePresetOfTheNewPosition)
{
    player_.position = 4;
    Up(0, 6);
    EXPECT_EQ(player_.position, 0) << "4 up is 0: 5 is refused";
    Down(0, 6);
    EXPECT_EQ(player_.position, 4);
    EXPECT_EQ(player_.ratings[0], PlayerCreate_PresetRating(4, 0, 0)) << "the preset of position 4";
    // Writing the field directly applies no preset, so the ratings are still those of position 4
    // until the preset row is stepped.
    player_.position = 0;
    Up(7, 0);  // preset 1
    const int32_t star[4] = {99, 99, 81, 80};
    for (int32_t i = 0; i < 4; ++i) EXPECT_EQ(player_.ratings[i], star[i]);
    Down(7, 0);
    Down(7, 0);
    EXPECT_EQ(PlayerCreate_GetEdit()->preset, 2) << "0 down wraps to 2";
    EXPECT_EQ(player_.ratings[1], 83);

    // Editing a stored player: the position changes, his ratings do not.
    PLAYER_RECORD stored = player_;
    // A non-null stored record marks the player as an existing one. Rating 0 is set to 60 after
    // that copy, so a preset applied by the position step would show as a different value.
    PlayerCreate_GetEdit()->stored = &stored;
    player_.ratings[0] = 60;
    Up(0, 6);
    EXPECT_EQ(player_.position, 1);
    EXPECT_EQ(player_.ratings[0], 60);

    // A stored position 5 steps on to a real one.
    player_.position = 5;
    Up(0, 6);
    EXPECT_EQ(player_.position, 0);
}

// The limit is the age less 18. At 20 it is 2, so the years go 1, 2 and then back to 1.
TEST_F(PlayerCreateAttrsTest, LeagueYearsStayAtOrBelowAgeLessEighteen)
{
    PlayerCreate_SetAge(&player_, 20);
    Up(0, 4);
    EXPECT_EQ(Get(0, 4), 2);
    Up(0, 4);
    EXPECT_EQ(Get(0, 4), 1) << "3 is above 20 - 18: the value wraps to 1";
    // Brings the years back to 2, the limit at age 20, so that the drop to age 19 with its limit
    // of 1 has something to lower.
    Up(0, 4);
    PlayerCreate_SetAge(&player_, 19);
    EXPECT_EQ(Get(0, 4), 1) << "lowering the age lowers the years";
    // The age is stored as a birth year: 2008 less 19 is 1989.
    EXPECT_EQ(PlayerCreate_GetBits(&player_, 56, 5, 12, 0), 1989);
    EXPECT_EQ(PlayerCreate_GetEdit()->lookUpdate, 1);
    Down(1, 0);
    EXPECT_EQ(PlayerCreate_GetAge(&player_), 42) << "19 down wraps to 42";
}

// A fine step is 10,000 and a coarse one 125,000. Non-zero salaries lie between 442,114 and
// 35,000,000, and 0 joins both ends. A step past an end stops there first: 447,114 less 10,000
// gives 442,114, and 34,995,000 plus 10,000 gives 35,000,000. Only a step from the end itself goes
// on to 0.
TEST_F(PlayerCreateAttrsTest, SalariesStepWrapAndSnapToTheMinimum)
{
    struct CASE {
        int32_t from;
        bool up;
        bool coarse;
        int32_t expected;
    } const cases[] = {
        {35000000, true, false, 0},        {0, false, false, 35000000},      {0, true, false, 442114},
        {442114, false, false, 0},         {442114 + 5000, false, false, 442114}, {34995000, true, false, 35000000},
        {1000000, true, false, 1010000},   {1000000, true, true, 1125000},    {1000000, false, true, 875000},
        {500000, false, true, 442114},
    };
    for (const CASE& c : cases) {
        player_.contract[0] = c.from;
        PlayerCreate_GetEdit()->coarse = c.coarse ? 1 : 0;
        PlayerCreate_StepSalary(&player_, 0, c.up ? 1 : 0);
        EXPECT_EQ(player_.contract[0], c.expected) << c.from << (c.up ? " up" : " down") << (c.coarse ? " coarse" : "");
    }
    // Year 5 may not be filled while year 4 is empty too. In category 10 the row is the year plus
    // 3, so row 8 is year 5 and row 3 is year 0.
    player_.contract[4] = player_.contract[5] = 0;
    EXPECT_EQ(PlayerCreate_StepSalary(&player_, 5, 1), 0) << "two empty years in a row refuse";
    EXPECT_EQ(Row(10, 8)->state(&player_), CREATE_ROW_DISABLED);
    EXPECT_EQ(Row(10, 3)->state(&player_), CREATE_ROW_ENABLED) << "year 0 always";
}

TEST_F(PlayerCreateAttrsTest, TheContractCheckAsksAboutAGapAndRefusesAnOptionWithoutYears)
{
    for (int32_t& s : player_.contract) s = 0;
    // Years 0, 2 and 3 are paid and year 1 is empty, which makes the gap the check asks about.
    player_.contract[0] = 1000000;
    player_.contract[2] = 1000000;
    player_.contract[3] = 1000000;
    PopupScript_Start({1});  // stay
    EXPECT_EQ(PlayerCreate_CheckContract(&player_, Controller()), 0);
    ASSERT_EQ(PopupScript().messages.size(), 1u);
    EXPECT_EQ(PopupScript().messages[0], PCTEXT_CONTRACT_GAP_TITLE);
    EXPECT_EQ(player_.contract[2], 1000000);
    // Accepting the fix clears the years after the gap and keeps those before it, so only year 0
    // remains. Starting the script again also empties its list of messages.
    PopupScript_Start({2});  // fix it
    EXPECT_EQ(PlayerCreate_CheckContract(&player_, Controller()), 1);
    EXPECT_EQ(player_.contract[2], 0);
    EXPECT_EQ(player_.contract[3], 0);
    EXPECT_EQ(player_.contract[0], 1000000);
    EXPECT_EQ(PlayerCreate_GetBits(&player_, 336, 15, 3, 0), 1) << "one year";

    // Option 3 needs two years beyond the first.
    PlayerCreate_SetBits(&player_, 137, 4, 2, 3);
    // Two paid years give only one beyond the first, so option 3 is refused. The third salary
    // below provides the second one, and the stored length becomes 3 - 2 = 1.
    player_.contract[1] = 1000000;
    PopupScript_Start({});
    EXPECT_EQ(PlayerCreate_CheckContract(&player_, Controller()), 0);
    ASSERT_EQ(PopupScript().messages.size(), 1u);
    EXPECT_EQ(PopupScript().messages[0], PCTEXT_OPTION_NEEDS_TWO_YEARS);
    player_.contract[2] = 1000000;
    PopupScript_Start({});
    EXPECT_EQ(PlayerCreate_CheckContract(&player_, Controller()), 1);
    EXPECT_EQ(PlayerCreate_GetBits(&player_, 336, 15, 3, 0), 1) << "three years, two of them options";
    EXPECT_EQ(PlayerCreate_GetBits(&player_, 432, 5, 3, 0), 3) << "the longest length stays";
}

TEST_F(PlayerCreateAttrsTest, FaceSlidersSplitAPairAndIgnoreMissingFaceData)
{
    // One slider drives two bytes: a positive value goes to the first of the pair and a negative
    // one, as its magnitude, to the second. The other side is zeroed, so -8 gives (0, 8) and 16
    // gives (16, 0).
    const CREATE_ROW* first = Row(3, 1);  // pair (1, 0)
    first->set(&player_, -8);
    EXPECT_EQ(morph_[1], 8);
    EXPECT_EQ(morph_[0], 0);
    EXPECT_EQ(first->get(&player_), -8);
    first->set(&player_, 16);
    EXPECT_EQ(morph_[0], 16);
    EXPECT_EQ(morph_[1], 0);
    const CREATE_ROW* oneSided = Row(3, 7);  // morph 12 alone
    EXPECT_EQ(oneSided->min, 0);
    oneSided->set(&player_, 40);
    EXPECT_EQ(morph_[12], 40);
    EXPECT_EQ(first->step, 8);
    // Without face data the set has nowhere to write and the get reports 0; neither may follow the
    // null pointer.
    player_.extension = nullptr;
    first->set(&player_, 100);
    EXPECT_EQ(first->get(&player_), 0) << "no face data";
}

TEST_F(PlayerCreateAttrsTest, ShoeStepsStayInTheCatalogueAndMarkTheShoeChanged)
{
    ShoeCatalog_SetShoe(&player_, 7, 31, 31);  // all past the catalogue
    // Cleared first, so that the 1 checked below can only come from the step.
    player_.bytes152[2] = 0;
    Up(6, 0);
    EXPECT_EQ(ShoeCatalog_GetGroup(&player_), 0) << "a make past the end steps as the last";
    EXPECT_LT(ShoeCatalog_GetStyle(&player_), ShoeCatalog_StyleCount(0));
    EXPECT_EQ(player_.bytes152[2], 1);
    // Walks every make with twelve style and colour steps in each. The make step at the end of
    // each pass brings the loop back to make 0, from where the step down wraps.
    for (int32_t make = 0; make < SHOE_GROUPS; ++make) {
        for (int32_t n = 0; n < 12; ++n) {
            Up(6, 1);
            Up(6, 2);
            const int32_t style = ShoeCatalog_GetStyle(&player_);
            // Fatal, because the style is used for the colour lookup that follows.
            ASSERT_LT(style, ShoeCatalog_StyleCount(ShoeCatalog_GetGroup(&player_)));
            const int32_t colours = ShoeCatalog_ColourCount(ShoeCatalog_GetGroup(&player_), style);
            // A style without colours must hold colour 0; a plain "less than the count" test could
            // never pass with a count of 0.
            EXPECT_TRUE(colours == 0 ? ShoeCatalog_GetColour(&player_) == 0 : ShoeCatalog_GetColour(&player_) < colours);
        }
        Up(6, 0);
    }
    Down(6, 0);
    EXPECT_EQ(ShoeCatalog_GetGroup(&player_), SHOE_GROUPS - 1) << "0 down wraps to the last make";
}

TEST_F(PlayerCreateAttrsTest, SignatureRowsOfferOnlyValuesTheRatingReaches)
{
    // Move C: values 5..14 only as the player's own, 31 never, others by their minimum rating.
    player_.ratings[441 - 436] = 60;
    // Sets his own move to 7. Of the values 5 to 14 only this one may then be open, whatever his
    // rating.
    PlayerCreate_SetBits(&player_, 400, 0, 5, 7);
    std::vector<int32_t> expected, open;
    for (int32_t v = 0; v <= 31; ++v) {
        const bool own = v >= 5 && v <= 14;
        // The expected list is worked out from the move records, not from the function under test.
        // The test for 31 comes first, so no record is looked up for that value.
        if (own ? v == 7 : v != 31 && SpecialMove_GetRecord(v)->minRating <= 60.0f) expected.push_back(v);
        if (PlayerCreate_IsMoveCOpen(&player_, v)) open.push_back(v);
    }
    EXPECT_EQ(open, expected);
    ASSERT_GE(expected.size(), 3u);
    EXPECT_EQ(expected[0], 0) << "the first move is open to every player";
    EXPECT_NE(std::find(expected.begin(), expected.end(), 7), expected.end()) << "his own";
    EXPECT_EQ(std::find(expected.begin(), expected.end(), 8), expected.end()) << "another's own";
    // Up steps through the open values in order and wraps past the refused ones.
    PlayerCreate_SetBits(&player_, 180, 0, 5, expected[0]);
    // Runs one step past the last open value; the modulo then expects the first one again. The
    // walk includes his own move 7.
    for (size_t i = 1; i <= expected.size(); ++i) {
        Up(9, 3);
        EXPECT_EQ(Get(9, 3), expected[i % expected.size()]) << i;
    }
    // At the lowest rating with no move of his own only the first is open: the row is disabled.
    player_.ratings[441 - 436] = 0;
    // 31 lies outside 5 to 14, so it opens none of those moves. With a single open value there is
    // nothing to step to.
    PlayerCreate_SetBits(&player_, 400, 0, 5, 31);
    EXPECT_EQ(PlayerCreate_CountOpenMoves(&player_, 0), 1);
    EXPECT_EQ(Row(9, 3)->state(&player_), CREATE_ROW_DISABLED);
    // Move E: 14..17 only as the player's own, 21 never, others by the group's minimum rating.
    PlayerCreate_SetBits(&player_, 400, 5, 5, 21);
    // The highest rating rules out a low rating as the reason for the refusals below.
    player_.ratings[446 - 436] = 99;
    EXPECT_EQ(PlayerCreate_IsMoveEOpen(&player_, 15), 0);
    EXPECT_EQ(PlayerCreate_IsMoveEOpen(&player_, 21), 0);
    EXPECT_EQ(PlayerCreate_IsMoveEOpen(&player_, 13), 1);
    EXPECT_EQ(PlayerCreate_IsMoveEOpen(&player_, 200), 0) << "a value past the table";
    // The cast drops any fraction of the minimum before 1 is taken off, so a minimum of 70 would
    // give a rating of 69.
    player_.ratings[446 - 436] = static_cast<uint8_t>(MoveGroup_Get(13)->minRating) - 1;
    EXPECT_EQ(PlayerCreate_IsMoveEOpen(&player_, 13), 0) << "just short of the group's minimum";
}

TEST_F(PlayerCreateAttrsTest, WeightComesFromHeightAndBuildAndHeightStopsAtItsEnds)
{
    // The weight table reaches further than the height row: 100 cm gives 95, well under the 140 of
    // 160.02 cm, the lowest height a step can reach.
    struct CASE {
        float height;
        int32_t build;
        float weight;
    } const cases[] = {
        {190.5f, 0, 190.0f}, {190.5f, 2, 210.0f}, {160.02f, 1, 140.0f}, {238.76f, 2, 360.0f},
        {100.0f, 1, 95.0f}, {400.0f, 0, 360.0f},  // outside the table: its ends
    };
    for (const CASE& c : cases) {
        player_.height = c.height;
        PlayerCreate_SetBits(&player_, 112, 5, 2, c.build);
        EXPECT_EQ(PlayerCreate_DeriveWeight(&player_), c.weight) << c.height << " cm, build " << c.build;
    }
    player_.height = 190.5f;
    // A step is one inch and returns 0 at an end, which stops the loop. The limits of 100 and 200
    // keep the test from hanging if no step is refused. The second loop goes on counting from 19
    // and needs 31 more, from 94 inches down to 63.
    int32_t steps = 0;
    while (PlayerCreate_StepHeight(&player_, 1) && steps < 100) ++steps;
    EXPECT_EQ(steps, 19) << "75 to 94 inches";
    EXPECT_NEAR(player_.height, 238.76f, 0.01f);
    while (PlayerCreate_StepHeight(&player_, 0) && steps < 200) ++steps;
    EXPECT_NEAR(player_.height, 160.02f, 0.01f);
}

TEST_F(PlayerCreateAttrsTest, NamesAreCutToACreatedPlayersBufferAndEmptyNamesTakeTheDefault)
{
    ASSERT_EQ(PlayerCreate_StoreName(&player_, 0, u"Abcdefghijklmnopq"), 1);  // 17 characters
    EXPECT_EQ(std::u16string(first_), u"Abcdefghijklmno") << "15 characters and the terminator";
    EXPECT_EQ(first_[PLAYER_NAME_CHARS - 1], 0);
    ASSERT_EQ(PlayerCreate_StoreName(&player_, 1, u"Stone"), 1);
    EXPECT_EQ(std::u16string(last_), u"Stone");
    // A name of spaces alone counts as empty. Storing still succeeds, but the spaces must not
    // reach the record.
    ASSERT_EQ(PlayerCreate_StoreName(&player_, 1, u"   "), 1);
    EXPECT_NE(std::u16string(last_), u"   ");
}

}  // namespace
