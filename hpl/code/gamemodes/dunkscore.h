// The score record of one dunk: the packed code of its parts, the fault counters its events raise,
// the values that rate its difficulty and the part scores and total the judges give. The dunk move
// and the props fill the current record while the dunk runs; the contest's judging computes it and
// keeps a copy per contestant, round and dunk.
#pragma once

#include <cstdint>

enum : uint32_t {
    DUNK_RESULT_JUDGED = 1u << 0,
    DUNK_RESULT_MADE = 1u << 1,  // released inside the timing window
    DUNK_RESULT_TOSS_BONUS = 1u << 2,
    DUNK_RESULT_RETRY_PENALTY = 1u << 3,
    DUNK_RESULT_CAPPED = 1u << 4,  // multiplier at most 0.7
    // Counter fields: shift and width.
    DUNK_COUNT_FORCED_FINISH = (5u << 8) | 3u,
    DUNK_COUNT_TOSS_FAULT = (8u << 8) | 3u,
    DUNK_COUNT_PROP_HIT = (11u << 8) | 3u,
    DUNK_COUNT_BACKBOARD_HIT = (14u << 8) | 3u,
    DUNK_COUNT_REPEATED_GATHER = (17u << 8) | 5u,
    DUNK_COUNT_REPEATED_FINISH = (22u << 8) | 5u,
    DUNK_COUNT_REPEATED_PROP = (27u << 8) | 5u,
    // Dunk code: gather kind 0-4, gather id 5-12, finish kind 13-17, finish id 18-25, prop kind
    // 26-30, a prop cleared 31.
    DUNK_CODE_PROP_CLEARED = 1u << 31,
};

struct DUNK_RESULT {
    uint32_t flags;
    uint32_t code;
    int8_t difficultyScore;  // 0..90, +10 with the toss bonus
    int8_t propScore;        // 0..20
    int8_t executionScore;   // -20..20
    int8_t totalScore;       // 0..100
    float finishDistance;    // cm to the basket when the finish was chosen
    float gatherFactor;
    float finishFactor;
    float propValue;
    float clearance;
    float timingOffset;  // meter lengths from the window centre (0 when made)
    float multiplier;
};
static_assert(sizeof(DUNK_RESULT) == 40);

// A field of a record's flags word (one of the DUNK_COUNT_* values).
int32_t DunkScore_GetCount(const DUNK_RESULT* r, uint32_t field);
inline int32_t DunkScore_GatherKind(uint32_t code) { return static_cast<int32_t>(code & 0x1Fu); }
inline int32_t DunkScore_GatherId(uint32_t code) { return static_cast<int32_t>((code >> 5) & 0xFFu); }
inline int32_t DunkScore_FinishKind(uint32_t code) { return static_cast<int32_t>((code >> 13) & 0x1Fu); }
inline int32_t DunkScore_FinishId(uint32_t code) { return static_cast<int32_t>((code >> 18) & 0xFFu); }
inline int32_t DunkScore_PropKind(uint32_t code) { return static_cast<int32_t>((code >> 26) & 0x1Fu); }

void DunkScore_Reset();
void DunkScore_SetGather(int32_t kind, int32_t dunkId, float factor);
void DunkScore_SetFinish(int32_t kind, int32_t dunkId, float factor, float distance);
void DunkScore_SetProp(int32_t propKind, float propValue, float clearance);
void DunkScore_SetTiming(int32_t made, float offset);
void DunkScore_AddForcedFinish();
// Bail-out, missed toss and unfinished toss all count as one kind of fault.
void DunkScore_AddTossFault();
void DunkScore_AddPropHit();
void DunkScore_AddBackboardHit();
// The repeat counters count only when sameContestant is set.
void DunkScore_AddRepeatedGather(int32_t sameContestant);
void DunkScore_AddRepeatedFinish(int32_t sameContestant);
void DunkScore_AddRepeatedProp(int32_t sameContestant);
void DunkScore_SetTossBonus();
void DunkScore_SetRetryPenalty();
void DunkScore_CapMultiplier();
// Every part and the total; marks the record judged and returns the total before its clamp.
int32_t DunkScore_Compute();
int32_t DunkScore_GetTotal();
DUNK_RESULT* DunkScore_Get();
