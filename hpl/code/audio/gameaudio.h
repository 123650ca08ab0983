// The game's audio plan: which numbered game sounds are defined in which situation (the bank
// sets), under which names and volume groups; the numbered variant each play of a cue takes; the
// player shouts from the rotating animation-audio banks; the home team's arena announcement bank;
// the crowd reaction archive names; and the audio lifecycle of the program and of each game.
#pragma once

#include <cstdint>

struct COURT_ACTOR;
struct SOUND_RESOURCE;
struct VOLUME_GROUP;

enum : int32_t {
    GAME_AUDIO_SOUNDS = 96,
    GAME_AUDIO_BANK_SETS = 5,
    GAME_AUDIO_ANIM_BANKS = 8,
    GAME_AUDIO_CROWD_NAMES = 18,
    GAME_AUDIO_SHOUTS = 6,
};

// Group kinds of a cue: 1 effects master, 2 arena master, 3 crowd master, 4 crowd group 4,
// 5 the cue bank group; any other none.
struct GAME_AUDIO_CUE {
    int32_t sound;
    const char16_t* name;
    int32_t kind;
    float* linkedGain;  // a tunable of the audio tuning block, or null
    int32_t loop;
};

struct GAME_AUDIO_BANK_SET {
    const char16_t* name;  // a label
    uint32_t mask;
    const GAME_AUDIO_CUE* cues;
    int32_t count;
};

void GameAudio_Init();
void GameAudio_Shutdown();
void GameAudio_StartGame();
// Fills the kit's sound table, commentary output, game audio start and shout slots.
void GameAudio_InstallQueries();
void GameAudio_EndGame();
void GameAudio_Update(float dt);

void GameAudio_SwitchBankSet(uint32_t mask);
uint32_t GameAudio_GetBankMask();
const GAME_AUDIO_BANK_SET* GameAudio_GetBankSet(int32_t set);
void GameAudio_DefineCues(int32_t set);
void GameAudio_UndefineCues(int32_t set);
// The prepare callback of every bank cue: the next numbered variant of the sound.
void GameAudio_NextVariant(int32_t sound, int32_t set);

// "<name>_<counter + 1>" as a loaded sound, or null; whether it is loaded.
const SOUND_RESOURCE* GameAudio_FindVariant(int32_t counter, const char16_t* name);
int32_t GameAudio_HasVariant(int32_t counter, const char16_t* name);
const SOUND_RESOURCE* GameAudio_CurrentVariant(const char16_t* name, int32_t sound);
// Steps the sound's rotation back one play: its next play repeats the variant of the last.
const SOUND_RESOURCE* GameAudio_RestoreVariant(const char16_t* name, int32_t sound);
int32_t GameAudio_VariantCounter(int32_t sound);

int32_t GameAudio_IsReplayedSound(int32_t sound);
int32_t GameAudio_IsRearSound(int32_t sound);
int32_t GameAudio_IsFrontSound(int32_t sound);

// Shout 0 to 5 ("wooo", "nooo", "yeah", "yell1", "yell2", "yell4") in the actor's voice.
void GameAudio_PlayShout(int32_t shout, COURT_ACTOR* actor);
void GameAudio_PlayShoutForActor(COURT_ACTOR* actor, int32_t shout);
void GameAudio_NextAnimAudio();
int32_t GameAudio_CurrentAnimBank();
int32_t GameAudio_IsAnimAudioLoading();
// The cue name of a shout in a voice type 0 to 3 ("wooo_p01"); null for another voice type.
const char16_t* GameAudio_ShoutCueName(int32_t shout, int32_t voiceType);
// The voice type of the actor's player (the low four bits of its record's word at byte 136).
int32_t GameAudio_VoiceType(const COURT_ACTOR* actor);

const char16_t* GameAudio_CrowdName(int32_t index);
// "<name>_dunkcontest.iff" or "<name>_inside.iff" in the shared format buffer.
const char16_t* GameAudio_CrowdArchiveName(int32_t index, int32_t dunkContest);

void GameAudio_MuteOutput(int32_t output);
void GameAudio_RestoreOutput(int32_t output);
void Commentary_MuteOutput();
void Commentary_RestoreOutput();
int32_t GameAudio_CommentaryOutput();
int32_t GameAudio_CommentaryLevelOutput();
int32_t GameAudio_NoOutput();
