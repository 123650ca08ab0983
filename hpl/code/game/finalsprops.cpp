/*
 * Loads the ceremony's data set, builds its props when the set arrives, and draws them once shown.
 * A request picks the set name from the champion and holds the set; the load callback then creates
 * the props and the presenter and raises the loaded flag. Showing is a separate flag, so drawing
 * needs both the show call and created props. The game mode reaches all this through the query
 * slots filled at the end.
 */
#include "hpl/code/game/finalsprops.h"
#include "basketball/code/gamemodehooks.h"

#include <cstdio>
#include <new>

#include "common/code/gamemodes/gamesettings.h"
#include "common/code/roster/rosterrecords.h"
#include "hpl/code/gamemodes/playoffs.h"
#include "hpl/code/coach/announcer.h"
#include "hpl/code/game/gamedataset.h"
#include "zqresource/resource.h"

namespace {

constexpr const char16_t* kFile = u"hpl/code/game/finalsprops.cpp";

FINALS_PROPS_STATE g_finals;

MODEL_INSTANCE* FindScene(const char* name)
{
    return static_cast<MODEL_INSTANCE*>(Resource_Query(
        Resource_GetGlobal(), 0, RESOURCE_KEY{RESOURCE_CLASS_DRAM, 0, Hash_Narrow(name), ACTOR_MODEL_TYPE, nullptr, 0}));
}

FINALS_PROP* CreateProp(const char* name)
{
    // Null storage gives a null prop, which drawing and release both skip.
    void* storage = Actor_Alloc(sizeof(FINALS_PROP), 0, alignof(FINALS_PROP) > ACTOR_ALIGNMENT ? alignof(FINALS_PROP) : ACTOR_ALIGNMENT,
                                kFile, __LINE__);
    return storage != nullptr ? new (storage) FINALS_PROP(name) : nullptr;
}

// The loaded test also stops a second answer, which would overwrite the prop pointers without
// destroying the first pair.
int32_t OnSetLoaded(int32_t)
{
    // Requests made before a reset find the state cleared: their late answer creates nothing.
    if (!g_finals.requested || g_finals.loaded) return 0;
    for (int32_t i = 0; i < FINALS_PROP_SLOTS; ++i) g_finals.props[i] = CreateProp(FINALS_PROP_NAMES[i]);
    Announcer_CreateFinalsPresenter();
    g_finals.loaded = 1;
    return 0;
}

}  // namespace

FINALS_PROP::FINALS_PROP(const char* name) : MODEL_PROP(FindScene(name), sizeof(FINALS_PROP)) {}

void FinalsProps_SetName(const TEAM_RECORD* champion, char16_t* out, int32_t length)
{
    if (out == nullptr || length <= 0) return;
    // Stays in place unless the team passes both tests below: number 7 gives "hplfinals_007",
    // while a null team, a state above 5 or a number of 100 or more keeps the generic name.
    char name[FINALS_SET_NAME_LENGTH] = "hplfinals_generic";
    if (champion != nullptr && champion->state <= 5 && champion->teamNumber < 100)
        std::snprintf(name, sizeof name, "hplfinals_%03d", static_cast<int32_t>(champion->teamNumber));
    // The copy stops one short of the length to leave room for the terminator, so a length of 5
    // yields "hplf".
    int32_t i = 0;
    for (; i < length - 1 && name[i] != 0; ++i) out[i] = static_cast<char16_t>(name[i]);
    out[i] = 0;
}

const TEAM_RECORD* FinalsProps_GetChampion()
{
    TEAM_RECORD* away = GameSettings_GetAwayTeam();
    return away != nullptr && Playoffs_WouldClinchSeries(away) != 0 ? away : GameSettings_GetHomeTeam();
}

int32_t FinalsProps_Request()
{
    char16_t name[FINALS_SET_NAME_LENGTH];
    FinalsProps_SetName(FinalsProps_GetChampion(), name, FINALS_SET_NAME_LENGTH);
    if (g_finals.requested) return 1;
    // Raised before the call because OnSetLoaded may run inside it and does nothing while this
    // flag is 0.
    g_finals.requested = 1;
    // The answer may come at once; the set is held from here until the props are released.
    if (!GameDataSet_Request(name, OnSetLoaded)) {
        // Lowered again so that a later call can retry; otherwise the early return above would
        // report success with nothing on its way.
        g_finals.requested = 0;
        return 0;
    }
    g_finals.holdsSet = 1;
    GameDataSet_Hold();
    return 1;
}

int32_t FinalsProps_IsNotLoaded() { return g_finals.loaded ? 0 : 1; }

int32_t FinalsProps_IsLoaded() { return g_finals.loaded; }

void FinalsProps_Release()
{
    if (g_finals.loaded) Announcer_DestroyFinalsPresenter();
    for (FINALS_PROP*& prop : g_finals.props) {
        if (prop != nullptr) prop->Destroy(ACTOR_DESTROY_FREE);
        prop = nullptr;
    }
    // Only a hold of our own is given back: another module's hold on the same set stays.
    if (g_finals.holdsSet) GameDataSet_Unhold();
    // The shown flag is left as it was; FinalsProps_Clear is what lowers it.
    g_finals.loaded = 0;
    g_finals.requested = 0;
    g_finals.holdsSet = 0;
}

void FinalsProps_Reset()
{
    if (g_finals.loaded) FinalsProps_Release();
    FinalsProps_Clear();
}

void FinalsProps_Clear() { g_finals = FINALS_PROPS_STATE{}; }

void FinalsProps_Show() { g_finals.shown = 1; }

void FinalsProps_SetPropMatrix(int32_t slot, const MATRIX4* matrix)
{
    if (slot < 0 || slot >= FINALS_PROP_SLOTS) return;
    Prop_SetMatrix(g_finals.props[slot], matrix);
}

void FinalsProps_DrawPass(int32_t pass)
{
    if (!g_finals.shown) return;
    if (pass == ACTOR_PASS_PREPARE) {
        // The podium gets the identity on every prepare pass, so it stands where its model's own
        // coordinates put it. The trophy is not touched here and relies on the matrix given
        // through setTrophyMatrix.
        MATRIX4 identity{};
        for (int32_t i = 0; i < 4; ++i) identity.m[i][i] = 1.0f;
        FinalsProps_SetPropMatrix(FINALS_PROP_PODIUM, &identity);
    }
    for (FINALS_PROP* prop : g_finals.props)
        if (prop != nullptr) prop->DrawPass(pass);
}

const FINALS_PROPS_STATE* FinalsProps_GetState() { return &g_finals; }

void FinalsProps_InstallQueries()
{
    GAME_MODE_QUERIES* q = GameMode_GetQueries();
    q->setTrophyMatrix = [](const MATRIX4* matrix) { FinalsProps_SetPropMatrix(FINALS_PROP_TROPHY, matrix); };
    // The request's result is dropped here, so a failed request shows up to the game mode only as
    // finalsIsCelebrationReady staying 0.
    q->finalsPrepareCelebration = [] { FinalsProps_Request(); };
    q->finalsIsCelebrationReady = &FinalsProps_IsLoaded;
    q->finalsStartCelebration = &FinalsProps_Show;
}

namespace {

// Filled as soon as the module is in the program; the start-up fills it again in its order.
const bool kCourtQueries = (FinalsProps_InstallQueries(), true);

}  // namespace
