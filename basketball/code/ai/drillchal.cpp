/*
 * Keeps one challenge session in file-level state and steps it from turn to turn, records results
 * and works out who won. DrillChal_Advance moves g_flow.state one step per call; that state, the
 * mode and the participant index decide what most of the other functions answer. Results enter
 * through DrillChal_RecordResult, land in a store chosen by the mode, and are read back by the
 * ranking functions, on which outcome, winner and loser rest. Limits, goals and the better
 * direction of a result come from the kTypes row of the challenge type. A new session needs
 * DrillChal_Reset first, then the mode, then the party count and target, because each of these
 * steps overwrites what the later ones set.
 */
#include "basketball/code/ai/drillchal.h"
#include "common/code/shell/gamequeries.h"

#include <cmath>
#include <cstring>

#include "basketball/code/ai/drill.h"
#include "basketball/code/ai/challengescore.h"
#include "basketball/code/ai/pad.h"
#include "basketball/code/ai/paduser.h"
#include "common/code/txt/localize.h"
#include "common/code/txt/stringres.h"
#include "core/hash.h"
#include "core/lib.h"
#include "core/random.h"
#include "core/strbuf.h"

namespace {

// The float extremes stand for a result that has not been made or a goal that cannot be missed:
// the largest where low is better, the lowest where high is better.
constexpr float kLargest = 3.40282347e+38f;
constexpr float kLowest = -3.40282347e+38f;

// One row per challenge type, indexed by the type number, so the row order must follow the type
// constants. The three levels run from easiest to hardest in the type's own direction: they rise
// where higher is better and fall for the two courses.
struct TYPE_ROW {
    const char* name;  // the description key
    int32_t drill;
    int32_t higherBetter;
    int32_t clockShown;
    float attemptLimit;     // -1 none
    float possessionLimit;  // -1 none
    float levels[3];
    // DrillChal_GetSkipResult draws a made-up result from centre minus spread to centre plus
    // spread, so LINE_COURSE with 62 and 1 gives 61 to 63.
    float skipCentre, skipSpread;
};
//                 name                 drill better clock attempt possession  levels 1/2/3            skip
constexpr TYPE_ROW kTypes[CHALLENGE_TYPE_COUNT] = {
    {"INVALID_CHALLENGE", 7, 1, 0, -1.0f, -1.0f, {kLowest, kLowest, kLowest}, -1.0f, -1.0f},
    {"LINE_COURSE", 7, 0, 1, -1.0f, -1.0f, {70.0f, 65.0f, 62.5f}, 62.0f, 1.0f},
    {"DRIBBLE_COURSE", 8, 0, 1, -1.0f, -1.0f, {55.0f, 50.0f, 47.5f}, 45.0f, 2.5f},
    {"PASSING", 10, 1, 1, 60.0f, -1.0f, {375.0f, 500.0f, 625.0f}, 625.0f, 100.0f},
    {"FREE_THROW", 27, 1, 0, -1.0f, -1.0f, {1600.0f, 2000.0f, 2250.0f}, 2350.0f, 100.0f},
    {"SHORT_RANGE", 3, 1, 1, 90.0f, -1.0f, {1650.0f, 1900.0f, 2150.0f}, 2250.0f, 100.0f},
    {"MEDIUM_RANGE", 4, 1, 1, 90.0f, -1.0f, {1650.0f, 1900.0f, 2150.0f}, 2250.0f, 100.0f},
    {"THREE_POINTER", 5, 1, 1, 90.0f, -1.0f, {1200.0f, 1900.0f, 2250.0f}, 2750.0f, 250.0f},
    {"ATTACK_BASKET", 13, 1, 0, -1.0f, -1.0f, {600.0f, 1000.0f, 1250.0f}, 1300.0f, 20.0f},
    {"POST_OFFENSE", 19, 1, 1, 60.0f, -1.0f, {500.0f, 625.0f, 750.0f}, 850.0f, 150.0f},
    {"GRAB_REBOUND", 24, 1, 0, -1.0f, 30.0f, {150.0f, 400.0f, 550.0f}, 855.0f, 110.0f},
    {"STEAL", 29, 1, 0, -1.0f, 30.0f, {65.0f, 135.0f, 225.0f}, 225.0f, 25.0f},
    {"CHALLENGE_SHOT", 16, 1, 0, -1.0f, 30.0f, {350.0f, 625.0f, 750.0f}, 775.0f, 25.0f},
    {"DENY_POSITION", 25, 1, 1, -1.0f, -1.0f, {250.0f, 675.0f, 850.0f}, 980.0f, 445.0f},
    {"POST_DEFENSE", 21, 1, 0, -1.0f, 30.0f, {1300.0f, 1575.0f, 1750.0f}, 1750.0f, 250.0f},
};
static_assert(sizeof(kTypes) / sizeof(kTypes[0]) == CHALLENGE_TYPE_COUNT);

// Text ids of the type names and titles, and of the PASSING description's fixed line.
constexpr uint32_t kTypeNameText = 0x7d200;
// The type number is added to these bases. Types 0-14 use up to 0x7d20e for names and 0x7d22e for
// titles, so the two ranges do not meet.
constexpr uint32_t kTypeTitleText = 0x7d220;
constexpr uint32_t kPassingLineText = 0x7d240;
constexpr NAME_HASH kLineKind = 0x3a06ac3du;
constexpr NAME_HASH kTitleKind = 0x6de44026u;
constexpr int32_t kPassingCheckAction = 16;
constexpr int32_t kPassingGlyphAction = 7;

// Zero is a usable controller number (bit 0 of the controller mask), so a zeroed session would
// hand controller 0 to every participant. Filling in -1 here keeps that from happening even before
// DrillChal_Reset has run.
CHALLENGE_SESSION NoControllers()
{
    CHALLENGE_SESSION s{};
    for (int32_t& c : s.controllers) c = -1;
    return s;
}
CHALLENGE_SESSION g_session = NoControllers();
CHALLENGE_FLOW g_flow;
CHALLENGE_ROUNDS g_rounds;
CHALLENGE_PROGRESS g_progress[CHALLENGE_PARTICIPANTS];
// Answers for the current progress while the flow is in state 0, when no participant's own
// progress is in use.
CHALLENGE_PROGRESS g_default;

bool ValidType(int32_t type) { return type >= 0 && type < CHALLENGE_TYPE_COUNT; }
bool ValidIndex(int32_t i) { return i >= 0 && i < CHALLENGE_PARTICIPANTS; }
// An invalid type gets row 0, so a lookup never leaves the table. Callers that need another answer
// for a bad type test ValidType themselves.
const TYPE_ROW& Row(int32_t type) { return kTypes[ValidType(type) ? type : 0]; }

// Whether a beats b in the type's direction.
bool Beats(int32_t type, float a, float b) { return Row(type).higherBetter ? a > b : a < b; }
// Unlike Beats this accepts a tie, so a result exactly on a goal reaches it: 375 in PASSING earns
// level 1.
bool NotWorse(int32_t type, float a, float b) { return Row(type).higherBetter ? a >= b : a <= b; }

int32_t Type() { return DrillChal_GetCurrentChallenge(); }

// Bubble sort of an index list, leaving values untouched. The comparison is strict, so equal
// values keep their index order and the loop ends; with >= two equal values would swap forever.
// High first, {5, 9, 9} gives {1, 2, 0}.
void Sort(int32_t* indices, int32_t count, const float* values, uint32_t order)
{
    // Low first needs the LOW bit alone; with both bits or neither, the order is high first.
    const bool low = (order & CHALLENGE_RANK_LOW) != 0 && (order & CHALLENGE_RANK_HIGH) == 0;
    for (int32_t i = 0; i < count; ++i) indices[i] = i;
    for (bool swapped = true; swapped;) {
        swapped = false;
        for (int32_t i = 0; i + 1 < count; ++i) {
            const float a = values[indices[i]], b = values[indices[i + 1]];
            if (low ? b < a : b > a) {
                const int32_t t = indices[i];
                indices[i] = indices[i + 1];
                indices[i + 1] = t;
                swapped = true;
            }
        }
    }
}

// Keeps a count within the participant arrays, so the loops and sorts that use it cannot run past
// their ends.
int32_t ClampCount(int32_t count)
{
    if (count < 0) return 0;
    return count > CHALLENGE_PARTICIPANTS ? CHALLENGE_PARTICIPANTS : count;
}

uint32_t OrderOf(int32_t type) { return Row(type).higherBetter ? CHALLENGE_RANK_HIGH : CHALLENGE_RANK_LOW; }

void CopyText(ZQSTRINGBUFFER* out, uint32_t id)
{
    if (out == nullptr) return;
    if (const char16_t* t = Loc_GetText(id)) StringBuffer_AppendWideString(out, t);
}

NAME_HASH DescriptionKey(int32_t type)
{
    char key[40] = {};
    // Copies at most 35 characters into the zeroed 40, which leaves room for the four of "_ALT"
    // and the terminator and keeps the string ended.
    std::strncpy(key, Row(type).name, sizeof key - 5);
    // ATTACK_BASKET has a second description for variant 0. The variant comes from the current
    // progress, so in state 0 it is that of g_default.
    if (type == CHALLENGE_ATTACK_BASKET && Progress_GetVariant(DrillChal_GetCurrentProgress()) == 0) std::strcat(key, "_ALT");
    return Hash_Narrow(key);
}

}  // namespace

// ---- Mode and participants ----

void DrillChal_SetActive(intptr_t value) { g_flow.active = value; }
intptr_t DrillChal_IsActive() { return g_flow.active; }
void DrillChal_Shutdown() { g_flow.active = 0; }

// Replaces the whole flow record, the active value included, so a caller that wants its own value
// there must set it after this. Names, players and profiles of the participants stay as they were.
void DrillChal_Reset()
{
    g_flow = CHALLENGE_FLOW{};
    g_flow.participantCount = 1;
    // Without this the first DrillChal_Advance would refuse to leave state 0.
    g_flow.go = 1;
    g_session.mode = 0;
    // No participant holds a controller until the front end gives him one.
    for (int32_t& c : g_session.controllers) c = -1;
    g_rounds = CHALLENGE_ROUNDS{};
    DrillChal_ClearResults();
}

// Also clears the target, so DrillChal_SetTarget has to come after this and after DrillChal_Reset,
// which calls it.
void DrillChal_ClearResults()
{
    CHALLENGE_SESSION& s = g_session;
    std::memset(s.records, 0, sizeof s.records);
    s.lastResult = 0.0f;
    s.duelResults[0] = s.duelResults[1] = 0.0f;
    std::memset(s.duelRecords, 0, sizeof s.duelRecords);
    // Duel records have a separate set mark because a zero there could not be told from a real
    // result, and for the courses no time would ever beat it.
    std::memset(s.duelRecordSet, 0, sizeof s.duelRecordSet);
    s.target = s.targetResult = 0.0f;
    std::memset(s.partyTotals, 0, sizeof s.partyTotals);
    std::memset(s.partyRoundResults, 0, sizeof s.partyRoundResults);
    // The course types record times: no time yet is the largest.
    for (int32_t type : {CHALLENGE_LINE_COURSE, CHALLENGE_DRIBBLE_COURSE})
        for (float& r : s.records[type]) r = kLargest;
}

// Modes 1 and 2 start with two participants and the others with one; the turn goes back to
// participant 0. Results and the flow state are not touched.
void DrillChal_SetMode(int32_t mode)
{
    if (mode < 0 || mode >= CHALLENGE_MODES) {
        ZQ_WARNING("challenge mode outside 0-4 refused");
        return;
    }
    g_session.mode = mode;
    g_flow.participantCount = mode == 1 || mode == 2 ? 2 : 1;
    g_flow.participant = 0;
}
int32_t DrillChal_GetMode() { return g_session.mode; }

// Counts only in mode 2 and for 2 to 4 participants; otherwise the call changes nothing. It must
// follow DrillChal_SetMode, which puts the count back to 2.
void DrillChal_SetPartyCount(int32_t n)
{
    if (g_session.mode != 2 || n < 2 || n > 4) return;
    g_flow.participantCount = n;
    g_flow.participant = 0;
}

void DrillChal_SetParticipant(int32_t i)
{
    if (ValidIndex(i)) g_flow.participant = i;
}
int32_t DrillChal_GetParticipant() { return g_flow.participant; }
int32_t DrillChal_GetParticipantCount() { return g_flow.participantCount; }

// Returns 1 when the turn comes round to participant 0 again. With three participants, successive
// calls from 0 give turns 1, 2, 0 and return 0, 0, 1.
int32_t DrillChal_NextParticipant()
{
    // A count outside 1-4 is taken as 1, which also keeps the modulo below from dividing by zero.
    const int32_t n = g_flow.participantCount >= 1 && g_flow.participantCount <= 4 ? g_flow.participantCount : 1;
    g_flow.participant = (g_flow.participant + 1) % n;
    return g_flow.participant == 0 ? 1 : 0;
}

CHALLENGE_SESSION* DrillChal_GetSession() { return &g_session; }
int32_t DrillChal_GetParticipantPlayerId(const CHALLENGE_SESSION* s, int32_t i) { return s != nullptr && ValidIndex(i) ? s->players[i] : 0; }
// -1 means no controller, the same value that the reset stores, so callers need one test for a bad
// index, a null session and an unassigned participant.
int32_t DrillChal_GetParticipantController(const CHALLENGE_SESSION* s, int32_t i) { return s != nullptr && ValidIndex(i) ? s->controllers[i] : -1; }
PROFILE_SLOT* DrillChal_GetParticipantProfile(const CHALLENGE_SESSION* s, int32_t i) { return s != nullptr && ValidIndex(i) ? s->profiles[i] : nullptr; }

// Copies the text into the session, so the caller's buffer need not outlive the call. A null name
// or buffer leaves an empty name.
void DrillChal_SetParticipantName(int32_t i, const ZQSTRINGBUFFER* name)
{
    if (!ValidIndex(i)) return;
    char16_t* dst = g_session.names[i];
    dst[0] = 0;
    if (name == nullptr || name->buffer == nullptr) return;
    int32_t n = name->length < 0 ? 0 : name->length;
    if (n > CHALLENGE_NAME_CHARS - 1) {
        ZQ_WARNING("challenge participant name cut to 127 characters");
        n = CHALLENGE_NAME_CHARS - 1;
    }
    // Narrow characters pass through unsigned char first; otherwise a byte such as 0xE9 could be
    // sign-extended to 0xFFE9.
    for (int32_t k = 0; k < n; ++k)
        dst[k] = name->wide ? static_cast<const char16_t*>(name->buffer)[k]
                            : static_cast<char16_t>(static_cast<unsigned char>(static_cast<const char*>(name->buffer)[k]));
    dst[n] = 0;
}
void DrillChal_SetParticipantProfile(int32_t i, PROFILE_SLOT* p)
{
    if (ValidIndex(i)) g_session.profiles[i] = p;
}
void DrillChal_SetParticipantPlayerId(int32_t i, int32_t id)
{
    if (ValidIndex(i)) g_session.players[i] = id;
}
void DrillChal_SetParticipantController(int32_t i, int32_t c)
{
    if (ValidIndex(i)) g_session.controllers[i] = c;
}
void DrillChal_SetTarget(float target) { g_session.target = target; }
float DrillChal_GetTarget() { return g_session.target; }
float DrillChal_GetTargetResult() { return g_session.targetResult; }
float DrillChal_GetLastResult() { return g_session.lastResult; }
void DrillChal_SetParticipantData(int32_t word) { g_session.participantData = word; }
int32_t DrillChal_GetParticipantData() { return g_session.participantData; }

// Only modes 1 and 2 keep results by participant. When this returns 0, *out has not been written,
// so the caller must not read it unless it set it before.
int32_t DrillChal_GetParticipantResult(const CHALLENGE_SESSION* s, int32_t i, float* out)
{
    if (s == nullptr || out == nullptr) return 0;
    if (s->mode == 1 && (i == 0 || i == 1)) {
        *out = s->duelResults[i];
        return 1;
    }
    if (s->mode == 2 && ValidIndex(i)) {
        *out = s->partyRoundResults[i];
        return 1;
    }
    return 0;
}

float DrillChal_GetPartyTotal(const CHALLENGE_SESSION* s, int32_t i)
{
    return s != nullptr && s->mode == 2 && ValidIndex(i) ? s->partyTotals[i] : 0.0f;
}

// Clears only the results of the round just played. Party totals live on until
// DrillChal_ResetTotals, since they add up over the rounds.
void DrillChal_ResetRound(CHALLENGE_SESSION* s)
{
    if (s == nullptr) return;
    if (s->mode == 1) s->duelResults[0] = s->duelResults[1] = 0.0f;
    if (s->mode == 2) std::memset(s->partyRoundResults, 0, sizeof s->partyRoundResults);
}
void DrillChal_ResetTotals(CHALLENGE_SESSION* s)
{
    if (s != nullptr && s->mode == 2) std::memset(s->partyTotals, 0, sizeof s->partyTotals);
}

// ---- The flow ----

int32_t DrillChal_GetState() { return g_flow.state; }
int32_t DrillChal_IsIdle() { return g_flow.state == 0 ? 1 : 0; }
void DrillChal_SetGo(int32_t value) { g_flow.go = value; }
int32_t DrillChal_GetGo() { return g_flow.go; }
// Clears go as well, so the flow rests in state 0 until DrillChal_SetGo is called; DrillChal_Reset
// leaves go at 1 instead.
void DrillChal_ClearState()
{
    g_flow.state = 0;
    g_flow.go = 0;
}

// Takes at most one step and returns 1 if the state moved. A step marked stop also clears go, so
// every later call returns 0 until someone sets go again; the other steps let the next call
// continue at once.
int32_t DrillChal_Advance()
{
    if (g_flow.go == 0) return 0;
    const int32_t mode = g_session.mode;
    int32_t& state = g_flow.state;
    auto to = [&](int32_t next, bool stop) {
        state = next;
        if (stop) g_flow.go = 0;
        return 1;
    };
    // In modes 0 and 3 the path is 0, 1, 2, 3, 6, 7, 8, 9, 4, 11. Mode 4 goes 0, 1, 2, 3, 4, 11
    // and so refuses to move from 6 to 9. State 11 is the end: it falls to the default and stays
    // there.
    switch (state) {
    case 0: return to(1, true);
    case 1: return to(2, false);
    case 2: return to(3, true);
    case 3:
        // In a duel the first participant skips states 6 to 9, which wait until the second has
        // finished.
        if (mode == 1) return g_flow.participant == 0 ? to(4, false) : to(6, true);
        if (mode == 2 || mode == 4) return to(4, false);
        return to(6, true);
    case 4:
        // A duel passes here twice: after participant 0, when the turn changes and the flow starts
        // over, and after participant 1 has come through state 9, when it goes on to 11.
        if (mode == 1 && g_flow.participant == 0) {
            DrillChal_NextParticipant();
            return to(0, false);
        }
        if (mode == 2) {
            // The party repeats states 0 to 4 for one participant after another, and leaves for
            // state 6 once all of them are done.
            if (DrillChal_AreAllDone()) return to(6, true);
            DrillChal_NextParticipant();
            return to(0, false);
        }
        return to(11, true);
    case 5: return mode == 2 ? to(11, true) : 0;
    case 6: return mode == 4 ? 0 : to(7, true);
    case 7: return mode == 4 ? 0 : to(8, true);
    case 8: return mode == 4 ? 0 : to(9, false);
    case 9:
        if (mode == 4) return 0;
        // currentRound counts from 0. With three rounds, 0 and 1 lead to another round through
        // state 10, while 2 fails the test (2 + 1 < 3) and goes to state 5 and the end.
        if (mode == 2 && g_rounds.currentRound + 1 < g_rounds.roundCount) {
            ++g_rounds.currentRound;
            // It moved, so it says so (a plain 0 here would tell the overlay nothing happened).
            return to(10, true);
        }
        return to(mode == 2 ? 5 : 4, false);
    case 10: return mode == 2 ? to(0, true) : 0;
    default: return 0;
    }
}

int32_t DrillChal_AcceptsButton()
{
    switch (g_flow.state) {
    case 1: case 2: case 3: case 6: case 10: case 11: return 0;
    default: return 1;
    }
}

void DrillChal_SetAdvanceRequest(int32_t v) { g_flow.advanceRequest = v; }
int32_t DrillChal_GetAdvanceRequest() { return g_flow.advanceRequest; }
void DrillChal_SetSkipRequest(int32_t v) { g_flow.skipRequest = v; }
int32_t DrillChal_GetSkipRequest() { return g_flow.skipRequest; }

// ---- Progress ----

CHALLENGE_PROGRESS* DrillChal_GetCurrentProgress()
{
    // Never returns null: state 0 or a bad participant index gives g_default. The same participant
    // therefore gets a different record once the flow leaves state 0.
    if (g_flow.state == 0 || !ValidIndex(g_flow.participant)) return &g_default;
    return &g_progress[g_flow.participant];
}
CHALLENGE_PROGRESS* DrillChal_GetProgress(int32_t i) { return ValidIndex(i) ? &g_progress[i] : nullptr; }
CHALLENGE_PROGRESS* DrillChal_GetDefaultProgress() { return &g_default; }
int32_t DrillChal_GetCurrentChallenge() { return DrillChal_GetChallengeType(DrillChal_GetCurrentProgress()); }

void DrillChal_StartAll(int32_t type)
{
    if (!ValidType(type)) {
        ZQ_WARNING("challenge type outside 0-14 refused");
        return;
    }
    for (CHALLENGE_PROGRESS& p : g_progress) Progress_Start(&p, type);
    // The default record is started with the same type, so DrillChal_GetCurrentChallenge gives the
    // same type in state 0 as during the turns.
    Progress_Start(&g_default, type);
}

// Each participant within the count must be both complete and finished; a count of zero or less
// gives 1. DrillChal_GetOutcome depends on this before it reads any result.
int32_t DrillChal_AreAllDone()
{
    const int32_t n = ClampCount(g_flow.participantCount);
    for (int32_t i = 0; i < n; ++i)
        if (!Progress_IsComplete(&g_progress[i]) || !Progress_IsFinished(&g_progress[i])) return 0;
    return 1;
}

// ---- Per-type constants ----

float DrillChal_GetThreshold(int32_t type, int32_t level)
{
    if (!ValidType(type) || level < 0 || level > 3) return 0.0f;
    // Level 0 is the goal that any ordinary result meets: the lowest float where high is better,
    // the largest where low is better.
    if (level == 0) return Row(type).higherBetter ? kLowest : kLargest;
    return Row(type).levels[level - 1];
}

// Climbs the levels and stops at the first one missed. For LINE_COURSE a result of 64 passes 70
// and 65 but not 62.5, so it is level 2.
int32_t DrillChal_GetLevel(int32_t type, float result)
{
    if (!ValidType(type)) return 0;
    int32_t level = 0;
    for (int32_t i = 1; i <= 3; ++i) {
        if (!NotWorse(type, result, DrillChal_GetThreshold(type, i))) break;
        level = i;
    }
    return level;
}

int32_t DrillChal_IsHigherBetter(int32_t type) { return Row(type).higherBetter; }
int32_t DrillChal_IsClockShown(int32_t type) { return ValidType(type) ? Row(type).clockShown : 0; }
float DrillChal_GetAttemptLimit(int32_t type) { return ValidType(type) ? Row(type).attemptLimit : -1.0f; }
float DrillChal_GetPossessionLimit(int32_t type) { return ValidType(type) ? Row(type).possessionLimit : -1.0f; }
int32_t DrillChal_GetDrill(int32_t type) { return Row(type).drill; }

void DrillChal_SetBonusFlag(int32_t on) { g_session.bonus = on ? 1 : 0; }
int32_t DrillChal_GetBonusFlag() { return g_session.bonus; }

float DrillChal_GetSkipResult(int32_t type)
{
    const TYPE_ROW& r = Row(type);
    float result = r.skipCentre - r.skipSpread + 2.0f * r.skipSpread * Rand_GlobalNextFloat();
    // Where higher is better the result is cut down to a multiple of ten: FREE_THROW with a draw
    // of 0.33 gives about 2316 and becomes 2310. Course times keep their fraction.
    if (r.higherBetter) result = static_cast<float>(static_cast<int32_t>(result) / 10 * 10);
    return result;
}

// Null outside mode 2, so callers must test it before they use the rounds.
CHALLENGE_ROUNDS* DrillChal_GetRoundsRecord() { return g_session.mode == 2 ? &g_rounds : nullptr; }

uint32_t DrillChal_GetControllerMask()
{
    uint32_t mask = 0;
    const int32_t n = ClampCount(g_flow.participantCount);
    for (int32_t i = 0; i < n; ++i) {
        const int32_t c = g_session.controllers[i];
        // Skips participants without a controller and keeps the shift within 32 bits. Controllers
        // 0 and 2 give mask 5; two participants sharing a controller set one bit.
        if (c >= 0 && c < 32) mask |= 1u << c;
    }
    return mask;
}

int32_t DrillChal_IsVersusFirstTurn() { return g_session.mode == 1 && g_flow.participant == 0 ? 1 : 0; }
int32_t DrillChal_IsVersusPending(int32_t value) { return g_session.mode == 1 && value == 0 ? 1 : 0; }
int32_t DrillChal_IsBetweenTurns() { return (g_flow.state == 4 || g_flow.state == 5) && g_session.mode != 4 ? 1 : 0; }
int32_t DrillChal_IsIntro() { return g_flow.state == 0 && g_session.mode != 4 ? 1 : 0; }

// ---- Results ----

void DrillChal_RecordResult(CHALLENGE_SESSION* s, int32_t type, float result, int32_t participant)
{
    if (s == nullptr) return;
    if (!ValidType(type)) {
        ZQ_WARNING("challenge result of a type outside 0-14 refused");
        return;
    }
    // The mode picks the store: mode 0 a ranked list of three, mode 1 the duel pair, mode 2 round
    // and total, mode 3 the result held against the target. Mode 4 keeps nothing.
    switch (s->mode) {
    case 0: {
        // Best first: records the result beats move down one place within the type's three,
        // the third dropping out.
        float* r = s->records[type];
        // Starts below the last place and climbs while the result is strictly better, so a tie
        // stays under the older record. With 2300, 2000, 1700 in FREE_THROW, 2100 stops at place 1
        // and leaves 2300, 2100, 2000.
        int32_t at = 3;
        while (at > 0 && Beats(type, result, r[at - 1])) --at;
        if (at < 3) {
            // Runs from the bottom up so that each record is moved before its place is
            // overwritten.
            for (int32_t i = 2; i > at; --i) r[i] = r[i - 1];
            r[at] = result;
        }
        s->lastResult = result;
        break;
    }
    case 1:
        if (participant == 0) {
            s->duelResults[0] = result;
        } else if (participant == 1) {
            s->duelResults[1] = result;
            // Reads participant 0's result, which must therefore be recorded first. Only
            // participant 1 can set a duel record, by at least equalling participant 0 and beating
            // the old record if one is set.
            if (NotWorse(type, result, s->duelResults[0]) && (!s->duelRecordSet[type] || Beats(type, result, s->duelRecords[type]))) {
                s->duelRecords[type] = result;
                s->duelRecordSet[type] = 1;
            }
        }
        break;
    case 2:
        if (ValidIndex(participant)) {
            // The total grows with each call while the round result is replaced, so a result must
            // be recorded once per participant and round.
            s->partyTotals[participant] += result;
            s->partyRoundResults[participant] = result;
        }
        break;
    case 3: s->targetResult = result; break;
    default: break;
    }
}

// Fills indices with participants, best first for the given order. Modes 3 and 4 leave the list
// unwritten, and a duel writes no more than two entries, so the caller should not rely on the
// rest.
void DrillChal_RankByRound(const CHALLENGE_SESSION* s, int32_t* indices, int32_t count, uint32_t order, int32_t* tied)
{
    if (tied != nullptr) *tied = 0;
    if (s == nullptr || indices == nullptr) return;
    count = ClampCount(count);
    const bool low = (order & CHALLENGE_RANK_LOW) != 0 && (order & CHALLENGE_RANK_HIGH) == 0;
    if (s->mode == 2) {
        Sort(indices, count, s->partyRoundResults, order);
        // Reports a tie for first place only; equal results further down are not noticed.
        if (tied != nullptr && count >= 2) *tied = s->partyRoundResults[indices[0]] == s->partyRoundResults[indices[1]];
    } else if (s->mode == 1 && count >= 1) {
        const float a = s->duelResults[0], b = s->duelResults[1];
        // Strict both ways, so an equal duel puts participant 1 first. In the party sort above, a
        // tie goes to the lower index instead.
        const bool demoFirst = low ? a < b : a > b;
        indices[0] = demoFirst ? 0 : 1;
        if (count >= 2) indices[1] = demoFirst ? 1 : 0;
        if (tied != nullptr && count >= 2) *tied = a == b;
    } else if (s->mode == 0 && count >= 1) {
        indices[0] = 0;
    }
}

// Works in mode 2 alone; in other modes tied is cleared and indices keeps whatever the caller had
// in it.
void DrillChal_RankByTotal(const CHALLENGE_SESSION* s, int32_t* indices, int32_t count, uint32_t order, int32_t* tied)
{
    if (tied != nullptr) *tied = 0;
    if (s == nullptr || indices == nullptr || s->mode != 2) return;
    count = ClampCount(count);
    Sort(indices, count, s->partyTotals, order);
    if (tied != nullptr && count >= 2) *tied = s->partyTotals[indices[0]] == s->partyTotals[indices[1]];
}

// Returns 0 while someone still has to finish. After that 2 is success and 1 is failure in modes 0
// and 3; in a duel 1 means participant 0 won and 2 means participant 1 won, ties included.
int32_t DrillChal_GetOutcome()
{
    if (!DrillChal_AreAllDone()) return 0;
    const int32_t type = Type();
    switch (g_session.mode) {
    case 0: return DrillChal_GetLevel(type, g_session.lastResult) >= 1 ? 2 : 1;
    case 1: {
        int32_t order[2] = {0, 1};
        DrillChal_RankByRound(&g_session, order, 2, OrderOf(type));
        return order[0] == 0 ? 1 : 2;
    }
    case 3: return NotWorse(type, g_session.targetResult, g_session.target) ? 2 : 1;
    default: return 2;
    }
}

// Turns the outcome into a participant index, or -1 for nobody. In modes 0 and 3 the lone
// participant 0 either wins or there is no winner.
int32_t DrillChal_GetWinner()
{
    const int32_t outcome = DrillChal_GetOutcome();
    switch (g_session.mode) {
    case 0:
    case 3: return outcome == 2 ? 0 : -1;
    case 1: return outcome == 2 ? 1 : outcome == 1 ? 0 : -1;
    case 2: {
        if (outcome == 0) return -1;
        int32_t order[CHALLENGE_PARTICIPANTS];
        const int32_t n = ClampCount(g_flow.participantCount);
        if (n == 0) return -1;
        // While more rounds follow, the winner is that of the round; in the last round the totals
        // decide. DrillChal_Advance raises currentRound on the way to state 10, so the answer can
        // change its basis there.
        if (g_rounds.currentRound + 1 < g_rounds.roundCount)
            DrillChal_RankByRound(&g_session, order, n, OrderOf(Type()));
        else
            DrillChal_RankByTotal(&g_session, order, n, OrderOf(Type()));
        return order[0];
    }
    default: return -1;
    }
}

int32_t DrillChal_GetLoser()
{
    const int32_t outcome = DrillChal_GetOutcome();
    switch (g_session.mode) {
    case 0:
    case 3: return outcome == 1 ? 0 : -1;
    case 1: return outcome == 2 ? 0 : outcome == 1 ? 1 : -1;
    case 2: {
        if (outcome == 0) return -1;
        int32_t order[CHALLENGE_PARTICIPANTS];
        const int32_t n = ClampCount(g_flow.participantCount);
        if (n == 0) return -1;
        DrillChal_RankByTotal(&g_session, order, n, OrderOf(Type()));
        // The last entry of the ranking by totals; among equal lowest totals it is the participant
        // with the highest index.
        return order[n - 1];
    }
    default: return -1;
    }
}

// ---- Texts ----

void DrillChal_GetTypeName(ZQSTRINGBUFFER* out, int32_t type) { CopyText(out, kTypeNameText + static_cast<uint32_t>(ValidType(type) ? type : 0)); }
uint32_t DrillChal_GetTypeTitleId(int32_t type) { return kTypeTitleText + static_cast<uint32_t>(ValidType(type) ? type : 0); }
// Gives the plain name without the "_ALT" ending, which only the hashed key used for text lookups
// carries.
const char* DrillChal_GetDescriptionKey(int32_t type) { return Row(type).name; }

int32_t DrillChal_GetDescriptionLineCount(int32_t type)
{
    if (!ValidType(type)) return 0;
    if (type == CHALLENGE_PASSING) {
        const int32_t c = DrillChal_GetParticipantController(&g_session, g_flow.participant);
        // PASSING does not take its lines from the descriptions table: it has one line when the
        // participant's controller has no button for the checked action and four when it has.
        return Pad_GetActionButton(c, kPassingCheckAction) < 0 ? 1 : 4;
    }
    return StringRes_CountKeys(u"GLOBAL", Drill_GetDescriptionsTable(), DescriptionKey(type), kLineKind);
}

void DrillChal_GetDescriptionLine(int32_t type, int32_t line, ZQSTRINGBUFFER* out)
{
    if (out == nullptr || !ValidType(type) || line < 0) return;
    if (type == CHALLENGE_PASSING) {
        if (line == 1) {
            CopyText(out, kPassingLineText);
            return;
        }
        const int32_t c = DrillChal_GetParticipantController(&g_session, g_flow.participant);
        if (const char16_t* glyph = Prompt_ActionGlyph(c, kPassingGlyphAction)) StringBuffer_AppendWideString(out, glyph);
        return;
    }
    const int32_t count = DrillChal_GetDescriptionLineCount(type);
    if (count <= 0) return;
    uint32_t id = 0;
    StringRes_GetText(&id, u"GLOBAL", Drill_GetDescriptionsTable(), DescriptionKey(type), kLineKind, line % count);
    if (id != 0) CopyText(out, id);
}

void DrillChal_GetDescriptionTitle(ZQSTRINGBUFFER* out, int32_t type)
{
    if (out == nullptr || !ValidType(type)) return;
    uint32_t id = 0;
    StringRes_GetText(&id, u"GLOBAL", Drill_GetDescriptionsTable(), DescriptionKey(type), kTitleKind, 0);
    if (id != 0) CopyText(out, id);
}

// Lets shared code ask whether a challenge is active through the query table. Calling it again
// only stores the same function, so the repeat at start-up does no harm.
void DrillChal_InstallQueries()
{
    GameQuery_Get()->isDrillChallengeActive = [] { return DrillChal_IsActive() != 0 ? 1 : 0; };
}

namespace {

// Filled as soon as the module is in the program; the start-up fills it again in its order.
const bool kKitQueries = (DrillChal_InstallQueries(), true);

}  // namespace

// Returns 1 only while a challenge is active and it is not one of the four shooting types; with no
// challenge active it forbids nothing.
int32_t DrillChal_ForbidsReleaseTiming()
{
    if (DrillChal_IsActive() == 0) return 0;
    const int32_t type = DrillChal_GetCurrentChallenge();
    const bool shooting = type == CHALLENGE_FREE_THROW || type == CHALLENGE_SHORT_RANGE || type == CHALLENGE_MEDIUM_RANGE ||
                          type == CHALLENGE_THREE_POINTER;
    return shooting ? 0 : 1;
}
