// Play validation and the computer's play choice: the gate in front of every play call, the
// defence requirements of a play, the random picks over a play list, the focus player of a
// possession and the play drawn for him, the late-game and inbound choices and the mismatches the
// set-play side can attack.
#pragma once

#include <cstdint>

#include "basketball/code/ai/playdata.h"

struct COURT_ACTOR;
struct TEAM_AI_RECORD;

// Predicates over plays; the list picks call IsUsable.
class PlayValidate {
public:
    virtual int32_t IsUsable(const PLAY_DATA* play) const;
    virtual ~PlayValidate() = default;
};
class PlayValidateUsage : public PlayValidate {
public:
    int32_t IsUsable(const PLAY_DATA* play) const override;
};
class PlayValidateType : public PlayValidateUsage {
public:
    explicit PlayValidateType(int32_t type) : type(type) {}
    int32_t IsUsable(const PLAY_DATA* play) const override;
    int32_t type;
};

// Quick calls of the computer's choice.
constexpr PLAY_REF PLAY_QUICK_CALL(int32_t n) { return PlayRef_Make(PLAY_SOURCE_QUICK, n); }

int32_t Play_IsUsableAgainstDefence(const PLAY_DATA* play);
int32_t Play_IsNotUsable(const PLAY_DATA* play);
int32_t Play_IsCallable(PLAY_REF ref);

PLAY_REF PlayList_PickRandom(int32_t list, const PlayValidate& predicate);
PLAY_REF PlayList_PickAny(int32_t list);
PLAY_REF PlayList_PickMotion(int32_t list);

// The computer's call for the team; players is the run state's five slot actors, which the choice
// may re-seat. 0 when no play is called this time.
PLAY_REF Play_ChooseForOffense(TEAM_AI_RECORD* team, COURT_ACTOR** players);
PLAY_REF Play_ChooseInbound(TEAM_AI_RECORD* team, COURT_ACTOR** players);
PLAY_REF Play_ChooseSmallSided(COURT_ACTOR** players, int32_t count);
// The focus play of a mode (0 any, 1 isolation and two-man, 2 post, 3 three-point) from a list.
PLAY_REF Play_ChooseFocusPlay(COURT_ACTOR** players, COURT_ACTOR* focus, int32_t list, int32_t mode);
COURT_ACTOR* Play_ChooseFocus(TEAM_AI_RECORD* team, int32_t late);
float Play_FocusWeight(COURT_ACTOR* player);

// A player to feed (and the chance to go at him), or null: only against man to man (set 1).
COURT_ACTOR* Play_FindSizeMismatch(TEAM_AI_RECORD* team, float* chance = nullptr);
COURT_ACTOR* Play_FindSkillMismatch(TEAM_AI_RECORD* team, float* chance = nullptr);

float Play_ShooterRating(COURT_ACTOR* player);
float Play_PickAndRollFactor();
// The team's list index: its playbook setting, any value outside 0-30 read as no list.
int32_t Play_GetTeamList(const TEAM_AI_RECORD* team);
