// The loader: a fixed list of load items run one after another, one step per update, so that a
// loading screen keeps drawing while the archives stream in; unwound in reverse order at the end
// of a game. The game loader owns the 66 items of a game and knows the two teams they load for.
#pragma once

#include <cstdint>

#include "core/hash.h"
#include "file/filedevice.h"

struct TEAM_RECORD;
struct PLAYER_RECORD;
struct UNIFORM_RECORD;

enum : int32_t {
    LOADER_IDLE = 0,
    LOADER_PRELOADED = 1,
    LOADER_BUSY = 2,
    LOADER_PRELOADING = 3,
    LOADER_LOADING = 4,
    LOADER_LOADING_FROM_MEMORY = 5,
    GAMELOADER_ITEM_COUNT = 66,
    GAMELOADER_SIDE_PLAYERS = 12,
    LOADER_DESCRIPTION_LINE = 256,
};

// Load states an item reports.
enum : int32_t {
    LOADER_ITEM_FAILED = 0,
    LOADER_ITEM_LOADED = 1,
    LOADER_ITEM_LOADING = 2,
};

class LOADER {
public:
    class DESCRIPTION_CALLBACK {
    public:
        virtual ~DESCRIPTION_CALLBACK() = default;
        virtual void Describe(const char16_t* kind, const char16_t* name) = 0;
    };

    class ITEM {
    public:
        virtual ~ITEM() = default;
        virtual int32_t IsNeeded() { return 1; }
        virtual void BeginPreload() {}
        virtual int32_t EndPreload() { return 1; }
        virtual int32_t GetPreloadStatus() { return 1; }
        virtual void OnStart() {}
        virtual void OnStop() {}
        virtual void Attach() {}
        virtual void Detach() {}
        virtual void Load() {}
        virtual int32_t GetLoadState() { return LOADER_ITEM_LOADED; }
        virtual void Unload() {}
        virtual void Describe(DESCRIPTION_CALLBACK* callback) { callback->Describe(u"UNDEFINED", u"UNDEFINED"); }
        virtual void GetContextHash(NAME_HASH* out) { *out = 0; }
        virtual void NotePreloadFiles() {}
        virtual const char16_t* GetFileName() { return u""; }

        int32_t active = 0;  // the loader's copy of IsNeeded; only active items are loaded
    };

    virtual ~LOADER() = default;
    virtual void Init(ITEM** itemArray, int32_t itemCount);  // Loader_Init
    virtual void Reset();                                    // Loader_Reset

    int32_t state = LOADER_IDLE;
    int32_t spare = 0;
    ITEM** items = nullptr;
    int32_t count = 0;
    int32_t started = 0;   // next item whose load has not been started
    int32_t finished = 0;  // next item whose load has not finished
};

// Writes one "kind:name" line per item into a file (wide characters narrowed to their low byte,
// lines ended by CR LF). The file is replaced.
class GAME_DESCRIPTION_CALLBACK : public LOADER::DESCRIPTION_CALLBACK {
public:
    explicit GAME_DESCRIPTION_CALLBACK(const char16_t* path);
    ~GAME_DESCRIPTION_CALLBACK() override;
    void Describe(const char16_t* kind, const char16_t* name) override;

    ZQFILEHANDLE file;
    int32_t open = 0;
};

class GAME_LOADER : public LOADER {
public:
    ~GAME_LOADER() override = default;
    void Init(ITEM** itemArray, int32_t itemCount) override { LOADER::Init(itemArray, itemCount); }
    virtual void ReleaseItems();       // GameLoader_ReleaseItems
    virtual void Build();              // GameLoader_Build
    virtual void ChooseTeamItems();    // GameLoader_ChooseTeamItems
    virtual void Restart();            // GameLoader_Restart

    void* storage = nullptr;
    int32_t storageSize = 0;
    int32_t teamsFixed = 0;
    TEAM_RECORD* homeTeam = nullptr;
    PLAYER_RECORD* homePlayers[GAMELOADER_SIDE_PLAYERS] = {};
    TEAM_RECORD* awayTeam = nullptr;
    PLAYER_RECORD* awayPlayers[GAMELOADER_SIDE_PLAYERS] = {};
};

// ---- The generic loader ----
void Loader_Init(LOADER* loader, LOADER::ITEM** items, int32_t count);
void Loader_Reset(LOADER* loader);
// Asks every item whether the coming game needs it; idle -> loading, preloaded -> preloading
// (both answer 0); any other state is kept and answers state - 1.
int32_t Loader_Evaluate(LOADER* loader);
// One step: 1 everything loaded or nothing to do, 2 work goes on, 0 an item failed in this step.
int32_t Loader_Update(LOADER* loader);
void Loader_Unwind(LOADER* loader);
// "kind:name" of the last item whose load failed (also written to the debug output).
const char16_t* Loader_GetLastFailure();
void Loader_DescribeAll(LOADER* loader, LOADER::DESCRIPTION_CALLBACK* callback);
LOADER::ITEM* Loader_FindItem(LOADER* loader, NAME_HASH hash);
void Loader_LoadItem(LOADER* loader, NAME_HASH hash);
void Loader_UnloadItem(LOADER* loader, NAME_HASH hash);
int32_t Loader_IsItemPreloaded(LOADER* loader, NAME_HASH hash);

// ---- The game loader (one for the program) ----
GAME_LOADER* GameLoader_GetItemTable();
void GameLoader_Build();
void GameLoader_ReleaseItems();
void GameLoader_DestroyItems();
void GameLoader_ChooseTeamItems();
void GameLoader_Restart();
TEAM_RECORD* GameLoader_GetTeam(GAME_LOADER* loader, int32_t side);
PLAYER_RECORD* GameLoader_GetTeamPlayer(GAME_LOADER* loader, int32_t side, int32_t index);
UNIFORM_RECORD* GameLoader_GetUniform(GAME_LOADER* loader, int32_t side);
// 1 in the street kinds (game types 7 and 8) while no saved game is replayed and no online game
// runs: the teams then come from the street team lists.
int32_t GameLoader_UsesStreetTeams();
// Hooks with nothing to do here: the preload pass start and stop, the roster reload around it,
// and the menus' 3D player-model slots.
void GameLoader_Preload();
void GameLoader_EndPreload();
void GameLoader_BeginRosterReload();
void GameLoader_EndRosterReload();
void GameLoader_BeginModelSlots();
void GameLoader_EndModelSlots();
