/*
 * Runs one streamed ambience voice and one weather cue from a single global record, for game types
 * 7 and 8 only. The start picks a bank, opens the voice in the bank's format and then queues the
 * track; a resync restarts an arena's own track, and the stop releases both sounds. Bank choice
 * and weather are independent, so either may be absent while the ambience counts as active.
 */
#include "common/code/arena/outdoorambience.h"

#include "audio/streambank.h"
#include "common/code/audio/gamesound.h"
#include "common/code/audio/voice.h"
#include "common/code/audio/volumegroups.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/roster/rosterreloc.h"
#include "audio/voicepool.h"
#include "zqresource/resource.h"

namespace {

// A null bank means the voice is not open, whatever the other fields say; the resync and the stop
// rely on that.
struct OUTDOOR_AMBIENCE {
    SOUND_VOICE voice;
    const AUDIO_STREAM_BANK* bank;
    int32_t forced;
    int32_t track;
    SOUND_HANDLE weather;
    int32_t active;
};

OUTDOOR_AMBIENCE g_ambience;

bool SpecialEvent()
{
    const int32_t type = GameSettings_GetRecord()->gameType;
    return type == 7 || type == 8;
}

const AUDIO_STREAM_BANK* Bank(NAME_HASH name)
{
    return static_cast<const AUDIO_STREAM_BANK*>(
        Resource_Query(Resource_GetGlobal(), 0, RESOURCE_KEY{RESOURCE_CLASS_DRAM, 0, name, RESOURCE_TYPE_AUSB, nullptr, 0}));
}

// The track's segment list: the bank's segment of that index, looping, so the ambience plays on
// until the scene's loop starts it again.
void BuildTrack(SOUND_QUEUE* queue)
{
    SoundQueue_Init(queue);
    // Expects a bank and a track inside it. The start checks both before queueing, and the resync
    // runs only while the bank is still set.
    const BANK_SEGMENT segment = AudioStreamBank_GetSegment(g_ambience.bank, g_ambience.track);
    SoundQueue_AddBankSegment(queue, &segment, 1, segment.duration);
}

void QueueTrack()
{
    SOUND_QUEUE queue;
    BuildTrack(&queue);
    Voice_QueueSegments(&g_ambience.voice, &queue);
    // The queue is local: the Init in BuildTrack is paired with this Destroy once the voice has
    // been given the segments.
    SoundQueue_Destroy(&queue);
}

}  // namespace

const VOLUME_GROUP* Audio_GetAmbienceVolumeGroup() { return ArenaEffectsGroup(); }

// Marks the ambience inactive before the game type is tested, so in other game types the remaining
// calls do nothing. In the special events any earlier voice is released before the record is
// filled again.
void OutdoorAmbience_Start()
{
    OUTDOOR_AMBIENCE& a = g_ambience;
    a.active = 0;
    if (!SpecialEvent()) return;
    Voice_Release(&a.voice);
    SoundQueue_Clear(&a.voice.queue);
    a.bank = nullptr;
    a.forced = 0;
    a.track = 0;
    a.weather = SOUND_HANDLE{};
    const GAME_SETTINGS* settings = GameSettings_GetRecord();
    const ARENA_RECORD* arena = settings->arena;
    const bool outdoor = arena != nullptr && Arena_IsOutdoorKind(arena);
    if (arena != nullptr && arena->ambienceTrack != OUTDOOR_AMBIENCE_NO_TRACK) {
        // The signed cast makes high bytes negative, for example 200 becomes -56, and the range
        // check below turns them down.
        a.track = static_cast<int8_t>(arena->ambienceTrack);
        a.forced = 1;
        a.bank = Bank(OUTDOOR_AMBIENCE_FORCED_BANK);
        // An arena track that cannot be used falls back to track 0 of the general bank chosen
        // below.
        if (a.bank == nullptr || a.track < 0 || a.track >= a.bank->segmentCount) {
            a.bank = nullptr;
            a.forced = 0;
            a.track = 0;
        }
    }
    if (!a.forced) a.bank = Bank(outdoor ? OUTDOOR_AMBIENCE_OUTDOOR_BANK : OUTDOOR_AMBIENCE_DEFAULT_BANK);
    // The voice must be open before a track is queued. An empty bank or a failed open clears the
    // bank, which keeps the stop from releasing a voice that was never started.
    if (a.bank != nullptr && a.bank->segmentCount > 0 && Voice_Play(&a.voice, -1, &a.bank->format, 1)) {
        Voice_SetVolumeGroup(&a.voice, Audio_GetAmbienceVolumeGroup());
        QueueTrack();
    } else {
        a.bank = nullptr;
    }
    if (outdoor) {
        // Rain wins over night: a rainy night plays only the rain cue, and a dry day none.
        const int32_t cue = settings->weather == 1 ? OUTDOOR_AMBIENCE_RAIN_SOUND
                            : settings->timeOfDay == 1 ? OUTDOOR_AMBIENCE_NIGHT_SOUND
                                                       : -1;
        if (cue >= 0) GameSound_Play(cue, &a.weather, 1.0f, nullptr, 0, -1);
    }
    // Set even when the voice failed to open, so that the stop still releases the weather cue.
    a.active = 1;
}

void OutdoorAmbience_Update()
{
    if (g_ambience.active && SoundHandle_IsPlaying(&g_ambience.weather)) SoundHandle_SetVolume(&g_ambience.weather, 1.0f);
}

// Does nothing for the general banks, whose track just loops. The voice stays open here: it is
// stopped and the same track queued afresh, with no release or new play.
void OutdoorAmbience_Resync()
{
    OUTDOOR_AMBIENCE& a = g_ambience;
    if (!a.active || !SpecialEvent() || !a.forced || a.bank == nullptr) return;
    Voice_Stop(&a.voice);
    QueueTrack();
}

void OutdoorAmbience_Stop()
{
    OUTDOOR_AMBIENCE& a = g_ambience;
    if (!a.active) return;
    if (a.bank != nullptr) Voice_Release(&a.voice);
    a.bank = nullptr;
    if (a.weather.sound != nullptr) {
        Snd_Resume(a.weather.sound);
        Snd_Release(a.weather.sound);
    }
    // Emptying the handle keeps later queries from reaching the released sound; with `active`
    // cleared, a second stop returns at once.
    a.weather = SOUND_HANDLE{};
    a.active = 0;
}

int32_t OutdoorAmbience_IsActive() { return g_ambience.active; }
const AUDIO_STREAM_BANK* OutdoorAmbience_GetBank() { return g_ambience.bank; }
int32_t OutdoorAmbience_GetTrack() { return g_ambience.track; }
int32_t OutdoorAmbience_IsTrackForced() { return g_ambience.forced; }
const SOUND_VOICE* OutdoorAmbience_GetVoice() { return &g_ambience.voice; }
int32_t OutdoorAmbience_IsWeatherPlaying() { return SoundHandle_IsPlaying(&g_ambience.weather); }
