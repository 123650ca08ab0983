/*
 * Plays scripted runs of stick headings, modifiers and action codes for a ball handler, as one
 * state on his behaviour stack. A start function pushes the state with a mode and a skill value
 * and either fixes a sequence record or leaves it null, in which case the update picks one by
 * weight from the tables, filtered by distance, angle, height and move flags. The state's data
 * words carry the record, step index, step time and mirror flag from frame to frame, so index and
 * time must start afresh with each new record. Drives, passes and shots are tried before the next
 * step, so a sequence can be left half played.
 */
#include "basketball/code/ai/dribbleseq.h"
#include "basketball/code/gametimer.h"

#include <cmath>

#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/holderstates.h"
#include "basketball/code/ai/isolation.h"
#include "basketball/code/ai/movespot.h"
#include "basketball/code/ai/offdecide.h"
#include "basketball/code/ai/offence_local.h"
#include "basketball/code/ai/sliderrating.h"
#include "basketball/code/ai/steering.h"
#include "basketball/code/ai/usercontrol.h"
#include "common/code/animation/gamemath.h"
#include "common/code/roster/rosterrecords.h"
#include "basketball/code/ai/teamplay.h"
#include "basketball/code/ai/drill.h"

using namespace offence;

namespace {

// A step's duration counts in these units: 10 means 0.5 s and 8 means 0.4 s.
constexpr float kStepUnit = 0.05f;  // s
// About 6 degrees where 65536 is a full turn: 30 units give 32760, practically straight away from
// the basket.
constexpr int32_t kAngleUnit = 1092;
// Heights below this put the player in class 1, the rest in class 2; a row's class bits say which
// of the two may use it.
constexpr float kTallFrom = 205.64f;
constexpr float kHalfCourt = 1432.56f;
constexpr float kCourtLength = 2865.12f;
// Limits both the post's wait before its first step and a WAIT_POST step, so neither can hold the
// ball for longer than this.
constexpr float kWaitLimit = 3.0f;  // s
// Must cover every bit used in kModifierBits, or a modifier from one step would stay set in the
// next.
constexpr uint32_t kModifierMask = 0x2u | 0x4u | 0x8u;
// Indexed by a step's two modifier bits, so it needs exactly four entries; 3 sets two bits at
// once.
constexpr uint32_t kModifierBits[4] = {0x0u, 0x8u, 0x4u, 0x4u | 0x2u};
// Half a turn, so the range -kAny to kAny takes any angle, both as written and mirrored.
constexpr int32_t kAny = 32768;
// The short jumper out of the post: near the basket or for a shooter, by rating 28 less 27.
constexpr float kPostShortNear = 304.8f;
constexpr int32_t kPostShortRating = 20;
constexpr CURVE_KEY kPostShortCurve[3] = {{-20.0f, 0.05f}, {0.0f, 0.25f}, {20.0f, 0.6f}};

// The duration is the wait before the step is applied, counted from the step before it, not the
// time the step itself is held.
constexpr uint32_t S(uint32_t duration, uint32_t magnitude, int32_t angle, uint32_t modifier, uint32_t action)
{
    return DribbleStep(duration, magnitude, angle, modifier, action);
}
// Compared with the low seven bits of a step only, so no real step may use this value as its
// duration.
constexpr uint32_t END = DRIBBLE_SEQ_END;

// The placeholder sequences: a few a table, by distance band, with both hand classes reachable
// through the mirror.
//                               dist        base  angles          value class end   steps
constexpr DRIBBLE_SEQUENCE kDriveStraight = {300.0f, 914.4f, 0.0f, -kAny, kAny, 0, 0x03, DRIBBLE_END_ISOLATE,
                                             {S(0, 31, 0, 0, 0), S(10, 31, 0, 0, 0), END}};
// Step 0 applies at once, the step with action 42 after 0.4 s and the last after 0.8 s. When
// mirrored, the angles change sign and 42 becomes 44.
constexpr DRIBBLE_SEQUENCE kCrossAndGo = {304.8f, 1000.0f, 0.0f, -kAny, kAny, 30, 0x03, DRIBBLE_END_ISOLATE,
                                          {S(0, 31, 4, 0, 0), S(8, 31, 8, 0, 42), S(8, 31, -2, 1, 0), END}};
// The lower angle limit is about -70 degrees. Mirrored, the accepted range turns into -32768 to
// 12743, so the two forms overlap around the middle. The first stick is 16/31, about half
// strength.
constexpr DRIBBLE_SEQUENCE kHesitateBurst = {400.0f, 1100.0f, 0.0f, -12743, kAny, 45, 0x03, DRIBBLE_END_ISOLATE,
                                             {S(0, 16, 0, 0, 49), S(8, 31, -4, 1, 0), S(10, 31, 0, 0, 0), END}};
// Class 0x02 lacks the bit for the shorter height class, so only players of at least kTallFrom can
// get this row.
constexpr DRIBBLE_SEQUENCE kSpinWide = {250.0f, 700.0f, 0.0f, -kAny, kAny, 60, 0x02, DRIBBLE_END_ISOLATE,
                                        {S(0, 31, 10, 0, 46), S(10, 31, 0, 0, 0), END}};
constexpr DRIBBLE_SEQUENCE kUpCourtPush = {700.0f, 2000.0f, 0.0f, -kAny, kAny, 0, 0x03, DRIBBLE_END_RETURN,
                                           {S(0, 31, 0, 1, 0), S(14, 31, 2, 0, 0), END}};
constexpr DRIBBLE_SEQUENCE kBehindBack = {304.8f, 900.0f, 0.0f, -kAny, kAny, 50, 0x03, DRIBBLE_END_ISOLATE,
                                          {S(0, 31, 5, 0, 47), S(8, 31, 0, 0, 0), END}};
// Ends by going on to a second pick in the general-only mode instead of leaving the state.
constexpr DRIBBLE_SEQUENCE kSideStep = {250.0f, 800.0f, 0.0f, -kAny, kAny, 20, 0x03, DRIBBLE_END_MODE2,
                                        {S(0, 20, 16, 0, 0), S(10, 31, -4, 0, 43), S(6, 31, 0, 0, 0), END}};
// The two fallback rows every table set keeps, then a plain drive that fits any live dribble.
constexpr DRIBBLE_SEQUENCE kFallbackTurnAway = {243.84f, 670.56f, 0.0f, -kAny, kAny, 70, 0x23, DRIBBLE_END_ISOLATE,
                                                {S(0, 31, 30, 0, 0), S(8, 31, 30, 0, 0), END}};
// Bit 0x08 in the class ties the row to one hand: with move flag 0x2 clear it can only be picked
// mirrored, with 0x2 set and 0x1 clear only as written, and with both set either way. Bit 0x20
// also asks for move flag 0x10.
constexpr DRIBBLE_SEQUENCE kFallbackStepBack = {304.8f, 914.4f, 152.4f, -12743, kAny, 70, 0x2B, DRIBBLE_END_ISOLATE,
                                                {S(0, 0, 0, 2, 43), END}};
// Class bit 0x10 drops this row as soon as move flag 0x10 or 0x20 is set.
constexpr DRIBBLE_SEQUENCE kFallbackDrive = {150.0f, 1200.0f, 0.0f, -kAny, kAny, 0, 0x13, DRIBBLE_END_ISOLATE,
                                             {S(0, 31, 0, 0, 0), S(8, 31, 0, 0, 0), END}};
// Class bit 0x20 admits this row only while move flag 0x10 is set, the opposite case to the plain
// drive above. The stick stays at zero and action 18 follows after 0.3 s.
constexpr DRIBBLE_SEQUENCE kFallbackPivot = {150.0f, 900.0f, 0.0f, -kAny, kAny, 0, 0x23, DRIBBLE_END_RETURN,
                                             {S(0, 0, 0, 0, 0), S(6, 0, 0, 0, 18), END}};
constexpr DRIBBLE_SEQUENCE kFinishLayup = {121.92f, 457.2f, 0.0f, -kAny, kAny, 0, 0x03, DRIBBLE_END_RETURN,
                                           {S(0, 31, 0, 0, 22), END}};
constexpr DRIBBLE_SEQUENCE kFinishReverse = {121.92f, 400.0f, 0.0f, -kAny, kAny, 50, 0x03, DRIBBLE_END_RETURN,
                                             {S(0, 31, 4, 0, 24), END}};
constexpr DRIBBLE_SEQUENCE kPullUpStop = {200.0f, 900.0f, 0.0f, -kAny, kAny, 0, 0x03, DRIBBLE_END_RETURN,
                                          {S(0, 0, 0, 0, 0), S(4, 0, 0, 0, 18), END}};
constexpr DRIBBLE_SEQUENCE kPullUpSide = {243.84f, 792.48f, 0.0f, -kAny, kAny, 40, 0x03, DRIBBLE_END_RETURN,
                                          {S(0, 20, 12, 0, 0), S(6, 0, 0, 0, 18), END}};
constexpr DRIBBLE_SEQUENCE kPostDropStep = {0.0f, 600.0f, 0.0f, -kAny, kAny, 0, 0x03, DRIBBLE_END_RETURN,
                                            {S(0, 20, 30, 0, 0), S(10, 0, 0, 0, 18), END}};

// Weights count only against the other rows that pass the filters: if just the rows of 10 and 8
// fit, they come up 10 and 8 times in 18.
constexpr DRIBBLE_SEQ_ENTRY kGeneral[] = {{10, &kDriveStraight}, {10, &kCrossAndGo}, {8, &kHesitateBurst}, {6, &kSpinWide},
                                          {10, &kUpCourtPush}};
constexpr DRIBBLE_SEQ_ENTRY kGeneralAlt[] = {{10, &kBehindBack}, {10, &kSideStep}, {5, &kDriveStraight}};
constexpr DRIBBLE_SEQ_ENTRY kFallback[] = {{10, &kFallbackTurnAway}, {10, &kFallbackStepBack}, {10, &kFallbackDrive},
                                           {10, &kFallbackPivot}};
// The post: a drop step, a hook across the lane, a fake and under; after the dribble, the fake
// and under or a plain turn and shoot; the short turnaround jumper; the post's special spin.
constexpr DRIBBLE_SEQUENCE kPostHookAcross = {0.0f, 500.0f, 0.0f, -kAny, kAny, 30, 0x03, DRIBBLE_END_RETURN,
                                              {S(0, 20, -16, 0, 0), S(8, 0, 0, 0, 18), END}};
constexpr DRIBBLE_SEQUENCE kPostUpAndUnder = {0.0f, 400.0f, 0.0f, -kAny, kAny, 40, 0x03, DRIBBLE_END_RETURN,
                                              {S(0, 0, 0, 0, 20), S(12, 31, 6, 0, 22), END}};
constexpr DRIBBLE_SEQUENCE kPostTurnShoot = {0.0f, 600.0f, 0.0f, -kAny, kAny, 0, 0x03, DRIBBLE_END_RETURN,
                                             {S(0, 0, 30, 0, 0), S(6, 0, 0, 0, 18), END}};
// The middle step repeats a zero stick, so the turn lasts 0.2 s and action 18 comes at 0.4 s.
constexpr DRIBBLE_SEQUENCE kPostTurnaround = {0.0f, 500.0f, 0.0f, -kAny, kAny, 0, 0x03, DRIBBLE_END_RETURN,
                                              {S(0, 20, 30, 0, 0), S(4, 0, 0, 0, 0), S(4, 0, 0, 0, 18), END}};
constexpr DRIBBLE_SEQUENCE kPostFadeJumper = {150.0f, 600.0f, 0.0f, -kAny, kAny, 50, 0x03, DRIBBLE_END_RETURN,
                                              {S(0, 16, 30, 0, 0), S(6, 0, 0, 2, 18), END}};
constexpr DRIBBLE_SEQUENCE kPostSpecialSpin = {0.0f, 450.0f, 0.0f, -kAny, kAny, 0, 0x03, DRIBBLE_END_RETURN,
                                               {S(0, 31, 30, 0, 46), S(8, 31, 0, 0, 22), END}};

constexpr DRIBBLE_SEQ_ENTRY kPost[] = {{10, &kPostDropStep}, {8, &kPostHookAcross}, {6, &kPostUpAndUnder}};
constexpr DRIBBLE_SEQ_ENTRY kPostDribbleEnded[] = {{10, &kPostUpAndUnder}, {10, &kPostTurnShoot}};
constexpr DRIBBLE_SEQ_ENTRY kPostPickedUp[] = {{10, &kPostTurnShoot}, {5, &kPostHookAcross}};
constexpr DRIBBLE_SEQ_ENTRY kPostShort[] = {{10, &kPostTurnaround}, {6, &kPostFadeJumper}};
constexpr DRIBBLE_SEQ_ENTRY kPostSpecial[] = {{10, &kPostSpecialSpin}};
constexpr DRIBBLE_SEQ_ENTRY kFinish[] = {{10, &kFinishLayup}, {10, &kFinishReverse}};
constexpr DRIBBLE_SEQ_ENTRY kPullUp[] = {{10, &kPullUpStop}, {10, &kPullUpSide}};

// Signature moves of particular players: a finish and a post table each (placeholder ids of the
// sample roster's first players).
constexpr DRIBBLE_SEQUENCE kSignatureHesitation = {121.92f, 700.0f, 0.0f, -kAny, kAny, 0, 0x03, DRIBBLE_END_RETURN,
                                                   {S(0, 8, 0, 0, 49), S(6, 31, 3, 1, 0), S(6, 31, 0, 0, 22), END}};
constexpr DRIBBLE_SEQUENCE kSignatureEuro = {121.92f, 500.0f, 0.0f, -kAny, kAny, 0, 0x03, DRIBBLE_END_RETURN,
                                             {S(0, 31, -6, 0, 0), S(5, 31, 6, 0, 23), END}};
constexpr DRIBBLE_SEQUENCE kSignatureHook = {0.0f, 500.0f, 0.0f, -kAny, kAny, 0, 0x03, DRIBBLE_END_RETURN,
                                             {S(0, 20, 16, 0, 0), S(8, 0, 0, 0, 18), END}};
constexpr DRIBBLE_SEQUENCE kSignatureSpin = {0.0f, 450.0f, 0.0f, -kAny, kAny, 0, 0x03, DRIBBLE_END_RETURN,
                                             {S(0, 31, 30, 0, 46), S(8, 31, 0, 0, 22), END}};
// The fixed post sequences the dribble plays call.
constexpr DRIBBLE_SEQUENCE kPlayPostBaseline = {0.0f, 2000.0f, 0.0f, -kAny, kAny, 0, 0x03, DRIBBLE_END_RETURN,
                                                {S(0, 20, 12, 0, 0), S(8, 31, 8, 0, 0), S(6, 0, 0, 0, 18), END}};
// The opposite sign of angle to the baseline record sends the first steps to the other side of the
// line to the basket, unless the mirror flag turns them back.
constexpr DRIBBLE_SEQUENCE kPlayPostMiddle = {0.0f, 2000.0f, 0.0f, -kAny, kAny, 0, 0x03, DRIBBLE_END_RETURN,
                                              {S(0, 20, -12, 0, 0), S(8, 31, -4, 0, 0), S(6, 0, 0, 0, 18), END}};
// Ends with DRIBBLE_END_MODE2, so the state leaves the post mode and picks again as a general
// dribble.
constexpr DRIBBLE_SEQUENCE kPlayPostFaceUp = {0.0f, 2000.0f, 0.0f, -kAny, kAny, 0, 0x03, DRIBBLE_END_MODE2,
                                              {S(0, 0, 0, 0, 0), S(10, 20, 30, 0, 0), END}};

constexpr DRIBBLE_SEQ_ENTRY kFinishSignatureA[] = {{10, &kSignatureHesitation}, {5, &kFinishLayup}};
constexpr DRIBBLE_SEQ_ENTRY kFinishSignatureB[] = {{10, &kSignatureEuro}};
constexpr DRIBBLE_SEQ_ENTRY kPostSignatureA[] = {{10, &kSignatureHook}, {5, &kPostDropStep}};
constexpr DRIBBLE_SEQ_ENTRY kPostSignatureB[] = {{10, &kSignatureSpin}};

// Takes the row count from the array type, so adding a row needs no second edit. The table keeps a
// pointer to the array, which must therefore have static lifetime.
template <int32_t N> constexpr DRIBBLE_SEQ_TABLE TableOf(const DRIBBLE_SEQ_ENTRY (&e)[N]) { return {e, N}; }

// Looked up directly by DRIBBLE_TABLE_ID, so the entries must stand in the order of that enum's
// values.
constexpr DRIBBLE_SEQ_TABLE kTables[DRIBBLE_TABLE_COUNT] = {
    TableOf(kGeneral),   TableOf(kGeneralAlt),  TableOf(kFallback), TableOf(kPost),   TableOf(kPostDribbleEnded),
    TableOf(kPostPickedUp), TableOf(kPostShort), TableOf(kPostSpecial), TableOf(kFinish), TableOf(kPullUp),
};
static_assert(sizeof(kTables) / sizeof(kTables[0]) == DRIBBLE_TABLE_COUNT);

// Ties one roster player id to a table that is tried before the shared one.
struct DRIBBLE_PLAYER_TABLE {
    uint16_t playerId;
    DRIBBLE_SEQ_TABLE table;
};
constexpr DRIBBLE_PLAYER_TABLE kFinishOverrides[4] = {{1000, TableOf(kFinishSignatureA)}, {1001, TableOf(kFinishSignatureB)},
                                                      {1005, TableOf(kFinishSignatureA)}, {1006, TableOf(kFinishSignatureB)}};
constexpr DRIBBLE_PLAYER_TABLE kPostOverrides[6] = {{1003, TableOf(kPostSignatureA)}, {1004, TableOf(kPostSignatureB)},
                                                    {1008, TableOf(kPostSignatureA)}, {1009, TableOf(kPostSignatureB)},
                                                    {1013, TableOf(kPostSignatureA)}, {1014, TableOf(kPostSignatureB)}};

// Action codes that swap when a sequence is mirrored. The search takes the first pair that
// matches, so a code may stand in one pair only.
constexpr int32_t kMirrorPairs[][2] = {{23, 24}, {33, 34}, {35, 36}, {38, 39}, {42, 44}, {57, 58}, {59, 60},
                                       {61, 62}, {63, 64}, {71, 75}, {72, 77}, {73, 76}, {74, 78}};

// Position factors of the handle values, by the roster position (guards first).
constexpr float kHandleFactor[5] = {1.0f, 1.0f, 0.9f, 0.85f, 0.75f};
constexpr float kHandleFactorB[5] = {1.0f, 0.95f, 0.9f, 0.85f, 0.8f};

// Limits to 0 to 100, then drops the fraction, so 78.9 becomes 78.
int32_t ClampValue(float v) { return static_cast<int32_t>(v < 0.0f ? 0.0f : (v > 100.0f ? 100.0f : v)); }

float PositionFactor(COURT_ACTOR* player, const float* table)
{
    const PLAYER_RECORD* r = Actor_GetRosterPlayer(player);
    // A missing roster record or a position of 5 and up falls back to entry 0, whose factor is 1,
    // rather than reading past the table.
    const int32_t i = r != nullptr && r->position < 5 ? r->position : 0;
    return table[i];
}

// Move kinds 0x1E and 0x1F count as posting up throughout; the picker, the waits and the update
// all rely on this one test.
bool PostingUp(const COURT_ACTOR* p) { return MoveKind(p) == 0x1E || MoveKind(p) == 0x1F; }

// Shared by all the start functions. The null record it leaves tells the update to choose one;
// callers with a fixed record write it after the push. Returns null without a player or a
// behaviour stack.
BHV_FRAME* PushSequence(COURT_ACTOR* player, int32_t mode, int32_t value)
{
    if (player == nullptr || Bhv_GetStack(player) == nullptr) return nullptr;
    BHV_FRAME* f = Bhv_Push(player, &Bhv_DribbleSequenceState);
    int32_t* d = f->data;
    *reinterpret_cast<const DRIBBLE_SEQUENCE**>(d + DRIBBLE_WORD_RECORD) = nullptr;
    // The mode decides which table is picked from and which ways out the update tries first.
    d[DRIBBLE_WORD_MODE] = mode;
    *F(d, DRIBBLE_WORD_STEP_TIME) = Gameplay_GetTime();
    d[DRIBBLE_WORD_INDEX] = 0;
    d[DRIBBLE_WORD_VALUE] = value;
    d[DRIBBLE_WORD_MIRROR] = 0;
    return f;
}

// The record pointer lies across the integer data words, so its slot must be as wide as a pointer
// and no other word may overlap it.
const DRIBBLE_SEQUENCE*& Record(int32_t* d) { return *reinterpret_cast<const DRIBBLE_SEQUENCE**>(d + DRIBBLE_WORD_RECORD); }

// Ends the team's attack, then asks for this frame to be popped and the state below to run in the
// same pass.
int32_t EndAttack(COURT_ACTOR* player)
{
    Bhv_EndTeamAttack(player);
    return BHV_RESULT_POP | BHV_RESULT_RERUN;
}

// The step list's words up to the end marker (bounded by the record's size).
bool IsEnd(uint32_t step) { return (step & 0x7Fu) == DRIBBLE_SEQ_END; }

// Decides when a step without a duration may follow the one before it. The step's own action field
// doubles as the wait code, so it is read before the step is applied.
bool WaitDone(COURT_ACTOR* player, uint32_t step, float since)
{
    const int32_t code = static_cast<int32_t>((step >> 20) & 0x3FFu);
    const uint32_t kind = MoveKind(player);
    // Done as soon as he is no longer posting up, or after kWaitLimit if he still is.
    if (code == DRIBBLE_SEQ_WAIT_POST) return (kind != 0x1E && kind != 0x1F) || since >= kWaitLimit;
    // Here posting up counts as busy and has no time limit, whereas the plain rule below lets a
    // post player go on even when his move is locked.
    if (code == DRIBBLE_SEQ_WAIT_UNLOCK && PostingUp(player)) return false;
    return !MoveLocked(player) || kind == 0x1E || kind == 0x1F;
}

}  // namespace

// The address also serves as the state's identity: the query functions at the end compare frames
// with it.
const BHV_STATE Bhv_DribbleSequenceState = {Bhv_DribbleSequenceUpdate, nullptr, 0, &Bhv_DribbleSequenceState};

const DRIBBLE_SEQ_TABLE* Dribble_GetTable(DRIBBLE_TABLE_ID id)
{
    // An id out of range gives null, which the picker accepts and answers with no sequence.
    return id >= 0 && id < DRIBBLE_TABLE_COUNT ? &kTables[id] : nullptr;
}

int32_t Dribble_MirrorCode(int32_t code)
{
    for (const auto& pair : kMirrorPairs) {
        if (code == pair[0]) return pair[1];
        if (code == pair[1]) return pair[0];
    }
    // A code without a partner, such as 46, is played the same way on both sides.
    return code;
}

// Two ratings weighted 80 to 20, then scaled by position. Ratings of 90 and 70 give 72.7 + 14.1 =
// 86.9, and a factor of 0.9 brings that to 78. A row whose minimum value is above the result is
// never picked for him.
int32_t Dribble_HandleValue(COURT_ACTOR* player)
{
    const float v = 80.0f * static_cast<float>(Rating(player, 6)) / 99.0f + 20.0f * static_cast<float>(Rating(player, 21)) / 99.0f;
    return ClampValue(v * PositionFactor(player, kHandleFactor));
}

// The finish mode's variant, with weights of 75 to 25 and its own position factors: the same 90
// and 70 at a factor of 0.9 give 77.
int32_t Dribble_HandleValueB(COURT_ACTOR* player)
{
    const float v = 75.0f * static_cast<float>(Rating(player, 6)) / 99.0f + 25.0f * static_cast<float>(Rating(player, 21)) / 99.0f;
    return ClampValue(v * PositionFactor(player, kHandleFactorB));
}

int32_t Dribble_PostValue(COURT_ACTOR* player) { return ClampValue(100.0f * static_cast<float>(Rating(player, 13)) / 99.0f); }

// Makes a weighted random choice in one pass over the rows that fit, as written or mirrored.
// Returns null when nothing fits; the mirror flag is cleared first, so a failed pick leaves no
// stale value from an earlier one.
const DRIBBLE_SEQUENCE* Dribble_PickFromTable(COURT_ACTOR* player, const DRIBBLE_SEQ_TABLE* table, int32_t value,
                                              int32_t* mirror)
{
    if (mirror != nullptr) *mirror = 0;
    if (player == nullptr || table == nullptr || table->entries == nullptr) return nullptr;
    const VECTOR4 p = Pos(player);
    const int32_t s = Direction(player);
    const float a = BasketDist(player);
    // Taking out the direction of attack lets one set of angle limits serve both ends of the
    // court.
    int32_t b = Turn(AngleToBasket(player), s < 0 ? 32768 : 0);
    const float fromBaseline = kHalfCourt - p.z * static_cast<float>(s);
    // The side of the basket line decides which end the distance is measured from. With z times
    // direction at 1300, fromBaseline is 132.56; for b of 0 or less that fails a minimum of 152.4,
    // while the mirrored test sees 2732.56 and passes.
    const float g = b < 1 ? fromBaseline : kCourtLength - fromBaseline;
    const int32_t h = Actor_GetHeightCm(player) < kTallFrom ? 1 : 2;
    const uint64_t flags = MoveFlags(player);
    int32_t k = 0;
    // 0 without flag 0x2, 1 with 0x2 alone, 2 with both; flag 0x1 alone changes nothing.
    if ((flags & 0x2u) != 0) k = (flags & 0x1u) != 0 ? 2 : 1;
    // n and m are masks for the row as written and mirrored. A row fits when its class bits under
    // the mask equal h: it must have the player's height bit and none of the other mask bits.
    // Those other bits therefore exclude rows. For h of 1, class 0x03 under 0x09 gives 1 and fits,
    // while 0x0B gives 9 and does not.
    int32_t n = h | 8;
    int32_t m = h | 4;
    if (k == 1) {
        n = h | 4;
        m = h | 8;
    } else if (k == 2) {
        // With no hand bit in either mask, rows for one hand pass both ways.
        n = m = h;
    }
    // Shuts out rows that carry class bit 0x10.
    if ((flags & 0x30u) != 0) {
        n |= 0x10;
        m |= 0x10;
    }
    // Shuts out rows that carry class bit 0x20, so they need move flag 0x10.
    if ((flags & 0x10u) == 0) {
        n |= 0x20;
        m |= 0x20;
    }
    const DRIBBLE_SEQUENCE* chosen = nullptr;
    int32_t chosenMirror = 0;
    int32_t sum = 0;
    for (int32_t i = 0; i < table->count; ++i) {
        const DRIBBLE_SEQ_ENTRY& e = table->entries[i];
        const DRIBBLE_SEQUENCE* r = e.sequence;
        if (r == nullptr || e.weight <= 0 || a < r->minDist || a > r->maxDist || value < r->minValue) continue;
        const bool normal = (r->classBits & n) == h && b >= r->minAngle && b <= r->maxAngle && r->minBaseline <= g;
        // Mirroring swaps and negates the angle limits and measures the baseline distance from the
        // other end.
        const bool mirrored = (r->classBits & m) == h && b >= -r->maxAngle && b <= -r->minAngle && r->minBaseline <= kCourtLength - g;
        if (!normal && !mirrored) continue;
        sum += e.weight;
        // Each fitting row replaces the choice with a chance of its weight over the sum so far,
        // which gives every row its proper share without a second pass. With weights 10, 10 and 8
        // the last wins 8/28, and the second keeps 10/20 × 20/28 = 10/28.
        if (Uniform() * static_cast<float>(sum) < static_cast<float>(e.weight)) {
            chosen = r;
            // A row that fits both ways is mirrored on an even draw; otherwise the side that fits
            // decides.
            chosenMirror = normal && mirrored ? (Draw(0.5f) ? 1 : 0) : (mirrored ? 1 : 0);
        }
    }
    if (mirror != nullptr) *mirror = chosenMirror;
    return chosen;
}

// Only the finish and post modes have tables by player; any other mode, an unknown id or a missing
// roster record gives null, and the shared tables then apply.
const DRIBBLE_SEQ_TABLE* Dribble_PlayerOverride(COURT_ACTOR* player, int32_t mode)
{
    const DRIBBLE_PLAYER_TABLE* rows = nullptr;
    int32_t count = 0;
    if (mode == DRIBBLE_MODE_FINISH) {
        rows = kFinishOverrides;
        count = static_cast<int32_t>(sizeof(kFinishOverrides) / sizeof(kFinishOverrides[0]));
    } else if (mode == DRIBBLE_MODE_POST) {
        rows = kPostOverrides;
        count = static_cast<int32_t>(sizeof(kPostOverrides) / sizeof(kPostOverrides[0]));
    }
    const PLAYER_RECORD* r = player != nullptr ? Actor_GetRosterPlayer(player) : nullptr;
    if (rows == nullptr || r == nullptr) return nullptr;
    for (int32_t i = 0; i < count; ++i) {
        if (rows[i].playerId == r->playerId) return &rows[i].table;
    }
    return nullptr;
}

// Turns mode and move flags into a table and picks from it. Null means that no sequence is
// possible now, and the update then ends the attack or, in a drill, starts a shot.
const DRIBBLE_SEQUENCE* Dribble_ChooseSequence(COURT_ACTOR* player, int32_t mode, int32_t value, int32_t* mirror)
{
    const uint64_t flags = MoveFlags(player);
    DRIBBLE_TABLE_ID id = DRIBBLE_TABLE_FALLBACK;
    switch (mode) {
    case DRIBBLE_MODE_FALLBACK:
        if ((flags & 0x20u) != 0) return nullptr;
        // The draw is made only while flag 0x10 is clear; with the flag set, the fallback table is
        // the only choice.
        id = (flags & 0x10u) == 0 && Draw(AI_TuneRating44Curve(player)) ? DRIBBLE_TABLE_GENERAL : DRIBBLE_TABLE_FALLBACK;
        break;
    case DRIBBLE_MODE_FINISH:
        // His own table comes first, but if none of its rows fits the spot, the shared finish
        // table still gets its turn.
        if (const DRIBBLE_SEQUENCE* own = Dribble_PickFromTable(player, Dribble_PlayerOverride(player, mode), value, mirror)) return own;
        id = DRIBBLE_TABLE_FINISH;
        break;
    case DRIBBLE_MODE_PULL_UP: id = DRIBBLE_TABLE_PULL_UP; break;
    case DRIBBLE_MODE_POST: {
        if (!PostingUp(player)) return nullptr;
        // A post player's special move comes up on half his post-move tendency, else his own moves.
        const DRIBBLE_SEQ_TABLE* first = Draw(0.5f * AI_TuneRating41Curve(player)) ? Dribble_GetTable(DRIBBLE_TABLE_POST_SPECIAL)
                                                                                  : Dribble_PlayerOverride(player, mode);
        // The first table may be null for a player without one of his own; the pick then simply
        // fails and the choice goes on to the jumper and the shared post tables.
        if (const DRIBBLE_SEQUENCE* own = Dribble_PickFromTable(player, first, value, mirror)) return own;
        // A shooter turns for the short jumper by how much better his jumper is than his post game.
        const float edge = static_cast<float>(Rating(player, 28) - Rating(player, 27));
        // A player rated below 20 must be nearer than 304.8 before the draw is made at all. An
        // edge of 0 then gives a chance of 0.25, and 20 gives 0.6.
        if ((BasketDist(player) < kPostShortNear || Rating(player, 28) >= kPostShortRating) &&
            Draw(Math_InterpolateKeys(kPostShortCurve, 3, edge))) {
            if (const DRIBBLE_SEQUENCE* s = Dribble_PickFromTable(player, Dribble_GetTable(DRIBBLE_TABLE_POST_SHORT), value, mirror)) return s;
        }
        // Flag 0x20 is tested first and wins when both flags are set.
        id = (flags & 0x20u) != 0 ? DRIBBLE_TABLE_POST_20 : (flags & 0x10u) != 0 ? DRIBBLE_TABLE_POST_10 : DRIBBLE_TABLE_POST;
        break;
    }
    case DRIBBLE_MODE_GENERAL:
    case DRIBBLE_MODE_GENERAL_ONLY:
        if ((flags & 0x20u) != 0) return nullptr;
        if ((flags & 0x10u) != 0) {
            id = DRIBBLE_TABLE_FALLBACK;
        } else {
            id = mode == DRIBBLE_MODE_GENERAL && Draw(0.5f) ? DRIBBLE_TABLE_GENERAL_ALT : DRIBBLE_TABLE_GENERAL;
        }
        break;
    default: return nullptr;
    }
    return Dribble_PickFromTable(player, Dribble_GetTable(id), value, mirror);
}

// A step's stick is written once and held for the step's whole time with no steering behind it, so
// a move that turns away from the basket on the wing or behind the board took the ball over the
// line: every frame the held stick gets the court-bounds push every other holder's heading gets.
static void Dribble_KeepStepInside(COURT_ACTOR* player)
{
    CONTROL_RECORD* c = player->control;
    // A step with a zero stick has no heading to correct, so it stays at rest.
    if (c == nullptr || !(c->desiredSpeed > 0.0f)) return;
    BHV_HEADING h{c->desiredHeading, c->desiredSpeed};
    if (Bhv_PushHeadingInside(&h, player) == 0) return;
    c->desiredHeading = h.direction & 0xFFFF;
    c->desiredSpeed = h.magnitude;
}

// Writes one step into the controls. The heading is worked out from the basket angle at this
// moment and not again while the step is held, so the player does not curve after the basket as he
// moves.
void Dribble_ApplyStep(COURT_ACTOR* player, uint32_t step, int32_t mirror)
{
    CONTROL_RECORD* c = player->control;
    if (c == nullptr) return;
    int32_t angle = static_cast<int32_t>((step >> 12) & 0x3Fu);
    // The angle field is six bits with a sign: a raw 60 becomes -4, or about 24 degrees to one
    // side, and the mirror then makes it 4.
    if (angle >= 32) angle -= 64;
    if (mirror != 0) angle = -angle;
    const float magnitude = static_cast<float>((step >> 7) & 0x1Fu) / 31.0f;
    Ctrl_SetStick(c, (AngleToBasket(player) + angle * kAngleUnit) & 0xFFFF, magnitude);
    // Corrects the heading in the frame it is set; the update repeats this on the following frames
    // while the step is held.
    Dribble_KeepStepInside(player);
    int32_t code = static_cast<int32_t>((step >> 20) & 0x3FFu);
    // Higher codes are not posted as actions. The test comes before the mirroring, so only
    // postable codes are swapped.
    if (code < BHV_ACTION_CODES) {
        if (mirror != 0) code = Dribble_MirrorCode(code);
        Bhv_PostActionCode(player, code);
    }
    // Replaces the modifiers of the previous step even when this one has none, and leaves the
    // other state bits alone.
    c->stateBits = (c->stateBits & ~kModifierMask) | kModifierBits[(step >> 18) & 0x3u];
}

int32_t Bhv_StartDribbleSequence(COURT_ACTOR* player, int32_t value)
{
    // A value below 1 asks for the player's own handle value.
    return PushSequence(player, DRIBBLE_MODE_GENERAL, value < 1 ? Dribble_HandleValue(player) : value) != nullptr ? 1 : 0;
}

int32_t Bhv_StartDribbleSequenceMode3(COURT_ACTOR* player)
{
    return PushSequence(player, DRIBBLE_MODE_FINISH, Dribble_HandleValueB(player)) != nullptr ? 1 : 0;
}

int32_t Bhv_StartDribbleSequenceMode4(COURT_ACTOR* player, int32_t value)
{
    return PushSequence(player, DRIBBLE_MODE_PULL_UP, value < 1 ? Dribble_HandleValue(player) : value) != nullptr ? 1 : 0;
}

int32_t Bhv_StartDribbleSequencePost(COURT_ACTOR* player, int32_t value)
{
    return PushSequence(player, DRIBBLE_MODE_POST, value < 1 ? Dribble_PostValue(player) : value) != nullptr ? 1 : 0;
}

// Plays the given record without the picker, so its distance, angle, class and value limits are
// not tested, and the side is an even draw.
int32_t Bhv_StartDribbleSequenceWith(COURT_ACTOR* player, int32_t mode, const DRIBBLE_SEQUENCE* record)
{
    BHV_FRAME* f = PushSequence(player, mode, mode == DRIBBLE_MODE_POST ? Dribble_PostValue(player) : Dribble_HandleValue(player));
    if (f == nullptr) return 0;
    Record(f->data) = record;
    f->data[DRIBBLE_WORD_MIRROR] = Draw(0.5f) ? 1 : 0;
    return 1;
}

int32_t Bhv_StartDribbleSequenceByPlay(COURT_ACTOR* player)
{
    BHV_FRAME* f = PushSequence(player, DRIBBLE_MODE_POST, Dribble_PostValue(player));
    if (f == nullptr) return 0;
    const int32_t code = TeamAI_GetPlayCode(player);
    const bool first = code == 20 || code == 21 || code == 22 || code == 23 || code == 25 || code == 26;
    // Codes 20 to 23, 25 and 26 take the baseline record, 24 the middle one and any other code the
    // face-up. Codes 21, 23 and 26 are the mirrored forms.
    Record(f->data) = first ? &kPlayPostBaseline : code == 24 ? &kPlayPostMiddle : &kPlayPostFaceUp;
    f->data[DRIBBLE_WORD_MIRROR] = code == 21 || code == 23 || code == 26 ? 1 : 0;
    return 1;
}

// Runs once a pass, in a fixed order: leave if the ball is gone, try the ways out for the mode,
// pick a record if there is none, then apply the next step once its wait is over. A result of 0
// keeps the state for the next frame.
int32_t Bhv_DribbleSequenceUpdate(COURT_ACTOR* player, int32_t* d)
{
    const uint32_t kind = MoveKind(player);
    if (!HoldsBall(player) || kind == 0x2B || kind == 0x2C) return EndAttack(player);
    const int32_t mode = d[DRIBBLE_WORD_MODE];
    // This test and the next compare modes by order, so the enum's values cannot be rearranged
    // freely.
    if (mode <= DRIBBLE_MODE_GENERAL_ONLY && Off_TryDrive(player, OFF_DRIVE_FREE) != 0) return BHV_RESULT_RERUN;
    if (mode <= DRIBBLE_MODE_PULL_UP) {
        if (Off_TryPassToCutter(player, 0) != 0 || Off_TryShootOrPass(player, 1, 0.0f, 1) != 0) return BHV_RESULT_RERUN;
    } else if (Off_TryDrive(player, OFF_DRIVE_LANE) != 0 || Off_TryShootOrPass(player, 0, 0.0f, 0) != 0) {
        return BHV_RESULT_RERUN;
    } else if (d[DRIBBLE_WORD_INDEX] == 0 && PostingUp(player) && Gameplay_GetTime() - *F(d, DRIBBLE_WORD_STEP_TIME) < kWaitLimit) {
        // The post waits at its start for the back-down to meet the defender, but not for ever: a
        // post that never meets him would hold the ball until the shot clock ran out.
        if (player->control != nullptr) player->control->desiredSpeed = 0.0f;
        return 0;
    }
    if (Off_TryEscapePass(player) != 0) return BHV_RESULT_RERUN;
    const float now = Gameplay_GetTime();
    if (Record(d) == nullptr) {
        // Waits for a locked move to finish before picking, since the pick depends on his position
        // and flags at that time. Post moves are let through because the post sequences start from
        // them.
        if (MoveLocked(player) && !PostingUp(player)) {
            if (player->control != nullptr) player->control->desiredSpeed = 0.0f;
            return 0;
        }
        int32_t mirror = 0;
        Record(d) = Dribble_ChooseSequence(player, mode, d[DRIBBLE_WORD_VALUE], &mirror);
        if (Record(d) == nullptr) {
            // A drill has no team attack to fall back on here, so he shoots instead.
            if (Drill_IsActive() != 0) {
                Bhv_StartShot(player, 0, 1.0f);
                return 0;
            }
            return EndAttack(player);
        }
        d[DRIBBLE_WORD_MIRROR] = mirror;
        // In the tables here step 0 has no duration, so the code below applies it in this same
        // frame.
        d[DRIBBLE_WORD_INDEX] = 0;
        *F(d, DRIBBLE_WORD_STEP_TIME) = now;
    }
    const DRIBBLE_SEQUENCE* r = Record(d);
    const int32_t i = d[DRIBBLE_WORD_INDEX];
    // The bound on the index comes before the read, for a record that fills all its steps without
    // an end marker.
    if (i < 0 || i >= DRIBBLE_SEQ_STEPS || IsEnd(r->steps[i])) return EndAttack(player);
    const uint32_t step = r->steps[i];
    const uint32_t duration = step & 0x7Fu;
    const float since = now - *F(d, DRIBBLE_WORD_STEP_TIME);
    if (duration != 0) {
        if (since < static_cast<float>(duration) * kStepUnit) {
            // Before step 0 is applied the stick is not yet this sequence's, so it is corrected
            // only from step 1 on.
            if (i > 0) Dribble_KeepStepInside(player);
            return 0;
        }
    } else if (i > 0 && !WaitDone(player, step, since)) {
        Dribble_KeepStepInside(player);
        return 0;
    }
    Dribble_ApplyStep(player, step, d[DRIBBLE_WORD_MIRROR]);
    // Index and time move on together, because the next step's duration is measured from this
    // moment.
    d[DRIBBLE_WORD_INDEX] = i + 1;
    *F(d, DRIBBLE_WORD_STEP_TIME) = now;
    // The end action runs in the same frame as the last step, so that step is not held by this
    // state. The last stick stays written for whatever runs next.
    if (i + 1 < DRIBBLE_SEQ_STEPS && !IsEnd(r->steps[i + 1])) return 0;
    switch (r->endAction) {
    case DRIBBLE_END_RETURN: return EndAttack(player);
    case DRIBBLE_END_ISOLATE:
        // A drill removes only this frame, normal play the whole stack, before the isolation is
        // started. The data words belong to the removed frame and are not used after this point.
        if (Drill_IsActive() != 0) {
            Bhv_Pop(player);
        } else {
            Bhv_ClearAll(player);
        }
        Bhv_StartIsolation(player, nullptr);
        return BHV_RESULT_RERUN;
    default: {
        const int32_t next = r->endAction == DRIBBLE_END_MODE2 ? DRIBBLE_MODE_GENERAL_ONLY : DRIBBLE_MODE_GENERAL;
        // The value carried so far measures post skill; the general tables set their minimums
        // against handling.
        if (mode == DRIBBLE_MODE_POST) d[DRIBBLE_WORD_VALUE] = Dribble_HandleValue(player);
        d[DRIBBLE_WORD_MODE] = next;
        // The null record makes the rerun pick a new sequence under the new mode, with the ways
        // out tried again first.
        Record(d) = nullptr;
        d[DRIBBLE_WORD_INDEX] = 0;
        *F(d, DRIBBLE_WORD_STEP_TIME) = now;
        d[DRIBBLE_WORD_MIRROR] = 0;
        return BHV_RESULT_RERUN;
    }
    }
}

int32_t Bhv_IsDribbleSequence(COURT_ACTOR* player) { return OnTop(player, &Bhv_DribbleSequenceState) ? 1 : 0; }

// Searches the whole stack, so it still answers 1 while another state runs on top of the sequence;
// the plain query above looks at the top only.
int32_t Bhv_IsDribbleSequencePost(COURT_ACTOR* player)
{
    BHV_FRAME* f = player != nullptr ? FindState(player, &Bhv_DribbleSequenceState) : nullptr;
    return f != nullptr && f->data[DRIBBLE_WORD_MODE] == DRIBBLE_MODE_POST ? 1 : 0;
}

// True only on top of the stack, in a general mode and with a record chosen, so it is 0 during the
// wait before a pick.
int32_t Bhv_IsDribbleSequenceEarly(COURT_ACTOR* player)
{
    const BHV_FRAME* f = Top(player);
    if (f == nullptr || f->state != &Bhv_DribbleSequenceState) return 0;
    const int32_t mode = f->data[DRIBBLE_WORD_MODE];
    return *reinterpret_cast<const DRIBBLE_SEQUENCE* const*>(f->data + DRIBBLE_WORD_RECORD) != nullptr &&
                   (mode == DRIBBLE_MODE_GENERAL || mode == DRIBBLE_MODE_GENERAL_ONLY)
               ? 1
               : 0;
}
