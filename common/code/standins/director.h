// Presentation director: the instant-replay playback test and the intro report.
#pragma once

#include <cstdint>


// The presentation's whistle blocker.
int32_t Presentation_Blocker();

struct PLAYER_RECORD;

// What the director's value kinds read of the director: the spotlight player a director action
// chose (null unless set), the presentation sequence's first entry
// (0 unless set) and the director speech channel's state. The channel's answers: silence, time
// left and queued-ahead seconds as float bits; the queued-ahead time is 3.4028235e38 and the line
// id, the topic and any-topic players -1 unless set ("DirChannel_GetRecentTopicPlayer#<side * 8 +
// topic>" and "DirChannel_GetRecentPlayer#<side>").
PLAYER_RECORD* Director_GetSpotlightPlayer();
int32_t PresSeq_GetFirstEntryValue();
float DirChannel_GetSilence();
int32_t DirChannel_GetPriority();
float DirChannel_GetTimeLeft();
int32_t DirChannel_GetStartEventType();
int32_t DirChannel_GetCurrentLineId();
int32_t DirChannel_IsLinePending();
int32_t DirChannel_GetRecentTopicPlayer(int32_t side, int32_t topic);
int32_t DirChannel_GetRecentPlayer(int32_t side);
float DirChannel_GetQueuedAhead();
// The mark a director action set on a game player (0 unless set: "Director_GetPlayerMark#<player id>").
int32_t Director_GetPlayerMark(const PLAYER_RECORD* player);
