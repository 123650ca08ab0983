/*
 * Tests the queue that puts statistic messages on show and the texts built from them. A message
 * goes into the column its type names; StatMsg_Update picks the entry on show, runs its timer if
 * it was marked as shown, and uses up one repeat when a showing ends, until the column is empty.
 * The type table also gives each type its priority and its text builders, which the last tests
 * call directly on a message. The store is global and takes messages between StatMsg_Init and
 * StatMsg_Clear, so the queue tests run between those two calls.
 */
#include "basketball/code/statmsg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "common/code/roster/rosterrecords.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/shell/gamequeries.h"
#include "common/code/standins/standin.h"
#include "core/gameheap.h"
#include "core/heapmutex.h"
#include "tools/text/textparamtexts.h"
#include "tests/support/stat_blocks.h"

namespace {

class StatMsgTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        StandIn_Reset();
        ASSERT_EQ(StatMsg_Init(), 1);
    }
    void TearDown() override
    {
        StatMsg_Clear();
        StandIn_Reset();
    }
    // One shown frame of every column.
    void Frame(float dt)
    {
        // The mark has to come before the update, which leaves the time of an unmarked entry
        // alone.
        StatMsg_MarkAllShown();
        StatMsg_Update(dt);
    }
    STAT_MESSAGE* Current(int32_t column) { return StatMsg_GetColumn(column)->current; }
};

TEST(StatMsgTables, OrdinalsPercentagesAndTheTypeTable)
{
    // Forms 0, 1 and 2 go with a last digit of 1, 2 and 3, and form 3 with the rest. Numbers
    // ending in 11, 12 or 13 take form 3 in spite of their last digit: 111 gives 3, while 101 and
    // 21 give 0.
    const struct {
        int32_t n, form;
    } ordinals[] = {{1, 0}, {2, 1}, {3, 2}, {4, 3}, {11, 3}, {12, 3}, {13, 3}, {111, 3}, {21, 0}, {101, 0}, {22, 1}, {0, 3}};
    for (const auto& o : ordinals) EXPECT_EQ(StatMsg_OrdinalForm(o.n), o.form) << o.n;
    float percent = 0.0f;
    int32_t tenths = -1;
    StatMsg_PercentParts(0.456f, &percent, &tenths);
    EXPECT_NEAR(percent, 45.6f, 1e-4f);
    EXPECT_EQ(tenths, 6) << "0.456 prints 45.6 and its tenths digit 6";
    int32_t minutes = -1, rest = -1;
    // The fraction is cut off and not rounded: 75.9 - 60 = 15.9 gives 15.
    StatMsg_RunTimeParts(75.9f, &minutes, &rest);
    EXPECT_EQ(minutes, 1);
    EXPECT_EQ(rest, 15) << "a run of 75.9 s shows 1 and 15";

    // Several rows sit on both sides of a change of column: 36 to 37 goes from column 2 to 3, 63
    // to 64 from 0 to 1, and 77 to 78 back to 0.
    const struct {
        int32_t type, column, priority, builders;
    } rows[] = {{0, 0, 1, 1}, {5, 2, 2, 2}, {36, 2, 2, 2}, {37, 3, 1, 3}, {38, 3, 2, 3}, {63, 0, 1, 1}, {64, 1, 1, 1},
                {77, 1, 1, 1}, {78, 0, 1, 1}, {80, 0, 2, 1}, {82, 1, 1, 1}, {87, 0, 5, 1}, {89, 0, 4, 1}, {91, 0, 7, 1},
                {96, 0, 9, 1}, {99, 0, 1, 1}};
    for (const auto& r : rows) {
        const STAT_MESSAGE_TYPE* t = StatMsg_GetType(r.type);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->column, r.column) << "type " << r.type;
        EXPECT_EQ(t->priority, r.priority) << "type " << r.type;
        int32_t n = 0;
        for (STATMSG_BUILDER b : t->builders) n += b != nullptr;
        EXPECT_EQ(n, r.builders) << "type " << r.type;
    }
    EXPECT_EQ(StatMsg_GetType(100), nullptr);
    EXPECT_EQ(StatMsg_GetType(-1), nullptr);
    // Player and team ids differ for the same pair: 13 and 14 give 92 for a player and 58 for a
    // team.
    EXPECT_EQ(StatMsg_GetPlayerStatId(13, 0), 17);
    EXPECT_EQ(StatMsg_GetPlayerStatId(13, 14), 92);
    EXPECT_EQ(StatMsg_GetTeamStatId(13, 14), 58);
    EXPECT_EQ(StatMsg_GetTeamStatId(24, 0), 0) << "a category outside the table has no id";
}

TEST_F(StatMsgTest, APriorityNineMessageTakesOverFromAPriorityOneAtTheNextUpdate)
{
    // After the player and the team come the number of showings, the time of one showing, the rank
    // and the aux value: here three showings of 3.0 each.
    StatMsg_Add(0, 1, 0, nullptr, nullptr, 3, 3.0f, 0, 0);
    Frame(0.1f);
    STAT_MESSAGE* low = Current(0);
    ASSERT_EQ(low->type, 0);
    Frame(0.5f);
    // After 0.1 + 0.5 = 0.6 of its 3.0 the first showing still runs, so no repeat is used up yet.
    EXPECT_EQ(low->repeats, 3);
    StatMsg_Add(92, 0, 0, nullptr, nullptr, 1, 3.0f, 0, 0);
    EXPECT_EQ(low->timer, 0.0f) << "the entry on show is cut short";
    EXPECT_EQ(Current(0), low) << "until the next update";
    // The switch happens in this update, and the showing that was cut short counts as a full one:
    // 3 - 1 = 2 repeats are left.
    Frame(0.016f);
    ASSERT_EQ(Current(0)->type, 92) << "the priority-9 message is on show";
    EXPECT_EQ(low->repeats, 2) << "the interrupted entry loses one showing";
}

namespace {
// The hooks are plain functions without arguments, so they count in globals, which the test sets
// to 0 before use.
int32_t g_grown = 0, g_folded = 0;
void Grow() { ++g_grown; }
void Fold() { ++g_folded; }
}  // namespace

TEST_F(StatMsgTest, TheListWrapsToItsHighestPriorityWhileRepeatsLast)
{
    // In a contest the event score bug grows for each statistic shown and folds when none is left.
    GAME_QUERIES* q = GameQuery_Get();
    const GAME_QUERIES saved = *q;
    q->scoreBugStepMode = Grow;
    q->scoreBugEnterMode5 = Fold;
    g_grown = g_folded = 0;
    const int32_t type = GameSettings_GetRecord()->gameType;
    GameSettings_GetRecord()->gameType = 7;
    StatMsg_Add(0, 1, 0, nullptr, nullptr, 2, 1.0f, 0, 0);   // priority 1
    StatMsg_Add(79, 1, 0, nullptr, nullptr, 2, 1.0f, 0, 0);  // priority 2
    std::vector<int32_t> shown;
    // A step of 0 puts the first entry on show without using up any of its time.
    StatMsg_Update(0.0f);
    // Two entries with two showings each make four turns, and a frame of 1.0 uses up a whole
    // showing. Type 79 goes first by its priority, then type 0, and the list starts over at 79.
    for (int32_t i = 0; i < 4; ++i) {
        shown.push_back(Current(0)->type);
        Frame(1.0f);
    }
    EXPECT_EQ(shown, (std::vector<int32_t>{79, 0, 79, 0}));
    EXPECT_TRUE(StatMsg_IsColumnEmpty(StatMsg_GetColumn(0))) << "every showing used up";
    GameSettings_GetRecord()->gameType = type;
    *q = saved;
    EXPECT_EQ(g_folded, 1) << "the board folds once the column runs dry";
    EXPECT_GE(g_grown, 4) << "the board grows for every statistic shown";
    TEXT_HANDLE text = 0;
    EXPECT_EQ(StatMsg_BuildCurrentText(0, &text, 0), 0) << "nothing on show";
    EXPECT_EQ(StatMsg_BuildLastShownText(0, &text, 0), 1) << "the last showing is kept";
    TextHandle_Release(&text);
}

TEST_F(StatMsgTest, AnUnshownEntryKeepsItsTimeAndRemovalUpToAPriorityEndsTheCurrentOneAtItsNextShowing)
{
    StatMsg_Add(0, 1, 0, nullptr, nullptr, 5, 2.0f, 0, 0);
    StatMsg_Add(79, 1, 0, nullptr, nullptr, 5, 2.0f, 0, 0);
    StatMsg_Add(78, 1, 0, nullptr, nullptr, 5, 2.0f, 0, 0);
    StatMsg_Update(0.0f);
    STAT_MESSAGE* current = Current(0);
    ASSERT_EQ(current->priority, 2);
    StatMsg_Update(1.5f);
    EXPECT_EQ(current->timer, 2.0f) << "not shown: its time stands still";
    // All three entries have priority 2 or less. The two waiting ones go at once, while the one on
    // show keeps its slot with one repeat left, so that its showing can finish.
    StatMsg_RemoveColumn0UpTo(2);
    EXPECT_EQ(current->repeats, 1) << "the entry on show ends at its next showing";
    int32_t listed = 0;
    // The list head is one of the slots, so it is left out of the count along with the free ones.
    for (const STAT_MESSAGE& s : StatMsg_GetColumn(0)->slots) listed += !s.free && !s.head;
    EXPECT_EQ(listed, 1) << "the others of priority 2 or less are gone";
    Frame(2.0f);
    EXPECT_TRUE(StatMsg_IsColumnEmpty(StatMsg_GetColumn(0)));
}

TEST_F(StatMsgTest, AFullColumnABadTypeOrCategoryAndANonPositiveCountAddNothing)
{
    for (int32_t i = 0; i < 20; ++i) StatMsg_Add(0, 1, 0, nullptr, nullptr, 1, 1.0f, 0, 0);
    int32_t listed = 0;
    for (const STAT_MESSAGE& s : StatMsg_GetColumn(0)->slots) listed += !s.free && !s.head;
    EXPECT_EQ(listed, 15) << "fifteen messages a column";
    EXPECT_EQ(StatMsg_New(64, 1, 0, nullptr, nullptr, 0, 1.0f, 0, 0), nullptr) << "count 0";
    EXPECT_EQ(StatMsg_New(64, 24, 0, nullptr, nullptr, 1, 1.0f, 0, 0), nullptr) << "category outside the table";
    // The first two numbers of a row are the type and the category. Each row breaks one limit:
    // type 120 lies past the last type, 99, and category 200 lies outside a table that already
    // ends before 24.
    const STAT_MESSAGE_PACKED bad[] = {{120, 1, 98, 1, 0, 3, 0, 0}, {64, 200, 98, 1, 0, 3, 0, 0}};
    for (const STAT_MESSAGE_PACKED& p : bad) StatMsg_AddPacked(&p);
    EXPECT_TRUE(StatMsg_IsColumnEmpty(StatMsg_GetColumn(1))) << "type or category byte outside its table";
    const STAT_MESSAGE_PACKED good = {64, 1, 98, 1, 0, 3, 0, 1};
    StatMsg_AddPacked(&good);
    EXPECT_FALSE(StatMsg_IsColumnEmpty(StatMsg_GetColumn(1)));
    EXPECT_EQ(StatMsg_GetColumn(1)->head->next->aux, 1);
    StatMsg_Clear();
    StatMsg_AddPacked(&good);
    EXPECT_EQ(StatMsg_IsReady(), 0) << "nothing while the store is not ready";
}

TEST_F(StatMsgTest, LeadersAreTheFiveHighestAndOfEqualValuesTheLaterPlayerRanksFirst)
{
    PLAYER_RECORD players[3] = {};
    TEAM_RECORD team = {};
    for (int32_t i = 0; i < 3; ++i) team.players[i] = &players[i];
    team.playerCount = 3;
    STAT_BLOCKS blocks;
    blocks.SetPlayer(&players[0], 29, 20.0f);
    blocks.SetPlayer(&players[1], 29, 0.0f);
    blocks.SetPlayer(&players[2], 29, 20.0f);
    // One call with a leader type adds an entry for each leader it finds in the team, with the
    // rank counted from 0. Of the values 20, 0 and 20 two qualify.
    StatMsg_Add(5, 1, 0, nullptr, &team, 1, 3.0f, 0, 0);
    std::vector<const STAT_MESSAGE*> listed;
    const STAT_MESSAGE_COLUMN* c = StatMsg_GetColumn(2);
    for (const STAT_MESSAGE* e = c->head->next; e != c->head; e = e->next) listed.push_back(e);
    ASSERT_EQ(listed.size(), 2u) << "a player with 0 is no leader";
    // The order of the two in the list is not assumed; the rank tells which one leads.
    const STAT_MESSAGE* first = listed[0]->rank == 0 ? listed[0] : listed[1];
    const STAT_MESSAGE* second = first == listed[0] ? listed[1] : listed[0];
    EXPECT_EQ(first->player, &players[2]) << "the later of two with 20 points leads";
    EXPECT_EQ(second->player, &players[0]);
    EXPECT_EQ(second->rank, 1);
    StatMsg_Add(6, 1, 0, nullptr, nullptr, 1, 3.0f, 0, 0);
    // The list is a ring: two steps reach the second entry and the third is back at the head, so
    // nothing was added.
    EXPECT_EQ(c->head->next->next->next, c->head) << "a leader type without a team adds nothing";
}

TEST_F(StatMsgTest, TheActiveColumnAndItsLayout)
{
    float a = -1.0f, b = -1.0f;
    // With no active column the call still writes its first output, which the -1 set before makes
    // visible.
    EXPECT_EQ(StatMsg_GetActiveColumnLayout(&a, &b), 0);
    EXPECT_EQ(a, 0.0f);
    StatMsg_Add(37, 1, 0, nullptr, nullptr, 1, 3.0f, 4, 1);
    StatMsg_Update(0.0f);
    EXPECT_EQ(StatMsg_GetActiveColumn(), 3);
    EXPECT_EQ(StatMsg_GetActiveColumnLayout(&a, &b), 2);
    EXPECT_FLOAT_EQ(a, 0.2f);
    EXPECT_FLOAT_EQ(b, 0.6f);
    EXPECT_EQ(StatMsg_GetActiveRank(), 4);
    EXPECT_EQ(StatMsg_GetColumn3Aux(), 1);
    // Extending adds to the duration and to the time left. Both become 3.0 + 2.0 = 5.0, since the
    // update with 0 used up no time.
    StatMsg_ExtendCurrent(3, 2.0f);
    EXPECT_FLOAT_EQ(StatMsg_GetCurrentDuration(3), 5.0f);
    EXPECT_FLOAT_EQ(StatMsg_GetCurrentTimer(3), 5.0f);
    EXPECT_EQ(StatMsg_GetCurrentTimer(1), 0.0f) << "an empty column";
}

}  // namespace

namespace {

TEST(StatMsgConverters, AMissingPlayerOrTeamGivesTheNoValueText)
{
    STAT_MESSAGE e = {};
    TEXT_HANDLE none = 0;
    StatMsgArg_NoValue(&none, &e);
    // Without a real id here the comparisons below could all pass as 0 equal to 0.
    ASSERT_NE(TextHandle_GetStaticId(&none), 0u);
    void (*const converters[])(TEXT_HANDLE*, const STAT_MESSAGE*) = {
        StatMsgArg_PlayerName, StatMsgArg_PlayerShortName, StatMsgArg_TeamName, StatMsgArg_OpponentName,
        StatMsgArg_TeamStat,   StatMsgArg_PlayerStat,      StatMsgArg_PlayerFouls, StatMsgArg_TeamFouls,
        StatMsgArg_MultiDoubleNote, StatMsgArg_RecentHigh, StatMsgArg_RecentLowGame, StatMsgArg_RunScore};
    for (auto convert : converters) {
        TEXT_HANDLE h = 0;
        convert(&h, &e);
        EXPECT_EQ(TextHandle_GetStaticId(&h), TextHandle_GetStaticId(&none));
    }
    e.split = 20;
    TEXT_HANDLE split = 0;
    StatMsgArg_SplitName(&split, &e);
    EXPECT_EQ(TextHandle_GetStaticId(&split), TextHandle_GetStaticId(&none)) << "a split without a name";
    e.split = 14;
    StatMsgArg_SplitName(&split, &e);
    EXPECT_NE(TextHandle_GetStaticId(&split), TextHandle_GetStaticId(&none));
}

// The texts of kinds 0 to 61: kinds 0 and 1 build alike, a message without its player keeps the
// placeholder in the player's place, and every kind's variants have their texts in the sample
// table.
class StatMsgTextTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        StandIn_Reset();
        TextPool_Init(4096, Main_GetGameHeap());
    }
    void TearDown() override
    {
        TextPool_Shutdown();
        StandIn_Reset();
    }
    // The built text's id and, argument by argument, each one's kind and payload (an argument
    // text's own id for a static one).
    static std::vector<uint32_t> Shape(const STAT_MESSAGE& e, int32_t variant)
    {
        TEXT_HANDLE out = 0;
        StatMsg_GetType(e.type)->builders[variant](&out, &e);
        std::vector<uint32_t> shape;
        for (const TEXT_NODE* n = TextHandle_GetNode(&out); n != nullptr; n = n->next) {
            shape.push_back(n->kind);
            // The payload of a nested node is itself a text handle, whose value may differ from
            // one build to the next. Recording just whether it holds a text, as 1 or 0, keeps two
            // shapes comparable.
            if (n->kind != TEXT_NODE_NESTED) shape.push_back(n->payload);
            else shape.push_back(TextHandle_GetNode(reinterpret_cast<const TEXT_HANDLE*>(&n->payload)) != nullptr);
        }
        TextHandle_Release(&out);
        return shape;
    }
};

TEST_F(StatMsgTextTest, KindsZeroAndOneBuildAlikeAndAMissingPlayerKeepsThePlaceholder)
{
    PLAYER_RECORD player{};
    char16_t last[] = u"Hoop";
    player.lastName = last;
    STAT_MESSAGE e{};
    e.player = &player;
    e.category = 1;
    STAT_BLOCKS blocks;
    blocks.SetPlayer(&player, 29, 31.0f);
    e.type = 0;
    const std::vector<uint32_t> zero = Shape(e, 0);
    ASSERT_GE(zero.size(), 2u);
    // Setting the lowest bit of the built id makes the comparison ignore that bit.
    EXPECT_EQ(zero[1] | 1u, 0xAD4A63BBu) << "the kind's text";
    e.type = 1;
    EXPECT_EQ(Shape(e, 0), zero);
    e.player = nullptr;
    for (int32_t type : {0, 39, 42, 60}) {
        e.type = type;
        const std::vector<uint32_t> shape = Shape(e, 0);
        // Each node adds two numbers, so index 1 is the text's own id and the arguments start at
        // index 2. Four numbers mean at least one argument.
        ASSERT_GE(shape.size(), 4u) << "kind " << type;
        EXPECT_EQ(shape[1] | 1u, StatMessage_GetTextId(type, 0)) << "kind " << type << " keeps its text";
        EXPECT_NE(std::find(shape.begin() + 2, shape.end(), 0x53A20001u), shape.end()) << "kind " << type
            << ": the placeholder in the player's place " << ::testing::PrintToString(shape);
    }
    std::vector<uint32_t> sample;
    for (const TEXT_TABLE_ROW& r : StatMsgTexts_Sample()) sample.push_back(r.id);
    for (int32_t kind = 0; kind < 62; ++kind) {
        const STAT_MESSAGE_TYPE* t = StatMsg_GetType(kind);
        for (int32_t v = 0; v < STATMSG_BUILDERS; ++v) {
            if (t->builders[v] == nullptr) continue;
            const uint32_t id = StatMessage_GetTextId(kind, v);
            EXPECT_NE(std::find(sample.begin(), sample.end(), id), sample.end()) << "the sample has kind " << kind << "'s text " << v;
        }
    }
    // Kind 62 is the first one past the range checked above, and type 5 has two builders, so its
    // variant 3 has no text either.
    EXPECT_EQ(StatMessage_GetTextId(62, 0), 0u);
    EXPECT_EQ(StatMessage_GetTextId(5, 3), 0u);
}

}  // namespace
