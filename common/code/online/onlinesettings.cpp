#include "common/code/online/onlinesettings.h"

#include <cstring>

namespace {

int32_t Bit(uint32_t flags, uint32_t bit) { return (flags & bit) != 0 ? 1 : 0; }

int32_t g_saveRequested = 0;
float Hundredths(uint8_t value) { return static_cast<float>(value) * 0.01f; }

}  // namespace

uint32_t OnlineSettings_PackedFlags(const ONLINE_SETTINGS_PACKED* block)
{
    const uint8_t* f = block->flags;
    return static_cast<uint32_t>(f[0]) | static_cast<uint32_t>(f[1]) << 8 | static_cast<uint32_t>(f[2]) << 16 |
           static_cast<uint32_t>(f[3]) << 24;
}

void OnlineSettings_RequestSave() { g_saveRequested = 1; }

int32_t OnlineSettings_TakeSaveRequest()
{
    const int32_t requested = g_saveRequested;
    g_saveRequested = 0;
    return requested;
}

void OnlineSettings_SetDefaults(ONLINE_GAME_SETTINGS* s)
{
    std::memset(s, 0, sizeof(*s));
    s->lists[0] = 1;
    s->lists[1] = 1;
    s->difficulty = 1;
    s->quarterLength = 5;
    s->fatigue = 1;
    s->injuries = 1;
    s->gameSpeed = 0.5f;
    s->freethrowDifficulty = 0.5f;
    for (int32_t& v : s->violations) v = 1;
    s->foulOut = 6;
    for (float& f : s->fouls) f = 0.5f;
    s->lists30[0] = 1;
    s->lists30[1] = 1;
    s->streetPlayerPool = 2;
    s->streetGamePoint = 21;
    s->streetWinBy = 2;
}

void OnlineSettings_Unpack(ONLINE_GAME_SETTINGS* s, const ONLINE_SETTINGS_PACKED* b)
{
    const uint32_t flags = OnlineSettings_PackedFlags(b);
    for (int32_t k = 0; k < 4; ++k) s->lists[k] = b->lists[k];
    s->difficulty = b->lists[4];
    s->quarterLength = b->lists[5];
    s->injuries = Bit(flags, ONLINE_FLAG_INJURIES);
    s->fatigue = Bit(flags, ONLINE_FLAG_FATIGUE);
    s->teams[0] = b->teams[0];
    s->teams[1] = b->teams[1];
    s->switches[0] = Bit(flags, ONLINE_FLAG_SWITCH9);
    s->switches[1] = Bit(flags, ONLINE_FLAG_SWITCH10);
    s->switches[2] = Bit(flags, ONLINE_FLAG_SWITCH11);
    s->clutchFactor = Bit(flags, ONLINE_FLAG_CLUTCH);
    s->freeThrowAssist = Bit(flags, ONLINE_FLAG_FREE_THROW_ASSIST);
    s->gameSpeed = Hundredths(b->gameSpeed);
    s->freethrowDifficulty = Hundredths(b->freethrowDifficulty);
    for (int32_t k = 0; k < 8; ++k) s->violations[k] = Bit(flags, ONLINE_FLAG_SHOT_CLOCK << k);
    s->foulOut = b->foulOut;
    for (int32_t k = 0; k < 5; ++k) s->fouls[k] = Hundredths(b->fouls[k]);
    s->lists30[0] = b->street[0];
    s->lists30[1] = b->street[1];
    s->streetPlayerPool = b->street[2];
    s->streetGamePoint = b->street[3];
    s->streetWinBy = b->street[4];
    s->halfCourtStartingPossession = b->street[5];
    s->winnersOut = Bit(flags, ONLINE_FLAG_WINNERS_OUT);
}
