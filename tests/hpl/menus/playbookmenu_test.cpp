// The playbook screens over a loaded playbook outside a game: categories by play type, the quick
// plays' category, assignment to the saved quick-play slots with a swap, the preview's beats and
// the one save request a change leaves behind.
#include <gtest/gtest.h>

#include "basketball/code/ai/defenceset.h"
#include "basketball/code/ai/playdata.h"
#include "hpl/code/menus/playbookmenu.h"
#include "hpl/code/menus/playdiagram.h"
#include "basketball/code/floormarkers.h"
#include "basketball/code/quickplays.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/shell/userslot.h"
#include "common/code/standins/standin.h"
#include "basketball/code/ai/playnames.h"
#include "tools/plays/playswriter.h"

namespace {

// The menu, the slots, the playbook and the save requests are module-wide state reached through
// free functions, so the fixture holds nothing itself and wipes what its tests touch before and
// after each one. A test enters a screen, drives it and leaves it again.
class PlaybookMenuTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QuickPlaySlots_ResetAll();
        GameSettings_GetRecord()->userSlotSwitch = 1;  // requests are taken
        UserSlot_ClearRequests();
    }
    void TearDown() override
    {
        // GoogleTest runs this after a failed ASSERT as well, so a test that stops half-way still
        // hands back its playbook. It also runs for the tests that load none.
        Playbook_Release();
        QuickPlaySlots_ResetAll();
        UserSlot_ClearRequests();
        StandIn_Reset();
    }
    // A playbook whose list 0 holds the plays given, each of three single-word steps and an end.
    void Load(const std::vector<int32_t>& types)
    {
        std::vector<PLAYS_PLAY> plays;
        PLAYS_LIST list{u"List", {}};
        for (size_t i = 0; i < types.size(); ++i) {
            PLAYS_PLAY p;
            p.name = u"Play";
            p.set = PlayRef_Make(PLAY_SOURCE_BUILTIN, 0);
            p.type = types[i];
            // The third argument gives each step its own player, 0, 1 and 2, and the second rises
            // by 0.5; the preview test counts these steps as three beats of one word each.
            p.words = {PlayInstr_Pack(PLAY_SPOT_UP, 0.0f, 0, 0, 0, 0), PlayInstr_Pack(PLAY_SPOT_UP, 0.5f, 1, 0, 0, 0),
                       PlayInstr_Pack(PLAY_SPOT_UP, 1.0f, 2, 0, 0, 0), PlayInstr_Pack(PLAY_END, 0.0f, 0, 0, 0, 0)};
            plays.push_back(p);
            // References count from 1 where the vector counts from 0: with types {2, 5} the play
            // of type 2 is reference 1 and that of type 5 is reference 2.
            list.plays.push_back(PlayRef_Make(PLAY_SOURCE_BUILTIN, static_cast<int32_t>(i) + 1));
        }
        const std::vector<uint8_t> bytes = Plays_Write(plays, {list});
        const char* error = nullptr;
        ASSERT_EQ(Playbook_Load(bytes.data(), static_cast<uint32_t>(bytes.size()), &error), 1) << (error ? error : "");
    }
};

TEST_F(PlaybookMenuTest, APlaysCategoryIsItsTypeOrItsLowHalfPast24AndNothingPast31IsCounted)
{
    // Types 0 to 31 stand for themselves, and 32 or 0xFFFF give -1. With 1 in the upper half, 24
    // is added to the low half: 0x10007 gives 24 + 7 = 31, while 0x10008 would give 32 and so
    // reads -1. An upper half of 2 and a negative type both come out as category 0.
    const struct {
        int32_t type, category;
    } kCases[] = {{0, 0}, {8, 8}, {23, 23}, {31, 31}, {32, -1}, {0xFFFF, -1}, {0x10000, 24},
                  {0x10007, 31}, {0x10008, -1}, {0x1FFFF, -1}, {0x20000, 0}, {-5, 0}};
    for (const auto& c : kCases) EXPECT_EQ(Play_GetCategory(c.type), c.category) << "type " << c.type;
}

TEST_F(PlaybookMenuTest, WithoutOfferedPlaysTheScreenOpensOnEveryPlayAndStepsToTheQuickPlaysAndBack)
{
    // An empty list leaves the type categories without rows, so only every play and the quick
    // plays can be stepped to, and one step either way from one reaches the other.
    Load({});
    PlaybookMenu_EnterOffense(nullptr);
    const PLAYBOOK_MENU_STATE* s = PlaybookMenu_GetState();
    EXPECT_EQ(s->category, PLAYBOOK_CATEGORY_ALL);
    EXPECT_EQ(s->counts[PLAYBOOK_CATEGORY_QUICK], 4);
    EXPECT_EQ(s->counts[PLAYBOOK_CATEGORY_ALL], 4);
    PlaybookMenu_NextCategory();
    EXPECT_EQ(s->category, PLAYBOOK_CATEGORY_QUICK);
    PlaybookMenu_NextCategory();
    EXPECT_EQ(s->category, PLAYBOOK_CATEGORY_ALL);
    PlaybookMenu_PrevCategory();
    EXPECT_EQ(s->category, PLAYBOOK_CATEGORY_QUICK);
    for (int32_t n = 0; n < 4; ++n) EXPECT_EQ(PlaybookMenu_GetPlay(0, PLAYBOOK_CATEGORY_QUICK, n), PLAYBOOK_QUICK_PLAY + n);
    EXPECT_EQ(PlaybookMenu_GetPlay(0, PLAYBOOK_CATEGORY_QUICK, 4), 0u) << "exactly the four quick plays";
    PlaybookMenu_ExitOffense(nullptr);
}

TEST_F(PlaybookMenuTest, EveryPlayListsThePlaybooksPlaysThenTheQuickPlays)
{
    Load({2, 5});
    PlaybookMenu_EnterOffense(nullptr);
    EXPECT_EQ(PlaybookMenu_RowCount(), 6);
    EXPECT_EQ(PlaybookMenu_GetPlay(0, PLAYBOOK_CATEGORY_ALL, 0), PlayRef_Make(PLAY_SOURCE_BUILTIN, 1));
    EXPECT_EQ(PlaybookMenu_GetPlay(0, PLAYBOOK_CATEGORY_ALL, 2), PLAYBOOK_QUICK_PLAY);
    EXPECT_EQ(PlaybookMenu_GetPlay(0, 5, 0), PlayRef_Make(PLAY_SOURCE_BUILTIN, 2));
    EXPECT_EQ(PlaybookMenu_GetPlay(0, 5, 1), 0u);
    // Category 3 has no plays but can be set directly; only stepping skips, here from 3 past 4 to
    // 5.
    PlaybookMenu_SetCategory(3);
    PlaybookMenu_NextCategory();
    EXPECT_EQ(PlaybookMenu_GetState()->category, 5) << "empty categories are passed over";
    PlaybookMenu_ExitOffense(nullptr);
}

TEST_F(PlaybookMenuTest, AssigningAPlayThatHoldsASlotSwapsTheTwoSlots)
{
    Load({0});
    PlaybookMenu_EnterOffense(nullptr);
    const int32_t p = 0x10001, q = 0x10002, r = 0x10005;  // r is on no slot
    QuickPlaySlots_Set(0, QUICKPLAY_KIND_OFFENCE, 3, p);
    QuickPlaySlots_Set(0, QUICKPLAY_KIND_OFFENCE, 6, q);
    // Copied after the two direct writes and before the first assignment, so the loop below
    // compares the other slots with what the menu found.
    int32_t before[QUICKPLAY_SLOTS];
    for (int32_t s = 0; s < QUICKPLAY_SLOTS; ++s) before[s] = QuickPlaySlots_Get(0, QUICKPLAY_KIND_OFFENCE, s);
    // Slot 6 takes p, and q, which p pushes out, goes to slot 3 where p came from, so p does not
    // end up on two slots.
    PlaybookMenu_AssignOffense(6, p);
    EXPECT_EQ(QuickPlaySlots_Get(0, QUICKPLAY_KIND_OFFENCE, 6), p);
    EXPECT_EQ(QuickPlaySlots_Get(0, QUICKPLAY_KIND_OFFENCE, 3), q);
    PlaybookMenu_AssignOffense(0, r);
    EXPECT_EQ(QuickPlaySlots_Get(0, QUICKPLAY_KIND_OFFENCE, 0), r);
    for (int32_t s = 1; s < QUICKPLAY_SLOTS; ++s) {
        if (s == 3 || s == 6) continue;
        EXPECT_EQ(QuickPlaySlots_Get(0, QUICKPLAY_KIND_OFFENCE, s), before[s]) << "slot " << s;
    }
    EXPECT_EQ(PlaybookMenu_SlotCell(QUICKPLAY_KIND_OFFENCE, p).word, QuickPlaySlot_GetLabel(6).word);
    // A defence is assigned by its row, and the slot stores the row with 5 in the upper half: row
    // 4 becomes 0x50004. Rows run from 0 to 8, so row 9 below must leave that value in place.
    PlaybookMenu_AssignDefence(2, 4);
    EXPECT_EQ(QuickPlaySlots_Get(0, QUICKPLAY_KIND_DEFENCE, 2), 0x50004);
    PlaybookMenu_AssignDefence(2, 9);
    EXPECT_EQ(QuickPlaySlots_Get(0, QUICKPLAY_KIND_DEFENCE, 2), 0x50004) << "a defence row past the nine sets";
    PlaybookMenu_ExitOffense(nullptr);
}

TEST_F(PlaybookMenuTest, AThreeBeatPlayShowsItsBeatsTwoSecondsApartThenItsFormationAgain)
{
    Load({0});
    PlaybookMenu_EnterOffense(nullptr);
    PlaybookMenu_SetupOffense(nullptr);
    const PLAYBOOK_MENU_STATE* s = PlaybookMenu_GetState();
    ASSERT_NE(s->previewPlay, nullptr) << "row 0 is the playbook's play";
    ASSERT_EQ(s->beatCount, 3);
    EXPECT_EQ(s->beat, 0) << "the formation first";
    const int32_t expected[] = {1, 2, 3, 0, 1};
    for (int32_t beat : expected) {
        // 1.9 alone must not change the beat and 1.9 + 0.2 = 2.1 must. The timer has to start from
        // zero at each change: were the spare 0.1 carried over, the third round would begin at 0.2
        // and reach 2.1 before its second call.
        PlaybookMenu_Animate(1.9f);
        EXPECT_NE(s->beat, beat) << "not before two seconds";
        PlaybookMenu_Animate(0.2f);
        EXPECT_EQ(s->beat, beat);
        EXPECT_EQ(s->stepWords, beat) << "one word a step";
    }
    PlaybookMenu_SetRow(1);
    EXPECT_EQ(s->previewPlay, nullptr) << "a quick play shows its description, not the court";
    PlaybookMenu_ExitOffense(nullptr);
}

// The diagram: the court matrix from the court's place, the formation's spots, then each beat's
// moves; marker i lies 4 (i + 1) above the court, the ball marker beside the holder.
TEST_F(PlaybookMenuTest, TheDiagramPlacesThePlayersWhereTheBeatsShownLeaveThem)
{
    std::vector<PLAYS_PLAY> plays(1);
    plays[0].name = u"Cut";
    plays[0].set = PlayRef_Make(PLAY_SOURCE_BUILTIN, 0);
    plays[0].type = PLAY_TYPE_LOW_POST;
    // Beat 1: player 2 runs to (100, 400); beat 2: player 2 again, to (-50, 200).
    plays[0].words = {PlayInstr_Pack(PLAY_MOVE, 0.0f, 2, 7, 7, 0), 1, PlayPoint_Pack(100, 400, 0), PlayPoint_Pack(100, 400, 0),
                      PlayInstr_Pack(PLAY_MOVE, 1.0f, 2, 7, 7, 0), 1, PlayPoint_Pack(-50, 200, 0), PlayPoint_Pack(-50, 200, 0),
                      PlayInstr_Pack(PLAY_END, 0.0f, 0, 0, 0, 0)};
    PLAYS_LIST list{u"List", {PlayRef_Make(PLAY_SOURCE_BUILTIN, 1)}};
    const std::vector<uint8_t> bytes = Plays_Write(plays, {list});
    ASSERT_EQ(Playbook_Load(bytes.data(), static_cast<uint32_t>(bytes.size())), 1);
    PlaybookMenu_EnterOffense(nullptr);
    PlaybookMenu_SetupOffense(nullptr);
    const PLAYBOOK_MENU_STATE* s = PlaybookMenu_GetState();
    ASSERT_NE(s->previewPlay, nullptr);
    ASSERT_EQ(s->beatCount, 2);
    EXPECT_EQ(Marker_GetState()->scale, 2.0f) << "lines drawn twice as wide";
    EXPECT_EQ(Marker_GetState()->transform.m[3][2], 50.0f) << "the lines 50 above the court";
    // The routes of the next beat: beat 1's run of player 2, grey while another holds the ball.
    const int32_t routesBefore = PlayDiagram_GetTally()->routes;
    PlaybookMenu_DrawRoutes();
    const PLAY_DIAGRAM_TALLY* route = PlayDiagram_GetTally();
    ASSERT_EQ(route->routes - routesBefore, 1);
    EXPECT_EQ(route->lastPlayer, 2);
    EXPECT_EQ(route->lastStyle, 0) << "a run";
    // The expected colour follows from who holds the ball in the formation: 0xFF000AC8 if that is
    // player 2, otherwise the grey 0xFF606060.
    const int32_t startHolder = Set_Get(PlayRef_Make(PLAY_SOURCE_BUILTIN, 0))->ballSlot;
    EXPECT_EQ(route->lastColour, startHolder == 2 ? 0xFF000AC8u : 0xFF606060u);
    // With the court at height 10, element 14 comes to 10 + 50 - 5 = 55. Elements 12 to 14 are the
    // translation; element 0 is negative, so court x runs the other way on the screen.
    const VECTOR4 court{440.0f, 260.0f, 10.0f, 0.0f};
    PlaybookMenu_SetCourtTransform(&court);
    EXPECT_FLOAT_EQ(s->courtMatrix[0], -0.16f);
    EXPECT_FLOAT_EQ(s->courtMatrix[9], 0.16f);
    EXPECT_FLOAT_EQ(s->courtMatrix[12], 550.0f);
    EXPECT_FLOAT_EQ(s->courtMatrix[13], 130.0f);
    EXPECT_FLOAT_EQ(s->courtMatrix[14], 55.0f) << "50 above the court, less the markers' 5";
    const PLAY_SET* formation = Set_Get(PlayRef_Make(PLAY_SOURCE_BUILTIN, 0));
    ASSERT_NE(formation, nullptr);
    VECTOR4 at[5];
    int32_t holder = -1;
    // An end of 0 applies no step. BeatEnd turns a count of beats into the end that BuildCourt
    // takes, so the later calls show the players after one beat and after two.
    ASSERT_EQ(PlaybookMenu_BuildCourt(0, at, &holder), 1);
    EXPECT_FLOAT_EQ(at[2].x, formation->spots[2][0]) << "the formation first";
    EXPECT_FLOAT_EQ(at[2].z, formation->spots[2][1]);
    EXPECT_EQ(holder, formation->ballSlot);
    ASSERT_EQ(PlaybookMenu_BuildCourt(PlaybookMenu_BeatEnd(s->previewPlay, 0, 1), at, nullptr), 1);
    EXPECT_FLOAT_EQ(at[2].x, 100.0f) << "after beat 1";
    EXPECT_FLOAT_EQ(at[2].z, 400.0f);
    ASSERT_EQ(PlaybookMenu_BuildCourt(PlaybookMenu_BeatEnd(s->previewPlay, 0, 2), at, nullptr), 1);
    EXPECT_FLOAT_EQ(at[2].x, -50.0f) << "after beat 2";
    EXPECT_FLOAT_EQ(at[2].z, 200.0f);
    EXPECT_FLOAT_EQ(at[0].x, formation->spots[0][0]) << "a player the beats leave alone stays on his spot";
    // The caption names the cursor play's type outside the two fixed categories.
    EXPECT_EQ(PlaybookMenu_CategoryName().word, 0xEC42B1F0u | 1u) << "every play";
    PlaybookMenu_SetCategory(PLAY_TYPE_LOW_POST);
    EXPECT_EQ(PlaybookMenu_CategoryName().word, Play_GetTypeRecord(PLAY_TYPE_LOW_POST)->nameText);
    PlaybookMenu_SetCategory(PLAYBOOK_CATEGORY_QUICK);
    EXPECT_EQ(PlaybookMenu_CategoryName().word, 0x7BCA9DB6u | 1u);
    // The name texts lie two apart, with bit 0 set in the handle: entry number 3 would be the
    // first name plus 2 * 3 + 1 = 7.
    EXPECT_EQ(PlaybookMenu_PlayCell(0).word, QUICKPLAY_TEXT_NAME0 + 2u * static_cast<uint32_t>(QuickPlay_GetEntryNumber(0)) + 1u)
        << "the quick plays' rows name them";
    EXPECT_EQ(PlaybookMenu_PlayCell(4).word, PLAYBOOK_TEXT_NO_PLAY | 1u) << "past the four rows";
    PlaybookMenu_ExitOffense(nullptr);
    EXPECT_EQ(PlaybookMenu_BuildCourt(0, at, nullptr), 0) << "no preview once the screen is left";
    EXPECT_EQ(Marker_GetState()->scale, 1.0f) << "the markers' transform is the court's own again";
    PlaybookMenu_DrawRoutes();
    EXPECT_EQ(PlayDiagram_GetTally()->routes, 0) << "nothing to draw without a preview";
}

TEST_F(PlaybookMenuTest, DescriptionsNameTheQuickPlaysAndDefenceSetsAndNoOtherPlay)
{
    // No playbook is loaded, as the text follows from the reference alone. The first two cases
    // take a quick play's short text and a defence set's menu text; a playbook play, defence set
    // 40 and 0 share the no-play tag.
    const struct {
        uint32_t play;
        uint32_t text;
    } kCases[] = {
        {PLAYBOOK_QUICK_PLAY + 1, QUICKPLAY_TEXT_SHORT0 + 2u * static_cast<uint32_t>(QuickPlay_GetEntryNumber(1)) + 1u},
        {PLAYBOOK_DEFENCE_SET + 2, static_cast<uint32_t>(DefenseSet_GetMenuTextId(QuickPlay_GetDefenceSetId(2)))},
        {PlayRef_Make(PLAY_SOURCE_BUILTIN, 1), QUICKPLAY_TAG_NO_PLAY},
        {PLAYBOOK_DEFENCE_SET + 40, QUICKPLAY_TAG_NO_PLAY},
        {0, QUICKPLAY_TAG_NO_PLAY},
    };
    for (const auto& c : kCases) {
        TEXT_HANDLE text{};
        Play_GetDescriptionText(&text, c.play);
        EXPECT_EQ(text.word | 1u, c.text | 1u) << "play 0x" << std::hex << c.play;
        TextHandle_Release(&text);
    }
    EXPECT_EQ(PlaybookMenu_DefenceRowCount(), 9);
    EXPECT_EQ(PlaybookMenu_DefenceSelectorCount(), 1) << "outside the league modes";
    EXPECT_EQ(PlaybookMenu_DefenceTitle().word, PLAYBOOK_TEXT_DEFENCE_TITLE | 1u);
    EXPECT_EQ(Play_GetTypeRecord(PLAY_TYPE_COUNT), nullptr);
    EXPECT_EQ(Play_GetTypeRecord(-1), nullptr);
}

TEST_F(PlaybookMenuTest, LeavingAfterAChangeRequestsOneSaveAndWithoutAChangeNone)
{
    Load({0});
    PlaybookMenu_EnterOffense(nullptr);
    PlaybookMenu_ExitOffense(nullptr);
    EXPECT_EQ(UserSlot_GetState(0), 0) << "nothing changed";
    PlaybookMenu_EnterOffense(nullptr);
    PlaybookMenu_AssignOffense(1, 0x30001);
    EXPECT_EQ(PlaybookMenu_IsChanged(), 1);
    PlaybookMenu_ExitOffense(nullptr);
    EXPECT_NE(UserSlot_GetState(0), 0);
    EXPECT_EQ(PlaybookMenu_IsChanged(), 0);
    // Without this the request just made would still be waiting, and the check on the defensive
    // screen would fail.
    UserSlot_ClearRequests();
    PlaybookMenu_EnterDefence(nullptr);
    PlaybookMenu_ExitDefence(nullptr);
    EXPECT_EQ(UserSlot_GetState(0), 0) << "the defensive screen left unchanged";
}

}  // namespace
