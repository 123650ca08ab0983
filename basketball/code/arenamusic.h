// Arena music: the one voice on which the arena's sound system plays short clips (stingers, organ
// riffs, the home team's clip) from twelve clip banks at the director's request, or the user's own
// track at the three arena moments.
#pragma once

#include <cstdint>

struct AUDIO_STREAM_BANK;
struct SOUND_VOICE;

enum : int32_t {
    ARENA_CLIP_TYPES = 12,
    ARENA_CLIP_TEAM = 7,
    ARENA_TEAM_CLIPS = 18,
};

void ArenaMusic_Start();
void ArenaMusic_Stop();
// A clip of type t (or the custom track assigned to moment m, 0 to 2; -1 none).
void ArenaMusic_Request(int32_t t, int32_t m, int32_t unused, int32_t loop, int32_t groupFlag, float fadeIn);
void ArenaMusic_PlayClip(int32_t t, int32_t loop, int32_t groupFlag, float fadeIn);
void ArenaMusic_PlayTeamClip(int32_t loop);
void ArenaMusic_FadeOut(float seconds);
void ArenaMusic_StopWithFade(float seconds);
void ArenaMusic_OnFadeDone(void* user);
SOUND_VOICE* ArenaMusic_GetVoice();
int32_t ArenaMusic_IsPlaying();
int32_t ArenaMusic_IsAllowed();
void ArenaMusic_Update(float dt);
int32_t ArenaMusic_IsEnabled();
// The clip bank of a type as the last start found it (null: not loaded).
const AUDIO_STREAM_BANK* ArenaMusic_GetBank(int32_t t);
// The home team's segment of the team clip bank: k + 1 for a speech id at position k of the
// team clip table, 0 for id 0, -1 for any other.
int32_t ArenaMusic_TeamSegment(int32_t speechId);
// The director's request instruction: clip type, moment (255 none), an unused byte, loop,
// group flag, fade-in seconds.
void ArenaMusic_RequestCommand(int32_t t, uint32_t moment, uint32_t unused, uint32_t loop, uint32_t groupFlag,
                               float fadeIn);

// Fills the kit's arena music voice slot.
void ArenaMusic_InstallQueries();
