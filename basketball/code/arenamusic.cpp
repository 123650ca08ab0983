/*
 * Plays short arena clips and the user's own tracks on one voice held in g_arena. ArenaMusic_Start
 * finds the clip banks and opens the voice, and clips are ignored until it has done so. A request
 * tries a custom track first and falls back to a clip, which PlaySegment queues in place of
 * whatever is playing. Fade-outs end in ArenaMusic_OnFadeDone, which stops the voice and restores
 * its volume for the next clip. ArenaMusic_Stop releases the voice but keeps the object for the
 * next start.
 */
#include "basketball/code/arenamusic.h"
#include "common/code/shell/gamequeries.h"

#include <cmath>
#include <cstring>

#include "basketball/code/commentary/commentary.h"
#include "common/code/audio/arenatable.h"
#include "common/code/audio/voice.h"
#include "common/code/audio/volumegroups.h"
#include "common/code/shell/jukebox.h"
#include "common/code/gamemodes/gamesettings.h"
#include "core/random.h"
#include "basketball/code/crowdlayers.h"
#include "common/code/audio/customtracks.h"
#include "basketball/code/gamedata.h"
#include "zqresource/resource.h"

namespace {

// GroupOf turns these into volume groups when a clip is played; only GROUP_MUSIC_OR_CLIPS depends
// on the caller's group flag.
enum CLIP_GROUP : int32_t { GROUP_CLIPS, GROUP_MUSIC_OR_CLIPS, GROUP_ANNOUNCER, GROUP_MENU6, GROUP_MENU5 };

struct CLIP_TYPE {
    uint32_t bank;    // name hash
    int32_t segment;  // -1 random
    CLIP_GROUP group;
};

// bank, segment, volume group
constexpr CLIP_TYPE kClips[ARENA_CLIP_TYPES] = {
    {0x0A91DF85u, -1, GROUP_CLIPS},   {0xBD533295u, -1, GROUP_MUSIC_OR_CLIPS}, {0xC9576B67u, -1, GROUP_MUSIC_OR_CLIPS},
    {0xEE583AAFu, -1, GROUP_MUSIC_OR_CLIPS}, {0x7C94727Bu, -1, GROUP_ANNOUNCER}, {0x869B4F18u, -1, GROUP_ANNOUNCER},
    {0xF19C7F8Eu, -1, GROUP_ANNOUNCER}, {0x99C38E40u, -1, GROUP_ANNOUNCER},     {0xE8022B2Cu, -1, GROUP_MENU6},
    {0x427E8497u, 1, GROUP_MENU5},     {0x427E8497u, 0, GROUP_MENU5},          {0x1FF8A70Au, -1, GROUP_CLIPS},
};
static_assert(sizeof(kClips) / sizeof(kClips[0]) == ARENA_CLIP_TYPES);

// The team speech ids that have a clip, in segment order from 1.
constexpr int32_t kTeamClips[ARENA_TEAM_CLIPS] = {1, 2, 5, 6, 8, 11, 15, 16, 17, 19, 20, 21, 22, 23, 25, 28, 29, 31};

// The two flags differ when bank 1 was not found at the start: enabled is then 1 and open 0, and
// clip calls return without touching the voice.
struct ARENA_MUSIC {
    int32_t enabled;
    int32_t open;
    SOUND_VOICE* voice;  // never destroyed: frames may still run after the game
    // Wraps the same voice for the custom music, so a user track and a clip share one output.
    VOICE_HANDLE handle;
    // The format the voice was last opened in or switched to; PlaySegment compares it with the
    // bank's.
    AUDIO_FORMAT format;
    const AUDIO_STREAM_BANK* banks[ARENA_CLIP_TYPES];
};

ARENA_MUSIC g_arena;

const AUDIO_STREAM_BANK* QueryBank(uint32_t name)
{
    return static_cast<const AUDIO_STREAM_BANK*>(
        Resource_Query(Resource_GetGlobal(), 0, RESOURCE_KEY{RESOURCE_CLASS_DRAM, 0, name, RESOURCE_TYPE_AUSB, nullptr, 0}));
}

const VOLUME_GROUP* GroupOf(CLIP_GROUP g, int32_t groupFlag)
{
    switch (g) {
    case GROUP_CLIPS: return ArenaClipsGroup();
    case GROUP_MUSIC_OR_CLIPS: return groupFlag ? ArenaClipsGroup() : ArenaMusicGroup();
    case GROUP_ANNOUNCER: return ArenaAnnouncerGroup();
    case GROUP_MENU6: return MenuMusicGroup6();
    default: return MenuMusicGroup5();
    }
}

bool Ready() { return g_arena.enabled && g_arena.open; }

// Queues one segment of a bank on the voice under a volume group.
void PlaySegment(const AUDIO_STREAM_BANK* bank, int32_t segment, int32_t loop, const VOLUME_GROUP* group)
{
    // The cached format changes only when the switch succeeds, so after a failed one the next clip
    // tries again.
    if (std::memcmp(&g_arena.format, &bank->format, sizeof g_arena.format) != 0) {
        if (Voice_Reformat(g_arena.voice, &bank->format)) g_arena.format = bank->format;
    }
    // The voice takes a queue only when idle: a new clip cuts the one playing.
    if (Voice_IsBusy(g_arena.voice)) Voice_Stop(g_arena.voice);
    const BANK_SEGMENT s = AudioStreamBank_GetSegment(bank, segment);
    SOUND_QUEUE queue;
    SoundQueue_Init(&queue);
    SoundQueue_AddBankSegment(&queue, &s, loop, s.duration);
    // The group is set before the segments are queued, so the clip starts under its own volume.
    Voice_SetVolumeGroup(g_arena.voice, group);
    Voice_QueueSegments(g_arena.voice, &queue);
    SoundQueue_Destroy(&queue);
}

// Gates ArenaMusic_Request and ArenaMusic_IsAllowed only; a direct call to ArenaMusic_PlayClip is
// not held back by the game type.
bool GameTypeSilences()
{
    const int32_t type = GameSettings_GetGameType();
    return type == 4 || type == 7 || type == 8;
}

}  // namespace

void ArenaMusic_Start()
{
    for (int32_t t = 0; t < ARENA_CLIP_TYPES; ++t) g_arena.banks[t] = QueryBank(kClips[t].bank);
    if (g_arena.voice == nullptr) g_arena.voice = new SOUND_VOICE;
    g_arena.open = 0;
    // Bank 1 supplies the opening format. Without it the voice stays closed, even if other banks
    // were found.
    if (const AUDIO_STREAM_BANK* b = g_arena.banks[1]) {
        g_arena.format = b->format;
        g_arena.open = Voice_Play(g_arena.voice, -1, &b->format, 1);
    }
    VoiceHandle_InitFixed(&g_arena.handle, g_arena.voice);
    CustomMusic_Init(&g_arena.handle);
    g_arena.enabled = 1;
}

void ArenaMusic_Stop()
{
    if (!g_arena.enabled) return;
    if (ArenaTable_IsPlaying()) ArenaTable_Reset();
    if (g_arena.open) {
        Voice_CancelFade(g_arena.voice);
        Voice_Stop(g_arena.voice);
        Voice_SetVolume(g_arena.voice, 1.0f);
        Voice_SetVolumeGroup(g_arena.voice, MenuMusicGroup2());
    }
    Jukebox_SetVolumeSource(MenuMusicGroup2());
    CustomMusic_Stop();
    // Released only after CustomMusic_Stop, because the custom music reaches this same voice
    // through the handle.
    if (g_arena.open) Voice_Release(g_arena.voice);
    g_arena.open = 0;
    g_arena.enabled = 0;
}

void ArenaMusic_Request(int32_t t, int32_t m, int32_t, int32_t loop, int32_t groupFlag, float fadeIn)
{
    if (GameTypeSilences()) return;
    if (m >= 0 && m < CUSTOM_TRACK_MOMENTS && CustomTracks_IsAnyAssigned()) {
        // Picks evenly among the tracks assigned to the moment in one pass, without counting them
        // first. With three eligible tracks the first is taken, the second replaces it with chance
        // 1/2 and the third with chance 1/3, so each ends up with 1/3. With none, chosen stays -1
        // and the clip below is used.
        int32_t chosen = -1, eligible = 0;
        for (int32_t i = 0; i < CustomTracks_Count(); ++i) {
            if (!CustomTracks_TestBit(m, i)) continue;
            ++eligible;
            if (Rand_GlobalNext64() % static_cast<uint64_t>(eligible) == 0) chosen = i;
        }
        CUSTOM_TRACK e;
        if (chosen >= 0 && CustomTracks_GetEntry(chosen, &e)) {
            CustomMusic_Play(e.bank, e.key1, e.key2, e.startMs, ArenaMusic_OnFadeDone);
            if (g_arena.open) Voice_SetVolumeGroup(g_arena.voice, ArenaMusicGroup());
            return;
        }
    }
    if (t == -1) return;
    // Types 4 to 6 are one request at three strengths, and the crowd decides which is played: type
    // 6 asked for at loudness 0.45 becomes type 5.
    if (t >= 4 && t <= 6) {
        const float loud = CrowdSound_GetLayerLoudness(0);
        t = loud < 0.3f ? 4 : (loud < 0.6f ? 5 : 6);
    }
    // Comes after the type is settled, so the table is given the type that will really play. A
    // negative key skips the table but not the clip.
    const int32_t key = Arena_GetSoundKey(GameSettings_GetArena());
    if (key >= 0) ArenaTable_Pick(key, t, -1, -1.0f);
    ArenaMusic_PlayClip(t, loop, groupFlag, fadeIn);
}

void ArenaMusic_PlayClip(int32_t t, int32_t loop, int32_t groupFlag, float fadeIn)
{
    if (t == ARENA_CLIP_TEAM) {
        ArenaMusic_PlayTeamClip(loop);
        return;
    }
    if (t < 0 || t >= ARENA_CLIP_TYPES || !Ready()) return;
    const AUDIO_STREAM_BANK* bank = g_arena.banks[t];
    if (bank == nullptr) return;
    // A fade-out left running would go on lowering the new clip and then stop it through
    // ArenaMusic_OnFadeDone.
    Voice_CancelFade(g_arena.voice);
    int32_t segment = kClips[t].segment;
    if (segment < 0) {
        // A bank with no segments counts as one, which keeps the remainder below from dividing by
        // zero.
        const uint64_t n = bank->segmentCount > 0 ? static_cast<uint64_t>(bank->segmentCount) : 1u;
        segment = static_cast<int32_t>(Rand_GlobalNext64() % n);
    }
    PlaySegment(bank, segment, loop, GroupOf(kClips[t].group, groupFlag));
    // Zero, negative, infinite and NaN times start the clip at the current volume.
    if (fadeIn > 0.0f && std::isfinite(fadeIn)) {
        // Read before the volume drops to 0, since it is the level the fade climbs back to.
        const float volume = g_arena.voice->volume;
        Voice_SetVolume(g_arena.voice, 0.0f);
        Voice_FadeTo(g_arena.voice, nullptr, volume, fadeIn, nullptr);
    }
}

// Speech id 8 stands at position 4 of the table and gives segment 5; id 3 is not in the table and
// gives -1.
int32_t ArenaMusic_TeamSegment(int32_t speechId)
{
    if (speechId == 0) return 0;
    for (int32_t k = 0; k < ARENA_TEAM_CLIPS; ++k)
        if (kTeamClips[k] == speechId) return k + 1;
    return -1;
}

void ArenaMusic_PlayTeamClip(int32_t loop)
{
    if (!Ready() || g_arena.banks[ARENA_CLIP_TEAM] == nullptr) return;
    const TEAM_RECORD* home = Game_GetHomeTeam();
    const int32_t segment = home != nullptr ? ArenaMusic_TeamSegment(Commentary_TeamSpeechId(home)) : -1;
    // No home team, or one without a clip, leaves the voice as it is.
    if (segment < 0) return;
    PlaySegment(g_arena.banks[ARENA_CLIP_TEAM], segment, loop, ArenaAnnouncerGroup());
}

// Reaching zero volume does not stop the voice; the callback does that.
void ArenaMusic_FadeOut(float seconds)
{
    if (g_arena.open) Voice_FadeTo(g_arena.voice, ArenaMusic_OnFadeDone, 0.0f, seconds, nullptr);
}

void ArenaMusic_StopWithFade(float seconds)
{
    CustomMusic_Stop();
    ArenaMusic_FadeOut(seconds);
}

// Also handed to CustomMusic_Play as its callback. The voice is stopped before its volume returns
// to 1, or the tail of the faded sound would be heard again.
void ArenaMusic_OnFadeDone(void*)
{
    if (ArenaTable_IsPlaying()) ArenaTable_Reset();
    if (!g_arena.open) return;
    Voice_CancelFade(g_arena.voice);
    Voice_Stop(g_arena.voice);
    Voice_SetVolume(g_arena.voice, 1.0f);
}

// Null while the voice is closed, although the object itself still exists.
SOUND_VOICE* ArenaMusic_GetVoice() { return g_arena.open ? g_arena.voice : nullptr; }
int32_t ArenaMusic_IsPlaying() { return g_arena.open && Voice_IsBusy(g_arena.voice) ? 1 : 0; }
int32_t ArenaMusic_IsAllowed() { return GameTypeSilences() ? 0 : 1; }
void ArenaMusic_Update(float) {}
int32_t ArenaMusic_IsEnabled() { return g_arena.enabled; }

const AUDIO_STREAM_BANK* ArenaMusic_GetBank(int32_t t)
{
    return t >= 0 && t < ARENA_CLIP_TYPES ? g_arena.banks[t] : nullptr;
}

void ArenaMusic_RequestCommand(int32_t t, uint32_t moment, uint32_t unused, uint32_t loop, uint32_t groupFlag,
                               float fadeIn)
{
    // The instruction carries the moment unsigned, so 255 becomes the -1 that ArenaMusic_Request
    // takes as no moment.
    const int32_t m = moment == 0xFFu ? -1 : static_cast<int32_t>(moment);
    ArenaMusic_Request(t, m, static_cast<int32_t>(unused), loop != 0, groupFlag != 0, fadeIn);
}

void ArenaMusic_InstallQueries()
{
    GameQuery_Get()->arenaMusicVoice = ArenaMusic_GetVoice;
}

namespace {

// Filled as soon as the module is in the program; the start-up fills it again in its order.
const bool kKitQueries = (ArenaMusic_InstallQueries(), true);

}  // namespace
