// Presentation director: the instant-replay playback test, the intro report, and the game analysis.
#pragma once

#include <cstdint>

// 1 while the common instant-replay playback runs (the answer a test sets).
int32_t Replay_IsPlaybackActive();


// The presentation's intro report and its whistle blocker; the referees tell it that the intro
// is over on the court.
int32_t Presentation_IntroFinished();
int32_t Presentation_Blocker();
void Presentation_OnIntroFinished();

struct PLAYER_RECORD;
// The game analysis's first and second player (null unless set).
PLAYER_RECORD* GameAnalysis_GetPlayer1();
PLAYER_RECORD* GameAnalysis_GetPlayer2();

// The director speech channel's speech player (the set answer; no player unless set).
struct SPEECH_PLAYER;
SPEECH_PLAYER* DirChannel_GetSpeechPlayer();
