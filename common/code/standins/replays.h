// Stand-ins of the camera, replays and highlights subsystem: the date formatting operation, the
// replay recorder's stream records and the highlight reel test.
#pragma once

#include <cstdint>

#include <cstdint>

struct COURT_ACTOR;
struct PLAYER_RECORD;
struct TEAM_AI_RECORD;
struct VECTOR4;
void Replay_ResetRecorder();

class ZQSTRINGBUFFER;

struct DATE_PARTS {
    int32_t year;
    int32_t month;  // 0-11
    int32_t day;
    int32_t hour;
    int32_t minute;
};

// Writes the date through a localised format text; the stand-in records the date and writes
// nothing.
void Date_FormatText(ZQSTRINGBUFFER* buffer, const void* dateParts, const char16_t* spec);

// A replay stream record: its id, the links of the replay system's stream list, and the step
// that applies a recorded frame's data.
struct REPLAY_STREAM {
    uint16_t id;
    REPLAY_STREAM* next;
    REPLAY_STREAM* previous;
    void (*apply)(const void* record);
};

// While a recording runs, this frame's record of that many bytes for the stream; null otherwise
// (the answer a test sets: a buffer's address).
void* Replay_AllocRecord(REPLAY_STREAM* stream, uint32_t bytes);
// Links the stream into the replay system's list: 0 when it is linked already.
int32_t CurveAnim_LinkA(REPLAY_STREAM* stream);
void CurveAnim_UnlinkA(REPLAY_STREAM* stream);
// While replay recording is on, writes a block of the track's data into the replay buffer; 0
// otherwise (the answer a test sets). Records (track, data, size).
int32_t Replay_WriteBlock(int32_t zero, REPLAY_STREAM* track, const void* data, uint32_t size);
// 1 while a highlight reel is the current reel (the answer a test sets).
int32_t HighlightReel_IsActive();
// The action replay controller's stop when the director stops all its sequences (recorded).
void Replay_Abort();

// ---- The replay buffer: the saved replay's record is the whole buffer, header in its first 8 bytes ----
struct MENU_CONTROLLER;
class ZQHEAPINTERFACE;
// The buffer of the given one, or with null the replay buffer itself (the answer; null unless set).
void* ReplayBuffer_Get(void* buffer);
// Readies the buffer for saving, and gives it back to the replay system after the save. Both record.
void ReplayBuffer_PrepareSave(void* buffer, int32_t a, int32_t b);
void ReplayBuffer_ReleaseSave(void* buffer, int32_t a);
// The saved-replay player takes a loaded replay: the buffer (then its own, freed to the heap when
// the playback ends), the heap and the menu the playback backs out to. Records (owner, buffer,
// heap, menu).
void ReplayBuffer_PlaySaved(MENU_CONTROLLER* owner, void* buffer, ZQHEAPINTERFACE* heap, const char* backOutMenu,
                            int32_t flag);

// 1 while the current highlight reel plays (its state 6; the answer a test sets).
int32_t HighlightReel_IsPlaying();

// ---- The replay recorder's channels ----
// A channel: its two-letter stream id, the links of the recorder's channel list, and the
// callback the replay player calls with each record of that id (and a skip flag).
struct REPLAY_CHANNEL {
    uint16_t id;
    REPLAY_CHANNEL* next;
    REPLAY_CHANNEL* previous;
    void (*callback)(const void* payload, int32_t skip);
};
// Links the channel (1); without force 0 for an id already linked. Records (channel, id).
int32_t Replay_RegisterChannel(REPLAY_CHANNEL* channel, int32_t force);
// 1 when it was linked. Records (channel, id).
int32_t Replay_UnregisterChannel(REPLAY_CHANNEL* channel);
// While recording, appends the tagged record: 1; 0 otherwise (the answer a test sets). Records
// (id, size, the payload's first word).
int32_t Replay_WriteRecord(REPLAY_CHANNEL* channel, const void* payload, int32_t size);
// Tests: the linked channel of an id, or null.
REPLAY_CHANNEL* StandInReplay_FindChannel(uint16_t id);

// Shows the on-screen player portrait of the kind for the player.
void Presentation_ShowPortrait(int32_t kind, PLAYER_RECORD* player, int32_t flag);
