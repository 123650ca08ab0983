// The front end's resource contexts: the archives the menus need and a game does not (the front
// end's scenes and layouts, the backdrop movies of both sides, team logos in three sizes, player
// portraits, uniform portraits and profile avatars), the kind of context each goes into with its
// resident slots, and when the set is loaded and dropped: at start-up, around every game and
// around the playback of a saved replay. Everything here queues loads and returns; readers ask
// the contexts for single resources and show nothing until one is resident.
#pragma once

#include <cstdint>

#include "core/hash.h"

// Context ids: the case-insensitive hash of the upper-case context name.
enum : uint32_t {
    FRONTEND_CONTEXT_MENUS = 0x0A2282D0u,        // FRONTEND
    FRONTEND_CONTEXT_SYNC = 0x48181338u,         // FRONTEND_SYNC
    FRONTEND_CONTEXT_LEFT_MOVIES = 0x4C4544CBu,  // LEFTMOVIES
    FRONTEND_CONTEXT_RIGHT_MOVIES = 0x39CF0844u, // RIGHTMOVIES
    FRONTEND_CONTEXT_LOGOS3D = 0x224DC4A8u,      // LOGOS3D
    FRONTEND_CONTEXT_LOGOS = 0x6800C2FFu,        // LOGOS
    FRONTEND_CONTEXT_SMALL_LOGOS = 0x8615D6F2u,  // SMALL_LOGOS
};

// Resident slots of the async contexts.
enum : int32_t {
    FRONTEND_MOVIE_SLOTS = 2,
    FRONTEND_LOGOS3D_SLOTS = 6,
    FRONTEND_LOGO_SLOTS = 4,
    FRONTEND_SMALL_LOGO_SLOTS = 30,
    FRONTEND_PORTRAIT_SLOTS = 22,
    FRONTEND_UNIFORM_PORTRAIT_SLOTS = 4,
    FRONTEND_AVATAR_SLOTS = 7,
};

class ZQASYNCCONTEXT;

void FrontEnd_LoadSync();
// Stops the backdrop movies, waits until none of their slots is busy, then drops the movie and
// sync archives.
void FrontEnd_UnloadSync();
// Once: a second load while loaded loads nothing.
void FrontEnd_Load();
// Nothing while not loaded.
void FrontEnd_Unload();
void FrontEnd_LoadTeamArt();
void FrontEnd_UnloadTeamArt();
void FrontEnd_LoadLogos();
int32_t FrontEnd_IsLoaded();
// The async context of a logo or movie context id, or null for another id.
ZQASYNCCONTEXT* FrontEnd_GetAsyncContext(NAME_HASH id);

struct TEXTURE_RECORD;
// The flag the save-data screens read: the front end's team art is loaded.
void SaveData_SetFrontEndArtLoaded(int32_t flag);
int32_t SaveData_IsFrontEndArtLoaded();
// 1 while the front end's synchronous archives load on the way back from a game.
void FrontEndLoad_SetMode(int32_t mode);
int32_t FrontEndLoad_GetMode();
// The highlight still: a texture of the back buffer's size made with the team art, gone with it
// (null while there is none).
void HighlightStill_Create();
void HighlightStill_Release();
TEXTURE_RECORD* HighlightStill_Get();
// The frame being drawn copied into the still at the end of its main pass (the highlight editor's
// export keeps the picture of each frame it writes there): 1 when a copy was recorded, 0 without
// a still or a frame. The copies recorded since the program began.
int32_t HighlightStill_Capture();
uint32_t HighlightStill_CountCaptures();
