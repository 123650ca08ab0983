/*
 * Poses and draws the in-game score display, choosing its scene by game type and sub-type, and
 * fills its text rows from the game, roster, contest and ticker modules. EventScoreBug_Init has to
 * find the scene before Update and Draw do any work. Update applies the mode's rules, steps the
 * slide and poses the scene; Draw then fills the rows and puts each text at the scene node of the
 * row's name. g_bug carries the slide, timers and visibility between these calls, and g_rows the
 * texts. ScoreBug_Expand and ScoreBug_Collapse set the slide's state and time, which the next
 * Update carries on.
 */
#include "hpl/code/overlay/eventscorebug.h"

#include <cmath>

#include "basketball/code/ai/ftmove.h"
#include "basketball/code/director/gametimers.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/statmsg.h"
#include "basketball/code/statstore.h"
#include "common/code/display/display.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/gamemodes/leaguemode.h"
#include "common/code/menus/markscene.h"
#include "common/code/menus/textbox.h"
#include "common/code/replay/highlightreel.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/roster/rostertext.h"
#include "common/code/shell/gamequeries.h"
#include "hpl/code/game/game.h"
#include "gfx/material.h"
#include "gfx/model.h"
#include "gfx/scenenode.h"
#include "gfx/skeleton.h"
#include "hpl/code/gamemodes/dunkcontest.h"
#include "hpl/code/gamemodes/growthtrain.h"
#include "hpl/code/gamemodes/shootout.h"
#include "hpl/code/menus/coachclipboard.h"
#include "hpl/code/menus/instantreplay.h"
#include "hpl/code/overlay/dunkoverlay.h"
#include "hpl/code/overlay/playerheads.h"
#include "core/strbuf.h"
#include "zqresource/resource.h"

namespace {

// Slide times on the scene's timeline.
constexpr float kHiddenTime = 1.3f, kShownTime = 1.5f, kExpandedEnd = 2.25f, kOutEnd = 3.0f, kDunkOutEnd = 5.0f;
constexpr float kBackgroundLoop = 15.0f;
// The prompt turns in during the first 0.25 s, stands until 4.25 and turns out by 4.5, when the
// next mode may take over. EventScoreBug_PromptAngle and RequestPrompt both rely on that 0.25 s
// gap.
constexpr float kPromptShown = 4.25f, kPromptNext = 4.5f;
constexpr float kPointsHighlight = 4.0f;
constexpr int32_t kScoreStat = 29;

// Text ids.
constexpr uint32_t kBlank = 0x280E9957u;
constexpr uint32_t kEmpty = 0x03E0D385u;
constexpr uint32_t kNoPlayer = 0xD82E4FF9u;
constexpr uint32_t kNumber = 0x3FD4C211u;
constexpr uint32_t kScore = 0xB626F223u;
constexpr uint32_t kPlayerName = 0xDC6317B7u;
constexpr uint32_t kEventClock = 0x17A64C95u;
constexpr uint32_t kSeconds = 0x5EA8F185u;
constexpr uint32_t kBottomIdle = 0x5FC1455Du;
// Both rows are indexed by g_bug.promptMode: the first holds the prompt's wording, the second its
// button. The 0 in the last place makes SetStatic assign a default handle.
constexpr uint32_t kPromptTexts[2][4] = {{0xDE22209Bu, 0xD96976FFu, 0xBBE5D4B7u, 0x03E0D385u},
                                         {0xE12D50A7u, 0x94371C51u, 0x4AC97A91u, 0u}};
constexpr uint32_t kStreetNames[2] = {0xF534113Du, 0xCDFF8D59u};
constexpr uint32_t kFranchiseShotClock = 0x1C4CF683u;

// The dunk contest's two picture materials and the plate the franchise's bug does without.
constexpr NAME_HASH kDunkImageMaterials[2] = {0x3797EE66u, 0xBE33ED8Eu};
constexpr NAME_HASH kFranchiseOffMaterial = 0xE49E112Eu;
constexpr NAME_HASH kTextureType = 0x5C369069u;

EVENT_SCOREBUG_STATE g_bug;

const GAME_SETTINGS* Settings() { return GameSettings_GetRecord(); }
bool IsDunkContest() { return Settings()->gameType == 7 && (Settings()->subType == 4 || Settings()->subType == 5); }
bool IsShootout() { return Settings()->gameType == 7 && Settings()->subType == 3; }
bool IsFreeForAll() { return GameSettings_IsKnockout() != 0; }
bool IsFranchise() { return GameMode_GetType() == 2; }

MODEL_INSTANCE* FindScene(uint32_t name)
{
    return static_cast<MODEL_INSTANCE*>(Resource_Query(
        Resource_GetGlobal(), 0, RESOURCE_KEY{RESOURCE_CLASS_DRAM, 0, name, SCOREBUG_SCENE_TYPE, nullptr, 0}));
}

// Takes the handle over: the value is released once it has been assigned, so callers such as
// Format and TickerText do not release what they pass in.
void Assign(TEXT_HANDLE* out, TEXT_HANDLE value)
{
    TextHandle_Assign(out, &value, 1);
    TextHandle_Release(&value);
}
// Id 0 is tested first because setting the low bit would turn it into the id 1.
void SetStatic(TEXT_HANDLE* out, uint32_t id) { Assign(out, id != 0 ? TEXT_HANDLE(id | 1u) : TEXT_HANDLE()); }
template <typename... A> void Format(TEXT_HANDLE* out, uint32_t id, const A&... values)
{
    // The argument list holds the addresses of the values, so they must live until the text has
    // been made. Temporaries in the caller's expression do, since they last to the end of the full
    // call.
    const TEXT_HANDLE format(id | 1u);
    TEXT_ARGLIST<sizeof...(A)> args = {{0, sizeof...(A)}, {TextArg(&values)...}};
    TEXT_HANDLE t;
    TextHandle_MakeFormatted(&t, &format, args);
    Assign(out, t);
}

// Rounds up so that a countdown reads 1 until it has run out: 0.2 gives 1 and 0.0 gives 0.
int32_t CeilInt(float x) { return static_cast<int32_t>(std::ceil(x)); }
int32_t TeamScore(const TEAM_RECORD* team)
{
    return team != nullptr ? static_cast<int32_t>(StatStore_GetTeamStat(team, kScoreStat, 0)) : 0;
}
int32_t PlayerCount() { return Settings()->playersPerSide; }

// ---- Fills ----

void FillTimer77(SCOREBUG_TEXT_NODE* r)
{
    const int32_t points = static_cast<int32_t>(GameTimer_Get(77));
    // A new nonzero value restarts the highlight. Falling to 0 does not, but it is remembered, so
    // the values 2, 0, 2 start the highlight twice.
    if (points != g_bug.lastPoints && points != 0) g_bug.pointsTimer = 0.0f;
    g_bug.lastPoints = points;
    Format(&r->text, 0x2C44ABE5u, points);
}
void FillTrainingPoints(SCOREBUG_TEXT_NODE* r) { Format(&r->text, 0x24FA510Bu, GrowthTrain_GetPoints()); }
void FillPointsLabel(SCOREBUG_TEXT_NODE* r) { SetStatic(&r->text, 0xF533243Fu); }
void FillTrainingTime(SCOREBUG_TEXT_NODE* r)
{
    const float clock = Game_GetGameClock();
    // A latch: it sets at the first fill with 10.0 s or less left and stays set until Init resets
    // the state, so the timer is zeroed once and TrainingRules can run it on.
    if (!g_bug.lastSeconds && std::ceil(clock) <= 10.0f) {
        g_bug.lastSeconds = 1;
        g_bug.lastSecondsTimer = 0.0f;
    }
    // Cuts the fraction off, so 65.9 s reads as 1 and 5. The latch above rounds up instead, so at
    // 10.9 s the text already has 10 while the latch still waits.
    const int32_t t = static_cast<int32_t>(clock);
    Format(&r->text, 0x8746BBC9u, t / 60, t % 60);
}
void FillTimeLabel(SCOREBUG_TEXT_NODE* r) { SetStatic(&r->text, 0x4DD05B73u); }
void FillHomeCity(SCOREBUG_TEXT_NODE* r) { Assign(&r->text, RosterTeam_GetNameText2(GameSettings_GetHomeTeam())); }
void FillAwayCity(SCOREBUG_TEXT_NODE* r) { Assign(&r->text, RosterTeam_GetNameText2(GameSettings_GetAwayTeam())); }
void FillQuarter(SCOREBUG_TEXT_NODE* r)
{
    const GAME_STATE* g = Game_GetState();
    int32_t number = 0;
    const uint32_t id = EventScoreBug_PeriodText(g->period, g->periodEnded, g->gameOver, Game_GetGameClock(), &number);
    // The number is nonzero just for periods past the fifth, whose text takes it as an argument;
    // the other texts stand alone.
    if (number != 0) {
        Format(&r->text, id, number);
    } else {
        SetStatic(&r->text, id);
    }
}
void FillGameClock(SCOREBUG_TEXT_NODE* r)
{
    int32_t first = 0, second = 0;
    const uint32_t id = EventScoreBug_GameClockText(Game_GetGameClock(), &first, &second);
    Format(&r->text, id, first, second);
}
// The split clock uses three rows, left, middle and right, which all have to agree with
// EventScoreBug_GameClockText on where the minute form ends.
void FillClockLeft(SCOREBUG_TEXT_NODE* r)
{
    int32_t first = 0, second = 0;
    EventScoreBug_GameClockText(Game_GetGameClock(), &first, &second);
    Format(&r->text, 0x051DC129u, first);
}
void FillClockRight(SCOREBUG_TEXT_NODE* r)
{
    int32_t first = 0, second = 0;
    // The returned id tells which form is in use. Seconds beside minutes take the kSeconds format,
    // while the tenths below one minute take the same format as the left part.
    const bool minutes = EventScoreBug_GameClockText(Game_GetGameClock(), &first, &second) == 0xDCEB4E7Du;
    Format(&r->text, minutes ? kSeconds : 0x051DC129u, second);
}
// The separator changes at the same 60 s limit as EventScoreBug_GameClockText; change one without
// the other and the separator no longer fits the numbers beside it.
void FillClockMiddle(SCOREBUG_TEXT_NODE* r) { SetStatic(&r->text, Game_GetGameClock() >= 60.0f ? 0x89FEF2E3u : 0x3A9E57EFu); }
// The first matching case wins, so the order matters. The dunk contest's state 9 has to come
// before the test that takes sub-types 3 and 4 together, or its time left would not be reached.
void FillShotClock(SCOREBUG_TEXT_NODE* r)
{
    const GAME_SETTINGS* s = Settings();
    if (s->gameType == 7 && s->subType == 4 && DunkContest_GetState() == 9) return Format(&r->text, kEventClock, CeilInt(DunkContest_GetStateTimeLeft()));
    if (s->gameType == 7 && (s->subType == 3 || s->subType == 4)) {
        if (ThreePtShootout_GetStage() == 5) return Format(&r->text, kEventClock, CeilInt(ThreePtShootout_GetTimeLeft()));
        return SetStatic(&r->text, kEmpty);
    }
    if (s->gameType == 7 && s->subType == 5) return SetStatic(&r->text, kEmpty);
    if (IsFranchise()) return Format(&r->text, kFranchiseShotClock, CeilInt(Game_GetShotClock()));
    if (Game_GetPhase() == 11) return Format(&r->text, kSeconds, CeilInt(Mvs_FtGetTimeLeft()));
    // The shot clock appears just while it is below the game clock. With 15 s of game left and 20
    // s on the shot clock the row stays blank.
    if (s->gameType != 7 && Game_IsShotClockOn() && Game_GetShotClock() < Game_GetGameClock())
        return Format(&r->text, kSeconds, CeilInt(Game_GetShotClock()));
    SetStatic(&r->text, kBlank);
}
void FillHomeScore(SCOREBUG_TEXT_NODE* r) { Format(&r->text, kScore, TeamScore(GameSettings_GetHomeTeam())); }
void FillAwayScore(SCOREBUG_TEXT_NODE* r) { Format(&r->text, kScore, TeamScore(GameSettings_GetAwayTeam())); }
// The mask keeps the index inside the four entries of the table.
void FillPrompt(SCOREBUG_TEXT_NODE* r) { SetStatic(&r->text, kPromptTexts[0][g_bug.promptMode & 3]); }
void FillButton(SCOREBUG_TEXT_NODE* r) { SetStatic(&r->text, kPromptTexts[1][g_bug.promptMode & 3]); }

// Player n (1 to 4) of the rows, or null.
PLAYER_RECORD* NthPlayer(int32_t n)
{
    TEAM_RECORD* home = GameSettings_GetHomeTeam();
    TEAM_RECORD* away = GameSettings_GetAwayTeam();
    // Gives null for a missing team or a slot outside the team's array, so the callers need no
    // range check of their own.
    const auto First = [](TEAM_RECORD* team, int32_t k) -> PLAYER_RECORD* {
        return team != nullptr && k >= 0 && k < static_cast<int32_t>(TEAM_PLAYER_SLOTS) ? team->players[k] : nullptr;
    };
    if (IsFreeForAll()) {
        // In a knockout game player 1 is the home team's first and the rest come from the away
        // team in order: player 3 is away slot 1. Rows beyond the player count stay empty.
        if (n > PlayerCount()) return nullptr;
        return n == 1 ? First(home, 0) : First(away, n - 2);
    }
    if (IsShootout()) return ThreePtShootout_GetShooterPlayer(n - 1);
    if (n == 1) return First(home, 0);
    if (n == 2) return First(away, 0);
    return nullptr;
}
bool StreetPair() { return Settings()->gameType == 7 && Settings()->subType == 0 && !IsFreeForAll(); }
// Works out the player's number from the row's place in g_rows: row 24 with a first row of 22
// gives 3. The rows of each group must therefore stay together and in order, and `first` must
// match the table.
int32_t RowPlayer(const SCOREBUG_TEXT_NODE* r, int32_t first) { return static_cast<int32_t>(r - EventScoreBug_GetRow(first)) + 1; }
void FillPlayerName(SCOREBUG_TEXT_NODE* r, int32_t n)
{
    // These games show two fixed names rather than roster names. The test on n also keeps the
    // index inside the two-entry table.
    if (StreetPair()) return SetStatic(&r->text, n <= 2 ? kStreetNames[n - 1] : kNoPlayer);
    const PLAYER_RECORD* p = NthPlayer(n);
    if (p == nullptr) return SetStatic(&r->text, kNoPlayer);
    // The two name handles belong to this function and are released after Format has built the
    // combined text from them.
    TEXT_HANDLE first, last;
    TextHandle_MakeFromString(&first, p->firstName != nullptr ? p->firstName : u"", -1);
    TextHandle_MakeFromString(&last, p->lastName != nullptr ? p->lastName : u"", -1);
    Format(&r->text, kPlayerName, first, last);
    TextHandle_Release(&first);
    TextHandle_Release(&last);
}
void FillShadowName(SCOREBUG_TEXT_NODE* r) { FillPlayerName(r, RowPlayer(r, 18)); }
void FillName(SCOREBUG_TEXT_NODE* r) { FillPlayerName(r, RowPlayer(r, 22)); }
void FillPlayerScore(SCOREBUG_TEXT_NODE* r)
{
    const int32_t n = RowPlayer(r, 26);
    if (StreetPair()) {
        if (n > 2) return SetStatic(&r->text, kNoPlayer);
        // In this mode the first two rows stand for the teams, so they show team scores and not a
        // single player's points.
        return Format(&r->text, kNumber, TeamScore(n == 1 ? GameSettings_GetHomeTeam() : GameSettings_GetAwayTeam()));
    }
    const PLAYER_RECORD* p = NthPlayer(n);
    if (p == nullptr) return SetStatic(&r->text, kNoPlayer);
    // A shootout keeps its own score per shooter; the other modes read the player's score from the
    // statistics store.
    const int32_t score = IsShootout() ? ThreePtShootout_GetScore(p) : static_cast<int32_t>(StatStore_GetPlayerStat(p, kScoreStat, 0));
    Format(&r->text, kNumber, score);
}
// The statistic line: the ticker's current line, or its expanded one.
bool TickerText(TEXT_HANDLE* out, bool expanded)
{
    TEXT_HANDLE t;
    const int32_t column = StatMsg_GetActiveColumn();
    const int32_t ok = expanded ? StatMsg_BuildLastShownText(column, &t, 0) : StatMsg_BuildCurrentText(column, &t, 0);
    // On failure the row's old text is left in place, so both callers set a fallback themselves.
    if (!ok) return false;
    Assign(out, t);
    return true;
}
void FillBottom1(SCOREBUG_TEXT_NODE* r)
{
    const int32_t s = g_bug.slide;
    if (s == SCOREBUG_HIDDEN || s == SCOREBUG_SLIDING_OUT) return SetStatic(&r->text, kBottomIdle);
    if (s == SCOREBUG_EXPANDED) {
        if (!TickerText(&r->text, true)) SetStatic(&r->text, kBlank);
        return;
    }
    if (!TickerText(&r->text, false)) SetStatic(&r->text, kBottomIdle);
}
void FillBottom2(SCOREBUG_TEXT_NODE* r)
{
    const int32_t s = g_bug.slide;
    if (s == SCOREBUG_HIDDEN || s == SCOREBUG_SLIDING_IN) return SetStatic(&r->text, kBlank);
    if (!TickerText(&r->text, s == SCOREBUG_SLIDING_OUT)) SetStatic(&r->text, kBlank);
}

// Row order is fixed: the training scenes read rows 0-4 by place, the score bug rows 5-31.
SCOREBUG_TEXT_NODE g_rows[SCOREBUG_ROWS] = {
    // node name                   fill               draw
    {u"points_value1", FillTimer77, SCOREBUG_DRAW_PLAIN, {}, {}},
    {u"value_points2", FillTrainingPoints, SCOREBUG_DRAW_PLAIN, {}, {}},
    {u"POINTS", FillPointsLabel, SCOREBUG_DRAW_PLAIN, {}, {}},
    {u"time_value", FillTrainingTime, SCOREBUG_DRAW_PLAIN, {}, {}},
    {u"TIME", FillTimeLabel, SCOREBUG_DRAW_PLAIN, {}, {}},
    {u"home_city", FillHomeCity, SCOREBUG_DRAW_FIT_HOME, {}, {}},
    {u"away_city", FillAwayCity, SCOREBUG_DRAW_FIT_AWAY, {}, {}},
    {u"quarter", FillQuarter, SCOREBUG_DRAW_PLAIN, {}, {}},
    {u"gameclock", FillGameClock, SCOREBUG_DRAW_PLAIN, {}, {}},
    {u"gameclock_left", FillClockLeft, SCOREBUG_DRAW_PLAIN, {}, {}},
    {u"gameclock_right", FillClockRight, SCOREBUG_DRAW_PLAIN, {}, {}},
    {u"gameclock_middle", FillClockMiddle, SCOREBUG_DRAW_PLAIN, {}, {}},
    {u"shotclock", FillShotClock, SCOREBUG_DRAW_SHOT_CLOCK, {}, {}},
    {u"home_score", FillHomeScore, SCOREBUG_DRAW_PLAIN, {}, {}},
    {u"away_score", FillAwayScore, SCOREBUG_DRAW_PLAIN, {}, {}},
    {u"cancel_text_shadow", FillPrompt, SCOREBUG_DRAW_PROMPT, {}, {}},
    {u"cancel_text", FillPrompt, SCOREBUG_DRAW_PROMPT, {}, {}},
    {u"b_button", FillButton, SCOREBUG_DRAW_PROMPT, {}, {}},
    {u"player1name_shadow", FillShadowName, SCOREBUG_DRAW_PLAIN, {}, {}},
    {u"player2name_shadow", FillShadowName, SCOREBUG_DRAW_PLAIN, {}, {}},
    {u"player3name_shadow", FillShadowName, SCOREBUG_DRAW_PLAIN, {}, {}},
    {u"player4name_shadow", FillShadowName, SCOREBUG_DRAW_PLAIN, {}, {}},
    {u"player1name", FillName, SCOREBUG_DRAW_PLAIN, {}, {}},
    {u"player2name", FillName, SCOREBUG_DRAW_PLAIN, {}, {}},
    {u"player3name", FillName, SCOREBUG_DRAW_PLAIN, {}, {}},
    {u"player4name", FillName, SCOREBUG_DRAW_PLAIN, {}, {}},
    {u"player1score", FillPlayerScore, SCOREBUG_DRAW_PLAIN, {}, {}},
    {u"player2score", FillPlayerScore, SCOREBUG_DRAW_PLAIN, {}, {}},
    {u"player3score", FillPlayerScore, SCOREBUG_DRAW_PLAIN, {}, {}},
    {u"player4score", FillPlayerScore, SCOREBUG_DRAW_PLAIN, {}, {}},
    {u"bottombar_textNode_1", FillBottom1, SCOREBUG_DRAW_BOTTOM_BAR, {}, {}},
    {u"bottombar_textNode_2", FillBottom2, SCOREBUG_DRAW_BOTTOM_BAR, {}, {}},
};
static_assert(sizeof(g_rows) / sizeof(g_rows[0]) == SCOREBUG_ROWS);

// The rows outlive a single game, so their texts and fields are cleared both at shutdown and at
// the start of Init.
void ReleaseTexts()
{
    for (SCOREBUG_TEXT_NODE& r : g_rows) {
        TextHandle_Release(&r.text);
        r.field = SCENE_TEXT_FIELD{};
    }
}

// ---- Posing ----

void ShiftNodes(MODEL_INSTANCE* scene, float z)
{
    // The shift is added to whatever the matrices hold, so it belongs right after Model_SetTime,
    // once per posing; a second call on the same pose would move the nodes twice.
    for (uint32_t i = 0; i < scene->nodeCount; ++i) {
        SCENE_NODE* n = &scene->nodes[i];
        // The mask node gets 700 whatever shift was asked for, which sets it at a depth of its own
        // against the other nodes.
        const float dz = n->nameHash == Hash_Wide(SCOREBUG_MASK_NODE) ? 700.0f : z;
        n->local.m[3][2] += dz;
        const uint32_t bones = n->mesh != nullptr ? Skeleton_GetBoneCount(n->mesh) : 0;
        // A node that has matrices but no mesh, or a mesh that reports no bones, still has its
        // first matrix moved.
        if (n->boneMatrices != nullptr)
            for (uint32_t b = 0; b < (bones > 0 ? bones : 1); ++b) n->boneMatrices[b].m[3][2] += dz;
    }
}

// Moves the listed clock bones sideways to suit the width of the time shown: 45 s moves them by 6,
// 300 s by -3, and from 600 s on they stay where the pose put them. A bone the mesh lacks is
// passed over.
void ShiftClockBones(MODEL_INSTANCE* scene)
{
    const float d = EventScoreBug_ClockShift(Game_GetGameClock());
    SCENE_NODE* text = Scene_FindNodeByHash(scene, Hash_Wide(SCOREBUG_TEXT_OBJECT));
    if (d == 0.0f || text == nullptr || text->mesh == nullptr || text->boneMatrices == nullptr) return;
    for (uint32_t bone : SCOREBUG_CLOCK_BONES) {
        const int32_t index = Skeleton_GetBoneIndexByHash(text->mesh, bone);
        if (index >= 0) text->boneMatrices[index].m[3][0] += d;
    }
}

// The shootout and free-for-all score bugs stand at the place of their player count.
float CountPose()
{
    // Three players give the pose at 5.0 and four the one at 7.5; any other count gives 0. A
    // shootout counts its filled shooter places instead of trusting the settings' player count.
    int32_t count = PlayerCount();
    if (IsShootout()) {
        count = 0;
        for (int32_t i = 0; i < SHOOTOUT_SHOOTERS; ++i) count += ThreePtShootout_GetShooterPlayer(i) != nullptr ? 1 : 0;
    }
    return count == 3 ? 5.0f : count == 4 ? 7.5f : 0.0f;
}

void Pose(float time)
{
    if (g_bug.scene == nullptr) return;
    // The order is fixed: setting the time comes first because both shifts add to the pose, and
    // the skins are updated last so that they follow the moved bones.
    Model_SetTime(g_bug.scene, time);
    ShiftNodes(g_bug.scene, 200.0f);
    ShiftClockBones(g_bug.scene);
    Model_UpdateSkins(g_bug.scene);
}

// ---- Rules ----

bool HideRule()
{
    // Update answers a true result by clearing `shown`, so the display does not come back by
    // itself when the condition ends; EventScoreBug_Show has to be called again.
    const int32_t phase = Game_GetPhase();
    return (phase >= 1 && phase <= 3) || Game_GetState()->periodEnded == 1 || (IsFreeForAll() && Game_IsPaused() != 0);
}

void RequestPrompt(int32_t mode)
{
    // Asking for the mode already up holds the time at 4.25, so the prompt neither turns out nor
    // alternates. Another mode at 1.0 s jumps to 4.25, is left alone while it turns out, and is
    // replaced at 4.5 with the time back at 0. The request must be repeated each step until then.
    if (g_bug.promptMode == mode) {
        g_bug.promptTime = kPromptShown;
    } else if (g_bug.promptTime < kPromptShown) {
        g_bug.promptTime = kPromptShown;
    } else if (g_bug.promptTime >= kPromptNext) {
        g_bug.promptMode = mode;
        g_bug.promptTime = 0.0f;
    }
}

void SwitchOff(NAME_HASH material)
{
    // A scene without the material is left as it is.
    if (MATERIAL* m = Scene_FindEntryById(g_bug.scene, material)) m->layerMask = 0;
}

// A picture material shows the texture of the dunk's current picture name; no name or no such
// texture switches it off.
void ShowImage(NAME_HASH material, int32_t (*name)(char16_t*, int32_t))
{
    MATERIAL* m = Scene_FindEntryById(g_bug.scene, material);
    if (m == nullptr) return;
    char16_t picture[64] = {};
    TEXTURE_RECORD* texture = nullptr;
    // The hash of the gesture's name doubles as the texture's resource name. The lookup runs at
    // each step, so a cleared or changed gesture shows at the next update.
    if (name(picture, 64))
        texture = static_cast<TEXTURE_RECORD*>(Resource_Query(
            Resource_GetGlobal(), 0, RESOURCE_KEY{RESOURCE_CLASS_DRAM, 0, Hash_Wide(picture), kTextureType, nullptr, 0}));
    if (texture != nullptr) Material_BindTexture(m, texture, Hash_Wide(u"BaseSampler"));
    // The mask is written in both cases, because a picture switched off earlier, by Init for
    // instance, has to come back when a texture is found.
    m->layerMask = texture != nullptr ? 0xFFFFFFFFu : 0u;
}

bool DunkStateHides(int32_t s)
{
    return (s >= 1 && s <= 5) || s == 15 || s == 16 || (s >= 18 && s <= 22) || (s >= 25 && s <= 27);
}

void PromptRules(float dt)
{
    g_bug.promptTime += dt;
    if (Settings()->subType == 4) {
        const COURT_ACTOR* dunker = DunkContest_GetDunker();
        // Unless a dunker is on an attempt in state 9, mode 0 is requested at each step. Once up,
        // its time is held at 4.25, which keeps the alternation below from starting.
        if (!(DunkContest_GetState() == 9 && dunker != nullptr && DunkContest_GetAttempt() >= 0)) RequestPrompt(0);
    }
    if (DunkContest_IsCancelled() || DunkOverlay_IsCancelled()) {
        RequestPrompt(1);
    } else if (g_bug.promptTime >= kPromptNext) {
        // With nothing requested the prompt alternates between modes 2 and 3 every 4.5 s; coming
        // from mode 0 or 1 it starts with 2.
        g_bug.promptMode = g_bug.promptMode == 2 ? 3 : 2;
        g_bug.promptTime = 0.0f;
    }
    // Returns before the picture lookup, so the materials keep their last setting while the
    // display is hidden.
    if (DunkStateHides(DunkContest_GetState())) {
        g_bug.shown = 0;
        return;
    }
    ShowImage(kDunkImageMaterials[0], DunkGesture_GetFirstName);
    ShowImage(kDunkImageMaterials[1], DunkGesture_GetSecondName);
}

void TrainingRules(float dt)
{
    g_bug.pointsTimer += dt;
    // Wraps to 0 so that the highlight repeats every 4 s until FillTimer77 restarts it on a new
    // value.
    if (g_bug.pointsTimer >= kPointsHighlight) g_bug.pointsTimer = 0.0f;
    if (g_bug.lastSeconds) g_bug.lastSecondsTimer += dt;
}

// Each state has its stretch of the scene's timeline: in from 1.3 to 1.5, expanded from 1.5 to
// 2.25, out from 2.25 to 3.0, or to 5.0 in the dunk contest. Sliding in thus takes 0.2 s and
// sliding out 0.75 s or 2.75 s. The resting states write their time anew at each step.
void Slide(float dt)
{
    float& t = g_bug.slideTime;
    switch (g_bug.slide) {
    case SCOREBUG_HIDDEN:
        t = kHiddenTime;
        break;
    case SCOREBUG_SLIDING_IN:
    case SCOREBUG_SLIDING_IN_AGAIN:
        t += dt;
        if (t >= kShownTime) {
            g_bug.slide = SCOREBUG_SHOWN;
            t = kShownTime;
        }
        break;
    case SCOREBUG_SHOWN:
        t = kShownTime;
        break;
    case SCOREBUG_EXPANDED:
        t += dt;
        // The end of the expansion jumps back to 1.5 rather than playing on, since the timeline
        // after 2.25 belongs to sliding out.
        if (t >= kExpandedEnd) {
            g_bug.slide = SCOREBUG_SHOWN;
            t = kShownTime;
        }
        break;
    case SCOREBUG_SLIDING_OUT:
        t += dt;
        if (t >= (IsDunkContest() ? kDunkOutEnd : kOutEnd)) {
            g_bug.slide = SCOREBUG_HIDDEN;
            t = kHiddenTime;
        }
        break;
    default:
        break;
    }
}

// ---- Drawing ----

void SetUpView()
{
    View_InitScreen(&g_bug.view, nullptr);
    const VECTOR4 eye = {0.0f, 0.0f, 8000.0f, 1.0f};
    const VECTOR4 forward = {0.0f, 0.0f, -1.0f, 0.0f};
    const VECTOR4 up = {0.0f, 1.0f, 0.0f, 0.0f};
    const VECTOR4 right = {1.0f, 0.0f, 0.0f, 0.0f};
    View_SetCameraAxes(&g_bug.view, &eye, &forward, &up, &right);
    const float halfHeight = 224.0f;
    // The view is 448 units high in both formats; a wide screen gets about 398 units to each side
    // instead of 320, so the scene is not stretched.
    const float halfWidth = Display_IsWidescreen() ? halfHeight * 16.0f / 9.0f : 320.0f;
    const float volume[8] = {-halfWidth, halfHeight, -500.0f, 0.0f, halfWidth, -halfHeight, -15500.0f, 1.0f};
    View_SetVolume(&g_bug.view, volume);
}

void SetNodeHidden(MODEL_INSTANCE* scene, const char16_t* name, bool hidden)
{
    SCENE_NODE* n = Scene_FindNodeByHash(scene, Hash_Wide(name));
    if (n == nullptr) return;
    n->flags = hidden ? (n->flags | NODE_HIDDEN) : (n->flags & ~NODE_HIDDEN);
}

// A bottom-bar line: its tags taken out, placed by the width of what is left, scrolled when too
// wide, and drawn run by run in the runs' colours. The runs' texts point into the row's buffer,
// which holds until the row is filled again.
void DrawBottomLine(SCOREBUG_TEXT_NODE* r)
{
    // One buffer for each of the two lines: with a shared one, drawing the second line would
    // overwrite the characters the first line's texts refer to.
    static char16_t plains[2][SCOREBUG_LINE_CHARS];
    char16_t* plain = plains[r - &g_rows[SCOREBUG_ROW_BOTTOM_1] != 0 ? 1 : 0];
    char16_t expanded[SCOREBUG_LINE_CHARS] = {};
    ZQSTRINGBUFFER buffer(expanded, SCOREBUG_LINE_CHARS);
    TextHandle_Resolve(&r->text, &buffer);
    SCOREBUG_RUN runs[SCOREBUG_LINE_RUNS];
    const int32_t count = EventScoreBug_SplitRichText(expanded, plain, SCOREBUG_LINE_CHARS, runs, SCOREBUG_LINE_RUNS);
    TEXT_BOX* style = Menu_GetDefaultItemStyle();
    const float width = static_cast<float>(TextBox_MeasureString(style, plain));
    const int32_t column = StatMsg_GetActiveColumn();
    float offset = 0.0f;
    if (width > 170.0f) {
        const float e = width - 165.0f, duration = StatMsg_GetCurrentDuration(column);
        // Asks for enough extra time to leave 1 s before the scrolling starts. A width of 245
        // gives e = 80 and a scroll of 1 s; with a duration of 3 s, grow is 1 - (3 - 2 - 1) = 1.
        // The duration is read again below because it may just have changed.
        const float grow = 1.0f - (duration - 2.0f - 0.0125f * e);
        if (grow > 0.0f) StatMsg_ExtendCurrent(column, grow);
        offset = EventScoreBug_ScrollOffset(width, StatMsg_GetCurrentDuration(column), g_bug.scrollPosition);
    }
    // Works on a copy, so the row's own field keeps the values read from the scene.
    SCENE_TEXT_FIELD f = r->field;
    f.transform.m[3][0] += width * 0.5f + offset;
    f.transform.m[3][1] += IsFreeForAll() ? -40.0f : 10.0f;
    // The runs go left to right from the line's left edge, each drawn left-aligned.
    const float left = f.alignment == 3 ? f.transform.m[3][0] - width * 0.5f
                       : f.alignment == 2 ? f.transform.m[3][0] - width
                                          : f.transform.m[3][0];
    const float red = f.red, green = f.green, blue = f.blue;
    for (int32_t k = 0; k < count; ++k) {
        const SCOREBUG_RUN& run = runs[k];
        // A run's left edge is found by measuring all the plain text before it. The zeroed buffer
        // supplies the terminator.
        char16_t before[SCOREBUG_LINE_CHARS] = {};
        for (int32_t c = 0; c < run.start; ++c) before[c] = plain[c];
        SCENE_TEXT_FIELD piece = f;
        piece.alignment = 0;
        piece.transform.m[3][0] = left + static_cast<float>(TextBox_MeasureString(style, before));
        // Colour 0 marks text outside any tag, which keeps the colour of the scene's field.
        // Components run from 0 to 255.
        piece.red = run.colour != 0 ? static_cast<float>((run.colour >> 16) & 0xFF) : red;
        piece.green = run.colour != 0 ? static_cast<float>((run.colour >> 8) & 0xFF) : green;
        piece.blue = run.colour != 0 ? static_cast<float>(run.colour & 0xFF) : blue;
        TEXT_HANDLE text;
        TextHandle_MakeFromString(&text, plain + run.start, run.length);
        Menu_SetItemText(&piece, text);
        TextHandle_Release(&text);
    }
}

void DrawRow(SCOREBUG_TEXT_NODE* r)
{
    SCENE_NODE* n = Scene_FindTextByName(g_bug.scene, r->nodeName);
    if (n == nullptr) return;  // a missing node skips its row
    // Read again at each draw, so the shift, squeeze and turn below start from the scene's values
    // and do not pile up.
    Scene_ReadTextAttributes(g_bug.scene, n, &r->field);
    SCENE_TEXT_FIELD& f = r->field;
    f.transform.m[3][2] += 200.0f;
    switch (r->draw) {
    case SCOREBUG_DRAW_FIT_HOME:
    case SCOREBUG_DRAW_FIT_AWAY: {
        const float width = static_cast<float>(TextBox_MeasureHandle(Menu_GetDefaultItemStyle(), r->text));
        // Squeezes wide names along the x axis alone: a width of 56 is scaled by 0.5 to 28, while
        // narrower names keep their size.
        if (width > 28.0f)
            for (int32_t k = 0; k < 4; ++k) f.transform.m[0][k] *= 28.0f / width;
        f.transform.m[3][0] += r->draw == SCOREBUG_DRAW_FIT_HOME ? 1.0f : 3.0f;
        break;
    }
    case SCOREBUG_DRAW_SHOT_CLOCK: {
        // Alpha runs from 0 to 1 in the field and is scaled here, while the colour components
        // already run to 255. Only those components are written back afterwards.
        const uint32_t authored = (static_cast<uint32_t>(f.alpha * 255.0f + 0.5f) << 24) |
                                  (static_cast<uint32_t>(f.red) << 16) | (static_cast<uint32_t>(f.green) << 8) |
                                  static_cast<uint32_t>(f.blue);
        const uint32_t c = EventScoreBug_ShotClockColour(Game_GetShotClock(), authored);
        f.red = static_cast<float>((c >> 16) & 0xFF);
        f.green = static_cast<float>((c >> 8) & 0xFF);
        f.blue = static_cast<float>(c & 0xFF);
        break;
    }
    case SCOREBUG_DRAW_PROMPT: {
        // The cosine flattens the text as it turns. At 0.125 s the angle is 45 degrees, so the
        // height is about 0.71 of full and the text sits about 50 units lower; at 90 degrees it is
        // flat and 170 units down.
        const float c = std::fabs(std::cos(EventScoreBug_PromptAngle(g_bug.promptTime) * 3.14159265f / 180.0f));
        for (int32_t k = 0; k < 4; ++k) f.transform.m[1][k] *= c;
        f.transform.m[3][1] -= (1.0f - c) * 170.0f;
        break;
    }
    case SCOREBUG_DRAW_BOTTOM_BAR:
        // Returns here because the line sets its own texts run by run; going on would also draw
        // the row's unsplit text with its tags.
        return DrawBottomLine(r);
    default:
        break;
    }
    Menu_SetItemText(&f, r->text);
}

void DrawTraining()
{
    for (int32_t k = 0; k < 2; ++k) {
        MODEL_INSTANCE* scene = g_bug.training[k];
        if (scene == nullptr) continue;
        MATRIX4 shift{};
        for (int32_t i = 0; i < 4; ++i) shift.m[i][i] = 1.0f;
        shift.m[3][0] = 420.0f;
        shift.m[3][1] = -333.0f;
        Model_PlaceNodes(scene, &shift);
        Model_Draw(scene);
        // The first scene takes rows 0 to 2 and the second rows 3 and 4, which is why the table's
        // first five rows must keep their places.
        for (int32_t row = k == 0 ? 0 : 3; row < (k == 0 ? 3 : 5); ++row) {
            SCOREBUG_TEXT_NODE* r = &g_rows[row];
            // Filled before the node is looked up because two of these fills also start the
            // highlight and last-seconds timers, which should not depend on the node being there.
            r->fill(r);
            SCENE_NODE* n = Scene_FindTextByName(scene, r->nodeName);
            if (n == nullptr) continue;
            Scene_ReadTextAttributes(scene, n, &r->field);
            Menu_SetItemText(&r->field, r->text);
        }
    }
}

}  // namespace

const EVENT_SCOREBUG_STATE* EventScoreBug_Get() { return &g_bug; }

// Splits the text into plain characters and runs of one colour. The letters a, an opening Y tag,
// b, c, its closing tag and d give the plain text abcd and the runs (0, 1), (1, 2) in yellow and
// (3, 1). Tags do not nest: a closing tag returns to colour 0. Unknown tags stay in the text.
int32_t EventScoreBug_SplitRichText(const char16_t* text, char16_t* plain, int32_t capacity, SCOREBUG_RUN* runs,
                                    int32_t maxRuns)
{
    int32_t length = 0, count = 0;
    uint32_t colour = 0;
    if (capacity <= 0) return 0;
    plain[0] = 0;
    // Stops one short of the capacity to leave room for the terminator; a null text gives an empty
    // result.
    for (const char16_t* c = text; c != nullptr && *c != 0 && length < capacity - 1; ++c) {
        if (c[0] == u'<') {
            const int32_t closing = c[1] == u'/' ? 1 : 0;
            const char16_t letter = c[1 + closing];
            const uint32_t tagColour = letter == u'Y' ? 0xFFFFFF00u : letter == u'R' ? 0xFFFF0000u : letter == u'G' ? 0xFF00FF00u : 0u;
            // Requires a character after the letter so that stepping over the tag cannot pass the
            // end of the string.
            if (tagColour != 0 && c[2 + closing] != 0) {
                colour = closing ? 0u : tagColour;
                c += 2 + closing;
                continue;
            }
        }
        // When the run array is full, text of a new colour joins the last run, so it loses its
        // colour but not its characters.
        if (count == 0 || (runs[count - 1].colour != colour && count < maxRuns)) {
            if (count >= maxRuns) return count;
            runs[count++] = SCOREBUG_RUN{length, 0, colour};
        }
        plain[length++] = *c;
        ++runs[count - 1].length;
    }
    plain[length] = 0;
    return count;
}

const SCOREBUG_TEXT_NODE* EventScoreBug_GetRow(int32_t row) { return row >= 0 && row < SCOREBUG_ROWS ? &g_rows[row] : nullptr; }

uint32_t EventScoreBug_PeriodText(int32_t period, int32_t gameEnded, int32_t gameOver, float clock, int32_t* number)
{
    *number = 0;
    if (gameOver && clock == 0.0f && period >= 5) return 0x69E0EF97u;
    int32_t p = period;
    // Once a period has ended the count is taken one back, except in period 1: period 3 with the
    // ended flag at 1 shows the text of period 2.
    if (p != 1 && gameEnded == 1) --p;
    static const uint32_t kPeriods[6] = {0x280E9957u, 0x9A6C4AF9u, 0x1FEEE825u, 0x0811F303u, 0x2EB5F1D1u, 0x5123A891u};
    if (p <= 0) return kPeriods[0];
    // Period 5 has a text of its own, so the numbered form starts at period 6 with 2; period 7
    // gives 3.
    if (p <= 5) return kPeriods[p];
    *number = p - 4;
    return 0x852F083Du;
}

// From 60 s on it returns minutes and seconds, so 125.7 gives 2 and 5. Below that it returns
// seconds and tenths, rounded up; the small amount taken off keeps a product a hair above a whole
// tenth from reading one tenth too high.
uint32_t EventScoreBug_GameClockText(float clock, int32_t* first, int32_t* second)
{
    if (clock >= 60.0f) {
        const int32_t t = static_cast<int32_t>(clock);
        *first = t / 60;
        *second = t % 60;
        return 0xDCEB4E7Du;
    }
    // Up to the next tenth: 59.95 s reads 60.0.
    const int32_t tenths = static_cast<int32_t>(std::ceil(clock * 10.0f - 1e-3f));
    *first = tenths / 10;
    *second = tenths % 10;
    return 0xA1E40C9Fu;
}

uint32_t EventScoreBug_ShotClockColour(float shotClock, uint32_t authored)
{
    // Above 5 s the text is white with the authored alpha; from 5.0 down the scene's own colour
    // shows.
    return shotClock > 5.0f ? (authored & 0xFF000000u) | 0x00FFFFFFu : authored;
}

float EventScoreBug_ClockShift(float clock)
{
    // Rounds as the clock text does, so the bones move with the digits: 9.95 s reads 10.0 and
    // already takes the two-digit shift of 6.
    const float tenths = std::ceil(clock * 10.0f - 1e-3f) / 10.0f;
    if (static_cast<int32_t>(tenths) <= 9) return 2.0f;
    if (clock < 60.0f) return 6.0f;
    if (clock < 600.0f) return -3.0f;
    return 0.0f;
}

float EventScoreBug_PromptAngle(float t)
{
    // Turns from 90 degrees at 0 to 0 degrees at 0.25, then back to 90 between 4.25 and 4.5. Later
    // times stay at 90, where the prompt is flat.
    if (t < 0.25f) return 90.0f - 360.0f * (t < 0.0f ? 0.0f : t);
    if (t <= kPromptShown) return 0.0f;
    float left = kPromptNext - t;
    left = left < 0.0f ? 0.0f : left > 0.25f ? 0.25f : left;
    return 90.0f - 360.0f * left;
}

float EventScoreBug_ScrollOffset(float width, float duration, float position)
{
    if (width <= 170.0f) return 0.0f;
    const float e = width - 165.0f;
    // The line rests at one end until a, crosses in 0.0125 s per unit and rests again from b, 2 s
    // before the end. Width 245 with duration 4 gives a = 1 and b = 2, so the offset is -40 at
    // 1.0, 0 at 1.5 and 40 at 2.0. The width test above keeps b - a above zero.
    const float a = duration - 2.0f - 0.0125f * e, b = duration - 2.0f;
    const float t = position < a ? a : position > b ? b : position;
    return -e / 2.0f + e * (t - a) / (b - a);
}

int32_t EventScoreBug_Init()
{
    ReleaseTexts();
    // Resets the suppression count and the latches too, so nothing carries over from the previous
    // game. `active` stays 0 until the end, which keeps Update and Draw idle if the scene is not
    // found.
    g_bug = EVENT_SCOREBUG_STATE{};
    StatMsg_Init();
    const GAME_SETTINGS* s = Settings();
    const uint32_t name = s->gameType == 7 && s->subType == 3                          ? SCOREBUG_SHOOTOUT_SCENE
                          : s->gameType == 7 && (s->subType == 4 || s->subType == 5) ? SCOREBUG_DUNK_SCENE
                                                                                      : SCOREBUG_SCENE;
    g_bug.scene = FindScene(name);
    g_bug.background = FindScene(SCOREBUG_BACKGROUND_SCENE);
    g_bug.slideTime = kHiddenTime;
    if (g_bug.scene == nullptr) return 0;  // without its scene the score bug stays out of the game
    for (int32_t row = SCOREBUG_FIRST_SCENE_ROW; row < SCOREBUG_ROWS; ++row) {
        SCENE_NODE* n = Scene_FindTextByName(g_bug.scene, g_rows[row].nodeName);
        if (n != nullptr) Scene_ReadTextAttributes(g_bug.scene, n, &g_rows[row].field);
    }
    SetUpView();
    if (s->gameType == 8)
        for (int32_t k = 0; k < 2; ++k) g_bug.training[k] = FindScene(SCOREBUG_TRAINING_SCENES[k]);
    PlayerHeads_Start();
    // The dunk contest's own overlay is started, run and drawn by the game with the contest.
    if (IsDunkContest())
        for (NAME_HASH m : kDunkImageMaterials) SwitchOff(m);
    if (IsFranchise()) SwitchOff(kFranchiseOffMaterial);
    g_bug.active = 1;
    return 1;
}

void EventScoreBug_Shutdown()
{
    // The scene pointers stay in g_bug after this; clearing `active` is what keeps Update and Draw
    // from using them.
    PlayerHeads_Stop();
    g_bug.active = 0;
    StatMsg_Clear();
    ReleaseTexts();
}

void EventScoreBug_Update(float dt)
{
    if (!g_bug.active) return;
    PlayerHeads_Update(dt);
    if (IsDunkContest()) PromptRules(dt);
    if (Settings()->gameType == 8) TrainingRules(dt);
    if (HideRule()) g_bug.shown = 0;
    StatMsg_Update(dt);
    const int32_t phase = Game_GetPhase();
    if (phase >= 1 && phase <= 3) g_bug.shown = 0;
    // Slide runs before Pose because Pose takes the time it has just set. A shootout ignores the
    // slide and stands at the pose for its shooter count.
    Slide(dt);
    Pose(IsShootout() ? CountPose() : g_bug.slideTime);
    if (g_bug.background != nullptr) {
        g_bug.backgroundTime += dt;
        if (g_bug.backgroundTime > kBackgroundLoop) g_bug.backgroundTime = 0.0f;
        Model_SetTime(g_bug.background, g_bug.backgroundTime);
        ShiftNodes(g_bug.background, 1000.0f);
    }
}

void EventScoreBug_Draw()
{
    if (!g_bug.active || InstantReplay_IsActive2() || HighlightReel_IsShowing()) return;
    // The current view is kept and put back at the end, so what is drawn afterwards still has its
    // own camera. The early return above comes before the view is touched.
    CAMERA_VIEW saved;
    View_GetCurrent(&saved);
    View_Apply(&g_bug.view);
    if (Settings()->gameType == 8 && Game_IsPaused() == 0) DrawTraining();
    PlayerHeads_Draw();
    StatMsg_MarkAllShown();
    if (EventScoreBug_IsShown()) {
        SetNodeHidden(g_bug.scene, SCOREBUG_MASK_NODE, true);
        SetNodeHidden(g_bug.scene, SCOREBUG_BLACK_NODE, true);
        // The knockout display draws its model at the pose for the player count, then returns to
        // the slide's pose, because DrawRow reads the text places from the scene as it stands.
        if (IsFreeForAll()) Pose(CountPose());
        Model_Draw(g_bug.scene);
        if (IsFreeForAll()) Pose(g_bug.slideTime);
        if (g_bug.background != nullptr) Model_Draw(g_bug.background);
        const int32_t column = StatMsg_GetActiveColumn();
        for (int32_t row = SCOREBUG_FIRST_SCENE_ROW; row < SCOREBUG_ROWS; ++row) {
            SCOREBUG_TEXT_NODE* r = &g_rows[row];
            r->fill(r);
            if (row == SCOREBUG_ROW_BOTTOM_1) {
                // The mask, hidden while the models were drawn, comes back once the loop reaches
                // the bottom lines. This runs before the skip below, so it also happens while
                // sliding out.
                SetNodeHidden(g_bug.scene, SCOREBUG_MASK_NODE, false);
                if (g_bug.slide == SCOREBUG_SLIDING_OUT) continue;
            }
            if (row == SCOREBUG_ROW_BOTTOM_2 && g_bug.slide < SCOREBUG_EXPANDED) continue;
            g_bug.scrollPosition = 0.0f;
            if (g_bug.slide == SCOREBUG_SHOWN || (g_bug.slide == SCOREBUG_EXPANDED && row == SCOREBUG_ROW_BOTTOM_2))
                g_bug.scrollPosition = StatMsg_GetCurrentTimer(column);
            DrawRow(r);
        }
    }
    View_Apply(&saved);
}

void EventScoreBug_Show() { g_bug.shown = 1; }
void EventScoreBug_Hide() { g_bug.shown = 0; }

int32_t EventScoreBug_IsShown()
{
    // `shown` is the request; an open in-game menu or a pending suppression hides the display
    // without clearing it, so it returns when they end.
    return g_bug.active && g_bug.shown && !GameQuery_IsInGameMenuOpen() && g_bug.suppress == 0 ? 1 : 0;
}

void ScoreBug_Suppress()
{
    // Suppressions are counted, so callers may overlap: after two calls it takes two
    // ScoreBug_Unsuppress calls before the display can return.
    ++g_bug.suppress;
    CoachClipboard_CloseAll();
}

void ScoreBug_Unsuppress()
{
    // An unmatched call is ignored; a negative count would keep the display hidden, since
    // EventScoreBug_IsShown tests for exactly 0.
    if (g_bug.suppress > 0) --g_bug.suppress;
}

void ScoreBug_Expand()
{
    // From hidden or sliding out the bar comes in anew from 1.3, and the current message is given
    // 1 s more. Otherwise the expansion starts from 1.5, even if one is already running.
    if (g_bug.slide == SCOREBUG_HIDDEN || g_bug.slide == SCOREBUG_SLIDING_OUT) {
        g_bug.slide = SCOREBUG_SLIDING_IN;
        g_bug.slideTime = kHiddenTime;
        StatMsg_ExtendCurrent(StatMsg_GetActiveColumn(), 1.0f);
    } else {
        g_bug.slide = SCOREBUG_EXPANDED;
        g_bug.slideTime = kShownTime;
    }
}

void ScoreBug_Collapse()
{
    // Ignored when hidden or already sliding out, so repeated calls do not restart the slide. From
    // any other state the time jumps straight to 2.25, where the way out begins.
    if (g_bug.slide == SCOREBUG_HIDDEN || g_bug.slide == SCOREBUG_SLIDING_OUT) return;
    g_bug.slide = SCOREBUG_SLIDING_OUT;
    g_bug.slideTime = kExpandedEnd;
}
