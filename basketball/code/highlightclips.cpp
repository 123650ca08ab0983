/*
 * Loads recorded replay clips into a small set of slots, recasts them with the players now on
 * court and hands them to the replay system for playback. A load first claims a slot; the resource
 * handler then checks the arriving block, turns its stored offsets into pointers and gives it to a
 * waiting slot. Playing a clip sets the current slot, the side order and the player mapping before
 * the block is unpacked, because resolving a player code reads all three from the shared state.
 * The last part is separate: it keeps a texture the size of the back buffer, copies the frame into
 * it and binds it to the screen materials of a scene.
 */
#include "basketball/code/highlightclips.h"

#include <cstring>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/teamai.h"
#include "common/code/gamemodes/seasonschedule.h"
#include "common/code/replay/actionreplay.h"
#include "common/code/replay/replayrecorder.h"
#include "common/code/roster/rosterlist.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/shell/loading.h"
#include "core/debugout.h"
#include "core/maths.h"
#include "core/random.h"
#include "basketball/code/gamedata.h"
#include "common/code/menus/layout.h"
#include "gfx/cmdlist.h"
#include "gfx/device.h"
#include "gfx/material.h"
#include "gfx/model.h"
#include "gfx/scenenode.h"
#include "gfx/texformat.h"
#include "gfx/texture.h"
#include "zqresource/context.h"
#include "zqresource/resource.h"

namespace {

struct CLIP_FILE {
    const char* name;
    int32_t kind;  // 6 marks a clip whose sides are mirrored
    int32_t second;
    // Play reads this as a flag: nonzero reverses which side value swaps the teams.
    int32_t third;
};

// Load stores row 0 and passes this file name as its own literal, and ChooseFile answers 0, so the
// first row and that literal must stay in step.
constexpr CLIP_FILE kFiles[] = {
    {"chl0000.iff", 5, 2, 0},
};
constexpr int32_t kFileCount = static_cast<int32_t>(sizeof kFiles / sizeof kFiles[0]);
// Load and Unload hash the same entry to name the slot's context to the loader.
constexpr const char* kSlotNames[HIGHLIGHT_CLIP_SLOTS] = {"Highlight1", "Highlight2"};
constexpr int32_t kCourtPlayers = 5;

struct CLIP_SLOT {
    HIGHLIGHT_CLIP_RECORD* record;  // null while empty
    int32_t row;                    // of the file table; -1 when none
    // Nonzero while the slot can be claimed. Zero together with a null record means a load was
    // asked for and its block has not arrived yet.
    int32_t free;
    int32_t prepared;  // the replay block was unpacked
    ZQSTATICCONTEXT* context;
};

struct CLIPS {
    CLIP_SLOT slots[HIGHLIGHT_CLIP_SLOTS];
    int32_t current;  // -1 when no clip plays
    // Nonzero puts the home team on the clip's first side; zero puts the away team there.
    int32_t swap;
    int32_t enabled;
    // The first side's five stand at 0 to 4 and the second side's at 5 to 9, in the order of the
    // clip's codes. An entry is null where a team had too few players on court.
    PLAYER_RECORD* mapped[HIGHLIGHT_CLIP_PLAYERS];
};

// A slot of all zeros would read as claimed and waiting for its block, so the empty state is
// spelled out here, and again in ResetSlots and Unload.
CLIPS g_clips = {{{nullptr, -1, 1, 0, nullptr}, {nullptr, -1, 1, 0, nullptr}}, -1, 0, 1, {}};

// The contexts are static, so the pointer a slot hands to the loader stays valid after Load
// returns.
ZQSTATICCONTEXT* SlotContext(int32_t slot)
{
    static ZQSTATICCONTEXT contexts[HIGHLIGHT_CLIP_SLOTS];
    return &contexts[slot];
}

class HIGHLIGHT_RESOURCE_HANDLER : public ZQRESOURCEHANDLER {
public:
    HIGHLIGHT_RESOURCE_HANDLER() : ZQRESOURCEHANDLER(HIGHLIGHT_CLIP_TYPE) {}
    int32_t Load(RESOURCE_RECORD* record, RESOURCE_DIRECTORY* directory) override;
};

HIGHLIGHT_RESOURCE_HANDLER g_handler;

bool IsAway(const PLAYER_RECORD* p) { return (p->word32 & GAME_PLAYER_SIDE_MASK) == 8u; }

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool ValidSlot(int32_t slot) { return slot >= 0 && slot < HIGHLIGHT_CLIP_SLOTS; }

uint32_t Word(const uint8_t* p)
{
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

// The target of a self-relative word at `field` of a block of `size` bytes, or -1 when it lies
// outside; 0 stays none.
int64_t Target(uint32_t field, uint32_t stored, uint32_t size)
{
    // Stored words count from their own field and are one too high, which leaves 0 free to mean
    // none: 57 stored at field 8 gives 8 + 57 - 1 = 64. The sum is made in 64 bits so that a huge
    // word cannot wrap back into the block. A target equal to the size passes, so callers must
    // still check the length of what lies there.
    if (stored == 0) return 0;
    const int64_t target = static_cast<int64_t>(field) + static_cast<int64_t>(stored) - 1;
    return target >= 0 && target <= static_cast<int64_t>(size) ? target : -1;
}

PLAYER_RECORD* OnCourtAt(TEAM_AI_RECORD* team, int32_t index)
{
    // A null team, or an index past the last player on court, gives null.
    int32_t i = 0;
    for (COURT_ACTOR* a = team != nullptr ? team->onCourt : nullptr; a != nullptr; a = Actor_NextSameSide(a), ++i)
        if (i == index) return Actor_GetRosterPlayer(a);
    return nullptr;
}

// The two sides of a clip: the away team first unless its sides are swapped.
TEAM_AI_RECORD* SideTeam(int32_t second)
{
    const bool homeFirst = g_clips.swap != 0;
    // The two conditions work as an exclusive or: without a swap side 0 is away and side 1 home,
    // and with a swap the other way round.
    return (homeFirst != (second != 0)) ? TeamAI_GetHomeRecord() : TeamAI_GetAwayRecord();
}

bool MappedOnSide(const PLAYER_RECORD* p, int32_t second)
{
    for (int32_t i = 0; i < kCourtPlayers; ++i)
        if (g_clips.mapped[second * kCourtPlayers + i] == p) return true;
    return false;
}

// Fills both sides from the players on court, with the featured player first on his side. With A B
// C D E on court and C featured, his side becomes C A B D E. A featured player who is not on court
// is ignored. The swap flag must be set beforehand, since SideTeam reads it.
void MapPlayers(PLAYER_RECORD* featured)
{
    for (PLAYER_RECORD*& p : g_clips.mapped) p = nullptr;
    int32_t featuredSide = -1;
    if (featured != nullptr) {
        for (int32_t side = 0; side < 2 && featuredSide < 0; ++side) {
            TEAM_AI_RECORD* team = SideTeam(side);
            for (int32_t i = 0; i < kCourtPlayers; ++i)
                if (OnCourtAt(team, i) == featured) featuredSide = side;
        }
        if (featuredSide >= 0) g_clips.mapped[featuredSide * kCourtPlayers] = featured;
    }
    for (int32_t side = 0; side < 2; ++side) {
        TEAM_AI_RECORD* team = SideTeam(side);
        // Place 0 is already taken on the featured player's side.
        int32_t slot = side == featuredSide ? 1 : 0;
        for (int32_t i = 0; i < kCourtPlayers && slot < kCourtPlayers; ++i) {
            PLAYER_RECORD* p = OnCourtAt(team, i);
            if (p == nullptr || p == featured) continue;
            g_clips.mapped[side * kCourtPlayers + slot++] = p;
        }
    }
}

PLAYER_RECORD* SidePlayer(int32_t home, int32_t place)
{
    GAME_PLAYER* p = GameData_GetPlayer(home ? 0 : 1, place);
    return p != nullptr ? &p->copy : nullptr;
}

}  // namespace

// ---- Player reference codes ----

uint32_t HighlightClips_PlayerToCode(const PLAYER_RECORD* player)
{
    if (player == nullptr) return 0;
    const int32_t place = GameData_GetPlayerIndex(player);
    if (place < 0) return 0;
    // The low byte holds the player's place in his team's game list, which CodeToPlayer passes
    // back to SidePlayer.
    return HIGHLIGHT_CODE_BASE | (IsAway(player) ? 0u : HIGHLIGHT_CODE_HOME) | (static_cast<uint32_t>(place) & 0xFFu);
}

// With no loaded clip current, a code is read directly as a side and a place. With one, the clip's
// own code table comes first, and a match returns the mapped player at the same index, which can
// be null.
PLAYER_RECORD* HighlightClips_CodeToPlayer(uint32_t code)
{
    if (code == 0) return nullptr;
    const int32_t place = static_cast<int32_t>(code & 0xFFu);
    const int32_t slot = g_clips.current;
    if (!ValidSlot(slot) || g_clips.slots[slot].record == nullptr) return SidePlayer((code & HIGHLIGHT_CODE_HOME) != 0, place);
    const HIGHLIGHT_CLIP_RECORD* clip = g_clips.slots[slot].record;
    for (int32_t i = 0; i < HIGHLIGHT_CLIP_PLAYERS; ++i)
        if (clip->codes[i] == code) return g_clips.mapped[i];
    // Players the clip did not record come from the side the code names: its place in that
    // side's team, or, for one of the mapped five, the bench in his stead.
    const int32_t second = (code & HIGHLIGHT_CODE_FIRST_SIDE) != 0 ? 0 : 1;
    TEAM_AI_RECORD* team = SideTeam(second);
    const int32_t home = team == TeamAI_GetHomeRecord() ? 1 : 0;
    PLAYER_RECORD* p = SidePlayer(home, place);
    // A player already standing in for one of the recorded five must not appear twice, so someone
    // from the bench is used instead.
    if (p == nullptr || !MappedOnSide(p, second)) return p;
    COURT_ACTOR* node = team->bench;
    // Places up to 5 take the first bench player and higher ones step on from there: place 7 makes
    // two steps to the third. A bench that is too short gives its last player, and an empty one
    // gives null.
    for (int32_t steps = place > kCourtPlayers ? place - kCourtPlayers : 0; steps > 0 && node != nullptr; --steps) {
        COURT_ACTOR* next = Actor_NextSameSide(node);
        if (next == nullptr) break;
        node = next;
    }
    return node != nullptr ? Actor_GetRosterPlayer(node) : nullptr;
}

int32_t HighlightClips_RosterIndex(const PLAYER_RECORD* player, const TEAM_RECORD* team)
{
    if (player == nullptr || team == nullptr) return -1;
    int32_t index = 0;
    const int32_t count = RosterTeam_GetPlayerCount(team);
    for (const PLAYER_RECORD* p = RosterTeam_GetFirstPlayer(team); p != nullptr && index < count;
         p = RosterTeam_GetNextPlayer(team, p), ++index)
        if (p == player) return index;
    return -1;
}

int32_t HighlightClips_HeightClass(const PLAYER_RECORD* player)
{
    if (player == nullptr) return -1;
    // The height is made a whole number before the comparison, so class 1 ends at 190, class 2
    // covers 191 to 205 and class 3 starts at 206.
    const int32_t cm = Math_FloatToInt(player->height);
    if (static_cast<float>(cm) < 190.5f) return 1;
    if (static_cast<float>(cm) <= 205.74f) return 2;
    return 3;
}

int32_t HighlightClips_SideOf(const SCHEDULE_GAME* game, const TEAM_RECORD* team)
{
    if (game == nullptr || team == nullptr) return 0;
    // Any team other than the home team gives 2, even one that does not play in this game. Play
    // takes the same numbering for its side.
    return ScheduleGame_GetHomeTeam(game) == team ? 1 : 2;
}

// ---- Files ----

int32_t HighlightClips_FindFile(const char* name)
{
    if (name == nullptr) return -1;
    for (int32_t row = 0; row < kFileCount; ++row) {
        const char* a = kFiles[row].name;
        const char* b = name;
        while (*a != 0 && Lower(*a) == Lower(*b)) ++a, ++b;
        // Both names must have ended: "chl0000" stops at the dot of "chl0000.iff" and does not
        // match. Case is ignored for the letters A to Z only.
        if (*a == 0 && *b == 0) return row;
    }
    return -1;
}

const char* HighlightClips_GetFileName(int32_t row) { return HighlightClips_IsValidFile(row) ? kFiles[row].name : nullptr; }
int32_t HighlightClips_GetFileKind(int32_t row) { return HighlightClips_IsValidFile(row) ? kFiles[row].kind : 0; }
int32_t HighlightClips_IsValidFile(int32_t row) { return row >= 0 && row < kFileCount ? 1 : 0; }

int32_t HighlightClips_ChooseFile(const PLAYER_RECORD*, int32_t type, PLAYER_RECORD* const* players, int32_t count)
{
    // The number is dropped, but the draw advances the global generator even when the request is
    // refused; without it, later draws would come out differently.
    Rand_GlobalNext64();
    if (type != 0 && type != 5) return -1;
    for (int32_t i = 0; i < count; ++i)
        if (players == nullptr || players[i] == nullptr) return -1;
    return 0;
}

// ---- The handler ----

int32_t HighlightClips_FixUp(uint8_t* block, uint32_t size, const char** error)
{
    auto fail = [error](const char* why) {
        if (error != nullptr) *error = why;
        return 0;
    };
    // Nothing is written here until every check has passed. The final step replaces stored offsets
    // with pointers, so a block must go through this only once.
    if (block == nullptr || size < HIGHLIGHT_CLIP_RECORD_SIZE) return fail("the clip is shorter than its record");
    const uint32_t stateSize = Word(block + 4);
    const int64_t state = Target(0, Word(block), size);
    // No state block is fine as long as its size is zero too.
    if (state < 0 || (state == 0 && stateSize != 0)) return fail("the clip's state block lies outside it");
    if (state > 0 && static_cast<uint64_t>(state) + stateSize > size) return fail("the clip's state block runs past its end");
    const int64_t replay = Target(8, Word(block + 8), size);
    if (replay < 0) return fail("the clip's replay lies outside it");
    if (replay > 0) {
        // The replay must start on a multiple of four and have at least 12 bytes, because its
        // total size is read from its third word next.
        if ((replay & 3) != 0 || static_cast<uint64_t>(replay) + 12 > size) return fail("the clip's replay lies outside it");
        const uint32_t total = Word(block + replay + 8);
        if (static_cast<uint64_t>(replay) + total > size) return fail("the clip's replay runs past its end");
        if (!Replay_CheckBlock(block + replay, total, error)) return 0;
    }
    auto* clip = reinterpret_cast<HIGHLIGHT_CLIP_RECORD*>(block);
    clip->state = state > 0 ? block + state : nullptr;
    clip->replay = replay > 0 ? reinterpret_cast<REPLAY_BLOCK*>(block + replay) : nullptr;
    return 1;
}

int32_t HIGHLIGHT_RESOURCE_HANDLER::Load(RESOURCE_RECORD* record, RESOURCE_DIRECTORY* directory)
{
    if (record == nullptr || directory == nullptr) return 0;
    uint8_t* block = nullptr;
    const uint32_t size = Resource_FindBlockExtent(directory, record, RESOURCE_CLASS_DRAM, &block);
    const char* why = nullptr;
    // A block that was not found is still null here, and FixUp refuses it.
    if (!HighlightClips_FixUp(block, size, &why)) {
        DebugOutput_Print("canned clip refused: ", DEBUG_CATEGORY_DEBUG);
        DebugOutput_Print(why != nullptr ? why : "no data", DEBUG_CATEGORY_DEBUG);
        DebugOutput_Print("\n", DEBUG_CATEGORY_DEBUG);
        return 0;
    }
    // The slot whose load asked for it.
    for (CLIP_SLOT& s : g_clips.slots) {
        // Waiting slots are claimed but have no record, and the first of them takes the block. The
        // record points into the loaded data itself, so it is good only until the slot is
        // unloaded.
        if (s.free || s.record != nullptr) continue;
        s.record = reinterpret_cast<HIGHLIGHT_CLIP_RECORD*>(block);
        return 1;
    }
    return 0;
}

int32_t HighlightClips_RegisterHandler()
{
    // A handler whose next pointer is itself counts as unlinked, so registering twice links it
    // once.
    if (g_handler.next == &g_handler) ResourceHandler_LinkLast(&Resource_GetGlobal()->handlers, &g_handler);
    return 1;
}

int32_t HighlightClips_UnregisterHandler()
{
    ResourceHandler_Unlink(&g_handler);
    return 1;
}

ZQRESOURCEHANDLER* HighlightClips_GetHandler() { return &g_handler; }

// ---- Slots ----

void HighlightClips_ResetSlots()
{
    // This only forgets the slots and does not call the loader, so loaded clips should go through
    // UnloadAll first. It is also the one call that undoes Disable.
    for (CLIP_SLOT& s : g_clips.slots) s = CLIP_SLOT{nullptr, -1, 1, 0, nullptr};
    g_clips.current = -1;
    g_clips.swap = 0;
    for (PLAYER_RECORD*& p : g_clips.mapped) p = nullptr;
    g_clips.enabled = 1;
}

void HighlightClips_Disable() { g_clips.enabled = 0; }

int32_t HighlightClips_Load(int32_t argument)
{
    if (argument != -1 || !g_clips.enabled) return -1;
    for (int32_t slot = 0; slot < HIGHLIGHT_CLIP_SLOTS; ++slot) {
        CLIP_SLOT& s = g_clips.slots[slot];
        if (!s.free) continue;
        // The slot is claimed before the loader is called, because the handler accepts a block
        // only for a claimed slot. The returned number does not mean the clip has arrived;
        // IsLoaded tells that.
        s = CLIP_SLOT{nullptr, 0, 0, 0, SlotContext(slot)};
        Loading_LoadStaticContext(Loading_GetManager(), s.context, Hash_Narrow(kSlotNames[slot]),
                                  u"chl0000.iff", nullptr, nullptr, nullptr, nullptr, nullptr, u"highlightclips", __LINE__);
        return slot;
    }
    return -1;
}

void HighlightClips_Unload(int32_t slot)
{
    if (!ValidSlot(slot)) return;
    CLIP_SLOT& s = g_clips.slots[slot];
    if (s.free) return;
    // A slot going away is no longer the replay the highlight menu plays.
    if (s.prepared && s.record != nullptr && s.record->replay != nullptr && s.record->replay->buffer != nullptr &&
        Replay_GetPlaybackBuffer() == s.record->replay->buffer)
        Replay_SetPlaybackBuffer(nullptr);
    // The playback test above reads the record, so it has to come before the data is given up. A
    // slot still waiting for its block is unloaded here as well.
    Loading_UnloadByName(Loading_GetManager(), nullptr, Hash_Narrow(kSlotNames[slot]), nullptr);
    // With no current clip, CodeToPlayer goes back to reading codes directly.
    if (g_clips.current == slot) g_clips.current = -1;
    s = CLIP_SLOT{nullptr, -1, 1, 0, nullptr};
}

void HighlightClips_UnloadAll()
{
    for (int32_t slot = 0; slot < HIGHLIGHT_CLIP_SLOTS; ++slot) HighlightClips_Unload(slot);
}

int32_t HighlightClips_IsLoaded(int32_t slot) { return ValidSlot(slot) && g_clips.slots[slot].record != nullptr ? 1 : 0; }

const HIGHLIGHT_CLIP_RECORD* HighlightClips_GetRecord(int32_t slot)
{
    return ValidSlot(slot) ? g_clips.slots[slot].record : nullptr;
}

int32_t HighlightClips_Play(MENU_CONTROLLER* menus, int32_t slot, int32_t side, PLAYER_RECORD* featured, int32_t noMenu)
{
    if (!HighlightClips_IsLoaded(slot)) return 0;
    CLIP_SLOT& s = g_clips.slots[slot];
    g_clips.current = slot;
    const bool mirrored = HighlightClips_GetFileKind(s.row) == 6;
    const int32_t flag = kFiles[HighlightClips_IsValidFile(s.row) ? s.row : 0].third;
    // For a plain clip with flag 0, side 1 puts the home team first and side 2 leaves the away
    // team first. A mirrored clip reverses this, a nonzero flag reverses it too, and both together
    // cancel out. Side 0 never swaps.
    g_clips.swap = mirrored ? (flag != 0 ? side == 1 : side == 2) : (flag != 0 ? side == 2 : side == 1);
    MapPlayers(featured);
    // Unpacking happens once per load; later plays of the slot reuse the unpacked block, and
    // Unload clears the mark.
    if (!s.prepared && s.record->replay != nullptr) {
        // The recorded players' codes turn into the mapped players while the block unpacks.
        Replay_UnpackBlock(s.record->replay, 0);
        s.prepared = 1;
    }
    // A clip without a replay clears the playback buffer, so an earlier clip does not stay
    // selected.
    Replay_SetPlaybackBuffer(s.record->replay != nullptr ? s.record->replay->buffer : nullptr);
    if (!noMenu) Replay_PushHighlightMenu(menus);
    return 1;
}

int32_t HighlightClips_GetCurrentSlot() { return g_clips.current; }

PLAYER_RECORD* HighlightClips_GetMappedPlayer(int32_t index)
{
    return index >= 0 && index < HIGHLIGHT_CLIP_PLAYERS ? g_clips.mapped[index] : nullptr;
}

// ---- The arena screen render target ----

namespace {

struct SCREEN_TARGET {
    alignas(16) TEXTURE_RECORD texture;
    int32_t made;
    int32_t copies;
};
SCREEN_TARGET g_screen;

// Set as the pre-draw callback of the screen nodes, so the copy is recorded in the command list
// ahead of the node that shows it. Without a target or a list it does nothing.
void CopyFrame(SCENE_NODE*, void*)
{
    FRAME_SLOT* slot = Gfx_GetCommandLists();
    if (!g_screen.made || slot == nullptr || slot->defaultList == nullptr) return;
    CmdList_Resolve(slot->defaultList, 0, &g_screen.texture, 0, 0, 0, nullptr, nullptr, nullptr);
    ++g_screen.copies;
}

bool IsScreenNode(SCENE_NODE* node)
{
    const uint32_t* value = static_cast<const uint32_t*>(Props_Find(node->properties, SCREEN_TARGET_NODE_KEY));
    return value != nullptr && value[0] == SCREEN_TARGET_NODE_VALUE;
}

}  // namespace

int32_t ScreenTarget_Create()
{
    // An existing target is kept at its old size; following a new back buffer size takes Destroy
    // and then Create.
    if (g_screen.made) return 1;
    const GFX_TARGET* back = Gfx_GetBackBuffer();
    if (back == nullptr || back->width == 0 || back->height == 0) return 0;
    g_screen.copies = 0;
    // Its answer tells the pool it lives in (render targets live in the device's), not success.
    Texture_CreateRenderTarget(&g_screen.texture, TEXFMT_A8R8G8B8, back->width, back->height, 1, 1, 1, nullptr, nullptr, 0);
    g_screen.texture.nameHash = Hash_NarrowConst("arena.screen");
    g_screen.made = 1;
    return 1;
}

void ScreenTarget_Destroy()
{
    if (!g_screen.made) return;
    Gfx_WaitForPusher();  // frames already recorded may still copy into it
    Texture_Release(&g_screen.texture);
    g_screen.made = 0;
    g_screen.copies = 0;
}

TEXTURE_RECORD* ScreenTarget_Get() { return g_screen.made ? &g_screen.texture : nullptr; }
int32_t ScreenTarget_GetCopyCount() { return g_screen.copies; }

int32_t ScreenTarget_AttachToScene(LAYOUT_SCENE_ELEMENT* element)
{
    return element != nullptr ? ScreenTarget_AttachToNodes(LayoutElem_GetNode(element)) : 0;
}

// Needs ScreenTarget_Create first. Returns how many screen nodes took the copy callback, not how
// many materials were bound.
int32_t ScreenTarget_AttachToNodes(MODEL_INSTANCE* scene)
{
    if (scene == nullptr || !g_screen.made) return 0;
    // The size of one texel in texture coordinates: a 1280 by 720 target gives about 0.00078 and
    // 0.00139.
    const float texel[4] = {1.0f / static_cast<float>(g_screen.texture.width), 1.0f / static_cast<float>(g_screen.texture.height),
                            0.0f, 0.0f};
    for (uint32_t i = 0; scene->materials != nullptr && i < scene->materialCount; ++i) {
        MATERIAL* m = static_cast<MATERIAL*>(Model_GetMaterialAt(scene, i));
        if (m == nullptr || Material_FindTextureSlot(m, SCREEN_TARGET_SLOT).record == nullptr) continue;
        Material_BindTexture(m, &g_screen.texture, SCREEN_TARGET_SLOT);
        // The texel size is optional: a material without this parameter still gets the texture.
        if (Material_FindParam(m, SCREEN_TARGET_TEXEL_PARAM).record != nullptr) Material_SetVector(m, SCREEN_TARGET_TEXEL_PARAM, texel);
    }
    int32_t screens = 0;
    for (uint32_t i = 0; i < scene->nodeCount; ++i) {
        SCENE_NODE* node = Model_GetNodeAt(scene, i);
        if (node == nullptr || !IsScreenNode(node)) continue;
        node->flags &= ~static_cast<uint32_t>(NODE_HIDDEN);
        if (SceneNode_SetPreDraw(node, CopyFrame, nullptr)) ++screens;
    }
    return screens;
}

// Removes only the copy callbacks; the materials keep the texture that AttachToNodes bound to
// them.
void ScreenTarget_DetachFromNodes(MODEL_INSTANCE* scene)
{
    for (uint32_t i = 0; scene != nullptr && i < scene->nodeCount; ++i) {
        SCENE_NODE* node = Model_GetNodeAt(scene, i);
        if (node != nullptr && IsScreenNode(node)) SceneNode_SetPreDraw(node, nullptr, nullptr);
    }
}
