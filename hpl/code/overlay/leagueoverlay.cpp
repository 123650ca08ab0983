/*
 * Registers the league's table of overlay scene types and supplies the hooks, time maps and draw
 * callback that those types name. Game start installs the hook set and the request resolvers, and
 * the registration hook then hands over the type table and resets the timing state. From there a
 * scene's descriptor, its index in the table, decides its cues, announcer lines and playback time.
 * Team notices take a separate path: they are filtered by game type, controlled side and coach
 * setting, then their text is stored per side and a scene is requested for that side's slot. One
 * global record holds the notice texts, the catch-up times and the fly-by counters.
 */
#include "hpl/code/overlay/leagueoverlay.h"
#include "common/code/shell/gamequeries.h"

#include <cstdio>
#include <cstring>

#include "basketball/code/ai/gameplay.h"
#include "basketball/code/gamestate.h"
#include "common/code/content/contentutil.h"
#include "common/code/content/cue.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/overlay2/overlayrequest.h"
#include "basketball/code/commentary/presentation.h"
#include "core/hash.h"
#include "gfx/material.h"
#include "gfx/scenenode.h"
#include "gfx/texture.h"
#include "basketball/code/gamedata.h"
#include "hpl/code/overlay/dunkoverlay.h"
#include "hpl/code/overlay/leaguecells.h"
#include "hpl/code/overlay/statpanel.h"
#include "zqresource/resource.h"

namespace {

constexpr float U = OVERLAY_SCENE_UNLIMITED;
constexpr int32_t kControllers = 14;
constexpr int32_t kPhaseEnded = 10;
// Subtracted once per call, not scaled by frame time, so the catch-up speed follows how often the
// time map is called.
constexpr float kCatchUpStep = 0.06666667f;

const OVERLAY_SCENE_TEXT_ENTRY* const A = LEAGUE_TEXT_TABLE_A;
const OVERLAY_SCENE_TEXT_ENTRY* const B = LEAGUE_TEXT_TABLE_B;
const OVERLAY_SCENE_ELEMENT_ENTRY* const EA = LEAGUE_ELEMENT_TABLE_A;
const OVERLAY_SCENE_ELEMENT_ENTRY* const EB = LEAGUE_ELEMENT_TABLE_B;

// animated, scene, extra, package, sound, style, header, transposed, hides score, 9, alt font,
// projection, anchor, node table, element table, text table, hooks, duration, keep clock,
// fade in start/length, fade out start/length, time map, draw hook, release hook, depth,
// minimum widths, grow
#define TYPE(name, package, life, fis, fil, fos, fol, header, hides, proj, anchor, et, tt, map, draw) \
    {name, nullptr, nullptr, package, -1, 0, header, 0, hides, 1, 0, proj, anchor, nullptr, et, tt, nullptr, life, 0, \
     fis, fil, fos, fol, map, draw, nullptr, 0.0f, {0, 0, 0}, 0}

// The position in this array is the descriptor number, so the order is fixed: the empty entry
// keeps 0 unused, and the start hook switches on the literal numbers 6 to 16. Inserting a row in
// the middle would shift every later type's cue and announcer line. The fly-by row is written out
// in full because it names a node table and has no element table, which the macro cannot express.
const OVERLAY_SCENE_DESC kTypes[LEAGUE_OVERLAY_TYPES] = {
    {},
    TYPE(u"overlay_hpl9", u"GAMEDATA", 3.0f, 0.0f, 0.5f, 0.75f, 0.5f, 0, 0, 0, 6, EA, A, nullptr, nullptr),
    TYPE(u"overlay_hpl10", u"GAMEDATA", 3.0f, 0.0f, 0.5f, 0.75f, 0.5f, 0, 0, 0, 6, EA, A, nullptr, nullptr),
    TYPE(u"freethrow_helpbar", u"GAMEDATA", 3.0f, 0.0f, 0.67f, 1.0f, 0.67f, 0, 0, 0, 6, EA, A, LeagueOverlay_HelpBarTime, nullptr),
    TYPE(u"freethrow_helpbar", u"GAMEDATA", U, 0.0f, 0.67f, 1.0f, 0.67f, 1, 0, 0, 6, EA, A, nullptr, LeagueOverlay_HelpBarTitle),
    TYPE(u"freethrow_helpbar", u"GAMEDATA", U, 0.0f, 0.67f, 1.0f, 0.67f, 1, 0, 0, 6, EA, A, nullptr, nullptr),
    TYPE(u"telvane_starting_lineup", u"OVERLAYCACHE", 5.07f, 0.0f, 3.33f, 4.57f, 0.5f, 1, 1, 0, 6, EA, A, nullptr, nullptr),
    TYPE(u"telvane_rookie_challenge_matchup", u"GAMEDATA", 8.0f, 0.0f, 1.0f, 4.583f, 0.67f, 1, 1, 1, 6, EA, A, nullptr, nullptr),
    TYPE(u"violation_a", u"OVERLAYCACHE", 3.0f, -1.0f, 0.0f, -1.0f, 0.0f, 1, 1, 0, 3, EA, A, nullptr, nullptr),
    {nullptr, u"street_flyby", nullptr, u"GAMEDATA", -1, 0, 1, 0, 0, 1, 0, 0, 6, LEAGUE_SCENE_ELEMENT_TABLE, nullptr, A,
     nullptr, 8.0f, 0, -1.0f, 0.0f, -1.0f, 0.0f, nullptr, nullptr, nullptr, 0.0f, {0, 0, 0}, 0},
    TYPE(u"freethrow_player", u"GAMEDATA", 20.0f, 0.0f, 3.5f, 3.5f, 4.25f, 1, 0, 0, 6, EA, A, LeagueOverlay_ShooterCatchUpTime, nullptr),
    TYPE(u"dunkcontest_wipe", u"OVERLAYCACHE", U, -1.0f, 0.0f, -1.0f, 0.0f, 1, 0, 1, 6, EA, A, nullptr, nullptr),
    TYPE(u"dunkcontest_player_name", u"OVERLAYCACHE", U, 0.0f, 0.58f, 1.75f, 0.45f, 1, 0, 0, 6, EB, A, nullptr, nullptr),
    TYPE(u"dunkcontest_rules", u"OVERLAYCACHE", U, 0.0f, 0.58f, 2.67f, 0.33f, 1, 0, 0, 6, EA, A, nullptr, nullptr),
    TYPE(u"dunkcontest_round_recap_2", u"OVERLAYCACHE", U, 0.0f, 0.92f, 2.9f, 1.0f, 1, 0, 0, 6, EB, B, LeagueOverlay_RecapTime, nullptr),
    TYPE(u"dunkcontest_round_recap_3", u"OVERLAYCACHE", U, 0.0f, 0.92f, 2.9f, 1.0f, 1, 0, 0, 6, EB, B, LeagueOverlay_RecapTime, nullptr),
    TYPE(u"dunkcontest_round_recap_4", u"OVERLAYCACHE", U, 0.0f, 0.92f, 2.9f, 1.0f, 1, 0, 0, 6, EB, B, LeagueOverlay_RecapTime, nullptr),
    TYPE(u"street_propslist", u"OVERLAYCACHE", U, 0.0f, 1.0f, -1.0f, 0.0f, 1, 0, 0, 6, EB, A, nullptr, nullptr),
    TYPE(u"shootout_3pt", u"OVERLAYCACHE", U, 0.0f, 0.1f, 0.2f, 0.3f, 1, 0, 0, 6, EA, A, nullptr, nullptr),
    TYPE(u"shootout_3pt_winner", u"OVERLAYCACHE", U, 0.0f, 0.1f, 0.2f, 0.3f, 1, 0, 0, 6, EA, A, nullptr, nullptr),
};
#undef TYPE

struct LEAGUE_OVERLAY_STATE {
    // Index 0 is the home side, 1 the other side.
    TEXT_HANDLE notices[2];
    // A holdTime of zero means no catch-up is pending.
    float holdTime, catchUpTime;
    int32_t flyByCalls, flyByTexture;
};

LEAGUE_OVERLAY_STATE g_league;

const OVERLAY_SCENE_HOOKS kHooks = {LeagueOverlay_RegisterTypes, LeagueOverlay_DefaultType, LeagueOverlay_OnStart,
                                    LeagueOverlay_OnHide, nullptr, nullptr};

// These three wrappers fit the panel's two-argument resolvers to the one-argument form the request
// table takes, passing null for the second.
void* ResolvePlayer(uint32_t code) { return StatPanel_ResolvePlayer(code, nullptr); }
void* ResolveTeam(uint32_t code) { return StatPanel_ResolveTeam(code, nullptr); }
void* ResolveRosterTeam(uint32_t code) { return StatPanel_ResolveStaffTeam(code, nullptr); }

// The row pointer is taken once, when this object is initialised, so the panel's rows have to stay
// at that address.
const OVERLAY_REQUEST_GAME kRequestGame = {ResolvePlayer, ResolveTeam, ResolveRosterTeam, StatPanel_GetRows(), STATPANEL_ROWS};

bool SideControlled(int32_t side)
{
    // Controller sides are numbered one above the side index: home (0) matches the value 1, away
    // (1) matches 2.
    for (int32_t slot = 0; slot < kControllers; ++slot)
        if (GameSettings_GetControllerSide(slot) == side + 1) return true;
    return false;
}

}  // namespace

const OVERLAY_SCENE_DESC* LeagueOverlay_GetTypes() { return kTypes; }
const OVERLAY_SCENE_HOOKS* LeagueOverlay_GetHooks() { return &kHooks; }

void LeagueOverlay_InitGame()
{
    OverlayScene_SetHooks(&kHooks);
    OverlayRequest_SetGame(&kRequestGame);
    // Drops notice texts left from an earlier game, so the new one starts with both handles
    // released.
    for (TEXT_HANDLE& t : g_league.notices) TextHandle_Release(&t);
}

void LeagueOverlay_EndGame()
{
    for (TEXT_HANDLE& t : g_league.notices) TextHandle_Release(&t);
}

void LeagueOverlay_RegisterTypes()
{
    // Zeroing here also cancels a pending catch-up and restarts the fly-by textures at number 1.
    g_league.holdTime = g_league.catchUpTime = 0.0f;
    g_league.flyByCalls = g_league.flyByTexture = 0;
    OverlayScene_RegisterDescs(kTypes, LEAGUE_OVERLAY_TYPES);
}

void LeagueOverlay_DefaultType(OVERLAY_SCENE* scene)
{
    // Scenes with one or two subjects keep the descriptor they came with; zero subjects, or three
    // and more, fall back to the help bar.
    if (scene != nullptr && (scene->subjectCount == 0 || scene->subjectCount > 2)) scene->descriptor = LEAGUE_OVERLAY_HELP_BAR;
}

namespace {

// The announcer's lines of the dunk contest's scenes, by group: 0 the opening wipe, 1 the
// contestant's name card, 2 the rules and the round recaps.
constexpr int32_t kAnnouncerGroupLines[3] = {LEAGUE_OVERLAY_LINE_OPENING, LEAGUE_OVERLAY_LINE_CONTESTANT, LEAGUE_OVERLAY_LINE_RECAP};

void Announcer_RequestGroupLine(int32_t group)
{
    // The group is used directly as an array index below, so values outside 0 to 2 must stop here.
    if (group < 0 || group > 2) return;
    Commentary_PlayLine(kAnnouncerGroupLines[group], COMMENTARY_MAIN_LIST, -1, 0);
}

}  // namespace

void LeagueOverlay_OnStart(OVERLAY_SCENE* scene)
{
    if (scene == nullptr) return;
    switch (scene->descriptor) {
    case 6: Cue_PlayByName(u"Ambient: Starting Lineup In"); break;
    case 7: Cue_PlayByName(u"Ambient: Team Records"); break;
    case 8: Cue_PlayByName(u"Ambient: Misc Info"); break;
    case 11: Announcer_RequestGroupLine(0); break;
    case 12: Announcer_RequestGroupLine(1); break;
    case 13: case 14: case 15: case 16: Announcer_RequestGroupLine(2); break;
    default: break;
    }
}

void LeagueOverlay_OnHide(OVERLAY_SCENE* scene)
{
    if (scene != nullptr && scene->descriptor == LEAGUE_OVERLAY_STARTING_LINEUP)
        Cue_Play(nullptr, nullptr, Hash_WideNoCase(u"Ambient: Starting Lineup Out"), 1.0f, nullptr, nullptr, nullptr, nullptr);
}

float LeagueOverlay_HelpBarTime(const OVERLAY_SCENE_DESC*, float t)
{
    if (!Game_IsPresentationHeld() || t < 1.0f) return t;
    return 1.0f + (t - 1.0f) * 0.33333334f;
}

float LeagueOverlay_ShooterCatchUpTime(const OVERLAY_SCENE_DESC*, float t) { return LeagueOverlay_CatchUp(t, Game_IsPresentationHeld()); }

// Shows time 0 while held, then replays quickly from the start until it meets the real time. Held
// last at t = 2.0, the calls after release return 0.067, 0.133, 0.2 and so on. If t grows by 1/60
// a call, the replay gains 0.05 each time and catches up after about 40 calls. The state is
// shared, so two scenes using this at once would disturb each other.
float LeagueOverlay_CatchUp(float t, int32_t held)
{
    if (held) {
        g_league.holdTime = g_league.catchUpTime = t;
        return 0.0f;
    }
    if (g_league.holdTime == 0.0f) return t;
    g_league.catchUpTime -= kCatchUpStep;
    const float d = g_league.holdTime - g_league.catchUpTime;
    // The replay is still behind real time, so its own time is returned; once it passes t, both
    // fields are cleared and later calls return t unchanged.
    if (t >= d) return d;
    g_league.holdTime = g_league.catchUpTime = 0.0f;
    return t;
}

// Runs as the draw hook of type 4 only; type 5 uses the same scene without it, so its title is
// left alone.
void LeagueOverlay_HelpBarTitle(OVERLAY_SCENE* scene)
{
    if (scene == nullptr) return;
    const TEXT_HANDLE title(LEAGUE_OVERLAY_HELP_TITLE_TEXT);
    TextHandle_Assign(&scene->title, &title, 1);
}

// Cycles through 1, 2, 3 by counting calls, not time. The first number lasts three calls and each
// later one four: call 4 returns 2, call 8 returns 3, call 12 returns 1 again.
int32_t LeagueOverlay_FlyByTextureNumber()
{
    if (g_league.flyByCalls++ > 2) {
        g_league.flyByCalls = 0;
        g_league.flyByTexture = (g_league.flyByTexture + 1) % 3;
    }
    return g_league.flyByTexture + 1;
}

int32_t LeagueOverlay_FlyByMaterial(OVERLAY_SCENE*, uint32_t, SCENE_NODE* node)
{
    char name[16];
    // Gives tipoff_01 to tipoff_03. The number is drawn before the node is checked, so a call with
    // a null node still advances the cycle.
    std::snprintf(name, sizeof name, "tipoff_%02d", LeagueOverlay_FlyByTextureNumber());
    TEXTURE_RECORD* texture = static_cast<TEXTURE_RECORD*>(Resource_Query(
        Resource_GetGlobal(), 0, RESOURCE_KEY{RESOURCE_CLASS_DRAM, 0, Hash_Narrow(name), 0x5C369069u, nullptr, 0}));
    MATERIAL* m = node != nullptr ? static_cast<MATERIAL*>(node->materials) : nullptr;
    if (m != nullptr) {
        // Without the texture the layer mask is cleared, and a later call that finds it sets all
        // the bits again.
        m->layerMask = texture != nullptr ? 0xFFFFFFFFu : 0u;
        if (texture != nullptr) Material_BindTexture(m, texture, Hash_Wide(u"BaseSampler"));
    }
    return 1;
}

// Any side other than 0 or 1 gets an empty handle instead of reading past the array.
TEXT_HANDLE LeagueOverlay_GetNoticeText(int32_t side) { return side == 0 || side == 1 ? g_league.notices[side] : TEXT_HANDLE(); }

void LeagueOverlay_ShowTeamNotice(TEAM_RECORD* team, TEXT_HANDLE text, int32_t suppress, int32_t kind, int32_t important,
                                  int32_t forced)
{
    const int32_t type = GameSettings_GetGameType();
    if (type == 7 || type == 8 || suppress || team == nullptr) return;
    // Any team that is not the home team counts as side 1.
    const int32_t side = team == Game_GetHomeTeam() ? 0 : 1;
    // Only kinds 0 and 1 go through the side and setting checks. Forcing a notice skips just these
    // checks; the game type, suppress and ended-phase tests still apply.
    if (!forced && (kind == 0 || kind == 1)) {
        if (!SideControlled(side)) {
            // A side without a controller gets no such notice, except in game type 4 with practice
            // kind 4, where the coach setting is not consulted either.
            if (!(type == 4 && GameSettings_GetPracticeKind() == 4)) return;
        } else {
            // Coach setting S4 is the side's notice setting: 0 all, 1 the important ones, 2 none.
            const int32_t setting = CoachSettings_GetOption4(side);
            if (setting == 1 ? !important : setting != 0) return;
        }
    }
    const GAME_STATE* g = Game_GetState();
    // The previous phase is tested too, so notices stay blocked in the phase that directly follows
    // the ended one.
    if (g != nullptr && (g->phase == kPhaseEnded || g->previousPhase == kPhaseEnded)) return;
    // Stored before the scene is shown, so the new text is already in place for whoever asks for
    // this side's notice.
    TextHandle_Assign(&g_league.notices[side], &text, 1);
    const int32_t slot = side == 0 ? 1 : 2;
    // Clears slot 0 and this side's own slot; the other side's notice stays up.
    OverlayScene_Hide(0);
    OverlayScene_Hide(slot);
    OVERLAY_SCENE request;
    OverlayScene_ResetRecord(&request);
    request.lifetime = static_cast<float>(LEAGUE_OVERLAY_NOTICE_LIFETIME_SECONDS);
    // Relies on the reset above having left the subject count at zero, so the team becomes the
    // first and only subject.
    request.subjects[request.subjectCount++] = OVERLAY_SUBJECT{OVERLAY_SUBJECT_TEAM, team};
    request.descriptor = side == 0 ? LEAGUE_OVERLAY_NOTICE_HOME : LEAGUE_OVERLAY_NOTICE_AWAY;
    request.slot = slot;
    OverlayScene_Show(&request);
    OverlayScene_ReleaseRecord(&request);
}

float LeagueOverlay_RecapTime(const OVERLAY_SCENE_DESC*, float t) { return DunkRecap_TimeHook(t); }

void LeagueOverlay_InstallQueries()
{
    // Also reached from a static initialiser, so GameQuery_Get has to work before main. Repeating
    // the call just stores the same pointer.
    GameQuery_Get()->showTeamNotice = LeagueOverlay_ShowTeamNotice;
}

namespace {

// Filled as soon as the module is in the program; the start-up fills it again in its order.
const bool kKitQueries = (LeagueOverlay_InstallQueries(), true);

}  // namespace
