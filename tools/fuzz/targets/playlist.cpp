// The stored playlist as the game settings hold it: any bytes rebuild a playlist of catalogue
// entries whose check words match, with the current entry in the list, and saving it again and
// rebuilding gives the same list.
#include <cstring>
#include <vector>

#include "common/code/shell/jukebox.h"
#include "common/code/gamemodes/gamesettings.h"
#include "tools/fuzz/fuzz.h"

namespace {

constexpr uint32_t kStoredSize = GAMESETTINGS_PLAYLIST_SIZE;

uint8_t* Stored() { return GameSettings_GetOptions() + OPTION_PLAYLIST; }

void Seeds(std::vector<FUZZ_INPUT>* out)
{
    std::memset(Stored(), 0, kStoredSize);
    for (int32_t i = 0; i < 6; ++i)
        GameSettings_SetPlaylistSong(i, i * 5, 0, Jukebox_GetCheckWord(i * 5, 0) + (i == 2 ? 1u : 0u), 1);
    GameSettings_SetPlaylistCurrent(3);
    GameSettings_SetPlaylistMode(1);
    out->push_back(FUZZ_INPUT(Stored(), Stored() + kStoredSize));
    std::memset(Stored(), 0, kStoredSize);
}

std::vector<int32_t> Numbers()
{
    std::vector<int32_t> n;
    for (JUKEBOX_ENTRY* e = Jukebox_GetFirstEntry(); e != nullptr; e = Jukebox_GetNextEntry(e)) n.push_back(e->number);
    return n;
}

// The list the jukebox built holds only catalogue songs, ends, and keeps its current song in it.
int32_t CheckList()
{
    const int32_t count = Jukebox_GetEntryCount();
    FUZZ_CHECK(count >= 0 && count <= JUKEBOX_PLAYLIST_CAPACITY, "count %d", count);
    int32_t walked = 0;
    bool currentSeen = Jukebox_GetCurrentEntry() == nullptr;
    for (JUKEBOX_ENTRY* e = Jukebox_GetFirstEntry(); e != nullptr; e = Jukebox_GetNextEntry(e), ++walked) {
        FUZZ_CHECK(walked < JUKEBOX_PLAYLIST_CAPACITY, "the list does not end");
        FUZZ_CHECK(e->number >= 0 && e->number < JUKEBOX_PERFORMERS, "number %d kept", e->number);
        FUZZ_CHECK(e->checkWord == Jukebox_GetCheckWord(e->number, e->track), "a stale entry kept");
        if (e == Jukebox_GetCurrentEntry()) currentSeen = true;
    }
    FUZZ_CHECK(walked == count, "walked %d of %d", walked, count);
    FUZZ_CHECK(currentSeen, "the current entry is not in the list");
    return count;
}

void Run(const uint8_t* data, uint32_t size)
{
    uint8_t* stored = Stored();
    std::memset(stored, 0, kStoredSize);
    std::memcpy(stored, data, size < kStoredSize ? size : kStoredSize);
    Jukebox_Init();
    Jukebox_LoadUserPlaylist(1);
    const int32_t count = CheckList();
    const std::vector<int32_t> first = Numbers();
    const int32_t current = Jukebox_GetEntryIndex(Jukebox_GetCurrentEntry());
    Jukebox_SaveUserPlaylist();
    Jukebox_LoadUserPlaylist(1);
    FUZZ_CHECK(Numbers() == first, "a saved playlist rebuilds differently");
    FUZZ_CHECK(Jukebox_GetEntryIndex(Jukebox_GetCurrentEntry()) == current, "the current entry moved");
    for (int32_t i = 0; i < 8 && count > 0; ++i) Jukebox_OnStreamEnd(0, nullptr);
    // The settings' own hand-over of a loaded block.
    std::memset(stored, 0, kStoredSize);
    std::memcpy(stored, data, size < kStoredSize ? size : kStoredSize);
    GameSettings_ApplyPlaylist();
    FUZZ_CHECK(CheckList() == 0 || Jukebox_GetCurrentEntry() != nullptr, "an applied list without a current song");
    Jukebox_Shutdown();
    std::memset(stored, 0, kStoredSize);
}

const FUZZ_TARGET kTarget = {"playlist", Seeds, Run, kStoredSize};

}  // namespace

FUZZ_REGISTER(kTarget)
