// The game loader's item classes: thin items that load one archive into one resource context
// through the loading manager, and the game items that choose their archive by the coming game.
// Each item decides whether the game needs it, which file it loads and under which context name
// the resources are found.
#pragma once

#include <cstdint>

#include "hpl/code/loader/loader.h"
#include "hpl/code/loader/memoryfiledevice.h"
#include "zqresource/asynccontext.h"
#include "zqresource/context.h"
#include "zqresource/zqcontextset.h"

struct STAFF_RECORD;

enum : int32_t {
    // Sizes the name buffers inside the items. A name ending in ".iff" spends four characters on
    // the ending, so at most 27 remain for the stem: 27 + 4 + 1 for the terminator = 32.
    LOADER_ITEM_NAME_LENGTH = 32,  // 31 characters and the terminator
    // Sizes both the cue contexts and the table of cue names, so the two have to grow together. An
    // entry that the table's definition does not initialise would be a null pointer.
    CROWDAUDIO_CUE_COUNT = 12,
};

// The completion every context item gives the loading manager: load state 1 on success, else 0.
int32_t LoaderItem_OnLoaded(int32_t success, void* item);

// Base for items that can have their archive read into memory before they load. It manages one
// buffer, and so one file at a time.
class LOADER_ITEM_PRELOAD_FILE : public LOADER::ITEM {
public:
    void BeginPreload() override;
    int32_t EndPreload() override;
    int32_t GetPreloadStatus() override;
    void Attach() override;
    void Detach() override;

    // Owned by value, so destroying the item also takes the file off the memory device, cancels
    // its read and frees its buffer. The device links the file by address, so the item must not be
    // copied or moved while it is attached.
    PRELOAD_FILE preload;
};

// Shares the load bookkeeping among the context items. Derived classes supply the context object
// and a Queue that matches its type. The outcome arrives later through the completion callback,
// not as a result of Load.
class LOADER_ITEM_ZQRESOURCECONTEXT : public LOADER_ITEM_PRELOAD_FILE {
public:
    void Load() override;
    // Polls nothing: a waiting caller sees progress only once the field has been written.
    int32_t GetLoadState() override { return loadState; }
    void Unload() override;

    // Starts as loaded, so an item whose Load has not been called reports itself finished instead
    // of busy.
    int32_t loadState = LOADER_ITEM_LOADED;
    // Kept apart from GetContextHash because that answer can follow the coming game: the key the
    // archive was loaded under may differ from the one the item would choose now.
    NAME_HASH loadedKey = 0;

protected:
    // Queues the archive with the loading manager.
    virtual void Queue(NAME_HASH key, const char16_t* file) = 0;
};

// Ties the shared load steps to a static context but leaves both key and file name to the derived
// class. This suits items such as the team's, where both are chosen when asked.
class LOADER_ITEM_ZQSTATICCONTEXT_DYNAMIC : public LOADER_ITEM_ZQRESOURCECONTEXT {
public:
    void Describe(LOADER::DESCRIPTION_CALLBACK* callback) override;
    ZQSTATICCONTEXT context;

protected:
    void Queue(NAME_HASH key, const char16_t* file) override;
};

// Fixes the key at construction while the file name stays open, so resources can be looked up
// under one key whichever archive was chosen.
class LOADER_ITEM_ZQSTATICCONTEXT_DYNAMIC_FILENAME : public LOADER_ITEM_ZQSTATICCONTEXT_DYNAMIC {
public:
    explicit LOADER_ITEM_ZQSTATICCONTEXT_DYNAMIC_FILENAME(NAME_HASH key) : contextKey(key) {}
    void GetContextHash(NAME_HASH* out) override { *out = contextKey; }
    NAME_HASH contextKey;
};

class LOADER_ITEM_ZQSTATICCONTEXT : public LOADER_ITEM_ZQSTATICCONTEXT_DYNAMIC_FILENAME {
public:
    LOADER_ITEM_ZQSTATICCONTEXT(NAME_HASH key, const char16_t* file)
        : LOADER_ITEM_ZQSTATICCONTEXT_DYNAMIC_FILENAME(key), fileName(file) {}
    const char16_t* GetFileName() override { return fileName; }
    void NotePreloadFiles() override;
    // Points at the caller's string and makes no copy, so the string has to outlive the item: a
    // literal does, a local buffer does not.
    const char16_t* fileName;
};

// Mirrors the static context branch with a ZQCONTEXTSET as the target. The context member has
// another type, so Queue and Describe are overridden separately here, while the steps common to
// both branches stay in the shared base.
class LOADER_ITEM_ZQCONTEXTSET_DYNAMIC : public LOADER_ITEM_ZQRESOURCECONTEXT {
public:
    void Describe(LOADER::DESCRIPTION_CALLBACK* callback) override;
    ZQCONTEXTSET context;

protected:
    void Queue(NAME_HASH key, const char16_t* file) override;
};

class LOADER_ITEM_ZQCONTEXTSET_DYNAMIC_FILENAME : public LOADER_ITEM_ZQCONTEXTSET_DYNAMIC {
public:
    explicit LOADER_ITEM_ZQCONTEXTSET_DYNAMIC_FILENAME(NAME_HASH key) : contextKey(key) {}
    void GetContextHash(NAME_HASH* out) override { *out = contextKey; }
    NAME_HASH contextKey;
};

class LOADER_ITEM_ZQCONTEXTSET : public LOADER_ITEM_ZQCONTEXTSET_DYNAMIC_FILENAME {
public:
    LOADER_ITEM_ZQCONTEXTSET(NAME_HASH key, const char16_t* file)
        : LOADER_ITEM_ZQCONTEXTSET_DYNAMIC_FILENAME(key), fileName(file) {}
    const char16_t* GetFileName() override { return fileName; }
    void NotePreloadFiles() override;
    const char16_t* fileName;
};

// Folds the three levels of the other branches into one class: key, file and mode are all fixed at
// construction.
class LOADER_ITEM_ZQASYNCCONTEXT : public LOADER_ITEM_ZQRESOURCECONTEXT {
public:
    LOADER_ITEM_ZQASYNCCONTEXT(NAME_HASH key, const char16_t* file, int32_t mode)
        : contextKey(key), fileName(file), loadMode(mode) {}
    void GetContextHash(NAME_HASH* out) override { *out = contextKey; }
    const char16_t* GetFileName() override { return fileName; }
    void NotePreloadFiles() override;
    void Describe(LOADER::DESCRIPTION_CALLBACK* callback) override;

    ZQASYNCCONTEXT context;
    NAME_HASH contextKey;
    const char16_t* fileName;
    int32_t loadMode;

protected:
    void Queue(NAME_HASH key, const char16_t* file) override;
};

// ---- The game items ----

class GAMELOADER_ITEM_CLOTH : public LOADER_ITEM_ZQSTATICCONTEXT_DYNAMIC {
public:
    explicit GAMELOADER_ITEM_CLOTH(int32_t s) : side(s) {}
    void GetContextHash(NAME_HASH* out) override;
    // The item has no name buffer, unlike the team item, so the returned pointer has to refer to
    // storage outside it.
    const char16_t* GetFileName() override;
    void NotePreloadFiles() override;
    int32_t side;
};

class GAMELOADER_ITEM_AO : public LOADER_ITEM_ZQSTATICCONTEXT_DYNAMIC {
public:
    explicit GAMELOADER_ITEM_AO(int32_t s) : side(s) {}
    int32_t IsNeeded() override;
    void GetContextHash(NAME_HASH* out) override;
    const char16_t* GetFileName() override;
    void NotePreloadFiles() override;
    int32_t side;
};

class GAMELOADER_ITEM_TEAM : public LOADER_ITEM_ZQSTATICCONTEXT_DYNAMIC {
public:
    explicit GAMELOADER_ITEM_TEAM(int32_t s) : side(s) {}
    int32_t IsNeeded() override;
    void GetContextHash(NAME_HASH* out) override;
    const char16_t* GetFileName() override;
    void NotePreloadFiles() override;
    int32_t side;
    // Held in the item because GetFileName returns a bare pointer, and a name assembled at run
    // time must outlive that call. Empty is also what GameLoaderItems_TeamFileName leaves when
    // there is no usable name.
    char16_t fileName[LOADER_ITEM_NAME_LENGTH] = {};
};

class GAMELOADER_ITEM_COACH : public LOADER_ITEM_ZQSTATICCONTEXT_DYNAMIC {
public:
    GAMELOADER_ITEM_COACH(int32_t s, int32_t r) : side(s), role(r) {}
    int32_t IsNeeded() override;
    // Overridden besides the choice of file, so a change to the base Load has to be checked
    // against this version too.
    void Load() override;
    void GetContextHash(NAME_HASH* out) override;
    const char16_t* GetFileName() override;
    void NotePreloadFiles() override;
    int32_t side;
    int32_t role;
    char16_t fileName[LOADER_ITEM_NAME_LENGTH] = {};

private:
    // Null is a regular answer here, so a caller has to test for it before reading the record.
    const STAFF_RECORD* Staff();  // the side team's coach of this role, or null
};

class GAMELOADER_ITEM_SFX : public LOADER_ITEM_ZQSTATICCONTEXT_DYNAMIC {
public:
    int32_t IsNeeded() override;
    void GetContextHash(NAME_HASH* out) override;
    const char16_t* GetFileName() override;
    void NotePreloadFiles() override;
};

class GAMELOADER_ITEM_BALL : public LOADER_ITEM_ZQSTATICCONTEXT_DYNAMIC_FILENAME {
public:
    GAMELOADER_ITEM_BALL();
    const char16_t* GetFileName() override;
    void NotePreloadFiles() override;
};

class GAMELOADER_ITEM_CROWD : public LOADER_ITEM_ZQSTATICCONTEXT_DYNAMIC_FILENAME {
public:
    GAMELOADER_ITEM_CROWD();
    const char16_t* GetFileName() override { return u"crowd.iff"; }
    void NotePreloadFiles() override;
};

class GAMELOADER_ITEM_GAMEDATAEXTRA : public LOADER_ITEM_ZQSTATICCONTEXT_DYNAMIC_FILENAME {
public:
    GAMELOADER_ITEM_GAMEDATAEXTRA();
    const char16_t* GetFileName() override;
    void NotePreloadFiles() override;
};

class GAMELOADER_ITEM_OVERLAYS : public LOADER_ITEM_ZQSTATICCONTEXT_DYNAMIC_FILENAME {
public:
    GAMELOADER_ITEM_OVERLAYS();
    int32_t IsNeeded() override;
    const char16_t* GetFileName() override;
    void NotePreloadFiles() override;
};

// Combines a fixed key with a name buffer of its own, so the archive can differ from game to game
// while the lookup key stays the same.
class GAMELOADER_ITEM_STADIUM : public LOADER_ITEM_ZQSTATICCONTEXT_DYNAMIC_FILENAME {
public:
    GAMELOADER_ITEM_STADIUM();
    const char16_t* GetFileName() override;
    void NotePreloadFiles() override;
    char16_t fileName[LOADER_ITEM_NAME_LENGTH] = {};
};

class GAMELOADER_ITEM_ADBOARD : public LOADER_ITEM_ZQSTATICCONTEXT_DYNAMIC_FILENAME {
public:
    GAMELOADER_ITEM_ADBOARD();
    int32_t IsNeeded() override;
    const char16_t* GetFileName() override;
    void NotePreloadFiles() override;
    char16_t fileName[LOADER_ITEM_NAME_LENGTH] = {};
};

// The base fixes key and file, so the one decision left is whether the item is needed. The street
// crowd, dunk animation and dunk AO items follow the same pattern.
class GAMELOADER_ITEM_RETROBALL : public LOADER_ITEM_ZQSTATICCONTEXT {
public:
    GAMELOADER_ITEM_RETROBALL();
    int32_t IsNeeded() override;
};

class GAMELOADER_ITEM_STREETCROWD : public LOADER_ITEM_ZQSTATICCONTEXT {
public:
    GAMELOADER_ITEM_STREETCROWD();
    int32_t IsNeeded() override;
};

class GAMELOADER_ITEM_DUNKANIMATIONS : public LOADER_ITEM_ZQSTATICCONTEXT {
public:
    GAMELOADER_ITEM_DUNKANIMATIONS();
    int32_t IsNeeded() override;
};

class GAMELOADER_ITEM_DUNKAO : public LOADER_ITEM_ZQSTATICCONTEXT {
public:
    // Key and file come from the creator, so several instances can load different archives under
    // one shared test of need.
    GAMELOADER_ITEM_DUNKAO(NAME_HASH key, const char16_t* file) : LOADER_ITEM_ZQSTATICCONTEXT(key, file) {}
    int32_t IsNeeded() override;
};

class GAMELOADER_ITEM_OVERLAYS_SET : public LOADER_ITEM_ZQCONTEXTSET_DYNAMIC_FILENAME {
public:
    GAMELOADER_ITEM_OVERLAYS_SET();
    const char16_t* GetFileName() override;
    void NotePreloadFiles() override;
};

// Uses the preload buffer without a resource context, hence no context key override and no load
// state field.
class GAMELOADER_ITEM_VIPAVATAR : public LOADER_ITEM_PRELOAD_FILE {
public:
    GAMELOADER_ITEM_VIPAVATAR(int32_t mode, int32_t inGame) : loadMode(mode), inGameFlag(inGame) {}
    void Load() override;
    // The answer concerns the manager as a whole, so another load still running keeps this item at
    // 2 as well.
    int32_t GetLoadState() override;  // 1 once the loading manager is idle, 2 while it is busy
    void Unload() override;
    void Describe(LOADER::DESCRIPTION_CALLBACK* callback) override;
    void NotePreloadFiles() override;
    const char16_t* GetFileName() override;
    int32_t loadMode;
    int32_t inGameFlag;
};

// Implements the preload calls itself because it has two files and the preload base holds just
// one. A change to any preload step has to cover both buffers.
class GAMELOADER_ITEM_PLAYER : public LOADER::ITEM {
public:
    GAMELOADER_ITEM_PLAYER(int32_t s, int32_t i) : side(s), index(i) {}
    void BeginPreload() override;
    int32_t EndPreload() override;
    int32_t GetPreloadStatus() override;
    void Attach() override;
    void Detach() override;
    void Load() override;
    int32_t GetLoadState() override;
    void Unload() override;
    void Describe(LOADER::DESCRIPTION_CALLBACK* callback) override;

    int32_t side;
    int32_t index;
    PRELOAD_FILE modelFile;
    PRELOAD_FILE shoeFile;
};

// Has no fields of its own, so its load state has to be worked out from data held elsewhere.
class GAMELOADER_ITEM_PLAYERTEXTURES : public LOADER::ITEM {
public:
    void Load() override;
    int32_t GetLoadState() override;
    void Describe(LOADER::DESCRIPTION_CALLBACK* callback) override;
};

class GAMELOADER_ITEM_UNIFONT : public LOADER::ITEM {
public:
    GAMELOADER_ITEM_UNIFONT(int32_t s, int32_t i, int32_t n) : side(s), index(i), numbering(n) {}
    int32_t IsNeeded() override;
    void Load() override;
    int32_t GetLoadState() override;
    int32_t side;
    int32_t index;
    int32_t numbering;
    int32_t bound = 0;
};

// Loads "drilldata.iff" and hands it to the running drill once it has arrived.
class GAMELOADER_ITEM_DRILL : public LOADER::ITEM {
public:
    int32_t IsNeeded() override;
    void Load() override;
    int32_t GetLoadState() override;
    void Unload() override;
    void GetContextHash(NAME_HASH* out) override;
    const char16_t* GetFileName() override { return u"drilldata.iff"; }
    ZQSTATICCONTEXT context;
    // Declared again because this item derives from LOADER::ITEM directly and so inherits none of
    // the context items' bookkeeping.
    int32_t loadState = LOADER_ITEM_LOADED;
    // Separate from loadState because arrival and hand-over are two events: the archive can be
    // loaded while the drill has not yet received it.
    int32_t handedOver = 0;
};

// The crowd's loop archive and its twelve streamed cue archives.
class GAMELOADER_ITEM_CROWDAUDIO : public LOADER::ITEM {
public:
    int32_t IsNeeded() override;
    void Load() override;
    int32_t GetLoadState() override;
    void Unload() override;
    void Describe(LOADER::DESCRIPTION_CALLBACK* callback) override;
    ZQSTATICCONTEXT loops;
    ZQASYNCCONTEXT cues[CROWDAUDIO_CUE_COUNT];
    int32_t dunkContest = 0;
    // With the loops and every cue queued, 1 + 12 = 13 completions are due. A single load state
    // could not show that some have arrived and others have not.
    int32_t pending = 0;  // loads not yet completed
    // Counted apart from pending, so that a missing archive can end the wait and still be told
    // from a success.
    int32_t failed = 0;   // loads that completed without their archive
};

// The crowd cue names, in load order.
extern const char16_t* const CROWDAUDIO_CUE_NAMES[CROWDAUDIO_CUE_COUNT];

// Game kinds the items decide by.
int32_t GameLoaderItems_IsStreetOffline();
int32_t GameLoaderItems_IsDunkContest();
struct UNIFORM_RECORD;
// The uniform's team archive "<stem>.iff" (empty when it has no stem or the name does not fit)
// and its cloth archive (by the cut; offline street games wear the second cut).
void GameLoaderItems_TeamFileName(char16_t* out, const UNIFORM_RECORD* uniform);
const char16_t* GameLoaderItems_ClothFileName(const UNIFORM_RECORD* uniform);

// Constructs the 66 items in load order into the storage (the sizes below), filling the pointers.
uint32_t GameLoaderItems_StorageSize();
// The caller provides both the block, at least as large as the reported size, and room for 66
// pointers. The items live inside the block, so it has to outlive them, and they must be ended by
// destructor calls, not by delete.
void GameLoaderItems_Construct(void* storage, LOADER::ITEM** items);
