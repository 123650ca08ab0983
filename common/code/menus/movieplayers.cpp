/*
 * Plays two playlists of menu movies, left and right, with one player slot per side in shared
 * state. Starting takes the top menu's movie set and requests a movie for each idle side; the
 * update steps the slots through requested, opening, ready, playing and finished, where the movie
 * is closed and the playlist asked for the next. The material callback binds the playing movie's
 * texture. A side's list position names the movie after the current one; stopping empties it and
 * raises a request that the update carries out.
 */
#include "common/code/menus/movieplayers.h"

#include "common/code/menus/movieplaylists.h"

#include <cstring>

#include "common/code/menus/menucallback.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menudefinition.h"
#include "common/code/menus/menuresources.h"
#include "core/gameheap.h"
#include "core/heapmutex.h"
#include "core/lib.h"
#include "core/random.h"
#include "gfx/material.h"
#include "zqresource/context.h"
#include "zqresource/resource.h"

namespace {

static_assert(MOVIE_PLAYLIST_SETS == MOVIE_SET_COUNT);

struct MOVIE_PLAYERS {
    MOVIE_PLAYER slots[MOVIE_PLAYER_SLOTS];
    const NAME_HASH* position[2];  // left and right; null: none
    int32_t set;
};

MOVIE_PLAYERS g_players;

const NAME_HASH* SetOf(int32_t side, int32_t set)
{
    if (set < 0 || set >= MOVIE_SET_COUNT) return nullptr;
    return side == 0 ? MOVIE_PLAYLISTS_LEFT[set] : MOVIE_PLAYLISTS_RIGHT[set];
}

bool Shuffled(int32_t set) { return set == 0 || set == 2 || set == 3 || set == 4; }

// Steps to the following name, or back to the first at the list's closing 0. A shuffled set steps
// again for as long as a random bit is 1: from A in the list A, B, C the bits 1, 0 give C. The
// same movie can come up again.
void Advance(int32_t side)
{
    const NAME_HASH* first = SetOf(side, g_players.set);
    if (first == nullptr || first[0] == 0) {
        g_players.position[side] = nullptr;
        return;
    }
    const NAME_HASH*& at = g_players.position[side];
    auto step = [&] {
        at = at == nullptr ? first : at + 1;
        if (*at == 0) at = first;
    };
    step();
    if (Shuffled(g_players.set)) {
        while ((Rand_GlobalNext64() & 1u) != 0) step();
    }
}

// Gives the name stored ahead and moves on. The 0 of an emptied list is what ends a side's chain
// of movies.
NAME_HASH NextOf(int32_t side)
{
    const NAME_HASH* at = g_players.position[side];
    if (at == nullptr) return 0;
    const NAME_HASH name = *at;
    Advance(side);
    return name;
}

NAME_HASH NextLeft() { return NextOf(0); }
NAME_HASH NextRight() { return NextOf(1); }

// The movie's bytes behind its size word, or null while not resident (or too short for its count).
const uint8_t* Lookup(NAME_HASH package, NAME_HASH name, uint32_t* size)
{
    const uint8_t* block = static_cast<const uint8_t*>(Resource_Query(
        Resource_GetGlobal(), 0, RESOURCE_KEY{RESOURCE_CLASS_DRAM, package, name, MOVIE_RESOURCE_TYPE, nullptr, 0}));
    if (block == nullptr) return nullptr;
    // The stored count is only trusted within the bytes the archive gives the resource.
    ZQRESOURCECONTEXT* context = nullptr;
    RESOURCE_RECORD* record = Resource_Find(Resource_GetGlobal(), &context, package, name, MOVIE_RESOURCE_TYPE);
    uint8_t* at = nullptr;
    const uint32_t extent = record != nullptr && context != nullptr && context->directory != nullptr
                                ? Resource_FindBlockExtent(context->directory, record, RESOURCE_CLASS_DRAM, &at)
                                : 0;
    // The extent must belong to this very block, and the test for 4 bytes comes first so that the
    // subtraction below cannot wrap. With an extent of 100 the count may be 1 to 96.
    if (at != block || extent < 4) return nullptr;
    uint32_t n = 0;
    std::memcpy(&n, block, 4);
    if (n == 0 || n > extent - 4) return nullptr;
    *size = n;
    return block + 4;
}

void OnMovieEvent(MOVIE*, int32_t code, void* user)
{
    MOVIE_PLAYER* p = static_cast<MOVIE_PLAYER*>(user);
    // Events after the opening are ignored, as Step then asks the movie for its state. During the
    // opening, any code but ready sends the slot back to idle.
    if (p->state != MOVIE_PLAYER_OPENING) return;
    p->state = code == MOVIE_EVENT_READY ? MOVIE_PLAYER_READY : MOVIE_PLAYER_IDLE;
}

void OpenData(MOVIE_PLAYER* p)
{
    // Set before the open call, so that an event raised inside it finds the slot opening.
    p->state = MOVIE_PLAYER_OPENING;
    ++p->opens;
    Movie_OpenMemory(&p->movie, p->data, p->size, OnMovieEvent, p, 0, Main_GetGameHeap());
    if (p->movie.decoder == nullptr && p->state == MOVIE_PLAYER_OPENING) p->state = MOVIE_PLAYER_IDLE;  // refused
}

void Close(MOVIE_PLAYER* p)
{
    // The movie goes first, since it may have been started on the frame buffer freed next. The
    // package and the next function stay for OpenNext.
    Movie_Close(&p->movie);
    if (p->frameBuffer != nullptr) Main_GetGameHeap()->Free(p->frameBuffer, u"movieplayers", __LINE__);
    p->frameBuffer = nullptr;
    p->data = nullptr;
    p->size = 0;
    p->state = MOVIE_PLAYER_IDLE;
}

void OpenNext(MOVIE_PLAYER* p, int32_t slot)
{
    if (p->next == nullptr) return;
    const NAME_HASH name = p->next();
    if (name == 0) return;
    p->name = name;
    MoviePlayer_Open(slot);
}

void StartSide(int32_t slot, NAME_HASH package, MOVIE_NEXT_FN next)
{
    MOVIE_PLAYER* p = &g_players.slots[slot];
    // A busy slot is left as it is, so calling again while a movie plays does not restart it; the
    // loader set starts none.
    if (p->state != MOVIE_PLAYER_IDLE || g_players.set == MOVIE_SET_LOADER) return;
    if (g_players.position[slot] == nullptr) g_players.position[slot] = SetOf(slot, g_players.set);
    if (g_players.position[slot] == nullptr || *g_players.position[slot] == 0) {
        g_players.position[slot] = nullptr;
        return;
    }
    p->package = package;
    p->name = *g_players.position[slot];
    p->data = nullptr;
    p->next = next;
    MoviePlayer_Open(slot);
    Advance(slot);
}

// True where another pass in the same update has nothing to push on: idle, waiting for the movie's
// data, or playing.
bool Settled(const MOVIE_PLAYER& p)
{
    return p.state == MOVIE_PLAYER_IDLE || p.state == MOVIE_PLAYER_REQUESTED ||
           (p.state == MOVIE_PLAYER_PLAYING && Movie_GetState(&p.movie) == MOVIE_STATE_PLAYING);
}

void Step(int32_t slot)
{
    MOVIE_PLAYER* p = &g_players.slots[slot];
    switch (p->state) {
    case MOVIE_PLAYER_IDLE: p->stopRequest = 0; break;
    case MOVIE_PLAYER_REQUESTED:
        if (p->stopRequest) {
            p->state = MOVIE_PLAYER_IDLE;
            p->stopRequest = 0;
        } else if ((p->data = Lookup(p->package, p->name, &p->size)) != nullptr) {
            OpenData(p);
        }
        break;
    // The movie's event moves the slot on; a stop request is kept until the playing state acts on
    // it.
    case MOVIE_PLAYER_OPENING: break;
    case MOVIE_PLAYER_READY:
        if (p->frameBuffer == nullptr) {
            p->frameBuffer = static_cast<uint8_t*>(
                Main_GetGameHeap()->Alloc(Movie_MemoryNeeded(&p->movie), 4, 0, u"movieplayers", __LINE__));
        }
        // A failed allocation or start leaves the slot ready, and the next step tries again with
        // any buffer it already has.
        if (p->frameBuffer != nullptr && Movie_Start(&p->movie, p->frameBuffer, nullptr, nullptr)) {
            p->state = MOVIE_PLAYER_PLAYING;
        }
        break;
    case MOVIE_PLAYER_PLAYING: {
        uint32_t size = 0;
        (void)Lookup(p->package, p->name, &size);  // keeps the movie at hand
        if (Movie_GetState(&p->movie) == MOVIE_STATE_STOPPED) {
            p->state = MOVIE_PLAYER_FINISHED;
            p->stopRequest = 0;
        } else if (p->stopRequest) {
            // The decoder stops at once: the movie is finished.
            p->state = MOVIE_PLAYER_FINISHED;
            p->stopRequest = 0;
        }
        break;
    }
    case MOVIE_PLAYER_FINISHED:
        // Cleared before the next movie is requested, which it would otherwise cancel.
        p->stopRequest = 0;
        Close(p);
        OpenNext(p, slot);
        break;
    default: p->state = MOVIE_PLAYER_IDLE; break;
    }
}

}  // namespace

const NAME_HASH* MoviePlayers_GetSet(int32_t side, int32_t set) { return SetOf(side, set); }

void MoviePlayers_Start(MENU_CONTROLLER* controller)
{
    const MENU_DEFINITION* d = Menu_GetTop(controller);
    if (d == nullptr) return;
    // A screen of another set stops what the last one still plays, or its movie would stay on
    // the new screen until it ended; the emptied playlists start again from the new set.
    if (d->movieSet != g_players.set) {
        for (int32_t side = 0; side < 2; ++side) {
            g_players.position[side] = nullptr;
            if (g_players.slots[side].state != MOVIE_PLAYER_IDLE) g_players.slots[side].stopRequest = 1;
        }
    }
    g_players.set = d->movieSet;
    // A slot still stopping is not idle and is passed over; its new list begins with a later call,
    // once the updates have closed the old movie.
    StartSide(0, MOVIE_PACKAGE_LEFT, NextLeft);
    StartSide(1, MOVIE_PACKAGE_RIGHT, NextRight);
    // The position is already past the movie just opened, so this looks up the one to come; the
    // result is not used.
    for (int32_t side = 0; side < 2; ++side) {
        uint32_t size = 0;
        if (g_players.position[side] != nullptr && *g_players.position[side] != 0) {
            (void)Lookup(side == 0 ? MOVIE_PACKAGE_LEFT : MOVIE_PACKAGE_RIGHT, *g_players.position[side], &size);
        }
    }
}

void MoviePlayers_Update()
{
    for (int32_t pass = 0; pass < MOVIE_UPDATE_PASSES; ++pass) {
        bool settled = true;
        for (int32_t slot = 0; slot < MOVIE_PLAYER_SLOTS; ++slot) {
            Step(slot);
            settled = settled && Settled(g_players.slots[slot]);
        }
        if (settled) return;
        Lib_Update();
    }
}

void MoviePlayers_StopAll()
{
    // With no position, the finished state finds no next movie and the slot stays idle. The
    // closing itself is left to the updates.
    g_players.position[0] = g_players.position[1] = nullptr;
    g_players.slots[0].stopRequest = 1;
    g_players.slots[1].stopRequest = 1;
}

// Needs MoviePlayers_StopAll before it: the loop raises a stop only for requested and opening
// slots, so a playing one would run on through its list. It gives up on a slot after 100000
// rounds, so a return does not prove the slots idle.
void MoviePlayers_WaitIdle()
{
    for (int32_t slot = 0; slot < MOVIE_PLAYER_SLOTS; ++slot) {
        // Bounded: a decoder that never answers cannot hold the unload for ever.
        for (int32_t i = 0; i < 100000 && g_players.slots[slot].state != MOVIE_PLAYER_IDLE; ++i) {
            Lib_Update();
            MoviePlayers_Update();
            if (g_players.slots[slot].state == MOVIE_PLAYER_OPENING || g_players.slots[slot].state == MOVIE_PLAYER_REQUESTED) {
                g_players.slots[slot].stopRequest = 1;
            }
        }
    }
}

// Takes the package and name already in the slot and closes nothing, so an earlier movie must be
// closed before. While the data is not there the slot stays requested and Step looks again.
void MoviePlayer_Open(int32_t slot)
{
    if (slot < 0 || slot >= MOVIE_PLAYER_SLOTS) return;
    MOVIE_PLAYER* p = &g_players.slots[slot];
    p->state = MOVIE_PLAYER_REQUESTED;
    if ((p->data = Lookup(p->package, p->name, &p->size)) != nullptr) OpenData(p);
}

void MoviePlayer_Next(int32_t slot)
{
    if (slot < 0 || slot >= MOVIE_PLAYER_SLOTS) return;
    MOVIE_PLAYER* p = &g_players.slots[slot];
    Close(p);
    OpenNext(p, slot);
}

TEXTURE_RECORD* MoviePlayer_GetTexture(int32_t slot)
{
    if (slot < 0 || slot >= MOVIE_PLAYER_SLOTS) return nullptr;
    MOVIE_PLAYER* p = &g_players.slots[slot];
    // A stop request hides the picture at once, before the update closes the movie.
    if (p->state != MOVIE_PLAYER_PLAYING || p->stopRequest || Movie_GetState(&p->movie) != MOVIE_STATE_PLAYING) {
        return nullptr;
    }
    float u0, v0, u1, v1;
    return Movie_GetTexture(&p->movie, &u0, &v0, &u1, &v1);
}

const MOVIE_PLAYER* MoviePlayer_Get(int32_t slot)
{
    return slot >= 0 && slot < MOVIE_PLAYER_SLOTS ? &g_players.slots[slot] : nullptr;
}

void MoviePlayer_MaterialCallback(void* arguments)
{
    const LAYOUT_NODE_CONTEXT* call = static_cast<const LAYOUT_NODE_CONTEXT*>(arguments);
    MATERIAL* m = static_cast<MATERIAL*>(call->object);
    if (m == nullptr) return;
    static const NAME_HASH kSampler = Hash_Wide(u"MovieTextureSampler");
    // The node's user word is the slot number. A slot out of range or not playing gives null,
    // which sets the layer mask to zero below.
    TEXTURE_RECORD* texture = MoviePlayer_GetTexture(static_cast<int32_t>(call->user.word));
    Material_BindTexture(m, texture, kSampler);
    m->layerMask = texture != nullptr ? 0xFFFFFFFFu : 0u;
}
