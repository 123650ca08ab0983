// Player loaders: the model archives of one player (his own uniform and cloth in the dunk
// contest, his body unless he is a created player, his shoes, the jersey font) loaded into
// static contexts named after the loader, so that every player's parts are found apart from
// every other's.
#pragma once

#include <cstdint>

#include "common/code/roster/rosterrecords.h"
#include "core/hash.h"
#include "basketball/code/playertextures.h"
#include "zqresource/context.h"

struct GAME_PLAYER;
struct PLAYER_RECORD;
struct TEAM_RECORD;

enum : int32_t {
    PLAYERLOADER_NAME_LENGTH = 32,
    PLAYERLOADER_PARTS = 4,  // uniform, cloth, body, shoes
};

// A completion: success 1 when the archive loaded, 0 when it did not.
typedef int32_t (*PLAYERLOADER_DONE)(int32_t success, void* data);

// One load of a player loader: the context it fills, the archive and the context's name.
struct PLAYERLOADER_LOAD_SLOT {
    ZQSTATICCONTEXT context;
    char16_t fileName[PLAYERLOADER_NAME_LENGTH];
    char16_t contextName[PLAYERLOADER_NAME_LENGTH];
};

// Where the player's model parts are looked up, in part order: a context of his own, or the
// side's shared uniform and cloth contexts that SetSideNames chose; 0 for a part he lacks.
struct PLAYERLOADER_PART_LIST {
    int32_t count;
    NAME_HASH contexts[PLAYERLOADER_PARTS];
    NAME_HASH sideUniform;  // "HOME" / "AWAY"
    NAME_HASH sideCloth;    // "CLOTHHOME" / "CLOTHAWAY"
    NAME_HASH font;         // the player's own lettering fonts while loaded, else 0 (the side's uniform has them)
};

// Where a changed appearance goes when it is ready (the player models fill it at start; null: nowhere).
typedef void (*PLAYERLOADER_APPEARANCE_READY)(GAME_PLAYER* player, const PLAYER_RECORD* appearance);
void PlayerLoader_SetAppearanceReady(PLAYERLOADER_APPEARANCE_READY ready);
// Hands a composed look to the player models.
void PlayerLoader_ApplyAppearance(GAME_PLAYER* player, const PLAYER_RECORD* appearance);

class PLAYERLOADER_BASE {
public:
    virtual ~PLAYERLOADER_BASE();
    virtual int32_t Bind(GAME_PLAYER* player, int32_t value) = 0;
    virtual void Release() = 0;
    virtual void SetSideNames(int32_t side);
    virtual void ClearParts();
    virtual void CollectParts() = 0;
    virtual void RefreshParts();  // the list afresh: cleared, then collected
    // Names the slot's context "{tag}{slot number:X}" and hands the load to the creation
    // queue. 0 when the name does not fit or there is no file to load.
    virtual int32_t RequestLoad(PLAYERLOADER_LOAD_SLOT* slot, const char16_t* tag, PLAYERLOADER_DONE done, void* data);
    virtual void ReleaseLoad(PLAYERLOADER_LOAD_SLOT* slot);
    // A bound loader has its composer plan the new look; the player takes it when the build queue
    // has composed it (at once for a player who is not created, once the queue runs). Unbound, nothing.
    virtual void ChangeAppearance(GAME_PLAYER* player, const PLAYER_RECORD* appearance);
    // The context names of the scopes (null: the loader has none): the player's art, his shoes on
    // screen, his uniform and his lettering fonts (the side's shared contexts unless his own).
    virtual const char16_t* GetPlayerContextName() const;
    virtual const char16_t* GetShoeContextName() const;
    virtual const char16_t* GetUniformContextName() const;
    virtual const char16_t* GetFontContextName() const;

    int32_t bound = 0;
    char16_t sideName[PLAYERLOADER_NAME_LENGTH] = {};  // "HOME", "AWAY" or "NONE" after SetSideNames
    PLAYERLOADER_PART_LIST parts = {};
    // A created player's head, hair and chest, composed from the part archives.
    COMPOSER composer = {};
};

class PLAYERLOADER : public PLAYERLOADER_BASE {
public:
    int32_t Bind(GAME_PLAYER* player, int32_t value) override;
    void Release() override;
    virtual void LoadFont();
    virtual void UnloadFont();

    GAME_PLAYER* player = nullptr;
    int32_t value = 0;
};

// The slots of the game's loader, in the order its bind asks for them.
enum : int32_t {
    PLAYERLOADER_SLOT_UNIFORM = 0,
    PLAYERLOADER_SLOT_CLOTH = 1,
    PLAYERLOADER_SLOT_BODY = 2,
    PLAYERLOADER_SLOT_SHOE = 3,
    PLAYERLOADER_SLOT_FONT = 4,
    PLAYERLOADER_SLOT_SHOE2 = 5,  // the second shoe slot: the next pair loads while the first shows
    PLAYERLOADER_SLOTS = 6,
};
// A shoe slot's place in the double buffer.
enum : int32_t {
    PLAYERLOADER_SHOE_EMPTY = 0,
    PLAYERLOADER_SHOE_LOADING = 1,
    PLAYERLOADER_SHOE_CURRENT = 2,     // the pair on screen
    PLAYERLOADER_SHOE_SUPERSEDED = 3,  // loaded but replaced: unloaded before the slot is used again
};
// A slot's state as its completion left it.
enum : int32_t {
    PLAYERLOADER_SLOT_IDLE = 0,
    PLAYERLOADER_SLOT_ASKED = 1,
    PLAYERLOADER_SLOT_LOADED = 2,
    PLAYERLOADER_SLOT_FAILED = 3,
};

class PLAYERLOADER_GAME : public PLAYERLOADER {
public:
    // Asks for "uni" and "cloth" in the dunk contest, "plyr" unless the player is a created
    // player and "shoe" unless his shoes are loading or loaded already.
    int32_t Bind(GAME_PLAYER* player, int32_t value) override;
    // Unloads every context of the loader by its name, then forgets the player.
    void Release() override;
    void CollectParts() override;
    void LoadFont() override;
    void UnloadFont() override;
    // Shoes first: a look with other shoes waits for them, then the composer plans it, so that the
    // new face and the new pair show together. A look with the same shoes is planned at once.
    void ChangeAppearance(GAME_PLAYER* player, const PLAYER_RECORD* appearance) override;
    const char16_t* GetPlayerContextName() const override;
    const char16_t* GetShoeContextName() const override;
    const char16_t* GetUniformContextName() const override;
    const char16_t* GetFontContextName() const override;

    // The file of the first slot whose load failed, or null.
    const char16_t* GetFailedFile() const;
    // The loader's slot of shoe slot n (0 or 1).
    PLAYERLOADER_LOAD_SLOT* ShoeSlot(int32_t n);

    PLAYERLOADER_LOAD_SLOT slots[PLAYERLOADER_SLOTS];
    int32_t slotStates[PLAYERLOADER_SLOTS] = {};
    int32_t shoeId = 0;  // the team's shoe colour for the player's side: 0 white, 1 black
    int32_t shoeStates[2] = {};
    // The look whose shoes are wanted (a copy: the record a change came from need not stay), and
    // the change that waits for them (null when none).
    PLAYER_RECORD shoeLook = {};
    GAME_PLAYER* pendingPlayer = nullptr;
    const PLAYER_RECORD* pendingLook = nullptr;
};

// Names the slot's context "{tag}{slot number:X}" (the number is the slot's address, so it
// differs for every slot) and answers the name's key; 0 when the name would not fit.
NAME_HASH PlayerLoader_NameSlot(PLAYERLOADER_LOAD_SLOT* slot, const char16_t* tag);
// The player's own art archive: "png", his art number in at least three digits, ".iff". 0 (and
// an empty name) when it does not fit.
int32_t PlayerLoader_PlayerTextureFileName(const PLAYER_RECORD* player, char16_t* out, int32_t capacity);
// A catalogue shoe archive, "shoe_{number:D3}_{variant:D2}.iff": the number is the model plus
// its line's offset (0, 100, 300, 500), the variant the shoe id (0 white, 1 black) on line 0,
// else the colourway plus the shoe id times the model's colourways. A line past the catalogue's
// four is read as line 0. 0 (and an empty name) when it does not fit.
int32_t PlayerLoader_CatalogueShoeFileName(int32_t shoeId, int32_t line, int32_t model, int32_t colourway, char16_t* out,
                                           int32_t capacity);

// A player's shoe archive for a shoe id: "pshoe{white|black}{art:D3}.iff" when the player keeps
// his signature shoes and that file exists, else his catalogue shoe. 0 (and an empty name) when
// it does not fit.
int32_t PlayerLoader_ShoeFileName(const PLAYER_RECORD* player, char16_t* out, int32_t shoeId, int32_t capacity);
// The same with the team's home (home nonzero) or away shoe id; shoe id 0 without a team.
int32_t PlayerLoader_ShoeFileNameForTeam(const PLAYER_RECORD* player, const TEAM_RECORD* team, int32_t home, char16_t* out,
                                         int32_t capacity);
// The team's stored shoe id of a side, read as 0 (white) unless it is 1 (black).
int32_t PlayerLoader_TeamShoeId(const TEAM_RECORD* team, int32_t home);

// The shoe double buffer: queue shoe slot n when it is empty (flush: issue the queue at once),
// unload it, and the completion of a shoe load (data: the loader).
void PlayerLoader_QueueShoeSlot(PLAYERLOADER_GAME* loader, int32_t n, int32_t flush);
void PlayerLoader_UnloadShoeSlot(PLAYERLOADER_GAME* loader, int32_t n);
int32_t PlayerLoader_OnShoeLoaded(int32_t success, void* data);

// The context name a scope searches: 1 "GLOBAL", 2 the uniform, 3 the player's art, 4 his shoes
// on screen, 5 his lettering fonts; null for scope 0 (any package), any other scope and no loader.
const char16_t* PlayerLoader_GetScopeName(const PLAYERLOADER_BASE* loader, int32_t scope);
// Issues the creation queue's loads while loading is enabled.
void PlayerLoader_FlushCreateQueue();

// A player's own cloth instance (replays, snapshots and the editor's players): a record of the
// instance and the frame stamp of its last jobs, the instance built behind it in the same buffer
// from the player cloth resource when one is loaded.
inline constexpr NAME_HASH PLAYERCLOTH_RESOURCE_NAME = 0x3229F59Cu;
struct PLAYERCLOTH_RECORD {
    struct CLOTH_INSTANCE* instance;
    uint32_t frameStamp;
};
static_assert(sizeof(PLAYERCLOTH_RECORD) == 8);
// The buffer's alignment: at least 4. Its size: the instance's plus 128 (room to align it), or
// the record alone without the resource.
uint32_t PlayerCloth_InstanceAlignment();
uint32_t PlayerCloth_InstanceSize();
// Clears the record at the start of the buffer and builds the instance at the first 128-byte
// boundary at least 8 bytes in; returns the buffer (null for none).
void* PlayerCloth_CreateInstance(void* buffer);
// Waits for the jobs of the recorded frame, then releases the instance.
void PlayerCloth_ReleaseInstance(void* record);

// The jersey font of the loader's player (slots 9 and 10 of the loader).
void PlayerLoader_LoadFont(PLAYERLOADER* loader);
void PlayerLoader_UnloadFont(PLAYERLOADER* loader);
