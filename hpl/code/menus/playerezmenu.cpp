/*
 * Keeps a set of up to five players that menu screens show as 3D models, and a separate camera
 * state for viewing them. PlayerEzMenu_LoadPlayers fills the player data and starts the uniform
 * loads, PlayerEzMenu_CreateRenderData then makes the cloth resources and puts the models up, and
 * from there a slot is posed first and drawn second. One slot index runs through g_set.slots,
 * g_set.handles, g_players, g_poses and the bits of g_set.rebuild. ModelPreview_DrawPose joins the
 * two halves: it samples a clip, turns it by the camera's rotation and passes it to the slot's
 * pose and draw.
 */
#include "hpl/code/menus/playerezmenu.h"

#include <cmath>
#include <cstring>

#include "basketball/code/director/lightmap.h"
#include "basketball/code/playercloth.h"
#include "basketball/code/playermodel.h"
#include "common/code/animation/anmsample.h"
#include "common/code/menus/menuinput.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/roster/teamrec.h"
#include "common/code/shell/loading.h"
#include "core/gameheap.h"
#include "core/heap.h"
#include "core/heapmutex.h"
#include "gfx/material.h"
#include "gfx/model.h"
#include "gfx/scenenode.h"
#include "gfx/texture.h"
#include "zqresource/context.h"
#include "basketball/code/playertextures.h"
#include "core/maths.h"

namespace {

constexpr uint32_t kAwayFlags = (1u << 3) | (1u << 4);  // in the player record's word at byte 32
constexpr uint32_t kButtonHigher = 0x400000u, kButtonLower = 0x800000u;
constexpr uint32_t kButtonZoomIn = 0x80u, kButtonZoomOut = 0x40u;
// Compared with x * x, so deflections up to about 0.22 either way are ignored.
constexpr float kStickDeadZone = 0.05f;  // of x squared
constexpr float kRotationPerCube = 10.0f;
// Added once per update for each input slot that holds the button; neither step is scaled by the
// frame time.
constexpr float kHeightStep = 5.0f, kZoomStep = 0.05f;
constexpr int32_t kInputSlots = 14;
const char16_t* const kNecklines[5] = {u"u", u"v", u"vtri", u"tri", u"wishbone"};
constexpr int32_t kDefaultNeckline = 1;

constexpr uint32_t kBodyBits = 3u << 5;  // in the player record's word at byte 112
constexpr int32_t kCourtPlacement = 3;
constexpr int32_t kQueueWaitRounds = 8;
// A full turn is 65536 units, so 90 degrees becomes 16384.
constexpr float kDegreesToAngle = 65536.0f / 360.0f;

// The piece kinds' uniform textures, by sampler: a top's, and a pair of shorts'.
const char* const kTopTextures[PLAYEREZMENU_PIECE_TEXTURES] = {"unif", "unifbump", "uniffab", "unifspec", "band0", "short"};
// The order matches PLAYEREZMENU_PIECE_SAMPLERS entry by entry. The last entry of each list is the
// main texture of the other garment: a top also takes "short", shorts also take "unif".
const char* const kShortsTextures[PLAYEREZMENU_PIECE_TEXTURES] = {"short", "shortbump", "shortfab", "shortspec", "band0", "unif"};
// Parallel to PLAYEREZMENU_PIECE_NAMES: entries 1 and 3 are the shorts and their back.
constexpr bool kPieceIsShorts[PLAYEREZMENU_UNIFORM_PIECES] = {false, true, false, true, false};

PLAYEREZMENU_SET g_set;

// The uniform contexts outlive the module's statics: a load still running when the program ends
// must not land in a destroyed context.
ZQSTATICCONTEXT* Contexts()
{
    // Allocated at the first call and never deleted, so the addresses handed to the loader stay
    // valid from one set to the next.
    static ZQSTATICCONTEXT* const contexts = new ZQSTATICCONTEXT[PLAYEREZMENU_UNIFORM_CONTEXTS];
    return contexts;
}
// Entries at or past g_set.count may still hold an earlier set's data, so reads go through the
// count.
GAME_PLAYER g_players[PLAYEREZMENU_SLOTS];
const TEAM_RECORD* g_teams[2];
// Index 0 is home and 1 away, as in g_teams. Both arrays only point at the roster's records, which
// must stay in place while the set is loaded, since a player change reads them again.
const UNIFORM_RECORD* g_uniforms[2];  // the sides' uniforms, null for none

// What a slot draws with when its caller poses it through the set.
struct SLOT_POSE {
    // PlayerEzMenu_PoseSlot stores the addresses of local and world in the state beside them, so a
    // SLOT_POSE must not be copied or moved once it is posed.
    alignas(16) MATRIX4 local[PLAYEREZMENU_JOINTS];
    alignas(16) MATRIX4 world[PLAYEREZMENU_JOINTS];
    PLAYER_RENDER_STATE state;
    int32_t posed;
};
SLOT_POSE g_poses[PLAYEREZMENU_SLOTS];

// The walk handed to PlayerModels_Setup and PlayerModels_Teardown. It reads g_set.count at each
// step, so the set must not be cleared before the teardown has run. A slot loaded with a null
// record is still visited, with an all-zero copy.
class SET_WALK final : public PLAYERGAMEDATA_ITERATOR {
public:
    GAME_PLAYER* First() override { return At(index_ = 0); }
    GAME_PLAYER* Next() override { return At(++index_); }

private:
    static GAME_PLAYER* At(int32_t i) { return i < g_set.count ? &g_players[i] : nullptr; }
    int32_t index_ = 0;
};

bool ValidSlot(int32_t slot) { return slot >= 0 && slot < g_set.count; }

// Reads 32 bits at a byte offset through memcpy, which needs no alignment. A null record reads as
// 0.
uint32_t Word(const PLAYER_RECORD* p, int32_t offset)
{
    uint32_t w = 0;
    if (p != nullptr) std::memcpy(&w, reinterpret_cast<const uint8_t*>(p) + offset, sizeof w);
    return w;
}

// The slot's player data: his record copied in with his side (bits 3-4 of the word at 32) and the
// game-copy bit, his side's team, the v-neck cut; no render node until the models are set up.
void FillPlayerData(GAME_PLAYER* g, PLAYER_RECORD* record, int32_t away)
{
    // Zeroed first so that a slot without a record keeps nothing of the player before him; the
    // early return below leaves the copy in this state, with team and neckline already set.
    std::memset(static_cast<void*>(&g->copy), 0, sizeof g->copy);
    g->rosterPlayer = record;
    g->renderNode = nullptr;
    g->extension = nullptr;
    g->loader = nullptr;
    for (void*& t : g->textures) t = nullptr;
    g->team = const_cast<TEAM_RECORD*>(g_teams[away ? 1 : 0]);
    g->uniformNumber = kDefaultNeckline;
    // As a game's player data: the uniform's cut word, its first byte the neckline.
    if (const UNIFORM_RECORD* u = g_uniforms[away ? 1 : 0]) std::memcpy(&g->uniformNumber, u->spare4, sizeof u->spare4);
    g->pending = 0;
    if (record == nullptr) return;
    std::memcpy(&g->copy, record, sizeof(PLAYER_RECORD));
    // The side field is cleared before it is written, so it ends as 0 or 1 whatever the record
    // held. The caller's choice of side wins over the record's own, and only the copy changes, not
    // the roster.
    g->copy.word32 = (g->copy.word32 & ~static_cast<uint32_t>(GAME_PLAYER_SIDE_MASK)) |
                     (static_cast<uint32_t>(away ? 1 : 0) << GAME_PLAYER_SIDE_SHIFT) | GAME_PLAYER_GAME_COPY;
}
MODELPREVIEW_PRESET g_builtIn[MODELPREVIEW_PRESETS];
MODELPREVIEW_STATE g_preview;

// Joins up to three parts into a buffer that must hold PLAYEREZMENU_NAME_CHARACTERS. Null parts
// are skipped, and text past 31 characters is cut so that the terminator always fits. For example
// "cloth_", "v" and ".iff" give "cloth_v.iff".
void Copy(char16_t* out, const char16_t* a, const char16_t* b = u"", const char16_t* c = u"")
{
    int32_t n = 0;
    for (const char16_t* part : {a, b, c}) {
        for (int32_t i = 0; part != nullptr && part[i] != 0 && n < PLAYEREZMENU_NAME_CHARACTERS - 1; ++i) out[n++] = part[i];
    }
    out[n] = 0;
}

// A team's first uniform of the kind (1 home, 0 away), null when it has none.
const UNIFORM_RECORD* TeamUniform(const TEAM_RECORD* team, int32_t home)
{
    // The count is checked first because entry 0 exists only when the team has a uniform of that
    // kind.
    if (team == nullptr || Roster_CountUniforms(home, team->teamNumber) <= 0) return nullptr;
    return Roster_GetNthUniform(home, team->teamNumber, 0);
}

// The uniform's archive, "uh999" without one.
const char16_t* UniformName(const UNIFORM_RECORD* u)
{
    return u != nullptr && u->strings[0] != nullptr && u->strings[0][0] != 0 ? u->strings[0] : u"uh999";
}

// The uniform's neckline cut; none, or a cut past the five (a roster's bad byte), is the v-neck.
const char16_t* Neckline(const UNIFORM_RECORD* u)
{
    const int32_t cut = u != nullptr ? u->spare4[0] : kDefaultNeckline;
    // A cut of 4 gives "wishbone"; a cut of 7 falls back to entry 1, "v".
    return kNecklines[cut >= 0 && cut < 5 ? cut : kDefaultNeckline];
}

// Needs g_uniforms to be set. The positions are fixed: PlayerEzMenu_IsContextInUse takes them as
// its argument, and PlayerEzMenu_ShowUniformPiece looks textures up under the names "HOME" and
// "AWAY". Both sides share the one "SHORTS" context, which is why there are seven and not eight.
void NameContexts()
{
    PLAYEREZMENU_CONTEXT* c = g_set.contexts;
    Copy(c[0].name, u"HOME");
    Copy(c[0].file, UniformName(g_uniforms[0]), u".iff");
    Copy(c[1].name, u"SHORTS");
    Copy(c[1].file, u"cloth_shorts.iff");
    Copy(c[2].name, u"HOME_NECK");
    Copy(c[2].file, u"cloth_", Neckline(g_uniforms[0]), u".iff");
    Copy(c[3].name, u"HOME_NECK_AO");
    Copy(c[3].file, u"ao_", Neckline(g_uniforms[0]), u".iff");
    Copy(c[4].name, u"AWAY");
    Copy(c[4].file, UniformName(g_uniforms[1]), u".iff");
    Copy(c[5].name, u"AWAY_NECK");
    Copy(c[5].file, u"cloth_", Neckline(g_uniforms[1]), u".iff");
    Copy(c[6].name, u"AWAY_NECK_AO");
    Copy(c[6].file, u"ao_", Neckline(g_uniforms[1]), u".iff");
}

// The set's own contexts, not whatever else goes by the same name (a game's loader has its "HOME").
void UnloadContexts()
{
    LOADING_THREAD* loading = Loading_GetManager();
    bool pending = false;
    for (int32_t i = 0; i < PLAYEREZMENU_UNIFORM_CONTEXTS; ++i) {
        ZQSTATICCONTEXT* c = &Contexts()[i];
        // Contexts that were never loaded are passed over, so this may run before the first load
        // or twice in a row.
        if (!Loading_IsContextInUse(loading, c)) continue;
        Loading_Unload(loading, c, nullptr, nullptr);
        pending = pending || Loading_IsContextInUse(loading, c);
    }
    // A load under way unloads when it completes: the contexts are free again only after that.
    if (pending) Loading_WaitIdle(loading);
}

void LoadContexts()
{
    LOADING_THREAD* loading = Loading_GetManager();
    for (int32_t i = 0; i < PLAYEREZMENU_UNIFORM_CONTEXTS; ++i) {
        const PLAYEREZMENU_CONTEXT& c = g_set.contexts[i];
        // Entry i of the names goes with context i, and the hash of the name becomes the key by
        // which resources in it are found.
        Loading_LoadStaticContext(loading, &Contexts()[i], Hash_Wide(c.name), c.file, nullptr, nullptr, nullptr, nullptr,
                                  nullptr, u"hpl/code/menus/playerezmenu", __LINE__);
    }
}

const MODELPREVIEW_PRESET& Preset()
{
    // Index 12 means the custom preset, so the table's own last entry is not read here. Without a
    // table the custom preset serves for every index.
    if (g_preview.preset == MODELPREVIEW_CUSTOM || g_preview.table == nullptr) return g_preview.custom;
    return g_preview.table[g_preview.preset];
}

// The slot's look from the player, his render model and side kept; the materials set up again
// when asked. The texture queue does not run while a slot's textures change.
void Reinit(PLAYER_RECORD* player, int32_t slot, bool reload)
{
    GAME_PLAYER* g = &g_players[slot];
    // FillPlayerData clears the render node, so it is held here and put back afterwards; losing it
    // would stop the slot from drawing.
    PLAYER_RENDER_NODE* node = g->renderNode;
    PlayerLoader_StopTextureQueue();
    g_set.slots[slot].player = player;
    // The side comes from the slot, not from the new record: a player put into an away slot wears
    // the away uniform.
    FillPlayerData(g, player, g_set.slots[slot].away);
    g->renderNode = node;
    if (reload) {
        // Runs after the copy is filled, because the materials are set up from the player data.
        // The rebuild bit is set as well, so that the slot's next draw also restarts the cloth.
        if (node != nullptr) ModelSet_ApplyMaterials(node->set, g);
        g_set.rebuild |= 1u << slot;
        g_set.dirty = 1;
    }
    PlayerLoader_StartTextureQueue();
}

void FreeRenderData()
{
    for (auto& slotHandles : g_set.handles) {
        // The handles lie inside the block, so they are released before the block is freed. With
        // no block there is nothing to release, and calling this on an empty set is harmless.
        if (g_set.block != nullptr) PlayerModel_ReleaseHandles(slotHandles);
        for (void*& h : slotHandles) h = nullptr;
    }
    if (g_set.block != nullptr) Main_GetGameHeap()->Free(g_set.block, nullptr, 0);
    g_set.block = nullptr;
    SET_WALK walk;
    // A game that put its models up over the set's and took them down took the set's with them.
    if (g_set.ownsModels && PlayerModels_GetLevel() == 1) PlayerModels_Teardown(&walk);
    // The nodes belonged to the models; a null node is what makes PlayerEzMenu_DrawSlot skip the
    // slot.
    for (GAME_PLAYER& g : g_players) g.renderNode = nullptr;
    g_set.ownsModels = 0;
}

}  // namespace

PLAYEREZMENU_SLOT* PlayerEzMenu_LoadPlayers(PLAYER_RECORD* const* players, int32_t count, const TEAM_RECORD* home,
                                            const TEAM_RECORD* away, int32_t noWait)
{
    // A refused list returns before anything is released, so the set already loaded stays as it
    // was. A count of 0 is accepted and still loads the contexts.
    if (players == nullptr || count < 0 || count > PLAYEREZMENU_SLOTS) return nullptr;
    // Must come before g_set is cleared: the release needs the old block, handles and count, and
    // the block would leak without them.
    PlayerEzMenu_Release();
    g_set = PLAYEREZMENU_SET{};
    for (SLOT_POSE& p : g_poses) p.posed = 0;
    g_teams[0] = home;
    g_teams[1] = away;
    g_uniforms[0] = TeamUniform(home, 1);
    g_uniforms[1] = TeamUniform(away, 0);
    // The same seven contexts serve each set, so the old loads have to be gone before the new ones
    // go into them.
    UnloadContexts();
    NameContexts();
    LoadContexts();
    for (int32_t i = 0; i < count; ++i) {
        uint32_t word = 0;
        if (players[i] != nullptr) std::memcpy(&word, reinterpret_cast<const uint8_t*>(players[i]) + 32, sizeof(word));
        // A null player leaves the word at 0 and so counts as home.
        g_set.slots[i] = PLAYEREZMENU_SLOT{players[i], (word & kAwayFlags) != 0 ? 1 : 0};
        FillPlayerData(&g_players[i], players[i], g_set.slots[i].away);
    }
    g_set.count = count;
    // With no-wait set, neither the loads nor the texture queue are looked after here: the queue
    // is not started, and the contexts may still be loading on return.
    if (!noWait) {
        LOADING_THREAD* loading = Loading_GetManager();
        Loading_WaitIdle(loading);
        PlayerLoader_StartTextureQueue();
        // A texture that cannot be built (its load failed) would hold the queue for ever: after a
        // few rounds of the loader the queue is stopped and the models show what they have.
        for (int32_t i = 0; i < kQueueWaitRounds && !PlayerLoader_IsTextureQueueEmpty(); ++i) {
            Loading_WaitIdle(loading);
            PlayerLoader_FinishTextures();  // the wait's frame runs what can run
        }
        if (!PlayerLoader_IsTextureQueueEmpty()) PlayerLoader_StopTextureQueue();
    }
    // Points into the static set, so the next load or unload changes what the caller sees through
    // it.
    return g_set.slots;
}

void PlayerEzMenu_CreateRenderData()
{
    // A second call without a release between would otherwise overwrite the only pointer to the
    // first block.
    if (g_set.active) PlayerEzMenu_Release();
    g_set.active = 1;
    // One bit for each loaded slot: three players give binary 111, five give 0x1F.
    g_set.rebuild = (1u << g_set.count) - 1u;
    g_set.dirty = g_set.rebuild != 0 ? 1 : 0;
    if (g_set.count <= 0) return;
    const PLAYER_HANDLE_LAYOUT layout = PlayerModel_GetHandleLayout(1);
    auto* block = static_cast<uint8_t*>(Main_GetGameHeap()->Alloc(layout.setSize * static_cast<uint32_t>(g_set.count),
                                                                  layout.alignment, HEAP_MODE_DEFAULT,
                                                                  u"hpl/code/menus/playerezmenu", __LINE__));
    g_set.block = block;
    for (int32_t i = 0; block != nullptr && i < g_set.count; ++i) {
        void* places[PLAYEREZMENU_HANDLES];
        // Slot i's part starts at i * setSize, and the layout's offsets place the three cloths
        // inside it. Slot 2's jersey lies at 2 * setSize + offsets[0].
        for (int32_t k = 0; k < PLAYEREZMENU_HANDLES; ++k) places[k] = block + static_cast<uint32_t>(i) * layout.setSize + layout.offsets[k];
        PlayerModel_CreateHandles(&g_players[i].copy, places, g_set.handles[i]);
    }
    // In a game its own models are up and the set's players draw through the game's actors.
    if (block != nullptr && PlayerModels_GetLevel() == 0) {
        SET_WALK walk;
        PlayerModels_Setup(&walk);
        // Remembered so that FreeRenderData takes down only models this set put up.
        g_set.ownsModels = 1;
    }
}

void PlayerEzMenu_PoseSlot(int32_t slot, const ANM_POSE_ENTRY* joints, int32_t count, const MATRIX4* root)
{
    if (!ValidSlot(slot) || joints == nullptr || root == nullptr) return;
    SLOT_POSE& p = g_poses[slot];
    ANM_POSE pose{};
    // Clamped to 0..23, so a caller's count can't run past the matrix arrays.
    const int32_t n = count < 0 ? 0 : (count > PLAYEREZMENU_JOINTS ? PLAYEREZMENU_JOINTS : count);
    for (int32_t j = 0; j < n; ++j) pose.entry[j] = joints[j];
    Anm_BuildPoseMatrices(p.local, &pose, static_cast<uint32_t>(n));
    // Joints the caller did not give get the identity: with a count of 20, joints 20 to 22 stay
    // unrotated and unmoved relative to their parent.
    for (int32_t j = n; j < PLAYEREZMENU_JOINTS; ++j) {
        p.local[j] = MATRIX4{};
        for (int32_t k = 0; k < 4; ++k) p.local[j].m[k][k] = 1.0f;
    }
    for (MATRIX4& w : p.world) w = *root;
    // The state is cleared on each pose, so the two matrix pointers have to be set again after it.
    p.state = PLAYER_RENDER_STATE{};
    p.state.localPose = p.local;
    p.state.worldJoints = p.world;
    p.posed = 1;
}

void PlayerEzMenu_DrawSlot(void* drawRecord, int32_t force, float time, int32_t slot)
{
    if (!g_set.active || !ValidSlot(slot)) return;
    void* const* handles = g_set.handles[slot];
    // Jersey or shorts is enough to go on; accessory cloth alone is not.
    if (handles[0] == nullptr && handles[1] == nullptr) return;  // no resources: nothing to draw
    // No model of the set's own (a game's models are up): the passes would draw the game's
    // players and hide them for the rest of its frame.
    if (g_players[slot].renderNode == nullptr) return;
    SLOT_POSE& own = g_poses[slot];
    auto* state = drawRecord != nullptr ? static_cast<PLAYER_RENDER_STATE*>(drawRecord) : &own.state;
    if (drawRecord == nullptr && !own.posed) return;
    // These fields are written into the caller's record too when one is given, replacing what it
    // held there.
    state->jerseyCloth = handles[0];
    state->shortsCloth = handles[1];
    state->accessoryCloth = handles[2];
    state->clothStep = time;
    state->placement = kCourtPlacement;
    state->tableSelect = 1;
    GAME_PLAYER* g = &g_players[slot];
    const uint32_t bit = 1u << slot;
    // Cleared on each draw because a state can be drawn again without a new pose, and a 1 left
    // from the last draw would restart the cloth again.
    state->clothRestart = 0;
    if (force || (g_set.rebuild & bit) != 0) {
        if (PLAYER_RENDER_NODE* node = g->renderNode) ModelSet_ApplyMaterials(node->set, g);
        state->clothRestart = 1;
    }
    // Each slot rebuilds once: a set-wide flag cleared by the first draw would leave the others stale.
    g_set.rebuild &= ~bit;
    g_set.dirty = g_set.rebuild != 0 ? 1 : 0;
    PlayerModel_Update(g, state);
    Player_DrawPass(0);
    Player_DrawPass(1);
    Player_DrawPass(6);
}

void PlayerEzMenu_SetSlotPlayer(const PLAYER_RECORD* previous, PLAYER_RECORD* player, int32_t slot)
{
    if (!ValidSlot(slot) || player == nullptr) return;
    // XOR leaves the bits that differ. 0x20 against 0x40 gives 0x60, a change; 0x20 against 0xA0
    // gives 0x80, outside the mask, so only the data is copied. A record edited in place and
    // passed as both arguments shows no difference; PlayerEzMenu_RefreshSlot is the call for that.
    const bool bodyChanged = previous == nullptr || ((Word(previous, 112) ^ Word(player, 112)) & kBodyBits) != 0;
    Reinit(player, slot, bodyChanged);
}

void PlayerEzMenu_RefreshSlot(PLAYER_RECORD* player, int32_t slot)
{
    if (!ValidSlot(slot) || player == nullptr) return;
    Reinit(player, slot, true);
}

// Slots, count, poses and uniform contexts are kept, so PlayerEzMenu_CreateRenderData can bring
// the same players back without another load.
void PlayerEzMenu_Release()
{
    FreeRenderData();
    g_set.active = 0;
    g_set.dirty = 0;
    g_set.rebuild = 0;
}

const PLAYEREZMENU_SET* PlayerEzMenu_Get() { return &g_set; }
int32_t PlayerEzMenu_IsActive() { return g_set.active; }

// The cursor is shared by the whole set, so only one walk can run at a time: starting another one
// inside it resets the first. PLAYEREZMENU_ITERATOR keeps its own index and has no such limit.
PLAYEREZMENU_SLOT* PlayerEzMenu_First()
{
    g_set.cursor = 0;
    return g_set.count > 0 ? &g_set.slots[0] : nullptr;
}

PLAYEREZMENU_SLOT* PlayerEzMenu_Next()
{
    ++g_set.cursor;
    return g_set.cursor < g_set.count ? &g_set.slots[g_set.cursor] : nullptr;
}

GAME_PLAYER* PlayerEzMenu_GetPlayerData(int32_t slot)
{
    return slot >= 0 && slot < g_set.count ? &g_players[slot] : nullptr;
}

GAME_PLAYER* PLAYEREZMENU_ITERATOR::First()
{
    index_ = 0;
    current_ = PlayerEzMenu_GetPlayerData(0);
    return current_;
}

GAME_PLAYER* PLAYEREZMENU_ITERATOR::Next()
{
    ++index_;
    current_ = PlayerEzMenu_GetPlayerData(index_);
    return current_;
}

void PlayerEzMenu_Unload()
{
    // Render resources go first, while g_set still holds their pointers, then the contexts; the
    // set is cleared last.
    PlayerEzMenu_Release();
    UnloadContexts();
    g_set = PLAYEREZMENU_SET{};
    for (SLOT_POSE& p : g_poses) p.posed = 0;
    g_teams[0] = g_teams[1] = nullptr;
    g_uniforms[0] = g_uniforms[1] = nullptr;
}

int32_t EditModels_IsFinished() { return g_set.active; }
void EditModels_ReleaseModels() { PlayerEzMenu_Release(); }
void EditModels_EndBuild() { PlayerEzMenu_Unload(); }

// Restarts the preview in preset mode. A caller's table is used in place, not copied: it needs
// MODELPREVIEW_PRESETS entries, must outlive its use here, and is written to by the target
// setters. It starts at preset 0, the built-in table at preset 1.
void ModelPreview_Reset(MODELPREVIEW_PRESET* table)
{
    for (MODELPREVIEW_PRESET& p : g_builtIn) p = MODELPREVIEW_PRESET{1.0f, 0.0f, {0.0f, 0.0f}, {0.0f, 0.0f, 350.0f, 0.0f}};
    g_preview = MODELPREVIEW_STATE{};
    if (table == nullptr) {
        g_preview.table = g_builtIn;
        g_preview.preset = 1;
        g_preview.custom = g_builtIn[0];
    } else {
        g_preview.table = table;
        g_preview.custom = table[0];
    }
    // Copies the preset's values into the live zoom, rotation and target. The index is already the
    // current one, so this call does not mark a change, and the flag is set by hand below.
    ModelPreview_SelectPreset(g_preview.preset);
    g_preview.changed = 1;
}

void ModelPreview_SelectPreset(int32_t index)
{
    if (index < 0 || index >= MODELPREVIEW_PRESETS) return;
    if (index != g_preview.preset) g_preview.changed = 1;
    g_preview.preset = index;
    // In manual mode only the index moves; the user's zoom, rotation and target stay until a
    // preset is selected outside it.
    if (!g_preview.manual) {
        const MODELPREVIEW_PRESET& p = Preset();
        g_preview.zoom = p.zoom;
        g_preview.rotation = p.rotation;
        for (int32_t i = 0; i < 4; ++i) g_preview.target[i] = p.target[i];
    }
}

// Switching copies nothing. Manual mode starts from the live values as they stand, and leaving it
// makes the getters read the preset again.
void ModelPreview_SetManual(int32_t manual) { g_preview.manual = manual; }
int32_t ModelPreview_IsManual() { return g_preview.manual; }
float ModelPreview_GetZoom() { return g_preview.manual ? g_preview.zoom : Preset().zoom; }
float ModelPreview_GetRotation() { return g_preview.manual ? g_preview.rotation : Preset().rotation; }
const float* ModelPreview_GetTarget() { return g_preview.manual ? g_preview.target : Preset().target; }

// Writes the live target and each entry of a caller's table, so the value holds across preset
// changes. The built-in table and the custom preset are not touched.
void ModelPreview_SetTargetX(float x)
{
    g_preview.target[0] = x;
    if (g_preview.table != nullptr && g_preview.table != g_builtIn) {
        for (int32_t i = 0; i < MODELPREVIEW_PRESETS; ++i) g_preview.table[i].target[0] = x;
    }
}

void ModelPreview_SetTargetZ(float z)
{
    g_preview.target[2] = z;
    if (g_preview.table != nullptr && g_preview.table != g_builtIn) {
        for (int32_t i = 0; i < MODELPREVIEW_PRESETS; ++i) g_preview.table[i].target[2] = z;
    }
}

int32_t ModelPreview_IsChanged() { return g_preview.changed; }
void ModelPreview_SetChanged(int32_t changed) { g_preview.changed = changed; }
const MODELPREVIEW_STATE* ModelPreview_GetState() { return &g_preview; }

void ModelPreview_Update(MENU_CONTROLLER* controller)
{
    if (!g_preview.manual) return;
    // Input from all the slots adds up, so two pads turning the same way turn the model twice as
    // fast.
    for (int32_t slot = 0; slot < kInputSlots; ++slot) {
        const float x = Menu_GetAnalogButton(controller, slot, 0, 0);
        // The cube keeps the sign and softens small deflections: 0.5 turns 1.25 degrees per
        // update, -0.5 the same amount back, and full deflection 10.
        if (x * x > kStickDeadZone) g_preview.rotation += x * x * x * kRotationPerCube;
        const uint32_t held = Menu_GetHeldButtons(controller, slot, 0);
        if ((held & kButtonHigher) != 0) g_preview.target[1] = Math_ClampFloat(g_preview.target[1] + kHeightStep, MODELPREVIEW_HEIGHT_LEAST, MODELPREVIEW_HEIGHT_MOST);
        if ((held & kButtonLower) != 0) g_preview.target[1] = Math_ClampFloat(g_preview.target[1] - kHeightStep, MODELPREVIEW_HEIGHT_LEAST, MODELPREVIEW_HEIGHT_MOST);
        if ((held & kButtonZoomIn) != 0) g_preview.zoom = Math_ClampFloat(g_preview.zoom + kZoomStep, MODELPREVIEW_ZOOM_LEAST, MODELPREVIEW_ZOOM_MOST);
        if ((held & kButtonZoomOut) != 0) g_preview.zoom = Math_ClampFloat(g_preview.zoom - kZoomStep, MODELPREVIEW_ZOOM_LEAST, MODELPREVIEW_ZOOM_MOST);
    }
    // fmod keeps the sign of its first argument, so a negative rest is moved up by a turn: -390
    // becomes -30, then 330.
    g_preview.rotation = std::fmod(g_preview.rotation, 360.0f);
    if (g_preview.rotation < 0.0f) g_preview.rotation += 360.0f;
}

void ModelPreview_DrawPose(int32_t slot, const ANM_CLIP* clip, float time, float scale)
{
    if (!ValidSlot(slot) || clip == nullptr) return;
    GAME_PLAYER* g = &g_players[slot];
    ANM_ROOT_SAMPLE root{};
    Anm_GetClipRootDelta(clip, &root, 0.0f, time);
    const float height = Anm_GetClipRootHeight(clip, time);
    const float factor = g_preview.manual ? 1.0f : PlayerModel_GetHeightScale(&g->copy);
    // One buffer shared by all calls, so this must not run on two threads at once.
    // PlayerEzMenu_PoseSlot copies the entries, so the next slot may overwrite it.
    static ANM_POSE pose;
    Anm_SampleClipPose(clip, Anm_PlayerJointMap(), time, ANM_PLAYER_MASK, &pose);
    alignas(16) MATRIX4 placed;
    // The clip's own turn since time 0 is added in angle units and wraps at a full turn: 350
    // degrees is 63715, and a clip turn of 4096 brings it to 67811, which wraps to 2275, about
    // 12.5 degrees.
    Math_MatRotationY(&placed, static_cast<ANGLE16>(static_cast<int32_t>(ModelPreview_GetRotation() * kDegreesToAngle) + root.angle));
    placed.m[3][0] = root.x * scale;
    // With a root height of 100, a scale of 1 and a height factor of 1.05 the root sits at 105; in
    // manual mode it sits at 100.
    placed.m[3][1] = height * scale * factor;
    placed.m[3][2] = root.z * scale;
    placed.m[3][3] = 1.0f;
    // Outside manual mode he stands at his own height.
    if (!g_preview.manual) PlayerModel_MakeHeightScaleMatrix(&g->copy, &placed);
    PlayerEzMenu_PoseSlot(slot, pose.entry, static_cast<int32_t>(ANM_PLAYER_TRANSFORMS), &placed);
    // A null record draws the pose just stored. The cloth gets a time step of 0, and materials are
    // set up again only if the slot has a rebuild pending.
    PlayerEzMenu_DrawSlot(nullptr, 0, 0.0f, slot);
}

int32_t PlayerEzMenu_IsContextInUse(int32_t context)
{
    if (context < 0 || context >= PLAYEREZMENU_UNIFORM_CONTEXTS) return 0;
    return Loading_IsContextInUse(Loading_GetManager(), &Contexts()[context]);
}

int32_t PlayerEzMenu_ShowUniformPiece(int32_t piece, MODEL_INSTANCE* model, int32_t away)
{
    if (model == nullptr || piece < 0 || piece >= PLAYEREZMENU_UNIFORM_PIECES) return 0;
    SCENE_NODE* shown = nullptr;
    for (int32_t i = 0; i < PLAYEREZMENU_UNIFORM_PIECES; ++i) {
        SCENE_NODE* node = Scene_FindNodeByHash(model, Hash_Wide(PLAYEREZMENU_PIECE_NAMES[i]));
        // A model may lack some of the pieces. If the wanted one is missing, the others are hidden
        // all the same and the result is 0.
        if (node == nullptr) continue;
        if (i == piece) {
            node->flags &= ~NODE_HIDDEN;
            shown = node;
        } else {
            node->flags |= NODE_HIDDEN;
        }
    }
    if (shown == nullptr) return 0;
    char16_t materialName[PLAYEREZMENU_NAME_CHARACTERS];
    Copy(materialName, PLAYEREZMENU_PIECE_NAMES[piece], u"_mat");
    MATERIAL* material = Scene_FindEntryById(model, Hash_Wide(materialName));
    int32_t bound = 0;
    if (material != nullptr) {
        // Textures are looked up by the context's name, so the uniform must have finished loading;
        // a texture not found is skipped and lowers the count. For a jersey the material is
        // "piece_jersey_mat", and all six textures bound gives 6.
        const NAME_HASH package = Hash_Wide(away ? u"AWAY" : u"HOME");
        const char* const* textures = kPieceIsShorts[piece] ? kShortsTextures : kTopTextures;
        for (int32_t i = 0; i < PLAYEREZMENU_PIECE_TEXTURES; ++i) {
            const RESOURCE_KEY key{RESOURCE_CLASS_DRAM, package, Hash_Narrow(textures[i]), RESOURCE_TYPE_TXTR, nullptr, 0};
            auto* texture = static_cast<TEXTURE_RECORD*>(Resource_Query(Resource_GetGlobal(), 0, key));
            // A texture still in its stored form (no device took it) has nothing to bind.
            if (texture == nullptr || (texture->flags & TEXFLAG_UNBOUND) != 0) continue;
            if (Material_BindTexture(material, texture, Hash_Wide(PLAYEREZMENU_PIECE_SAMPLERS[i])) != 0) ++bound;
        }
    }
    // Applied even when the material is missing or nothing was bound, so a result of 0 can still
    // mean the piece is showing.
    LightMap_ApplyModelTint(model, 0);
    return bound;
}
