#include "hpl/code/menus/streetmenu.h"

#include "common/code/arena/streetgame.h"
#include "common/code/content/contentutil.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/roster/rosterdata.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/shell/userslot.h"
#include "common/code/standins/gamemodes.h"
#include "core/random.h"
#include "hpl/code/menus/streetpicks.h"

namespace {

struct STREET_USERS_LIST {
    int32_t count;
    int32_t ports[STREET_USERS];
};

struct STREET_COURT_STATE {
    uint32_t list;
    int32_t index;
    int32_t override;
    int32_t used;
};

struct STREET_MODULE {
    STREET_USERS_LIST users;
    STREET_COURT_STATE court;
    STREET_MENU_STATE menu;
};
STREET_MODULE g_module = {{0, {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}}, {STREET_COURTS_FULL, 0, 0, 0}, {0, 0, 0, -1}};

GAME_SETTINGS* S() { return GameSettings_GetRecord(); }
GAME_SETTINGS_WORDS* W() { return GameSettings_GetWords(); }

uint32_t ListOfMode() { return S()->halfCourt != 0 ? STREET_COURTS_HALF : STREET_COURTS_FULL; }

// Styles 2 and 4 give variant 1; `keepOthers` leaves the variant for 0 and 5.
void FollowStyle(int32_t keepOthers)
{
    const int32_t style = StreetCourt_GetStyle(StreetCourt_GetCurrent());
    if (style == 2 || style == 4) W()->streetCourtVariant = 1;
    else if (!keepOthers || (style != 0 && style != 5)) W()->streetCourtVariant = 0;
}

}  // namespace

void StreetUsers_Reset()
{
    g_module.users.count = 0;
    for (int32_t& p : g_module.users.ports) p = -1;
}

void StreetUsers_Add(int32_t port)
{
    STREET_USERS_LIST& u = g_module.users;
    if (u.count >= STREET_USERS) return;
    for (int32_t i = 0; i < u.count; ++i)
        if (u.ports[i] == port) return;
    const int32_t slot = UserSlot_FromPort(port);
    if (slot < 0 || slot >= USER_SLOT_COUNT || !UserSlot_IsSignedIn(slot)) return;
    u.ports[u.count++] = port;
}

int32_t StreetUsers_GetCount() { return g_module.users.count; }

int32_t StreetUsers_GetPort(int32_t index) { return index >= 0 && index < g_module.users.count ? g_module.users.ports[index] : -1; }

void StreetCourt_SelectList(int32_t playCue)
{
    g_module.court.list = ListOfMode();
    g_module.court.index = 0;
    const int32_t style = StreetCourt_GetStyle(StreetCourt_GetCurrent());
    W()->streetCourtVariant = style == 2 || style == 4 ? 1 : 0;
    if (!g_module.court.used) {
        g_module.court.used = 1;
        return;
    }
    if (playCue) Cue_PlayByName(u"Ambient: Blacktop-Menu");
}

ARENA_RECORD* StreetCourt_GetCurrent()
{
    if (g_module.court.override) return GameSettings_GetArena();
    if (ArenaList_Count(g_module.court.list) <= 0) return nullptr;
    return ArenaList_GetNth(g_module.court.list, g_module.court.index);
}

void StreetCourt_SetOverride(int32_t flag) { g_module.court.override = flag != 0 ? 1 : 0; }

void StreetCourt_ChooseRandom()
{
    const int32_t n = ArenaList_Count(g_module.court.list);
    const uint64_t r = Rand_GlobalNext64();
    g_module.court.index = n > 0 ? static_cast<int32_t>(r % static_cast<uint64_t>(n)) : 0;
}

void StreetCourt_Next()
{
    const int32_t n = ArenaList_Count(g_module.court.list);
    g_module.court.index = n > 0 ? (g_module.court.index + 1) % n : 0;
    FollowStyle(1);
}

void StreetCourt_Previous()
{
    const int32_t n = ArenaList_Count(g_module.court.list);
    g_module.court.index = n > 0 ? (g_module.court.index + n - 1) % n : 0;
    FollowStyle(1);
}

int32_t StreetCourt_GetIndex() { return g_module.court.index; }
int32_t StreetCourt_GetCount() { return ArenaList_Count(g_module.court.list); }

int32_t StreetCourt_GetNumber(const ARENA_RECORD* court) { return court != nullptr ? court->arenaId : -1; }

int32_t StreetCourt_GetStyle(const ARENA_RECORD* court)
{
    if (court == nullptr) return 0;
    return court->byte28 <= 5 ? court->byte28 : 0;
}

void Street_SetDefaults()
{
    GAME_SETTINGS* s = S();
    GAME_SETTINGS_WORDS* w = W();
    const int32_t wasGameOf21 = w->streetGameOf21;
    s->subType = STREET_TYPE_PICKUP;
    s->playersPerSide = 5;
    s->streetTeamSize = 0;
    s->streetGamePoint = 21;
    s->streetWinBy = wasGameOf21 ? 1 : 2;
    s->winnersOut = 1;
    s->halfCourtStartingPossession = 0;
    s->streetBust = 0;
    s->halfCourt = 0;
    s->knockout = 0;
    s->oneOnOneCount = 3;
    s->injuries = 0;
    s->fatigue = 0;
    s->foulOut = 0;
    w->streetGameOf21 = 0;
    w->eventPlayerCount = 2;
    w->streetKeepPicked = 0;
    w->streetCourtVariant = 0;
}

int32_t Street_ChooseEntry(int32_t level, int32_t cursor)
{
    GAME_SETTINGS* s = S();
    GAME_SETTINGS_WORDS* w = W();
    if (level == 0) {
        switch (cursor) {
        case 0:
            s->subType = STREET_TYPE_4;
            s->halfCourt = 1;
            w->eventPlayerCount = 4;
            s->streetPlayerPool = 0;
            return 1;
        case 2:
            s->subType = STREET_TYPE_3;
            s->halfCourt = 1;
            w->eventPlayerCount = 4;
            s->streetPlayerPool = 1;
            StreetCourt_ChooseRandom();
            return 1;
        case 3:
            s->subType = STREET_TYPE_GAME_OF_21;
            s->halfCourt = 1;
            s->knockout = 1;
            w->streetGameOf21 = 1;
            s->streetPlayerPool = 2;
            StreetCourt_ChooseRandom();
            return 1;
        case 4:
            s->subType = STREET_TYPE_5;
            s->halfCourt = 1;
            w->eventPlayerCount = 1;
            s->streetPlayerPool = 0;
            return 1;
        default: return 0;
        }
    }
    if (cursor < 0 || cursor > 4) return 0;
    if (cursor == 0) {
        s->playersPerSide = 1;
        s->subType = STREET_TYPE_ONE_ON_ONE;
        s->halfCourt = 1;
        s->knockout = 1;
    } else {
        s->streetTeamSize = cursor - 1;
        s->playersPerSide = cursor + 1;
        s->subType = STREET_TYPE_PICKUP;
        s->halfCourt = 0;
        s->knockout = 0;
    }
    s->streetPlayerPool = 2;
    StreetCourt_ChooseRandom();
    return 1;
}

int32_t Street_StepGamePoint(int32_t gamePoint, int32_t by)
{
    const int32_t i = (StreetGame_GamePointIndex(gamePoint) + (by > 0 ? 1 : -1) + STREET_GAME_POINTS) % STREET_GAME_POINTS;
    return STREET_GAME_POINT_LIST[i];
}

const STREET_MENU_STATE* StreetMenu_GetState() { return &g_module.menu; }

void StreetMenu_ResetForTest()
{
    StreetUsers_Reset();
    g_module.court = STREET_COURT_STATE{STREET_COURTS_FULL, 0, 0, 0};
    g_module.menu = STREET_MENU_STATE{0, 0, 0, -1};
}
