// Two-player play calls: a short play of the ball handler and one partner. A call picks the two
// players of the play kind, builds the floor spots of all five attackers from an offensive
// formation, sends the attackers that stand far from their spots there, flips the formation to
// the side of the floor where most attackers already stand, and starts the two players'
// behaviours. Beside it the names of the play kinds for the menus and overlays.
#pragma once

#include <cstddef>
#include <cstdint>

#include "common/code/txt/texthandle.h"
#include "core/maths.h"

struct COURT_ACTOR;
struct FLOOR_SPOT_SET;

enum : int32_t {
    PLAY_KIND_HANDLER_SPREAD = 0,  // the handler's formation only
    PLAY_KIND_POST = 1,            // outlet to the high post and a post pair
    PLAY_KIND_ISOLATION = 2,       // the holder attacks a cleared lane
    PLAY_KIND_CUT = 3,             // a screen and the partner's cut
    PLAY_KIND_PARTNER = 4,         // the partner's team-play mode
    PLAY_KIND_SCREEN = 5,          // screen at the high post
    PLAY_KIND_COUNT = 6,
    PLAY_NAMED_KINDS = 5,          // kinds 0-4 have names
    PLAY_FORMATION_WORDS = 36,
};

constexpr float PLAY_DURATION = 5.0f;  // seconds a call keeps the control record's play mode

// One attacker's entry of a formation record: the spot, then words the team play keeps.
struct PLAY_FORMATION_ENTRY {
    VECTOR4 spot;
    int32_t words[PLAY_FORMATION_WORDS - 4];
};
static_assert(sizeof(PLAY_FORMATION_ENTRY) == PLAY_FORMATION_WORDS * 4);

struct PLAY_FORMATION {
    PLAY_FORMATION_ENTRY entries[5];  // by player id - 1
    int32_t reset;
    float factors[2];
};
static_assert(offsetof(PLAY_FORMATION, reset) == 5 * PLAY_FORMATION_WORDS * 4);
static_assert(sizeof(PLAY_FORMATION) == 5 * PLAY_FORMATION_WORDS * 4 + 12);

struct PLAY_STATE {
    COURT_ACTOR* primary;
    COURT_ACTOR* partner;
    VECTOR4 primarySpot;
    VECTOR4 partnerSpot;
    float expiry;    // gameplay time
    int32_t placed;  // 1 once the formation was applied for the current call
};

PLAY_STATE* Play_GetState();
void Play_Reset();

// ---- Calls (1 when the play runs) ----
int32_t Play_CallIfTeam(int32_t kind, COURT_ACTOR* scorer);
int32_t Play_CallWithPartner(int32_t kind, COURT_ACTOR* partner, COURT_ACTOR* scorer);
int32_t Play_Call(int32_t kind, COURT_ACTOR* partner, COURT_ACTOR* scorer);
int32_t Play_ChooseAndPlace(PLAY_FORMATION* formation, int32_t kind, COURT_ACTOR* partner);

// ---- Choosers (the offence's players; 0 when a player is missing) ----
int32_t Play_ChooseKind1(COURT_ACTOR* partner, PLAY_FORMATION* formation, int32_t useHolder);
int32_t Play_ChooseKind2(COURT_ACTOR* partner, PLAY_FORMATION* formation);
int32_t Play_ChooseKind4(COURT_ACTOR* partner, PLAY_FORMATION* formation, int32_t useHolder);
int32_t Play_ChooseKind5(COURT_ACTOR* partner, PLAY_FORMATION* formation);
int32_t Play_ChooseDefault(COURT_ACTOR* partner, PLAY_FORMATION* formation);

// ---- Formation and moves ----
void Play_ApplyFormation(PLAY_FORMATION* formation, const FLOOR_SPOT_SET* spots, COURT_ACTOR* primary, int32_t mirror,
                         int32_t reset);
void Play_SendToSpot(COURT_ACTOR* player, const VECTOR4* spot);
void Play_StartHandler();
void Play_StartScreen();
void Play_StartPost();
void Play_StartPartnerCut();

// ---- Per frame and small services ----
void Play_Update(int32_t active);
void Play_Clear();
void Play_SetPartnerMode(int32_t mode);
int32_t Play_ReleasePlayer(COURT_ACTOR* player);
int32_t Game_IsInbounderInDeadBall(const COURT_ACTOR* player);

// ---- Names (an empty handle for a kind without one) ----
TEXT_HANDLE* Play_GetName(TEXT_HANDLE* out, int32_t kind);
TEXT_HANDLE* Play_GetShortName(TEXT_HANDLE* out, int32_t kind);
TEXT_HANDLE* Play_GetNameWord3(TEXT_HANDLE* out, int32_t kind);
TEXT_HANDLE* Play_GetNameWord4(TEXT_HANDLE* out, int32_t kind);
// The director's code of a kind's report, 0 for the kinds that are not reported.
int32_t Play_GetDirectorCode(int32_t kind);

// The call the offence's control code holds: its type word is the called kind. Null while no
// call holds (from the call until the control code drops the play).
struct TEAM_CALL_RECORD {
    int32_t type;
};
TEAM_CALL_RECORD* TeamControl_GetOffenseCall();
