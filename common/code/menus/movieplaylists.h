// The backdrop movies' playlists by movie set (0 to 12), each zero-terminated: the names of the
// movies in the two movie archives. Header only: the archive writer lists the same names.
#pragma once

#include "core/hash.h"

inline constexpr int MOVIE_PLAYLIST_SETS = 13;

// Sets 0 to 12 of each side: 0 and 2 all six, 3 and 4 the odd and the even members of set 0,
// 5 to 12 one movie each; set 1 is empty.
inline constexpr NAME_HASH MOVIE_PLAYLISTS_LEFT[MOVIE_PLAYLIST_SETS][7] = {
    {0x009BC228u, 0x1889B141u, 0x99929392u, 0x8180E0FBu, 0xEE95A304u, 0xF687D06Du, 0},
    {0},
    {0x009BC228u, 0x1889B141u, 0x99929392u, 0x8180E0FBu, 0xEE95A304u, 0xF687D06Du, 0},
    {0x009BC228u, 0x99929392u, 0xEE95A304u, 0},
    {0x1889B141u, 0x8180E0FBu, 0xF687D06Du, 0},
    {0x70F136A7u, 0}, {0x70F136A7u, 0}, {0x9EFF578Bu, 0}, {0x70F136A7u, 0},
    {0x07F60631u, 0}, {0x68E345CEu, 0}, {0x68E345CEu, 0}, {0x07F60631u, 0},
};
inline constexpr NAME_HASH MOVIE_PLAYLISTS_RIGHT[MOVIE_PLAYLIST_SETS][7] = {
    {0x65D80D2Du, 0x6E25FF66u, 0xFCD15C97u, 0xF72CAEDCu, 0x8BD66C01u, 0x802B9E4Au, 0},
    {0},
    {0x65D80D2Du, 0x6E25FF66u, 0xFCD15C97u, 0xF72CAEDCu, 0x8BD66C01u, 0x802B9E4Au, 0},
    {0x65D80D2Du, 0xFCD15C97u, 0x8BD66C01u, 0},
    {0x6E25FF66u, 0xF72CAEDCu, 0x802B9E4Au, 0},
    {0x15B2F9A2u, 0}, {0x15B2F9A2u, 0}, {0xFBBC988Eu, 0}, {0x15B2F9A2u, 0},
    {0x62B5C934u, 0}, {0x1E4F0BE9u, 0}, {0x1E4F0BE9u, 0}, {0x62B5C934u, 0},
};

