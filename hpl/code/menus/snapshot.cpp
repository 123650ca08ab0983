/*
 * Stages a stored picture of a basketball scene with players of the current rosters and draws it.
 * Once the scratch area is set up, Snapshot_Apply picks a player for each slot and starts the
 * model load, and repeated Snapshot_Update calls carry that load through to the ready state.
 * Snapshot_Render then poses and draws the loaded models, or in live mode borrows the court actors
 * of the same players, so it too needs the slots that Snapshot_Apply filled. Both paths work on
 * one shared scratch record, which holds a single picture at a time, and releasing it cancels the
 * load and gives borrowed actors back.
 */
#include "hpl/code/menus/snapshot.h"

#include <cmath>
#include <cstring>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actormotion.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/gameplaydraw.h"
#include "basketball/code/ai/gameplayer.h"
#include "basketball/code/playercloth.h"
#include "basketball/code/playermodel.h"
#include "basketball/code/ballmodels.h"
#include "common/code/roster/rosterlist.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/shell/loading.h"
#include "core/debugout.h"
#include "core/gameheap.h"
#include "core/heap.h"
#include "core/heapmutex.h"
#include "basketball/code/gamedata.h"
#include "basketball/code/playertextures.h"
#include "hpl/code/menus/playerezmenu.h"

namespace {

// Bits 3 and 4 hold the side, so it ranges from 0 to 3: a word of 0x10 reads as (0x10 & 0x18) >> 3
// = 2.
constexpr uint32_t kSideBits = 0x18u;  // of the player record's word 32
constexpr int32_t kSideShift = 3;

SNAPSHOT_SCRATCH g_scratch;
SNAPSHOT_RESOURCE_HANDLER g_handler;
SNAPSHOT_SCENE_DRAW g_sceneDraw;

void Refuse(const char* why)
{
    DebugOutput_Print("snapshot refused: ", DEBUG_CATEGORY_DEBUG);
    DebugOutput_Print(why, DEBUG_CATEGORY_DEBUG);
    DebugOutput_Print("\n", DEBUG_CATEGORY_DEBUG);
}

TEAM_RECORD* OtherTeam(TEAM_RECORD* team) { return team == g_scratch.away ? g_scratch.home : g_scratch.away; }

// Either marker alone empties the slot, so code past this test can count on a side of home or away
// and a real position.
bool Empty(const SNAPSHOT_ACTOR& a) { return a.position == SNAPSHOT_EMPTY_POSITION || a.side == SNAPSHOT_EMPTY_SIDE; }

// The team a slot takes its player from.
TEAM_RECORD* TeamOf(int32_t slot, const SNAPSHOT_ACTOR& a)
{
    // With teamSwap set, a slot marked side 0 takes its player from the away team and one marked
    // side 1 from the home team. Slot 0 is exempt because the featured player stands there, and he
    // is the reason for the swap.
    TEAM_RECORD* team = a.side == 1 ? g_scratch.away : g_scratch.home;
    return g_scratch.teamSwap && slot > 0 ? OtherTeam(team) : team;
}

// Looks only at lower slots, so it works because Snapshot_Apply fills the slots in ascending order
// and stores each player before choosing the next.
bool TakenBefore(const PLAYER_RECORD* p, int32_t slot)
{
    for (int32_t k = 0; k < slot; ++k)
        if (g_scratch.slots[k].player == p) return true;
    return false;
}

VECTOR4 Centimetres(const int16_t v[3])
{
    return VECTOR4{static_cast<float>(v[0]), static_cast<float>(v[1]), static_cast<float>(v[2]), 1.0f};
}

MATRIX4 ObjectMatrix(const ANM_PACKED_JOINT& rotation, const VECTOR4& position)
{
    ANM_POSE_ENTRY e;
    Anm_UnpackJoint(&rotation, &e);
    MATRIX4 m;
    Math_QuatsToMatrices(&e.rotation, 1, &m);
    // The translation sits in the fourth row, which is written whole over what the quaternion
    // conversion left there.
    m.m[3][0] = position.x;
    m.m[3][1] = position.y;
    m.m[3][2] = position.z;
    m.m[3][3] = 1.0f;
    return m;
}

// An object in a player's hands stays there for a taller or shorter player: its place is scaled
// about the holder's root by his height over the height the picture was posed with.
VECTOR4 HeldPosition(const SCENE_SNAPSHOT* s, VECTOR4 p, uint32_t holder)
{
    // A holder number at or past the slot count means nobody holds the object, and it stays where
    // the picture put it.
    if (holder >= SNAPSHOT_SLOTS) return p;
    const SNAPSHOT_SLOT& slot = g_scratch.slots[holder];
    if (slot.player == nullptr || slot.model < 0) return p;
    const float posed = Snapshot_Dequantise(s->actors[holder].heightScale, SNAPSHOT_SCALE_LOW, SNAPSHOT_SCALE_HIGH);
    // Guards the division below; written as a negation, it turns away a NaN as well as zero and
    // negative heights.
    if (!(posed > 0.0f)) return p;
    // For a picture posed at 1.0 and a player of height 1.1, f is 1.1, and a ball 50 units from
    // the root in x ends up 55 from it.
    const float f = PlayerModel_GetHeightScale(slot.player) / posed;
    const VECTOR4 root = Centimetres(s->actors[holder].root);
    p.x = root.x + (p.x - root.x) * f;
    p.z = root.z + (p.z - root.z) * f;
    return p;
}

// Only queues draw records; the ball module, or the scene draw in live mode, draws them later in
// Snapshot_Render.
void DrawObjects(const SCENE_SNAPSHOT* s)
{
    if (s->ball.present != 0) {
        const MATRIX4 m = ObjectMatrix(s->ball.rotation, HeldPosition(s, Centimetres(s->ball.position), s->ball.holder));
        Ball_AddDrawRecord(&m, BALL_KIND_LEAGUE);
    }
    // A prop of a ball kind draws as that ball; other props have no model here.
    if (s->prop.present != 0 && s->prop.kind < static_cast<uint32_t>(BALL_KINDS)) {
        // Only the low byte names the holder, the same byte Snapshot_Check limits.
        const VECTOR4 at = HeldPosition(s, Centimetres(s->prop.position), s->prop.holder & 0xFFu);
        const MATRIX4 m = ObjectMatrix(s->prop.rotation, at);
        Ball_AddDrawRecord(&m, static_cast<int32_t>(s->prop.kind));
    }
}

// The slot's joints unpacked into its pose buffer, its root and size kept for the model.
void PoseSlot(const SCENE_SNAPSHOT* s, int32_t j)
{
    const SNAPSHOT_ACTOR& a = s->actors[j];
    SNAPSHOT_SLOT& slot = g_scratch.slots[j];
    ANM_POSE_ENTRY* pose = g_scratch.poses[j];
    for (int32_t k = 0; k < SNAPSHOT_JOINTS; ++k) Anm_UnpackPoseEntry(&pose[k], &a.joints[k], SNAPSHOT_JOINT_TABLE[k].kind);
    slot.scale = Snapshot_Dequantise(a.heightScale, SNAPSHOT_SCALE_LOW, SNAPSHOT_SCALE_HIGH);
    for (int32_t k = 0; k < 3; ++k) slot.root[k] = static_cast<float>(a.root[k]);
    slot.poseSelector1 = a.poseSelector1;
    slot.poseSelector2 = a.poseSelector2;
    // He stands at his own height, as the ball held in his hands is placed for.
    MATRIX4 root{};
    // The scale comes from the chosen player and not from slot.scale, which keeps the height the
    // picture was posed with.
    root.m[0][0] = root.m[1][1] = root.m[2][2] = PlayerModel_GetHeightScale(slot.player);
    root.m[3][0] = slot.root[0];
    root.m[3][1] = slot.root[1];
    root.m[3][2] = slot.root[2];
    root.m[3][3] = 1.0f;
    PlayerEzMenu_PoseSlot(slot.model, pose, SNAPSHOT_JOINTS, &root);
    slot.posed = 1;
}

// A slot without buffers (the scratch block could not be had) is left unposed.
bool HasBuffers(int32_t j) { return g_scratch.buffers[j][0] != nullptr; }

// Walks the actor list for the player; an actor without joint matrices is passed over because
// SwapIn copies them at once.
COURT_ACTOR* LiveActorOf(const PLAYER_RECORD* player)
{
    for (COURT_ACTOR* a = Actor_GetAllActors(); a != nullptr; a = a->nextActor)
        if (a->jointMatrices != nullptr && Actor_GetRosterPlayer(a) == player) return a;
    return nullptr;
}

// The exchange undoes itself: the first call puts the picture's handles in the game record and
// parks the game's own in the scratch area, and the second call puts both back.
void ExchangeHandles(int32_t j)
{
    PLAYER_GAME_RECORD* r = Actor_GetGamePlayer(g_scratch.actors[j]);
    if (r == nullptr) return;
    for (int32_t i = 0; i < SNAPSHOT_HANDLES; ++i) {
        void* own = r->models[i];
        r->models[i] = static_cast<PLAYER_MODEL_HANDLE>(g_scratch.handles[j][i]);
        g_scratch.handles[j][i] = own;
    }
}

// The slots' live actors keep their joints aside and draw with render handles of the picture's
// own, so the picture's cloth never disturbs the game's.
void SwapIn(const SCENE_SNAPSHOT* s)
{
    for (int32_t j = 0; j < SNAPSHOT_SLOTS; ++j) {
        g_scratch.actors[j] = nullptr;
        if (g_scratch.slots[j].player == nullptr || !HasBuffers(j)) continue;
        COURT_ACTOR* a = LiveActorOf(g_scratch.slots[j].player);
        if (a == nullptr) continue;
        g_scratch.actors[j] = a;
        // Saved before PoseLive writes the picture's pose over them; SwapOut copies them back.
        std::memcpy(g_scratch.saved[j], a->jointMatrices, sizeof g_scratch.saved[j]);
        const PLAYER_GAME_RECORD* r = Actor_GetGamePlayer(a);
        if (r == nullptr || r->models[0] == nullptr) continue;  // he draws without cloth: so does the picture
        PlayerModel_CreateHandles(g_scratch.slots[j].player, g_scratch.buffers[j], g_scratch.handles[j]);
        ExchangeHandles(j);
    }
    g_scratch.swappedIn = s;
}

void SwapOut()
{
    for (int32_t j = 0; j < SNAPSHOT_SLOTS; ++j) {
        COURT_ACTOR* a = g_scratch.actors[j];
        if (a == nullptr) continue;
        std::memcpy(Actor_WriteJoints(a), g_scratch.saved[j], sizeof g_scratch.saved[j]);
        // A null first handle means SwapIn made none for this actor, so there is nothing to
        // exchange. That is why the handles are cleared after their release.
        if (g_scratch.handles[j][0] != nullptr) {
            // Must come before the release: until this exchange the scratch area holds the game's
            // own handles, and those would be released instead.
            ExchangeHandles(j);
            PlayerModel_ReleaseHandles(g_scratch.handles[j]);
            for (void*& h : g_scratch.handles[j]) h = nullptr;
        }
        g_scratch.actors[j] = nullptr;
    }
    g_scratch.swappedIn = nullptr;
}

// The slot's live actor in the picture's pose, at the picture's place, handed to his render model.
void PoseLive(const SCENE_SNAPSHOT* s, int32_t j)
{
    const SNAPSHOT_ACTOR& a = s->actors[j];
    ANM_POSE_ENTRY* pose = g_scratch.poses[j];
    for (int32_t k = 0; k < SNAPSHOT_JOINTS; ++k) Anm_UnpackPoseEntry(&pose[k], &a.joints[k], SNAPSHOT_JOINT_TABLE[k].kind);
    static ANM_POSE posed;  // the motion layer reads a whole pose; the game's thread only
    // Fills only the first SNAPSHOT_JOINTS entries; the rest of the static pose is not written
    // here.
    std::memcpy(posed.entry, pose, sizeof(ANM_POSE_ENTRY) * SNAPSHOT_JOINTS);
    MATRIX4 root{};
    for (int32_t k = 0; k < 4; ++k) root.m[k][k] = 1.0f;
    for (int32_t k = 0; k < 3; ++k) root.m[3][k] = static_cast<float>(a.root[k]);
    COURT_ACTOR* actor = g_scratch.actors[j];
    Motion_PoseActorFrom(actor, &root, &posed);
    Gameplay_HandOverReplayed(actor, 0.0f, 0);
    g_scratch.slots[j].posed = 1;
}

}  // namespace

// ---- The resource ----

int32_t Snapshot_Check(const void* block, uint32_t size, const char** error)
{
    // Sets the reason on every failing path, and a caller may pass null for it. On success the
    // caller's pointer is left untouched.
    auto fail = [error](const char* why) {
        if (error != nullptr) *error = why;
        return 0;
    };
    if (block == nullptr) return fail("no data block");
    // A longer block passes, only a shorter one is turned down.
    if (size < sizeof(SCENE_SNAPSHOT)) return fail("the record is shorter than a snapshot");
    const auto* s = static_cast<const SCENE_SNAPSHOT*>(block);
    // The later steps lean on these limits: Snapshot_Apply mirrors a side with 1 - side, and the
    // position goes straight into the roster lookup.
    for (const SNAPSHOT_ACTOR& a : s->actors) {
        if (a.side < 0 || a.side > SNAPSHOT_EMPTY_SIDE) return fail("a slot names a side other than home, away or none");
        if (a.position < 0 || a.position > SNAPSHOT_EMPTY_POSITION) return fail("a slot names a position outside 0 to 5");
    }
    if (s->ball.holder > SNAPSHOT_NOBODY) return fail("the ball's holder slot is above 10");
    if ((s->prop.holder & 0xFFu) > SNAPSHOT_NOBODY) return fail("the prop's holder slot is above 10");
    return 1;
}

// Checks the block where it lies and neither copies nor changes it; returning 0 reports the record
// as refused.
int32_t SNAPSHOT_RESOURCE_HANDLER::Load(RESOURCE_RECORD* record, RESOURCE_DIRECTORY* directory)
{
    if (record == nullptr || directory == nullptr) return 0;
    uint8_t* block = nullptr;
    const uint32_t size = Resource_FindBlockExtent(directory, record, RESOURCE_CLASS_DRAM, &block);
    const char* why = nullptr;
    if (!Snapshot_Check(block, size, &why)) {
        Refuse(why);
        return 0;
    }
    return 1;
}

void Snapshot_RegisterHandler()
{
    // Unlinking first keeps a repeated registration from putting the same handler in the list
    // twice.
    ResourceHandler_Unlink(&g_handler);
    ResourceHandler_Link(&Resource_GetGlobal()->handlers, &g_handler);
}

void Snapshot_UnregisterHandler() { ResourceHandler_Unlink(&g_handler); }
SNAPSHOT_RESOURCE_HANDLER* Snapshot_GetHandler() { return &g_handler; }

const SCENE_SNAPSHOT* Snapshot_Find()
{
    return static_cast<const SCENE_SNAPSHOT*>(Resource_Query(
        Resource_GetGlobal(), 0, RESOURCE_KEY{RESOURCE_CLASS_DRAM, SNAPSHOT_PACKAGE, SNAPSHOT_NAME, SNAPSHOT_RESOURCE_TYPE, nullptr, 0}));
}

// ---- The scratch area ----

void Snapshot_InitScratch()
{
    // A second call while the area is in use does nothing, which protects the buffers and swapped
    // actors already recorded.
    if (g_scratch.ready) return;
    std::memset(&g_scratch, 0, sizeof g_scratch);
    static_assert(SNAPSHOT_HANDLES == 3);
    const PLAYER_HANDLE_LAYOUT layout = PlayerModel_GetHandleLayout(1);  // every slot gets three distinct places
    const uint32_t set = layout.setSize;
    auto* block = static_cast<uint8_t*>(
        Main_GetGameHeap()->Alloc(set * SNAPSHOT_SLOTS, layout.alignment, HEAP_MODE_DEFAULT, u"basketball/code/snapshot", __LINE__));
    g_scratch.block = block;
    // Each slot owns one set, so handle 1 of slot 2 lies at block + 2 * set + offsets[1]. If the
    // allocation failed the loop is skipped and the buffers stay null, which HasBuffers reports,
    // yet the area still becomes ready.
    for (int32_t j = 0; block != nullptr && j < SNAPSHOT_SLOTS; ++j)
        for (int32_t i = 0; i < SNAPSHOT_HANDLES; ++i) g_scratch.buffers[j][i] = block + static_cast<uint32_t>(j) * set + layout.offsets[i];
    g_scratch.home = Game_GetHomeTeam();
    g_scratch.away = Game_GetAwayTeam();
    // The zero left by memset would name the first loaded model, so "no model" has to be written
    // as -1.
    for (SNAPSHOT_SLOT& s : g_scratch.slots) s.model = -1;
    g_scratch.ready = 1;
}

void Snapshot_ReleaseScratch()
{
    if (!g_scratch.ready) return;
    Snapshot_Cancel();
    // The borrowed actors go back before the block is freed and the record cleared, because their
    // saved joints and the game's handles are kept in that record.
    if (g_scratch.swappedIn != nullptr) SwapOut();
    if (g_scratch.block != nullptr) Main_GetGameHeap()->Free(g_scratch.block, u"basketball/code/snapshot", __LINE__);
    std::memset(&g_scratch, 0, sizeof g_scratch);
}

const SNAPSHOT_SCRATCH* Snapshot_GetScratch() { return &g_scratch; }

// ---- Choosing the players ----

int32_t Snapshot_GetSideBits(const PLAYER_RECORD* player)
{
    return player != nullptr ? static_cast<int32_t>((player->word32 & kSideBits) >> kSideShift) : 0;
}

void Snapshot_SetSideBits(PLAYER_RECORD* player, int32_t side)
{
    if (player == nullptr) return;
    // Clears the old side and masks the new one, so the word's other bits survive any argument.
    // Side 1 stores 0x08 and side 2 stores 0x10.
    player->word32 = (player->word32 & ~kSideBits) | ((static_cast<uint32_t>(side) << kSideShift) & kSideBits);
}

// Takes the featured player for slot 0, then the team's first man at the slot's position, then
// anyone not yet shown. The answer depends on the slots already filled, through TakenBefore.
PLAYER_RECORD* Snapshot_ChoosePlayer(const SCENE_SNAPSHOT* s, int32_t j)
{
    if (s == nullptr || j < 0 || j >= SNAPSHOT_SLOTS) return nullptr;
    const SNAPSHOT_ACTOR& a = s->actors[j];
    if (Empty(a)) return nullptr;
    if (j == 0 && g_scratch.featured != nullptr) return g_scratch.featured;
    TEAM_RECORD* team = TeamOf(j, a);
    if (team == nullptr) return nullptr;
    PLAYER_RECORD* p = RosterTeam_GetNthAtPosition(team, 0, a.position);
    // The featured player is kept for slot 0, so where he leads his position the second man there
    // is tried.
    if (p != nullptr && p == g_scratch.featured) p = RosterTeam_GetNthAtPosition(team, 1, a.position);
    // One player shows once in a picture: a position-mate taken by an earlier slot passes the
    // slot on to the team's first player not yet shown.
    if (p != nullptr && p != g_scratch.featured && !TakenBefore(p, j)) return p;
    for (PLAYER_RECORD* q = RosterTeam_GetFirstPlayer(team); q != nullptr; q = RosterTeam_GetNextPlayer(team, q))
        if (q != g_scratch.featured && !TakenBefore(q, j)) return q;
    // Reached when everyone on the team is already shown: the first player then appears again
    // rather than leaving a gap. An empty roster gives null.
    return RosterTeam_GetFirstPlayer(team);
}

void Snapshot_Apply(const SCENE_SNAPSHOT* s, TEAM_RECORD* home, TEAM_RECORD* away, PLAYER_RECORD* featured)
{
    // A new picture is taken only when idle, so a caller has to cancel the previous one first;
    // otherwise the call returns without a sign.
    if (!g_scratch.ready || g_scratch.state != SNAPSHOT_IDLE || s == nullptr || home == nullptr || away == nullptr) return;
    g_scratch.home = home;
    g_scratch.away = away;
    g_scratch.featured = featured;
    // Read before the loop below rewrites the side bits. If the featured player's bits say 1 and
    // slot 0 is drawn for side 0, the teams trade places so that he keeps his own team around him.
    g_scratch.teamSwap = featured != nullptr && Snapshot_GetSideBits(featured) != s->actors[0].side ? 1 : 0;
    for (SNAPSHOT_SLOT& slot : g_scratch.slots) slot = SNAPSHOT_SLOT{nullptr, {0.0f, 0.0f, 0.0f}, 1.0f, 0, 0, 0, 0, -1, {0, 0}};
    PLAYER_RECORD* found[SNAPSHOT_LOADED_SLOTS];
    int32_t count = 0;
    for (int32_t j = 0; j < SNAPSHOT_LOADED_SLOTS; ++j) {
        PLAYER_RECORD* p = Snapshot_ChoosePlayer(s, j);
        g_scratch.slots[j].player = p;
        if (p == nullptr) continue;
        const int32_t side = s->actors[j].side;
        // The bits follow the team the player really came from: under a swap, side 0 becomes 1 and
        // 1 becomes 0, except in slot 0. An empty side never gets here, as such a slot has no
        // player.
        Snapshot_SetSideBits(p, g_scratch.teamSwap && j > 0 ? 1 - side : side);
        // Model numbers count the players found, not the slots: with slots 0 and 2 filled and slot
        // 1 empty, slot 2 gets model 1.
        g_scratch.slots[j].model = count;
        found[count++] = p;
    }
    PlayerEzMenu_LoadPlayers(found, count, home, away, 1);
    for (int32_t i = 0; i < count; ++i) Snapshot_SetSideBits(found[i], 2);  // drawn as the away side
    g_scratch.state = SNAPSHOT_LOADING;
}

// ---- Loading and drawing ----

void Snapshot_Update()
{
    // Takes at most one step per call, so it has to be called repeatedly until Snapshot_IsReady
    // answers 1.
    switch (g_scratch.state) {
    case SNAPSHOT_LOADING:
        if (!Loading_IsIdle(Loading_GetManager())) return;
        g_scratch.state = SNAPSHOT_TEXTURES;
        PlayerLoader_StartTextureQueue();
        return;
    case SNAPSHOT_TEXTURES:
        // Both must be finished, since the queue started in the previous state may still be
        // working on textures when the loader is idle.
        if (Loading_IsIdle(Loading_GetManager()) && PlayerLoader_IsTextureQueueEmpty()) {
            PlayerEzMenu_CreateRenderData();
            g_scratch.state = SNAPSHOT_READY;
        }
        return;
    default:
        return;
    }
}

// Snapshot_Render does not test this state itself, so a caller that draws the loaded models has to
// ask here first.
int32_t Snapshot_IsReady() { return g_scratch.state == SNAPSHOT_READY ? 1 : 0; }

void Snapshot_Cancel()
{
    // The texture queue may run from state 2 on: it is stopped before the models it builds for go.
    if (g_scratch.state != SNAPSHOT_IDLE) {
        PlayerLoader_StopTextureQueue();
        PlayerEzMenu_Unload();
    }
    g_scratch.state = SNAPSHOT_IDLE;
}

VECTOR4 Snapshot_GetCameraPosition(const SCENE_SNAPSHOT* s)
{
    return s != nullptr ? Centimetres(s->cameraPosition) : VECTOR4{0.0f, 0.0f, 0.0f, 1.0f};
}

VECTOR4 Snapshot_GetCameraTarget(const SCENE_SNAPSHOT* s)
{
    return s != nullptr ? Centimetres(s->cameraTarget) : VECTOR4{0.0f, 0.0f, 0.0f, 1.0f};
}

// Kept outside the scratch area, so it survives Snapshot_InitScratch and Snapshot_ReleaseScratch.
void Snapshot_SetSceneDraw(SNAPSHOT_SCENE_DRAW draw) { g_sceneDraw = draw; }

float Snapshot_GetFieldOfView(const SCENE_SNAPSHOT* s) { return s != nullptr ? static_cast<float>(s->fieldOfView) : 0.0f; }

void Snapshot_Render(const SCENE_SNAPSHOT* s, int32_t live)
{
    if (!g_scratch.ready || s == nullptr) return;
    if (live) {
        // The swap is made once per picture and lasts over later frames, until another picture is
        // drawn live or the scratch area is released. The old picture goes out first, or SwapIn
        // would save its pose as the game's own joints.
        if (g_scratch.swappedIn != s) {
            if (g_scratch.swappedIn != nullptr) SwapOut();
            SwapIn(s);
        }
        DrawObjects(s);
        for (int32_t j = 0; j < SNAPSHOT_SLOTS; ++j)
            if (g_scratch.actors[j] != nullptr) PoseLive(s, j);
        // The game's own draw modules draw the posed players with the ball list.
        if (g_sceneDraw != nullptr) g_sceneDraw();
        return;
    }
    DrawObjects(s);
    // A slot without buffers is not posed here, though the loop below still draws its model.
    for (int32_t j = 0; j < SNAPSHOT_SLOTS; ++j)
        if (g_scratch.slots[j].model >= 0 && HasBuffers(j)) PoseSlot(s, j);
    for (int32_t j = 0; j < SNAPSHOT_SLOTS; ++j)
        if (g_scratch.slots[j].model >= 0) PlayerEzMenu_DrawSlot(nullptr, 0, 0.0f, g_scratch.slots[j].model);
    // Draws the ball and prop records that DrawObjects queued above.
    Ball_DrawModule();
}
