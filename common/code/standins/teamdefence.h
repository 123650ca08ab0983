// Stand-ins: the defenders' idle-emotion tests and the shot contest's block contact.
#pragma once

#include <cstdint>

struct COURT_ACTOR;
struct TEAM_AI_RECORD;

// The team player in the strongest two-player contact with the actor, and the offence's contact
// level with a teammate it backs away from.
COURT_ACTOR* Contact_FindMainOpponent(COURT_ACTOR* actor);
int32_t Contact_GetLevel(COURT_ACTOR* actor, COURT_ACTOR* other);
// The two idle-emotion tests of a defender (0 unless set).
int32_t Emotion_MayIdleA(COURT_ACTOR* actor);
int32_t Emotion_MayIdleB(COURT_ACTOR* actor);
// The shot contest's two-player block contact (0 unless set).
int32_t Block_TryContact(COURT_ACTOR* defender, COURT_ACTOR* shooter);
// Rebounding's neighbours: team play's contact-pair partner of a defender (null unless set) and
// an attacker's crash-the-boards probability, 0 to 1 (0 unless set, float bits).
COURT_ACTOR* Team_GetContactPairPartner(COURT_ACTOR* defender);
float AI_GetCrashTendency(COURT_ACTOR* attacker);

