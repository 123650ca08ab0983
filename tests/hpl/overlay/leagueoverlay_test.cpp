// The league's scene types and cells, and the director's statistic panels: the team notice's
// rules, the time hooks, the fly-by texture, the clock, period and jersey texts, the category
// ranking, the formatters and the director statistic.
#include "hpl/code/overlay/leagueoverlay.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "common/code/gamemodes/gamesettings.h"
#include "common/code/overlay2/overlaypanel.h"
#include "common/code/overlay2/overlayscene.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/shell/profile.h"
#include "basketball/code/gamestate.h"
#include "tests/support/game_settings.h"
#include "common/code/standins/standin.h"
#include "core/gameheap.h"
#include "core/heapmutex.h"
#include "core/lib.h"
#include "basketball/code/gamedata.h"
#include "hpl/code/overlay/dunkoverlay.h"
#include "basketball/code/freethrowtally.h"
#include "hpl/code/overlay/leaguecells.h"
#include "gfx/material.h"
#include "gfx/scenenode.h"
#include "hpl/code/overlay/statpanel.h"
#include "tests/support/headless_game.h"
#include "tests/support/layout_fixture.h"
#include "tools/game/overlaywriter.h"
#include "zqresource/resource.h"
#include "gfx/model.h"
#include "basketball/code/ai/gameplay.h"
#include "common/code/menus/menuinput.h"
#include "common/code/replay/replayrecorder.h"
#include <memory>
#include <string>

namespace {

// The text id of a formatted or static text and its integer arguments.
struct SHOWN {
    // For a formatted text this is the payload of its first node, for a static text the whole
    // handle word. Both forms carry bit 0, which is why the tests compare with the id | 1.
    uint32_t id;
    // Integers and floats are kept apart, each in argument order; how the two kinds were mixed is
    // not kept.
    std::vector<int32_t> ints;
    std::vector<float> floats;
};
// Bit 0 of the word tells the kinds of text apart: set, the word itself is the id of a static
// text; clear, it leads to a chain of nodes whose first holds the format and the rest the
// arguments. A handle without a node gives id 0. Nothing is released here, so the caller still has
// to release its handle.
SHOWN Shown(TEXT_HANDLE h)
{
    SHOWN s{0, {}, {}};
    if (h.word & 1u) {
        s.id = h.word;
        return s;
    }
    const TEXT_NODE* n = TextHandle_GetNode(&h);
    if (n == nullptr) return s;
    s.id = n->payload;
    for (const TEXT_NODE* a = n->next; a != nullptr; a = a->next) {
        if (a->kind == TEXT_NODE_INT) s.ints.push_back(static_cast<int32_t>(a->payload));
        if (a->kind == TEXT_NODE_FLOAT) {
            float f;
            // The payload holds the bits of the float. They are copied, since a cast would convert
            // the number instead of reading its bits.
            std::memcpy(&f, &a->payload, 4);
            s.floats.push_back(f);
        }
    }
    return s;
}

// Brings up what the cells and notices need: the library's init functions, a text pool on the game
// heap for formatted texts, the league's scene types and the scene slots. TearDown stops the
// scenes first, while the league's hooks and the text pool they may use are still there.
class LeagueOverlayTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        StandIn_Reset();
        GameSettingsTest_BlankGame();
        Lib_RunInitFunctions(Lib_GetState());
        TextPool_Init(4096, Main_GetGameHeap());
        LeagueOverlay_InitGame();
        OverlayScene_InitAll();
    }
    void TearDown() override
    {
        OverlayScene_StopAll();
        LeagueOverlay_EndGame();
        OverlayScene_SetHooks(nullptr);
        TextPool_Shutdown();
        // The notice tests assign a controller to a side. All 14 slots go back to side 0 so that
        // no later test finds a pad it did not ask for.
        for (int32_t slot = 0; slot < 14; ++slot) GameSettings_SetControllerSide(slot, 0);
        GameSettingsTest_BlankGame();
        StandIn_Reset();
    }
};

TEST_F(LeagueOverlayTest, TheTableRegistersTwentyTypesAndTheDefaultTypeByTheSubjectCount)
{
    // The last valid index and the first one past the table are asked for, so a type added or
    // removed without its count shows here.
    EXPECT_NE(OverlayScene_GetDesc(LEAGUE_OVERLAY_TYPES - 1), nullptr);
    EXPECT_EQ(OverlayScene_GetDesc(LEAGUE_OVERLAY_TYPES), nullptr) << "a descriptor past the table";
    const OVERLAY_SCENE_DESC* notice = OverlayScene_GetDesc(LEAGUE_OVERLAY_NOTICE_HOME);
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->fadeOutStart, 0.75f);
    EXPECT_EQ(notice->soundId, -1);
    // One or two subjects choose descriptor 0. None, or three and more as shown by 3, choose the
    // help bar. The record is an uninitialised local, so it is reset before a field is set.
    for (int32_t subjects : {0, 1, 2, 3}) {
        OVERLAY_SCENE r;
        OverlayScene_ResetRecord(&r);
        r.subjectCount = subjects;
        LeagueOverlay_DefaultType(&r);
        EXPECT_EQ(r.descriptor, subjects == 1 || subjects == 2 ? 0 : LEAGUE_OVERLAY_HELP_BAR) << subjects;
    }
}

TEST_F(LeagueOverlayTest, TheTimeHooksCatchUpLoopAndSlow)
{
    // These calls share a kept time, so their order matters. The flag of 1 holds it at 0; after
    // that each call moves it on by 1/15 s instead of jumping to the real time. The next step
    // would give 3/15 = 0.2, which is past the real 0.1, so 0.1 is returned, and from then on the
    // real time is passed through, as 0.3 shows.
    EXPECT_EQ(LeagueOverlay_CatchUp(0.5f, 1), 0.0f) << "held at the first frame";
    EXPECT_FLOAT_EQ(LeagueOverlay_CatchUp(0.6f, 0), 1.0f / 15.0f);
    EXPECT_FLOAT_EQ(LeagueOverlay_CatchUp(0.62f, 0), 2.0f / 15.0f);
    EXPECT_FLOAT_EQ(LeagueOverlay_CatchUp(0.1f, 0), 0.1f) << "the real time is reached: it follows";
    EXPECT_FLOAT_EQ(LeagueOverlay_CatchUp(0.3f, 0), 0.3f);
    DunkRecap_ResetState();
    // 0.5 and 0.9 come back unchanged while 1.1 comes back as 1.02, so later in the recap its time
    // falls behind the real one.
    EXPECT_FLOAT_EQ(DunkRecap_TimeHook(0.5f), 0.5f);
    EXPECT_FLOAT_EQ(DunkRecap_TimeHook(0.9f), 0.9f);
    EXPECT_FLOAT_EQ(DunkRecap_TimeHook(1.1f), 1.02f);
    DunkRecap_ResetState();
    DunkRecap_TimeHook(5.3f);  // stamped at once: the recap's time is 5.3
    DunkRecap_ResetState();
    // With the cue played, the time runs round a stretch of 5.25 - 3.25 = 2 s. 5.3 is just past
    // its end and comes back as 5.3 - 2 = 3.3.
    DunkRecap_PlayEliminateCue();
    EXPECT_FLOAT_EQ(DunkRecap_TimeHook(5.3f), 3.3f) << "the stamp loops 3.25 to 5.25";
    // The recap state is global, so it is cleared for whichever test runs next.
    DunkRecap_ResetState();
}

TEST_F(LeagueOverlayTest, TheFlyByTextureMovesOnTheFourthCall)
{
    LeagueOverlay_RegisterTypes();
    // The number changes on the 4th call and again on the 8th, so each picture lasts four calls,
    // with the registration standing in for the first of them.
    const int32_t expected[] = {1, 1, 1, 2, 2, 2, 2, 3};
    for (int32_t i = 0; i < 8; ++i) EXPECT_EQ(LeagueOverlay_FlyByTextureNumber(), expected[i]) << "call " << i + 1;
}

TEST_F(LeagueOverlayTest, ClockPeriodAndJerseyTexts)
{
    struct CLOCK {
        float seconds;
        uint32_t id;
    };
    // The format changes at 10 seconds: exactly 10.0 still uses minutes and seconds, 9.9 already
    // uses the short form.
    for (const CLOCK& c : {CLOCK{10.0f, LEAGUE_CELL_TEXT_CLOCK_MINUTES}, CLOCK{9.9f, LEAGUE_CELL_TEXT_CLOCK_SECONDS},
                           CLOCK{725.0f, LEAGUE_CELL_TEXT_CLOCK_MINUTES}}) {
        TEXT_HANDLE t;
        LeagueCell_FormatGameClock(&t, c.seconds);
        EXPECT_EQ(Shown(t).id, c.id | 1u) << c.seconds;
        TextHandle_Release(&t);
    }
    TEXT_HANDLE t;
    LeagueCell_FormatGameClock(&t, 725.0f);
    // 725 = 12 x 60 + 5, so the arguments are 12 and 5.
    EXPECT_EQ(Shown(t).ints, (std::vector<int32_t>{12, 5}));
    TextHandle_Release(&t);
    for (int32_t alternate : {0, 1}) {
        // The number 100 stands for the jersey "00", which is a text of its own and not a
        // formatted 0. The flag picks the second version of that text.
        LeagueCell_FormatNumber(&t, 100, alternate);
        EXPECT_EQ(t.word, (alternate ? LEAGUE_CELL_TEXT_NUMBER_00_ALT : LEAGUE_CELL_TEXT_NUMBER_00) | 1u) << "double zero";
        TextHandle_Release(&t);
    }
    LeagueCell_FormatPeriod(&t, 7, 0);
    // The overtime number is the period less the four quarters: 7 - 4 = 3.
    EXPECT_EQ(Shown(t).ints, std::vector<int32_t>{3}) << "the third overtime";
    TextHandle_Release(&t);
    LeagueCell_FormatPeriod(&t, 5, 1);
    EXPECT_EQ(t.word, LEAGUE_CELL_TEXT_FINAL | 1u);
}

TEST_F(LeagueOverlayTest, SubjectAndLineupCellsReadTheirRecords)
{
    PLAYER_RECORD player{};
    // 201 / 2.54 is about 79.1 inches, cut to 79, and 79 = 6 x 12 + 7 gives 6 feet 7. The fraction
    // shows that the height is not rounded up to the next inch.
    player.height = 201.0f;  // 79 inches and a little
    player.weight = 215.9f;
    // The jersey number sits above the low 7 bits of this word, so 23 has to be shifted up by 7
    // for the cell to read it back.
    player.word48 = static_cast<uint16_t>(23u << 7);
    TEAM_RECORD team{};
    team.lineup[0][2] = &player;
    OVERLAY_SCENE r;
    OverlayScene_ResetRecord(&r);
    // The cells name a subject by its index. Subject 0 serves the player cells and subject 1, the
    // team, the line-up cells, so a cell that reads the wrong one finds a record of the wrong
    // kind.
    r.subjects[0] = OVERLAY_SUBJECT{OVERLAY_SUBJECT_PLAYER, &player};
    r.subjects[1] = OVERLAY_SUBJECT{OVERLAY_SUBJECT_TEAM, &team};
    r.subjectCount = 2;
    struct {
        int32_t unit;
        uint32_t id;
        std::vector<int32_t> ints;
    } heights[] = {{0, LEAGUE_CELL_TEXT_HEIGHT_FEET_INCHES, {6, 7}}, {1, LEAGUE_CELL_TEXT_HEIGHT_INCHES, {79}},
                   {2, LEAGUE_CELL_TEXT_HEIGHT_METRES, {}}, {3, LEAGUE_CELL_TEXT_HEIGHT_CENTIMETRES, {}}};
    // The regional words are settings shared by the whole program. The unit in use is kept here
    // and put back after the loop.
    const int32_t heightUnit = GameSettings_GetRegionalWords()[0];
    for (const auto& h : heights) {
        GameSettings_GetRegionalWords()[0] = h.unit;
        TEXT_HANDLE t;
        LeagueCell_PlayerHeight(&r, 0, &t);
        EXPECT_EQ(Shown(t).id, h.id | 1u) << "unit " << h.unit;
        EXPECT_EQ(Shown(t).ints, h.ints) << "unit " << h.unit;
        TextHandle_Release(&t);
        // The argument 12 is read by its digits: subject 1, then line-up entry 2, which is where
        // the player was placed.
        LeagueCell_LineupHeight(&r, 12, &t);
        EXPECT_EQ(Shown(t).id, h.id | 1u) << "line-up entry 2 of subject 1's team, unit " << h.unit;
        TextHandle_Release(&t);
    }
    GameSettings_GetRegionalWords()[0] = heightUnit;
    TEXT_HANDLE t;
    LeagueCell_PlayerWeight(&r, 0, &t);
    EXPECT_EQ(Shown(t).ints, std::vector<int32_t>{215}) << "the weight truncated";
    TextHandle_Release(&t);
    LeagueCell_LineupNumber(&r, 12, &t);
    EXPECT_EQ(Shown(t).ints, std::vector<int32_t>{23});
    TextHandle_Release(&t);
    // Entry 3 was never filled. The cell then leaves the handle at 0, so there is nothing to
    // release, unlike the blank text written for a missing subject below.
    LeagueCell_LineupNumber(&r, 13, &t);
    EXPECT_EQ(t.word, 0u) << "an empty line-up entry writes nothing";
    LeagueCell_PlayerNameString(&r, 4, &t);
    EXPECT_EQ(t.word, LEAGUE_CELL_TEXT_BLANK | 1u) << "a subject past the count writes the blank text";
    TextHandle_Release(&t);

    player.position = 3;
    // Static text ids go up in steps of 2, since bit 0 marks the kind of handle. Position 3 is
    // therefore the first id plus 6.
    LeagueCell_Position(&r, 0, &t);
    EXPECT_EQ(t.word, (LEAGUE_CELL_TEXT_POSITION_FIRST + 2u * 3u) | 1u) << "off the court: the roster position";
    TextHandle_Release(&t);
    // The hundreds digit picks the set of texts. 212 is set 2, subject 1, entry 2, and a set
    // further by 10 texts leads to text 10 + 3 = 13.
    LeagueCell_Position(&r, 212, &t);
    EXPECT_EQ(t.word, (LEAGUE_CELL_TEXT_POSITION_FIRST + 2u * (10u + 3u)) | 1u) << "the third set, line-up entry 2";
    TextHandle_Release(&t);
    // On the court the cell shows the slot he plays (the court's own test covers the slot).

    EXPECT_EQ(LeagueCell_StatisticLabel(10), LEAGUE_CELL_TEXT_STAT_LABEL_FIRST + 2u * 8u);
    EXPECT_EQ(LeagueCell_StatisticLabel(2), LEAGUE_CELL_TEXT_STAT_LABEL_DEFAULT) << "statistic 2 has no label of its own";
    OverlayScene_ReleaseRecord(&r);
}

TEST_F(LeagueOverlayTest, TheSeasonWordChoosesTheSeasonTextAndItsMarks)
{
    OVERLAY_SCENE r;
    OverlayScene_ResetRecord(&r);
    // One material under one node is enough, as showing or hiding a mark is read from whether its
    // layer mask is 0.
    MATERIAL mark{};
    SCENE_NODE node{};
    node.materials = &mark;
    struct {
        int32_t word;
        // Words 0, 1 and 5 take the short mark, 2 and 4 the long one. 6 and -1 lie outside the
        // range on either side and give no text and no mark.
        bool text, shortMark, longMark;
    } cases[] = {{0, true, true, false}, {1, true, true, false}, {2, true, false, true}, {4, true, false, true},
                 {5, true, true, false}, {6, false, false, false}, {-1, false, false, false}};
    for (const auto& c : cases) {
        OverlayScene_SetTag(&r, c.word);
        TEXT_HANDLE t;
        LeagueCell_SeasonText(&r, 0, &t);
        EXPECT_EQ(t.word, c.text ? (LEAGUE_CELL_TEXT_SEASON_FIRST + 2u * static_cast<uint32_t>(c.word)) | 1u : 0u) << "word " << c.word;
        TextHandle_Release(&t);
        // The argument 0 asks for the short mark and 1 for the long one, on the same material.
        // Each call has to write the mask both ways: for word 0 the first call turns it on and the
        // second must turn it off again.
        LeagueCell_NodeSeason(&r, 0, &node);
        EXPECT_EQ(mark.layerMask != 0, c.shortMark) << "the short mark, word " << c.word;
        LeagueCell_NodeSeason(&r, 1, &node);
        EXPECT_EQ(mark.layerMask != 0, c.longMark) << "the long mark, word " << c.word;
    }
    OverlayScene_ReleaseRecord(&r);
}

TEST_F(LeagueOverlayTest, TheFreeThrowSheetSharesTheTallyByAttempts)
{
    OVERLAY_SCENE r;
    OverlayScene_ResetRecord(&r);
    // With the tally emptied, the result line has no attempts to share out and shows a text of its
    // own.
    FreeThrowTally_Reset();
    TEXT_HANDLE t;
    LeagueCell_FreeThrowResult(&r, 1, &t);
    EXPECT_EQ(t.word, LEAGUE_CELL_TEXT_NO_ATTEMPTS | 1u) << "no attempts yet";
    TextHandle_Release(&t);
    LeagueCell_FreeThrowResult(&r, 2, &t);
    EXPECT_EQ(t.word, 0u) << "line 2 writes nothing";
    LeagueCell_FreeThrowResult(&r, 6, &t);
    EXPECT_EQ(t.word, (LEAGUE_CELL_TEXT_SHEET_FIRST + 12u) | 1u) << "a fixed line";
    TextHandle_Release(&t);
    OverlayScene_ReleaseRecord(&r);
}

TEST_F(LeagueOverlayTest, ASheetCellShowsTheScenesOwnTableCellInRange)
{
    OVERLAY_SCENE r;
    OverlayScene_ResetRecord(&r);
    TEXT_HANDLE t;
    LeagueCell_SheetCell(&r, 0, &t);
    EXPECT_EQ(t.word, LEAGUE_CELL_TEXT_BLANK | 1u) << "no table: the sheet shows blank, not its stored text";
    TextHandle_Release(&t);
    t = TEXT_HANDLE{};
    OverlayPanel_ResetTable(&r.panel);
    // Two cells in one stored line. With a notice's descriptor a stored line is a display column,
    // so the sheet sees one column of two rows.
    r.panel.lineLength = 2;
    r.panel.lineCount = 1;
    OverlayPanel_AddCell(&r.panel, 0, OVERLAY_ALIGN_LEFT, TEXT_HANDLE(0x1001u));
    // This cell has a text but content kind 5. The kind is looked at before the text, so nothing
    // is written for it.
    OverlayPanel_AddCell(&r.panel, 5, OVERLAY_ALIGN_LEFT, TEXT_HANDLE(0x1003u));
    r.descriptor = 1;  // a notice: stored lines are display columns
    LeagueCell_SheetCell(&r, 0, &t);
    EXPECT_EQ(t.word, 0x1001u) << "row 0, column 0";
    TextHandle_Release(&t);
    LeagueCell_SheetCell(&r, 1, &t);
    EXPECT_EQ(t.word, 0u) << "a cell whose content is not 0 or 1";
    // The high half of the argument is the column and the low half the row. 1 << 16 asks for
    // column 1, and the table has just column 0. Out of range gives the blank text, while the
    // unusable cell above gives nothing.
    LeagueCell_SheetCell(&r, 1u << 16, &t);
    EXPECT_EQ(t.word, LEAGUE_CELL_TEXT_BLANK | 1u) << "a column past the table: blank";
    TextHandle_Release(&t);
    OverlayScene_ReleaseRecord(&r);
}

TEST_F(LeagueOverlayTest, EqualWeightedCategoriesKeepTheTableOrder)
{
    struct CASE {
        float values[4];
        int32_t order[4];
    };
    // The values belong to the categories 30, 16, 14 and 13 in that order, as the row of zeros
    // shows. The largest comes first and equal values keep their place: with 4, 4, 0, 4 just
    // category 14 drops behind 13, and with 1, 2, 3, 0 the order becomes 14, 16, 30, 13.
    const CASE cases[] = {
        {{4.0f, 4.0f, 0.0f, 4.0f}, {30, 16, 13, 14}},
        {{0.0f, 0.0f, 0.0f, 0.0f}, {30, 16, 14, 13}},
        {{1.0f, 2.0f, 3.0f, 0.0f}, {14, 16, 30, 13}},
    };
    for (const CASE& c : cases) {
        int32_t order[4];
        LeagueCell_RankCategories(c.values, order);
        // The arrays are copied into vectors because comparing two arrays directly would compare
        // their addresses.
        EXPECT_EQ(std::vector<int32_t>(order, order + 4), std::vector<int32_t>(c.order, c.order + 4));
    }
}

TEST_F(LeagueOverlayTest, FormattersAndTheDirectorStatistic)
{
    struct CASE {
        int32_t formatter;
        float value;
        uint32_t id;
        std::vector<int32_t> ints;
    };
    // The ordinal looks at the last two digits before the last one: 111 and 12 take the same text,
    // while 121 and 22 go by their final 1 and 2. For overtimes, period 5 needs no number, 7 gives
    // 7 - 4 = 3, and 20 gives 16, passed as the digits 1 and 6. 125 s is 2 minutes and 5 seconds.
    const CASE cases[] = {
        {10, 111.0f, STATPANEL_TEXT_ORDINAL_FIRST + 6u, {111}},
        {10, 121.0f, STATPANEL_TEXT_ORDINAL_FIRST, {121}},
        {10, 12.0f, STATPANEL_TEXT_ORDINAL_FIRST + 6u, {12}},
        {10, 22.0f, STATPANEL_TEXT_ORDINAL_FIRST + 2u, {22}},
        {11, 5.0f, STATPANEL_TEXT_OVERTIME, {}},
        {11, 7.0f, STATPANEL_TEXT_OVERTIME_N, {3}},
        {11, 20.0f, STATPANEL_TEXT_OVERTIME_TENS, {1, 6}},
        {12, 125.0f, STATPANEL_TEXT_CLOCK, {2, 5}},
    };
    for (const CASE& c : cases) {
        TEXT_HANDLE t;
        StatPanel_Format(c.formatter, &t, c.value, 0.0f);
        const SHOWN s = Shown(t);
        EXPECT_EQ(s.id, c.id | 1u) << c.formatter << " of " << c.value;
        EXPECT_EQ(s.ints, c.ints) << c.formatter << " of " << c.value;
        TextHandle_Release(&t);
    }
    EXPECT_EQ(StatPanel_FormatterFor(10), STATPANEL_FORMAT_INTEGER) << "an unlisted statistic";
    EXPECT_EQ(StatPanel_FormatterFor(26), STATPANEL_FORMAT_PERCENT);
    EXPECT_EQ(StatPanel_FormatterFor(58), STATPANEL_FORMAT_DECIMAL);
    // 22 mod 11 is 0: the table's first statistic.
    EXPECT_EQ(StatPanel_ChooseFor('d', 22), 30);
    EXPECT_EQ(StatPanel_ChooseFor('d', 7), 45);
    // A code that is a statistic's own number comes back unchanged, whatever the second argument
    // is. With 'd' the second argument makes the choice.
    EXPECT_EQ(StatPanel_ChooseFor(17, 7), 17);
    // Read as a table: types 1 to 8 keep their number, 12 becomes 15, 13 becomes 14 and the others
    // tried, 0 and 99, give 0.
    for (int32_t type : {1, 8, 12, 13, 0, 99}) EXPECT_EQ(StatPanel_SplitForType(type), type >= 1 && type <= 8 ? type : type == 12 ? 15 : type == 13 ? 14 : 0);
}

// The notice's rules on the headless game's teams: the side's pads, its notice setting, the
// important and forced flags, the practice kind, the special events and the ended phase.
class TeamNoticeTest : public LeagueOverlayTest {
protected:
    void SetUp() override
    {
        // The game starts before the overlays are set up and stops after they are torn down, so
        // the teams the notices refer to are there for as long as a scene can be.
        ASSERT_TRUE(game.StartLive());
        LeagueOverlayTest::SetUp();
    }
    void TearDown() override
    {
        LeagueOverlayTest::TearDown();
        game.Stop();
    }
    HEADLESS_GAME game;
};

TEST_F(TeamNoticeTest, ANoticeFollowsTheSidesPadsItsSettingAndItsFlags)
{
    struct CASE {
        const char* what;
        // `pad` is the side given to controller 5: 0 for none, 1 for home, 2 for away. `side`
        // counts from 0, so a pad for side 1 is written as 2.
        int32_t side, pad, setting, kind, important, forced, gameType, practiceKind;
        bool shown;
    };
    const CASE cases[] = {
        {"no pad for the side: dropped", 1, 0, 0, 0, 0, 0, 1, 0, false},
        {"no pad, kind 1: dropped", 0, 0, 0, 1, 1, 0, 1, 0, false},
        {"no pad but forced", 1, 0, 0, 0, 0, 1, 1, 0, true},
        {"no pad, practice sub-kind 4", 0, 0, 0, 0, 0, 0, 4, 4, true},
        {"no pad, kind 2 is not a side's", 0, 0, 0, 2, 0, 0, 1, 0, true},
        {"a pad, setting 0", 0, 1, 0, 0, 0, 0, 1, 0, true},
        {"a pad, setting 1, not important", 1, 2, 1, 0, 0, 0, 1, 0, false},
        {"a pad, setting 1, important", 1, 2, 1, 0, 1, 0, 1, 0, true},
        {"a pad, setting 2", 0, 1, 2, 0, 1, 0, 1, 0, false},
        {"a special event", 0, 1, 0, 0, 0, 1, 7, 0, false},
    };
    for (const CASE& c : cases) {
        // A notice from the row before would still sit in its slot and pass for one of this row,
        // so the scenes are stopped first.
        OverlayScene_StopAll();
        GameSettings_SetControllerSide(5, c.pad);
        GameSettings_GetRecord()->gameType = c.gameType;
        GameSettings_GetRecord()->practiceKind = c.practiceKind;
        CoachSettings_SetOption4(c.side, c.setting);
        TEAM_RECORD* team = c.side == 0 ? Game_GetHomeTeam() : Game_GetAwayTeam();
        ASSERT_NE(team, nullptr);
        // The text is a static one, as its odd value shows, so it can be given away without taking
        // anything from the text pool. The 0 after it is the suppress flag, which is tried
        // separately below.
        LeagueOverlay_ShowTeamNotice(team, TEXT_HANDLE(0x71u), 0, c.kind, c.important, c.forced);
        const OVERLAY_SCENE* s = OverlayScene_GetSlot(c.side == 0 ? 1 : 2);
        EXPECT_EQ(s != nullptr, c.shown) << c.what;
        // A dropped notice leaves no scene to look into, so the remaining checks are for shown
        // ones.
        if (s == nullptr) continue;
        EXPECT_EQ(s->descriptor, c.side == 0 ? LEAGUE_OVERLAY_NOTICE_HOME : LEAGUE_OVERLAY_NOTICE_AWAY) << c.what;
        EXPECT_EQ(s->lifetime, 3.0f);
        EXPECT_EQ(LeagueOverlay_GetNoticeText(c.side).word, 0x71u) << c.what;
    }
    GameSettings_GetRecord()->gameType = 1;
    OverlayScene_StopAll();
    // Forced gets past a missing pad, as the table shows, but not past the suppress flag here nor
    // the ended phase below. Both calls set it, so nothing else can be what stops them.
    LeagueOverlay_ShowTeamNotice(Game_GetHomeTeam(), TEXT_HANDLE(0x73u), 1, 0, 0, 1);
    EXPECT_EQ(OverlayScene_CountActive(), 0) << "suppressed";
    Game_SetPhase(10);
    LeagueOverlay_ShowTeamNotice(Game_GetHomeTeam(), TEXT_HANDLE(0x73u), 0, 0, 0, 1);
    EXPECT_EQ(OverlayScene_CountActive(), 0) << "the game has ended";
}


// The dunk move list on the game data's scenes: the open button freezes the game and suspends the
// recorder, the scroll steps keep the top within 0 to 68 and a held step fires once per 0.25 s
// (the first on the first frame after opening), the secondary button closes it and both resume,
// and a game ended with the list open lets both go.
class DunkListTest : public ::testing::Test {
protected:
    // The scenes are written into an archive in memory and loaded before the overlay is
    // initialised, because the initialisation looks for them. The assertion on the loaded list
    // stops a test that would otherwise press buttons on a list that is not there.
    void SetUp() override
    {
        StandIn_Reset();
        engine = std::make_unique<LAYOUT_TEST_ENGINE>();
        ARCHIVE_WRITER w;
        const uint32_t dram = w.AddBlock(RESOURCE_CLASS_DRAM, RESOURCE_CLASS_DRAM, 16);
        w.AddBlock(RESOURCE_CLASS_VRAM, RESOURCE_CLASS_VRAM, 16);  // the gesture pictures' texels
        OverlayWriter_AddDunkListScenes(&w, dram);
        ASSERT_TRUE(engine->Load(w.WriteStatic(), 0x0D0A0000u)) << engine->lastError;
        DunkOverlay_Init();
        ASSERT_EQ(DunkList_IsLoaded(), 1);
    }
    void TearDown() override
    {
        // The overlay lets go of its scenes before the engine that owns them is destroyed. The
        // freeze is lifted here as well, in case a test ended early with the list open.
        DunkOverlay_Shutdown();
        Game_SetFrozen(0);
        engine.reset();
        StandIn_Reset();
    }
    // One frame of input: buttons that went down, buttons held, buttons repeating, and the length
    // of the frame. The default of 0.1 s is shorter than the 0.25 s of a held step.
    static void Press(uint32_t pressed, uint32_t held = 0, uint32_t repeat = 0, float dt = 0.1f)
    {
        DunkList_Input(DUNK_LIST_INPUT{pressed, held, repeat}, dt, 1);
    }
    std::unique_ptr<LAYOUT_TEST_ENGINE> engine;
};

TEST_F(DunkListTest, TheListFreezesScrollsWithinItsDunksAndLetsGoWhenClosed)
{
    Press(DUNK_LIST_OPEN_BUTTON);
    ASSERT_EQ(DunkList_IsOpen(), 1);
    EXPECT_EQ(Game_IsFrozen(), 1) << "the game stands still";
    // Just the list's own bit is tested, as the mask can hold reasons of others.
    EXPECT_NE(Replay_GetSuspendMask() & (1u << DUNK_LIST_REASON), 0u) << "and recording is suspended";
    // This held mask moves the list down by one entry a step, and 0x1000400 moves it up.
    Press(0, 0x2000800u, 0, 0.01f);
    EXPECT_EQ(DunkList_GetTop(), 1) << "the first held step fires on the first frame after opening";
    // 20 frames of 0.01 s make 0.2 s, still inside the wait. The 6 that follow bring it to 0.26 s,
    // which is past 0.25 and gives one more step.
    for (int32_t i = 0; i < 20; ++i) Press(0, 0x2000800u, 0, 0.01f);
    EXPECT_EQ(DunkList_GetTop(), 1) << "0.2 s later: not yet";
    for (int32_t i = 0; i < 6; ++i) Press(0, 0x2000800u, 0, 0.01f);
    EXPECT_EQ(DunkList_GetTop(), 2) << "past 0.25 s: the next step";
    struct CASE {
        int32_t from;
        uint32_t repeat;
        int32_t to;
    };
    // The repeat buttons move by ten and stop at the ends: 65 + 10 would be 75 and becomes 68, 5 -
    // 10 becomes 0, and 30 goes to 20. The loops bring the top to the start value first, with
    // frames of 0.3 s so that each call is long enough for a step.
    for (const CASE& c : {CASE{65, 0x80u, 68}, CASE{68, 0x80u, 68}, CASE{5, 0x40u, 0}, CASE{30, 0x40u, 20}}) {
        while (DunkList_GetTop() < c.from) Press(0, 0x2000800u, 0, 0.3f);
        while (DunkList_GetTop() > c.from) Press(0, 0x1000400u, 0, 0.3f);
        Press(0, 0, c.repeat, 0.3f);
        EXPECT_EQ(DunkList_GetTop(), c.to) << "from " << c.from;
    }
    while (DunkList_GetTop() > 0) Press(0, 0x1000400u, 0, 0.3f);
    Press(0, 0x1000400u, 0, 0.3f);
    EXPECT_EQ(DunkList_GetTop(), 0) << "held up at the top stays at 0";
    const int32_t page = DunkList_GetPage();
    // 0x100 goes one page on and 0x200 one back. The pages are compared with the one found open,
    // so the test does not depend on its number.
    Press(0x100u);
    EXPECT_NE(DunkList_GetPage(), page);
    Press(0x200u);
    EXPECT_EQ(DunkList_GetPage(), page);
    Press(Menu_GetSecondaryButtonMask());
    EXPECT_EQ(Game_IsFrozen(), 0) << "closing lets the game run";
    EXPECT_EQ(Replay_GetSuspendMask() & (1u << DUNK_LIST_REASON), 0u) << "and recording resumes";
}

TEST_F(DunkListTest, AGameEndedWithTheListOpenLetsTheFreezeGo)
{
    Press(DUNK_LIST_OPEN_BUTTON);
    ASSERT_EQ(Game_IsFrozen(), 1);
    // Called here with the list open, and a second time by TearDown, so it has to bear being run
    // on an overlay that is already shut down.
    DunkOverlay_Shutdown();
    EXPECT_EQ(Game_IsFrozen(), 0);
    EXPECT_EQ(Replay_GetSuspendMask() & (1u << DUNK_LIST_REASON), 0u);
    EXPECT_EQ(DunkList_IsOpen(), 0);
}

// The prompt is held back while the list is open; an attempt lets the list's suspension of the
// recorder go and clears the dunk names; the meter follows the reel's time while shown, and the
// timers clear.
TEST_F(DunkListTest, TheListCancelsThePromptAndAnAttemptResumesTheRecorderAndClearsTheNames)
{
    EXPECT_EQ(DunkOverlay_IsCancelled(), 0);
    Press(DUNK_LIST_OPEN_BUTTON);
    EXPECT_EQ(DunkOverlay_IsCancelled(), 1) << "the open list holds the prompt back";
    DunkOverlay_SetGatherKind(3);
    DunkOverlay_SetFinishKind(7);
    DunkOverlay_OnAttempt();
    EXPECT_EQ(Replay_GetSuspendMask() & (1u << DUNK_LIST_REASON), 0u) << "the attempt resumes recording";
    char16_t name[32];
    // 0 means that there is no name to give, as the last test of the file shows with its untouched
    // buffer.
    EXPECT_EQ(DunkGesture_GetFirstName(name, 32), 0) << "the new dunk's names start empty";
    EXPECT_EQ(DunkGesture_GetSecondName(name, 32), 0);
    DunkOverlay_ShowMeter(1.25f);
    EXPECT_EQ(DunkOverlay_IsMeterShown(), 1);
    EXPECT_FLOAT_EQ(DunkOverlay_GetMeterTime(), 1.25f);
    DunkOverlay_ShowMeter(-2.0f);
    EXPECT_FLOAT_EQ(DunkOverlay_GetMeterTime(), 0.0f) << "never below 0";
    // The meter and the gesture timer are both moved away from 0 first, so the zeros after the
    // clear are its doing.
    DunkOverlay_ShowMeter(2.0f);
    DunkGesture_Update(0.5f, 0);
    DunkOverlay_ClearTimers();
    EXPECT_FLOAT_EQ(DunkOverlay_GetMeterTime(), 0.0f);
    EXPECT_FLOAT_EQ(DunkGesture_GetTimer(), 0.0f);
    DunkOverlay_HideMeter();
    EXPECT_EQ(DunkOverlay_IsMeterShown(), 0);
}

// The dunk page shows, for each of its ten rows, the gesture pictures of the steps the user may
// use: the always-available ones, and the others once the slot's profile has learnt them.
TEST_F(DunkListTest, TheDunkPageShowsTheGesturesOfTheStepsTheUserMayUse)
{
    // The page is looked up by its scene key, so the test reads the very materials that the list
    // shows and hides.
    MODEL_INSTANCE* page = static_cast<MODEL_INSTANCE*>(
        Resource_Query(Resource_GetGlobal(), 0, RESOURCE_KEY{RESOURCE_CLASS_DRAM, 0, DUNK_LIST_SCENES[1], 0xE26C9B5Du, nullptr, 0}));
    ASSERT_NE(page, nullptr);
    // A picture is shown when its material has a layer mask other than 0. A name that the page
    // does not have reads as not shown.
    auto shown = [&](const char* material) {
        const MATERIAL* m = Scene_FindEntryById(page, Hash_Narrow(material));
        return m != nullptr && m->layerMask != 0;
    };
    // The settings keep a pointer to the slot, so it must outlive the calls. As a static it also
    // keeps its content, hence the reset before use and the null pointer given back at the end.
    static PROFILE_SLOT profile;
    Profile_Reset(&profile);
    GameSettings_SetControllerProfile(0, &profile);
    Press(DUNK_LIST_OPEN_BUTTON);
    Press(0x100u);  // the dunk page
    ASSERT_EQ(DunkList_GetPage(), 1);
    // The pictures are set while the list advances, not when the page is turned, so an advance is
    // needed before they are looked at. The same goes for the learnt step below.
    DunkList_Advance(0.1f, 0);
    // Row 1 is dunk 0 (no dunk); row 2 is dunk 1, whose steps 0 to 3 are known from the start.
    struct CASE {
        const char* material;
        bool shown;
    };
    for (const CASE& c : {CASE{"d1c1", false}, CASE{"d1c2", true}, CASE{"d1c2_a", true}, CASE{"d1v3c2", true},
                          CASE{"d1v4c2", false}, CASE{"d1v4c2_a", false}})
        EXPECT_EQ(shown(c.material), c.shown) << c.material;
    Profile_SetDunkBookEntry(&profile, 9, 1);  // dunk 1, step 4 learnt
    DunkList_Advance(0.1f, 0);
    EXPECT_TRUE(shown("d1v4c2")) << "a learnt step shows its pictures";
    DunkList_Advance(0.1f, -1);
    EXPECT_FALSE(shown("d1c2")) << "without a user slot no step is available";
    GameSettings_SetControllerProfile(0, nullptr);
}

// The list's timing: the opening plays to 2 s and holds; the scroll bar follows the top on the
// dunk page; closing jumps to 4 s and the list is gone after its scene's end.
TEST_F(DunkListTest, TheOpeningHoldsTheScrollBarFollowsTheTopAndTheClosingEnds)
{
    Press(DUNK_LIST_OPEN_BUTTON);
    // 30 steps of 0.1 s are 3 s, well past the 2 s at which the opening stops, so an unheld time
    // would read 3.
    for (int32_t i = 0; i < 30; ++i) DunkList_Advance(0.1f, 0);
    EXPECT_FLOAT_EQ(DunkList_GetTime(), 2.0f);
    EXPECT_FLOAT_EQ(DunkList_GetScrollTime(), 0.0f) << "page 0";
    Press(0x100u);
    Press(0, 0, 0x80u, 0.3f);  // top 10
    // A step of 0 s brings the scroll bar up to date with the new top without moving the list's
    // time.
    DunkList_Advance(0.0f, 0);
    // The bar's scene runs from 0 to 5, so a top of 10 out of 68 gives 5 x 10 / 68, about 0.735.
    EXPECT_NEAR(DunkList_GetScrollTime(), 5.0f * 10.0f / 68.0f, 1e-4f) << "start + (end - start) x top / 68";
    // The game is let go as soon as the closing starts, while the list counts as open until its
    // scene is over: 4.0 + 0.5 = 4.5 is still inside it, 5.5 is past the end.
    DunkList_Close();
    EXPECT_EQ(Game_IsFrozen(), 0);
    EXPECT_FLOAT_EQ(DunkList_GetTime(), 4.0f);
    DunkList_Advance(0.5f, 0);
    EXPECT_EQ(DunkList_IsOpen(), 1) << "the closing plays";
    DunkList_Advance(1.0f, 0);
    EXPECT_EQ(DunkList_IsOpen(), 0) << "past the scene's end the list is gone";
}

// The replay prompt loops its scene while the contest replays a dunk, and stops on request.
TEST_F(DunkListTest, TheReplayPromptLoopsUntilStopped)
{
    ASSERT_EQ(ReplayPrompt_IsLoaded(), 1);
    ReplayPrompt_Start();
    ASSERT_EQ(ReplayPrompt_IsPlaying(), 1);
    EXPECT_FLOAT_EQ(ReplayPrompt_GetTime(), 0.0f);
    for (int32_t i = 0; i < 5; ++i) DunkOverlay_Update(0.5f);  // 2.5 s over a 2 s scene
    EXPECT_LT(ReplayPrompt_GetTime(), 2.0f) << "it starts again at the scene's start";
    ReplayPrompt_Stop();
    // Stopping keeps the time where it was, so it is read after the stop and must be the same
    // after a further update.
    const float t = ReplayPrompt_GetTime();
    DunkOverlay_Update(0.5f);
    EXPECT_FLOAT_EQ(ReplayPrompt_GetTime(), t);
    DunkOverlay_Shutdown();
    ReplayPrompt_Start();
    EXPECT_EQ(ReplayPrompt_IsPlaying(), 0) << "unloaded at the game's end";
}

// Showing the street props list closes the move list (the game runs again) and starts the round
// recap's loop afresh.
TEST_F(DunkListTest, TheStreetPropsListClosesTheListAndClearsTheRecap)
{
    // The cue leaves a stamp and the hook a kept time. Both are made here so that the street props
    // list has something to clear.
    DunkRecap_ResetState();
    DunkRecap_PlayEliminateCue();
    DunkRecap_TimeHook(4.0f);
    Press(DUNK_LIST_OPEN_BUTTON);
    ASSERT_EQ(Game_IsFrozen(), 1);
    StreetPropsList_Show();
    EXPECT_EQ(DunkList_IsOpen(), 0);
    EXPECT_EQ(Game_IsFrozen(), 0);
    EXPECT_EQ(Replay_GetSuspendMask() & (1u << DUNK_LIST_REASON), 0u);
    // 1.02 is what the hook returns for 1.1 on a fresh state, as the test of the time hooks has
    // it.
    EXPECT_FLOAT_EQ(DunkRecap_TimeHook(1.1f), 1.02f) << "no stamp and no time kept: the first loop again";
    StreetPropsList_Stop();
    DunkRecap_ResetState();
}

TEST_F(DunkListTest, GestureNamesOnlyForOneToTwenty)
{
    // Filled beforehand, so a refused name shows twice: in the returned 0 and in text that was not
    // overwritten. 21 is the first number past the range.
    char16_t buffer[32] = u"untouched";
    DunkGesture_SetFirst(21);
    EXPECT_EQ(DunkGesture_GetFirstName(buffer, 32), 0);
    EXPECT_EQ(std::u16string(buffer), u"untouched");
    DunkGesture_SetFirst(5);
    // 20 is the last valid number. The first and second gesture are kept apart, so setting one
    // does not change the name read for the other.
    DunkGesture_SetSecond(20);
    EXPECT_EQ(DunkGesture_GetFirstName(buffer, 32), 1);
    EXPECT_EQ(std::u16string(buffer), u"up_halfcircle_cw");
    EXPECT_EQ(DunkGesture_GetSecondName(buffer, 32), 1);
    EXPECT_EQ(std::u16string(buffer), u"right_fullcircle_ccw");
}

}  // namespace
