// The canned highlight clips that come with the game ("chl0000.iff"): two loading slots, the
// resource handler that checks and fixes a clip up at load, and the mapping of the players a clip
// recorded onto the players of the current teams. Player reference codes: a player of the current
// game named by his side and his place in his side's list, so that recorded poses name players by
// code in stored replays and find the same players again when loaded. The height classes of the
// clips.
#pragma once

struct SCHEDULE_GAME;

#include <cstdint>

#include "core/hash.h"

struct LAYOUT_SCENE_ELEMENT;
struct MENU_CONTROLLER;
struct MODEL_INSTANCE;
struct PLAYER_RECORD;
struct REPLAY_BLOCK;
struct RESOURCE_DIRECTORY;
struct RESOURCE_RECORD;
struct TEAM_RECORD;
struct TEXTURE_RECORD;
class ZQRESOURCEHANDLER;

enum : uint32_t {
    HIGHLIGHT_CODE_BASE = 0x81000000u,
    HIGHLIGHT_CODE_FIRST_SIDE = 0x01000000u,
    HIGHLIGHT_CODE_HOME = 0x02000000u,
};

constexpr NAME_HASH HIGHLIGHT_CLIP_TYPE = 0xA6C2CEEFu;
constexpr int32_t HIGHLIGHT_CLIP_SLOTS = 2;
constexpr int32_t HIGHLIGHT_CLIP_PLAYERS = 10;  // five a side
constexpr uint32_t HIGHLIGHT_CLIP_RECORD_SIZE = 52;

// A canned clip as stored (the resource's main object). The two locations are self-relative
// (target - field + 1, 0 for none) and pointers once loaded.
struct HIGHLIGHT_CLIP_RECORD {
    uint8_t* state;            // the clip's highlight state block
    uint32_t stateSize;        // bytes
    REPLAY_BLOCK* replay;      // a replay block in stored form, unpacked on the first play
    uint32_t codes[HIGHLIGHT_CLIP_PLAYERS];  // the recorded players: first side 0-4, second 5-9
};
static_assert(sizeof(HIGHLIGHT_CLIP_RECORD) == HIGHLIGHT_CLIP_RECORD_SIZE);

// ---- Player reference codes ----
// 0x81000000 | 0x02000000 for a home player | his place in his side's list; 0 for null or a
// player who is none of the game's.
uint32_t HighlightClips_PlayerToCode(const PLAYER_RECORD* player);
// The player a code names: while a clip plays, its recorded players give the players mapped onto
// them; otherwise the game's player at that place of the home (0x02000000) or away side. Null for
// 0 or a place past the side's list.
PLAYER_RECORD* HighlightClips_CodeToPlayer(uint32_t code);
// The player's place in the team's player list, or -1 (null, or not listed there).
int32_t HighlightClips_RosterIndex(const PLAYER_RECORD* player, const TEAM_RECORD* team);
// 1 below 190.5 cm, 2 up to 205.74 cm, 3 above, on the height in whole centimetres; -1 without
// a player.
int32_t HighlightClips_HeightClass(const PLAYER_RECORD* player);
// The side the team plays in a scheduled game: 1 home, 2 otherwise; 0 for either null.
int32_t HighlightClips_SideOf(const SCHEDULE_GAME* game, const TEAM_RECORD* team);

// ---- The clip file table: its one row "chl0000.iff", kind 5, values 2 and 0 ----
int32_t HighlightClips_FindFile(const char* name);
const char* HighlightClips_GetFileName(int32_t row);
int32_t HighlightClips_GetFileKind(int32_t row);
int32_t HighlightClips_IsValidFile(int32_t row);
// The row of a clip for the court-side screens: 0 for types 0 and 5 when every one of the count
// given players is set, else -1. Draws once from the shared generator.
int32_t HighlightClips_ChooseFile(const PLAYER_RECORD* player, int32_t type, PLAYER_RECORD* const* players, int32_t count);

// ---- The handler ----
int32_t HighlightClips_RegisterHandler();
int32_t HighlightClips_UnregisterHandler();
ZQRESOURCEHANDLER* HighlightClips_GetHandler();
// The load's check and fix-up of a clip: the record, its state block and its replay block (whose
// stored form is checked whole) must lie in the bytes the archive gave it; then the two
// locations become pointers. 0 and nothing changed for a bad clip.
int32_t HighlightClips_FixUp(uint8_t* block, uint32_t size, const char** error);

// ---- Slots ----
void HighlightClips_ResetSlots();
void HighlightClips_Disable();
// The first free slot starts loading "chl0000.iff" under its name ("Highlight1", "Highlight2");
// the slot, or -1 when none is free, the module is disabled or an argument is given.
int32_t HighlightClips_Load(int32_t argument = -1);
void HighlightClips_Unload(int32_t slot);
void HighlightClips_UnloadAll();
int32_t HighlightClips_IsLoaded(int32_t slot);
const HIGHLIGHT_CLIP_RECORD* HighlightClips_GetRecord(int32_t slot);
// Plays a loaded slot's clip for a side (1 home, 2 away) with an optional featured player.
int32_t HighlightClips_Play(MENU_CONTROLLER* menus, int32_t slot, int32_t side, PLAYER_RECORD* featured, int32_t noMenu);
int32_t HighlightClips_GetCurrentSlot();
// The player mapped onto recorded player i (0 to 9) of the clip playing, or null.
PLAYER_RECORD* HighlightClips_GetMappedPlayer(int32_t index);

// ---- The arena screen render target ----
// A copy of the rendered frame that screens in the arena's scenes show as a texture.
constexpr NAME_HASH SCREEN_TARGET_SLOT = 0x3501E17Eu;         // a material's texture slot that shows it
constexpr NAME_HASH SCREEN_TARGET_TEXEL_PARAM = 0xA12F9028u;  // (1 / width, 1 / height)
constexpr NAME_HASH SCREEN_TARGET_NODE_KEY = 0x08138216u;     // a node with this property of this value
constexpr NAME_HASH SCREEN_TARGET_NODE_VALUE = 0x211397CFu;   // copies the frame before it draws
// A render target of the back buffer's size (A8R8G8B8); 1 when made (or already made).
int32_t ScreenTarget_Create();
void ScreenTarget_Destroy();
TEXTURE_RECORD* ScreenTarget_Get();  // null when not made
int32_t ScreenTarget_GetCopyCount();  // frames copied into it since it was made
// The element's scene, as below.
int32_t ScreenTarget_AttachToScene(LAYOUT_SCENE_ELEMENT* element);
// Every material of the scene with the screen slot shows the target; every node marked as a screen
// is shown and copies the frame into the target just before it draws. The count of such nodes.
int32_t ScreenTarget_AttachToNodes(MODEL_INSTANCE* scene);
// The scene's screen nodes no longer copy the frame.
void ScreenTarget_DetachFromNodes(MODEL_INSTANCE* scene);
