// The program's path for the players' models: an exhibition game of the sample folder's archives
// (the player writer's bodies and uniform pieces, the team archives' uniforms) loaded by the game
// loader and started by the game module on the software device. The module sets up every player's
// model set in one block, the gameplay's hand-over feeds the ten on court, the scene draw's passes
// draw them in their teams' uniforms, and the unload gives the block back.
#include <gtest/gtest.h>

#include "basketball/code/rigs/rigs.h"
#include "tools/rig/playerface.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstring>
#include <map>
#include <vector>

#include "common/code/animation/actor.h"
#include "common/code/camera/camera.h"
#include "basketball/code/ai/gameplaydraw.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/expressions.h"
#include "basketball/code/modelactor.h"
#include "basketball/code/playermaterials.h"
#include "basketball/code/playercloth.h"
#include "basketball/code/playerinstance.h"
#include "basketball/code/playermodel.h"
#include "common/code/content/faceanim.h"
#include "basketball/code/sweat.h"
#include "common/code/animation/righolder.h"
#include "common/code/arena/arenalight.h"
#include "common/code/arena/floorsco.h"
#include "common/code/director/functions.h"
#include "common/code/shell/settings.h"
#include "common/code/standins/standin.h"
#include "core/gameheap.h"
#include "core/heapmutex.h"
#include "gfx/device.h"
#include "gfx/devobj.h"
#include "gfx/material.h"
#include "gfx/model.h"
#include "gfx/prim.h"
#include "gfx/scenenode.h"
#include "gfx/texture.h"
#include "gfx/view.h"
#include "host/gfx/gfx.h"
#include "host/os/files.h"
#include "host/os/os.h"
#include "hpl/code/game/game.h"
#include "basketball/code/gamedata.h"
#include "basketball/code/playertextures.h"
#include "common/code/menus/facetexture.h"
#include "hpl/code/game/gamedraw.h"
#include "hpl/code/loader/loader.h"
#include "basketball/code/playerloader.h"
#include "zqresource/context.h"
#include "basketball/code/playeritems.h"
#include "common/code/roster/rosterdata.h"
#include "common/code/roster/rosterlist.h"
#include "common/code/roster/shoecatalog.h"
#include "tests/common/shell/shell_fixture.h"
#include "tests/support/gfx_device_fixture.h"
#include "gfx/texpixel.h"
#include "tests/support/in_a_game.h"
#include "tools/game/createpartswriter.h"
#include "tools/game/peoplewriter.h"
#include "tools/game/playerwriter.h"
#include "tools/frontend/frontendwriter.h"
#include "tools/roster/sampleclubs.h"
#include "zqresource/resource.h"

namespace {

class PlayersInAGame : public ShellTest {
public:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(in_a_game::OpenDevice(&config));
        in_a_game::InstallModels();
        Texture_RegisterResourceHandler(Resource_GetGlobal());  // the archives' textures bind, as the program's do
        ASSERT_NO_FATAL_FAILURE(in_a_game::WriteGameFolder(tmp, previousFolder, sizeof previousFolder));
        // The dressed roster's team files carry the two uniforms.
        for (const char* team : {"home101.iff", "away102.iff"})
            ASSERT_TRUE(Archive_SaveFile(tmp / team, PeopleWriter_TeamArchive(team)));
        ASSERT_NO_FATAL_FAILURE(in_a_game::SetUpExhibition());
        detail = Settings_GetValue(PLAYER_DETAIL_SETTING);
        Settings_SetValue(PLAYER_DETAIL_SETTING, 2);  // the court body of the middle detail
    }
    void TearDown() override
    {
        Game_Unload();
        in_a_game::ReleaseGame();
        in_a_game::ReleaseModelsAndFolder(previousFolder);
        Texture_UnregisterResourceHandler();
        Settings_SetValue(PLAYER_DETAIL_SETTING, detail);
        in_a_game::CloseDevice(config);
        ShellTest::TearDown();
    }
    void StartGame() { in_a_game::LoadAndStartGame(); }
    // The away side's players as created ones, who wear the game data's shared heads.
    static void MakeTheAwaySideCreated()
    {
        TEAM_RECORD* away = Roster_GetTeam(1);
        ASSERT_NE(away, nullptr);
        for (PLAYER_RECORD* r = RosterTeam_GetFirstPlayer(away); r != nullptr; r = RosterTeam_GetNextPlayer(away, r)) {
            // Created, without beard, moustache or goatee, with a face of middle bytes (the face
            // data set's light modes stay out): his face is his tone's colour all over.
            r->word120 = (r->word120 & ~(0xFFu << 7)) | 4u;
            std::memset(r->arrays202, 128, sizeof r->arrays202);
            r->extension = nullptr;  // no face record
            // A first shoulder tattoo of design 02 and no others.
            r->word132 = (r->word132 & ~(0xFFu << 14) & ~(0xFu << 25)) | 3u << 14;
            r->word136 &= ~0xFFFu;
        }
    }
    // The game copy of an actor's player.
    static GAME_PLAYER* PlayerOf(COURT_ACTOR* a)
    {
        PLAYER_RECORD* p = Actor_GetRosterPlayer(a);
        return p != nullptr && GameData_GetPlayerIndex(p) >= 0 ? reinterpret_cast<GAME_PLAYER*>(p) : nullptr;
    }
    static MATERIAL* Find(MODEL_INSTANCE* m, NAME_HASH name)
    {
        for (uint32_t i = 0; i < Actor_MaterialCount(m); ++i)
            if (Actor_MaterialAt(m, i)->nameHash == name) return Actor_MaterialAt(m, i);
        return nullptr;
    }
    static TEXTURE_RECORD* SlotTexture(MATERIAL* m, const char* slot)
    {
        return MaterialSlot_GetTexture(Material_FindTextureSlot(m, Hash_Narrow(slot)));
    }
    // A sweat map made all wet, mask and all.
    static void SoakMap(TEXTURE_RECORD* map)
    {
        auto* texture = static_cast<HostGfxTexture*>(DeviceObject_Get(&map->slot));
        ASSERT_NE(texture, nullptr);
        const int32_t held = Gfx_AcquireDevice();
        HostGfxSurface* level = nullptr;
        HostGfxResult filled = HostGfx_TextureGetSurfaceLevel(texture, 0, &level);
        if (filled == HOSTGFX_OK) filled = HostGfx_ColorFill(Gfx_GetDevice()->device, level, nullptr, 0xFFFFFFFFu);
        if (level != nullptr) HostGfx_Release(level);
        if (held == 0) Gfx_ReleaseDevice();
        ASSERT_EQ(filled, HOSTGFX_OK);
    }
    // The on-court players' sweat states, and none of them due for a map update.
    static std::vector<SWEAT_STATE*> SweatStates()
    {
        std::vector<SWEAT_STATE*> states;
        for (COURT_ACTOR* a = Actor_GetOnCourtPlayers(); a != nullptr; a = Actor_NextInKindList(a))
            states.push_back(PlayerData_GetRenderNode(PlayerOf(a))->sweat);
        return states;
    }
    static void NoSweatDue(const std::vector<SWEAT_STATE*>& states)
    {
        for (SWEAT_STATE* s : states) s->sinceUpdate = 0.0f;
    }
    // One frame: the game's frame poses and hands over, the scene draw records, the device plays.
    void DrawOneFrame(bool simulate = true)
    {
        DrawOneFrameAfter(simulate, [] {});
    }
    // The same with a change to the fed nodes between the hand-over and the draw.
    template <typename F>
    void DrawOneFrameAfter(bool simulate, F change)
    {
        Lib_Update();
        if (simulate) Game_MenuUpdate(nullptr);
        change();
        GFX_DEVICE* device = Gfx_GetDevice();
        Gfx_WaitForPusher();
        Gfx_BeginFrame();
        StandIn_ClearLog();
        Game_Draw();  // through the game camera's view
        Gfx_EndFrame();
        for (int32_t i = 0; i < device->slotCount; ++i) FrameSlot_Wait(&device->slots[i], 0);
        Gfx_WaitForPusher();
    }

    GfxDeviceConfig config;
    int32_t detail = 0;
    char previousFolder[1024] = {};
    TEMP_FOLDER tmp;
};

// Whether a texture's top level holds an opaque texel: the lettering fills transparent and
// draws its glyphs opaque.
bool HoldsGlyphTexels(const TEXTURE_RECORD* t)
{
    if (t == nullptr || t->pixels == nullptr) return false;
    for (uint32_t y = 0; y < t->height; ++y)
        for (uint32_t x = 0; x < t->width; ++x)
            if ((Texture_ReadTexelRaw(t, x, y, 0, 0, 0) >> 24) == 0xFF) return true;
    return false;
}

TEST_F(PlayersInAGame, EveryPlayersNameAndNumbersAreDrawnFromHisUniformsFontsBeforeThePlay)
{
    // The dressed roster's players have no names of their own: these stand in (lower case, an
    // accent, an apostrophe, a hyphen and two words among them), with numbers 0 to 99 and 100.
    static const char16_t* const kNames[] = {u"Okafor", u"d'Arcy", u"Mbappe-Lunga", u"van Tassel", u"Ngu\u00ebn"};
    const int32_t numbers[] = {7, 10, 100, 0, 99};
    int32_t rostered = 0;
    for (int32_t t = 0; t < 2; ++t) {
        TEAM_RECORD* team = Roster_GetTeam(t);
        ASSERT_NE(team, nullptr);
        rostered += std::min<int32_t>(team->playerCount, GAMEDATA_SIDE_PLAYERS);
        for (int32_t k = 0; k < team->playerCount; ++k) {
            team->players[k]->lastName = const_cast<char16_t*>(kNames[k % 5]);
            team->players[k]->word48 =
                static_cast<uint16_t>((team->players[k]->word48 & ~(0x7Fu << 7)) | numbers[k % 5] << 7);
        }
    }
    ASSERT_NO_FATAL_FAILURE(StartGame());
    GAMEDATA_PLAYER_ITERATOR it;
    std::vector<const void*> seen;
    int32_t players = 0;
    for (GAME_PLAYER* p = it.First(); p != nullptr; p = it.Next()) {
        ++players;
        for (int32_t k = 0; k < 3; ++k) {
            const auto* t = static_cast<const TEXTURE_RECORD*>(p->textures[k]);
            EXPECT_TRUE(HoldsGlyphTexels(t)) << "player " << players << " texture " << k << " holds his lettering";
            EXPECT_EQ(std::find(seen.begin(), seen.end(), t), seen.end()) << "every player draws into targets of his own";
            seen.push_back(t);
        }
    }
    EXPECT_EQ(players, rostered) << "both teams, twelve a side at most";
    GAMEDATA_PLAYER_ITERATOR first;
    const GAME_PLAYER* p = first.First();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(static_cast<const TEXTURE_RECORD*>(p->textures[1])->nameHash, Hash_Narrow("jerseynum00"));
    EXPECT_EQ(static_cast<const TEXTURE_RECORD*>(p->textures[2])->nameHash, Hash_Narrow("shortsnum00"));
}

// The lettering reaches the device: a player's three targets, made on the device, hold his glyphs'
// opaque texels there, and each record keeps its memory copy through the upload for a later
// lettering (the player editor's).
TEST_F(PlayersInAGame, TheLetteringReachesTheDeviceAndKeepsItsTexelsForTheNextLettering)
{
    for (int32_t t = 0; t < 2; ++t)  // the dressed roster's players have no names of their own
        for (int32_t k = 0; k < Roster_GetTeam(t)->playerCount; ++k) Roster_GetTeam(t)->players[k]->lastName = const_cast<char16_t*>(u"Okafor");
    ASSERT_NO_FATAL_FAILURE(StartGame());
    for (int32_t i = 0; i < 3; ++i) DrawOneFrame();
    // A player on the court, whose jersey and shorts the frames drew.
    COURT_ACTOR* actor = Actor_GetOnCourtPlayers();
    ASSERT_NE(actor, nullptr);
    GAME_PLAYER* p = PlayerOf(actor);
    ASSERT_NE(p, nullptr);
    for (int32_t k = 0; k < 3; ++k) {
        auto* t = static_cast<TEXTURE_RECORD*>(p->textures[k]);
        ASSERT_NE(t, nullptr) << k;
        auto* object = static_cast<HostGfxTexture*>(DeviceObject_GetWait(&t->slot));
        ASSERT_NE(object, nullptr) << "texture " << k << " is on the device";
        Gfx_WaitForPusher();
        EXPECT_NE(t->pixels, nullptr) << "texture " << k << " keeps its texels through the upload";
        const int32_t held = Gfx_AcquireDevice();
        HostGfxLockedRect r{};
        int32_t opaque = 0;
        if (HostGfx_TextureLockRect(object, 0, &r, nullptr, 0) == HOSTGFX_OK) {
            for (uint32_t y = 0; y < t->height; ++y)
                for (uint32_t x = 0; x < t->width; ++x) opaque += static_cast<const uint8_t*>(r.bits)[y * r.pitch + x * 4 + 3] == 0xFF;
            HostGfx_TextureUnlockRect(object, 0);
        }
        if (held == 0) Gfx_ReleaseDevice();
        EXPECT_GT(opaque, 0) << "texture " << k << ": the device shows the lettering";
    }
}

TEST_F(PlayersInAGame, TenPlayersAreDrawnAtTheirPlacesInTheirTeamsUniformsAndTheUnloadReleasesTheList)
{
    ASSERT_NO_FATAL_FAILURE(StartGame());
    ASSERT_EQ(PlayerModels_GetLevel(), 1);

    // Every player of the game has his node and a bound set; the court model holds the detail's body.
    GAMEDATA_PLAYER_ITERATOR it;
    int32_t players = 0, midBodies = 0;
    for (GAME_PLAYER* p = it.First(); p != nullptr; p = it.Next(), ++players) {
        PLAYER_RENDER_NODE* node = PlayerData_GetRenderNode(p);
        ASSERT_NE(node, nullptr) << "player " << players;
        ASSERT_NE(node->set, nullptr);
        EXPECT_EQ(node->set->bound, 1);
        EXPECT_NE(node->set->court.GetBodyModel(), nullptr) << "the body scene of the detail was found";
        // The bench body's compiled rig passed its check against the folder's bench body.
        const auto* benchBody = static_cast<const NEW_MATHNODE_COMPUTER_GENSRC*>(node->set->bench.bodyRig.holder);
        EXPECT_EQ(benchBody->plainEvaluator, &RigEval_PlayerBodyBench) << "player " << players;
        EXPECT_EQ(benchBody->model, node->set->bench.GetBodyModel());
        // The folder's medium body holds the medium rig's bones and weights: its checked bind holds.
        if (node->set->court.bodyName == PLAYER_BODY_DEFAULT) {
            const auto* courtBody = static_cast<const NEW_MATHNODE_COMPUTER_GENSRC*>(node->set->court.bodyRig.holder);
            EXPECT_EQ(courtBody->plainEvaluator, &RigEval_PlayerBodyMid) << "player " << players;
            EXPECT_EQ(courtBody->model, node->set->court.GetBodyModel());
            ++midBodies;
        }
        EXPECT_NE(node->set->court.slots[PLAYER_SLOT_JERSEY].model, nullptr) << "his jersey scene";
        EXPECT_EQ(node->kind, PLAYER_KIND_HIDDEN) << "hidden until his first hand-over";
    }
    EXPECT_GT(players, 10);
    EXPECT_EQ(midBodies, players) << "the default detail draws the medium body";
    // One block: each node follows the last one's set and records, his set sized for his scenes
    // (no head scene in this folder: a smaller set).
    auto Up = [](uintptr_t v, uintptr_t a) { return (v + a - 1) / a * a; };
    PLAYER_RENDER_NODE* previous = nullptr;
    for (PLAYER_RENDER_NODE* n = PlayerModels_FirstNode(); n != nullptr; previous = n, n = PlayerModels_NextNode(n)) {
        EXPECT_EQ(n->set->court.slots[PLAYER_SLOT_HEAD].model, nullptr);
        if (previous == nullptr) continue;
        const uintptr_t set = reinterpret_cast<uintptr_t>(previous->set);
        EXPECT_EQ(set, Up(reinterpret_cast<uintptr_t>(previous) + sizeof(PLAYER_RENDER_NODE), previous->set->alignment));
        const uintptr_t sweat = Up(set + previous->set->size, 4);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(previous->sweat), sweat);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(n), Up(sweat + sizeof(SWEAT_STATE), 16) + sizeof(SWEAT_DROPLETS) + 48)
            << "the next node right behind";
    }

    const uint32_t primitives = HostGfx_GetPrimitiveCount(Gfx_GetDevice()->device);
    DrawOneFrame();

    // The ten on court: each added his court shadow with his own world joints, and his body
    // shows his jersey's material bound to his side's uniform texture.
    // The frame's casters wait in the floor shadows for the next frame's shadow stage.
    std::vector<const void*> shadows;
    const FLOORSCO_STATE* casters = FloorSCO_GetState();
    for (int32_t i = 0; i < casters->instanceCount; ++i)
        if (casters->instances[i].type == PLAYER_SHADOW_COURT) shadows.push_back(casters->instances[i].bones);
    std::map<int32_t, TEXTURE_RECORD*> sideTexture;
    int32_t onCourt = 0;
    for (COURT_ACTOR* a = Actor_GetOnCourtPlayers(); a != nullptr; a = Actor_NextInKindList(a)) {
        GAME_PLAYER* p = PlayerOf(a);
        ASSERT_NE(p, nullptr);
        ++onCourt;
        EXPECT_EQ(std::count(shadows.begin(), shadows.end(), a->jointMatrices), 1) << "player " << onCourt << " at his place";
        PLAYER_RENDER_NODE* node = PlayerData_GetRenderNode(p);
        EXPECT_EQ(node->worldJoints, a->jointMatrices);
        MODEL_INSTANCE* body = node->set->court.GetBodyModel();
        SCENE_NODE* bodyNode = &body->nodes[0];
        EXPECT_EQ(bodyNode->boneMatrices[0].m[3][0], a->jointMatrices[0].m[3][0]) << "his body stands where he does";
        EXPECT_EQ(bodyNode->boneMatrices[0].m[3][2], a->jointMatrices[0].m[3][2]);
        // The frame ran his medium rig: its spine base and upper arms, scaled by the holder to his
        // size, stand over him.
        const auto* rig = static_cast<const NEW_MATHNODE_COMPUTER_GENSRC*>(node->set->court.bodyRig.holder);
        ASSERT_GT(rig->scale, 0.0f);
        EXPECT_EQ(rig->armed, 0) << "armed and run in the frame";
        for (uint32_t b : {25u, 81u, 52u, 116u}) {
            const float* row0 = bodyNode->boneMatrices[b].m[0];
            EXPECT_NEAR(std::sqrt(row0[0] * row0[0] + row0[1] * row0[1] + row0[2] * row0[2]), rig->scale, 2e-3f * rig->scale)
                << "bone " << b << " of player " << onCourt;
            const float dx = bodyNode->boneMatrices[b].m[3][0] - a->jointMatrices[0].m[3][0];
            const float dz = bodyNode->boneMatrices[b].m[3][2] - a->jointMatrices[0].m[3][2];
            EXPECT_LT(std::sqrt(dx * dx + dz * dz), 100.0f) << "bone " << b << " beside player " << onCourt;
        }
        MATERIAL* jersey = Find(body, PlayerItem_GetName(p, 1));
        ASSERT_NE(jersey, nullptr);
        EXPECT_EQ(jersey->layerMask, 0xFFFFFFFFu) << "his jersey's material is shown";
        TEXTURE_RECORD* uniform = SlotTexture(jersey, "MaterialColorSampler");
        EXPECT_NE(uniform, nullptr) << "bound from his side's uniform";
        const int32_t side = PlayerLook_Side(&p->copy);
        if (sideTexture.count(side) == 0) sideTexture[side] = uniform;
        EXPECT_EQ(uniform, sideTexture[side]) << "one uniform a side";
        int32_t shownPieces = 0;
        for (uint32_t i = 0; i < Actor_MaterialCount(body); ++i) {
            const MATERIAL* m = Actor_MaterialAt(body, i);
            shownPieces += m->layerMask != 0 && m->effectHash == jersey->effectHash ? 1 : 0;
        }
        EXPECT_EQ(shownPieces, 2) << "only his jersey and shorts of the body's uniform pieces";
        // The folder's leg colour of his skin tone.
        MATERIAL* legs = Find(body, PLAYER_MAT_LEGS);
        ASSERT_NE(legs, nullptr);
        char toned[24];
        std::snprintf(toned, sizeof toned, "legs_%02d_color", PlayerLook_SkinTone(&p->copy));
        EXPECT_EQ(SlotTexture(legs, "SkinColorSampler"), Actor_FindTexture(0, Hash_Narrow(toned)));
        EXPECT_NE(SlotTexture(legs, "SkinColorSampler"), nullptr);
    }
    EXPECT_EQ(onCourt, 10);
    for (PLAYER_RENDER_NODE* n = PlayerModels_FirstNode(); n != nullptr; n = PlayerModels_NextNode(n)) {
        const bool court = n->set->court.culled == 0 && std::count(shadows.begin(), shadows.end(), n->worldJoints) == 1;
        if (court) {
            EXPECT_LT(n->sortKey, 3.4028235e38f) << "the prepare pass keyed him by his distance";
        }
    }
    EXPECT_EQ(shadows.size(), 10u);
    ASSERT_EQ(sideTexture.size(), 2u);
    EXPECT_NE(sideTexture[0], sideTexture[1]) << "the two teams wear different uniforms";
    for (PLAYER_RENDER_NODE* n = PlayerModels_FirstNode(); n != nullptr; n = PlayerModels_NextNode(n))
        EXPECT_EQ(n->kind, PLAYER_KIND_HIDDEN) << "the end of the frame hides every node until it is fed again";

    // The device drew their triangles: a frame with the ten hidden draws fewer.
    HostGfxDevice* device = Gfx_GetDevice()->device;
    const uint32_t shown = HostGfx_GetPrimitiveCount(device) - primitives;
    for (COURT_ACTOR* a = Actor_GetOnCourtPlayers(); a != nullptr; a = Actor_NextInKindList(a)) Actor_Hide(a);
    const uint32_t before = HostGfx_GetPrimitiveCount(device);
    DrawOneFrame(false);
    const uint32_t hidden = HostGfx_GetPrimitiveCount(device) - before;
    int32_t courtCasters = 0;
    for (int32_t i = 0; i < casters->instanceCount; ++i) courtCasters += casters->instances[i].type == PLAYER_SHADOW_COURT ? 1 : 0;
    EXPECT_EQ(courtCasters, 0) << "nobody handed over, nobody drawn";
    EXPECT_GT(shown, hidden);

    // The unload tears the players' models down: the list is empty and nobody keeps a node.
    Game_Unload();
    EXPECT_EQ(PlayerModels_GetLevel(), 0);
    EXPECT_EQ(PlayerModels_FirstNode(), nullptr);
    GAMEDATA_PLAYER_ITERATOR all;
    for (GAME_PLAYER* p = all.First(); p != nullptr; p = all.Next()) EXPECT_EQ(PlayerData_GetRenderNode(p), nullptr);
}

// Everyone is posed at his own height: his gameplay joints (contacts, the ball, his reach) are
// scaled by his height over 185.42 cm at the root, and the draw stands his body on that root once,
// neither at the reference height nor at his scale twice.
TEST_F(PlayersInAGame, PlayersOfDifferentHeightsAreDrawnAtTheirOwnScales)
{
    // A tall man at home and a small one away, from the roster the game reads.
    for (int32_t t = 0; t < 2; ++t) {
        TEAM_RECORD* team = Roster_GetTeam(t);
        ASSERT_NE(team, nullptr);
        for (PLAYER_RECORD* r = RosterTeam_GetFirstPlayer(team); r != nullptr; r = RosterTeam_GetNextPlayer(team, r))
            r->height = t == 0 ? 215.0f : 170.0f;
    }
    ASSERT_NO_FATAL_FAILURE(StartGame());
    DrawOneFrame();
    auto Length = [](const float* row) { return std::sqrt(row[0] * row[0] + row[1] * row[1] + row[2] * row[2]); };
    int32_t seen[2] = {0, 0};
    for (COURT_ACTOR* a = Actor_GetOnCourtPlayers(); a != nullptr; a = Actor_NextInKindList(a)) {
        const float height = PlayerOf(a)->copy.height;
        ASSERT_TRUE(height == 215.0f || height == 170.0f) << height;
        const float scale = height / 185.42f;
        ++seen[height == 215.0f ? 0 : 1];
        MODEL_INSTANCE* body = PlayerData_GetRenderNode(PlayerOf(a))->set->court.GetBodyModel();
        ASSERT_NE(body, nullptr);
        const SCENE_NODE* n = &body->nodes[0];
        ASSERT_NE(n->boneMatrices, nullptr);
        EXPECT_NEAR(Length(n->boneMatrices[0].m[0]), scale, 1e-4f) << "his body's root at his height";
        EXPECT_NEAR(Length(n->boneMatrices[0].m[1]), scale, 1e-4f);
        EXPECT_NEAR(Length(a->jointMatrices[0].m[0]), scale, 1e-4f) << "his gameplay joints at his height";
        EXPECT_EQ(n->boneMatrices[0].m[3][0], a->jointMatrices[0].m[3][0]) << "where he stands";
    }
    EXPECT_GT(seen[0], 0);
    EXPECT_GT(seen[1], 0);
}

// Every bone of a drawn body holds a sound matrix every frame, whether the pose, the rig or nobody
// drives it: a bone left at the world's origin streaks its skin across the court to the middle,
// and one scaled again each frame by his size grows until it tears his skin apart.
TEST_F(PlayersInAGame, EveryBoneOfADrawnBodyStaysAtHisSizeBesideHimFrameAfterFrame)
{
    for (int32_t t = 0; t < 2; ++t) {
        TEAM_RECORD* team = Roster_GetTeam(t);
        ASSERT_NE(team, nullptr);
        for (PLAYER_RECORD* r = RosterTeam_GetFirstPlayer(team); r != nullptr; r = RosterTeam_GetNextPlayer(team, r))
            r->height = t == 0 ? 215.0f : 170.0f;
    }
    ASSERT_NO_FATAL_FAILURE(StartGame());
    auto Length = [](const float* row) { return std::sqrt(row[0] * row[0] + row[1] * row[1] + row[2] * row[2]); };
    for (int32_t frame = 0; frame < 40; ++frame) {
        DrawOneFrame();
        if (frame % 13 != 12) continue;
        int32_t bodies = 0;
        for (COURT_ACTOR* a = Actor_GetOnCourtPlayers(); a != nullptr; a = Actor_NextInKindList(a)) {
            const float scale = PlayerOf(a)->copy.height / 185.42f;
            MODEL_INSTANCE* body = PlayerData_GetRenderNode(PlayerOf(a))->set->court.GetBodyModel();
            ASSERT_NE(body, nullptr);
            const SCENE_NODE* n = &body->nodes[0];
            ASSERT_NE(n->boneMatrices, nullptr);
            const float* root = a->jointMatrices[0].m[3];
            for (uint32_t b = 0; b < Skeleton_GetBoneCount(n->mesh); ++b) {
                const MATRIX4& m = n->boneMatrices[b];
                ASSERT_EQ(m.m[3][3], 1.0f) << "bone " << b << " of player " << bodies << " in frame " << frame;
                // A muscle's frame stretches along its aim toward what it follows; nothing more.
                for (int32_t r = 0; r < 3; ++r) {
                    ASSERT_GT(Length(m.m[r]), 0.1f * scale) << "bone " << b << " row " << r << " in frame " << frame;
                    ASSERT_LT(Length(m.m[r]), 4.0f * scale) << "bone " << b << " row " << r << " in frame " << frame;
                }
                const float dx = m.m[3][0] - root[0], dz = m.m[3][2] - root[2];
                ASSERT_LT(std::sqrt(dx * dx + dz * dz), 150.0f) << "bone " << b << " beside player " << bodies;
            }
            ++bodies;
        }
        EXPECT_EQ(bodies, 10);
    }
}

// The folder's bodies carry texture coordinates, so the textures their materials bind are read
// across the body rather than at one texel.
TEST_F(PlayersInAGame, TheBodiesTheGameLoadsCarryTextureCoordinates)
{
    ASSERT_NO_FATAL_FAILURE(StartGame());
    GAMEDATA_PLAYER_ITERATOR it;
    GAME_PLAYER* p = it.First();
    ASSERT_NE(p, nullptr);
    for (MODEL_INSTANCE* m : {PlayerData_GetRenderNode(p)->set->court.GetBodyModel(), PlayerData_GetRenderNode(p)->set->bench.GetBodyModel()}) {
        ASSERT_NE(m, nullptr);
        const SKELETON* mesh = m->nodes[0].mesh;
        ASSERT_NE(mesh, nullptr);
        const VERTEX_DECLARATION& d = mesh->declaration;
        const VERTEX_ELEMENT* tex = nullptr;
        for (uint32_t i = 0; i < d.count; ++i)
            if (d.elements[i].usageHash == USAGE_TEXCOORD) tex = &d.elements[i];
        ASSERT_NE(tex, nullptr) << "a texture coordinate element";
        EXPECT_EQ(Element_Offset(tex), 24u) << "behind the colour";
    }
}

// The captured frame: every player the game camera sees stands on the floor at his place, his
// jersey's pixels in his uniform's colour at his chest, and none of the court is in one colour
// from the clear (the frame is not left black).
TEST_F(PlayersInAGame, TheCapturedFrameShowsThePlayersInTheirUniformsWhereTheyStand)
{
    ASSERT_NO_FATAL_FAILURE(StartGame());
    DrawOneFrame();
    HostGfxDevice* device = Gfx_GetDevice()->device;
    const HostGfxFrame* frame = HostGfx_GetFrame(device);
    ASSERT_NE(frame, nullptr);
    ASSERT_EQ(frame->width, 1280u);
    ASSERT_EQ(frame->height, 720u);
    const MATRIX4* vp = View_GetViewProjection(Game_GetView());
    // A world point's pixel; false when behind the eye or outside the frame's margin.
    auto PixelOf = [&](const float* p, int32_t* x, int32_t* y) {
        float c[4];
        for (int32_t k = 0; k < 4; ++k) c[k] = p[0] * vp->m[0][k] + p[1] * vp->m[1][k] + p[2] * vp->m[2][k] + vp->m[3][k];
        if (!(c[3] > 0.0f)) return false;
        *x = static_cast<int32_t>((c[0] / c[3] + 1.0f) * 0.5f * static_cast<float>(frame->width));
        *y = static_cast<int32_t>((1.0f - c[1] / c[3]) * 0.5f * static_cast<float>(frame->height));
        return *x >= 4 && *y >= 4 && *x < static_cast<int32_t>(frame->width) - 4 && *y < static_cast<int32_t>(frame->height) - 4;
    };
    // Whether a pixel of the colour lies within two of (x, y).
    auto Near = [&](int32_t x, int32_t y, uint32_t colour) {
        for (int32_t dy = -2; dy <= 2; ++dy)
            for (int32_t dx = -2; dx <= 2; ++dx)
                if ((HostGfx_GetFramePixel(device, static_cast<uint32_t>(x + dx), static_cast<uint32_t>(y + dy)) & 0xFFFFFFu) ==
                    (colour & 0xFFFFFFu))
                    return true;
        return false;
    };
    int32_t seen = 0;
    for (COURT_ACTOR* a = Actor_GetOnCourtPlayers(); a != nullptr; a = Actor_NextInKindList(a)) {
        GAME_PLAYER* p = PlayerOf(a);
        ASSERT_NE(p, nullptr);
        MODEL_INSTANCE* body = PlayerData_GetRenderNode(p)->set->court.GetBodyModel();
        const MATRIX4* bones = body->nodes[0].boneMatrices;
        // His toes on the floor under him, his chest above his place.
        for (int32_t toe : {5, 11}) EXPECT_NEAR(bones[toe].m[3][1], 0.0f, 1.0f) << "his feet meet the floor";
        const float* chest = bones[9].m[3];
        EXPECT_NEAR(chest[0], a->jointMatrices[0].m[3][0], 30.0f);
        EXPECT_NEAR(chest[2], a->jointMatrices[0].m[3][2], 30.0f);
        EXPECT_GT(chest[1], 100.0f);
        int32_t x = 0, y = 0;
        if (!PixelOf(chest, &x, &y)) continue;
        ++seen;
        TEXTURE_RECORD* uniform = SlotTexture(Find(body, PlayerItem_GetName(p, 1)), "MaterialColorSampler");
        ASSERT_NE(uniform, nullptr);
        // His side's uniform texture as its team archive was written.
        const int32_t side = PlayerLook_Side(&p->copy);
        const uint32_t colour =
            PlayerWriter_UniformTextureColour(PlayerWriter_UniformColour(side == 0 ? "home101.iff" : "away102.iff"), uniform->nameHash);
        ASSERT_NE(colour, 0u);
        EXPECT_TRUE(Near(x, y, colour)) << "his jersey shows in his uniform's colour at his chest, pixel " << x << "," << y;
        int32_t fx = 0, fy = 0;
        const float floor[3] = {a->jointMatrices[0].m[3][0], 0.0f, a->jointMatrices[0].m[3][2]};
        if (PixelOf(floor, &fx, &fy)) {
            EXPECT_GT(fy, y) << "he stands above the floor point of his place";
        }
    }
    EXPECT_GE(seen, 5) << "the camera sees a side at least";
}

// The arena's lights reach the players: a script's game light instructions (the director's actions
// 458 and 459, called through its table as a script's instruction calls them) turn a blue spot on
// at the court centre, the house lights dim round it, and the next captured frame of the running
// game shows every player the camera sees darker at his chest than the frame before it; a player
// under the spot is tinted blue.
TEST_F(PlayersInAGame, TheDirectorsDimmedArenaLightsDarkenThePlayersInTheCapturedFrame)
{
    ASSERT_NO_FATAL_FAILURE(StartGame());
    HostGfxDevice* device = Gfx_GetDevice()->device;
    // The chest pixels of the players in view, by actor.
    auto Chests = [&] {
        std::map<COURT_ACTOR*, uint32_t> seen;
        const HostGfxFrame* frame = HostGfx_GetFrame(device);
        const MATRIX4* vp = View_GetViewProjection(Game_GetView());
        if (frame == nullptr) return seen;
        for (COURT_ACTOR* a = Actor_GetOnCourtPlayers(); a != nullptr; a = Actor_NextInKindList(a)) {
            MODEL_INSTANCE* body = PlayerData_GetRenderNode(PlayerOf(a))->set->court.GetBodyModel();
            const float* p = body->nodes[0].boneMatrices[9].m[3];
            float c[4];
            for (int32_t k = 0; k < 4; ++k) c[k] = p[0] * vp->m[0][k] + p[1] * vp->m[1][k] + p[2] * vp->m[2][k] + vp->m[3][k];
            if (!(c[3] > 0.0f)) continue;
            const int32_t x = static_cast<int32_t>((c[0] / c[3] + 1.0f) * 0.5f * static_cast<float>(frame->width));
            const int32_t y = static_cast<int32_t>((1.0f - c[1] / c[3]) * 0.5f * static_cast<float>(frame->height));
            if (x < 4 || y < 4 || x >= static_cast<int32_t>(frame->width) - 4 || y >= static_cast<int32_t>(frame->height) - 4) continue;
            seen[a] = HostGfx_GetFramePixel(device, static_cast<uint32_t>(x), static_cast<uint32_t>(y));
        }
        return seen;
    };
    auto Level = [](uint32_t c) { return (c >> 16 & 0xFFu) + (c >> 8 & 0xFFu) + (c & 0xFFu); };
    // Lit by the house lights alone.
    DrawOneFrame();
    DrawOneFrame();
    EXPECT_FLOAT_EQ(ArenaLight_GetState()->houseLevel, 1.0f);
    const std::map<COURT_ACTOR*, uint32_t> lit = Chests();
    ASSERT_GE(lit.size(), 5u) << "the camera sees a side at least";
    typedef void (*SET_COLOUR)(uint32_t, uint32_t, uint32_t);
    typedef void (*SET_INTENSITY)(float);
    reinterpret_cast<SET_COLOUR>(Director_GetFunction(458)->first)(0, 0, 255);
    reinterpret_cast<SET_INTENSITY>(Director_GetFunction(459)->first)(2.0f);
    DrawOneFrame();
    DrawOneFrame();
    EXPECT_FLOAT_EQ(ArenaLight_GetState()->houseLevel, ARENALIGHT_HOUSE_DIMMED) << "the house lights dim under the spot";
    const std::map<COURT_ACTOR*, uint32_t> dimmed = Chests();
    int32_t darker = 0, compared = 0;
    for (const auto& [actor, before] : lit) {
        const auto after = dimmed.find(actor);
        if (after == dimmed.end()) continue;
        ++compared;
        darker += Level(after->second) * 10 < Level(before) * 8 ? 1 : 0;
        // The house's white mixed with the blue spot: blue leads where red and green do not.
        const float share[3] = {static_cast<float>(after->second >> 16 & 0xFFu) / std::max(1.0f, static_cast<float>(before >> 16 & 0xFFu)),
                                static_cast<float>(after->second >> 8 & 0xFFu) / std::max(1.0f, static_cast<float>(before >> 8 & 0xFFu)),
                                static_cast<float>(after->second & 0xFFu) / std::max(1.0f, static_cast<float>(before & 0xFFu))};
        if (std::fabs(actor->jointMatrices[0].m[3][0]) < 150.0f && std::fabs(actor->jointMatrices[0].m[3][2]) < 150.0f) {
            EXPECT_GT(share[2], share[0]) << "a player under the spot is tinted by its blue";
        }
    }
    EXPECT_GE(compared, 5);
    EXPECT_GE(darker, compared - 1) << "the players the camera sees are darker under the dimmed house lights";
    ArenaLight_Reset();
}

// Heads: the away side's players are made created players, whose heads are the shared ones of
// the game data; the court model holds the high head at the middle detail and the bench model
// the low one, the frame shows the head's face over his shoulders, and a roster player whose art
// archive the loader has not brought keeps the body's own head.
TEST_F(PlayersInAGame, CreatedPlayersWearTheSharedHeadsOfTheGameDataAndTheFrameShowsTheirFaces)
{
    ASSERT_NO_FATAL_FAILURE(MakeTheAwaySideCreated());
    ASSERT_NO_FATAL_FAILURE(StartGame());
    DrawOneFrame();
    HostGfxDevice* device = Gfx_GetDevice()->device;
    const HostGfxFrame* frame = HostGfx_GetFrame(device);
    const MATRIX4* vp = View_GetViewProjection(Game_GetView());
    auto SceneName = [](MODEL_INSTANCE* m) { return m != nullptr ? m->nameHash : 0u; };
    // The skin shader modulates the face's vertex colour by its skin colour texel (the head the
    // build queue composed from his tone's base) and by the skin tile's texel, channel by channel;
    // the device stores the product rounded to a byte.
    const uint32_t tile = PeopleWriter_GlobalTextureColour(Hash_Narrow("skin_color"));
    ASSERT_NE(tile, 0u);
    auto Channel = [](uint32_t c, int32_t shift) { return static_cast<float>((c >> shift) & 0xFFu) / 255.0f; };
    uint32_t face = 0;
    auto FaceOf = [&](uint32_t skin) {
        face = 0;
        for (int32_t shift : {0, 8, 16}) {
            const float v = Channel(PLAYER_WRITER_FACE_COLOUR, shift) * Channel(skin, shift) * Channel(tile, shift) * 255.0f + 0.5f;
            face |= static_cast<uint32_t>(v) << shift;
        }
    };
    auto IsFace = [&](uint32_t pixel) {
        for (int32_t shift : {0, 8, 16})
            if (std::abs(static_cast<int32_t>((pixel >> shift) & 0xFFu) - static_cast<int32_t>((face >> shift) & 0xFFu)) > 1) return false;
        return true;
    };
    int32_t created = 0, faces = 0;
    for (COURT_ACTOR* a = Actor_GetOnCourtPlayers(); a != nullptr; a = Actor_NextInKindList(a)) {
        GAME_PLAYER* p = PlayerOf(a);
        ASSERT_NE(p, nullptr);
        PLAYER_MODEL_SET* set = PlayerData_GetRenderNode(p)->set;
        MODEL_INSTANCE* head = set->court.slots[PLAYER_SLOT_HEAD].model;
        if (!PlayerLook_IsCreated(&p->copy)) {
            EXPECT_EQ(head, nullptr) << "a roster player's art archive is not loaded here";
            continue;
        }
        ++created;
        ASSERT_NE(head, nullptr) << "his court head";
        EXPECT_EQ(SceneName(head), Hash_Narrow("playercreate_hihead"));
        // The court head runs the face rig over the head's own pool: the frame wrote his face
        // output (no face channels here, so every face control is 0: outputs 0 to 2 are their
        // offsets clamped, 3 to 7 are 0) and placed the rig's look bone, at his size, over his torso.
        const auto* faceRig = static_cast<const NEW_MATHNODE_COMPUTER_GENSRC*>(set->court.headRig.holder);
        EXPECT_EQ(faceRig->modelEvaluator, &RigEval_PlayerFace) << "the face rig passed its check against the head";
        EXPECT_EQ(faceRig->model, head);
        EXPECT_EQ(faceRig->armed, 0) << "armed and run in the frame";
        const FACE_OUTPUT* output = PlayerData_GetRenderNode(p)->faceOutput;
        ASSERT_NE(output, nullptr);
        const RIG_FACE_OUTPUT_TABLE& table = RIG_FACE_OUTPUTS;
        for (int32_t i = 0; i < 8; ++i) {
            const float sum = i < 3 ? table.offsetSum[i] : 0.0f;
            EXPECT_FLOAT_EQ(output->values[i], std::min(std::max(sum, table.lower[i]), table.upper[i])) << "face output " << i;
        }
        for (int32_t i = 8; i < PLAYER_FACE_OUTPUT_FLOATS; ++i) EXPECT_TRUE(std::isfinite(output->values[i])) << "face output " << i;
        const MATRIX4& look = head->nodes[0].boneMatrices[105];
        const float lookSize = std::sqrt(look.m[0][0] * look.m[0][0] + look.m[0][1] * look.m[0][1] + look.m[0][2] * look.m[0][2]);
        EXPECT_NEAR(lookSize, faceRig->scale, 2e-3f * faceRig->scale) << "the holder scaled the look bone";
        const MATRIX4& torso = head->nodes[0].boneMatrices[25];
        EXPECT_NEAR(look.m[3][0], torso.m[3][0], 20.0f * faceRig->scale);
        EXPECT_GT(look.m[3][1], torso.m[3][1] + 30.0f * faceRig->scale) << "the look bone at his head, over his torso";
        EXPECT_EQ(SceneName(set->bench.slots[PLAYERMODEL_BENCH::HEAD].model), Hash_Narrow("playercreate_lohead"));
        MATERIAL* skin = Find(head, PLAYER_MAT_FACE);
        ASSERT_NE(skin, nullptr);
        TEXTURE_RECORD* composed = SlotTexture(skin, "SkinColorSampler");
        ASSERT_NE(composed, nullptr) << "his composed head";
        EXPECT_EQ(composed, Composer_GetDisplayTexture(&p->loader->composer, COMPOSER_HEAD));
        const uint32_t skinColour = CreatePartsWriter_SkinColour(PlayerLook_SkinTone(&p->copy));
        EXPECT_EQ(Texture_ReadTexelRaw(composed, 300, 300, 0, 0, 0), skinColour) << "his face, tinted to his tone";
        EXPECT_EQ(Texture_ReadTexelRaw(composed, 300, CREATE_PARTS_BASE_SIZE - 1, 0, 0, 0), skinColour) << "his tone's band";
        FaceOf(skinColour);
        // His chest: his tone's base with the tattoo composited at its place; his hair: his colour's style.
        TEXTURE_RECORD* chest = Composer_GetDisplayTexture(&p->loader->composer, COMPOSER_CHEST);
        ASSERT_NE(chest, nullptr);
        const int32_t half = CREATE_PARTS_TATTOO_SIZE / 2;
        EXPECT_EQ(Texture_ReadTexelRaw(chest, 60 + half, 80 + half, 0, 0, 0), CreatePartsWriter_TattooColour(2));
        // The composite over a clear texel keeps the base within its rounding.
        auto Near = [](uint32_t a, uint32_t b) {
            for (int32_t shift : {0, 8, 16, 24})
                if (std::abs(static_cast<int32_t>((a >> shift) & 0xFFu) - static_cast<int32_t>((b >> shift) & 0xFFu)) > 1) return false;
            return true;
        };
        EXPECT_TRUE(Near(Texture_ReadTexelRaw(chest, 60, 80, 0, 0, 0), skinColour)) << "the tattoo's clear corner";
        EXPECT_EQ(Texture_ReadTexelRaw(chest, 330 + half, 80 + half, 0, 0, 0), skinColour) << "no second shoulder tattoo";
        TEXTURE_RECORD* hair = Composer_GetDisplayTexture(&p->loader->composer, COMPOSER_HAIR);
        ASSERT_NE(hair, nullptr);
        const int32_t style = PlayerLook_HairStyle(&p->copy);
        EXPECT_EQ(Texture_ReadTexelRaw(hair, 1, 1, 0, 0, 0),
                  CreatePartsWriter_HairColour(PlayerLook_HairColour(&p->copy), style == 21 ? 0 : style));
        EXPECT_EQ(SlotTexture(skin, "SkinTileColorSampler"), Actor_FindTexture(0, Hash_Narrow("skin_color")));
        // The head is skinned with his joints: its head bone stands over his shoulders.
        const float* top = head->nodes[0].boneMatrices[15].m[3];
        EXPECT_NEAR(top[0], a->jointMatrices[0].m[3][0], 30.0f);
        EXPECT_GT(top[1], 150.0f);
        float c[4];
        for (int32_t k = 0; k < 4; ++k) c[k] = top[0] * vp->m[0][k] + (top[1] + 8.0f) * vp->m[1][k] + top[2] * vp->m[2][k] + vp->m[3][k];
        if (!(c[3] > 0.0f)) continue;
        const int32_t x = static_cast<int32_t>((c[0] / c[3] + 1.0f) * 0.5f * static_cast<float>(frame->width));
        const int32_t y = static_cast<int32_t>((1.0f - c[1] / c[3]) * 0.5f * static_cast<float>(frame->height));
        if (x < 3 || y < 3 || x >= static_cast<int32_t>(frame->width) - 3 || y >= static_cast<int32_t>(frame->height) - 3) continue;
        bool found = false;
        for (int32_t dy = -3; dy <= 3 && !found; ++dy)
            for (int32_t dx = -3; dx <= 3 && !found; ++dx)
                found = IsFace(HostGfx_GetFramePixel(device, static_cast<uint32_t>(x + dx), static_cast<uint32_t>(y + dy)));
        EXPECT_TRUE(found) << "his face at " << x << "," << y;
        faces += found ? 1 : 0;
    }
    EXPECT_EQ(created, 5);
    EXPECT_EQ(faces, 5) << "the camera sees the away side";

    // A new look with a strong mode-4 byte: the build queue makes his face again from the face
    // data set, the mode's blocks standing out of his tone where its image differs from 127.
    GAME_PLAYER* p = nullptr;
    for (COURT_ACTOR* a = Actor_GetOnCourtPlayers(); a != nullptr && p == nullptr; a = Actor_NextInKindList(a))
        if (PlayerLook_IsCreated(&PlayerOf(a)->copy)) p = PlayerOf(a);
    ASSERT_NE(p, nullptr);
    static PLAYER_RECORD look;
    look = p->copy;
    look.arrays202[FACE_SYMMETRIC_SHAPES + 4] = 255;
    Composer_Refresh(&p->loader->composer, p, &look);
    PlayerLoader_FinishTextures();
    TEXTURE_RECORD* head = Composer_GetDisplayTexture(&p->loader->composer, COMPOSER_HEAD);
    ASSERT_NE(head, nullptr);
    const uint32_t tone = CreatePartsWriter_SkinColour(PlayerLook_SkinTone(&look));
    int32_t stepped = 0;
    for (int32_t x = 0; x < CREATE_PARTS_BASE_SIZE; x += 64) {
        const int32_t y = 40;
        const uint32_t texel = Texture_ReadTexelRaw(head, static_cast<uint32_t>(x), y, 0, 0, 0);
        if (CreatePartsWriter_FaceModeStep(4, x, y) == 0) {
            EXPECT_EQ(texel, tone) << "no difference at " << x;
        } else {
            EXPECT_NE(texel, tone) << "mode 4 at " << x;
            ++stepped;
        }
    }
    EXPECT_GT(stepped, 0);
}

// The player models' start loads the face entries' clips from the game data and maps each court
// head's face channels: a face's pose values reach the head's blend channels of those names.
TEST_F(PlayersInAGame, TheCourtHeadsMapTheFaceChannelsThatAFacesPoseDrives)
{
    ASSERT_NO_FATAL_FAILURE(MakeTheAwaySideCreated());
    ASSERT_NO_FATAL_FAILURE(StartGame());
    ASSERT_NE(FaceAnim_Entry(19), nullptr);
    ASSERT_NE(FaceAnim_Entry(19)->clip, nullptr) << "the game data's face clips";
    ASSERT_NE(FaceAnim_Entry(58)->clip, nullptr) << "entry 58 shares entry 44's clip";
    EXPECT_EQ(FaceAnim_Entry(67)->clip, nullptr) << "the announcers' clips load with the announcers";
    EXPECT_GE(FaceAnim_GetMapUseCount(), 5) << "the five created players' court heads";
    int32_t heads = 0;
    for (COURT_ACTOR* a = Actor_GetOnCourtPlayers(); a != nullptr; a = Actor_NextInKindList(a)) {
        GAME_PLAYER* p = PlayerOf(a);
        ASSERT_NE(p, nullptr);
        PLAYER_MODEL_SET* set = PlayerData_GetRenderNode(p)->set;
        MODEL_INSTANCE* head = set->court.slots[PLAYER_SLOT_HEAD].model;
        if (head == nullptr) continue;
        ++heads;
        float* weights = set->court.face.weights;
        ASSERT_NE(weights, nullptr) << "his head's channel weights";
        const SKELETON* mesh = head->nodes[0].mesh;
        ASSERT_NE(mesh, nullptr);
        for (int32_t k = 0; k < FACE_SKELETON_CHANNELS; ++k) {
            const int32_t at = FaceAnim_GetMapIndex(k);
            ASSERT_GE(at, 0) << "channel " << k;
            ASSERT_LT(static_cast<uint32_t>(at), mesh->morphTargetCount);
            EXPECT_EQ(mesh->morphTargets[at].nameHash, FACE_SKELETON_CHANNEL_NAMES[k]) << "channel " << k;
        }
        // A one-shot expression half-way: its pose values land on the head's channels.
        FACE_STATE face;
        FaceState_Reset(&face);
        ASSERT_EQ(FaceState_Start(&face, 19, nullptr, nullptr, 0.0f), 1);
        FACE_BLOCK block{};
        FaceState_Update(&face, nullptr, 0.25f, &block);
        ASSERT_GT(block.pose[6], 0.1f);
        FaceState_Apply(&block, weights);
        EXPECT_EQ(weights[FaceAnim_GetMapIndex(6)], block.pose[6]);
        FaceState_Apply(nullptr, weights);
        EXPECT_EQ(weights[FaceAnim_GetMapIndex(6)], 0.0f);
    }
    EXPECT_EQ(heads, 5);
}

// The draw pass over fed nodes: a hidden head leaves the body drawn; a culled player (out of the
// view) runs his rigs, casts his shadow and submits his cloth jobs but draws nothing; code 5, the
// cloth alone, draws nothing. Each frame feeds the ten on court as the gameplay's hand-over does,
// changed, and runs the player passes the scene draw runs, through the game camera's view.
TEST_F(PlayersInAGame, AHiddenHeadKeepsTheBodyACulledPlayerDrawsNothingButRunsHisWorkAndClothOnlyDrawsNothing)
{
    TEAM_RECORD* away = Roster_GetTeam(1);
    ASSERT_NE(away, nullptr);
    for (PLAYER_RECORD* r = RosterTeam_GetFirstPlayer(away); r != nullptr; r = RosterTeam_GetNextPlayer(away, r)) {
        r->word120 |= 4u;  // created: heads to hide
        r->extension = nullptr;
    }
    ASSERT_NO_FATAL_FAILURE(StartGame());
    DrawOneFrame();
    View_InstallSceneHooks();  // the view's sphere test, as the program installs it
    HostGfxDevice* device = Gfx_GetDevice()->device;
    alignas(16) static MATRIX4 farJoints[10][ACTOR_JOINTS];
    // The primitives the players' passes draw in one frame.
    auto PlayersFrame = [&](auto change, const std::vector<int32_t>& passes) {
        Gfx_WaitForPusher();
        Gfx_BeginFrame();
        CAMERA_VIEW saved;
        View_GetCurrent(&saved);
        Game_ApplyView(Camera_GetView());
        int32_t i = 0;
        for (COURT_ACTOR* a = Actor_GetOnCourtPlayers(); a != nullptr && i < 10; a = Actor_NextInKindList(a), ++i) {
            PLAYER_DRAW_REQUEST request;
            Gameplay_FillDrawRequest(a, 0, &request);
            PLAYER_RENDER_STATE state;
            Gameplay_MakeRenderState(&request, 0.0f, &state);
            change(&state, farJoints[i]);
            PlayerModel_Update(PlayerOf(a), &state);
        }
        const uint32_t before = HostGfx_GetPrimitiveCount(device);
        for (int32_t pass : passes) Player_DrawPass(pass);
        View_Apply(&saved);
        Gfx_EndFrame();
        GFX_DEVICE* g = Gfx_GetDevice();
        for (int32_t k = 0; k < g->slotCount; ++k) FrameSlot_Wait(&g->slots[k], 0);
        Gfx_WaitForPusher();
        return HostGfx_GetPrimitiveCount(device) - before;
    };
    const std::vector<int32_t> draw = {2, 1, 6};
    const uint32_t shown = PlayersFrame([](PLAYER_RENDER_STATE*, MATRIX4*) {}, draw);
    const uint32_t headless = PlayersFrame([](PLAYER_RENDER_STATE* s, MATRIX4*) { s->hideHead = 1; }, draw);
    EXPECT_GT(shown, 0u);
    EXPECT_LT(headless, shown) << "the created players' heads are not drawn";
    EXPECT_GT(headless, 0u) << "their bodies are";
    const int32_t casters = FloorSCO_GetState()->addedByType[PLAYER_SHADOW_COURT];
    const uint32_t culled = PlayersFrame(
        [](PLAYER_RENDER_STATE* s, MATRIX4* far) {
            // His joints far below the floor: the view test culls him.
            std::memcpy(far, s->worldJoints, sizeof(MATRIX4) * ACTOR_JOINTS);
            for (int32_t k = 0; k < ACTOR_JOINTS; ++k) far[k].m[3][1] -= 1.0e6f;
            s->worldJoints = far;
        },
        draw);
    EXPECT_EQ(culled, 0u) << "culled players draw nothing";
    EXPECT_EQ(FloorSCO_GetState()->addedByType[PLAYER_SHADOW_COURT] - casters, 10) << "each still casts his shadow";
    int32_t seen = 0;
    for (COURT_ACTOR* a = Actor_GetOnCourtPlayers(); a != nullptr; a = Actor_NextInKindList(a)) {
        PLAYER_MODEL_SET* set = PlayerData_GetRenderNode(PlayerOf(a))->set;
        ++seen;
        EXPECT_EQ(set->court.culled, 1);
        const auto* body = static_cast<const NEW_MATHNODE_COMPUTER_GENSRC*>(set->court.bodyRig.holder);
        EXPECT_GT(body->scale, 0.0f) << "his body rig was armed";
        EXPECT_EQ(body->armed, 0) << "and run";
    }
    EXPECT_EQ(seen, 10);
    EXPECT_EQ(PlayersFrame([](PLAYER_RENDER_STATE*, MATRIX4*) {}, {2, 5, 6}), 0u) << "code 5 draws nothing";
    SceneNode_SetViewHooks(nullptr);
}

// An appearance change on a made slot keeps the slot's storage: a scene that needs more than the
// slot was sized for is refused and the old clone stays; the same scene is cloned again in place.
TEST_F(PlayersInAGame, AMadeSlotRefusesASceneBiggerThanItWasSizedFor)
{
    ASSERT_NO_FATAL_FAILURE(StartGame());
    COURT_ACTOR* a = Actor_GetOnCourtPlayers();
    ASSERT_NE(a, nullptr);
    GAME_PLAYER* p = PlayerOf(a);
    PLAYERMODEL_FLOOR& court = PlayerData_GetRenderNode(p)->set->court;
    PLAYER_MODEL_SLOT& jersey = court.slots[PLAYER_SLOT_JERSEY];
    ASSERT_EQ(jersey.made, 1);
    MODEL_INSTANCE* before = jersey.model;
    const NAME_HASH name = before->nameHash;
    const uint32_t size = jersey.size;
    court.SetModel(PLAYER_SLOT_JERSEY, PlayerModel_FindBodyScene(), 0);
    EXPECT_EQ(jersey.model, before) << "the body scene does not fit the jersey's storage";
    EXPECT_EQ(jersey.model->nameHash, name);
    EXPECT_EQ(jersey.size, size);
    auto* same = static_cast<MODEL_INSTANCE*>(Actor_FindModel(0, PlayerItem_GetName(p, 1)));  // his jersey scene
    ASSERT_NE(same, nullptr);
    court.SetModel(PLAYER_SLOT_JERSEY, same, 0);
    EXPECT_EQ(jersey.model, before) << "made again in the same storage";
    EXPECT_EQ(jersey.made, 1);
    EXPECT_EQ(jersey.model->nameHash, name);
    DrawOneFrame();  // the remade clone draws
}

// At player detail 1 the court model wears the low head on the lower-detail body; only the scene
// named "lohead" is cloned in the bench column's mode, so a created player's low head, named
// otherwise, starts from the court column's block.
TEST_F(PlayersInAGame, AtDetailOneTheCourtModelWearsTheLowHead)
{
    TEAM_RECORD* away = Roster_GetTeam(1);
    ASSERT_NE(away, nullptr);
    for (PLAYER_RECORD* r = RosterTeam_GetFirstPlayer(away); r != nullptr; r = RosterTeam_GetNextPlayer(away, r)) {
        r->word120 |= 4u;  // created
        r->extension = nullptr;
    }
    Settings_SetValue(PLAYER_DETAIL_SETTING, 1);
    ASSERT_NO_FATAL_FAILURE(StartGame());
    int32_t created = 0;
    for (COURT_ACTOR* a = Actor_GetOnCourtPlayers(); a != nullptr; a = Actor_NextInKindList(a)) {
        GAME_PLAYER* p = PlayerOf(a);
        ASSERT_NE(p, nullptr);
        if (!PlayerLook_IsCreated(&p->copy)) continue;
        ++created;
        PLAYER_MODEL_SET* set = PlayerData_GetRenderNode(p)->set;
        MODEL_INSTANCE* head = set->court.slots[PLAYER_SLOT_HEAD].model;
        ASSERT_NE(head, nullptr);
        EXPECT_EQ(head->nameHash, Hash_Narrow("playercreate_lohead"));
        EXPECT_EQ(set->court.GetBodyModel()->nameHash, static_cast<MODEL_INSTANCE*>(Actor_FindModel(0, PLAYER_BODY_LOW))->nameHash);
        MATERIAL* face = Find(head, PLAYER_MAT_FACE);
        ASSERT_NE(face, nullptr);
        EXPECT_EQ(face->effect, PlayerInstance_SharedBlock(0, 1, PLAYER_SLOT_HEAD, 0x8D685712u, PLAYER_MAT_FACE)->effect);
    }
    EXPECT_EQ(created, 5);
    DrawOneFrame();
}

// The clones of a family start from the program's block of their column, built from the loaded
// player scenes: a created player's court face (a head scene's material) takes the court body's
// skin effect, his bench face the bench body's, each keeping his own name and textures; the
// unload lets the blocks go.
TEST_F(PlayersInAGame, EachFamilysClonesStartFromTheProgramsSharedBlockOfTheirColumn)
{
    TEAM_RECORD* away = Roster_GetTeam(1);
    ASSERT_NE(away, nullptr);
    for (PLAYER_RECORD* r = RosterTeam_GetFirstPlayer(away); r != nullptr; r = RosterTeam_GetNextPlayer(away, r)) {
        r->word120 |= 4u;  // created
        r->extension = nullptr;
    }
    ASSERT_NO_FATAL_FAILURE(StartGame());
    constexpr uint32_t kReplace = 0x8D685712u;
    MATERIAL* court = PlayerInstance_SharedBlock(0, 1, 3, kReplace, PLAYER_MAT_FACE);
    MATERIAL* bench = PlayerInstance_SharedBlock(1, 1, 3, kReplace, PLAYER_MAT_FACE);
    ASSERT_NE(court, nullptr);
    ASSERT_NE(bench, nullptr);
    EXPECT_NE(court, bench);
    EXPECT_EQ(court->effect, Scene_FindEntryById(PlayerModel_FindBodyScene(), PLAYER_MAT_CHEST)->effect);
    auto* benchBody = static_cast<MODEL_INSTANCE*>(Actor_FindModel(0, PLAYER_BODY_BENCH));
    ASSERT_NE(benchBody, nullptr);
    EXPECT_EQ(bench->effect, Scene_FindEntryById(benchBody, PLAYER_MAT_CHEST)->effect);
    auto* head = static_cast<MODEL_INSTANCE*>(Actor_FindModel(0, Hash_Narrow("playercreate_hihead")));
    ASSERT_NE(head, nullptr);
    const EFFECT* ownFace = Scene_FindEntryById(head, PLAYER_MAT_FACE)->effect;
    EXPECT_NE(ownFace, court->effect) << "the head scene's face has an effect of its own";
    int32_t created = 0;
    for (COURT_ACTOR* a = Actor_GetOnCourtPlayers(); a != nullptr; a = Actor_NextInKindList(a)) {
        GAME_PLAYER* p = PlayerOf(a);
        ASSERT_NE(p, nullptr);
        if (!PlayerLook_IsCreated(&p->copy)) continue;
        ++created;
        PLAYER_MODEL_SET* set = PlayerData_GetRenderNode(p)->set;
        MATERIAL* face = Find(set->court.slots[PLAYER_SLOT_HEAD].model, PLAYER_MAT_FACE);
        ASSERT_NE(face, nullptr) << "his face keeps its name";
        EXPECT_EQ(face->effect, court->effect) << "his court face starts from the court block";
        EXPECT_NE(face->data, court->data) << "over data of its own";
        EXPECT_EQ(SlotTexture(face, "SkinTileColorSampler"), Actor_FindTexture(0, Hash_Narrow("skin_color")));
        MATERIAL* benchFace = Find(set->bench.slots[PLAYERMODEL_BENCH::HEAD].model, PLAYER_MAT_FACE);
        ASSERT_NE(benchFace, nullptr);
        EXPECT_EQ(benchFace->effect, bench->effect) << "his bench face starts from the bench block";
        MATERIAL* jersey = Find(set->court.slots[PLAYER_SLOT_JERSEY].model, PLAYER_MAT_JERSEY);
        ASSERT_NE(jersey, nullptr);
        EXPECT_EQ(jersey->effect, PlayerInstance_SharedBlock(0, 1, 1, kReplace, PLAYER_MAT_JERSEY)->effect);
    }
    EXPECT_EQ(created, 5);
    Game_Unload();
    EXPECT_EQ(PlayerInstance_SharedBlock(0, 1, 3, kReplace, PLAYER_MAT_FACE), nullptr) << "the blocks went with the players";
}

// The sweat droplets: the set-up made the droplet material and marked its two switches; a burst
// drawn in a frame writes the material for its style, turns on that style's pass alone and draws
// its droplets as points.
TEST_F(PlayersInAGame, ABurstOfSweatDrawsItsDropletsThroughTheProgramsDropletMaterial)
{
    Prim_Init();  // the immediate-mode primitives, as the program starts them
    ASSERT_NO_FATAL_FAILURE(StartGame());
    MATERIAL* m = SweatDroplets_GetMaterial();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->nameHash, 0x643748CAu);
    for (NAME_HASH name : {0x588C2A49u, 0x7822D8EAu}) {
        MATERIAL_PARAM_HANDLE param, note;
        ASSERT_EQ(Material_FindParamEntry(m, &param, name), 1);
        ASSERT_EQ(MaterialParam_FindAnnotation(param, &note, 0xBC847CBCu), 1);
        int32_t value = 0;
        MaterialParam_GetInt(note, &value);
        EXPECT_EQ(static_cast<uint32_t>(value), 0x8CA7B8BCu) << "set when the players' droplets were set up";
    }
    COURT_ACTOR* a = Actor_GetOnCourtPlayers();
    ASSERT_NE(a, nullptr);
    SWEAT_DROPLETS* d = PlayerData_GetRenderNode(PlayerOf(a))->droplets;
    ASSERT_NE(d, nullptr);
    const VECTOR4 head{a->jointMatrices[0].m[3][0], 190.0f, a->jointMatrices[0].m[3][2], 1.0f};
    const VECTOR4 velocity{45.0f, 0.0f, 0.0f, 0.0f};
    HostGfxDevice* device = Gfx_GetDevice()->device;
    struct CASE {
        int32_t style;
        float phase;
        int32_t drawn;
        NAME_HASH on, off;
    };
    for (const CASE& c : {CASE{0, 1.0f, 100, 0x7822D8EAu, 0x588C2A49u}, CASE{1, 0.5f, 100, 0x588C2A49u, 0x7822D8EAu}}) {
        SweatDroplets_Update(d, 1, c.style, c.phase, &head, &velocity, 0.5f);
        Gfx_WaitForPusher();
        Gfx_BeginFrame();
        EXPECT_EQ(SweatDroplets_Draw(d), c.drawn);
        const uint32_t before = HostGfx_GetPrimitiveCount(device);
        Gfx_EndFrame();
        GFX_DEVICE* g = Gfx_GetDevice();
        for (int32_t i = 0; i < g->slotCount; ++i) FrameSlot_Wait(&g->slots[i], 0);
        Gfx_WaitForPusher();
        EXPECT_EQ(HostGfx_GetPrimitiveCount(device) - before, static_cast<uint32_t>(c.drawn)) << "style " << c.style;
        const PASS* pass = static_cast<const PASS*>(Material_FindPass(m, Hash_Narrow("droplets"), c.on).record);
        const PASS* other = static_cast<const PASS*>(Material_FindPass(m, Hash_Narrow("droplets"), c.off).record);
        ASSERT_NE(pass, nullptr);
        ASSERT_NE(other, nullptr);
        EXPECT_EQ(Pass_GetInstance(m, pass)->mask, 0xFFFFFFFFu) << "the style's pass draws";
        EXPECT_EQ(Pass_GetInstance(m, other)->mask, 0u);
        float radii[4] = {};
        MaterialParam_GetFloats(Material_FindParam(m, Hash_Narrow("RadiiSteps")), radii, 4);
        EXPECT_FLOAT_EQ(radii[0], c.style ? 0.25f : 0.05f);
    }
    Prim_Shutdown();
}

// A roster player's heads come from his own art archive, the part of his loader that holds it:
// the player writer's archive loaded under that part's name gives both heads and his face
// texture; without the part nothing is found, though the archive is loaded.
TEST_F(PlayersInAGame, ARosterPlayersHeadsAreTheScenesOfHisOwnArtArchive)
{
    const std::string path = tmp / "png000.iff";
    ASSERT_TRUE(Archive_SaveFile(path, PlayerWriter_HeadArchive(4000)));
    const NAME_HASH package = Hash_Narrow("PLYRTEST");
    ZQSTATICCONTEXT context;
    const std::u16string wide(path.begin(), path.end());
    ASSERT_NE(Resource_LoadContext(Resource_GetGlobal(), &context, package, wide.c_str(), 0, nullptr, nullptr, nullptr, 0,
                                   u"art archive", 1),
              0);
    PLAYERLOADER_GAME loader;
    GAME_PLAYER player{};
    player.loader = &loader;
    uint32_t flags = 7;
    EXPECT_EQ(PlayerModel_FindHighHead(&player, &flags), nullptr) << "no art part: no head";
    EXPECT_EQ(PlayerModel_FindLowHead(&player), nullptr);
    loader.parts.contexts[2] = package;
    loader.bound = 1;  // only a loaded loader's scopes are searched
    MODEL_INSTANCE* high = PlayerModel_FindHighHead(&player, &flags);
    ASSERT_NE(high, nullptr);
    EXPECT_EQ(high->nameHash, Hash_Narrow("hihead"));
    EXPECT_EQ(flags, 0u) << "a roster player's high head clones without the created head's flags";
    MODEL_INSTANCE* low = PlayerModel_FindLowHead(&player);
    ASSERT_NE(low, nullptr);
    EXPECT_EQ(low->nameHash, Hash_Narrow("lohead"));
    EXPECT_NE(Find(high, PLAYER_MAT_FACE), nullptr);
    EXPECT_NE(Find(low, PLAYER_MAT_EYE), nullptr);
    EXPECT_NE(PlayerLoader_FindResourceByHash(&loader, PLAYER_SCOPE_PLAYER, PLAYER_TEXTURE_TYPE, Hash_Narrow("face_color")), nullptr);
    Resource_UnloadRootContext(Resource_GetGlobal(), package);
    EXPECT_EQ(PlayerModel_FindLowHead(&player), nullptr) << "gone with its archive";
}

// Accessories: the away side's records give every player a left arm sleeve and a left wrist band;
// his court body shows the sleeve with the game data's sleeve textures and hides the band under
// it, and the home side's bodies show neither.
TEST_F(PlayersInAGame, TheBodiesShowTheAccessoriesTheRecordsNameWithTheirTextures)
{
    TEAM_RECORD* away = Roster_GetTeam(1);
    ASSERT_NE(away, nullptr);
    for (PLAYER_RECORD* r = RosterTeam_GetFirstPlayer(away); r != nullptr; r = RosterTeam_GetNextPlayer(away, r))
        r->word128 = (r->word128 & ~(0x1Fu | 7u << 24)) | 6u | 1u << 24;  // left wrist 6, left arm 1
    ASSERT_NO_FATAL_FAILURE(StartGame());
    constexpr NAME_HASH kSleeve = 0x65AC4A22u, kBand = 0x5E1C27E8u;
    int32_t sleeves = 0;
    for (COURT_ACTOR* a = Actor_GetOnCourtPlayers(); a != nullptr; a = Actor_NextInKindList(a)) {
        GAME_PLAYER* p = PlayerOf(a);
        ASSERT_NE(p, nullptr);
        MODEL_INSTANCE* body = PlayerData_GetRenderNode(p)->set->court.GetBodyModel();
        MATERIAL* sleeve = Find(body, kSleeve);
        MATERIAL* band = Find(body, kBand);
        ASSERT_NE(sleeve, nullptr);
        ASSERT_NE(band, nullptr);
        EXPECT_EQ(band->layerMask, 0u) << "no band shows";
        if (PlayerLook_Side(&p->copy) == 0) {
            EXPECT_EQ(sleeve->layerMask, 0u) << "the home side wears no sleeve";
            continue;
        }
        ++sleeves;
        EXPECT_EQ(sleeve->layerMask, 0xFFFFFFFFu) << "his sleeve shows";
        EXPECT_EQ(SlotTexture(sleeve, "ColorSampler"), Actor_FindTexture(0, Hash_Narrow("armitem_01")));
        EXPECT_NE(SlotTexture(sleeve, "ColorSampler"), nullptr);
        EXPECT_EQ(SlotTexture(sleeve, "NormalSampler"), Actor_FindTexture(0, Hash_Narrow("armitem_01_n")));
    }
    EXPECT_EQ(sleeves, 5);

    // The game's build marked the items in a game: a refresh applies them again, so a home
    // player whose record gains a sleeve shows it.
    EXPECT_EQ(PlayerItems_InGame(), 1);
    GAME_PLAYER* home = nullptr;
    for (COURT_ACTOR* a = Actor_GetOnCourtPlayers(); a != nullptr && home == nullptr; a = Actor_NextInKindList(a))
        if (PlayerLook_Side(&PlayerOf(a)->copy) == 0) home = PlayerOf(a);
    ASSERT_NE(home, nullptr);
    home->copy.word128 = (home->copy.word128 & ~(7u << 24)) | 1u << 24;
    MATERIAL* homeSleeve = Find(PlayerData_GetRenderNode(home)->set->court.GetBodyModel(), kSleeve);
    ASSERT_NE(homeSleeve, nullptr);
    EXPECT_EQ(homeSleeve->layerMask, 0u);
    PlayerItems_Refresh();
    EXPECT_EQ(homeSleeve->layerMask, 0xFFFFFFFFu) << "his new sleeve shows after the refresh";
}

// An edit screen's new look for a shown away player: his loader hands it on through the build
// queue's next frame, his record is copied in with his side kept, and his body shows the sleeve the new record names.
TEST_F(PlayersInAGame, AChangedAppearanceKeepsHisSideAndDressesHisBodyAgain)
{
    ASSERT_NO_FATAL_FAILURE(StartGame());
    GAME_PLAYER* away = nullptr;
    for (COURT_ACTOR* a = Actor_GetOnCourtPlayers(); a != nullptr && away == nullptr; a = Actor_NextInKindList(a))
        if (PlayerLook_Side(&PlayerOf(a)->copy) == 1) away = PlayerOf(a);
    ASSERT_NE(away, nullptr);
    MATERIAL* sleeve = Find(PlayerData_GetRenderNode(away)->set->court.GetBodyModel(), 0x65AC4A22u);
    ASSERT_NE(sleeve, nullptr);
    EXPECT_EQ(sleeve->layerMask, 0u);
    PLAYER_RECORD look = away->copy;
    look.word32 &= ~static_cast<uint32_t>(GAME_PLAYER_SIDE_MASK);  // a record of its own says home
    look.word128 = (look.word128 & ~(7u << 24)) | 1u << 24;         // and a left arm sleeve
    PlayerData_ChangeAppearance(away, &look);
    EXPECT_NE(away->copy.word128, look.word128) << "the look waits for the build queue's frame";
    Lib_Update();
    EXPECT_EQ(away->copy.word128, look.word128) << "the new record is his";
    EXPECT_EQ(PlayerLook_Side(&away->copy), 1) << "the game's side stays";
    EXPECT_NE(away->copy.word32 & static_cast<uint32_t>(GAME_PLAYER_GAME_COPY), 0u);
    EXPECT_EQ(sleeve->layerMask, 0xFFFFFFFFu) << "his body shows the new sleeve";
}

// New shoes for a shown player through the game: the new pair loads into his loader's second shoe
// slot while the first pair stays on screen, his look waits for it, and then his body's shoes
// wear the new pair's texture while the first pair is kept until the slot is used again.
TEST_F(PlayersInAGame, NewShoesLoadBehindTheShownPairAndReachTheBodyWithTheLook)
{
    ASSERT_NO_FATAL_FAILURE(StartGame());
    GAME_PLAYER* away = nullptr;
    for (COURT_ACTOR* a = Actor_GetOnCourtPlayers(); a != nullptr && away == nullptr; a = Actor_NextInKindList(a))
        if (PlayerLook_Side(&PlayerOf(a)->copy) == 1) away = PlayerOf(a);
    ASSERT_NE(away, nullptr);
    auto* loader = static_cast<PLAYERLOADER_GAME*>(away->loader);
    ASSERT_EQ(loader->shoeStates[0], PLAYERLOADER_SHOE_CURRENT) << "his signature pair from the game's load";
    EXPECT_EQ(std::u16string(loader->ShoeSlot(0)->fileName).substr(0, 10), u"pshoewhite");
    MATERIAL* shoe = Find(PlayerData_GetRenderNode(away)->set->court.GetBodyModel(), PLAYER_MAT_SHOE);
    ASSERT_NE(shoe, nullptr);
    EXPECT_EQ(SlotTexture(shoe, "ColorSampler"), nullptr) << "the signature pair of this folder has no texture";

    PLAYER_RECORD look = away->copy;
    ShoeCatalog_SetShoe(&look, 1, 0, 2);  // the catalogue's line 1, first model, third colourway
    PlayerData_ChangeAppearance(away, &look);
    EXPECT_EQ(loader->shoeStates[1], PLAYERLOADER_SHOE_LOADING);
    EXPECT_EQ(loader->shoeStates[0], PLAYERLOADER_SHOE_CURRENT) << "the shown pair stays while the new one loads";
    EXPECT_NE(ShoeCatalog_GetColour(&away->copy), 2) << "the look waits for its shoes";
    for (int32_t i = 0; i < 50 && ShoeCatalog_GetColour(&away->copy) != 2; ++i) {
        Loading_WaitIdle(Loading_GetManager());
        Lib_Update();
    }
    EXPECT_EQ(std::u16string(loader->ShoeSlot(1)->fileName), u"shoe_100_02.iff");
    EXPECT_EQ(loader->shoeStates[1], PLAYERLOADER_SHOE_CURRENT);
    EXPECT_EQ(loader->shoeStates[0], PLAYERLOADER_SHOE_SUPERSEDED);
    EXPECT_EQ(std::u16string(PlayerLoader_GetScopeName(loader, PLAYER_SCOPE_SHOES)), std::u16string(loader->ShoeSlot(1)->contextName));
    ASSERT_EQ(ShoeCatalog_GetColour(&away->copy), 2) << "the look is his once his shoes are there";
    TEXTURE_RECORD* pair = PlayerTexture_Find(away, PLAYER_SCOPE_SHOES, "shoe_color");
    ASSERT_NE(pair, nullptr);
    EXPECT_EQ(SlotTexture(shoe, "ColorSampler"), pair) << "his body wears the new pair";
}

// The sweat pass through the game's draw: the first frame clears every player's maps; each update
// moves the four most due players' maps half way toward their production maps times the
// intensity (0.1 before tip-off), inside the production map's own corner of the map only, and
// keeps the receivers' mask in the map's alpha (drawn by the skin's texture coordinates into that
// corner); and the frame still goes on into the back buffer.
TEST_F(PlayersInAGame, TheSweatPassClearsTheMapsAndMovesTheMostDueTowardTheirProductionMaps)
{
    Prim_Init();  // the sweat quad is an immediate-mode primitive, as the program starts them
    ASSERT_NO_FATAL_FAILURE(StartGame());
    ASSERT_NE(Sweat_GetPassMaterial(), nullptr);
    // One texel's red (or other) byte of a map, read back from the device.
    auto Texel = [](TEXTURE_RECORD* map, uint32_t x, uint32_t y, uint32_t byte = 2) {
        auto* texture = static_cast<HostGfxTexture*>(DeviceObject_Get(&map->slot));
        const int32_t held = Gfx_AcquireDevice();
        HostGfxDevice* device = Gfx_GetDevice()->device;
        HostGfxSurface* level = nullptr;
        HostGfxSurface* back = nullptr;
        HostGfxLockedRect r{};
        int32_t v = -1;
        if (texture != nullptr && HostGfx_TextureGetSurfaceLevel(texture, 0, &level) == HOSTGFX_OK &&
            HostGfx_CreateOffscreenPlainSurface(device, map->width, map->height, HOSTGFX_FMT_A8R8G8B8, HOSTGFX_POOL_SYSTEMMEM, &back) ==
                HOSTGFX_OK &&
            HostGfx_GetRenderTargetData(device, level, back) == HOSTGFX_OK &&
            HostGfx_SurfaceLockRect(back, &r, nullptr, HOSTGFX_LOCK_READONLY) == HOSTGFX_OK) {
            v = static_cast<const uint8_t*>(r.bits)[y * r.pitch + x * 4 + byte];
            HostGfx_SurfaceUnlockRect(back);
        }
        if (back != nullptr) HostGfx_Release(back);
        if (level != nullptr) HostGfx_Release(level);
        if (held == 0) Gfx_ReleaseDevice();
        return v;
    };
    // One byte of every texel of a map, row by row.
    auto Plane = [&](TEXTURE_RECORD* map, uint32_t byte) {
        std::vector<uint8_t> out(256 * 256, 0x55);
        auto* texture = static_cast<HostGfxTexture*>(DeviceObject_Get(&map->slot));
        const int32_t held = Gfx_AcquireDevice();
        HostGfxDevice* device = Gfx_GetDevice()->device;
        HostGfxSurface* level = nullptr;
        HostGfxSurface* back = nullptr;
        HostGfxLockedRect r{};
        if (texture != nullptr && map->width == 256 && map->height == 256 &&
            HostGfx_TextureGetSurfaceLevel(texture, 0, &level) == HOSTGFX_OK &&
            HostGfx_CreateOffscreenPlainSurface(device, 256, 256, HOSTGFX_FMT_A8R8G8B8, HOSTGFX_POOL_SYSTEMMEM, &back) == HOSTGFX_OK &&
            HostGfx_GetRenderTargetData(device, level, back) == HOSTGFX_OK &&
            HostGfx_SurfaceLockRect(back, &r, nullptr, HOSTGFX_LOCK_READONLY) == HOSTGFX_OK) {
            for (uint32_t y = 0; y < 256; ++y)
                for (uint32_t x = 0; x < 256; ++x) out[y * 256 + x] = static_cast<const uint8_t*>(r.bits)[y * r.pitch + x * 4 + byte];
            HostGfx_SurfaceUnlockRect(back);
        }
        if (back != nullptr) HostGfx_Release(back);
        if (level != nullptr) HostGfx_Release(level);
        if (held == 0) Gfx_ReleaseDevice();
        return out;
    };
    const std::vector<SWEAT_STATE*> states = SweatStates();
    ASSERT_EQ(states.size(), 10u);
    const auto Undue = [&] { NoSweatDue(states); };
    for (SWEAT_STATE* s : states) {
        ASSERT_NE(s, nullptr);
        ASSERT_NE(s->headMap, nullptr);
        ASSERT_NE(s->bodyMap, nullptr);
        EXPECT_EQ(s->initialised, 0);
    }
    DrawOneFrameAfter(true, Undue);  // the maps' device objects are made as they are first drawn into
    for (SWEAT_STATE* s : states) {
        ASSERT_NO_FATAL_FAILURE(SoakMap(s->headMap));
        ASSERT_NO_FATAL_FAILURE(SoakMap(s->bodyMap));
        EXPECT_EQ(Texel(s->bodyMap, 100, 100), 0xFF);
        s->initialised = 0;  // as a player just shown
    }
    DrawOneFrameAfter(true, Undue);
    for (SWEAT_STATE* s : states) {
        EXPECT_EQ(s->initialised, 1);
        // Cleared, then the head updated once.
        EXPECT_NEAR(Texel(s->headMap, 10, 10), std::lround(0x90 * 0.1 * 0.5), 1);
        EXPECT_EQ(Texel(s->bodyMap, 100, 100), 0);
        EXPECT_EQ(Texel(s->headMap, 10, 10, 3), 0) << "a dry map marks no receivers yet";
    }
    // The first four are the most due: only they are updated.
    DrawOneFrameAfter(true, [&] {
        for (size_t i = 0; i < states.size(); ++i) states[i]->sinceUpdate = i < 4 ? 1.0f + 0.1f * static_cast<float>(i) : 0.0f;
    });
    // Each update goes half way to the production map's grey times 0.1: a head with hair 0x90, a body 0xB0.
    const int32_t head = static_cast<int32_t>(std::lround(0x90 * 0.1 * 0.75)), body = static_cast<int32_t>(std::lround(0xB0 * 0.1 * 0.5));
    for (size_t i = 0; i < states.size(); ++i) {
        SWEAT_STATE* s = states[i];
        ASSERT_EQ(s->hasHair, 1);
        EXPECT_FLOAT_EQ(Sweat_Intensity(s), 0.1f);
        if (i < 4) {
            EXPECT_NEAR(Texel(s->headMap, 10, 10), head, 1) << "player " << i;
            EXPECT_NEAR(Texel(s->bodyMap, 100, 100), body, 1) << "player " << i;
            EXPECT_EQ(Texel(s->headMap, 200, 200), 0) << "past the head's hundred texels nothing is produced";
            EXPECT_EQ(Texel(s->bodyMap, 250, 250), 0) << "past the body's 240";
            // The chest's skin boxes mark their cells of the body map's corner by their texture
            // coordinates (eighths of the texture scaled to the corner); these players have no head
            // models, so nothing marks their head maps.
            const std::vector<uint8_t> body = Plane(s->bodyMap, 3), head = Plane(s->headMap, 3);
            int32_t marked = 0, outside = 0, other = 0;
            for (uint32_t y = 0; y < 256; ++y)
                for (uint32_t x = 0; x < 256; ++x) {
                    const bool set = body[y * 256 + x] == 0xFF;
                    marked += set ? 1 : 0;
                    outside += set && (x >= 240 || y >= 240) ? 1 : 0;
                    other += !set && body[y * 256 + x] != 0 ? 1 : 0;
                }
            EXPECT_EQ(other, 0) << "a texel is marked or not";
            EXPECT_GT(marked, 900) << "player " << i << ": a chest box's cell at least";
            EXPECT_LT(marked, 240 * 240 / 2) << "the cells cover part of the corner";
            EXPECT_EQ(outside, 0) << "nothing past the body's 240";
            EXPECT_EQ(std::count(head.begin(), head.end(), uint8_t{0}), 256 * 256);
        } else {
            EXPECT_NEAR(Texel(s->headMap, 10, 10), std::lround(0x90 * 0.1 * 0.5), 1) << "player " << i << " waits";
            EXPECT_EQ(Texel(s->bodyMap, 100, 100), 0);
        }
    }
    // The next update of the first goes on from where his map is.
    DrawOneFrameAfter(true, [&] {
        for (size_t i = 0; i < states.size(); ++i) states[i]->sinceUpdate = i == 0 ? 1.0f : 0.0f;
    });
    EXPECT_NEAR(Texel(states[0]->headMap, 10, 10), std::lround(0x90 * 0.1 * 0.875), 1);
    // The scene drawn after the pass went into the back buffer, not into a sweat target.
    HostGfxDevice* device = Gfx_GetDevice()->device;
    const HostGfxFrame* frame = HostGfx_GetFrame(device);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->width, 1280u);
    const uint32_t clear = HostGfx_GetFramePixel(device, 0, 0);
    int32_t drawn = 0;
    for (uint32_t y = 0; y < frame->height; y += 2)
        for (uint32_t x = 0; x < frame->width; x += 2) drawn += HostGfx_GetFramePixel(device, x, y) != clear ? 1 : 0;
    EXPECT_GT(drawn, 500) << "the players show";
    Prim_Shutdown();
}

// The skin shows the sweat: the set-up bound every on-court player's maps, the drop texture and
// the map's dimensions to his skin materials; the same view drawn again with every map soaked
// lifts skin pixels toward white and darkens none.
TEST_F(PlayersInAGame, SoakedSweatMapsPutASheenOnThePlayersSkin)
{
    Prim_Init();
    ASSERT_NO_FATAL_FAILURE(StartGame());
    const std::vector<SWEAT_STATE*> states = SweatStates();
    ASSERT_EQ(states.size(), 10u);
    DrawOneFrameAfter(true, [&] { NoSweatDue(states); });  // the maps are made and cleared
    size_t i = 0;
    for (COURT_ACTOR* a = Actor_GetOnCourtPlayers(); a != nullptr; a = Actor_NextInKindList(a), ++i) {
        MODEL_INSTANCE* body = PlayerData_GetRenderNode(PlayerOf(a))->set->court.GetBodyModel();
        MATERIAL* chest = Find(body, PLAYER_MAT_CHEST);
        ASSERT_NE(chest, nullptr);
        EXPECT_EQ(SlotTexture(chest, "SweatAmountMap"), states[i]->bodyMap) << "player " << i;
        EXPECT_NE(SlotTexture(chest, "SweatDropSampler"), nullptr) << "the game data's drop texture";
        float dim[4] = {};
        ASSERT_TRUE(MaterialParam_GetFloats(Material_FindParam(chest, Hash_Narrow("SweatMapDimAndScale")), dim, 4));
        EXPECT_FLOAT_EQ(dim[0], 256.0f);
        EXPECT_FLOAT_EQ(dim[1], 240.0f);
        EXPECT_FLOAT_EQ(dim[2], 0.9375f);
        EXPECT_FLOAT_EQ(dim[3], 1.0f / 0.9375f);
    }
    HostGfxDevice* device = Gfx_GetDevice()->device;
    const auto Capture = [&] {
        const HostGfxFrame* frame = HostGfx_GetFrame(device);
        std::vector<uint32_t> pixels;
        for (uint32_t y = 0; frame != nullptr && y < frame->height; ++y)
            for (uint32_t x = 0; x < frame->width; ++x) pixels.push_back(HostGfx_GetFramePixel(device, x, y));
        return pixels;
    };
    DrawOneFrameAfter(false, [&] { NoSweatDue(states); });
    const std::vector<uint32_t> dry = Capture();
    // The pixels that another dry frame of the same view draws alike (the frame has a few that
    // change on their own).
    DrawOneFrameAfter(false, [&] { NoSweatDue(states); });
    const std::vector<uint32_t> again = Capture();
    ASSERT_EQ(again.size(), dry.size());
    for (SWEAT_STATE* s : states) {
        ASSERT_NO_FATAL_FAILURE(SoakMap(s->headMap));
        ASSERT_NO_FATAL_FAILURE(SoakMap(s->bodyMap));
    }
    DrawOneFrameAfter(false, [&] { NoSweatDue(states); });
    const std::vector<uint32_t> wet = Capture();
    ASSERT_EQ(wet.size(), dry.size());
    int32_t lighter = 0, darker = 0;
    for (size_t k = 0; k < wet.size(); ++k) {
        if (wet[k] == dry[k] || again[k] != dry[k]) continue;
        bool up = true, down = true;
        for (uint32_t shift : {0u, 8u, 16u}) {
            const uint32_t w = (wet[k] >> shift) & 0xFFu, d = (dry[k] >> shift) & 0xFFu;
            up = up && w >= d;
            down = down && w <= d;
        }
        lighter += up ? 1 : 0;
        darker += down && !up ? 1 : 0;
    }
    EXPECT_GT(lighter, 100) << "the players' skin shines";
    EXPECT_EQ(darker, 0);
    Prim_Shutdown();
}

// The live faces reach the heads: every on-court player's face runs his expressions from the game
// data's clips, his render node takes his face block from the hand-over, and the draw writes its
// pose values into his court head's channels.
TEST_F(PlayersInAGame, TheirLiveFacesPoseTheCourtHeadsThroughTheHandOver)
{
    ASSERT_NO_FATAL_FAILURE(MakeTheAwaySideCreated());
    ASSERT_NO_FATAL_FAILURE(StartGame());
    for (int32_t f = 0; f < 30; ++f) {
        Game_UpdateGameplay(1.0f / 60.0f);  // the game module's gameplay step
        DrawOneFrame(false);
    }
    int32_t heads = 0, posed = 0, running = 0;
    for (COURT_ACTOR* a = Actor_GetOnCourtPlayers(); a != nullptr; a = Actor_NextInKindList(a)) {
        const FACE_BLOCK* block = Expr_GetFaceBlock(a);
        ASSERT_NE(block, nullptr);
        PLAYER_RENDER_NODE* node = PlayerData_GetRenderNode(PlayerOf(a));
        EXPECT_EQ(node->faceRecord, reinterpret_cast<const float*>(block)) << "his hand-over names his face";
        running += Expr_GetRecord(a)->face->channels[1].entry >= 0 ? 1 : 0;
        PLAYER_MODEL_SET* set = node->set;
        if (set->court.slots[PLAYER_SLOT_HEAD].model == nullptr) continue;
        ++heads;
        const float* weights = set->court.face.weights;
        ASSERT_NE(weights, nullptr);
        bool moved = false;
        for (int32_t k = 0; k < FACE_SKELETON_CHANNELS; ++k) {
            EXPECT_EQ(weights[FaceAnim_GetMapIndex(k)], block->pose[k]) << "channel " << k;
            moved = moved || block->pose[k] != 0.0f;
        }
        posed += moved ? 1 : 0;
    }
    EXPECT_EQ(heads, 5);
    EXPECT_GT(running, 5) << "expressions run on the faces";
    EXPECT_GT(posed, 0) << "the clips move the faces";
}

}  // namespace

namespace {

// The score bug shows a club's logo and team colour; the players wear the same colour: each sample
// roster uniform, home and away, and each sample club's logo are written in the club's colour.
TEST(SampleClubColours, TheUniformsAndTheLogoOfASampleClubAreInItsColour)
{
    for (int32_t u = 0; u < SAMPLE_UNIFORMS; ++u) {
        const std::string name = "uniform" + std::to_string(u) + ".iff";
        EXPECT_EQ(PlayerWriter_UniformColour(name), 0xFF000000u | SampleClub_Colour(SampleUniform_TeamId(u))) << name;
    }
    for (int32_t id : {5, 15}) EXPECT_EQ(FrontEndWriter_TeamColour(static_cast<uint32_t>(id)), 0xFF000000u | SampleClub_Colour(id));
    EXPECT_NE(SampleClub_Colour(5), SampleClub_Colour(15)) << "the two sample clubs stand apart on court";
    EXPECT_EQ(FrontEndWriter_TeamColour(998), FrontEndWriter_Colour(998)) << "a number past the league keeps its own colour";
}

}  // namespace
