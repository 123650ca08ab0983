#include "common/code/standins/playlist.h"

#include "common/code/standins/standin.h"

namespace {

STORED_PLAYLIST g_stored;

}  // namespace

int32_t GameSettings_GetPlaylistEntry(int32_t i, int32_t* number, int32_t* track, uint32_t* checkWord) {
    if (i < 0 || i >= STORED_PLAYLIST_ENTRIES) {
        *number = *track = 0;
        *checkWord = 0;
        return 0;
    }
    const STORED_PLAYLIST_ENTRY& e = g_stored.entries[i];
    *number = e.number;
    *track = e.track;
    *checkWord = e.checkWord;
    return static_cast<int32_t>(e.used);
}

void GameSettings_SetPlaylistEntry(int32_t i, int32_t number, int32_t track, uint32_t checkWord, int32_t used) {
    if (i < 0 || i >= STORED_PLAYLIST_ENTRIES) return;
    g_stored.entries[i] = {static_cast<uint8_t>(number), static_cast<uint8_t>(track), checkWord,
                           static_cast<uint32_t>(used)};
}

int32_t GameSettings_CountPlaylistEntries() {
    int32_t n = 0;
    for (const STORED_PLAYLIST_ENTRY& e : g_stored.entries) n += e.used != 0 ? 1 : 0;
    return n;
}

int32_t GameSettings_GetPlaylistCurrent() { return g_stored.current; }
void GameSettings_SetPlaylistCurrent(int32_t position) { g_stored.current = static_cast<uint8_t>(position); }
int32_t GameSettings_GetPlaylistMode() { return g_stored.mode; }
void GameSettings_SetPlaylistMode(int32_t mode) { g_stored.mode = static_cast<uint8_t>(mode); }
int32_t GameSettings_GetPlaylistStopped() { return g_stored.stopped; }
void GameSettings_SetPlaylistStopped(int32_t flag) { g_stored.stopped = static_cast<uint8_t>(flag); }
STORED_PLAYLIST* PlaylistStandIn_Get() { return &g_stored; }

TEXT_HANDLE* Jukebox_LookupBiography(TEXT_HANDLE* out, const char16_t* key) {
    STANDIN_RECORD(reinterpret_cast<intptr_t>(key));
    *out = static_cast<TEXT_HANDLE>(StandIn_AnswerOr(__func__, 0));
    return out;
}

int32_t SpecialEvent_HoldsAmbientIdles()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(int32_t);
}
