// Highlight moments: the director marks moments worth showing again; each waits in one of eight
// pending slots until its capture delay has run out (so the clip holds what followed), then the
// replay side saves the clip and the moment becomes a committed entry. Reels and the post-game
// screens read the entries by index: committed entries first, then the pending slots in use.
#pragma once

#include <cstddef>
#include <cstdint>

struct COURT_ACTOR;
struct GAME_PLAYER;
struct PLAYER_RECORD;
struct TEAM_RECORD;

constexpr uint32_t HIGHLIGHT_PENDING_SLOTS = 8;
constexpr uint32_t HIGHLIGHT_MAX_ENTRIES = 512;
constexpr uint32_t HIGHLIGHT_MAX_PARTICIPANTS = 16;
constexpr uint32_t HIGHLIGHT_MAX_MARKERS = 16;

struct REEL_PARTICIPANT {
    int32_t kind;
    GAME_PLAYER* player;
    TEAM_RECORD* team;
    float score;
};
static_assert(sizeof(REEL_PARTICIPANT) == 16);

// An ongoing situation of the event side: words a, b, c, start and end times, words d and e.
struct REEL_MARKER {
    int32_t a;
    int32_t b;
    int32_t c;
    float start;
    float end;  // -1 while open
    int32_t d;
    int32_t e;
};
static_assert(sizeof(REEL_MARKER) == 28);

struct REEL_ENTRY {
    uint32_t clip;  // committed: the saved clip (nonzero: valid); pending: 1 while in use
    float gameplayTime;
    float clockCapped;
    float clock;
    float baseScore;
    int32_t type;
    GAME_PLAYER* player;
    TEAM_RECORD* team;
    uint32_t actorValue;
    int32_t participantCount;
    REEL_PARTICIPANT participants[HIGHLIGHT_MAX_PARTICIPANTS];
    int32_t markerCount;
    REEL_MARKER markers[HIGHLIGHT_MAX_MARKERS];
    int32_t period;  // the game details at the capture (reeldetails.h)
    float gameClock;
    float shotDistanceFeet;
};
static_assert(sizeof(REEL_ENTRY) == 760);
static_assert(offsetof(REEL_ENTRY, player) == 24);
static_assert(offsetof(REEL_ENTRY, participantCount) == 36);
static_assert(offsetof(REEL_ENTRY, markerCount) == 296);
static_assert(offsetof(REEL_ENTRY, period) == 748);

// What the court answers for a moment it marks: the actor that plays a game player, and the
// game details the entry carries (period, clock, shot distance). Filled by the court at start-up;
// while empty a moment has no actor and no details.
struct HIGHLIGHT_COURT_SLOTS {
    COURT_ACTOR* (*actorOf)(const PLAYER_RECORD* player);
    int32_t (*fillDetails)(REEL_ENTRY* entry);
};
HIGHLIGHT_COURT_SLOTS* Highlight_GetCourtSlots();  // the live record the court writes into

struct HIGHLIGHT_PENDING {
    uint32_t inUse;
    float captureTimer;  // seconds until the capture
    float keepTimer;     // seconds the moment stays in the replay buffer
    float replayLengthSeen;
    REEL_ENTRY body;
};
static_assert(sizeof(HIGHLIGHT_PENDING) == 776);

struct HIGHLIGHT_MARKER_SLOT {
    uint32_t inUse;
    REEL_MARKER marker;
};
static_assert(sizeof(HIGHLIGHT_MARKER_SLOT) == 32);

struct HIGHLIGHT_STATE {
    uint32_t startedThisFrame;
    uint32_t abortCurrent;
    uint32_t currentPending;
    uint32_t capturing;
    uint32_t captureSlot;
    HIGHLIGHT_PENDING pending[HIGHLIGHT_PENDING_SLOTS];
    HIGHLIGHT_MARKER_SLOT markers[HIGHLIGHT_MAX_MARKERS];
    REEL_ENTRY entries[HIGHLIGHT_MAX_ENTRIES];
    uint32_t count;  // where the next capture goes
    float cachedReplayLength;
    uint32_t cachedValid;
    // Once 512 captures have been made every entry stays readable; later ones replace the oldest.
    uint32_t wrapped;
    float captureWaited;  // seconds the running capture has waited for its clip
};

// Director actions.
void Highlight_Begin(int32_t type, int32_t subject, float score, float delay);
void Highlight_AddParticipant(int32_t kind, int32_t subject, float score);

void Highlight_Update(float seconds);
void Highlight_CaptureAll();
void Highlight_ShortenTimers();
void Highlight_ClearPending();
void Highlight_Reset();
int32_t Highlight_AnyPending();
int32_t Highlight_IsCapturing();
int32_t Highlight_IsBlocked();
float Highlight_GetReplayLength();
void Marker_Begin(int32_t a, int32_t b, int32_t c, int32_t d, int32_t e);
void Marker_End(int32_t a, int32_t b, int32_t c);
const HIGHLIGHT_STATE* Highlight_GetState();

int32_t ReelEntry_GetCount();
int32_t ReelEntry_CountValid();
int32_t ReelEntry_CountOfPlayer(const GAME_PLAYER* player);
int32_t ReelEntry_IsValid(int32_t index);
const REEL_ENTRY* ReelEntry_GetRecord(int32_t index);
float ReelEntry_GetGameplayTime(int32_t index);
float ReelEntry_GetClockCapped(int32_t index);
float ReelEntry_GetClock(int32_t index);
float ReelEntry_GetScore(int32_t index);
int32_t ReelEntry_GetValue(int32_t index);
GAME_PLAYER* ReelEntry_GetPlayer(int32_t index);
TEAM_RECORD* ReelEntry_GetTeam(int32_t index);
uint32_t ReelEntry_GetActorValue(int32_t index);
int32_t ReelEntry_GetParticipantCount(int32_t index);
int32_t ReelEntry_GetParticipantKind(int32_t index, int32_t n);
GAME_PLAYER* ReelEntry_GetParticipantPlayer(int32_t index, int32_t n);
TEAM_RECORD* ReelEntry_GetParticipantTeam(int32_t index, int32_t n);
int32_t ReelEntry_FindParticipant(int32_t index, int32_t kind);
int32_t ReelEntry_HasParticipant(int32_t index, int32_t kind);
int32_t ReelEntry_GetMarkerCount(int32_t index);
const REEL_MARKER* ReelEntry_GetMarker(int32_t index, int32_t n);
int32_t ReelEntry_FindMarker(int32_t index, int32_t a, int32_t b);
int32_t ReelEntry_FindMarkerByC(int32_t index, int32_t a, int32_t c);
