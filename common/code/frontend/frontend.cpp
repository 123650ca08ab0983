/*
 * Loads and unloads the front end's archives through the loading manager and keeps the texture
 * that highlight pictures are copied into. The contexts and flags sit in one shared storage
 * object, and an archive is unloaded by the same id it was loaded under. FrontEnd_Load brings in
 * the menus and then the team art, while the sync archive and the movies have a load and unload
 * pair of their own. Unloading first waits for queued frames, since those may still read what is
 * about to go. A highlight capture needs the still that the team art load creates.
 */
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/frontend/frontend.h"

#include <algorithm>

#include "common/code/arena/lensflare.h"
#include "common/code/audio/menumusic.h"
#include "common/code/arena/uniformart.h"

#include "common/code/menus/movieplayers.h"
#include "common/code/shell/loading.h"
#include "common/code/shell/vipavatar.h"
#include "common/code/menus/portrait.h"
#include "common/code/online/onlineprivacy.h"
#include "gfx/cmdlist.h"
#include "gfx/texture.h"
#include "gfx/device.h"
#include "zqresource/asynccontext.h"
#include "zqresource/context.h"
#include "common/code/roster/seasonqueries.h"

namespace {

constexpr const char16_t* kCommonTag = u"common/code/frontend";
constexpr const char16_t* kLeagueTag = u"hpl/code/frontend";

// Storage reused by every load: the loading manager builds each context in place before its
// archive is queued, so a stale context of a previous load is never reused.
struct FRONTEND_STORAGE {
    int32_t loaded = 0;
    int32_t artLoaded = 0;  // the save-data screens read it
    int32_t loadMode = 0;   // 1 while the front end's synchronous archives load
    int32_t stillMade = 0;
    // Runs on across releases of the still; it is not set back when a new one is made.
    uint32_t stillCaptures = 0;
    TEXTURE_RECORD still = {};
    ZQSTATICCONTEXT menus;
    ZQSTATICCONTEXT sync;
    ZQASYNCCONTEXT leftMovies;
    ZQASYNCCONTEXT rightMovies;
    ZQASYNCCONTEXT logos3d;
    ZQASYNCCONTEXT logos;
    ZQASYNCCONTEXT smallLogos;
};

FRONTEND_STORAGE& Storage()
{
    // One object, built at the first use and kept until the program ends, so the context addresses
    // handed to the loading manager stay good after the loading functions return.
    static FRONTEND_STORAGE storage;
    return storage;
}

void LoadAsync(ZQASYNCCONTEXT* context, NAME_HASH id, const char16_t* file, int32_t slots, const char16_t* tag,
               int32_t line)
{
    Loading_LoadAsyncContext(Loading_GetManager(), context, id, file, slots, nullptr, nullptr, nullptr, nullptr,
                             nullptr, nullptr, tag, line);
}

// Finds the archive by its id alone, so the id here must be the one given at the load.
void UnloadById(NAME_HASH id) { Loading_UnloadByName(Loading_GetManager(), nullptr, id, nullptr); }

}  // namespace

void FrontEnd_LoadSync()
{
    FRONTEND_STORAGE& s = Storage();
    Loading_LoadStaticContext(Loading_GetManager(), &s.sync, FRONTEND_CONTEXT_SYNC, u"frontend_sync.iff", nullptr,
                              nullptr, nullptr, nullptr, nullptr, kCommonTag, 84);
    LoadAsync(&s.leftMovies, FRONTEND_CONTEXT_LEFT_MOVIES, u"leftmovies.iff", FRONTEND_MOVIE_SLOTS, kCommonTag, 93);
    LoadAsync(&s.rightMovies, FRONTEND_CONTEXT_RIGHT_MOVIES, u"rightmovies.iff", FRONTEND_MOVIE_SLOTS, kCommonTag,
              94);
}

void FrontEnd_UnloadSync()
{
    // The order matters: the players are stopped, then waited for, then the frames already queued
    // are let finish. Unloading the movie archives sooner could take data away from a player or a
    // frame still using it.
    MoviePlayers_StopAll();
    MoviePlayers_WaitIdle();
    Gfx_WaitForQueuedFrames();
    UnloadById(FRONTEND_CONTEXT_LEFT_MOVIES);
    UnloadById(FRONTEND_CONTEXT_RIGHT_MOVIES);
    UnloadById(FRONTEND_CONTEXT_SYNC);
}

void FrontEnd_Load()
{
    FRONTEND_STORAGE& s = Storage();
    if (s.loaded == 0) {
        OnlinePrivacy_Register();
        Loading_LoadStaticContext(Loading_GetManager(), &s.menus, FRONTEND_CONTEXT_MENUS, u"frontend.iff", nullptr,
                                  nullptr, nullptr, nullptr, nullptr, kCommonTag, 153);
        // Set before the steps below, so code they run that asks FrontEnd_IsLoaded already gets 1.
        // A second FrontEnd_Load skips this block and queues nothing twice.
        s.loaded = 1;
        FrontEndMusic_Prepare();
        FrontEnd_LoadTeamArt();
        LensFlare_Init();
    }
    s.loaded = 1;
}

void FrontEnd_Unload()
{
    FRONTEND_STORAGE& s = Storage();
    // Without an earlier load there is nothing to undo, so a repeated unload does no more than
    // write 0 again.
    if (s.loaded == 1) {
        LensFlare_ClearSlots();
        FrontEndMusic_Release();
        FrontEnd_UnloadTeamArt();
        Gfx_WaitForQueuedFrames();
        UnloadById(FRONTEND_CONTEXT_MENUS);
        // Mirrors the load, where the registration came before the menus archive: it is taken back
        // after that archive has gone.
        OnlinePrivacy_Unregister();
    }
    s.loaded = 0;
}

void FrontEnd_LoadTeamArt()
{
    FRONTEND_STORAGE& s = Storage();
    LoadAsync(&s.logos3d, FRONTEND_CONTEXT_LOGOS3D, u"logos3d.iff", FRONTEND_LOGOS3D_SLOTS, kLeagueTag, 119);
    Portrait_LoadBundle(FRONTEND_PORTRAIT_SLOTS, PORTRAIT_FILE);
    UniformPortraits_Load(FRONTEND_UNIFORM_PORTRAIT_SLOTS);
    GameSettings_SetAwayJersey(nullptr);
    GameSettings_SetHomeJersey(nullptr);
    FrontEnd_LoadLogos();
    HighlightStill_Create();
    // Set last, once the loads above have been requested. The logo archives load asynchronously,
    // so 1 does not mean that their contents have arrived.
    SaveData_SetFrontEndArtLoaded(1);
}

void FrontEnd_UnloadTeamArt()
{
    // The team select draws the 3D logos: frames still queued may read their models.
    Gfx_WaitForQueuedFrames();
    // Cleared before the first release, so a screen that checks the flag does not reach for art
    // that is being taken down.
    SaveData_SetFrontEndArtLoaded(0);
    HighlightStill_Release();
    UniformPortraits_Unload();
    // This and the two logo archives below undo FrontEnd_LoadLogos, which has no unload function
    // of its own here.
    VipAvatar_Unload();
    UnloadById(FRONTEND_CONTEXT_LOGOS);
    UnloadById(FRONTEND_CONTEXT_SMALL_LOGOS);
    SeasonQuery_UnloadDeskResources();
    Portrait_UnloadBundle();
    UnloadById(FRONTEND_CONTEXT_LOGOS3D);
}

void FrontEnd_LoadLogos()
{
    FRONTEND_STORAGE& s = Storage();
    LoadAsync(&s.logos, FRONTEND_CONTEXT_LOGOS, u"cached_logos.iff", FRONTEND_LOGO_SLOTS, kLeagueTag, 86);
    LoadAsync(&s.smallLogos, FRONTEND_CONTEXT_SMALL_LOGOS, u"logos_small.iff", FRONTEND_SMALL_LOGO_SLOTS, kLeagueTag,
              87);
    VipAvatar_Load(FRONTEND_AVATAR_SLOTS, 0);
}

int32_t FrontEnd_IsLoaded() { return Storage().loaded; }

// The answer is the address of the storage, whether or not the archive has been loaded, so a
// non-null result says nothing about its state. The menus and sync ids give null because their
// contexts are of the static type.
ZQASYNCCONTEXT* FrontEnd_GetAsyncContext(NAME_HASH id)
{
    FRONTEND_STORAGE& s = Storage();
    switch (id) {
    case FRONTEND_CONTEXT_LEFT_MOVIES: return &s.leftMovies;
    case FRONTEND_CONTEXT_RIGHT_MOVIES: return &s.rightMovies;
    case FRONTEND_CONTEXT_LOGOS3D: return &s.logos3d;
    case FRONTEND_CONTEXT_LOGOS: return &s.logos;
    case FRONTEND_CONTEXT_SMALL_LOGOS: return &s.smallLogos;
    default: return nullptr;
    }
}

// Stores 0 or 1 whatever nonzero number comes in: a flag of 4 reads back as 1.
void SaveData_SetFrontEndArtLoaded(int32_t flag) { Storage().artLoaded = flag != 0 ? 1 : 0; }
int32_t SaveData_IsFrontEndArtLoaded() { return Storage().artLoaded; }

void FrontEndLoad_SetMode(int32_t mode) { Storage().loadMode = mode != 0 ? 1 : 0; }
int32_t FrontEndLoad_GetMode() { return Storage().loadMode; }

// The still a highlight picture is captured into: one level of A8R8G8B8 at the back buffer's size.
void HighlightStill_Create()
{
    FRONTEND_STORAGE& s = Storage();
    if (s.stillMade) return;
    GFX_DEVICE* device = Gfx_GetDevice();
    // With no device or an empty back buffer stillMade stays 0, so HighlightStill_Get gives null,
    // captures answer 0, and a later call can try again.
    if (device == nullptr || device->backBuffer.width == 0 || device->backBuffer.height == 0) return;
    // The create's answer tells the texture's pool, not success: the record is made either way.
    Texture_Create(&s.still, TEXFMT_A8R8G8B8, device->backBuffer.width, device->backBuffer.height, 1, 1, 1, nullptr, 4, 0,
                   nullptr, 0);
    s.stillMade = 1;
}

void HighlightStill_Release()
{
    FRONTEND_STORAGE& s = Storage();
    if (!s.stillMade) return;
    // Frames that use the still must be done by now; FrontEnd_UnloadTeamArt waits for them before
    // it calls this.
    Texture_Release(&s.still);
    s.stillMade = 0;
}

TEXTURE_RECORD* HighlightStill_Get() { return Storage().stillMade ? &Storage().still : nullptr; }

int32_t HighlightStill_Capture()
{
    FRONTEND_STORAGE& s = Storage();
    GFX_DEVICE* device = Gfx_GetDevice();
    FRAME_SLOT* slot = Gfx_GetCommandLists();
    COMMAND_LIST* list = slot != nullptr ? CmdList_FindById(slot, CMDLIST_ID_MAIN) : nullptr;
    if (!s.stillMade || device == nullptr || list == nullptr) return 0;
    // The still was made at the back buffer's size; a resized one copies what both hold.
    const int32_t w = std::min<int32_t>(s.still.width, device->backBuffer.width);
    const int32_t h = std::min<int32_t>(s.still.height, device->backBuffer.height);
    if (w <= 0 || h <= 0) return 0;
    // The same rectangle serves as source and target, so the picture is copied from the top left
    // without scaling. With a still of 1280 by 720 and a back buffer now 1920 by 1080, w and h are
    // 1280 and 720 and the rest is cut off.
    const HostGfxRect rect = {0, 0, w, h};
    CmdList_Resolve(list, 0, &s.still, 0, 0, 0, &rect, &rect, nullptr);
    ++s.stillCaptures;
    // Tells that the copy was put on the main command list, not that the picture is already in the
    // still.
    return 1;
}

uint32_t HighlightStill_CountCaptures() { return Storage().stillCaptures; }
