// Stand-ins of the roster's two-team image: the roster image a replay block carries of the home
// and away teams and the arena, its size, building, conversions and check.
#pragma once

#include <cstdint>

struct TEAM_RECORD;
struct ARENA_RECORD;

enum : uint32_t {
    ROSTER_PAIR_FIRST_TEAM = 52,  // the first team record's offset in the image; the second follows it
};

// Bytes of the image for the two teams and the arena (the answer a test sets; 0: no image).
uint32_t Roster_GetTeamPairImageSize(TEAM_RECORD* home, TEAM_RECORD* away, ARENA_RECORD* arena);
// Builds the image at `memory` and answers it (the stand-in clears the bytes the size answer
// names and answers the memory).
void* Roster_BuildTeamPairImage(void* memory, TEAM_RECORD* home, TEAM_RECORD* away, ARENA_RECORD* arena);
// Conversions between stored and usable form, and those that also attach it to (or detach it
// from) the game's roster. Each records its call.
void Roster_PackImage(void* image);
void Roster_UnpackImage(void* image);
void Roster_ActivateImage(void* image, int32_t flag);
void Roster_DeactivateImage(void* image, int32_t flag);
// 1 when a stored image of `size` bytes may be unpacked (the answer a test sets); its arena.
int32_t Roster_CheckTeamPairImage(const void* image, uint32_t size);
ARENA_RECORD* Roster_GetTeamPairImageArena(void* image);
