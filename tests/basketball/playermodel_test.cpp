// The player render models without a game: set-up levels and their blocks over players whose
// scenes are not loaded, the kind tables, the list's sort, the body's scale and shape channels over
// the player writer's bodies, the material rules that need no package, the sweat level and pass
// choice, and the droplet bursts.
#include <gtest/gtest.h>

#include "common/code/arena/playershadow.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

#include "basketball/code/modelactor.h"
#include "basketball/code/playermaterials.h"
#include "basketball/code/playermodel.h"
#include "basketball/code/sweat.h"
#include "basketball/code/texturepool.h"
#include "common/code/arena/floorsco.h"
#include "common/code/content/faceanim.h"
#include "common/code/shell/settings.h"
#include "common/code/standins/standin.h"
#include "core/gameheap.h"
#include "core/random.h"
#include "core/heapmutex.h"
#include "gfx/material.h"
#include "gfx/model.h"
#include "gfx/scenenode.h"
#include "gfx/skeleton.h"
#include "basketball/code/gamedata.h"
#include "hpl/code/ratings/draftimport.h"
#include "tests/support/people_models.h"
#include "tools/game/playerwriter.h"

namespace {

// An iterator over a test's own players.
class LIST_ITERATOR : public PLAYERGAMEDATA_ITERATOR {
public:
    // The list is taken by value and moved in, so a test can pass a braced list. The iterator
    // holds bare pointers, so the players must outlive it.
    explicit LIST_ITERATOR(std::vector<GAME_PLAYER*> list) : players(std::move(list)) {}
    GAME_PLAYER* First() override
    {
        // Rewinds, so one iterator can serve a set-up and later a teardown. The size check answers
        // null for an empty list instead of reading element 0.
        at = 0;
        return at < players.size() ? players[at] : nullptr;
    }
    // Steps before it reads, so First must come first; calling Next alone would skip element 0.
    // Once past the end it keeps answering null.
    GAME_PLAYER* Next() override { return ++at < players.size() ? players[at] : nullptr; }
    std::vector<GAME_PLAYER*> players;
    size_t at = 0;
};

// Five zeroed players with no scene, team or roster record behind them. The model state is global,
// so the fixture returns it to level 0 after each test and puts back the two settings that the
// kind tables depend on.
class PlayerModels : public ::testing::Test {
protected:
    void SetUp() override
    {
        StandIn_Reset();
        // The index is the distance from the detail setting, so the two setting ids must be
        // neighbours with detail first: they land in kept[0] and kept[1].
        for (int32_t s : {PLAYER_DETAIL_SETTING, PLAYER_SIDELINE_SETTING}) kept[s - PLAYER_DETAIL_SETTING] = Settings_GetValue(s);
        for (GAME_PLAYER& p : players) {
            // A zeroed record is a roster player, as bit 2 of word120 is what the tests below set
            // for a created one. The height is then set to the reference, which scales to exactly
            // 1.
            std::memset(static_cast<void*>(&p.copy), 0, sizeof p.copy);
            p.copy.height = 185.42f;
            p.rosterPlayer = nullptr;
            p.renderNode = nullptr;
            p.extension = nullptr;
            p.loader = nullptr;
            for (void*& t : p.textures) t = nullptr;
            p.team = nullptr;
            p.uniformNumber = 1;
            p.pending = 0;
        }
    }
    void TearDown() override
    {
        // Passes all five players whatever the test set up, so a test that stops at a failed
        // ASSERT still gives its blocks back. It also runs at level 0, after tests that tore down
        // themselves or never set up, and must do no harm there.
        LIST_ITERATOR all({&players[0], &players[1], &players[2], &players[3], &players[4]});
        PlayerModels_Teardown(&all);
        for (int32_t s : {PLAYER_DETAIL_SETTING, PLAYER_SIDELINE_SETTING}) Settings_SetValue(s, kept[s - PLAYER_DETAIL_SETTING]);
        // The sweat time is shared by the whole program rather than held by a node, so it is
        // cleared separately.
        PlayerModels_ClearSweatTime();
        StandIn_Reset();
    }
    // A count for the whole game heap. Tests take it before set-up and compare differences, since
    // other live blocks may be in it.
    uint32_t Allocated() { return Main_GetGameHeap()->GetAllocatedCount(); }
    // A fed node: the state given the test's pose.
    PLAYER_RENDER_STATE State(int32_t placement, int32_t table)
    {
        // The state carries pointers to the fixture's two arrays, not copies, and a fed node keeps
        // the world pointer. The arrays must therefore stay alive while the node may be drawn.
        PLAYER_RENDER_STATE s;
        s.placement = placement;
        s.tableSelect = table;
        s.localPose = pose;
        s.worldJoints = world;
        return s;
    }

    GAME_PLAYER players[5];
    int32_t kept[2] = {};
    alignas(16) MATRIX4 pose[ACTOR_JOINTS] = {};
    alignas(16) MATRIX4 world[ACTOR_JOINTS] = {};
};

TEST_F(PlayerModels, AnEmptyIteratorSetsUpTheSharedResourcesAllocatesNothingAndRaisesTheLevel)
{
    LIST_ITERATOR none({});
    // One baseline serves both checks: one block more after set-up, and exactly this count again
    // after teardown.
    const uint32_t before = Allocated();
    PlayerModels_AddSweatTime(2000.0f);  // a game played before without drawing
    MODEL_INSTANCE head{};
    FaceAnim_MapSkeleton(&head);  // a head of an earlier game left mapped
    PlayerModels_Setup(&none);
    EXPECT_EQ(PlayerModels_GetSweatTime(), 0.0f) << "the game starts with no sweat time of its own";
    EXPECT_EQ(PlayerModels_GetLevel(), 1);
    EXPECT_EQ(Allocated(), before + 1) << "no block for no players: only the texture pool's";
    EXPECT_EQ(PlayerModels_FirstNode(), nullptr);
    EXPECT_EQ(PlayerModels_GetVisibilityMode(), 2);
    // With no players the pool's size is 2 * 0 + 2 = 2, and both are handed out at once as the
    // shared targets, which leaves none free.
    const PLAYER_TEXTURE_POOL* pool = TexturePool_Get();
    EXPECT_EQ(pool->count, 2) << "two textures a player and the two shared targets";
    EXPECT_EQ(pool->free, 0) << "the shared targets are taken";
    ASSERT_NE(pool->textures, nullptr);
    EXPECT_EQ(pool->textures[0]->width, 256);
    EXPECT_EQ(pool->textures[0]->format, 21u);
    EXPECT_EQ(HandPose_GetUseCount(), 0) << "without the hand clips nothing is held";
    EXPECT_EQ(FaceAnim_GetMapUseCount(), 0) << "the face entries load afresh: the skeleton map starts over";
    PlayerModels_Teardown(&none);
    EXPECT_EQ(PlayerModels_GetLevel(), 0);
    EXPECT_EQ(TexturePool_Get()->block, nullptr) << "the pool goes with the teardown";
    EXPECT_EQ(Allocated(), before);
    EXPECT_EQ(HandPose_GetUseCount(), 0);
}

TEST_F(PlayerModels, TwoSetUpsAndOneTeardownFreeBothBlocksAndTheSecondLevelsNodesFollowTheFirsts)
{
    // The players are split over two levels, so the list order checked below can only come out
    // right if the second level's nodes are linked behind the first's.
    LIST_ITERATOR first({&players[0], &players[1]}), second({&players[2]});
    const uint32_t before = Allocated();
    PlayerModels_Setup(&first);
    PlayerModels_Setup(&second);
    EXPECT_EQ(PlayerModels_GetLevel(), 2);
    EXPECT_EQ(Allocated(), before + 3) << "one block a level, and the texture pool's";
    // The first level's two players give 2 * 2 + 2 = 6. The second set-up raises the level but
    // leaves the pool's size as it is.
    EXPECT_EQ(TexturePool_Get()->count, 2 * 2 + 2) << "the shared resources once, sized by the first level";
    std::vector<GAME_PLAYER*> order;
    for (PLAYER_RENDER_NODE* n = PlayerModels_FirstNode(); n != nullptr; n = PlayerModels_NextNode(n)) {
        order.push_back(n->player);
        EXPECT_EQ(n->kind, PLAYER_KIND_HIDDEN) << "hidden until fed";
        EXPECT_EQ(n->set->bound, 1);
        EXPECT_EQ(n->set->court.GetBodyModel(), nullptr) << "no scene loaded: the slots stay empty";
        // The alignment is checked on the address itself, since a node's data placed at a wrong
        // offset in a block would show in no other value here.
        EXPECT_EQ(reinterpret_cast<uintptr_t>(n->droplets) % 16, 0u);
    }
    EXPECT_EQ(order, (std::vector<GAME_PLAYER*>{&players[0], &players[1], &players[2]}));
    LIST_ITERATOR all({&players[0], &players[1], &players[2]});
    // One call takes the level from 2 straight to 0, so it has to be given the players of both
    // levels; each of them must lose his node pointer, or it would point into a freed block.
    PlayerModels_Teardown(&all);
    EXPECT_EQ(Allocated(), before);
    EXPECT_EQ(PlayerModels_GetLevel(), 0);
    EXPECT_EQ(PlayerModels_FirstNode(), nullptr);
    for (GAME_PLAYER* p : all.players) EXPECT_EQ(PlayerData_GetRenderNode(p), nullptr);
    EXPECT_EQ(TexturePool_Get()->block, nullptr) << "every map and both shared targets went back and the pool is gone";
}

TEST_F(PlayerModels, APlayerWithoutANodeIsNotFedAndAFedOneIsHiddenAgainAtTheEndOfTheFrame)
{
    PLAYER_RENDER_STATE s = State(3, 1);
    // Without a node the state is dropped and the answer is 0. The hide-head word is set to 1
    // before the next call, so that answer can be told from this one.
    EXPECT_EQ(PlayerModel_Update(&players[0], &s), 0);
    LIST_ITERATOR one({&players[0]});
    PlayerModels_Setup(&one);
    s.hideHead = 1;
    EXPECT_EQ(PlayerModel_Update(&players[0], &s), 1) << "answers the hide-head word";
    PLAYER_RENDER_NODE* n = PlayerData_GetRenderNode(&players[0]);
    EXPECT_EQ(n->kind, PLAYER_KIND_COURT);
    // The node holds the caller's pointer, not a copy of the joints: whoever feeds it must keep
    // them in place until the frame is drawn.
    EXPECT_EQ(n->worldJoints, world);
    // Pass 6 ends the frame and hides every node, so a player who is not fed again does not stay
    // on screen with old joints.
    Player_DrawPass(6);
    EXPECT_EQ(n->kind, PLAYER_KIND_HIDDEN);
    s.placement = 9;  // outside the table: hidden, nothing read past it
    PlayerModel_Update(&players[0], &s);
    EXPECT_EQ(n->kind, PLAYER_KIND_HIDDEN);
}

// One row of the tables' expected answers. A detail of -1 means the settings are left alone and
// the tables not refreshed. In the kind column 0 is the court model, 1 the bench model and 2
// hidden.
struct KIND_CASE {
    int32_t detail, sideline, placement, table;
    int32_t kind, second;
};

TEST_F(PlayerModels, PlacementsPickKindsByDetailAndTheSidelineSettingAsTheTablesSay)
{
    LIST_ITERATOR one({&players[0]});
    PlayerModels_Setup(&one);
    PLAYER_RENDER_NODE* n = PlayerData_GetRenderNode(&players[0]);
    // The -1 rows have to stay at the top: once a later row has refreshed the tables, nothing in
    // this test goes back to the initial one.
    const KIND_CASE cases[] = {
        // Before the first table refresh every placement uses the initial table.
        {-1, 0, 0, 1, 2, 0}, {-1, 0, 1, 0, 1, 0}, {-1, 0, 2, 1, 1, 1}, {-1, 0, 4, 0, 0, 1},
        // Detail 2: court for 3 and 4, bench for 1 and 2 (its second value the bench technique).
        {2, 2, 0, 1, 2, 0}, {2, 2, 1, 1, 1, 0}, {2, 2, 2, 1, 1, 1}, {2, 2, 3, 1, 0, 0}, {2, 2, 4, 1, 0, 1},
        // The lowest detail: every visible player on the bench model.
        {0, 2, 3, 1, 1, 0}, {0, 2, 4, 1, 1, 0}, {0, 2, 1, 1, 1, 0},
        // Sideline characters off: the adjusted table hides the bench; the detail table does not.
        {2, 1, 1, 0, 2, 0}, {2, 1, 2, 0, 2, 1}, {2, 1, 1, 1, 1, 0}, {2, 1, 3, 0, 0, 0}, {3, 0, 4, 0, 0, 1},
        {2, 2, 1, 0, 1, 0},
    };
    for (const KIND_CASE& c : cases) {
        if (c.detail >= 0) {
            // Both settings are written before the tables are selected, because the selection is
            // what turns them into kinds. For example detail 2 with sideline 1 gives placement 1
            // kind 2 through table 0, but kind 1 through table 1.
            Settings_SetValue(PLAYER_DETAIL_SETTING, c.detail);
            Settings_SetValue(PLAYER_SIDELINE_SETTING, c.sideline);
            PlayerModels_SelectKindTables();
        }
        // The same node is fed again for every row without a frame end between them, so each
        // update must replace both the kind and the second value left by the row before.
        PLAYER_RENDER_STATE s = State(c.placement, c.table);
        PlayerModel_Update(&players[0], &s);
        EXPECT_EQ(n->kind, c.kind) << "detail " << c.detail << " sideline " << c.sideline << " placement " << c.placement
                                   << " table " << c.table;
        EXPECT_EQ(n->second, c.second) << "placement " << c.placement;
    }
}

TEST_F(PlayerModels, TheSortPutsHiddenAndFarNodesFirstAndSwapsEqualKeysAtEverySort)
{
    LIST_ITERATOR four({&players[0], &players[1], &players[2], &players[3]});
    PlayerModels_Setup(&four);
    // Remembers the nodes in set-up order. Later checks name them by this index, however the list
    // has been relinked since. The loop has no bound of its own and relies on exactly four nodes.
    PLAYER_RENDER_NODE* n[4];
    int32_t i = 0;
    for (PLAYER_RENDER_NODE* x = PlayerModels_FirstNode(); x != nullptr; x = PlayerModels_NextNode(x)) n[i++] = x;
    EXPECT_EQ(PlayerModel_SortKey(n[0]), 3.4028235e38f) << "a hidden node keys as the largest float";
    const float keys[4] = {1.0f, 5.0f, 5.0f, 3.0f};
    // The keys are written by hand, which works because pass 3 sorts by the stored keys and does
    // not compute them again.
    for (int32_t k = 0; k < 4; ++k) n[k]->sortKey = keys[k];
    // Reads the linked list as it stands now, so each call shows the effect of the last sort.
    auto Order = [] {
        std::vector<PLAYER_RENDER_NODE*> out;
        for (PLAYER_RENDER_NODE* x = PlayerModels_FirstNode(); x != nullptr; x = PlayerModels_NextNode(x)) out.push_back(x);
        return out;
    };
    // Keys 1, 5, 5, 3 start as n0, n1, n2, n3. Sorted from far to near they become n2, n1, n3, n0,
    // with the two fives exchanged. The sort is not stable, so nothing may rely on the order of
    // nodes at equal distance from one frame to the next.
    Player_DrawPass(3);
    EXPECT_EQ(Order(), (std::vector<PLAYER_RENDER_NODE*>{n[2], n[1], n[3], n[0]})) << "far first; equal keys reversed";
    Player_DrawPass(3);
    EXPECT_EQ(Order(), (std::vector<PLAYER_RENDER_NODE*>{n[1], n[2], n[3], n[0]})) << "and back at the next sort";
    // Code 2 keys every node afresh: all hidden, all at the largest key.
    Player_DrawPass(2);
    for (PLAYER_RENDER_NODE* x : Order()) EXPECT_EQ(x->sortKey, 3.4028235e38f);
    // The counters are global and keep counting, so the sum before the pass is the baseline. Court
    // and bench shadows are added together because a hidden node may add neither.
    const int32_t added = FloorSCO_GetState()->addedByType[PLAYER_SHADOW_COURT] + FloorSCO_GetState()->addedByType[PLAYER_SHADOW_BENCH];
    // The ground shadows are started just for this pass and shut down after it, so the count of 0
    // is this pass's own.
    Shadow_Init();
    Player_DrawPass(1);
    EXPECT_EQ(FloorSCO_GetState()->addedByType[PLAYER_SHADOW_COURT] + FloorSCO_GetState()->addedByType[PLAYER_SHADOW_BENCH], added);
    EXPECT_EQ(Shadow_GetState()->count, 0) << "hidden nodes run no stage and add no ground shadow";
    Shadow_Shutdown();
}

TEST_F(PlayerModels, WithoutTheSharedSkeletonTheRenderJointsAreHisWorldJointsAndTheUnsampledOnesRest)
{
    // A precondition rather than a result: with a shared skeleton loaded the joints would be
    // computed another way and the comparison below would mean nothing.
    ASSERT_EQ(PlayerModels_GetHumanSkeleton(), nullptr);
    // Every element gets its own number, for example joint 2, row 1, column 3 holds 32 + 4 + 3 =
    // 39. A swapped joint or a transposed matrix would therefore show.
    for (int32_t i = 0; i < ACTOR_JOINTS; ++i)
        for (int32_t r = 0; r < 4; ++r)
            for (int32_t c = 0; c < 4; ++c) world[i].m[r][c] = static_cast<float>(i * 16 + r * 4 + c);
    // A node on its own, in no list and without a player; the two pose pointers are what this path
    // is given to work with.
    PLAYER_RENDER_NODE node{};
    node.worldJoints = world;
    node.localPose = pose;
    alignas(16) MATRIX4 out[ACTOR_JOINTS];
    PlayerModel_ComputeJointMatrices(&node, out);
    // Compared as bytes, since the matrices are to be copied and not recomputed.
    for (int32_t i = 0; i < ACTOR_SAMPLED_JOINTS; ++i) EXPECT_EQ(std::memcmp(&out[i], &world[i], sizeof(MATRIX4)), 0) << "joint " << i;
    // The world array has values for these joints too, so an identity here proves they were not
    // simply copied along with the rest.
    for (int32_t i = ACTOR_SAMPLED_JOINTS; i < ACTOR_JOINTS; ++i)
        for (int32_t r = 0; r < 4; ++r)
            for (int32_t c = 0; c < 4; ++c)
                EXPECT_EQ(out[i].m[r][c], r == c ? 1.0f : 0.0f) << "an actor keeps no joint " << i << ": none is read";
}

TEST_F(PlayerModels, TheHeightScaleIsHeightOverTheReferenceAndADamagedHeightGivesOne)
{
    struct CASE {
        float height, scale;
    };
    // 200 / 185.42 = 1.0786323. The other heights cannot be used as they stand: zero, a negative
    // one, one that is not a number and one that is finite but absurd. NaN fails every comparison,
    // so a range check has to be written to reject it and not let it through.
    for (const CASE& c : {CASE{185.42f, 1.0f}, CASE{200.0f, 1.0786323f}, CASE{0.0f, 1.0f}, CASE{-180.0f, 1.0f},
                          CASE{std::numeric_limits<float>::quiet_NaN(), 1.0f}, CASE{1.0e30f, 1.0f}}) {
        players[0].copy.height = c.height;
        EXPECT_FLOAT_EQ(PlayerModel_GetHeightScale(&players[0].copy), c.scale) << c.height;
    }
    EXPECT_FLOAT_EQ(PlayerModel_GetHeightScale(nullptr), 1.0f);
}

TEST_F(PlayerModels, RosterFieldsPastTheirTablesReadAsValuesInThem)
{
    PLAYER_RECORD& p = players[0].copy;
    // The skin tone starts at bit 3 of word120. The fallbacks differ by field: tone 7 reads as 5,
    // hair style 31 as 0 and body type 3 as 1.
    p.word120 = 7u << 3;  // skin tone 7
    EXPECT_EQ(PlayerLook_SkinTone(&p), 5);
    // Hair style is the low five bits and body type the two above them, so this word is 31 + 96 =
    // 127 and both fields hold their largest value.
    p.word112 = 31u | (3u << 5);  // hair style 31, body type 3
    EXPECT_EQ(PlayerLook_HairStyle(&p), 0);
    EXPECT_EQ(PlayerLook_BodyType(&p), 1);
    // Both bits of the headband field are set; read as a signed two-bit number that is -1 and not
    // 3.
    p.word112 = 3u << 12;
    EXPECT_EQ(PlayerLook_Headband(&p), -1) << "a signed two-bit field";
    players[0].uniformNumber = 9;
    EXPECT_EQ(PlayerData_GetNecklineCut(&players[0]), 1) << "a cut past the five reads as the v-neck";
}

TEST_F(PlayerModels, DropletBurstsDrawByPhaseAndSpeedAndStoreAtMostTwoHundred)
{
    alignas(16) SWEAT_DROPLETS d{};
    // Seeding with 7, noting the next number and seeding with 7 again puts the sequence back at
    // the same place. Had the set-up drawn even one number from it, the comparison below would
    // fail.
    Rand_GlobalSeed(7);
    const uint64_t next = Rand_GlobalNext64();
    Rand_GlobalSeed(7);
    SweatDroplets_Init(&d, nullptr);
    EXPECT_EQ(Rand_GlobalNext64(), next) << "the game's shared sequence is not moved by the droplets";
    EXPECT_EQ(d.randomised, 1);
    // One burst and the number of droplets it should draw; the flag is passed on to the update
    // unchanged.
    struct CASE {
        int32_t flag;
        float phase, speed;
        int32_t drawn;
    };
    // Phases 2.5 and -0.1 lie outside the burst and draw nothing. At phase 0.5 and speed 15 the
    // flag makes the difference between 6 droplets and the full 100. The last row shows that a
    // very slight burst still draws one.
    for (const CASE& c : {CASE{0, 2.5f, 45.0f, 0}, CASE{0, -0.1f, 45.0f, 0}, CASE{0, 1.0f, 45.0f, 100},
                          CASE{0, 0.5f, 15.0f, 6}, CASE{1, 0.5f, 15.0f, 100}, CASE{0, 0.01f, 1.0f, 1}}) {
        const VECTOR4 at{1, 2, 3, 1}, v{c.speed, 0, 0, 0};
        SweatDroplets_Update(&d, 1, c.flag, c.phase, &at, &v, 0.5f);
        EXPECT_EQ(SweatDroplets_Draw(&d), c.drawn) << "flag " << c.flag << " phase " << c.phase << " speed " << c.speed;
    }
    const VECTOR4 at{0, 0, 0, 1}, fast{600, 0, 800, 0}, still{0, 0, 0, 0};
    // 600 and 800 make a speed of 1000, which must be stored as 200, the cap.
    SweatDroplets_Update(&d, 1, 0, 1.0f, &at, &fast, 0.0f);
    EXPECT_FLOAT_EQ(std::sqrt(d.velocity.x * d.velocity.x + d.velocity.z * d.velocity.z), 200.0f);
    // A speed of zero leaves no direction to scale. Dividing by the length would give NaN, which
    // would also fail this comparison.
    SweatDroplets_Update(&d, 1, 0, 1.0f, &at, &still, 0.0f);
    EXPECT_EQ(d.velocity.x, 0.0f) << "a still burst stays still";
    EXPECT_EQ(d.randomised, 0);
    // Copied out because the next update rewrites the droplets in place. The name hides the
    // fixture's saved settings until the end of this test; the teardown still sees those.
    const VECTOR4 kept = d.droplets[0];
    // The first update with the burst off draws new droplets and sets the mark. The second finds
    // the mark set and must leave them as they are; without it the droplets would be drawn anew in
    // every idle frame.
    SweatDroplets_Update(&d, 0, 0, 0.0f, &at, &still, 0.0f);
    EXPECT_EQ(d.randomised, 1) << "fresh droplets for the next burst";
    const VECTOR4 fresh = d.droplets[0];
    EXPECT_NE(std::memcmp(&kept, &fresh, sizeof kept), 0);
    SweatDroplets_Update(&d, 0, 0, 0.0f, &at, &still, 0.0f);
    EXPECT_EQ(std::memcmp(&fresh, &d.droplets[0], sizeof fresh), 0) << "only once";
    EXPECT_EQ(SweatDroplets_Draw(&d), 0) << "a burst that is off";
}

TEST_F(PlayerModels, SweatStartsDryAndThePassLeavesTheLeastDueOfFivePlayersForALaterFrame)
{
    SWEAT_STATE s{};
    Sweat_ClearState(&s);
    Sweat_InitState(&s);
    EXPECT_EQ(s.level, 0.0f);
    EXPECT_FLOAT_EQ(Sweat_Intensity(&s), 0.1f);
    // Takes the path without a game, where a share of time played would otherwise mean dividing by
    // a period length of zero.
    Sweat_UpdateLevel(&s, &players[0]);
    EXPECT_EQ(s.level, 0.0f) << "no game: no time played (and no period length to divide by)";
    Sweat_AddTime(&s, -1.0f);
    EXPECT_EQ(s.sinceUpdate, 0.0f) << "a negative step adds nothing";
    // 21 fits in the five hair style bits and leaves the body type at 0. The call answers the
    // style itself, while hasHair records whether that style has any hair.
    players[0].copy.word112 = 21;
    EXPECT_EQ(Sweat_SetHasHair(&s, &players[0].copy), 21);
    EXPECT_EQ(s.hasHair, 0) << "the shaved head";

    LIST_ITERATOR five({&players[0], &players[1], &players[2], &players[3], &players[4]});
    PlayerModels_Setup(&five);
    PLAYER_RENDER_NODE* n[5];
    int32_t i = 0;
    for (PLAYER_RENDER_NODE* x = PlayerModels_FirstNode(); x != nullptr; x = PlayerModels_NextNode(x)) n[i++] = x;
    // Sorted by time due these are n1 and n3 at 0.3, n4 at 0.2, n0 at 0.1 and n2 at 0.07. Four are
    // taken, so n2 waits although it is past the interval too. Nothing has sorted the list yet, so
    // the earlier of two equals is the one set up first.
    const float due[5] = {0.1f, 0.3f, 0.07f, 0.3f, 0.2f};
    for (int32_t k = 0; k < 5; ++k) n[k]->sweat->sinceUpdate = due[k];
    PLAYER_RENDER_NODE* chosen[SWEAT_PASS_PLAYERS] = {};
    ASSERT_EQ(Sweat_ChooseNodes(PlayerModels_FirstNode(), chosen), 4);
    EXPECT_EQ(chosen[0], n[1]) << "most due first; of two equal the earlier";
    EXPECT_EQ(chosen[1], n[3]);
    EXPECT_EQ(chosen[2], n[4]);
    EXPECT_EQ(chosen[3], n[0]);
    // The two values sit on either side of the interval: 0.068 is not due and 0.069 is. So n2 now
    // takes the fourth place and n0 drops out.
    n[0]->sweat->sinceUpdate = 0.068f;  // not past the interval
    n[2]->sweat->sinceUpdate = 0.069f;
    ASSERT_EQ(Sweat_ChooseNodes(PlayerModels_FirstNode(), chosen), 4);
    EXPECT_EQ(chosen[3], n[2]);
    Player_DrawPass(4);
    // Only four nodes can be chosen in a pass, so five initialised maps show that the first
    // clearing does not depend on the choice. n0 stood under the interval and still ends at zero.
    for (PLAYER_RENDER_NODE* x : n) EXPECT_EQ(x->sweat->initialised, 1) << "the first pass clears every map";
    EXPECT_EQ(n[0]->sweat->sinceUpdate, 0.0f);
    EXPECT_FLOAT_EQ(n[4]->sweat->sinceUpdate, 0.0f) << "updated this frame";
}

// The writer's bodies bound in place, as the scene handler binds them.
class PlayerBodies : public PlayerModels {
protected:
    void SetUp() override
    {
        // The base comes first, then the model system, and the hooks last, once there is a system
        // to hold them.
        PlayerModels::SetUp();
        Model_Init();
        Model_InstallMaterialHooks();
        Model_InstallSubsystemHooks();
    }
    void TearDown() override
    {
        // The bound models must go while the model system and its hooks are still there; the base
        // teardown runs last, mirroring the set-up.
        bound.clear();
        Model_SetSubsystemHooks(nullptr);
        Model_Shutdown();
        PlayerModels::TearDown();
    }
    MODEL_INSTANCE* Bind(const PEOPLE_MODEL& m)
    {
        // The fixture owns the binding until the teardown, so the returned model stays valid for
        // the whole test. Each is held by pointer, and later calls that grow the vector do not
        // move it.
        bound.push_back(std::make_unique<BOUND_PEOPLE_MODEL>(m));
        EXPECT_EQ(bound.back()->bound, 1);
        return bound.back()->model;
    }
    // The default body as the writer makes it, bound afresh at every call, or null when the writer
    // has no entry of that name.
    MODEL_INSTANCE* Body()
    {
        for (const PEOPLE_ENTRY& e : PlayerWriter_GlobalModels())
            if (e.name == PLAYER_BODY_DEFAULT) return Bind(e.model);
        return nullptr;
    }
    // The weight of a named blend channel on the model's first node. -1 stands for a missing
    // channel and cannot be mistaken for a weight here, as the smallest one the tests expect is
    // -0.5.
    static float Channel(MODEL_INSTANCE* m, const char16_t* name)
    {
        SCENE_NODE* node = &m->nodes[0];
        const int32_t i = Skeleton_FindMorphTarget(node->mesh, name);
        return i >= 0 ? node->morphWeights[i] : -1.0f;
    }
    // The first material with this hash, or null when the model has none.
    static MATERIAL* Find(MODEL_INSTANCE* m, NAME_HASH name)
    {
        for (uint32_t i = 0; i < Actor_MaterialCount(m); ++i)
            if (Actor_MaterialAt(m, i)->nameHash == name) return Actor_MaterialAt(m, i);
        return nullptr;
    }
    std::vector<std::unique_ptr<BOUND_PEOPLE_MODEL>> bound;
};

TEST_F(PlayerBodies, ARosterPlayerTakesHisOwnShapeAndAFatBodyTypeACreatedThinPlayerTheTypesWhole)
{
    MODEL_INSTANCE* body = Body();
    ASSERT_NE(body, nullptr);
    ASSERT_NE(body->nodes[0].morphWeights, nullptr);
    PLAYER_RECORD& roster = players[0].copy;
    roster.word112 = 2u << 5;  // fat
    auto* bytes = reinterpret_cast<int8_t*>(&roster);
    // Eleven signed bytes from offset 486 on, running from -20 to 20 in steps of 4. Times 0.025
    // that is -0.5 to 0.5, with 0 at index 5, so negative values are covered and a byte read as
    // unsigned would show.
    for (int32_t i = 0; i < 11; ++i) bytes[486 + i] = static_cast<int8_t>(i * 4 - 20);
    PlayerModel_SetBodyShape(&players[0], body);
    EXPECT_FLOAT_EQ(Channel(body, u"fat"), 1.0f);
    EXPECT_FLOAT_EQ(Channel(body, u"thin_legs"), 1.0f);
    EXPECT_FLOAT_EQ(Channel(body, u"skinny"), 0.0f);
    // In the order of the record's bytes: name i belongs to byte 486 + i, and reordering either
    // side alone breaks the pairing.
    const char16_t* own[11] = {u"armU_lrg", u"armU_sml", u"armL_lrg", u"armL_sml", u"less_muscles", u"shoulders_sml",
                               u"chest_sml", u"waist_lrg", u"leg_sml", u"leg_lrg", u"calf_high"};
    for (int32_t i = 0; i < 11; ++i) EXPECT_FLOAT_EQ(Channel(body, own[i]), (i * 4 - 20) * 0.025f) << "his own value " << i;

    PLAYER_RECORD& created = players[1].copy;
    // Bit 2 of word120 marks a created player, who gets the body type's whole set of weights
    // instead of values from his record.
    created.word120 = 4;  // a created player
    created.word112 = 0;  // thin
    // The same body is shaped a second time, so the weights of the first player must be
    // overwritten and not added to: armU_sml goes from (4 - 20) * 0.025 = -0.4 to 0.7, and fat
    // from 1 back to 0.
    PlayerModel_SetBodyShape(&players[1], body);
    EXPECT_FLOAT_EQ(Channel(body, u"skinny"), 1.0f);
    EXPECT_FLOAT_EQ(Channel(body, u"armU_sml"), 0.7f);
    EXPECT_FLOAT_EQ(Channel(body, u"leg_sml"), 1.0f);
    EXPECT_FLOAT_EQ(Channel(body, u"leg_lrg"), 1.0f);
    EXPECT_FLOAT_EQ(Channel(body, u"fat"), 0.0f);
}

// A created player's face record shapes the created head: each shape sets the head's blend
// channel of its hash to its value / 255. A roster player, or a created one without a record,
// leaves the head's channels as they were.
TEST_F(PlayerBodies, ACreatedPlayersFaceRecordShapesTheCreatedHead)
{
    MODEL_INSTANCE* head = nullptr;
    for (const PEOPLE_ENTRY& e : PlayerWriter_GlobalModels())
        if (e.model.name == u"playercreate_hihead") head = Bind(e.model);
    ASSERT_NE(head, nullptr);
    SCENE_NODE* node = &head->nodes[0];
    ASSERT_NE(node->morphWeights, nullptr);
    // Finds a shape's weight the way the model does, from shape number to hash to channel, and
    // gives a pointer into the weights so that the test can both set and read it. Null means the
    // head has no such channel.
    auto channel = [&](int32_t shape) -> float* {
        NAME_HASH name = 0;
        HeadShape_GetNameHash(&name, shape);
        const int32_t at = Skeleton_FindMorphTargetByHash(node->mesh, name);
        return at >= 0 ? &node->morphWeights[at] : nullptr;
    };
    for (int32_t i = 0; i < HEAD_SHAPE_COUNT; ++i) ASSERT_NE(channel(i), nullptr) << "the created head has shape " << i;
    uint8_t face[HEAD_SHAPE_COUNT];
    // Steps of three give neighbouring shapes different values, so a shape sent to the wrong
    // channel shows. The last is 255 to check that the top of the range gives exactly 1.
    for (int32_t i = 0; i < HEAD_SHAPE_COUNT; ++i) face[i] = static_cast<uint8_t>(i == HEAD_SHAPE_COUNT - 1 ? 255 : i * 3);
    PLAYERMODEL_FLOOR floor;
    floor.slots[PLAYER_SLOT_HEAD].model = head;
    const struct {
        const char* who;
        uint32_t word120;
        uint8_t* extension;
        bool shaped;
    } cases[] = {{"a roster player with a record", 0u, face, false},
                 {"a created player without one", 4u, nullptr, false},
                 {"a created player with his record", 4u, face, true}};
    for (const auto& c : cases) {
        // Every channel is put back to 0.5 before each case. No byte divided by 255 gives 0.5, so
        // an untouched channel cannot pass for a shaped one.
        for (int32_t i = 0; i < HEAD_SHAPE_COUNT; ++i) *channel(i) = 0.5f;
        players[0].copy.word120 = c.word120;
        players[0].extension = c.extension;
        PlayerModel_SetFaceShape(&floor, &players[0]);
        for (int32_t i = 0; i < HEAD_SHAPE_COUNT; ++i)
            EXPECT_FLOAT_EQ(*channel(i), c.shaped ? face[i] / 255.0f : 0.5f) << c.who << ", shape " << i;
    }
    // After the last case the player is a created one with a record, so the missing head is the
    // one thing left to stop the shaping.
    floor.slots[PLAYER_SLOT_HEAD].model = nullptr;
    PlayerModel_SetFaceShape(&floor, &players[0]);  // no head: nothing to shape
}

TEST_F(PlayerBodies, AZeroUniformRecordGivesNoInfinityAndTheShortsNumberOnlyWhenTheRecordSaysSo)
{
    MODEL_INSTANCE* body = Body();
    MATERIAL* jersey = Find(body, 0x81F7F4A0u);
    ASSERT_NE(jersey, nullptr);
    // 108 bytes is the smallest size the check accepts here; 104 is refused, and so is a null
    // record whatever size is claimed for it.
    const std::vector<uint8_t> zeros(108, 0);
    EXPECT_EQ(UniformData_Check(zeros.data(), 104), 0) << "too short for the shorts placement";
    EXPECT_EQ(UniformData_Check(zeros.data(), 108), 1);
    EXPECT_EQ(UniformData_Check(nullptr, 108), 0);
    UniformData_SetJerseyTransforms(jersey, zeros.data());
    UniformData_SetShortsTransform(jersey, zeros.data(), nullptr);
    // A zero size in the record would turn into a scale of 1 / 0. All four floats are checked,
    // because an infinite scale would spoil the offset worked out from it as well.
    for (const char* p : {"NameScaleAndOffset", "NamePostScaleAndOffset", "Number0ScaleAndOffset", "Number1ScaleAndOffset"}) {
        float v[4] = {};
        ASSERT_EQ(MaterialParam_GetFloats(Material_FindParam(jersey, Hash_Narrow(p)), v, 4), 1) << p;
        for (float x : v) EXPECT_TRUE(std::isfinite(x)) << p;
    }
    const std::vector<uint8_t> written = PlayerWriter_UniformData();
    UniformData_SetJerseyTransforms(jersey, written.data());
    float n0[4] = {};
    MaterialParam_GetFloats(Material_FindParam(jersey, Hash_Narrow("Number0ScaleAndOffset")), n0, 4);
    // A width of 0.35 gives a scale of about 2.857 and an offset of 0.5 - 1.429 = -0.929. Together
    // they keep 0.5 where it is, so the number grows about its centre.
    EXPECT_FLOAT_EQ(n0[0], 1.0f / 0.35f);
    EXPECT_FLOAT_EQ(n0[2], 0.5f - 0.5f / 0.35f);
}

TEST_F(PlayerBodies, ACreatedPlayersHairIsTheHeadbandVariantOnlyWithAHeadband)
{
    PEOPLE_MODEL m;
    m.name = u"playercreate_hihead";
    m.regions = PEOPLE_HEAD;
    // Each style has a row of two hashes, the plain hair first and the headband variant second.
    // The head is given both of style 2 and nothing else.
    const NAME_HASH* style2 = PLAYER_HAIR_STYLE_MATERIALS[2];
    m.materials = {{style2[0], PEOPLE_HEAD, 0xFF101010u}, {style2[1], PEOPLE_HEAD, 0xFF202020u}};
    MODEL_INSTANCE* head = Bind(m);
    PLAYER_RECORD& p = players[0].copy;
    p.word120 = 4;
    struct CASE {
        uint32_t band;
        NAME_HASH hair;
    };
    // Band 2 reads as -2 in the signed two-bit field and must count as no headband, like 0; a
    // plain test for non-zero would pick the wrong variant.
    for (const CASE& c : {CASE{1, style2[1]}, CASE{0, style2[0]}, CASE{2, style2[0]}}) {
        p.word112 = 2u | (c.band << 12);
        MATERIAL* hair = PlayerMaterial_BindHair(head, &players[0]);
        ASSERT_NE(hair, nullptr) << "band " << c.band;
        EXPECT_EQ(hair->nameHash, c.hair) << "band " << c.band;
        // The hair that was picked is shown in every layer.
        EXPECT_EQ(hair->layerMask, 0xFFFFFFFFu);
    }
    p.word112 = 5;  // a style whose material the head lacks
    EXPECT_EQ(PlayerMaterial_BindHair(head, &players[0]), nullptr);
}

TEST_F(PlayerBodies, TheBenchUniformSwitchesTechniqueWithThePlacementsSecondValue)
{
    MODEL_INSTANCE* bench = nullptr;
    for (const PEOPLE_ENTRY& e : PlayerWriter_GlobalModels())
        if (e.name == PLAYER_BODY_BENCH) bench = Bind(e.model);
    ASSERT_NE(bench, nullptr);
    MATERIAL* jersey = Find(bench, PLAYER_MAT_JERSEY);
    ASSERT_NE(jersey, nullptr);
    PLAYERMODEL_BENCH model;
    model.slots[PLAYERMODEL_BENCH::BODY].model = bench;
    PLAYER_RENDER_NODE node{};
    struct CASE {
        int32_t placement;
        NAME_HASH technique;
    };
    // Placement 1 comes round again at the end, so the switch is checked in both directions and
    // not just away from the state the model was bound in.
    for (const CASE& c : {CASE{1, PLAYER_TECH_UNIFORM}, CASE{2, PLAYER_TECH_UNIFORM_DETAILED}, CASE{1, PLAYER_TECH_UNIFORM}}) {
        node.second = c.placement == 2 ? 1 : 0;  // the kind tables' second value of placements 1 and 2
        PlayerModel_UpdateBenchTechnique(&node, &model);
        EXPECT_EQ(Material_GetCurrentTechnique(jersey).record, Material_FindTechnique(jersey, c.technique).record)
            << "placement " << c.placement;
    }
}

TEST_F(PlayerBodies, TheLowHeadsEyesAreSetOnceToRestAndNotFedPerFrame)
{
    for (const char16_t* name : {u"lohead", u"hihead"}) {
        PEOPLE_MODEL m;
        m.name = name;
        m.regions = PEOPLE_HEAD;
        m.materials = {PEOPLE_MATERIAL{PLAYER_MAT_EYE, PEOPLE_HEAD, 0xFFFFFFFFu, 1}, {0x12345678u, PEOPLE_HEAD, 0xFF000000u}};
        MODEL_INSTANCE* head = Bind(m);
        MATERIAL* eye = Find(head, PLAYER_MAT_EYE);
        // The parameter starts at 1, so the 0 expected of the low head must have been written by
        // the binding, and the 1 left on the high head shows that it was not touched there.
        const float one = 1.0f;
        MaterialParam_Set(Material_FindParam(eye, PLAYER_EYE_PARAMS[0]), &one, 1);
        PLAYERMODEL_FLOOR court;
        court.slots[PLAYER_SLOT_HEAD].model = head;
        PlayerModel_BindFloorMaterials(&court, &players[0]);
        // Starts at a value neither head should have, so a read that fails cannot pass as a
        // result.
        float value = -1.0f;
        MaterialParam_GetFloats(Material_FindParam(eye, PLAYER_EYE_PARAMS[0]), &value, 1);
        const bool low = name[0] == u'l';
        // A ready eye is one fed every frame. The low head's is not, which is why it needs its
        // resting value at binding.
        EXPECT_EQ(court.eyeReady, low ? 0 : 1);
        EXPECT_EQ(value, low ? 0.0f : 1.0f);
        EXPECT_EQ(Find(head, 0x12345678u)->layerMask, 0u) << "a material the rules do not name is hidden";
    }
}

// The hook takes no arguments, so its calls are counted in a global; the test sets it to zero
// before use.
int g_hookCalls = 0;
void CountingHook() { ++g_hookCalls; }

// The game scene's player-model hook calls what a program registered, and nothing without one.
TEST(PlayerModelDrawHook, CallsTheRegisteredHookOnlyWhenThereIsOne)
{
    g_hookCalls = 0;
    PlayerModel_SetDrawHook(nullptr);
    PlayerModel_DrawHook();
    EXPECT_EQ(g_hookCalls, 0);
    PlayerModel_SetDrawHook(CountingHook);
    PlayerModel_DrawHook();
    PlayerModel_DrawHook();
    EXPECT_EQ(g_hookCalls, 2);
    // Taking the hook out again also keeps it from being called by whatever runs later in the same
    // program.
    PlayerModel_SetDrawHook(nullptr);
    PlayerModel_DrawHook();
    EXPECT_EQ(g_hookCalls, 2);
}

}  // namespace
