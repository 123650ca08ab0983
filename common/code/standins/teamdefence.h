// Stand-ins: team defence's help suspension, switch pair, assignment records and guard-spot
// adjustments, as the guarding behaviours read them.
#pragma once

#include <cstdint>

struct COURT_ACTOR;
struct TEAM_AI_RECORD;
struct GUARD_TARGET;
struct VECTOR4;
struct BALL_RECORD;

// The side's help-suspend word (0 unless set).
int32_t Defense_IsHelpSuspended(TEAM_AI_RECORD* side);
// The active defensive switch: the switching defender and the attacker he took (both null unless
// "Defense_GetSwitchPair.defender" and ".attacker" are set).
// The defender's matchup weight (1 unless set, float bits).
float Defense_GetMatchupWeight(COURT_ACTOR* defender);
// A defender's assignment record: assigned player, help-mode word, lock word (null unless set).
struct DEFENCE_PLAYER_RECORD {
    COURT_ACTOR* assigned;
    int32_t helpMode;
    int32_t lock;
};
DEFENCE_PLAYER_RECORD* Defense_GetPlayerRecord(COURT_ACTOR* player);
// The guard spot's stance adjustment records its call and leaves the spot.
void Def_AdjustGuardSpot(COURT_ACTOR* defender, COURT_ACTOR* man, GUARD_TARGET* spot);
// The team player in the strongest two-player contact with the actor, and the offence's contact
// level with a teammate it backs away from.
COURT_ACTOR* Contact_FindMainOpponent(COURT_ACTOR* actor);
int32_t Contact_GetLevel(COURT_ACTOR* actor, COURT_ACTOR* other);
// The two idle-emotion tests of a defender (0 unless set).
int32_t Emotion_MayIdleA(COURT_ACTOR* actor);
int32_t Emotion_MayIdleB(COURT_ACTOR* actor);
// The shot contest's team-play and contact services: the defending side's help value (0 unless
// set, float bits) and the two-player block contact (0 unless set).
float Team_GetHelpValue(TEAM_AI_RECORD* side);
int32_t Block_TryContact(COURT_ACTOR* defender, COURT_ACTOR* shooter);
// Rebounding's neighbours: team play's contact-pair partner of a defender (null unless set) and
// an attacker's crash-the-boards probability, 0 to 1 (0 unless set, float bits).
COURT_ACTOR* Team_GetContactPairPartner(COURT_ACTOR* defender);
float AI_GetCrashTendency(COURT_ACTOR* attacker);

