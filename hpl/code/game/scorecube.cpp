#include "hpl/code/game/scorecube.h"

#include <cmath>

namespace {

SCORECUBE_STATE g_cube;

constexpr int32_t kLargest[5] = {0, 9, 99, 999, 9999};

SCORECUBE_LAYOUT Layout(int32_t count, int32_t first)
{
    SCORECUBE_LAYOUT layout = {count, {0, 0, 0, 0}};
    for (int32_t i = 0; i < count; ++i) layout.positions[i] = first + i;
    return layout;
}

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

int32_t ScoreCube_BindMaterial(MATERIAL* material, uint32_t digitParamHash)
{
    EnsureList();
    if (material == nullptr || !Material_LinkParam(material, &g_cube.digitParams, digitParamHash)) return 0;
    g_cube.bound = 1;
    return 1;
}

void ScoreCube_Unbind()
{
    EnsureList();
    if (!g_cube.bound) return;
    ParamLink_DetachAll(&g_cube.digitParams);
    g_cube.bound = 0;
}

void ScoreCube_SetNumber(int32_t value, float* digits, const SCORECUBE_LAYOUT* layout, int32_t blank)
{
    const int32_t n = layout->count < 1 ? 1 : layout->count > 4 ? 4 : layout->count;
    // Negative values (a count run below zero) show as zero.
    int32_t v = value < 0 ? 0 : value > kLargest[n] ? kLargest[n] : value;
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
    const int32_t s = whole > 0.0f ? (whole < 1e8f ? static_cast<int32_t>(whole) : 99999999) : 0;
    ScoreCube_SetNumber(s + 40 * (s / 60), digits, layout, 0);
}

void ScoreCube_Fill(const SCORECUBE_SNAPSHOT* snapshot)
{
    float* d = ScoreCube_Get()->digits;
    for (int32_t i = 0; i < 2 * SCORECUBE_PLAYERS; ++i) {
        const SCORECUBE_PLAYER& p = i < SCORECUBE_PLAYERS ? snapshot->home[i] : snapshot->away[i - SCORECUBE_PLAYERS];
        SCORECUBE_LAYOUT jersey = Layout(2, 2 * i);
        SCORECUBE_LAYOUT c = Layout(1, 20 + i);
        SCORECUBE_LAYOUT dd = Layout(2, 30 + 2 * i);
        ScoreCube_SetNumber(p.jersey, d, &jersey, 0);
        ScoreCube_SetNumber(p.valueC, d, &c, 0);
        ScoreCube_SetNumber(p.valueD, d, &dd, 0);
    }
    const int32_t blank = snapshot->blank;
    const SCORECUBE_LAYOUT homeA = Layout(2, 50), awayA = Layout(2, 52), period = Layout(1, 54), clock = Layout(4, 55);
    const SCORECUBE_LAYOUT homePoints = Layout(3, 59), awayPoints = Layout(3, 62), homeB = Layout(1, 65),
                           awayB = Layout(1, 66);
    ScoreCube_SetNumber(snapshot->homeValueA, d, &homeA, blank);
    ScoreCube_SetNumber(snapshot->awayValueA, d, &awayA, blank);
    ScoreCube_SetNumber(snapshot->period > 4 ? 4 : snapshot->period, d, &period, blank);
    ScoreCube_SetClock(d, &clock, snapshot->clock);
    ScoreCube_SetNumber(snapshot->homePoints, d, &homePoints, blank);
    ScoreCube_SetNumber(snapshot->awayPoints, d, &awayPoints, blank);
    ScoreCube_SetNumber(snapshot->homeValueB, d, &homeB, blank);
    ScoreCube_SetNumber(snapshot->awayValueB, d, &awayB, blank);
    if (g_cube.digitParams.next != &g_cube.digitParams) ParamList_SetFloats(&g_cube.digitParams, d, SCORECUBE_DIGITS);
}
