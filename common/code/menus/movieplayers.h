// The backdrop's movie players: three slots (0 the left screen, 1 the right, 2 updated but never
// started by a screen) that play the movies of the two movie archives. Each menu definition names
// a movie set; while a screen runs, its set decides which movies the two screens cycle through.
// A movie resource is the movie's byte count (32 bits) followed by the movie itself.
#pragma once

#include <cstdint>

#include "core/hash.h"
#include "video/movie.h"

struct MENU_CONTROLLER;
struct TEXTURE_RECORD;

enum : int32_t {
    MOVIE_PLAYER_SLOTS = 3,
    MOVIE_SET_COUNT = 13,
    MOVIE_SET_LOADER = 1,  // no movies: the backdrop shows its loader picture
    MOVIE_UPDATE_PASSES = 32,
};

enum MOVIE_PLAYER_STATE : int32_t {
    MOVIE_PLAYER_IDLE = 0,
    MOVIE_PLAYER_REQUESTED = 1,  // waiting for the movie's data
    MOVIE_PLAYER_OPENING = 2,    // the decoder reads the header
    MOVIE_PLAYER_READY = 3,
    MOVIE_PLAYER_PLAYING = 4,
    MOVIE_PLAYER_FINISHED = 5,
};

enum : uint32_t {
    MOVIE_PACKAGE_LEFT = 0x4C4544CBu,   // LEFTMOVIES
    MOVIE_PACKAGE_RIGHT = 0x39CF0844u,  // RIGHTMOVIES
};

typedef NAME_HASH (*MOVIE_NEXT_FN)();

struct MOVIE_PLAYER {
    int32_t state;
    NAME_HASH package;
    NAME_HASH name;
    const uint8_t* data;  // the movie's bytes, or null
    uint32_t size;
    MOVIE movie;
    uint8_t* frameBuffer;
    int32_t stopRequest;
    MOVIE_NEXT_FN next;
    int32_t opens;  // movies opened in the slot since the start (diagnostics)
};

// The movies of a side's set (zero-terminated); null outside 0..12.
const NAME_HASH* MoviePlayers_GetSet(int32_t side, int32_t set);
void MoviePlayers_Start(MENU_CONTROLLER* controller);
void MoviePlayers_Update();
void MoviePlayers_StopAll();
void MoviePlayers_WaitIdle();
void MoviePlayer_Open(int32_t slot);
void MoviePlayer_Next(int32_t slot);
TEXTURE_RECORD* MoviePlayer_GetTexture(int32_t slot);
const MOVIE_PLAYER* MoviePlayer_Get(int32_t slot);
// Layout object callback of the backdrop's movie screens (user word: the slot).
void MoviePlayer_MaterialCallback(void* arguments);
