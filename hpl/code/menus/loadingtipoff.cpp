// The tip-off animation of a quick game's load: the scene's clock is steered in segments so that
// the two featured players' movies (away first, then home) and the announcer's introductions
// line up with it; wipe cues play at fixed scene times and the last pose holds until the game
// has loaded.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "common/code/content/contentutil.h"
#include "common/code/content/fade.h"
#include "common/code/menus/gui.h"
#include "common/code/menus/layout.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menudefinition.h"
#include "common/code/menus/menuresources.h"
#include "common/code/menus/menucallback.h"
#include "common/code/menus/menupage.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/gamemodes/gamesettings.h"
#include "core/heap.h"
#include "core/gameheap.h"
#include "core/heapmutex.h"
#include "common/code/txt/texthandle.h"
#include "gfx/device.h"
#include "gfx/material.h"
#include "gfx/model.h"
#include "gfx/prim.h"
#include "gfx/view.h"
#include "common/code/menus/loadinganimation.h"
#include "audio/streambank.h"
#include "audio/voicepool.h"
#include "basketball/code/director/gamedirector.h"
#include "basketball/code/director/gametimers.h"
#include "common/code/animation/gamemath.h"
#include "common/code/audio/speech/speechindex.h"
#include "common/code/audio/voice.h"
#include "common/code/director/director.h"
#include "hpl/code/menus/loadingscreen.h"
#include "hpl/code/menus/pauseservices.h"
#include "common/code/menus/recordfields.h"
#include "video/movie.h"
#include "zqresource/context.h"
#include "zqresource/resource.h"
#include "core/maths.h"

namespace {

constexpr NAME_HASH kSceneType = 0xE26C9B5Du;
constexpr NAME_HASH kModelName = 0x7E3B5A5Au;  // "loading_flow_2tipoff"
constexpr NAME_HASH kMoviesKey = 0xCB62BD7Fu;
constexpr NAME_HASH kStandeesKey = 0x43A1B06Bu;
constexpr NAME_HASH kLogosKey = 0x49684F5Fu;
constexpr NAME_HASH kTextureType = 0x5C369069u;

// Scene times, frame counts of the layout animation at 30 a second.
constexpr float kHoldA = 105.0f / 30.0f;     // 3.5
// The A times steer the away player's part, the B times the home player's and the C times the
// tail. Within a part the order must stay hold, phrase, movie: RunPhrase may begin to wait from
// the hold time on, the sway clamps between hold and phrase, and the movie replaces the scene at
// the last one.
constexpr float kPhraseA = 130.0f / 30.0f;   // 4.3333
constexpr float kMovieA = 163.0f / 30.0f;    // 5.4333
constexpr float kHoldB = 245.0f / 30.0f;     // 8.1667
constexpr float kPhraseB = 275.0f / 30.0f;   // 9.1667
constexpr float kMovieB = 338.0f / 30.0f;    // 11.2667
constexpr float kHoldC = 365.0f / 30.0f;     // 12.1667
// Upper end of the waiting sway in segment 7. The last wipe has the same time and the comparison
// in TipOff_Step is strict, so a scene clamped to 12.5 doesn't set it off; it plays once the scene
// runs on.
constexpr float kHoldCTop = 375.0f / 30.0f;  // 12.5
// Degrees to radians, so that the sway formulas can state their angles in degrees.
constexpr float kDegrees = 3.14159265358979f / 180.0f;

// A sound cue and the scene time, in seconds, that the animation must have passed before it plays.
struct WIPE_CUE {
    float time;
    const char16_t* cue;
};
// Times must ascend, because TipOff_Step compares just the next unplayed entry. The pairs around
// the movies straddle their start: 5.2 comes before the away movie at 5.4333, and 5.5 follows when
// the scene moves again after it.
constexpr WIPE_CUE kWipes[LOADANIM_WIPE_CUES] = {
    {0.05f, u"Ambient: Loading-Wipe1"}, {1.5f, u"Ambient: Loading-Wipe2"},  {5.2f, u"Ambient: Loading-Wipe2"},
    {5.5f, u"Ambient: Loading-Wipe1"},  {7.2f, u"Ambient: Loading-Wipe1"},  {11.1f, u"Ambient: Loading-Wipe2"},
    {12.5f, u"Ambient: Loading-Wipe3"},
};

// One decoder serves both players in turn, so the first movie has to be closed before the second
// is opened. The memory block belongs to the loading package's heap, from
// LoadingAnimation_ShowMovie until LoadingAnimation_StopMovie frees it.
struct TIPOFF_MOVIE {
    MOVIE movie;
    void* memory = nullptr;
    int32_t open = 0;
    int32_t moduleStarted = 0;
};
TIPOFF_MOVIE g_movie;

LOADING_ANIMATION_STATE& A() { return *LoadingAnimation_GetState(); }

// Finds a movie by name hash and returns a pointer into the resident resource, just past its
// four-byte length. Nothing is copied, so the pointer is good no longer than the package is
// loaded. On failure it returns null and leaves the size untouched.
const uint8_t* MovieData(NAME_HASH name, uint32_t* size)
{
    ZQRESOURCECONTEXT* context = nullptr;
    RESOURCE_RECORD* record = Resource_Find(Resource_GetGlobal(), &context, kMoviesKey, name, MOVIE_RESOURCE_TYPE);
    if (record == nullptr || context == nullptr || context->directory == nullptr) return nullptr;
    uint8_t* at = nullptr;
    const uint32_t extent = Resource_FindBlockExtent(context->directory, record, RESOURCE_CLASS_DRAM, &at);
    // At least four bytes are needed both for reading the count and for the subtraction below,
    // which is unsigned and would wrap for a smaller extent. With an extent of 100, counts from 1
    // to 96 pass.
    if (at == nullptr || extent < 4) return nullptr;
    uint32_t n = 0;
    std::memcpy(&n, at, 4);
    // The stored count is only trusted within the bytes the archive gives the resource.
    if (n == 0 || n > extent - 4) return nullptr;
    *size = n;
    return at + 4;
}

// Takes the decoder's answer to an open. Events that arrive in another state, such as while the
// movie is showing or being closed, are ignored, so they can't turn a running movie back to ready
// or failed.
void OnMovieState(MOVIE*, int32_t code, void*)
{
    if (A().movieState != LOADMOVIE_OPENED) return;
    A().movieState = code == MOVIE_EVENT_READY ? LOADMOVIE_READY : LOADMOVIE_FAILED;
}

bool MovieReady() { return A().movieState == LOADMOVIE_READY; }
// True while the speech has still to reach marker n. A silent announcer is not waited for,
// whatever the markers hold.
bool Ahead(int32_t n) { return A().announcerActive && A().audioClock < A().marker[n]; }
// The -1 for a closed movie differs from the playing state, so the movie segments treat a movie
// that could not be opened as one that is over.
int32_t MovieStatus() { return g_movie.open ? Movie_GetState(&g_movie.movie) : -1; }

// Segments 0 and 3: run towards the phrase's end at the rate that meets the announcer's marker,
// hold when the movie or the speech is not there yet, and show the movie at its fixed time.
void RunPhrase(float t0, float dt, int32_t n, float phrase, float holdAt, float movieAt, int32_t holdSegment,
               int32_t movieSegment)
{
    LOADING_ANIMATION_STATE& a = A();
    // A rate of -1 asks for a new one. For a scene at 0.3333 with the phrase ending at 4.3333 and
    // 7 seconds of speech left to the marker, it becomes (4.3333 - 0.3333 - 0.1) / 7, about 0.557.
    // Without an announcer, or with less than a second left, the scene runs in real time, which
    // also keeps the divisor away from zero.
    if (a.rate == -1.0f) {
        const float left = a.marker[n] - a.audioClock;
        a.rate = !a.announcerActive || left < 1.0f ? 1.0f : (phrase - t0 - 0.1f) / left;
    }
    const float m = t0 + a.rate * dt;
    if (m < holdAt) {
        a.t = m;
        a.hold += dt;
    } else if (!MovieReady() || Ahead(n)) {
        // The hold flag lets the hold segment carry the motion on to the phrase's end before the
        // sway begins. The hold clock starts equal to the scene time and advances at the same
        // rate, so the sway can take over without a jump.
        a.flags |= LOADANIM_HOLD;
        a.t = m;
        a.hold = m;
        a.segment = holdSegment;
    } else if (m < movieAt) {
        a.t = m;
    } else {
        // The time is pinned to the exact movie time, however far the step overshot it, so the
        // scene resumes from the same pose once the movie is over.
        a.t = movieAt;
        a.segment = movieSegment;
        LoadingAnimation_ShowMovie();
    }
}

}  // namespace

// ---- Movies ----

void LoadingAnimation_OpenMovie(int32_t slot)
{
    LOADING_ANIMATION_STATE& a = A();
    // A name hash of 0 means that LoadingAnimation_Request found no movie for the player.
    if (slot < 0 || slot > 1 || a.movie[slot] == 0) {
        a.movieState = LOADMOVIE_NO_MOVIE;
        return;
    }
    uint32_t size = 0;
    const uint8_t* data = MovieData(a.movie[slot], &size);
    if (data == nullptr) {
        a.movieState = LOADMOVIE_OPEN_FAILED;
        return;
    }
    // The movie module is started on first use and stays up between the two movies;
    // LoadingAnimation_ReleaseMovies stops it.
    if (!g_movie.moduleStarted) g_movie.moduleStarted = Movie_StartModule();
    // Set before the open, since OnMovieState drops events in other states and the open itself may
    // already report one.
    a.movieState = LOADMOVIE_OPENED;
    Movie_OpenMemory(&g_movie.movie, data, size, OnMovieState, nullptr, 0, Main_GetGameHeap());
    // Without a decoder there is nothing to close, so the open flag stays clear. If the callback
    // has already recorded a failure, that state is kept.
    if (g_movie.movie.decoder == nullptr) {
        if (a.movieState == LOADMOVIE_OPENED) a.movieState = LOADMOVIE_OPEN_FAILED;
        return;
    }
    g_movie.open = 1;
    a.openSlot = slot;
}

// Starts the movie opened earlier; in a state other than ready it does nothing. If the start
// fails, the memory stays recorded in g_movie and LoadingAnimation_StopMovie releases it when the
// movie segment moves on.
void LoadingAnimation_ShowMovie()
{
    LOADING_ANIMATION_STATE& a = A();
    if (a.movieState != LOADMOVIE_READY) return;
    g_movie.memory = LoadingScreen_GetPackageHeap()->Alloc(Movie_MemoryNeeded(&g_movie.movie), 4, HEAP_MODE_DEFAULT,
                                                u"loadingtipoff", __LINE__);
    if (g_movie.memory == nullptr) {
        a.movieState = LOADMOVIE_NO_MEMORY;
        return;
    }
    if (!Movie_Start(&g_movie.movie, g_movie.memory, nullptr, nullptr)) {
        a.movieState = LOADMOVIE_NOT_STARTED;
        return;
    }
    // The picture plays without sound of its own, under the announcer.
    Movie_SetVolume(&g_movie.movie, 0.0f);
    a.movieState = LOADMOVIE_SHOWING;
    // Keeps the order in which slots were shown; the bound protects the two-entry array if movies
    // are started again.
    if (a.shownCount < 2) a.shownSlots[a.shownCount++] = a.openSlot;
}

// A state of 6 or more (no movie can be shown) is kept, but a movie that failed while open is
// closed all the same: its decoder and memory must not outlive the package it plays from.
void LoadingAnimation_StopMovie()
{
    LOADING_ANIMATION_STATE& a = A();
    // Read before the state changes, because it also decides at the end whether the state returns
    // to idle. In either case the state is no longer opened, so events raised while closing are
    // ignored.
    const bool keep = a.movieState > LOADMOVIE_STOPPING;
    if (!keep) a.movieState = LOADMOVIE_STOPPING;
    if (g_movie.open || g_movie.memory != nullptr) {
        // The movie quad may still be in a frame being rendered.
        Gfx_WaitForPusher();
        // The decoder is closed before its working memory is freed, as it may use that memory
        // until then. Clearing both members makes a second call harmless.
        if (g_movie.open) Movie_Close(&g_movie.movie);
        g_movie.open = 0;
        if (g_movie.memory != nullptr) LoadingScreen_GetPackageHeap()->Free(g_movie.memory, u"loadingtipoff", __LINE__);
        g_movie.memory = nullptr;
    }
    if (!keep) a.movieState = LOADMOVIE_IDLE;
}

// Stops the module last, after the movie that depends on it is closed. A later open starts the
// module again.
void LoadingAnimation_ReleaseMovies()
{
    LoadingAnimation_StopMovie();
    if (g_movie.moduleStarted) Movie_StopModule();
    g_movie.moduleStarted = 0;
}

// ---- Requests: what is resident is taken at once ----

void LoadingAnimation_Request()
{
    // Can be called again and again while packages arrive: it looks up just what is still unset
    // and keeps what was found. Index 0 is the home side and 1 the away side in all the arrays.
    LOADING_ANIMATION_STATE& a = A();
    for (int32_t side = 0; side < 2; ++side) {
        PLAYER_RECORD* p = a.featured[side];
        // A side without a featured player is passed over whole, its team logo included.
        if (p == nullptr) continue;
        char name[32];
        if (a.portrait[side] == nullptr) {
            // Player 57 at home gives "home_0057", and as the away player "away_0057".
            std::snprintf(name, sizeof name, "%s_%04d", side == 0 ? "home" : "away", static_cast<int32_t>(p->playerId));
            a.portrait[side] = Resource_Query(Resource_GetGlobal(), 1 - side,
                                              RESOURCE_KEY{RESOURCE_CLASS_DRAM, kStandeesKey, Hash_Narrow(name), kTextureType, nullptr, 0});
        }
        if (a.logo[side] == nullptr && a.team[side] != nullptr) {
            // The remainder keeps the number to three digits, to match the fixed width of the
            // name: team 5 gives "logo005".
            std::snprintf(name, sizeof name, "logo%03d", static_cast<int32_t>(a.team[side]->teamNumber) % 1000);
            a.logo[side] = Resource_Query(Resource_GetGlobal(), 1 - side,
                                          RESOURCE_KEY{RESOURCE_CLASS_DRAM, kLogosKey, Hash_Narrow(name), kTextureType, nullptr, 0});
        }
        if (a.movie[side] == 0) {
            std::snprintf(name, sizeof name, "loading_%d", static_cast<int32_t>(p->playerId));
            uint32_t size = 0;
            // The movie is looked up here just to learn that it is resident and its length is
            // valid. The hash is stored rather than the pointer, and LoadingAnimation_OpenMovie
            // finds the data anew.
            if (MovieData(Hash_Narrow(name), &size) != nullptr) {
                a.movie[side] = Hash_Narrow(name);
            }
        }
    }
    // The flags are raised when both sides are there, so one missing picture keeps its flag down.
    if (a.portrait[0] != nullptr && a.portrait[1] != nullptr) a.flags |= LOADANIM_PORTRAITS;
    if (a.logo[0] != nullptr && a.logo[1] != nullptr) a.flags |= LOADANIM_LOGOS;
}

// ---- The screen ----

void TipOff_Enter(MENU_CONTROLLER*)
{
    LOADING_ANIMATION_STATE& a = A();
    // Clearing the cue bits rewinds the wipes to the first one. The portrait and logo flags are
    // left alone, since those resources stay resident from one entry to the next.
    a.flags &= ~(LOADANIM_NEAR_END | LOADANIM_CUE_MASK | LOADANIM_ENDED | LOADANIM_HOLD);
    a.rate = 1.0f;
    a.t = 0.0f;
    a.segment = 0;
    a.hold = 0.0f;
    a.audioClock = 0.0f;
    // The loading script alone speaks for the director while the tip-off runs.
    uint32_t size = 0;
    if (DIRECTOR_SCRIPT* script = LoadingScreen_GetDirectorScript(&size)) {
        // The script is registered if it has no slot yet, then the slots holding other scripts are
        // switched off. TipOff_Exit turns all slots on again.
        if (Director_FindScriptSlot(script) == nullptr) Director_RegisterScript(script, size);
        for (uint32_t i = 0; i < DIRECTOR_SCRIPT_SLOTS; ++i) {
            if (Director_GetScriptSlot(i) != script) Director_DisableScriptSlot(i);
        }
    }
    GameDirector_GameStart();
    // Starting the announcer empties its queue and resets its markers, so it must come before the
    // event that sets the loading script going; lines queued earlier would be lost.
    Announcer_Start();
    GameTimer_Set(108, 0);
    GameDirector_PostEvent(LOADING_DIRECTOR_EVENT);
}

void TipOff_PageSetUp(MENU_CONTROLLER*)
{
    LOADING_ANIMATION_STATE& a = A();
    a.model = Resource_Query(Resource_GetGlobal(), 0,
                             RESOURCE_KEY{RESOURCE_CLASS_DRAM, Hash_Narrow("LOADINGANIMATION"), kModelName, kSceneType, nullptr, 0});
    // Without the model the end time is 0 and TipOff_Update doesn't step the scene.
    a.endTime = a.model != nullptr ? Model_GetEndTime(static_cast<MODEL_INSTANCE*>(a.model)) : 0.0f;
}

// Advances the script, the announcer and the speech clock, then the scene time. The director goes
// first so that lines, markers and a call to speak made by the script this frame already count in
// the announcer's update and in the scene's rate.
void TipOff_Step(float dt)
{
    LOADING_ANIMATION_STATE& a = A();
    GameDirector_Update(dt);
    Announcer_Update(dt);
    a.audioClock += dt;
    const LOADING_SCREEN_STATE* s = LoadingScreen_GetState();
    // Once ended, the pose stays where it is, while the script, the announcer and the wipe check
    // below go on.
    if (!(a.flags & LOADANIM_ENDED)) {
        const float t0 = a.t;
        // Segments 0 to 2 are the approach, hold and movie of the away player, 3 to 5 the same for
        // the home player. Segment 6 runs the tail in real time, and 7 sways in place until the
        // load and the speech allow the end.
        switch (a.segment) {
        case 0: RunPhrase(t0, dt, 0, kPhraseA, kHoldA, kMovieA, 1, 2); break;
        case 1:
            a.hold += a.rate * dt;
            // First half of the hold: the scene plays on to the end of the phrase, then the flag
            // drops and the sway takes over.
            if (a.flags & LOADANIM_HOLD) {
                a.t += a.rate * dt;
                if (a.t > kPhraseA) a.flags &= ~LOADANIM_HOLD;
            } else {
                // Sways back and forth with a period of 1.6667 on the hold clock. At the phrase's
                // end the clock is 0.8333 past the hold time, the angle 180 degrees and the raw
                // value 5.1667, clamped to 4.3333: the pose the scene has just reached. The clamp
                // makes it rest there for half of each cycle and dip to 3.5 in the other half.
                a.t = Math_ClampFloat(kHoldA + 0.8333f * (1.0f - std::cos(360.0f * kDegrees * (a.hold - kHoldA) / 1.6667f)), kHoldA, kPhraseA);
                // Back to the approach when both the movie and the speech are ready. It continues
                // from the previous step's time, not from the sway value just computed, so the
                // return is smooth.
                if (MovieReady() && !Ahead(0)) {
                    a.segment = 0;
                    a.t = t0 + a.rate * dt;
                }
            }
            break;
        case 2:
            if (MovieStatus() != MOVIE_STATE_PLAYING || a.movieState >= LOADMOVIE_UNUSABLE) {
                // The away movie must be closed before the home movie is opened in the same MOVIE
                // object. The rate of -1 makes segment 3 work out its speed from the second
                // marker.
                LoadingAnimation_StopMovie();
                a.rate = -1.0f;
                a.segment = 3;
                LoadingAnimation_OpenMovie(0);
            }
            break;
        case 3: RunPhrase(t0, dt, 1, kPhraseB, kHoldB, kMovieB, 4, 5); break;
        case 4:
            a.hold += a.rate * dt;
            if (a.flags & LOADANIM_HOLD) {
                a.t += a.rate * dt;
                if (a.t > kPhraseB) a.flags &= ~LOADANIM_HOLD;
            } else {
                // The same sway for the home player with a period of 2: at the phrase's end the
                // clock is 1 past the hold, the angle 180 degrees and the raw value 10.1667,
                // clamped to 9.1667.
                a.t = Math_ClampFloat(kHoldB + (1.0f - std::cos(180.0f * kDegrees * (a.hold - kHoldB))), kHoldB, kPhraseB);
                if (MovieReady() && !Ahead(1)) {
                    a.segment = 3;
                    a.t = t0 + a.rate * dt;
                }
            }
            break;
        case 5:
            if (MovieStatus() != MOVIE_STATE_PLAYING || a.movieState >= LOADMOVIE_UNUSABLE) {
                LoadingAnimation_StopMovie();
                a.rate = -1.0f;
                a.segment = 6;
            }
            break;
        case 6: {
            const float m = t0 + dt;
            if (m >= kHoldC) {
                // Past 12.1667 the scene may run on to its end only when the load has reached
                // phase 4 and the announcer has finished; otherwise it goes to the waiting sway,
                // whose clock starts at the current time.
                if (s->phase < 4 || a.announcerState != 3) {
                    a.segment = 7;
                    a.t = m;
                    a.hold = m;
                } else if (m >= a.endTime) {
                    a.flags |= LOADANIM_ENDED;
                    a.t = a.endTime;
                } else {
                    a.t = m;
                }
            } else {
                a.t = m;
            }
            break;
        }
        case 7:
            // The hold clock creeps at a twentieth of real time. At 2160 degrees per unit that
            // makes 108 degrees a second, one sway in about 3.3 seconds, between 12.1667 and 12.5.
            a.hold += 0.05f * dt;
            a.t = Math_ClampFloat(kHoldC + 0.16667f * (1.0f - std::cos(2160.0f * kDegrees * (a.hold - kHoldC))), kHoldC, kHoldCTop);
            // The wait ends up to a second before the speech does. An announcer that is not active
            // doesn't delay it.
            if (s->phase == 4 && (!a.announcerActive || a.audioClock >= a.speechLength - 1.0f)) {
                a.segment = 6;
                a.t = t0 + dt;
            }
            break;
        default: break;
        }
    }
    // The flags hold the number of wipes already played, which is also the index of the next. At
    // most one plays in a step, so if a long frame passes two times, the second follows on the
    // next step. After the last wipe the index equals the table size and the bound check stops it.
    const uint32_t cue = (a.flags & LOADANIM_CUE_MASK) >> LOADANIM_CUE_SHIFT;
    if (cue < LOADANIM_WIPE_CUES && kWipes[cue].time < a.t) {
        Cue_PlayByName(kWipes[cue].cue);
        a.cueTimes[cue] = a.t;
        a.flags = (a.flags & ~LOADANIM_CUE_MASK) | ((cue + 1u) << LOADANIM_CUE_SHIFT);
    }
    // Within the last second of the animation, and with the announcer finished, the near-end flag
    // goes up; it stays up until the tip-off is entered again.
    if (a.endTime - a.t <= 1.0f && a.announcerState == 3) a.flags |= LOADANIM_NEAR_END;
}

void TipOff_Update(MENU_CONTROLLER* controller)
{
    LOADING_ANIMATION_STATE& a = A();
    LOADING_SCREEN_STATE* s = LoadingScreen_GetState();
    const float dt = controller->frameTime;
    if (a.model != nullptr) {
        TipOff_Step(dt);
        if (LAYOUT_INSTANCE* layout = Menu_GetLayout(controller)) {
            // The three elements show the scene. They are hidden while a movie segment runs, and
            // otherwise get the steered time, so their pose follows a.t and not the frame time.
            for (NAME_HASH e : {0x18FB8B45u, 0xAD53BB01u, 0xD8B8933Au}) {
                const bool hidden = a.segment == 2 || a.segment == 5;
                Layout_SetElementVisible(layout, hidden ? 0 : 1, e);
                if (!hidden) Layout_SetElementTime(layout, e, a.t);
            }
        }
    }
    // A two-second cycle; TipOff_Draw shows the blinking line in its second half.
    s->blinkTimer += dt;
    while (s->blinkTimer >= 2.0f) s->blinkTimer -= 2.0f;
}

// Refused unless the load is in phase 4. The ended flag freezes the scene at its present pose, and
// the movie and the voice are cut off at once.
void TipOff_Skip(MENU_CONTROLLER*)
{
    if (LoadingScreen_GetState()->phase != 4) return;
    A().flags |= LOADANIM_ENDED;
    LoadingAnimation_StopMovie();
    Announcer_Stop();
}

void TipOff_Exit(MENU_CONTROLLER*)
{
    LoadingAnimation_StopMovie();
    // LoadingAnimation_StopMovie keeps a failure state, so it is reset here for the next use of
    // the shared state.
    A().movieState = LOADMOVIE_IDLE;
    Announcer_Stop();
    GameDirector_GameEnd();
    // The loading script is taken out first, then all slots are enabled, which undoes what
    // TipOff_Enter switched off.
    if (DIRECTOR_SCRIPT* script = LoadingScreen_GetDirectorScript(nullptr)) Director_UnregisterScript(script);
    for (uint32_t i = 0; i < DIRECTOR_SCRIPT_SLOTS; ++i) Director_EnableScriptSlot(i);
}

void TipOff_Draw(MENU_CONTROLLER*)
{
    LOADING_ANIMATION_STATE& a = A();
    const LOADING_SCREEN_STATE* s = LoadingScreen_GetState();
    if (a.movieState == LOADMOVIE_SHOWING) {
        // A movie that has just finished draws nothing at all, not even the prompts, until
        // TipOff_Step closes it.
        if (MovieStatus() != MOVIE_STATE_PLAYING) return;
        float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
        TEXTURE_RECORD* texture = Movie_GetTexture(&g_movie.movie, &u0, &v0, &u1, &v1);
        CAMERA_VIEW* view = Gui_GetScreenView();
        if (texture != nullptr && view != nullptr) {
            alignas(16) CAMERA_VIEW kept;
            // The current view is saved and put back after the quad, even if no material or vertex
            // buffer was available, so that what is drawn next is not affected.
            View_GetCurrent(&kept);
            View_Apply(view);
            PRIM_DESC quad = Prim_OverlayDesc(texture);
            // The absolute value gives a positive size whichever way the view's axes run.
            const float w = std::fabs(view->volume[4] - view->volume[0]);
            const float h = std::fabs(view->volume[5] - view->volume[1]);
            if (MATERIAL* m = Prim_GetMaterial(&quad, 0)) {
                if (PRIM_VERTEX* v = static_cast<PRIM_VERTEX*>(Prim_Begin(PRIM_TRIANGLE_STRIP, nullptr, m, nullptr))) {
                    const float l = Gui_GetScreenLeft(view);
                    // Strip order: left and right at y 0, then left and right at full height, so
                    // the two triangles share a diagonal. Prim_End must be told the same count of
                    // four.
                    v[0] = PRIM_VERTEX{l, 0.0f, 0.5f, 0xFFFFFFFFu, 0.0f, 0.0f};
                    v[1] = PRIM_VERTEX{l + w, 0.0f, 0.5f, 0xFFFFFFFFu, 1.0f, 0.0f};
                    v[2] = PRIM_VERTEX{l, h, 0.5f, 0xFFFFFFFFu, 0.0f, 1.0f};
                    v[3] = PRIM_VERTEX{l + w, h, 0.5f, 0xFFFFFFFFu, 1.0f, 1.0f};
                    Prim_End(4);
                }
            }
            View_Apply(&kept);
        }
    }
    if (Fade_GetState()->active) return;
    // The line-up prompt waits for the first second of the scene and goes away with the tail, from
    // segment 6 on.
    if (s->padCount > 0 && a.t > 1.0f && a.segment < 6 && LoadingScreen_CanChangeLineups()) {
        LoadingScreen_DrawText(LOADING_LINEUP_PROMPT_TEXT, 0, 1);
    }
    // The start prompt names the key the players hold; a keyboard player is told its keys too.
    const int32_t keys = Players_KeyKind();
    if (s->phase == 4 && keys != PLAYER_KEYS_PAD) LoadingScreen_DrawTextAt(LOADING_KEYBOARD_KEYS_TEXT, 0, 0.93f);
    const uint32_t start = keys == PLAYER_KEYS_KEYBOARD ? LOADING_START_KEYBOARD_TEXT
                           : keys == PLAYER_KEYS_BOTH   ? LOADING_START_BOTH_TEXT
                                                        : LOADING_START_PAD_TEXT;
    // Shown for one second in two. In phase 4 it is the start prompt for the devices in use,
    // before and after that the loading notice.
    if (s->blinkTimer >= 1.0f) LoadingScreen_DrawText(s->phase == 4 ? start : LOADING_NOTICE_TEXT, 1, 2);
}

// ---- The announcer ----
// Its bank and line index come from the announcer audio package; without them, or without a voice
// to speak on, it counts as finished from the start and the scene runs at rate 1. Each line it is
// asked for is read whole from the bank's file into a clip buffer of the sound heap, so the game's
// loads keep the disc.

namespace {

constexpr NAME_HASH kAnnouncerBank = 0x4D1A3404u;
constexpr NAME_HASH kStreamBankType = 0x61DF2234u;
constexpr NAME_HASH kLineIndexType = 0x4014B412u;
// Seconds by which a marker lies before the end of the speech queued so far; see
// Announcer_SetMarker.
constexpr float kMarkerOffset = 6.5f;
// If the script doesn't call for speech within this time, Announcer_Update starts it by itself.
constexpr float kStartDelay = 5.0f;
constexpr int32_t kTeamLines[4] = {65116, 65160, 65227, 65228};
constexpr int32_t kClipSlots = 10;
// One mebibyte, the largest clip that is accepted and the size limit given to the reader.
constexpr int32_t kClipLimit = 0x100000;

// Entry i of sources describes the sound in clips[i]. The queue holds pointers to both, so they
// must stay put until it is cleared. A null clip marks a free slot.
struct ANNOUNCER {
    SOUND_VOICE voice;
    SOUND_QUEUE queue;
    SPEECH_STREAM_INDEX lookup;
    SOUND_MEMORY_SOURCE sources[kClipSlots];
    void* clips[kClipSlots];
    bool ready = false;
};
ANNOUNCER& Speaker()
{
    // Static storage is zeroed before use, so all clip slots begin as null without being set here.
    // The queue is initialised once, on the first call.
    static ANNOUNCER s;
    if (!s.ready) {
        SoundQueue_Init(&s.queue);
        s.ready = true;
    }
    return s;
}

}  // namespace

void Announcer_ReleaseClips()
{
    // Nothing may still play from a clip, nor a queued segment point at one.
    Announcer_Stop();
    ANNOUNCER& s = Speaker();
    SoundQueue_Clear(&s.queue);
    ZQHEAPINTERFACE* heap = Snd_GetHeap();
    for (void*& clip : s.clips) {
        if (clip != nullptr && heap != nullptr) heap->Free(clip, u"hpl/code/menus/loadingtipoff.cpp", __LINE__);
        clip = nullptr;
    }
}

int32_t Announcer_ClipCount()
{
    int32_t n = 0;
    for (void* clip : Speaker().clips) n += clip != nullptr ? 1 : 0;
    return n;
}

void Announcer_Start()
{
    LOADING_ANIMATION_STATE& a = A();
    ANNOUNCER& s = Speaker();
    // Releases a voice still held from an earlier run before the state is reset; a second
    // Voice_Play on it would otherwise begin while it was in use.
    Announcer_Stop();
    a.announcerActive = 0;
    const auto* bank = static_cast<const AUDIO_STREAM_BANK*>(Resource_Query(
        Resource_GetGlobal(), 0, RESOURCE_KEY{RESOURCE_CLASS_DRAM, 0, kAnnouncerBank, kStreamBankType, nullptr, 0}));
    const auto* index = static_cast<const SPEECH_INDEX*>(Resource_Query(
        Resource_GetGlobal(), 0, RESOURCE_KEY{RESOURCE_CLASS_DRAM, 0, kAnnouncerBank, kLineIndexType, nullptr, 0}));
    Announcer_ReleaseClips();
    a.markerOffset[0] = a.markerOffset[1] = kMarkerOffset;
    a.marker[0] = a.marker[1] = 0.0f;
    a.speechLength = 0.0f;
    // Finished is the default, so each early return below leaves an announcer that nobody waits
    // for. When the voice is obtained the state becomes 0 and lines can be queued.
    a.announcerState = 3;
    if (bank == nullptr || index == nullptr) return;
    s.lookup.index = index;
    s.lookup.bank = bank;
    if (!Voice_Play(&s.voice, -1, &bank->format, 1)) return;
    SoundQueue_Clear(&s.queue);
    a.announcerActive = 1;
    a.announcerState = 0;
    a.audioClock = 0.0f;
    a.startDelay = kStartDelay;
}

void Announcer_StartQueue()
{
    LOADING_ANIMATION_STATE& a = A();
    if (!a.announcerActive) return;
    // Nothing queued: the queue's completion comes at once.
    if (a.speechLength <= 0.0f) {
        a.announcerState = 3;
        return;
    }
    Voice_QueueSegments(&Speaker().voice, &Speaker().queue);
    a.announcerState = 2;
}

// State 0 gathers lines while the delay runs, 1 asks for speech, 2 is speaking and 3 is finished.
// A single call can go from 0 to 2. The end is judged by the speech clock against the total length
// of the lines, not by asking the voice.
void Announcer_Update(float dt)
{
    LOADING_ANIMATION_STATE& a = A();
    if (a.announcerState == 0) {
        a.startDelay -= dt;
        if (a.startDelay < 0.0f && a.announcerActive) {
            // The markers are known by now, so the scene is told to work out its rate again.
            a.rate = -1.0f;
            a.announcerState = 1;
        }
    }
    if (a.announcerState == 1) Announcer_StartQueue();
    if (a.announcerState == 2 && a.audioClock >= a.speechLength) a.announcerState = 3;
}

// Can be called at any time and more than once. State 3 and the cleared active flag release
// whatever waits for the announcer: the holds, the tail and the near-end flag.
void Announcer_Stop()
{
    LOADING_ANIMATION_STATE& a = A();
    if (a.announcerActive) {
        Voice_Release(&Speaker().voice);
        SoundQueue_Clear(&Speaker().queue);
    }
    a.announcerActive = 0;
    a.announcerState = 3;
}

// Loads one take of a line and appends it to the queue; returns 1 if it was added and 0 otherwise.
// A negative variant draws a take at random, and 0 stands for no take.
int32_t Announcer_QueueLine(int32_t lineId, int32_t variant)
{
    LOADING_ANIMATION_STATE& a = A();
    ANNOUNCER& s = Speaker();
    if (!a.announcerActive || s.lookup.index == nullptr || s.lookup.bank == nullptr) return 0;
    if (variant < 0) {
        // Counted takes are 1 to n; a listed line draws among the takes it lists.
        const uint16_t* list = nullptr;
        const int32_t n = SpeechIndex_GetVariations(s.lookup.index, lineId, 0, &list);
        variant = n <= 0 ? 0 : list != nullptr ? list[Rand_IntRange(0, n - 1)] : Rand_IntRange(1, n);
    }
    if (variant == 0) return 0;
    // Back to gathering: Announcer_Update will not hand the queue over until Announcer_Speak is
    // called or the start delay has run out. The delay is not restarted here.
    a.announcerState = 0;
    SPEECH_LOCATION where{};
    if (!s.lookup.Find(lineId, 0, variant, &where) || where.kind != SPEECH_LOCATION_BANK) return 0;
    int32_t slot = 0;
    while (slot < kClipSlots && s.clips[slot] != nullptr) ++slot;
    ZQHEAPINTERFACE* heap = Snd_GetHeap();
    const int32_t bytes = where.bank.end - where.bank.start;
    // Refuses the line when all ten slots are taken, when there is no sound heap, or when the
    // range in the bank is empty, reversed or above the limit.
    if (slot == kClipSlots || heap == nullptr || bytes <= 0 || bytes > kClipLimit) return 0;
    void* clip = heap->Alloc(static_cast<uint32_t>(bytes), 16, HEAP_MODE_DEFAULT, u"hpl/code/menus/loadingtipoff.cpp", __LINE__);
    if (clip == nullptr) return 0;
    s.sources[slot] = SOUND_MEMORY_SOURCE{s.lookup.bank->format, where.bank.duration};
    // The clip is filled before it is queued. If either step fails the buffer is freed at once;
    // the slot is still null then and the speech length unchanged, so nothing refers to it.
    if (!LoadingScreen_ReadSound(s.lookup.bank, where.bank, clip, kClipLimit) ||
        !SoundQueue_AddMemorySegment(&s.queue, &s.sources[slot], clip, bytes, 0, where.bank.duration, nullptr, nullptr,
                                     nullptr, nullptr)) {
        heap->Free(clip, u"hpl/code/menus/loadingtipoff.cpp", __LINE__);
        return 0;
    }
    s.clips[slot] = clip;
    // The running total serves as the end of the speech and as the base for markers, so it grows
    // just for lines that were really queued.
    a.speechLength += where.bank.duration;
    return 1;
}

int32_t Announcer_QueueTeamLine(int32_t kind, int32_t home)
{
    if (kind < 0 || kind > 3) return 0;
    const TEAM_RECORD* team = A().team[home ? 0 : 1];
    const int32_t line = kTeamLines[kind];
    // The fallback takes, 600 for the home side and 601 for the away side, are used unless the
    // index has a take for the team's own number. Team 12 at home gets take 12 if it is recorded,
    // otherwise 600.
    int32_t variant = home ? 600 : 601;
    const SPEECH_INDEX* index = Speaker().lookup.index;
    if (team != nullptr && team->teamNumber < 32 && index != nullptr) {
        SPEECH_INDEX_FOUND found{};
        if (SpeechIndex_FindId(index, line, &found) && SpeechIndex_HasVariation(index, &found, 0, team->teamNumber))
            variant = team->teamNumber;
    }
    return Announcer_QueueLine(line, variant);
}

// Sets marker n from the lines queued so far, so the script must call it after those lines and
// before later ones. With 14 seconds queued the marker is 7.5. With 4 seconds it is -2.5, which
// counts as already passed.
void Announcer_SetMarker(int32_t n)
{
    if (n < 0 || n > 1) return;
    A().marker[n] = A().speechLength - A().markerOffset[n];
}

// Leaves the hand-over of the queue to the next Announcer_Update and has the scene's rate computed
// anew from the markers.
void Announcer_Speak()
{
    if (!A().announcerActive) return;
    A().announcerState = 1;
    A().rate = -1.0f;
}

// The director functions of the loading script.
void Announcer_FnQueueLine(int32_t lineId, int32_t variant) { Announcer_QueueLine(lineId, variant); }
void Announcer_FnQueueTeamLine(int32_t kind, int32_t home) { Announcer_QueueTeamLine(kind, home); }
// An argument too large for a signed number turns negative in the cast and is refused by the range
// check.
void Announcer_FnSetMarker(uint32_t n) { Announcer_SetMarker(static_cast<int32_t>(n)); }
void Announcer_FnSpeak() { Announcer_Speak(); }

// ---- The scene's bindings: the featured players' lines, portraits, logos and team colours ----

namespace {

// The sides are indices into the state's arrays; the kinds choose what TipOff_TeamMaterial does
// with a material.
enum : uint32_t {
    TIPOFF_HOME = 0,
    TIPOFF_AWAY = 1,
    TIPOFF_KIND_PORTRAIT = 0,
    TIPOFF_KIND_LOGO = 1,
    TIPOFF_KIND_COLOUR = 2,
    TIPOFF_KIND_OFF = 3,
};
constexpr NAME_HASH kDiffuseColour = 0x9015351Fu;
// Lines about the featured player (first, second; the player flag swaps them), then the team's.
constexpr uint32_t kPlayerLines[2][2] = {{0xA20E1E6Bu, 0xAC0120F6u}, {0x76006FE9u, 0xAF63CC8Bu}};
constexpr uint32_t kTeamNames[2][2] = {{0x489AEB5Au, 0x4453B10Du}, {0xD97DE367u, 0x932A1F65u}};
// From this segment on the text lines show the teams instead of the players.
constexpr int32_t kTeamSegment = 6;

// Packs the side into the low byte and the line or kind above it: User(1, 2) is 0x201. The
// callbacks take it apart with the same mask and shift.
uint32_t User(uint32_t side, uint32_t value) { return side | value << 8; }

void TeamTextCallback(void* arguments)
{
    LAYOUT_TEXT_CONTEXT* c = static_cast<LAYOUT_TEXT_CONTEXT*>(arguments);
    if (c == nullptr || c->text == nullptr) return;
    TipOff_TeamText(c->text, static_cast<int32_t>(c->user.word & 0xFFu), static_cast<int32_t>(c->user.word >> 8));
}

void MaterialCallback(void* arguments)
{
    LAYOUT_NODE_CONTEXT* c = static_cast<LAYOUT_NODE_CONTEXT*>(arguments);
    if (c == nullptr) return;
    TipOff_TeamMaterial(static_cast<MATERIAL*>(c->object), static_cast<int32_t>(c->user.word & 0xFFu),
                        static_cast<int32_t>(c->user.word >> 8));
}

void SceneTimeCallback(void* arguments)
{
    LAYOUT_ELEMENT_CONTEXT* c = static_cast<LAYOUT_ELEMENT_CONTEXT*>(arguments);
    if (c != nullptr && c->element != nullptr) TipOff_SceneTime(c->layout, c->element->name);
}

// Eight bindings and the zero entry that ends the list.
struct TIPOFF_TEXTS {
    LAYOUT_TEXT_ENTRY entries[8 + 1];
};
constexpr TIPOFF_TEXTS MakeTexts()
{
    TIPOFF_TEXTS t{};
    const NAME_HASH elements[4][2] = {{0xF095809Fu, 0x2009325Au}, {0x9392F149u, 0x335830A8u},
                                      {0x271C2E9Eu, 0xF7809C5Bu}, {0x441B5F48u, 0xE4D19EA9u}};
    int32_t n = 0;
    for (uint32_t k = 0; k < 4; ++k) {
        const uint32_t side = k < 2 ? uint32_t(TIPOFF_AWAY) : uint32_t(TIPOFF_HOME);
        for (NAME_HASH e : elements[k]) t.entries[n++] = {e, 0, TeamTextCallback, side | (k % 2) << 8};
    }
    t.entries[n] = {0, 0, nullptr, 0};
    return t;
}
constexpr TIPOFF_TEXTS kTexts = MakeTexts();

const LAYOUT_OBJECT_ENTRY kMaterials[] = {
    {0, u"team_player_LFT_mat", MaterialCallback, User(TIPOFF_AWAY, TIPOFF_KIND_PORTRAIT)},
    {0, u"team_player_LFT_mat1", MaterialCallback, User(TIPOFF_AWAY, TIPOFF_KIND_PORTRAIT)},
    {0, u"team_player_RGT_mat", MaterialCallback, User(TIPOFF_HOME, TIPOFF_KIND_PORTRAIT)},
    {0, u"team_player_RGT_mat1", MaterialCallback, User(TIPOFF_HOME, TIPOFF_KIND_PORTRAIT)},
    {0, u"team_logo3D_LFT_mat", MaterialCallback, User(TIPOFF_AWAY, TIPOFF_KIND_LOGO)},
    {0, u"team_logo3D_RGT_mat", MaterialCallback, User(TIPOFF_HOME, TIPOFF_KIND_LOGO)},
    {0, u"team_colorLFT_beam_mat", MaterialCallback, User(TIPOFF_AWAY, TIPOFF_KIND_COLOUR)},
    {0, u"team_colorRGT_beam_mat", MaterialCallback, User(TIPOFF_HOME, TIPOFF_KIND_COLOUR)},
    {0, u"avatar_mat", MaterialCallback, User(0, TIPOFF_KIND_OFF)},
    {0, u"avatar_right_mat", MaterialCallback, User(0, TIPOFF_KIND_OFF)},
    {0, u"mat_background01", MaterialCallback, User(0, TIPOFF_KIND_OFF)},
    {0, u"mat_background02", MaterialCallback, User(0, TIPOFF_KIND_OFF)},
    {0, u"mat_bg_color01", MaterialCallback, User(0, TIPOFF_KIND_OFF)},
    {0, u"mat_bg_color02", MaterialCallback, User(0, TIPOFF_KIND_OFF)},
    {0, u"frame_mat", MaterialCallback, User(0, TIPOFF_KIND_OFF)},
    {0, u"plain_colour_mat", MaterialCallback, User(0, TIPOFF_KIND_OFF)},
    {0, nullptr, nullptr, 0},
};

// The same three elements that TipOff_Update steers; a change to one list has to be made in the
// other.
const LAYOUT_ELEMENT_ENTRY kTimed[] = {
    {0x18FB8B45u, SceneTimeCallback, 0}, {0xAD53BB01u, SceneTimeCallback, 0}, {0xD8B8933Au, SceneTimeCallback, 0}, {0, nullptr, 0}};

}  // namespace

// Writes the text of one line for one side. With a bad index, or no player or team, the handle is
// left as it was.
void TipOff_TeamText(TEXT_HANDLE* out, int32_t side, int32_t line)
{
    const LOADING_ANIMATION_STATE& a = A();
    if (out == nullptr || side < 0 || side > 1 || line < 0 || line > 1) return;
    if (a.segment >= kTeamSegment) {
        TEAM_RECORD* const team = a.team[side];
        if (team == nullptr) return;
        *out = RecordFields_MakeText(kTeamNames[side][line], TextArg_Team(&team));
        return;
    }
    PLAYER_RECORD* const p = a.featured[side];
    if (p == nullptr) return;
    // The player's flag puts his second line first.
    const int32_t swap = (p->word112 >> 16) & 1u ? 0 : 1;
    *out = RecordFields_MakeText(kPlayerLines[side][line ^ swap], TextArg_Player(&p));
}

void TipOff_TeamMaterial(MATERIAL* m, int32_t side, int32_t kind)
{
    if (m == nullptr || side < 0 || side > 1) return;
    LOADING_ANIMATION_STATE& a = A();
    switch (kind) {
    case TIPOFF_KIND_PORTRAIT:
    case TIPOFF_KIND_LOGO: {
        TEXTURE_RECORD* texture = static_cast<TEXTURE_RECORD*>(kind == TIPOFF_KIND_PORTRAIT ? a.portrait[side] : a.logo[side]);
        if (texture != nullptr) Material_BindTexture(m, texture, Hash_Wide(u"BaseSampler"));
        // An empty layer mask hides the material while its texture is not resident yet; a later
        // call with the texture shows it again.
        m->layerMask = texture != nullptr ? 0xFFFFFFFFu : 0u;
        // Four bits are set aside for each side, so the away logo is bit 1 * 4 + 1 = 5.
        if (texture != nullptr) a.boundMaterials |= 1u << (side * 4 + kind);
        break;
    }
    case TIPOFF_KIND_COLOUR: {
        const TEAM_RECORD* team = a.team[side];
        if (team == nullptr) return;
        uint32_t colour = TeamColour_PrimaryLinear(team);
        MATERIAL_PARAM_HANDLE h = Material_FindParam(m, kDiffuseColour);
        // Takes the team's red, green and blue but keeps the material's own top byte: 0x80FFFFFF
        // with team colour 0xFF102030 gives 0x80102030.
        if (h.record != nullptr) colour = (MaterialParam_Get(h) & 0xFF000000u) | (colour & 0x00FFFFFFu);
        Material_SetColor(m, kDiffuseColour, colour);
        a.boundMaterials |= 1u << (side * 4 + kind);
        break;
    }
    // Materials of the off kind, and those with an unknown kind, are hidden.
    default: m->layerMask = 0u; break;
    }
}

// Applies the visibility and time rule of TipOff_Update when the layout itself asks, so both
// routes give the same pose.
void TipOff_SceneTime(LAYOUT_INSTANCE* layout, NAME_HASH element)
{
    const LOADING_ANIMATION_STATE& a = A();
    const int32_t shown = a.segment != 2 && a.segment != 5 ? 1 : 0;
    Layout_SetElementVisible(layout, shown, element);
    if (shown) Layout_SetElementTime(layout, element, a.t);
}

const LAYOUT_CALLBACK_TABLE TipOffLayout_Callbacks = {kTexts.entries, nullptr, kMaterials, kTimed, nullptr, nullptr, nullptr, nullptr};
