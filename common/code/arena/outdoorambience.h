// The outdoor court's ambience: a looping stream of the ambience bank's track whose segments
// follow the arena scene's loop, and the weather cue of an outdoor arena kind (rain, or the
// night). Played only in the special-event game types.
#pragma once

#include <cstdint>

struct AUDIO_STREAM_BANK;
struct SOUND_VOICE;
struct VOLUME_GROUP;

constexpr uint32_t OUTDOOR_AMBIENCE_FORCED_BANK = 0xE5CFC781u;   // the bank of an arena's own track
constexpr uint32_t OUTDOOR_AMBIENCE_OUTDOOR_BANK = 0x45B1313Bu;  // arena kinds 3 to 5
constexpr uint32_t OUTDOOR_AMBIENCE_DEFAULT_BANK = 0x26610401u;
constexpr uint8_t OUTDOOR_AMBIENCE_NO_TRACK = 0xFFu;
enum : int32_t {
    OUTDOOR_AMBIENCE_RAIN_SOUND = 38,
    OUTDOOR_AMBIENCE_NIGHT_SOUND = 39,
};

// At the game's module set-up: opens the voice on the bank's track and starts the weather cue.
void OutdoorAmbience_Start();
// Per frame: the weather cue keeps full volume.
void OutdoorAmbience_Update();
// The arena scene's loop wrapped: an arena's own track starts again in step with it.
void OutdoorAmbience_Resync();
// At the game's unload: the voice and the weather cue are released.
void OutdoorAmbience_Stop();

// The volume group the ambience voice follows.
const VOLUME_GROUP* Audio_GetAmbienceVolumeGroup();

// What a check reads: 1 while started, the bank in use (null: none), the track, whether the
// arena forced it, the ambience voice, and whether the weather cue plays.
int32_t OutdoorAmbience_IsActive();
const AUDIO_STREAM_BANK* OutdoorAmbience_GetBank();
int32_t OutdoorAmbience_GetTrack();
int32_t OutdoorAmbience_IsTrackForced();
const SOUND_VOICE* OutdoorAmbience_GetVoice();
int32_t OutdoorAmbience_IsWeatherPlaying();
