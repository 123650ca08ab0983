/*
 * Turns the state of the running game into digits on the hanging cube and records the same data
 * for replay. Binding links the materials' digit parameters into one shared list and registers the
 * replay track. An update then takes a snapshot, spreads it over the digit array, pushes that
 * array through the list and writes the snapshot to the track. One cube record and one track hold
 * all the state, so a new bind first drops the previous one, and updates do nothing while unbound.
 */
#include "hpl/code/game/scorecube.h"
#include "common/code/shell/gamequeries.h"

#include <cmath>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/gameplay.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/gamestats.h"
#include "basketball/code/teamgame.h"
#include "gfx/device.h"
#include "basketball/code/violations.h"
#include "basketball/code/warmup.h"
#include "common/code/roster/playername.h"
#include "common/code/replay/replayrecorder.h"
#include "core/heap.h"
#include "gfx/model.h"
#include "hpl/code/gamemodes/dunkcontest.h"
#include "zqresource/resource.h"

namespace {

SCORECUBE_STATE g_cube;
REPLAY_STREAM g_track;  // the cube's replay track, registered while bound

// Indexed by digit count. Entry 0 is never reached from ScoreCube_SetNumber, which raises the
// count to at least 1.
constexpr int32_t kLargest[5] = {0, 9, 99, 999, 9999};

SCORECUBE_LAYOUT Layout(int32_t count, int32_t first)
{
    SCORECUBE_LAYOUT layout = {count, {0, 0, 0, 0}};
    for (int32_t i = 0; i < count; ++i) layout.positions[i] = first + i;
    return layout;
}

// The zeroed static has a null next, which marks a head not yet initialised; an initialised empty
// head links to itself. Entry points that touch the list call this first, so no start-up order is
// needed.
void EnsureList()
{
    if (g_cube.digitParams.next == nullptr) ParamList_Init(&g_cube.digitParams);
}

}  // namespace

SCORECUBE_STATE* ScoreCube_Get()
{
    EnsureList();
    return &g_cube;
}

PARAM_LINK_LIST* ParamLinkList_Init(PARAM_LINK_LIST* list, ZQHEAPINTERFACE* heap)
{
    ParamList_Init(&list->head);
    list->heap = heap;
    return list;
}

void ParamLinkList_DetachAll(PARAM_LINK_LIST* list)
{
    if (list != nullptr) ParamLink_DetachAll(&list->head);
}

void ParamLinkList_Destroy(PARAM_LINK_LIST* list, uint32_t flags)
{
    if (list == nullptr) return;
    // Detach comes before the free because the head lives inside the list object.
    ParamLinkList_DetachAll(list);
    if ((flags & 1u) != 0 && list->heap != nullptr) list->heap->Free(list, u"scorecube", __LINE__);
}

int32_t ScoreCube_BindMaterial(MATERIAL* material, uint32_t digitParamHash)
{
    EnsureList();
    if (material == nullptr) return 0;
    MATERIAL_PARAM_HANDLE param = Material_FindParam(material, digitParamHash);
    // Without a link the material is left alone: the digit texture is bound only after this
    // succeeds. A missing texture, in contrast, still counts as success.
    if (param.record == nullptr || !Material_LinkParam(material, &g_cube.digitParams, digitParamHash)) return 0;
    auto* texture = static_cast<TEXTURE_RECORD*>(
        Resource_Query(Resource_GetGlobal(), 0,
                       RESOURCE_KEY{RESOURCE_CLASS_DRAM, 0, SCORECUBE_DIGIT_TEXTURE, SCORECUBE_TEXTURE_TYPE, nullptr, 0}));
    if (texture != nullptr) Material_BindTexture(material, texture, SCORECUBE_DIGIT_SLOT);
    return 1;
}

void ScoreCube_Bind(MODEL_INSTANCE* model)
{
    EnsureList();
    // The old track must be unregistered and the old parameters detached before g_track is reset
    // below and registered again.
    ScoreCube_Unbind();
    g_cube.bound = 0;
    if (model != nullptr) {
        // No material count is asked for; the first null material ends the walk.
        for (uint32_t i = 0;; ++i) {
            auto* material = static_cast<MATERIAL*>(Model_GetMaterialAt(model, i));
            if (material == nullptr) break;
            ScoreCube_BindMaterial(material, SCORECUBE_DIGIT_PARAM);
        }
    }
    g_track = REPLAY_STREAM{};
    g_track.id = SCORECUBE_TRACK_ID;
    ReplayStream_Register(&g_track, 0);
    g_cube.bound = 1;
}

void ScoreCube_Unbind()
{
    EnsureList();
    if (!g_cube.bound) return;
    ReplayStream_Unregister(&g_track);
    ParamLink_DetachAll(&g_cube.digitParams);
    g_cube.bound = 0;
}

void ScoreCube_SetNumber(int32_t value, float* digits, const SCORECUBE_LAYOUT* layout, int32_t blank)
{
    const int32_t n = layout->count < 1 ? 1 : layout->count > 4 ? 4 : layout->count;
    // Negative values (a count run below zero) show as zero.
    int32_t v = value < 0 ? 0 : value > kLargest[n] ? kLargest[n] : value;
    // Runs from the units leftwards, taking one decimal digit per step. Once v reaches 0 the
    // remaining places are leading ones and go blank, while a zero inside the number still shows:
    // 105 over three places gives 1, 0, 5, and 7 gives blank, blank, 7.
    for (int32_t i = n - 1; i >= 0; --i) {
        const int32_t position = layout->positions[i];
        if (position < 0 || position >= SCORECUBE_DIGITS) continue;
        const bool units = i == n - 1;
        if (v != 0) {
            digits[position] = static_cast<float>(v % 10);
        } else {
            digits[position] = units && !blank ? 0.0f : static_cast<float>(SCORECUBE_BLANK);
        }
        v /= 10;
    }
}

void ScoreCube_SetClock(float* digits, const SCORECUBE_LAYOUT* layout, float seconds)
{
    // A clock past zero (or not a number) shows zero, never negative digits.
    const float whole = std::floor(seconds);
    // The comparison is false for NaN, which therefore gives 0. The upper bound keeps the cast
    // within int32_t and leaves room for the sum below.
    const int32_t s = whole > 0.0f ? (whole < 1e8f ? static_cast<int32_t>(whole) : 99999999) : 0;
    // Each full minute adds 40, so 60 seconds become 100 and the decimal digits read as minutes
    // and seconds. 125 seconds give 125 + 80 = 205, shown as blank, 2, 0, 5. The result is capped
    // at 9999.
    ScoreCube_SetNumber(s + 40 * (s / 60), digits, layout, 0);
}

void ScoreCube_Fill(const SCORECUBE_SNAPSHOT* snapshot)
{
    float* d = ScoreCube_Get()->digits;
    // Home players take indices 0 to 4 and away players 5 to 9. Jerseys fill positions 0 to 19,
    // valueC 20 to 29 and valueD 30 to 49. The third away player has index 7, so the places are 14
    // and 15, 27, and 44 and 45.
    for (int32_t i = 0; i < 2 * SCORECUBE_PLAYERS; ++i) {
        const SCORECUBE_PLAYER& p = i < SCORECUBE_PLAYERS ? snapshot->home[i] : snapshot->away[i - SCORECUBE_PLAYERS];
        SCORECUBE_LAYOUT jersey = Layout(2, 2 * i);
        SCORECUBE_LAYOUT c = Layout(1, 20 + i);
        SCORECUBE_LAYOUT dd = Layout(2, 30 + 2 * i);
        ScoreCube_SetNumber(p.jersey, d, &jersey, 0);
        ScoreCube_SetNumber(p.valueC, d, &c, 0);
        ScoreCube_SetNumber(p.valueD, d, &dd, 0);
    }
    // The flag affects only the team fields and the period; player values and the clock show their
    // zeros regardless.
    const int32_t blank = snapshot->blank;
    const SCORECUBE_LAYOUT homeA = Layout(2, 50), awayA = Layout(2, 52), period = Layout(1, 54), clock = Layout(4, 55);
    const SCORECUBE_LAYOUT homePoints = Layout(3, 59), awayPoints = Layout(3, 62), homeB = Layout(1, 65),
                           awayB = Layout(1, 66);
    ScoreCube_SetNumber(snapshot->homeValueA, d, &homeA, blank);
    ScoreCube_SetNumber(snapshot->awayValueA, d, &awayA, blank);
    // The cap is needed here because a single digit would let 5 to 9 through.
    ScoreCube_SetNumber(snapshot->period > 4 ? 4 : snapshot->period, d, &period, blank);
    ScoreCube_SetClock(d, &clock, snapshot->clock);
    ScoreCube_SetNumber(snapshot->homePoints, d, &homePoints, blank);
    ScoreCube_SetNumber(snapshot->awayPoints, d, &awayPoints, blank);
    ScoreCube_SetNumber(snapshot->homeValueB, d, &homeB, blank);
    ScoreCube_SetNumber(snapshot->awayValueB, d, &awayB, blank);
    // A head that links to itself has no materials to feed, so the push is skipped.
    if (g_cube.digitParams.next != &g_cube.digitParams) ParamList_SetFloatsArray(&g_cube.digitParams, 0, SCORECUBE_DIGITS, d, 1);
}

namespace {

void TakeSide(const TEAM_AI_RECORD* side, SCORECUBE_PLAYER* out)
{
    const int32_t count = Game_GetPlayersPerSide();
    const COURT_ACTOR* a = side != nullptr ? side->onCourt : nullptr;
    // Stops at the side's player count, the array size or the end of the chain, whichever comes
    // first. An actor without a roster player still uses up its slot, which keeps the zeros set by
    // ScoreCube_TakeSnapshot.
    for (int32_t i = 0; i < count && i < SCORECUBE_PLAYERS && a != nullptr; ++i, a = Actor_NextSameSide(a)) {
        const PLAYER_RECORD* player = Actor_GetRosterPlayer(a);
        if (player == nullptr) continue;
        out[i].jersey = PlayerName_GetJersey(player);
        if (const GAME_STAT_RECORD* stats = Player_GetGameStats(player)) {
            out[i].valueC = stats->defence[0][STAT_DEFENCE_FOULS];
            out[i].valueD = stats->rows[0][STAT_LINE_POINTS];
        }
    }
}

}  // namespace

void ScoreCube_TakeSnapshot(SCORECUBE_SNAPSHOT* out)
{
    *out = SCORECUBE_SNAPSHOT{};
    // In this mode the total goes out through homePoints, and only in the scoring state. Otherwise
    // the blank flag hides the zeros, so a total of 0 while scoring still shows as 0.
    if (GameType_Is7Sub4Or5()) {
        const int32_t scoring = DunkContest_GetState() == SCORECUBE_CONTEST_SCORING;
        out->homePoints = scoring ? DunkContest_GetCurrentTotal() : 0;
        out->blank = scoring ? 0 : 1;
    } else {
        out->homePoints = Game_GetHomePoints();
        out->awayPoints = Game_GetAwayPoints();
        const TEAM_GAME_STATE* home = TeamGame_GetHome();
        const TEAM_GAME_STATE* away = TeamGame_GetAway();
        // Team fouls of the period, and the timeouts left (full and twenty-second).
        out->homeValueA = home != nullptr ? home->teamFouls : 0;
        out->awayValueA = away != nullptr ? away->teamFouls : 0;
        out->homeValueB = home != nullptr ? Stat_SumParts(home, 0) : 0;
        out->awayValueB = away != nullptr ? Stat_SumParts(away, 0) : 0;
        const int32_t period = Game_GetPeriod();
        out->period = period > 4 ? 4 : period;
        out->clock = Game_GetGameClock();
        out->blank = 0;
    }
    TakeSide(TeamAI_GetHomeRecord(), out->home);
    TakeSide(TeamAI_GetAwayRecord(), out->away);
}

void ScoreCube_Update()
{
    if (!g_cube.bound) return;
    SCORECUBE_SNAPSHOT snapshot;
    ScoreCube_TakeSnapshot(&snapshot);
    // The digits are only drawn: a run that draws no pictures records the snapshot alone.
    if (Gfx_ArePicturesDrawn()) ScoreCube_Fill(&snapshot);
    // Written on every bound update, drawn or not, so the recording does not depend on rendering.
    Replay_WriteSample(&g_track, &snapshot, sizeof(snapshot));
}

// Only stores function pointers, so running it again is harmless.
void ScoreCube_InstallQueries()
{
    GAME_QUERIES* q = GameQuery_Get();
    q->scoreCubeBind = ScoreCube_Bind;
    q->scoreCubeUnbind = ScoreCube_Unbind;
    q->scoreCubeUpdate = ScoreCube_Update;
}

namespace {

// Filled as soon as the module is in the program; the start-up fills it again in its order.
const bool kKitQueries = (ScoreCube_InstallQueries(), true);

}  // namespace
