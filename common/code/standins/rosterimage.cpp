/*
 * Mimics the life of a replay's roster image without any real roster data. A caller asks for the
 * size, provides the memory and has the image built there; the conversions afterwards only log the
 * address and leave the bytes alone.
 */
#include "common/code/standins/rosterimage.h"

#include <cstring>

#include "common/code/standins/standin.h"

uint32_t Roster_GetTeamPairImageSize(TEAM_RECORD* home, TEAM_RECORD* away, ARENA_RECORD* arena)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(home), reinterpret_cast<intptr_t>(away), reinterpret_cast<intptr_t>(arena));
    return STANDIN_ANSWER(uint32_t);
}

void* Roster_BuildTeamPairImage(void* memory, TEAM_RECORD* home, TEAM_RECORD* away, ARENA_RECORD* arena)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(memory), reinterpret_cast<intptr_t>(home), reinterpret_cast<intptr_t>(away),
                   reinterpret_cast<intptr_t>(arena));
    // Reads the answer of the size query, so the bytes cleared match the size reported to the
    // caller, and does so without logging another query. With 64 set, 64 bytes are zeroed, and
    // memory must hold that many.
    const auto size = static_cast<uint32_t>(StandIn_Answer("Roster_GetTeamPairImageSize"));
    if (memory != nullptr) std::memset(memory, 0, size);
    return memory;
}

void Roster_PackImage(void* image) { STANDIN_RECORD(reinterpret_cast<intptr_t>(image)); }

void Roster_UnpackImage(void* image) { STANDIN_RECORD(reinterpret_cast<intptr_t>(image)); }

void Roster_ActivateImage(void* image, int32_t flag) { STANDIN_RECORD(reinterpret_cast<intptr_t>(image), flag); }

void Roster_DeactivateImage(void* image, int32_t flag) { STANDIN_RECORD(reinterpret_cast<intptr_t>(image), flag); }

int32_t Roster_CheckTeamPairImage(const void* image, uint32_t size)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(image), static_cast<intptr_t>(size));
    return STANDIN_ANSWER(int32_t);
}

ARENA_RECORD* Roster_GetTeamPairImageArena(void* image)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(image));
    // Not derived from the arena given to Roster_BuildTeamPairImage; a test sets it separately.
    return STANDIN_ANSWER(ARENA_RECORD*);
}
