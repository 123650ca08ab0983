// Stand-ins: team defence's help table, switch pair, assignment records and guard spots, the
// contact graph's strongest opponent and the offence's lane value, as the guarding behaviours
// read them.
#pragma once

#include <cstdint>

struct COURT_ACTOR;
struct TEAM_AI_RECORD;
struct GUARD_TARGET;
struct VECTOR4;
struct BALL_RECORD;

// The defender's help-table entry: the player it handles and its mode (null and 0 unless set, per
// defender as "name#index" or for all). Setting and clearing write those answers back, so the
// entry reads as set.
COURT_ACTOR* Defense_GetHelpEntryPlayer(COURT_ACTOR* defender);
int32_t Defense_GetHelpEntryMode(COURT_ACTOR* defender);
void Defense_SetHelpEntry(COURT_ACTOR* defender, COURT_ACTOR* player, int32_t mode);
void Defense_ClearHelpEntry(COURT_ACTOR* defender);
// The side's help-suspend word (0 unless set).
int32_t Defense_IsHelpSuspended(TEAM_AI_RECORD* side);
// The screen defence's team-play services: how well a helper's and a man's positions match (0, 1
// or 2; 0 unless set), the switch of their matchups (recorded) and the detour of a defender
// behind his man (dist(a, b) + dist(a, basket) - dist(b, basket), the offence basket).
int32_t Defense_PositionCompatibility(COURT_ACTOR* helper, COURT_ACTOR* man);
void Defense_SwitchMatchups(COURT_ACTOR* helper, COURT_ACTOR* man, int32_t flag);
float Def_DetourLength(COURT_ACTOR* a, COURT_ACTOR* b);
// The active defensive switch: the switching defender and the attacker he took (both null unless
// "Defense_GetSwitchPair.defender" and ".attacker" are set).
void Defense_GetSwitchPair(COURT_ACTOR** defender, COURT_ACTOR** attacker);
// The designated player of the defence set 21 and the designated target of a player's defence
// position record (null unless set).
COURT_ACTOR* Defense_GetDesignatedPlayer(TEAM_AI_RECORD* side);
COURT_ACTOR* Defense_GetDesignatedTarget(COURT_ACTOR* defender);
// The defender's matchup weight (1 unless set, float bits).
float Defense_GetMatchupWeight(COURT_ACTOR* defender);
// A defender's assignment record: assigned player, help-mode word, lock word (null unless set).
struct DEFENCE_PLAYER_RECORD {
    COURT_ACTOR* assigned;
    int32_t helpMode;
    int32_t lock;
};
DEFENCE_PLAYER_RECORD* Defense_GetPlayerRecord(COURT_ACTOR* player);
// Guard spots against a man: the point 91.44 cm from the man toward the basket he attacks (the
// defender's own floor position without a man), flags 5; the store also keeps it as the
// defender's defence position. The stance adjustment records its call and leaves the spot.
void Def_GuardSpotAgainst(GUARD_TARGET* out, COURT_ACTOR* defender, COURT_ACTOR* attacker);
void Def_StoreGuardSpot(GUARD_TARGET* out, COURT_ACTOR* defender, COURT_ACTOR* man);
void Def_AdjustGuardSpot(COURT_ACTOR* defender, COURT_ACTOR* man, GUARD_TARGET* spot);
// Signed distance of the defender from the line from the man to his basket (the answer, float bits).
float Def_OffsetFromManLine(COURT_ACTOR* man, COURT_ACTOR* defender);
// The team player in the strongest two-player contact with the actor and their contact level.
COURT_ACTOR* Contact_FindMainOpponent(COURT_ACTOR* actor);
int32_t Contact_GetLevel(COURT_ACTOR* actor, COURT_ACTOR* other);
// The two idle-emotion tests of a defender (0 unless set).
int32_t Emotion_MayIdleA(COURT_ACTOR* actor);
int32_t Emotion_MayIdleB(COURT_ACTOR* actor);
// The shot contest's team-play and contact services: the guard spot between the defender and a
// man at a weight (as Def_GuardSpotAgainst), the point on the basket-shooter line x in front of
// the basket (min(x, distance - 91.44), not below 0), the defending side's help value (0 unless
// set, float bits) and the two-player block contact (0 unless set).
void Def_GuardSpotWeighted(GUARD_TARGET* out, COURT_ACTOR* defender, COURT_ACTOR* man, float weight);
// The guard spot at a help angle parameter (as Def_GuardSpotAgainst).
void Def_GuardSpotWithParam(GUARD_TARGET* out, COURT_ACTOR* defender, COURT_ACTOR* man, int32_t parameter);
void Def_PointInFrontOfBasket(VECTOR4* out, COURT_ACTOR* shooter, float x);
float Team_GetHelpValue(TEAM_AI_RECORD* side);
int32_t Block_TryContact(COURT_ACTOR* defender, COURT_ACTOR* shooter);
// Rebounding's neighbours: team play's contact-pair partner of a defender (null unless set) and
// an attacker's crash-the-boards probability, 0 to 1 (0 unless set, float bits).
COURT_ACTOR* Team_GetContactPairPartner(COURT_ACTOR* defender);
float AI_GetCrashTendency(COURT_ACTOR* attacker);
// Team play's double-team record: clearing it frees the trap defender (recorded only).
void Defense_ClearDoubleTeamRecord(TEAM_AI_RECORD* side);
