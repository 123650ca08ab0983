/*
 * Keeps the user's track list and a set of bit planes in static storage, copies both to and from
 * save buffers, and plays one track at a time through a voice handle supplied by the caller. A
 * plane bit refers to a track only by its list index, so adding and removing entries also updates
 * the bits, and a saved list belongs with the planes saved beside it. Playback finds the track's
 * stream bank through the jukebox, queues one segment of it and learns of its end through a
 * callback. CustomMusic_Init has to supply the handle first, as without one nothing plays.
 */
#include "common/code/audio/customtracks.h"

#include <cstring>

#include "common/code/audio/voice.h"
#include "common/code/shell/jukebox.h"
#include "core/hash.h"
#include "zqresource/resource.h"

namespace {

struct CUSTOM_MUSIC {
    int32_t playing;
    VOICE_HANDLE* handle;
    CUSTOM_MUSIC_DONE done;
    uint32_t startMs;
};

CUSTOM_TRACK_LIST g_list;
CUSTOM_TRACK_PLANES g_planes;
CUSTOM_MUSIC g_player;

bool Valid(int32_t index) { return index >= 0 && index < static_cast<int32_t>(g_list.count); }

// Fills all 32 units of the target: at most 31 characters, then zeros to the end. A 40-character
// title keeps its first 31, and a null source gives an empty title. The padding also wipes what a
// longer earlier title left behind, which would otherwise go into the save with the entry.
void CopyTitle(char16_t* to, const char16_t* from)
{
    int32_t n = 0;
    for (; from != nullptr && n < CUSTOM_TRACK_TITLE - 1 && from[n] != 0; ++n) to[n] = from[n];
    for (; n < CUSTOM_TRACK_TITLE; ++n) to[n] = 0;
}

void Fill(CUSTOM_TRACK* e, uint32_t bank, uint32_t key1, uint32_t key2, uint32_t startMs, const char16_t* title)
{
    e->bank = bank;
    e->key1 = key1;
    e->key2 = key2;
    e->startMs = startMs;
    CopyTitle(e->title, title);
}

// The bank is found by the hash of the jukebox's stream name for it, so a bank without a name
// gives null before any lookup.
const AUDIO_STREAM_BANK* StreamBank(uint32_t bank)
{
    const char16_t* name = Jukebox_GetStreamName(static_cast<int32_t>(bank));
    if (name == nullptr) return nullptr;
    return static_cast<const AUDIO_STREAM_BANK*>(Resource_Query(
        Resource_GetGlobal(), 0, RESOURCE_KEY{RESOURCE_CLASS_DRAM, 0, Hash_Wide(name), RESOURCE_TYPE_AUSB, nullptr, 0}));
}

}  // namespace

int32_t CustomTracks_Count() { return static_cast<int32_t>(g_list.count); }
int32_t CustomTracks_HasRoom() { return g_list.count < CUSTOM_TRACKS ? 1 : 0; }
int32_t CustomTracks_IsEmpty() { return g_list.count == 0 ? 1 : 0; }

int32_t CustomTracks_Add(uint32_t bank, uint32_t key1, uint32_t key2, uint32_t startMs, const char16_t* title, int32_t* index)
{
    if (!CustomTracks_HasRoom()) return 0;
    const int32_t i = static_cast<int32_t>(g_list.count++);
    Fill(&g_list.entries[i], bank, key1, key2, startMs, title);
    // A removed entry's bits end up just past the end of the list, so a reused index must be
    // cleared or the new track would inherit them.
    CustomTracks_ClearBit(i);
    if (index != nullptr) *index = i;
    return 1;
}

void CustomTracks_Set(int32_t index, uint32_t bank, uint32_t key1, uint32_t key2, uint32_t startMs, const char16_t* title)
{
    if (Valid(index)) Fill(&g_list.entries[index], bank, key1, key2, startMs, title);
}

void CustomTracks_Remove(int32_t index)
{
    if (!Valid(index)) return;
    // Removing entry 0 of three copies 1 to 0 and 2 to 1, swapping bits at each step. The removed
    // entry's bits travel to index 2, which the lower count then leaves outside the list.
    for (int32_t i = index; i + 1 < static_cast<int32_t>(g_list.count); ++i) {
        g_list.entries[i] = g_list.entries[i + 1];
        CustomTracks_SwapBits(i, i + 1);
    }
    --g_list.count;
}

int32_t CustomTracks_GetEntry(int32_t index, CUSTOM_TRACK* out)
{
    if (!Valid(index) || out == nullptr) return 0;
    *out = g_list.entries[index];
    return 1;
}

const char16_t* CustomTracks_GetTitle(int32_t index) { return Valid(index) ? g_list.entries[index].title : u""; }

void CustomTracks_CopyTitle(int32_t index, char16_t* out) { CopyTitle(out, CustomTracks_GetTitle(index)); }

TEXT_HANDLE* CustomTracks_DescribeTrack(TEXT_HANDLE* out, int32_t index)
{
    JUKEBOX_ENTRY entry{};
    if (!Valid(index) || !Jukebox_MakeEntry(static_cast<int32_t>(g_list.entries[index].bank),
                                            static_cast<int32_t>(g_list.entries[index].key1), &entry)) {
        *out = 0;
        return out;
    }
    return Jukebox_GetTrackTitle(out, &entry);
}

int32_t CustomTracks_SaveSize() { return static_cast<int32_t>(sizeof g_list); }
void CustomTracks_Save(void* buffer) { std::memcpy(buffer, &g_list, sizeof g_list); }

int32_t CustomTracks_Load(const void* buffer, uint32_t size, const char** reason)
{
    const char* why = nullptr;
    // The block is checked in a local copy, so a rejected one never reaches the live list.
    CUSTOM_TRACK_LIST list;
    if (buffer == nullptr || size != sizeof list) {
        why = "the block is not 5,124 bytes";
    } else {
        std::memcpy(&list, buffer, sizeof list);
        // The count has to pass before the loop uses it, since a larger one would read beyond the
        // 64 entries. The loop ends at the first fault, and that is the one reported.
        if (list.count > CUSTOM_TRACKS) why = "more than 64 entries";
        for (uint32_t i = 0; why == nullptr && i < list.count; ++i) {
            const CUSTOM_TRACK& e = list.entries[i];
            if (e.bank >= JUKEBOX_PERFORMERS) why = "an entry's bank is not in the jukebox";
            bool terminated = false;
            for (char16_t c : e.title) terminated = terminated || c == 0;
            if (why == nullptr && !terminated) why = "an entry's title is not terminated";
        }
    }
    if (reason != nullptr) *reason = why;
    if (why != nullptr) return 0;
    g_list = list;
    return 1;
}

int32_t CustomTracks_PlaneSaveSize() { return static_cast<int32_t>(sizeof g_planes); }
void CustomTracks_SavePlanes(void* buffer) { std::memcpy(buffer, &g_planes, sizeof g_planes); }

int32_t CustomTracks_LoadPlanes(const void* buffer, uint32_t size)
{
    if (buffer == nullptr || size != sizeof g_planes) return 0;
    std::memcpy(&g_planes, buffer, sizeof g_planes);
    return 1;
}

// Both arguments are ignored: every plane is cleared in full.
void CustomTracks_ClearPlanes(int32_t, int32_t) { std::memset(&g_planes, 0, sizeof g_planes); }

void CustomTracks_Clear()
{
    std::memset(&g_list, 0, sizeof g_list);
    std::memset(&g_planes, 0, sizeof g_planes);
}

const uint8_t* CustomTracks_GetPlane(int32_t moment)
{
    return moment >= 0 && moment < CUSTOM_TRACK_MOMENTS ? g_planes.bits[moment] : nullptr;
}

int32_t CustomTracks_TestBit(int32_t plane, int32_t index)
{
    if (plane < 0 || plane >= CUSTOM_TRACK_MOMENTS || index < 0 || index >= CUSTOM_TRACK_PLANE_BITS) return 0;
    // Eight indexes share a byte, lowest bit first: index 13 is bit 5 of byte 1.
    return (g_planes.bits[plane][index / 8] >> (index % 8)) & 1;
}

int32_t CustomTracks_IsAnyAssigned()
{
    for (int32_t m = 0; m < CUSTOM_TRACK_MOMENTS; ++m)
        for (int32_t i = 0; i < CustomTracks_Count() && i < CUSTOM_TRACK_PLANE_BITS; ++i)
            if (CustomTracks_TestBit(m, i)) return 1;
    return 0;
}

void CustomTracks_SetBit(int32_t plane, int32_t index, int32_t flag)
{
    if (plane < 0 || plane >= CUSTOM_TRACK_MOMENTS || index < 0 || index >= CUSTOM_TRACK_PLANE_BITS) return;
    const uint8_t mask = static_cast<uint8_t>(1u << (index % 8));
    if (flag)
        g_planes.bits[plane][index / 8] |= mask;
    else
        g_planes.bits[plane][index / 8] &= static_cast<uint8_t>(~mask);
}

void CustomTracks_SwapBits(int32_t a, int32_t b)
{
    for (int32_t p = 0; p < CUSTOM_TRACK_MOMENTS; ++p) {
        // Both bits are read before either is written, or the first write would lose a value.
        const int32_t x = CustomTracks_TestBit(p, a), y = CustomTracks_TestBit(p, b);
        CustomTracks_SetBit(p, a, y);
        CustomTracks_SetBit(p, b, x);
    }
}

void CustomTracks_ClearBit(int32_t index)
{
    for (int32_t p = 0; p < CUSTOM_TRACK_MOMENTS; ++p) CustomTracks_SetBit(p, index, 0);
}

// ---------------------------------------------------------------------------------------------
// The player

void CustomMusic_Init(VOICE_HANDLE* handle) { g_player = CUSTOM_MUSIC{0, handle, nullptr, 0}; }

void CustomMusic_Play(uint32_t bank, uint32_t key1, uint32_t, uint32_t startMs, CUSTOM_MUSIC_DONE done)
{
    // Stopping first silences the old track's callback; doing it after the next lines would wipe
    // the new one.
    CustomMusic_Stop();
    g_player.startMs = startMs;
    g_player.done = done;
    if (g_player.handle == nullptr || bank >= static_cast<uint32_t>(Jukebox_GetPerformerCount())) return;
    const AUDIO_STREAM_BANK* stream = StreamBank(bank);
    JUKEBOX_ENTRY entry{};
    if (stream == nullptr || !Jukebox_MakeEntry(static_cast<int32_t>(bank), static_cast<int32_t>(key1), &entry)) return;
    VoiceHandle_Reformat(g_player.handle, stream);
    BANK_SEGMENT segment = AudioStreamBank_GetSegment(stream, Jukebox_GetStreamIndex(&entry));
    if (startMs != 0) segment.end = segment.start;
    SOUND_QUEUE queue;
    SoundQueue_Init(&queue);
    SoundQueue_AddBankSegment(&queue, &segment, 0, segment.duration);
    SoundQueue_SetDoneCallback(&queue, CustomMusic_OnDone, nullptr);
    // Set before the voice starts, so that a completion arriving during the play call would still
    // leave it at 0.
    g_player.playing = 1;
    VoiceHandle_Claim(g_player.handle, 0);
    VoiceHandle_Play(g_player.handle, &queue);
    SoundQueue_Destroy(&queue);
}

// The state is cleared and the voice released before the callback runs, so the callback can start
// another track. In the reverse order, the new track would be marked as stopped and its voice
// released.
void CustomMusic_OnDone(int32_t, void*)
{
    g_player.playing = 0;
    if (g_player.handle != nullptr) VoiceHandle_Release(g_player.handle);
    if (g_player.done != nullptr) g_player.done(nullptr);
}

void CustomMusic_Stop()
{
    // A stopped track's queue reports cancelled from inside the stop: it is no completion.
    const int32_t playing = g_player.playing;
    // Both fields are cleared before the voice is stopped, so CustomMusic_OnDone, called from
    // within, finds no callback to run. The local copy remembers whether there was a track to
    // stop.
    g_player.playing = 0;
    g_player.done = nullptr;
    if (playing && g_player.handle != nullptr) VoiceHandle_Stop(g_player.handle);
}

int32_t CustomMusic_IsPlaying() { return g_player.playing; }
VOICE_HANDLE* CustomMusic_GetHandle() { return g_player.handle; }

int32_t CustomMusic_GetElapsedMs()
{
    if (!g_player.playing || g_player.handle == nullptr) return 0;
    return static_cast<int32_t>(static_cast<float>(g_player.startMs) - VoiceHandle_GetRemainingTime(g_player.handle) * 1000.0f);
}

void CustomMusic_Pause() {}
void CustomMusic_Resume() {}
