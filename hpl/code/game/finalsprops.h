// The championship ceremony's props: the podium and the trophy, loaded from a data set chosen by
// the champion together with the finals presenter, drawn in the actor passes while shown.
#pragma once

#include <cstdint>

#include "basketball/code/modelactor.h"

struct TEAM_RECORD;

enum : int32_t {
    FINALS_PROP_PODIUM = 0,
    FINALS_PROP_TROPHY = 1,
    FINALS_PROP_SLOTS = 2,
    FINALS_SET_NAME_LENGTH = 32,
};

inline constexpr const char* FINALS_PROP_NAMES[FINALS_PROP_SLOTS] = {"finals_podium", "finals_trophy"};

// A prop over the loaded scene of that name (any package); without one it draws nothing.
class FINALS_PROP : public MODEL_PROP {
 public:
    explicit FINALS_PROP(const char* name);
};

struct FINALS_PROPS_STATE {
    int32_t loaded;
    int32_t shown;
    int32_t requested;
    int32_t holdsSet;
    FINALS_PROP* props[FINALS_PROP_SLOTS];
};

// The champion's set: "hplfinals_generic" for a team outside the league's regular ones, else
// "hplfinals_" and its three-digit number. Null takes the generic set.
void FinalsProps_SetName(const TEAM_RECORD* champion, char16_t* out, int32_t length);
// The away team when the current result would clinch its series, else the home team.
const TEAM_RECORD* FinalsProps_GetChampion();

int32_t FinalsProps_Request();
int32_t FinalsProps_IsNotLoaded();
int32_t FinalsProps_IsLoaded();
void FinalsProps_Release();
void FinalsProps_Reset();
void FinalsProps_Clear();
void FinalsProps_Show();
void FinalsProps_SetPropMatrix(int32_t slot, const MATRIX4* matrix);
void FinalsProps_DrawPass(int32_t pass);
const FINALS_PROPS_STATE* FinalsProps_GetState();

// Fills the court's trophy slot.
void FinalsProps_InstallQueries();
