// Stand-ins: what the in-game banner asks of subsystems not built yet: the online ticker feed,
// the court situation that holds the banner back, the presentation camera mode, the tutorial
// overlay's event handler and the current special mode's overlay interface. Each records its
// call and answers 0 (no feed) unless a test sets an answer or feed items.
#pragma once

#include <cstdint>

#include "common/code/txt/texthandle.h"

struct PLAYER_RECORD;
struct TEAM_RECORD;

enum : int32_t {
    ONLINETICKER_ITEM_PLAIN = 0,  // a heading and one text
    ONLINETICKER_ITEM_SCORE = 1,  // a heading, three texts and two numbers, up to two further lines
    ONLINETICKER_EXTRA_LINES = 2,
};

// One ticker item; texts are static text ids.
struct ONLINETICKER_ITEM {
    int32_t kind;
    int32_t category;
    uint32_t texts[3];
    int32_t numbers[2];
    int32_t extraLines;  // 0 to 2 further lines (kind 1)
    uint32_t extraTexts[ONLINETICKER_EXTRA_LINES][4];
    int32_t extraNumbers[ONLINETICKER_EXTRA_LINES][3];
};

// The feed: its two message counts and the items in turn, round and round.
struct ONLINETICKER_ITERATOR {
    int32_t counts[2];
    const ONLINETICKER_ITEM* items;
    int32_t itemCount;
    int32_t next;
};

// The feed (null unless a test gave items): StandInTicker_SetItems(items, n) makes n items the
// feed's (n 0 keeps a feed with no messages, a null list takes it away).
ONLINETICKER_ITERATOR* OnlineTicker_GetIterator();
void StandInTicker_SetItems(const ONLINETICKER_ITEM* items, int32_t count);
// The next item, or null when the feed has none.
const ONLINETICKER_ITEM* OnlineTicker_Next(ONLINETICKER_ITERATOR* feed);
// The heading text id of an item category.
uint32_t OnlineTicker_GetHeading(int32_t category);

// The court situation value (1 to 3 hold the banner back) and the presentation camera mode.
int32_t TeamAI_GetCourtSituation();
int32_t Camera_GetPresentationMode();
// The tutorial overlay's handler of a banner person event (records the ids).
void TutorialOverlay_OnPersonEvent(int32_t id, int32_t id2, int32_t a, int32_t b);
// The current special mode's overlay interface (records).
void SpecialModeOverlay_Setup();
void SpecialModeOverlay_Shutdown();
void SpecialModeOverlay_Update(float dt);
// The three-point contest's round variant (the answer).
int32_t ThreePtShootout_GetRoundVariant();
