// Presentation director: the instant-replay playback test and the intro report.
#pragma once

#include <cstdint>


// The presentation's whistle blocker.

struct PLAYER_RECORD;

// What the director's value kinds read of the director: the spotlight player a director action
// chose (null unless set), the presentation sequence's first entry
// (0 unless set) and the director speech channel's state. The channel's answers: silence, time
// left and queued-ahead seconds as float bits; the queued-ahead time is 3.4028235e38 and the line
PLAYER_RECORD* Director_GetSpotlightPlayer();
int32_t PresSeq_GetFirstEntryValue();
// The mark a director action set on a game player (0 unless set: "Director_GetPlayerMark#<player id>").
int32_t Director_GetPlayerMark(const PLAYER_RECORD* player);
