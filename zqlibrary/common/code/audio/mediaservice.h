// The media player service: one frame callback that advances every open audio and video
// player by the time elapsed. Counted start and stop; the players themselves link into the
// service's ring.
#pragma once

#include <cstdint>

class ZQHEAPINTERFACE;

struct MEDIA_LINK {
    MEDIA_LINK* next;
    MEDIA_LINK* previous;
};

struct MEDIA_SERVICE;
// The players' periodic work, run from the service's frame callback.
typedef void (*MEDIA_SERVICE_WORK)(MEDIA_SERVICE* service);

struct MEDIA_SERVICE {
    int32_t useCount;
    MEDIA_LINK players;      // ring of open players; links to itself when empty
    ZQHEAPINTERFACE* heap;   // the game heap, taken on the first start
    int64_t timeBase;        // ticks, rounded down to a whole millisecond
    MEDIA_SERVICE_WORK work;  // null until the players are built in
};

MEDIA_SERVICE* MediaService_Get();
// 1 on success or when already started (each success counts a use); 0 when the frame-callback
// table refuses the service's callback.
int32_t MediaService_Start();
// Undoes one start; the last stop takes the callback out of the table.
void MediaService_Stop();
void MediaService_SetWork(MEDIA_SERVICE_WORK work);
