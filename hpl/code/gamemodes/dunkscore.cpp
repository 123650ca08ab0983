/*
 * Builds the score of one dunk in a single file-wide record that the setters fill while the dunk
 * runs. Gather, finish, prop and timing calls store their inputs and refresh the part score they
 * affect, while fault calls raise small counters packed into the flags word. The final computation
 * redoes every part from the stored inputs, adds the three part scores and scales the sum by the
 * multiplier. Nothing here starts a new record except a reset, which one game type triggers at
 * each gather.
 */
#include "hpl/code/gamemodes/dunkscore.h"

#include <cmath>

#include "basketball/code/ai/aigeom.h"
#include "common/code/menus/menuresources.h"
#include "hpl/code/overlay/dunkoverlay.h"
#include "core/random.h"
#include "core/maths.h"

namespace {

// The judges' weights and curves, tuned program-wide.
struct DUNK_SCORE_TUNING {
    RESPONSE_CURVE gatherCurve;  // difficulty per gather factor (harder rows are smaller)
    RESPONSE_CURVE finishCurve;
    RESPONSE_RAMP propValueRamp;
    RESPONSE_RAMP clearanceRamp;
    RESPONSE_RAMP timingRamp;  // multiplier of a release outside the window by its distance
    // Taken off once when the flag is set; the values below are points per counted fault or
    // repeat.
    float retryPenalty;
    float forcedFinish, tossFault, propHit, backboardHit;
    float repeatedGather, repeatedFinish, repeatedProp;
};

// Filled by position, so the rows must keep the order of the struct's fields.
const DUNK_SCORE_TUNING g_tuning = {
    {0.5f, 0.7f, 1.0f, 8.0f, 6.8f, 6.5f},
    {0.4f, 0.7f, 1.0f, 11.0f, 9.2f, 8.5f},
    {0.0f, 1.0f, 4.0f, 8.0f},
    {0.0f, 1.0f, 1.0f, 4.0f},
    {0.0f, 1.0f, 0.5f, 0.1f},
    8.0f,
    3.0f, 3.0f, 6.0f, 5.0f,
    1.0f, 3.0f, 4.0f,
};

DUNK_RESULT g_result;

// Halves go away from zero on both sides: 2.5 gives 3 and -2.5 gives -3.
int32_t RoundAway(float x) { return static_cast<int32_t>(x < 0.0f ? -std::floor(-x + 0.5f) : std::floor(x + 0.5f)); }

void Difficulty()
{
    const float v = AI_EvalCurve(&g_tuning.gatherCurve, g_result.gatherFactor) *
                    AI_EvalCurve(&g_tuning.finishCurve, g_result.finishFactor);
    int32_t d = Math_ClampInt(RoundAway(v), 0, 90);
    // Added after the clamp, so a dunk already at 90 still gains the full 10 and reaches 100.
    if (g_result.flags & DUNK_RESULT_TOSS_BONUS) d += 10;
    g_result.difficultyScore = static_cast<int8_t>(d);
}

void Prop()
{
    // Without the cleared bit the stored value and clearance count for nothing.
    if ((g_result.code & DUNK_CODE_PROP_CLEARED) == 0) {
        g_result.propScore = 0;
        return;
    }
    const float v = AI_EvalRamp(&g_tuning.propValueRamp, g_result.propValue) *
                    AI_EvalRamp(&g_tuning.clearanceRamp, g_result.clearance);
    g_result.propScore = static_cast<int8_t>(Math_ClampInt(RoundAway(v), 0, 20));
}

void Execution()
{
    const DUNK_RESULT* r = &g_result;
    // The base is drawn anew on each call, so the execution score can change even when no fault
    // was added; the draw made in the final computation is the one that counts. From a base of 18,
    // two prop hits at 6 each leave 6.
    float e = 5.0f * Rand_GlobalNextFloat() + 15.0f;
    if (r->flags & DUNK_RESULT_RETRY_PENALTY) e -= g_tuning.retryPenalty;
    e -= g_tuning.forcedFinish * DunkScore_GetCount(r, DUNK_COUNT_FORCED_FINISH);
    e -= g_tuning.tossFault * DunkScore_GetCount(r, DUNK_COUNT_TOSS_FAULT);
    e -= g_tuning.propHit * DunkScore_GetCount(r, DUNK_COUNT_PROP_HIT);
    e -= g_tuning.backboardHit * DunkScore_GetCount(r, DUNK_COUNT_BACKBOARD_HIT);
    e -= g_tuning.repeatedGather * DunkScore_GetCount(r, DUNK_COUNT_REPEATED_GATHER);
    e -= g_tuning.repeatedFinish * DunkScore_GetCount(r, DUNK_COUNT_REPEATED_FINISH);
    e -= g_tuning.repeatedProp * DunkScore_GetCount(r, DUNK_COUNT_REPEATED_PROP);
    g_result.executionScore = static_cast<int8_t>(Math_ClampInt(RoundAway(e), -20, 20));
}

void Multiplier()
{
    float m = 1.0f;
    if ((g_result.flags & DUNK_RESULT_MADE) == 0) m = AI_EvalRamp(&g_tuning.timingRamp, std::fabs(g_result.timingOffset));
    // The cap also holds for a made dunk, whose multiplier would otherwise stay 1.
    if ((g_result.flags & DUNK_RESULT_CAPPED) && m > 0.7f) m = 0.7f;
    g_result.multiplier = m;
}

void Step(uint32_t field)
{
    const uint32_t shift = field >> 8, mask = (1u << (field & 0xFFu)) - 1u;
    // The mask keeps a carry from spilling into the neighbouring counter, so a 3-bit field goes
    // from 7 back to 0.
    const uint32_t count = ((g_result.flags >> shift) + 1u) & mask;
    g_result.flags = (g_result.flags & ~(mask << shift)) | (count << shift);
    Execution();
}

}  // namespace

int32_t DunkScore_GetCount(const DUNK_RESULT* r, uint32_t field)
{
    // The field's low byte is its width and the rest its shift: (8 << 8) | 3 reads bits 8 to 10.
    return static_cast<int32_t>((r->flags >> (field >> 8)) & ((1u << (field & 0xFFu)) - 1u));
}

void DunkScore_Reset() { g_result = DUNK_RESULT{}; }

void DunkScore_SetGather(int32_t kind, int32_t dunkId, float factor)
{
    if (GameType_Is7Sub5()) DunkScore_Reset();
    // Clears and rewrites only the low 13 bits, leaving the finish and prop parts of the code
    // alone.
    g_result.code = (g_result.code & ~0x1FFFu) | (static_cast<uint32_t>(kind) & 0x1Fu) |
                    ((static_cast<uint32_t>(dunkId) & 0xFFu) << 5);
    g_result.gatherFactor = factor;
}

void DunkScore_SetFinish(int32_t kind, int32_t dunkId, float factor, float distance)
{
    g_result.code = (g_result.code & ~(0x1FFFu << 13)) | ((static_cast<uint32_t>(kind) & 0x1Fu) << 13) |
                    ((static_cast<uint32_t>(dunkId) & 0xFFu) << 18);
    g_result.finishFactor = factor;
    g_result.finishDistance = distance;
    // Multiplies in the stored gather factor, so the gather must be set first for this interim
    // score to be right.
    Difficulty();
    DunkOverlay_SetFinishKind(kind);
}

void DunkScore_SetProp(int32_t propKind, float propValue, float clearance)
{
    // Bits 26 to 30 take the kind; the cleared bit above them is what lets the prop score at all.
    g_result.code = (g_result.code & ~(0x1Fu << 26)) | ((static_cast<uint32_t>(propKind) & 0x1Fu) << 26) |
                    DUNK_CODE_PROP_CLEARED;
    g_result.propValue = propValue;
    g_result.clearance = clearance;
    Prop();
}

void DunkScore_SetTiming(int32_t made, float offset)
{
    g_result.flags = made ? (g_result.flags | DUNK_RESULT_MADE) : (g_result.flags & ~DUNK_RESULT_MADE);
    g_result.timingOffset = offset;
    Multiplier();
}

void DunkScore_AddForcedFinish() { Step(DUNK_COUNT_FORCED_FINISH); }
void DunkScore_AddTossFault() { Step(DUNK_COUNT_TOSS_FAULT); }
void DunkScore_AddPropHit() { Step(DUNK_COUNT_PROP_HIT); }
void DunkScore_AddBackboardHit() { Step(DUNK_COUNT_BACKBOARD_HIT); }
// A zero argument leaves the record untouched, without a new execution draw.
void DunkScore_AddRepeatedGather(int32_t same) { if (same) Step(DUNK_COUNT_REPEATED_GATHER); }
void DunkScore_AddRepeatedFinish(int32_t same) { if (same) Step(DUNK_COUNT_REPEATED_FINISH); }
void DunkScore_AddRepeatedProp(int32_t same) { if (same) Step(DUNK_COUNT_REPEATED_PROP); }

void DunkScore_SetTossBonus()
{
    g_result.flags |= DUNK_RESULT_TOSS_BONUS;
    Difficulty();
}

void DunkScore_SetRetryPenalty()
{
    g_result.flags |= DUNK_RESULT_RETRY_PENALTY;
    Execution();
}

// Only marks the record; the multiplier changes when timing is next set or the total is computed.
void DunkScore_CapMultiplier() { g_result.flags |= DUNK_RESULT_CAPPED; }

int32_t DunkScore_Compute()
{
    Difficulty();
    Prop();
    Execution();
    Multiplier();
    const float sum = static_cast<float>(g_result.difficultyScore + g_result.propScore + g_result.executionScore);
    // The cast drops the fraction: parts summing to 85 at 0.7 give 59.
    const int32_t total = static_cast<int32_t>(sum * g_result.multiplier);
    g_result.totalScore = static_cast<int8_t>(Math_ClampInt(total, 0, 100));
    g_result.flags |= DUNK_RESULT_JUDGED;
    // Can lie outside 0 to 100, unlike the stored total: a sum of 140 at multiplier 1 returns 140
    // but stores 100.
    return total;
}

int32_t DunkScore_GetTotal() { return g_result.totalScore; }

// Points at the live record, which the next reset clears, so a result to be kept must be copied.
DUNK_RESULT* DunkScore_Get() { return &g_result; }
