/*
 * Checks the VIP report, the avatar numbering and the lookup of avatar textures in a loaded
 * archive. A report is built for the current VIP, a shared selection of an owner and a statistics
 * block, and its lines are text handles that stay in the text pool until the next build replaces
 * them. Builders choose among phrases, so the report tests accept sets and ranges and repeat the
 * build instead of expecting one exact text. The avatar tests need no VIP: first plain number
 * arithmetic, then an archive written to a temporary folder and loaded as a resource context.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <set>
#include <vector>

#include "common/code/shell/profile.h"
#include "common/code/shell/vipavatar.h"
#include "common/code/shell/vipblock.h"
#include "basketball/code/vipprofile.h"
#include "basketball/code/vipreport.h"
#include "basketball/code/ai/vipfigures.h"
#include "common/code/standins/standin.h"
#include "core/gameheap.h"
#include "core/heapmutex.h"
#include "gfx/texture.h"
#include "tests/common/shell/shell_fixture.h"
#include "tests/support/resource_fixture.h"
#include "tests/support/temp_folder.h"
#include "tools/content/avatarwriter.h"
#include "zqresource/context.h"

namespace {

// Sets up the text pool that report lines are allocated from and gives each test a zeroed VIP
// block. The order in TearDown matters: with no VIP selected a build makes no lines and releases
// the old ones, which has to happen while the pool still exists.
class VipReportTest : public ::testing::Test {
protected:
    void SetUp() override {
        StandIn_Reset();
        TextPool_Init(1024, Main_GetGameHeap());
    }
    void TearDown() override {
        Vip_SetCurrent(nullptr, nullptr);
        Vip_BuildReport(0);  // the lines go back to the pool
        TextPool_Shutdown();
        StandIn_Reset();
    }
    // A VIP of its own as the current one, with games won and not won.
    void Selected(int32_t won, int32_t notWon) {
        // Assigning the new block frees the one from an earlier call, which may still be the
        // current VIP's, so Vip_SetCurrent has to follow before anything reads the selection.
        block = std::make_unique<VIP_BLOCK>();
        std::memset(block.get(), 0, sizeof(VIP_BLOCK));
        block->stats.gamesWon = won;
        block->stats.gamesLost = notWon;
        Vip_SetCurrent(&owner, block.get());
    }
    // Gives the text id behind a handle. With bit 0 set the handle is itself a static text id;
    // otherwise it refers to a pool node whose payload is the id of the formatted text. A handle
    // without a node gives 0.
    static uint32_t HeadId(TEXT_HANDLE h) {
        if (h & 1u) return h;
        TEXT_NODE* n = TextHandle_GetNode(&h);
        return n != nullptr ? n->payload : 0u;
    }
    static std::set<uint32_t> PhraseIds() {
        std::set<uint32_t> ids;
        for (int32_t l = 0; l < VIP_PHRASE_LISTS; ++l) {
            // Each phrase list ends with an entry whose textId is 0.
            for (const VIP_PHRASE* p = Vip_GetPhraseList(l); p->textId != 0; ++p) ids.insert(p->textId);
        }
        return ids;
    }
    std::unique_ptr<VIP_BLOCK> block;
    PROFILE_SLOT owner{};
};

TEST_F(VipReportTest, AVipWithOneGameGetsTheOneLineReport) {
    Selected(1, 0);
    Vip_BuildReport(1);
    ASSERT_EQ(Vip_GetReportLineCount(), 1);
    const TEXT_HANDLE line = Vip_GetReportLine(0);
    EXPECT_EQ(HeadId(line), VIP_TEXT_FEW_GAMES) << "formatted with the number 2";
    EXPECT_EQ(Vip_GetReportLine(1), VIP_TEXT_NONE);
}

TEST_F(VipReportTest, WithoutASelectedVipThereAreNoLines) {
    Vip_BuildReport(0);
    EXPECT_EQ(Vip_GetReportLineCount(), 0);
    EXPECT_EQ(Vip_GetReportLine(0), VIP_TEXT_NONE);
}

TEST_F(VipReportTest, EligibleBuildersByKindAndLevel) {
    const struct {
        int32_t kind, level, count;
    } rows[] = {{0, 0, 5}, {0, 1, 6}, {0, 2, 7}, {1, 0, 7}, {1, 1, 10}, {1, 2, 11}, {2, 2, 0}};
    for (const auto& r : rows) EXPECT_EQ(Vip_CountLineBuilders(r.kind, r.level), r.count) << r.kind << "/" << r.level;
    // Kind 0 owns builders 0 to 6 and kind 1 starts at 7, so the fourth eligible builder of kind 1
    // is 7 + 3 = 10.
    EXPECT_EQ(Vip_PickLineBuilder(1, 3, 0), 10);
    EXPECT_EQ(Vip_PickLineBuilder(1, 9, 0), 7) << "beyond the eligible ones: the kind's first builder";
    EXPECT_EQ(Vip_PickLineBuilder(0, 6, 2), 6);
}

TEST_F(VipReportTest, AReportHasOneLineABuilderUpToEightFromThePhraseLists) {
    Selected(6, 4);
    const std::set<uint32_t> ids = PhraseIds();
    // The set drops duplicates, so this size also proves that no text id occurs twice across the
    // lists.
    EXPECT_EQ(ids.size(), static_cast<size_t>(VIP_PHRASES));
    for (int32_t round = 0; round < 20; ++round) {
        for (int32_t kind = 0; kind < 2; ++kind) {
            Vip_BuildReport(kind);
            const int32_t n = Vip_GetReportLineCount();
            if (kind == 0) {
                EXPECT_TRUE(n >= 5 && n <= 7) << n;
            } else {
                // Kind 1 has 7, 10 or 11 eligible builders depending on the level; the cap of
                // eight lines turns these into 7, 8 and 8.
                EXPECT_TRUE(n == 7 || n == 8) << n;
            }
            for (int32_t i = 0; i < n; ++i) EXPECT_EQ(ids.count(HeadId(Vip_GetReportLine(i))), 1u) << "line " << i;
        }
    }
}

TEST_F(VipReportTest, PhrasesWithArgumentsAndEmptyLists) {
    const VIP_PHRASE none[1] = {{0, 0}};
    EXPECT_EQ(Vip_PickPhrase(none), VIP_TEXT_NO_PHRASE);
    EXPECT_EQ(Vip_PickPhrase(nullptr), VIP_TEXT_NO_PHRASE);
    // The second field is an argument number the picker has no text for; the phrase is still
    // returned with its own id.
    const VIP_PHRASE unknown[2] = {{0x1001u, 9}, {0, 0}};
    TEXT_HANDLE h = Vip_PickPhrase(unknown);
    EXPECT_EQ(HeadId(h), 0x1001u);
    TextHandle_Release(&h);
    Selected(1, 1);
    StandIn_ClearLog();
    h = Vip_PickPhrase(Vip_GetPhraseList(37));  // one phrase with the text of statistic 73
    TEXT_HANDLE spot = 0;
    VipFig_FavouriteShotSpot(&spot, block.get());
    EXPECT_NE(h, VIP_TEXT_NO_PHRASE);
    EXPECT_EQ(Vip_GetStatText(73), spot) << "statistic 73 is the VIP's favourite shot spot";
    TextHandle_Release(&h);
}

TEST_F(VipReportTest, TheCategoryBuilderFallsBackToCategoryZero) {
    Selected(1, 0);
    block->lineups[0] = 1;  // one game counted, with the line-up of category 0 only
    block->lineups[7] = 1;
    const VIP_LINE_CONTEXT context = {0, 1, 5, nullptr, block.get()};
    // The raw handle is compared below, not its HeadId, so the line must be one of these two
    // static texts without arguments.
    const std::set<uint32_t> list26 = {Vip_GetPhraseList(26)[0].textId, Vip_GetPhraseList(26)[1].textId};
    for (int32_t i = 0; i < 10; ++i) {
        const TEXT_HANDLE line = Vip_BuildLine(&context);
        EXPECT_EQ(list26.count(line), 1u) << "no category shows a tendency: category 0, u >= 0.5";
    }
}

TEST(VipAvatarTest, NumbersWrapBetweenZeroAndSeventy) {
    // Numbers wrap modulo 71: 65 + 10 = 75 becomes 4, 4 - 10 = -6 becomes 65, and further down
    // 1000 - 14 x 71 gives 6.
    EXPECT_EQ(VipAvatar_Step(65, 10), 4);
    EXPECT_EQ(VipAvatar_Step(4, -10), 65);
    EXPECT_EQ(VipAvatar_Next(70), 0);
    EXPECT_EQ(VipAvatar_Previous(0), 70);
    EXPECT_EQ(VipAvatar_Step(3, 71 * 3), 3);
    EXPECT_EQ(std::u16string(VipAvatar_Name(7)), u"007");
    EXPECT_EQ(std::u16string(VipAvatar_Name(70)), u"070");
    EXPECT_EQ(std::u16string(VipAvatar_Name(-1)), u"070") << "outside 0..70 is brought into range";
    EXPECT_EQ(std::u16string(VipAvatar_Name(1000)), u"006");
    EXPECT_EQ(std::u16string(VipAvatar_FileName(1)), u"vipavatars_ingame.iff");
    EXPECT_EQ(std::u16string(VipAvatar_FileName(0)), u"vipavatars.iff");
}

// Adds a loaded avatar context to the shell fixture. TearDown unloads the avatars and waits for
// the loader to go idle before it unloads the context, whose storage is a member here; loaded
// guards against unloading a context that a failed test never loaded.
class VipAvatarArchiveTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        // Registered only when absent, because the global resource context can outlive a single
        // test.
        if (ResourceHandler_Find(&Resource_GetGlobal()->handlers, RESOURCE_TYPE_TXTR) == nullptr) {
            Texture_RegisterResourceHandler(Resource_GetGlobal());
        }
    }
    void TearDown() override {
        VipAvatar_Unload();
        Loading_WaitIdle(Loading_GetManager());
        if (loaded) Resource_UnloadRootContext(Resource_GetGlobal(), VIP_AVATAR_CONTEXT_HASH);
        ShellTest::TearDown();
    }
    TEMP_FOLDER tmp;
    ZQSTATICCONTEXT context;
    int32_t loaded = 0;
};

TEST_F(VipAvatarArchiveTest, AMissingAvatarGivesTheFallback) {
    std::vector<int32_t> numbers;
    for (int32_t n = 0; n <= 70; ++n) {
        if (n != 5) numbers.push_back(n);
    }
    ASSERT_TRUE(Archive_SaveFile(tmp / "avatars.iff", AvatarWriter_Build(numbers, true).WriteStatic()));
    const std::u16string path = Resource_Widen(tmp / "avatars.iff");
    loaded = Resource_LoadContext(Resource_GetGlobal(), &context, VIP_AVATAR_CONTEXT_HASH, path.c_str(), 0, nullptr,
                                  nullptr, nullptr, 0, u"t", 1);
    ASSERT_EQ(loaded, 1);
    EXPECT_EQ(VipAvatar_IsPresent(4), 1);
    EXPECT_EQ(VipAvatar_IsPresent(5), 0);
    // Presence is not wrapped as names are: -1 is named 070, yet 71 and -3 count as absent.
    EXPECT_EQ(VipAvatar_IsPresent(71), 0);
    EXPECT_EQ(VipAvatar_IsPresent(-3), 0);
    TEXTURE_RECORD* four = VipAvatar_GetTexture(4);
    TEXTURE_RECORD* fallback = VipAvatar_GetTexture(5);
    ASSERT_NE(four, nullptr);
    ASSERT_NE(fallback, nullptr);
    EXPECT_NE(four, fallback);
    EXPECT_EQ(fallback->nameHash, AVATAR_WRITER_FALLBACK);
    // Wrapping would turn 200 into 58, which is in the archive, so getting the fallback shows that
    // the number is range-checked instead.
    EXPECT_EQ(VipAvatar_GetTexture(200), fallback) << "an avatar number out of range gives the fallback";
}


}  // namespace
