// The in-game banner: a layout shown through the overlay manager that slides in when play allows
// it, plays short banner sequences for a player or a team when game events ask, and runs the news
// ticker of the online feed while it is idle; beside it the small shot overlay the ball and shot
// events switch. The score-bug switch drives it as the league side of the overlay hooks.
#pragma once

#include <cstdint>

#include "common/code/txt/texthandle.h"
#include "core/hash.h"

class ONLINETICKER_ITERATOR;
struct PLAYER_RECORD;
struct TEAM_RECORD;

enum : int32_t {
    BANNER_STATE_WAIT_SLIDE_IN = 1,
    BANNER_STATE_IDLE = 2,
    BANNER_STATE_NEXT_STEP = 3,
    BANNER_STATE_WAIT = 5,
    BANNER_TICKER_IDLE = 0,
    BANNER_TICKER_IN = 1,
    BANNER_TICKER_HOLD = 2,
    BANNER_TICKER_OUT = 3,
    BANNER_TICKER_LINES = 3,
};

constexpr NAME_HASH BANNER_LAYOUT_DEFAULT = 0x41267075u;
constexpr NAME_HASH BANNER_ELEMENT_DEFAULT = 0x8715EC39u;
constexpr NAME_HASH BANNER_TICKER_STRIP = 0x6F6F2241u;
constexpr NAME_HASH BANNER_TICKER_TEXT = 0x888D0AE7u;
constexpr NAME_HASH BANNER_SHOT_OVERLAY = 0x81417592u;
constexpr NAME_HASH BANNER_SHOT_ELEMENT = 0xBE048B88u;
constexpr float BANNER_HOLD_FOREVER = 3.4028235e38f;

// One step of a banner sequence: an animation of the banner element and the hold after it; a
// step with hash 0 ends the sequence.
struct BANNER_STEP {
    NAME_HASH animation;
    float hold;
};

struct BANNER_OVERLAY {
    int32_t enabled;
    int32_t state;
    int32_t nextState;
    const BANNER_STEP* cursor;
    float hold;
    int32_t suspendCount;
    ONLINETICKER_ITERATOR* feed;
    int32_t lineIndex;
    int32_t lineCount;
    int32_t tickerState;
    float tickerClock;
    float tickerHold;
    int32_t tickerShown;
    int32_t streetToggle;
    int32_t pendingShotReset;
    TEXT_HANDLE lines[BANNER_TICKER_LINES];
};

// The layout and the element the current game type shows the banner with.
NAME_HASH BannerOverlay_GetLayoutId();
NAME_HASH BannerOverlay_GetElementId();

// 1 when the banner's layout and its ticker strip were found.
int32_t BannerOverlay_Init();
void BannerOverlay_Shutdown();
void BannerOverlay_Update(float dt);
void BannerOverlay_Suspend();
void BannerOverlay_Resume();  // never below 0
int32_t BannerOverlay_IsFree();
int32_t BannerOverlay_IsBusy();
// Game events that show a person: a player, or the team when no player is given. Only an idle
// banner with nothing queued takes them: the long (first) or short (second) sequence of the side.
void BannerOverlay_PlayPersonEvent(int32_t id, int32_t id2, PLAYER_RECORD* player, TEAM_RECORD* team, int32_t a, int32_t b);
void BannerOverlay_PlayPersonEvent2(int32_t id, PLAYER_RECORD* player, TEAM_RECORD* team, int32_t a, int32_t b);
// The held sequence: its one step holds until the banner shuts down.
void BannerOverlay_PlayHeld();
void BannerOverlay_ToggleStreetElement();
void BannerOverlay_ShowShot();
void BannerOverlay_ClearShot();
// The overlay text callbacks: the ticker line being shown, and the statistic text (or its fallback).
void BannerOverlay_GetTickerLine(TEXT_HANDLE* out);
void BannerOverlay_GetStatText(TEXT_HANDLE* out);

const BANNER_OVERLAY* BannerOverlay_Get();
// The built-in sequences (side 0 away, 1 home; long or short) and the held one.
const BANNER_STEP* BannerOverlay_GetSequence(int32_t home, int32_t isLong);
const BANNER_STEP* BannerOverlay_GetHeldSequence();

// Fills the kit's banner slots.
void BannerOverlay_InstallQueries();
