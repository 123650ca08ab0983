// The shooting-style table's rows, pools and signature clips, and the shot set cache with its
// fallbacks, on a player actor in the pools whose style the player hook answers.
#include "basketball/code/ai/shotstyle.h"

#include <gtest/gtest.h>

#include <string>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/gameplayer.h"
#include "common/code/animation/anmclip.h"
#include "common/code/roster/playername.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/standins/standin.h"
#include "core/random.h"
#include "basketball/code/ai/teamai.h"
#include "tests/support/headless_game.h"
#include "tests/support/moves_package.h"

namespace {

// A missing row and a row without a name both come back as the empty string, so callers that must
// tell them apart have to check the row pointer themselves.
std::u16string Name(int32_t style)
{
    const SHOT_STYLE_ROW* row = ShotStyle_GetRow(style);
    return row != nullptr && row->name != nullptr ? std::u16string(row->name) : std::u16string();
}

TEST(ShotStyleTable, RowsGiveTheirCategoryPoolsAndNames)
{
    // A null name means the name is left unchecked here, not that the row has none: styles 2, 3,
    // 27 and 30 are named, as the later loop proves. Style 32 has its own check after the table.
    struct ROW {
        int32_t style, category, mainCount, secondCount;
        const char16_t* name;
    };
    const ROW rows[] = {
        {0, 0, 0, 0, u"Generic shot pool"},
        {31, 0, 0, 0, u"Generic shot pool"},
        {1, 1, 9, 0, u"Weaksauce Shots"},
        {6, 2, 27, 0, u"Athletic Power Shots 2"},
        {16, 2, 85, 0, u"Athletic Power Shots"},
        {3, 7, 0, 6, nullptr},
        {27, 7, 0, 8, nullptr},
        {2, 3, 21, 0, nullptr},
        {30, 3, 21, 0, nullptr},
        {32, 0, 0, 0, nullptr},
    };
    // A pool pointer must be set exactly when its count is above zero. Style 3 has mainCount 0 and
    // secondCount 6, so its main pool must be null and its second pool present.
    for (const ROW& r : rows) {
        const SHOT_STYLE_ROW* row = ShotStyle_GetRow(r.style);
        ASSERT_NE(row, nullptr) << r.style;
        EXPECT_EQ(ShotStyle_GetCategory(r.style), r.category) << r.style;
        EXPECT_EQ(row->mainCount, r.mainCount) << r.style;
        EXPECT_EQ(row->mainPool != nullptr, r.mainCount > 0) << r.style;
        EXPECT_EQ(row->secondCount, r.secondCount) << r.style;
        EXPECT_EQ(row->secondPool != nullptr, r.secondCount > 0) << r.style;
        if (r.name != nullptr) {
            EXPECT_EQ(Name(r.style), std::u16string(r.name)) << r.style;
        }
    }
    // The loop above has already shown that row 32 exists, so the empty string here means a
    // nameless row rather than a missing one.
    EXPECT_EQ(Name(32), u"") << "the last row is empty";
    // Eighteen signature names, nine of them again with " 2".
    int32_t seconds = 0;
    // Styles 2 to 30 are 29 rows. Leaving out 6 and 16, the two athletic power rows, gives 27,
    // which is eighteen names plus nine repeats. Row 6 also ends in " 2" and would make the count
    // ten.
    for (int32_t s = 2; s <= 30; ++s) {
        const std::u16string n = Name(s);
        if (s == 6 || s == 16) continue;
        ASSERT_FALSE(n.empty()) << s;
        // The length test comes first because the size is unsigned: on a shorter name, size() - 2
        // would wrap to a huge position and compare would throw.
        seconds += n.size() > 2 && n.compare(n.size() - 2, 2, u" 2") == 0 ? 1 : 0;
    }
    EXPECT_EQ(seconds, 9);
    // Valid styles run from 0 to 32. Outside that range the row is null but the category is still
    // 0, the same as for the generic rows, so the category alone cannot reveal a bad style.
    EXPECT_EQ(ShotStyle_GetRow(33), nullptr);
    EXPECT_EQ(ShotStyle_GetRow(-1), nullptr);
    EXPECT_EQ(ShotStyle_GetCategory(40), 0);
}

TEST(ShotStyleTable, ThresholdsAreZeroAndRecordsRunThroughTheFourFixedPools)
{
    // Zero meets every row's threshold and -0.5 meets none, so the comparison includes equality.
    // Style 33 fails even at 1.0 because it has no row to compare with.
    EXPECT_EQ(ShotStyle_CountMeeting(0.0f), SHOT_STYLE_ROWS);
    EXPECT_EQ(ShotStyle_CountMeeting(-0.5f), 0);
    EXPECT_EQ(ShotStyle_MeetsThreshold(5, 0.0f), 1);
    EXPECT_EQ(ShotStyle_MeetsThreshold(5, -1.0f), 0);
    EXPECT_EQ(ShotStyle_MeetsThreshold(33, 1.0f), 0);

    // Holds the number of records in the pools already visited, which is also the flat index at
    // which the next pool must start.
    int32_t first = 0;
    for (int32_t p = 0; p < SHOT_STYLE_FIXED_POOLS; ++p) {
        const SHOT_SIGNATURE_STYLE* records = nullptr;
        int32_t count = 0;
        ASSERT_EQ(ShotStyle_GetFixedPool(p, &records, &count), 1);
        EXPECT_EQ(count, SHOT_STYLE_FIXED_POOL_COUNTS[p]);
        EXPECT_EQ(ShotStyle_GetShotRecord(first), records) << "pool " << p << " starts at record " << first;
        // Checking the last record as well as the first shows that the flat index stays inside the
        // pool for its whole count, and does not cross into the next one early.
        EXPECT_EQ(ShotStyle_GetShotRecord(first + count - 1), records + count - 1);
        first += count;
    }
    EXPECT_EQ(first, 799);
    EXPECT_EQ(ShotStyle_GetShotRecord(799), nullptr);
    EXPECT_EQ(ShotStyle_GetShotRecord(-1), nullptr);
    // An index one past the last pool is refused, and the null outputs must not be written through
    // on that path.
    EXPECT_EQ(ShotStyle_GetFixedPool(4, nullptr, nullptr), 0);
    EXPECT_NE(ShotStyle_GetReleaseRecord(0), nullptr);
    EXPECT_EQ(ShotStyle_GetReleaseRecord(-1), nullptr);
}

// The shooting moves' tables: the signature jumper styles are the fixed pools' records end to end,
// each playing at its own pace; post styles stand only once they have clips; the jumper list holds
// the package's jump shots; a test's tables stand in until null puts the built ones back.
TEST(ShotStyleTables, SignatureStylesAreThePoolRecordsAndPostStylesNeedClips)
{
    // Kept to the end of the test, where it shows that setting null brings back these same tables
    // and not a fresh copy.
    const SHOT_STYLE_TABLES* t = ShotStyle_GetTables();
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(t->signatureStyleCount, 799);
    // Both ends of the 799 records plus neighbouring pairs such as 539 and 540. The addresses are
    // compared, so the style table must be the pool records themselves and not copies of them.
    for (int32_t i : {0, 8, 9, 539, 540, 771, 772, 798}) {
        EXPECT_EQ(&t->signatureStyles[i], ShotStyle_GetShotRecord(i)) << i;
        EXPECT_FLOAT_EQ(t->signatureStyles[i].speed, 1.0f) << "a record nobody authored does not stall its clip";
    }
    EXPECT_EQ(t->postStyles, nullptr) << "no post style has a clip";
    EXPECT_EQ(t->postStyleCount, 0);
    EXPECT_EQ(t->releaseStyles, nullptr);
    // The jumper list: the package's jump-shot rows and the scripted jumper, for anyone.
    ASSERT_NE(t->jumpers, nullptr);
    ASSERT_EQ(t->jumperCount, 11);
    for (int32_t i = 0; i < t->jumperCount; ++i) {
        const SHOT_JUMPER_ENTRY& e = t->jumpers[i];
        // Rows 508 to 520 are thirteen; without 511 and 519 eleven remain, which agrees with the
        // jumper count above.
        EXPECT_TRUE(e.clipRow >= 508 && e.clipRow <= 520 && e.clipRow != 511 && e.clipRow != 519) << e.clipRow;
        EXPECT_EQ(e.nameKey, 0u) << "no shooter's own row";
    }
    EXPECT_EQ(t->jumpers[t->jumperCount - 1].clipRow, 520) << "the scripted jumper plays the signature styles";
    const SHOT_STYLE_TABLES own{};
    // The setter keeps the pointer and copies nothing, as the next check shows. The tables passed
    // in must therefore outlive their use, and null has to be set before this local goes out of
    // scope.
    ShotStyle_SetTables(&own);
    EXPECT_EQ(ShotStyle_GetTables(), &own);
    ShotStyle_SetTables(nullptr);
    EXPECT_EQ(ShotStyle_GetTables(), t);
}

TEST(ShotStyleTable, SignatureClipsCountToTheFirstEmptyEntryAndPartKindsReadTheRecordsWords)
{
    ANM_CLIP clips[4]{};
    ShotStyle_SetSignatureClip(9, 0, &clips[0], &clips[1]);
    ShotStyle_SetSignatureClip(9, 1, &clips[2], nullptr);
    ShotStyle_SetSignatureClip(9, 2, nullptr, nullptr);
    ShotStyle_SetSignatureClip(9, 3, &clips[3], &clips[3]);  // after the empty entry: not counted
    // Entry 1 has only its first clip and still counts, so an entry is empty only when both clips
    // are null. Counting stops at entry 2, which leaves the filled entry 3 out.
    EXPECT_EQ(ShotStyle_CountSignatureClips(9), 2);
    EXPECT_EQ(ShotStyle_GetSignatureClip(9, 0, 0), &clips[0]);
    EXPECT_EQ(ShotStyle_GetSignatureClip(9, 1, 0), &clips[1]);
    EXPECT_EQ(ShotStyle_GetSignatureClip(9, 1, 1), nullptr);
    EXPECT_EQ(ShotStyle_GetSignatureClip(9, 0, 6), nullptr);
    EXPECT_EQ(ShotStyle_GetSignatureClip(33, 0, 0), nullptr);

    // Kinds 1, 2 and 3 name a record whose words 1, 5 and 9 hold the clip.
    const ANM_CLIP* words[10]{};
    // The word read is 4 * (kind - 1) + 1: kind 2 reads word 5, which holds clips[1], and that is
    // the clips[kind - 1] expected below.
    words[1] = &clips[0];
    words[5] = &clips[1];
    words[9] = &clips[2];
    // The cast lets the test write into the live table, because the setter used above takes plain
    // clips and no kind.
    SHOT_STYLE_ROW* row = const_cast<SHOT_STYLE_ROW*>(ShotStyle_GetRow(9));
    for (int32_t kind = 1; kind <= 3; ++kind) {
        row->clips[0] = SHOT_STYLE_SIGNATURE_CLIP{words, words, kind};
        // Both sides of the entry point at the same words, so kind & 1 merely alternates the side
        // asked for (1, 0, 1) and shows that the kind is decoded for either one.
        EXPECT_EQ(ShotStyle_GetSignatureClip(9, kind & 1, 0), &clips[kind - 1]) << "kind " << kind;
    }
    // The table outlives this test while the clips and words are locals, so their addresses must
    // not stay behind in row 9.
    for (int32_t e = 0; e < SHOT_STYLE_SIGNATURE_ENTRIES; ++e) ShotStyle_SetSignatureClip(9, e, nullptr, nullptr);
}

// One player in the pools; the player hook answers his style.
class ShotSetCache : public ::testing::Test {
protected:
    void SetUp() override
    {
        StandIn_Reset();
        Actor_ClearAllActors();
        Actor_CreatePlayers(2, 0);
        for (int32_t i = 0; i < 2; ++i) {
            COURT_ACTOR* a = Actor_GetPoolPlayer(i);
            ASSERT_NE(a, nullptr);
            // The owner is borrowed for the test's own roster record and put back in TearDown,
            // before the pools are emptied.
            saved[i] = a->owner;
            a->owner = reinterpret_cast<intptr_t>(&roster[i]);
            roster[i].gameRecord = &records[i];
            records[i].rosterPlayer = &roster[i];
            players[i] = a;
        }
        SetStyle(12);
        // Has to follow the loop, since the number is written into the roster record reached
        // through the actor.
        SetNumber(players[0], 23);
        // The clip index tells the source: firsts start at 0, seconds at 10, the sets by number at
        // 20 and the defaults are 40 to 43. Entry 0 weighs 9 and the others 1 each.
        for (int32_t i = 0; i < SHOT_SET_WEIGHTED; ++i)
            *ShotSet_GetWeighted(i) = SHOT_SET_FALLBACK{i == 0 ? 9 : 1, {&clips[i], &clips[10 + i], nullptr, nullptr}};
        for (int32_t i = 0; i < SHOT_SET_BY_NUMBER; ++i)
            *ShotSet_GetByNumber(i) = SHOT_SET_FALLBACK{0, {nullptr, nullptr, &clips[20 + i], nullptr}};
        const void** d = ShotSet_GetDefaults();
        for (int32_t k = 0; k < 4; ++k) d[k] = &clips[40 + k];
        // Comes last, so that no set cached from the earlier contents of these tables can answer
        // for a player of this test.
        ShotSet_Reset();
    }
    // The set tables are global and point into this fixture's clips, so they are emptied before
    // the fixture goes. The weighted entries keep their weights of 9 and 1 and lose only their
    // clips.
    void TearDown() override
    {
        *ShotSet_GetStyleSet(12) = SHOT_STYLE_SET{};
        *ShotSet_GetStyleSet(13) = SHOT_STYLE_SET{};
        for (int32_t i = 0; i < SHOT_SET_WEIGHTED; ++i) *ShotSet_GetWeighted(i) = SHOT_SET_FALLBACK{i == 0 ? 9 : 1, {}};
        for (int32_t i = 0; i < SHOT_SET_BY_NUMBER; ++i) *ShotSet_GetByNumber(i) = SHOT_SET_FALLBACK{};
        for (int32_t k = 0; k < 4; ++k) ShotSet_GetDefaults()[k] = nullptr;
        ShotSet_Reset();
        for (int32_t i = 0; i < 2; ++i) players[i]->owner = saved[i];
        Actor_CreatePlayers(0, 0);
        Actor_ClearAllActors();
        StandIn_Reset();
    }
    // Both players' signature style in their roster records.
    void SetStyle(int32_t style)
    {
        // Only the records change and the cache is not told, so a rebuild after this call proves
        // that the cache compares the style itself.
        for (PLAYER_RECORD& r : roster) r.byte30 = static_cast<uint8_t>(style);
    }
    void SetNumber(COURT_ACTOR* a, int32_t n)
    {
        PLAYER_RECORD* p = Actor_GetRosterPlayer(a);
        // The jersey number sits in bits 7 to 13 and the other bits are kept. Seven bits hold 0 to
        // 127, and n is not masked, so a larger number would spill into the bits above.
        p->word48 = static_cast<uint16_t>((p->word48 & ~(0x7Fu << 7)) | (static_cast<uint32_t>(n) << 7));
    }
    COURT_ACTOR* players[2]{};
    intptr_t saved[2]{};
    PLAYER_RECORD roster[2]{};
    PLAYER_GAME_RECORD records[2]{};
    ANM_CLIP clips[50]{};
};

TEST_F(ShotSetCache, AStylesSetGivesAllFiveByHandAndIsRebuiltWhenThePlayerOrHisStyleChanges)
{
    SHOT_STYLE_SET* set = ShotSet_GetStyleSet(12);
    for (int32_t k = 0; k < SHOT_SET_REFERENCES; ++k) {
        set->refs[k][0] = &clips[k];
        set->refs[k][1] = &clips[5 + k];
    }
    // Starts at -1, a value the call does not give, so an output left unwritten would fail the
    // check.
    int32_t fromStyle = -1;
    EXPECT_EQ(ShotSet_Get(players[0], &fromStyle), &clips[0]);
    EXPECT_EQ(fromStyle, 1);
    EXPECT_EQ(ShotSet_GetSetup(players[0]), &clips[1]);
    EXPECT_EQ(ShotSet_GetSecondRelease(players[0], &fromStyle), &clips[2]);
    EXPECT_EQ(fromStyle, 1);
    EXPECT_EQ(ShotSet_GetFollowThrough(players[0]), &clips[3]);
    EXPECT_EQ(ShotSet_GetExtra(players[0]), &clips[4]);
    EXPECT_EQ(ShotSet_GetCache()->player, players[0]);
    EXPECT_EQ(ShotSet_GetCache()->style, 12);

    // The other hand's references for a handed player.
    roster[1].flags |= 0x1u;
    // Bit 0 of the roster flags selects the second column, so the first reference is clips[5 + 0]
    // and the fifth is clips[5 + 4].
    EXPECT_EQ(ShotSet_Get(players[1], nullptr), &clips[5]);
    EXPECT_EQ(ShotSet_GetExtra(players[1]), &clips[9]);

    // A changed style rebuilds: style 13 has no set, so the fallbacks and defaults supply it.
    SetStyle(13);
    // Jersey 23 gives entry 23 % 20 = 3, which SetUp filled with clips[23].
    EXPECT_EQ(ShotSet_GetSecondRelease(players[0], &fromStyle), &clips[20 + 23 % 20]);
    EXPECT_EQ(fromStyle, 0);
    EXPECT_EQ(ShotSet_GetCache()->style, 13);
    EXPECT_EQ(ShotSet_GetFollowThrough(players[0]), &clips[41]) << "the fourth's default";
    EXPECT_EQ(ShotSet_GetExtra(players[0]), &clips[42]) << "the fifth's right-handed default";

    ShotSet_Reset();
    EXPECT_EQ(ShotSet_GetCache()->player, nullptr);
    // Without a player the result is null, and the output is still written: it goes from -1 or an
    // older answer to 0.
    EXPECT_EQ(ShotSet_Get(nullptr, &fromStyle), nullptr);
    EXPECT_EQ(fromStyle, 0);
}

TEST_F(ShotSetCache, AMissingFirstIsDrawnFromTheWeightedSetsNineInFifteenTheFirst)
{
    // A fixed seed makes the draws the same on each run, so the shares checked below cannot fail
    // by chance.
    Rand_GlobalSeed(7);
    int32_t picks[SHOT_SET_WEIGHTED]{};
    const int32_t draws = 3000;
    for (int32_t i = 0; i < draws; ++i) {
        // Building directly forces a new draw. Asking through ShotSet_Get alone would keep
        // returning the cached pick, as neither player nor style changes.
        ShotSet_Build(players[0]);
        int32_t fromStyle = -1;
        const ANM_CLIP* first = ShotSet_Get(players[0], &fromStyle);
        ASSERT_EQ(fromStyle, 0);
        const int32_t entry = static_cast<int32_t>(first - clips);
        ASSERT_TRUE(entry >= 0 && entry < SHOT_SET_WEIGHTED) << entry;
        // First and second must come from one draw: if the first is clips[3], the second has to be
        // clips[13].
        EXPECT_EQ(ShotSet_GetSetup(players[0]), &clips[10 + entry]) << "the same entry's second";
        ++picks[entry];
    }
    // The weights add up to 9 + 6 = 15, so about 1800 of 3000 draws should pick entry 0 and about
    // 200 each of the others. The tolerances allow 120 and 60 draws either way.
    EXPECT_NEAR(static_cast<double>(picks[0]) / draws, 9.0 / 15.0, 0.04);
    for (int32_t e = 1; e < SHOT_SET_WEIGHTED; ++e) EXPECT_NEAR(static_cast<double>(picks[e]) / draws, 1.0 / 15.0, 0.02) << e;

    // An entry without its second leaves the default; a handed player gets the left-handed fifth.
    for (int32_t i = 0; i < SHOT_SET_WEIGHTED; ++i) ShotSet_GetWeighted(i)->refs[1] = nullptr;
    roster[0].flags |= 0x1u;
    // Built again by hand, because the changes are in the tables and the hand flag while the
    // cached player and style remain the same.
    ShotSet_Build(players[0]);
    EXPECT_EQ(ShotSet_GetSetup(players[0]), &clips[40]);
    EXPECT_EQ(ShotSet_GetExtra(players[0]), &clips[43]);
}

// Through the game: the move system's start binds the signature and fallback clips from the moves
// package, and a player on court gets his shot set from them.
TEST(ShotStyleInAGame, TheMovesPackagesClipsFillTheSignatureRowsAndAPlayersShotSet)
{
    // Loaded before the game starts, because the start binds clips out of it, and declared first
    // so that it is destroyed after the game that uses them.
    MOVES_PACKAGE package;
    ASSERT_TRUE(package.Load());
    HEADLESS_GAME game;
    ASSERT_TRUE(game.StartLive(HEADLESS_GAME_OPTIONS{}));
    // Styles 2 and 30 draw on a main pool and 3 and 27 on a second pool, so both sorts of row must
    // receive clips, a different one for each side.
    for (int32_t style : {2, 3, 27, 30}) {
        EXPECT_NE(ShotStyle_GetSignatureClip(style, 0, 0), nullptr) << style;
        EXPECT_NE(ShotStyle_GetSignatureClip(style, 1, 0), nullptr) << style;
        EXPECT_NE(ShotStyle_GetSignatureClip(style, 0, 0), ShotStyle_GetSignatureClip(style, 1, 0)) << style;
        EXPECT_EQ(ShotStyle_CountSignatureClips(style), 1) << style;
    }
    EXPECT_EQ(ShotStyle_CountSignatureClips(0), 0) << "the generic rows have none";

    COURT_ACTOR* player = TeamAI_GetHomeRecord()->onCourt;
    ASSERT_NE(player, nullptr);
    int32_t fromStyle = -1;
    const ANM_CLIP* first = ShotSet_Get(player, &fromStyle);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(fromStyle, 0) << "no style set: the weighted fallback";
    bool weighted = false;
    // Which entry was drawn is left to chance here, so the test only asks that the clip is the
    // first of some weighted entry.
    for (int32_t i = 0; i < SHOT_SET_WEIGHTED; ++i) weighted = weighted || ShotSet_GetWeighted(i)->refs[0] == first;
    EXPECT_TRUE(weighted);
    const int32_t number = PlayerName_GetJersey(Actor_GetRosterPlayer(player));
    EXPECT_EQ(ShotSet_GetSecondRelease(player, nullptr), ShotSet_GetByNumber(number % SHOT_SET_BY_NUMBER)->refs[2]);
    EXPECT_NE(ShotSet_GetSecondRelease(player, nullptr), nullptr);
    EXPECT_NE(ShotSet_GetFollowThrough(player), nullptr);
    EXPECT_NE(ShotSet_GetExtra(player), nullptr);
    // Keeps the cache from naming an actor of this game after the game is gone.
    ShotSet_Reset();
}

}  // namespace
