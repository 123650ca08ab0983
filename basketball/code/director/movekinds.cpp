/*
 * Answers director queries about a one-on-one move by decoding bit fields packed into the value of
 * its start event and of a later result event. A query enters through a kind 163 value that refers
 * to the start event. From there AsFamily hands the same event on as a family kind (158 to 162),
 * whose columns read single fields. ResultTypeOf pairs start types with result types, and ResultOf
 * uses that pair to find the closing event. MoveKinds_DuelOutcome compares the two values with the
 * family's own duel function. Nothing is stored here, so answers change as the event log grows.
 */
#include "basketball/code/director/movekinds.h"

#include "basketball/code/ai/eventquery.h"
#include "basketball/code/director/kindcolumns.h"

using namespace dirkinds;

namespace {

// The move families by start type and the result type that closes each (0: none).
int32_t ResultTypeOf(int32_t start)
{
    // Type 65 is a move as well, but it falls to 0 because no result event closes it.
    // MoveKinds_DuelOutcome then reports -1 for it, and SinceResult has no value.
    switch (start) {
        case 75: return 87;
        case 25: return 88;
        case 47: return 48;
        case 78:
        case 79: return 90;
        case 11: return 89;
        default: return 0;
    }
}

// Type 0 must stop here, as it means that there is no closing event to search for.
GAME_EVENT* ResultOf(const GAME_EVENT* m, int32_t type) { return type != 0 ? AfterInPossession(m, type) : nullptr; }
GAME_EVENT* ResultOf(const GAME_EVENT* m) { return m != nullptr ? ResultOf(m, ResultTypeOf(m->type)) : nullptr; }

// Field layouts of the families' start and result values: (shift, width).
struct FIELD {
    int32_t shift, width;
};
// The ankle fields start at bit 8 because the low byte of a type 75 value is taken: class in bits
// 0 to 2, number in bits 3 to 6, flag in bit 7. That is also why its slot sits at bit 16, while
// the other families keep theirs at bit 0 (kSlot).
constexpr FIELD kAnkleAngle{8, 8}, kAnkleSide{19, 2}, kAnkleGoal{21, 1}, kAnkleDistance{22, 5}, kAnkleSlot{16, 3};
constexpr FIELD kPostToBasket{3, 5}, kPostDistance{8, 5};
constexpr FIELD kFamilyAngle{3, 8}, kFamilyGoal{11, 1}, kFamilyDistance{12, 5};
constexpr FIELD kDriveAngle{3, 8}, kDriveFacing{11, 8}, kDriveGoal{19, 1}, kDriveDistance{20, 5};
constexpr FIELD kFakeMark{3, 3}, kFakeDistance{6, 5}, kFakeToBasket{11, 7};
constexpr FIELD kSlot{0, 3};

int32_t Of(int32_t word, FIELD f) { return Field(word, f.shift, f.width); }

// ---- Duel outcomes: r the start's value, s the result's ----

int32_t FamilyDuel(int32_t r, int32_t s)
{
    // The start must already qualify, or there is no duel to judge. The limits differ by family:
    // distance 3 here, 9 for ankle and drive moves.
    if (!Of(r, kFamilyGoal) || Of(r, kFamilyAngle) > 90 || Of(r, kFamilyDistance) > 3) return 0;
    if (!Of(s, kFamilyGoal)) return 4;
    const int32_t c = Of(s, kFamilyAngle) - Of(r, kFamilyAngle);
    const int32_t d = Of(s, kFamilyDistance) - Of(r, kFamilyDistance);
    // Losing either angle or distance is enough for 1. From angle 40 and distance 2, a result of
    // 60 and 4 gives c = 20, d = 2 and outcome 2; a result of 60 and 5 gives d = 3 and outcome 3.
    if (c < 0 || d < 0) return 1;
    if (c > 30) return 3;
    return d < 3 ? 2 : 3;
}

int32_t AnkleDuel(int32_t r, int32_t s)
{
    if (!Of(r, kAnkleGoal) || Of(r, kAnkleAngle) > 90 || Of(r, kAnkleDistance) > 9) return 0;
    if (!Of(s, kAnkleGoal)) return 4;
    // A change of side is worth 10 extra degrees. From angle 30 to 25 the difference is -5, which
    // would be outcome 1, but with the side changed it becomes 5 and the distance then decides
    // between 2 and 3.
    const int32_t c = Of(s, kAnkleAngle) - Of(r, kAnkleAngle) + (Of(s, kAnkleSide) != Of(r, kAnkleSide) ? 10 : 0);
    if (c < 0) return 1;
    if (c > 30) return 3;
    return Of(s, kAnkleDistance) - Of(r, kAnkleDistance) < 5 ? 2 : 3;
}

int32_t PostDuel(int32_t r, int32_t s)
{
    const int32_t b = Of(r, kPostToBasket), c = Of(s, kPostToBasket);
    // The start needs b of at least 2, so the share of ground gained below is never measured
    // against zero.
    if (!(Of(r, kPostDistance) < 6 && b > 1)) return 0;
    const int32_t gained = b - c;
    if (gained < 0) return 1;
    // Outcomes 4 and 3 need a relative gain, an absolute gain and a close finish together, so a
    // short move cannot score on its share alone. From b = 12, c = 3 gains 9 (over 8.4) and gives
    // 4; c = 6 gains 6 (over 4.8) and gives 3; c = 9 gains 3 and gives 2.
    if (static_cast<float>(gained) > 0.7f * static_cast<float>(b) && gained > 5 && c < 4) return 4;
    if (static_cast<float>(gained) > 0.4f * static_cast<float>(b) && gained > 3 && c < 8) return 3;
    return 2;
}

int32_t FakeDuel(int32_t r, int32_t s)
{
    // Bit 3 is the lowest bit of kFakeMark, so a start whose mark is odd counts as no duel, while
    // an even mark goes on.
    if (Of(r, kFakeDistance) > 4 || Field(r, 3, 1)) return 0;
    // A mark on the result outranks the distances. This family never returns 4.
    if (Of(s, kFakeMark) != 0) return 3;
    return Of(s, kFakeDistance) < Of(r, kFakeDistance) ? 1 : 2;
}

int32_t DriveDuel(int32_t r, int32_t s)
{
    if (!Of(r, kDriveGoal) || Of(r, kDriveDistance) > 9) return 0;
    if (!Of(s, kDriveGoal)) return 4;
    const int32_t angle = Of(s, kDriveAngle) - Of(r, kDriveAngle);
    // The angle is tested before distance and facing, so a gain above 30 degrees gives 3 even if
    // the distance shrank.
    if (angle > 30) return 3;
    const int32_t d = Of(s, kDriveDistance) - Of(r, kDriveDistance);
    // Outcome 1 needs both angle and distance to fall, unlike FamilyDuel, where one is enough.
    // With angle -5 and distance +1 the answer is 2; with distance +3 it is 3, whatever the
    // facing.
    if (d < 3 && Of(s, kDriveFacing) - Of(r, kDriveFacing) <= 30) return angle < 0 && d < 0 ? 1 : 2;
    return 3;
}

// ---- Kind 163: a one-on-one move ----

constexpr int32_t kMoveTypes[] = {75, 25, 47, 65, 78, 79, 11};

int32_t PreviousMove(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    const GAME_EVENT* m = EventOf(o);
    if (m == nullptr) return 0;
    const GAME_EVENT* best = nullptr;
    for (int32_t type : kMoveTypes) {
        // One search per type, keeping the latest hit. The comparison is strict, so on equal times
        // the type listed earlier in kMoveTypes wins.
        const GAME_EVENT* e = EventLog_FindPreviousOfType(type, m);
        if (e != nullptr && (best == nullptr || e->gameTime > best->gameTime)) best = e;
    }
    return best != nullptr ? DirValue_SetKindRef(out, 163, best) : 0;
}

// The event stays the same and only the kind changes, after a type check that keeps a family's
// columns from decoding another family's bits. TypeB defaults to TypeA for families with a single
// start type; 161 takes both 78 and 79.
template <uint32_t Kind, int32_t TypeA, int32_t TypeB = TypeA> int32_t AsFamily(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    const GAME_EVENT* m = EventOf(o);
    return m != nullptr && (m->type == TypeA || m->type == TypeB) ? DirValue_SetKindRef(out, Kind, m) : 0;
}

int32_t Code(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    // Without a move this still sets a value, -1, whereas the columns below give no value.
    return DirValue_SetInt(out, MoveKinds_MoveCode(EventOf(o)));
}

int32_t MoveNumber(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    const GAME_EVENT* m = EventOf(o);
    // A move of another type answers -1 here but 0 in MoveFlag; a missing move gives no value in
    // both.
    return m != nullptr ? DirValue_SetInt(out, m->type == 75 ? Field(m->value, 3, 4) : -1) : 0;
}

int32_t MoveFlag(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    const GAME_EVENT* m = EventOf(o);
    return m != nullptr ? DirValue_SetInt(out, m->type == 75 ? Field(m->value, 7, 1) : 0) : 0;
}

int32_t SinceResult(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    const GAME_EVENT* result = ResultOf(EventOf(o));
    const GAME_EVENT* latest = EventLog_FindLatest();
    return result != nullptr && latest != nullptr ? DirValue_SetFloat(out, latest->gameTime - result->gameTime) : 0;
}

int32_t ToShot(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    const GAME_EVENT* m = EventOf(o);
    const GAME_EVENT* latest = EventLog_FindLatest();
    if (m == nullptr || latest == nullptr) return 0;
    // The latest event is tested itself before the search goes back from it. A move later than
    // that shot has no value, so the time is never negative.
    const GAME_EVENT* shot = latest->type == 4 ? latest : EventLog_FindPreviousOfType(4, latest);
    if (shot == nullptr || m->gameTime > shot->gameTime) return 0;
    return DirValue_SetFloat(out, shot->gameTime - m->gameTime);
}

int32_t Duel(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    const GAME_EVENT* m = EventOf(o);
    if (m == nullptr) return 0;
    int32_t outcome = 0;
    // An outcome of 0 is a real answer (no duel), so the return value, not the outcome, decides
    // whether there is a value.
    return MoveKinds_DuelOutcome(m, &outcome) ? DirValue_SetInt(out, outcome) : 0;
}

// ---- Kinds 158 to 162: one family's fields at the start and at the result ----

template <int32_t Shift, int32_t Width> int32_t AtStart(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    const GAME_EVENT* m = EventOf(o);
    return m != nullptr ? DirValue_SetInt(out, Field(m->value, Shift, Width)) : 0;
}
template <int32_t Result, int32_t Shift, int32_t Width> int32_t AtResult(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    const GAME_EVENT* r = ResultOf(EventOf(o), Result);
    return r != nullptr ? DirValue_SetInt(out, Field(r->value, Shift, Width)) : 0;
}
// The shift and width become template arguments, so each field gets a plain function of its own
// that a column can point to. The t in RESULT is written by hand and has to agree with
// ResultTypeOf for the family's start type.
#define START(f) Object(1, &AtStart<f.shift, f.width>)
#define RESULT(t, f) Object(1, &AtResult<t, f.shift, f.width>)

const std::array<DIRECTOR_COLUMN, 14> k163 = {
    Object(163, &PreviousMove),          Object(158, &AsFamily<158, 25>), Object(159, &AsFamily<159, 47>),
    Object(160, &AsFamily<160, 11>),     Object(161, &AsFamily<161, 78, 79>), Object(162, &AsFamily<162, 75>),
    Object(1, &Code),                    Object(1, &MoveNumber),          Object(1, &MoveFlag),
    Object(0, &SinceResult),             Object(0, &ToShot),              Object(1, &Duel),
    Object(DIRECTOR_KIND_VECTOR, &EventPosition), kEnd,
};
const std::array<DIRECTOR_COLUMN, 6> k158 = {START(kSlot), START(kPostToBasket), RESULT(88, kPostToBasket), START(kPostDistance),
                                             RESULT(88, kPostDistance), kEnd};
const std::array<DIRECTOR_COLUMN, 8> k159 = {START(kSlot),         START(kFamilyGoal),         RESULT(48, kFamilyGoal),
                                             START(kFamilyAngle),  RESULT(48, kFamilyAngle),   START(kFamilyDistance),
                                             RESULT(48, kFamilyDistance), kEnd};
const std::array<DIRECTOR_COLUMN, 7> k160 = {START(kSlot),          START(kFakeMark),           RESULT(89, kFakeMark),
                                             START(kFakeDistance),  RESULT(89, kFakeDistance),  START(kFakeToBasket), kEnd};
const std::array<DIRECTOR_COLUMN, 10> k161 = {START(kSlot),        START(kDriveGoal),   RESULT(90, kDriveGoal),     START(kDriveAngle),
                                              RESULT(90, kDriveAngle), START(kDriveFacing), RESULT(90, kDriveFacing), START(kDriveDistance),
                                              RESULT(90, kDriveDistance), kEnd};
const std::array<DIRECTOR_COLUMN, 10> k162 = {START(kAnkleAngle), RESULT(87, kAnkleAngle), START(kAnkleSide),     RESULT(87, kAnkleSide),
                                              START(kAnkleGoal),  RESULT(87, kAnkleGoal),  START(kAnkleSlot),     START(kAnkleDistance),
                                              RESULT(87, kAnkleDistance), kEnd};
#undef START
#undef RESULT

// The sizes less one leave out the closing kEnd, so these counts change whenever a column is added
// or removed.
static_assert(k163.size() - 1 == 13 && k158.size() - 1 == 5 && k159.size() - 1 == 7 && k160.size() - 1 == 6);
static_assert(k161.size() - 1 == 9 && k162.size() - 1 == 9);

const DIRVALUE_KIND_ENTRY kKinds[] = {
    Entry(163, k163), Entry(158, k158), Entry(159, k159), Entry(160, k160), Entry(161, k161), Entry(162, k162),
};

}  // namespace

int32_t MoveKinds_MoveCode(const GAME_EVENT* move)
{
    if (move == nullptr) return -1;
    switch (move->type) {
        case 11: return 10;
        case 25: return 5;
        case 47: return 6;
        case 65: return 7;
        case 78: return 8;
        case 79: return 9;
        case 75: {
            // Classes 2 and 3 swap places: class 2 gives code 3 and class 3 gives code 2. The
            // three bits can also hold 5 to 7, which give -1.
            static constexpr int32_t kByClass[5] = {0, 1, 3, 2, 4};
            const int32_t c = move->value & 7;
            return c < 5 ? kByClass[c] : -1;
        }
        default: return -1;
    }
}

int32_t MoveKinds_DuelOutcome(const GAME_EVENT* move, int32_t* outcome)
{
    if (move == nullptr) return 0;
    const int32_t resultType = ResultTypeOf(move->type);
    // Sets the outcome to -1 and returns 1, so a family without a result counts as answered. The
    // returns of 0 leave the outcome untouched.
    if (resultType == 0) return *outcome = -1, 1;
    const GAME_EVENT* result = ResultOf(move, resultType);
    if (result == nullptr) return 0;
    const int32_t r = move->value, s = result->value;
    switch (move->type) {
        case 47: *outcome = FamilyDuel(r, s); break;
        case 75: *outcome = AnkleDuel(r, s); break;
        case 25: *outcome = PostDuel(r, s); break;
        case 11: *outcome = FakeDuel(r, s); break;
        // Only types 78 and 79 get here, since types without a result type have already returned.
        // A family added to ResultTypeOf needs its own case, or its values would be read with the
        // drive layout.
        default: *outcome = DriveDuel(r, s); break;
    }
    return 1;
}

// The count is written without a check, so the caller must pass a valid pointer. The table is
// static and is not the caller's to free.
const DIRVALUE_KIND_ENTRY* MoveKinds_GetKindTables(uint32_t* count)
{
    *count = static_cast<uint32_t>(sizeof kKinds / sizeof kKinds[0]);
    return kKinds;
}
