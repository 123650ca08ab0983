// The score bug's, the teams' and the players' callbacks by name, the texts they choose for the
// game's clocks, periods, fouls and statistics, the scripted statistic slots and the score-bug
// switch's rule.
#include "hpl/code/overlay/teamcallbacks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "hpl/code/overlay/banneroverlay.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/teamgame.h"
#include "common/code/menus/menucallback.h"
#include "common/code/overlay2/overlaybyname.h"
#include "common/code/overlay2/overlaymanager.h"
#include "common/code/overlay2/overlaytext.h"
#include "common/code/roster/rosterrecords.h"
#include "tests/support/game_settings.h"
#include "common/code/standins/standin.h"
#include "common/code/txt/gametext.h"
#include "core/numfmt.h"
#include "gfx/material.h"
#include "basketball/code/gamedata.h"
#include "hpl/code/overlay/eventscorebug.h"
#include "hpl/code/overlay/scorebug.h"
#include "hpl/code/overlay/scriptedstat.h"
#include "tests/support/stat_blocks.h"
#include "tools/game/overlaywriter.h"
#include "tests/support/drill_probe.h"
#include "basketball/code/ai/drillchal.h"

namespace {

// One text as the sink received it. A callback that shows nothing leaves no entry, so an empty
// result differs from a blank text, which leaves an entry carrying SCOREBUG_TEXT_BLANK.
struct SHOWN {
    uint32_t id;
    std::vector<int32_t> ints;  // the integer arguments in order
};
// Global because the sink's signature has no room for a context pointer. SetUp and Run clear it,
// and Record appends to it.
std::vector<SHOWN> g_shown;

// Stands in for the text engine: it notes the id and the integers and draws nothing. The text
// object is ignored, and null arguments count as an empty list.
int32_t Record(ZQTEXT2*, FORMAT_ARGS* args, uint32_t id)
{
    SHOWN s{id, {}};
    for (int32_t i = 0; args != nullptr && i < args->count; ++i) {
        const FORMAT_ARG& a = Fmt_ArgEntries(args)[i];
        // The value pointer is untyped, so the formatter is what tells that an int32_t lies behind
        // it. Arguments with another formatter are dropped, which means ints can be shorter than
        // args->count. The number is copied here, so the entry stays valid after the callback has
        // returned.
        if (a.formatter == Fmt_FormatInt32) s.ints.push_back(*static_cast<const int32_t*>(a.value));
    }
    g_shown.push_back(s);
    return 0;
}

// The callbacks read process-wide game state, so the fixture saves that state, routes texts into
// Record and undoes both afterwards. Tests reach the callbacks through Run.
class OverlayCallbacksTest : public ::testing::Test {
protected:
    STAT_BLOCKS statBlocks;
    void SetUp() override
    {
        StandIn_Reset();
        GameSettingsTest_BlankGame();
        g_shown.clear();
        // The old sink is kept for TearDown; without putting it back, later tests in the same
        // process would still write into g_shown.
        previous = OverlayText_SetSink(Record);
        // Both copies are taken after the two resets above, so TearDown restores the state as the
        // resets left it, not what an earlier test had written.
        saved = *Game_GetState();
        savedHome = *TeamGame_GetHome();
        Overlay_Init(nullptr);
    }
    void TearDown() override
    {
        Overlay_Reset();
        *Game_GetState() = saved;
        *TeamGame_GetHome() = savedHome;
        ScriptedStat_Reset();
        OverlayText_SetSink(previous);
        GameSettingsTest_BlankGame();
        StandIn_Reset();
    }
    // Runs the named text callback with the arguments for the overlay `layout`: what it showed.
    static std::vector<SHOWN> Run(const char16_t* name, uint32_t a = 0, uint32_t b = 0, uint32_t c = 0, NAME_HASH layout = 0)
    {
        // Cleared first, so the result holds this call's texts and none from a run before it.
        g_shown.clear();
        // The callback reads its arguments through a pointer to this local array, which is valid
        // for the duration of the call below.
        uint32_t args[3] = {a, b, c};
        GAMETEXT text;
        LAYOUT_TEXT_CONTEXT call{};
        call.layout = layout;
        call.user.words = args;
        call.drawRecord = &text;
        MENU_CALLBACK fn = MenuCallback_Find(Hash_Wide(name));
        // An ASSERT would need a function returning void. The check therefore just records the
        // failure, and the test for null below keeps an unknown name from being called.
        EXPECT_NE(fn, nullptr) << "registered by name";
        if (fn != nullptr) fn(&call);
        // Returned by value, so a test can hold one result while it runs another callback, as the
        // period test does with q and e.
        return g_shown;
    }

    OVERLAY_TEXT_SINK previous = nullptr;
    GAME_STATE saved;
    TEAM_GAME_STATE savedHome;
};

// From 60 seconds up the text takes minutes and whole seconds with the fraction cut: 754.9 gives
// 754 = 12 * 60 + 34. Below that it takes seconds and tenths rounded up: 59.95 is 599.5 tenths, so
// 600, shown as 60 and 0, and 0.04 becomes one tenth. A running clock thus reaches 0.0 no sooner
// than the time is really gone.
TEST_F(OverlayCallbacksTest, TheGameClockShowsMinutesAndSecondsAndUnderAMinuteTenthsRoundedUp)
{
    const struct {
        float clock;
        uint32_t text;
        int32_t first, second;
    } cases[] = {{754.9f, SCOREBUG_TEXT_CLOCK, 12, 34},       {60.0f, SCOREBUG_TEXT_CLOCK, 1, 0},
                 {59.95f, SCOREBUG_TEXT_CLOCK_TENTHS, 60, 0}, {0.04f, SCOREBUG_TEXT_CLOCK_TENTHS, 0, 1},
                 {0.0f, SCOREBUG_TEXT_CLOCK_TENTHS, 0, 0},    {710.0f, SCOREBUG_TEXT_CLOCK, 11, 50}};
    for (const auto& c : cases) {
        Game_GetState()->gameClock.time = c.clock;
        const std::vector<SHOWN> shown = Run(u"Callbacks_GameClock");
        ASSERT_EQ(shown.size(), 1u) << c.clock;
        EXPECT_EQ(shown[0].id, c.text) << c.clock;
        EXPECT_EQ(shown[0].ints, (std::vector<int32_t>{c.first, c.second})) << c.clock;
    }
    // Untimed play still sends a text, the blank one, which replaces the old content; sending
    // nothing would leave the last clock standing.
    GameSettings_GetWords()->untimed = 1;
    EXPECT_EQ(Run(u"Callbacks_GameClock")[0].id, SCOREBUG_TEXT_BLANK) << "untimed: blank";
    EXPECT_EQ(Run(u"Callbacks_Quarter")[0].id, SCOREBUG_TEXT_BLANK);
}

// Runs the period text and the end-of-period text on the same state. An id of 0 in a row means
// that callback must show nothing, and a number of -1 means the arguments are not compared.
// Overtimes count from period 5, so period 7 carries the number 7 - 4 = 3. Period 4 takes one text
// with periodEnded set and another with gameOver set, while its end text is the same in both rows.
TEST_F(OverlayCallbacksTest, ThePeriodAndItsEndFollowTheCounterBetweenPeriodsAndInOvertime)
{
    const struct {
        int32_t period, between, over;
        float clock;
        uint32_t quarter, end;
        int32_t number;  // the numbered overtime's, -1 none
    } cases[] = {{4, 1, 0, 0.0f, 0x740DD400u, 0x052D2EEDu, -1}, {1, 1, 0, 720.0f, 0xB6B2E5ECu, 0, -1},
                 {7, 0, 0, 100.0f, 0x6F5CD48Du, 0xCBF67C29u, 3}, {5, 0, 1, 0.0f, 0x249E8F50u, 0xE2F0029Eu, -1},
                 {4, 0, 1, 0.0f, 0x345B7F94u, 0x052D2EEDu, -1},  {0, 0, 0, 0.0f, 0, 0, -1}};
    for (const auto& c : cases) {
        GAME_STATE* g = Game_GetState();
        // All four fields are written for each row, so no flag or clock carries over from the row
        // before.
        g->period = c.period;
        g->periodEnded = c.between;
        g->gameOver = c.over;
        g->gameClock.time = c.clock;
        const std::vector<SHOWN> q = Run(u"Callbacks_Quarter");
        const std::vector<SHOWN> e = Run(u"Callbacks_EndOfQuarter");
        if (c.quarter == 0) {
            EXPECT_TRUE(q.empty()) << "period " << c.period;
        } else {
            ASSERT_EQ(q.size(), 1u) << "period " << c.period;
            EXPECT_EQ(q[0].id, c.quarter) << "period " << c.period;
            if (c.number >= 0) {
                EXPECT_EQ(q[0].ints, std::vector<int32_t>{c.number});
            }
        }
        if (c.end == 0) {
            EXPECT_TRUE(e.empty()) << "period " << c.period;
        } else {
            ASSERT_EQ(e.size(), 1u);
            EXPECT_EQ(e[0].id, c.end) << "period " << c.period;
        }
    }
}

TEST_F(OverlayCallbacksTest, TheShotClockShowsOnlyWhenItRunsOutBeforeTheGameClock)
{
    // The option and the live phase hold for both of the first two runs, so the clocks alone
    // decide between them: 5.2 against 4.0 shows nothing, 5.2 against 30.0 shows 6, the seconds
    // rounded up.
    GameSettings_GetRecord()->shotClock = 1;
    GAME_STATE* g = Game_GetState();
    g->phase = PHASE_LIVE;
    g->shotClock.time = 5.2f;
    g->gameClock.time = 4.0f;
    EXPECT_TRUE(Run(u"Callbacks_ShotClock").empty()) << "the text keeps its last content";
    g->gameClock.time = 30.0f;
    const std::vector<SHOWN> shown = Run(u"Callbacks_ShotClock");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].id, SCOREBUG_TEXT_SHOT_CLOCK);
    EXPECT_EQ(shown[0].ints, std::vector<int32_t>{6});
    // The clocks still have the values that showed a text a moment ago, so the empty result comes
    // from the option.
    GameSettings_GetRecord()->shotClock = 0;
    EXPECT_TRUE(Run(u"Callbacks_ShotClock").empty()) << "the shot-clock option is off";
}

// The rows show a limit of 5 fouls in regulation and 4 in overtime: period 2 with 1 foul leaves 5
// - 1 = 4, period 5 with 3 leaves 4 - 3 = 1. Late fouls have a limit of their own. With one of
// them none is left to give, yet the penalty has not begun; with two it has, even at 2 team fouls.
// Period 0 gives none and reports the penalty.
TEST_F(OverlayCallbacksTest, FoulsToGiveAndThePenaltyByPeriodFoulsAndTheLastTwoMinutes)
{
    const struct {
        int32_t period, fouls, late;
        float clock;
        int32_t give, penalty;
    } cases[] = {{4, 4, 0, 90.0f, 1, 0}, {4, 4, 1, 90.0f, 0, 0}, {5, 3, 0, 200.0f, 1, 0}, {2, 1, 0, 300.0f, 4, 0},
                 {3, 5, 0, 300.0f, 0, 1}, {4, 2, 2, 60.0f, 0, 1}, {5, 4, 0, 200.0f, 0, 1}, {0, 0, 0, 0.0f, 0, 1}};
    for (const auto& c : cases) {
        EXPECT_EQ(TeamFouls_ToGive(c.period, c.fouls, c.late, c.clock), c.give)
            << "period " << c.period << " fouls " << c.fouls << " late " << c.late;
        EXPECT_EQ(TeamFouls_IsInPenalty(c.period, c.fouls, c.late), c.penalty) << "period " << c.period;
    }
    // The first row of the table again, now through the game state and the callback, whose
    // argument 0 picks the home team.
    Game_GetState()->period = 4;
    Game_GetState()->gameClock.time = 90.0f;
    TeamGame_GetHome()->teamFouls = 4;
    TeamGame_GetHome()->lateFouls = 0;
    const std::vector<SHOWN> shown = Run(u"Callbacks_TeamFoulsToGive", 0);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].ints, std::vector<int32_t>{1});
}

TEST_F(OverlayCallbacksTest, AttachedTeamsAndPlayersComeFromTheOverlaysParameters)
{
    TEAM_RECORD team{};
    const NAME_HASH id = 0x0A77u;
    // The callbacks find the overlay by the layout in their context, so the element is added under
    // the same id that Run passes later.
    OVERLAY_ELEMENT* e = Overlay_Add(1, id);
    OverlayParams_SetTeam(OverlayElem_GetParams(e), &team, Overlay_TeamKey(1));
    DrillChal_SetActive(0);
    // A percentage is stored as a fraction and cut when shown: 0.456 gives 45, not 46. Stat 29
    // goes out as a plain number.
    statBlocks.SetTeam(&team, 25, 0.456f);
    statBlocks.SetTeam(&team, 29, 87.0f);
    const struct {
        uint32_t key, stat, text;
        int32_t value;  // -1: nothing shown
    } cases[] = {{1, 25, SCOREBUG_TEXT_PERCENT, 45}, {1, 29, SCOREBUG_TEXT_NUMBER, 87}, {0, 29, 0, -1}, {9, 29, 0, -1}};
    for (const auto& c : cases) {
        const std::vector<SHOWN> shown = Run(u"Callbacks_AttachedTeamStat", c.key, c.stat, 0, id);
        if (c.value < 0) {
            EXPECT_TRUE(shown.empty()) << "key " << c.key << ": no team under it";
            continue;
        }
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].id, c.text);
        EXPECT_EQ(shown[0].ints, std::vector<int32_t>{c.value});
    }
    // Without parameters: names show nothing, the short name is formatted all the same.
    EXPECT_TRUE(Run(u"Callbacks_AttachedTeamName", 0, 0, 0, id).empty());
    ASSERT_EQ(Run(u"Callbacks_AttachedTeamShortName", 0, 0, 0, id).size(), 1u);
    EXPECT_TRUE(Run(u"Callbacks_AttachedPlayerFullName", 0, 0, 0, id).empty());
    EXPECT_TRUE(Run(u"Callbacks_AttachedPlayerFullName", 0, 0, 0, 0x999u).empty()) << "not an overlay";
    DrillChal_Reset();  // the session outlives the check
}

// The last slot is readable and the one after it gives null. 0xFFFFFFFF is tried because it would
// be -1 as a signed index and slip past a check of the upper bound alone.
TEST_F(OverlayCallbacksTest, PlayerSlotsAndTextureIndexesPastTheirTablesReadNothing)
{
    TEAM_RECORD team{};
    PLAYER_RECORD player{};
    team.players[TEAM_PLAYER_SLOTS - 1] = &player;
    EXPECT_EQ(OverlayTeam_Player(&team, TEAM_PLAYER_SLOTS - 1), &player);
    EXPECT_EQ(OverlayTeam_Player(&team, TEAM_PLAYER_SLOTS), nullptr);
    EXPECT_EQ(OverlayTeam_Player(&team, 0xFFFFFFFFu), nullptr);
    EXPECT_EQ(OverlayTeam_Player(nullptr, 0), nullptr);
    MATERIAL m{};
    uint32_t args[3] = {15, 0, 0};
    // Built by hand because Run prepares a text context, while this callback works on a layout
    // node and its material.
    LAYOUT_NODE_CONTEXT call{0, {0}, nullptr, &m};
    call.user.words = args;
    MenuCallback_Find(Hash_Wide(u"Callbacks_LocalizedTexture"))(&call);  // index 15 of 15: nothing
    EXPECT_TRUE(Run(u"Callbacks_PlayerFullName", 0, 400).empty());
}

TEST_F(OverlayCallbacksTest, ScriptedLinesPastTheEighthAreNeitherStoredNorShown)
{
    SCRIPTED_STAT_SLOT* slot = ScriptedStat_GetSlot(ScriptedStat_GetTable(), 2);
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(ScriptedStat_GetSlot(ScriptedStat_GetTable(), 10), nullptr);
    ScriptedStat_SetLine(slot, 0, 1, 20, 0);
    ScriptedStat_SetLine(slot, 8, 2, 5, 5);
    ScriptedStat_DirSetLine(2, 8, 3, 1, 1);
    ScriptedStat_DirSetLine(10, 0, 3, 1, 1);
    const SCRIPTED_STAT_TABLE before = *ScriptedStat_GetTable();
    const struct {
        uint32_t slot, line, text;
    } cases[] = {{2, 0, 0x64E2190Cu}, {2, 8, 0}, {2, 1, 0}, {12, 0, 0}};
    for (const auto& c : cases) {
        const std::vector<SHOWN> shown = Run(u"Callbacks_ScriptedStat", c.slot, c.line);
        if (c.text == 0) {
            EXPECT_TRUE(shown.empty()) << "slot " << c.slot << " line " << c.line;
        } else {
            ASSERT_EQ(shown.size(), 1u);
            EXPECT_EQ(shown[0].id, c.text);
        }
    }
    ScriptedStat_SetLine(slot, 3, 50, 1, 1);
    EXPECT_TRUE(Run(u"Callbacks_ScriptedStat", 2, 3).empty()) << "a kind past the 49";
    EXPECT_EQ(std::memcmp(&before.slots[3], &ScriptedStat_GetTable()->slots[3], sizeof before.slots[3]), 0);
    EXPECT_EQ(ScriptedStat_KindText(7) & 1u, 1u) << "the later kinds' texts are static ids";
    // A slot outside the table serves as the source of the team. The call fills slots 8 and 9 with
    // kinds 4 and 5 on their first lines, and slot 8 takes over the subject's team.
    SCRIPTED_STAT_SLOT subject{};
    TEAM_RECORD team{};
    ScriptedStat_SetTeam(&subject, &team);
    ScriptedStat_SetUpVenueSlots(ScriptedStat_GetTable(), 4, 5, &subject, 7, 9);
    EXPECT_EQ(ScriptedStat_GetTable()->slots[8].lines[0].kind, 4);
    EXPECT_EQ(ScriptedStat_GetTable()->slots[9].lines[0].kind, 5);
    EXPECT_EQ(ScriptedStat_GetTable()->slots[9].lines[0].b, 9);
    EXPECT_EQ(ScriptedStat_GetTeam(&ScriptedStat_GetTable()->slots[8]), &team);
    EXPECT_EQ(RandomLists_FullCount(), 11);
    EXPECT_EQ(RandomLists_GetStyle()[4], 9);
}

// Types 7 and 8 choose the special score bug unless the untimed word or a drill turns it off;
// types 0 and 4 stay with the standard one.
TEST_F(OverlayCallbacksTest, ASpecialEventUsesItsOwnScoreBugUnlessTheCrowdOffWordIsSet)
{
    const struct {
        int32_t type, untimed, drill;
        int32_t special;
    } cases[] = {{7, 0, 0, 1}, {8, 0, 0, 1}, {7, 1, 0, 0}, {8, 0, 1, 0}, {0, 0, 0, 0}, {4, 0, 0, 0}};
    for (const auto& c : cases) {
        // SetUp runs once for the whole table, so each row resets the settings itself and writes
        // them before ScoreBug_Init.
        StandIn_Reset();
        GameSettings_GetRecord()->gameType = c.type;
        GameSettings_GetWords()->untimed = c.untimed;
        DrillProbe_Set(c.drill);
        EXPECT_EQ(ScoreBug_UseSpecial(), c.special) << "type " << c.type << " untimed " << c.untimed;
        Overlay_Init(nullptr);
        ScoreBug_Init();
        ScoreBug_Show();
        EXPECT_EQ(EventScoreBug_Get()->shown, c.special) << "the special side takes the show";
        ScoreBug_Hide();
        EXPECT_EQ(EventScoreBug_Get()->shown, 0);
        ScoreBug_StepMode();
        EXPECT_EQ(BannerOverlay_Get()->enabled, c.special ? 0 : 1) << "the standard side starts the banner";
        EXPECT_EQ(ScoreBug_GetStandardElement() != nullptr, !c.special) << "the standard side runs the layout";
        if (!c.special) {
            EXPECT_EQ(ScoreBug_IsShown(), 0);
            // The hide above left the count at 1. The first show brings it to 0 and the second
            // must not take it below, or a later hide would fail to hide the score bug.
            ScoreBug_Show();
            ScoreBug_Show();
            EXPECT_EQ(ScoreBug_IsShown(), 1) << "the hide count stops at 0";
        }
        // Ends the row's score bug before the next row initializes the overlays again.
        ScoreBug_Shutdown();
    }
}

}  // namespace

namespace {

// Every text the writer's clipboard and box-score layouts bind names a registered callback, and
// no field is bound twice.
TEST(OverlayWriterLayouts, TheClipboardAndBoxScoreBindOnlyRegisteredCallbacks)
{
    struct {
        LAYOUT_WRITER_LAYOUT layout;
        // The expected number of bound texts. The box score has 3 single texts and 10 rows of 4,
        // so 43.
        size_t texts;
    } cases[] = {{OverlayWriter_ClipboardLayout(), OVERLAYWRITER_CLIPBOARD_LINES * OVERLAYWRITER_CLIPBOARD_COLUMNS},
                 {OverlayWriter_BoxScoreLayout(), 3 + 10 * 4}};
    for (const auto& c : cases) {
        ASSERT_EQ(c.layout.elements.size(), 1u);
        const std::vector<LAYOUT_WRITER_BINDING>& texts = c.layout.elements[0].texts;
        EXPECT_EQ(texts.size(), c.texts);
        std::vector<NAME_HASH> targets;
        for (const LAYOUT_WRITER_BINDING& b : texts) {
            EXPECT_NE(MenuCallback_Find(b.callback), nullptr) << "layout " << c.layout.name << " binds an unknown callback";
            // Counted before the target is added, so a first use finds 0 and a repeated one finds
            // 1.
            EXPECT_EQ(std::count(targets.begin(), targets.end(), b.target), 0) << "a field bound twice";
            targets.push_back(b.target);
        }
    }
}

}  // namespace
