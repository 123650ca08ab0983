// Speech variation tracking: a sample of the announcer takes played in a game and the game
// situation of each, to measure how well the take rotation covers the recorded lines. Written to
// the debug device when its table fills, and now and then uploaded at the end of a game.
#pragma once

#include <cstdint>

struct SOUND_QUEUE;

enum : int32_t { SPEECH_TRACKING_RECORDS = 960 };
constexpr const char16_t* SPEECH_TRACKING_FILE = u"DEBUG:SpeechVariationTracking.dat";
constexpr const char16_t* SPEECH_TRACKING_UPLOAD = u"SpeechVariationTracking";
constexpr uint32_t SPEECH_TRACKING_UPLOAD_TYPE = 0x100000u;

struct SPEECH_TRACKING_HEADER {
    uint16_t gameType;
    uint16_t assignedControllers;
};
static_assert(sizeof(SPEECH_TRACKING_HEADER) == 4);

struct SPEECH_TRACKING_RECORD {
    uint16_t id;
    uint16_t variation;
    uint16_t category;
    uint16_t period;
    uint16_t secondsIntoPeriod;
    uint16_t excitement;
    uint16_t homePoints;
    uint16_t awayPoints;
};
static_assert(sizeof(SPEECH_TRACKING_RECORD) == 16);

struct SPEECH_TRACKING {
    int32_t enabled;
    int32_t count;
    SPEECH_TRACKING_HEADER header;
    SPEECH_TRACKING_RECORD records[SPEECH_TRACKING_RECORDS];
};

void SpeechTracking_Start();
// After the player appended a line: a piece of "lines.bin" is recorded with probability 0.5.
void SpeechTracking_OnLineQueued(const SOUND_QUEUE* list, int32_t id, int32_t variation, int32_t category);
void SpeechTracking_AddRecord(int32_t id, int32_t variation, int32_t category);
void SpeechTracking_WriteFile();
void SpeechTracking_Upload();
void SpeechTracking_Finish();
const SPEECH_TRACKING* SpeechTracking_Get();
