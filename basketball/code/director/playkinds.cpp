/*
 * Builds the column tables through which the director reads plays, free throws, passes,
 * substitutions and steals. A reader function takes a value holding a pointer, to a game event or
 * for passes to a log node, and works out its answer from packed bits, nearby events in the log or
 * the live game state. It writes the answer to out; returning 0 without writing means there is no
 * answer, which is different from writing the number 0. Some columns hand back the same object
 * under a narrower kind, so a script can step from 44 to 42 or 43. PlayKinds_GetKindTables gives
 * out the finished list.
 */
#include "basketball/code/director/playkinds.h"

#include <array>
#include <cmath>
#include <cstring>

#include "basketball/code/ai/eventlog.h"
#include "basketball/code/ai/eventquery.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/strategy.h"
#include "basketball/code/ai/substitutions.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/director/kindcolumns.h"
#include "basketball/code/fouls.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/statstore.h"
#include "basketball/code/gamedata.h"
#include "common/code/director/variables.h"
#include "common/code/menus/eventstore.h"
#include "core/maths.h"

namespace {

// Centimetres in a foot. Positions are in centimetres, and Length divides by this to answer in
// feet.
constexpr float kFeet = 30.48f;
constexpr int32_t kPassType = 19;

// The word is the pointer itself and carries no type, so a reader must sit only in the table of a
// kind whose values hold a T. A zero word becomes null, which the readers test for before they
// look inside.
template <typename T> T* Ref(const DIRECTOR_VALUE* v) { return reinterpret_cast<T*>(static_cast<uintptr_t>(v->value.word)); }
GAME_EVENT* EventOf(const DIRECTOR_VALUE* v) { return Ref<GAME_EVENT>(v); }

int32_t Bit(int32_t word, int32_t n) { return (word >> n) & 1; }
// The code is the low five bits of value and the sub-code the four above them. For a value of 101,
// 101 & 31 gives code 5 and (101 >> 5) & 15 gives sub-code 3.
int32_t Code(const GAME_EVENT* e) { return e->value & 31; }
int32_t SubCode(const GAME_EVENT* e) { return (e->value >> 5) & 15; }

// The newest event of the type before e in e's possession.
GAME_EVENT* PreviousInPossession(const GAME_EVENT* e, int32_t type)
{
    // An event outside any possession reports -1. Returning null then lets callers treat it
    // exactly like an event with nothing of that type before it.
    const int32_t possession = EventLog_GetEventPossession(e);
    return possession == -1 ? nullptr : EventLog_FindPreviousInPossession(possession, type, e);
}

// Two builders for two reader shapes: Object takes readers with an argument between value and out,
// Only takes readers without one.
constexpr auto Object = &DirValue_ObjectColumn;
constexpr auto Only = &DirValue_ObjectOnlyColumn;
// Passes the same pointer on under another kind, so that the columns of that kind apply to it. An
// empty object gives no value instead of an empty reference.
template <uint32_t Kind> int32_t Same(const DIRECTOR_VALUE* object, uint32_t, DIRECTOR_VALUE* out)
{
    if (object->value.word == 0) return 0;
    return DirValue_CopyAs(out, object, Kind);
}
constexpr DIRECTOR_COLUMN kEnd{0, 0, {}};

// ---- Outcome (kinds 44, 42, 43) ----

int32_t AfterBlock(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    const GAME_EVENT* e = EventOf(o);
    if (e == nullptr) return 0;
    // Code 14 is settled before the log is searched, so 3 wins even when a type-6 event came just
    // before.
    if (Code(e) == 14) return DirValue_SetInt(out, 3);
    // Only a type-6 event of the same possession counts, and it must be less than 3.5 seconds old:
    // a gap of 3.4 gives 1, a gap of 3.5 gives 0.
    const GAME_EVENT* touch = PreviousInPossession(e, 6);
    return DirValue_SetInt(out, touch != nullptr && e->gameTime - touch->gameTime < 3.5f ? 1 : 0);
}

// Measures against the newest event in the log, not the clock, so the answer stays 1 until
// something is logged more than 2 seconds after this event. A null event or an empty log gives 0
// as a real answer.
int32_t StillRecent(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    const GAME_EVENT* e = EventOf(o);
    const GAME_EVENT* latest = EventLog_FindLatest();
    return DirValue_SetInt(out, e != nullptr && latest != nullptr && latest->gameTime - e->gameTime <= 2.0f ? 1 : 0);
}

// Uses the log's running game time, so the result grows between two reads of the same event. A
// null event reads as 0.0, the same as one that has just happened.
int32_t SecondsSince(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    const GAME_EVENT* e = EventOf(o);
    return DirValue_SetFloat(out, e != nullptr ? EventLog_GetGameTime() - e->gameTime : 0.0f);
}

int32_t LeadingMove(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    const GAME_EVENT* e = EventOf(o);
    if (e == nullptr) return 0;
    const GAME_EVENT* move = PreviousInPossession(e, 37);
    // A type-37 event 2 seconds old or more is dropped by passing null, and the reference is still
    // written as kind 108. Only a null object makes the column return 0 here.
    return DirValue_SetKindRef(out, 108, move != nullptr && e->gameTime - move->gameTime < 2.0f ? move : nullptr);
}

int32_t OutcomeBit16(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    const GAME_EVENT* e = EventOf(o);
    return e != nullptr ? DirValue_SetInt(out, Bit(e->value, 16)) : 0;
}

// This reader and Code11To20 split the codes into two ranges, with -1 meaning outside the range.
// Code 14 gives -1 here and 14 there; a code above 20 or a null event gives -1 in both.
int32_t CodeUpTo10(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    const GAME_EVENT* e = EventOf(o);
    return DirValue_SetInt(out, e != nullptr && Code(e) <= 10 ? Code(e) : -1);
}

int32_t Code11To20(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    const GAME_EVENT* e = EventOf(o);
    return DirValue_SetInt(out, e != nullptr && Code(e) >= 11 && Code(e) <= 20 ? Code(e) : -1);
}

// Whether the outcome keeps the ball with the side that had it.
int32_t KeepsBall(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    const GAME_EVENT* e = EventOf(o);
    if (e == nullptr) return DirValue_SetInt(out, 0);
    const int32_t code = Code(e);
    // These codes give 0 whatever else the event holds. Code 5 and code 12 are handled below, and
    // what is left, 0, 1, 3, 4, 6, 7, 10, 11 and 13, reaches the final 1.
    if (code == 2 || code == 8 || code == 9 || code >= 14) return DirValue_SetInt(out, 0);
    if (code == 5) {
        // Sub-codes 0 and 3 need no look at the sides, so they are answered before the possession
        // start is fetched and still work once that marker is gone.
        if (SubCode(e) == 0 || SubCode(e) == 3) return DirValue_SetInt(out, 0);
        const TEAM_SITUATION* start = EventLog_GetPossessionStart(EventLog_GetEventPossession(e));
        if (start == nullptr) return 0;  // the start marker has left the log
        // The null test keeps a missing offence from matching a home record that is null too; a
        // missing offence counts as not home.
        const int32_t home = start->offence != nullptr && start->offence == TeamAI_GetHomeRecord() ? 1 : 0;
        // The answer is 1 when bit 13 and the home flag differ. With bit 13 set, an away offence
        // gives 1 ^ 0 = 1 and a home offence gives 1 ^ 1 = 0.
        return DirValue_SetInt(out, Bit(e->value, 13) ^ home);
    }
    if (code == 12) return 0;  // the game keeps no alternating-possession arrow yet
    return DirValue_SetInt(out, 1);
}

// The clutch test this column once guarded never ran for a value of this kind; scripts were
// written against the 0 it gives.
int32_t AlwaysZero(const DIRECTOR_VALUE*, uint32_t, DIRECTOR_VALUE* out) { return DirValue_SetInt(out, 0); }

// Reads the present defence from the game state and ignores the object, so the answer can change
// after the play has closed. A non-zero argument has no answer.
int32_t LateDefence(const DIRECTOR_VALUE*, uint32_t argument, DIRECTOR_VALUE* out)
{
    if (argument != 0) return 0;
    const int32_t mode = Strategy_GetDefenseMode(Game_GetState()->defence);
    return DirValue_SetInt(out, mode == 3 || mode == 4 ? 1 : 0);
}

// Any other code gives a plain 0 here, whereas Code4Bit14 and Code5SubCode give no value at all
// when the code is not theirs. Scripts can tell the two cases apart.
int32_t Code15Bit15(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    const GAME_EVENT* e = EventOf(o);
    if (e == nullptr) return 0;
    return DirValue_SetInt(out, Code(e) == 15 && Bit(e->value, 15) ? 1 : 0);
}

int32_t Code4Bit14(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    const GAME_EVENT* e = EventOf(o);
    return e != nullptr && Code(e) == 4 ? DirValue_SetInt(out, Bit(e->value, 14)) : 0;
}

int32_t Code5SubCode(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    const GAME_EVENT* e = EventOf(o);
    return e != nullptr && Code(e) == 5 ? DirValue_SetInt(out, SubCode(e)) : 0;
}

// ---- Free throws (kind 105) ----

GAME_EVENT* Opening(const DIRECTOR_VALUE* o)
{
    // The free-throw readers accept only the type-32 event that opens a sequence. Any other event
    // is turned into null here, so they need no type test of their own.
    GAME_EVENT* e = EventOf(o);
    return e != nullptr && e->type == 32 ? e : nullptr;
}
// The first, second and third throws are events of type 20, 21 and 22, so n is added to 20. The
// search runs forward from the opening event, and null means that throw is not in the log.
GAME_EVENT* Throw(const DIRECTOR_VALUE* o, int32_t n)  // n: 0 to 2
{
    GAME_EVENT* e = Opening(o);
    return e != nullptr ? EventLog_FindNextOfType(20 + n, e) : nullptr;
}
int32_t Awarded() { return Game_GetFreeThrowsAwarded(); }

int32_t ThrowsOfSequence(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    const GAME_EVENT* e = Opening(o);
    // The opening event stores the number of throws in its low two bits. Without an opening event
    // the game state's current award stands in, so this column answers for any object.
    return DirValue_SetInt(out, e != nullptr ? e->value & 3 : Awarded());
}

int32_t ThrowsTaken(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    if (Opening(o) == nullptr) return 0;
    // Counts from 1: no type-20 event yet gives 1, a type-20 without a type-21 gives 2, and both
    // present give 3. It never gives 0 or looks for the third throw.
    if (Throw(o, 0) == nullptr) return DirValue_SetInt(out, 1);
    return DirValue_SetInt(out, Throw(o, 1) == nullptr ? 2 : 3);
}

template <int32_t N> int32_t ThrowResult(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    // Bit 0 of a throw event is the result that ThrowsMade adds up. A throw not yet in the log
    // gives no value, so it is not mistaken for a 0 result.
    const GAME_EVENT* t = Throw(o, N);
    return t != nullptr ? DirValue_SetInt(out, Bit(t->value, 0)) : 0;
}

int32_t SequenceField(const DIRECTOR_VALUE*, uint32_t, DIRECTOR_VALUE* out)
{
    // Looks up the type-32 event of the current possession instead of using the object, then reads
    // the three bits above the throw count.
    const GAME_EVENT* e = EventLog_FindInPossession(EventLog_GetPossession(), 32);
    return e != nullptr ? DirValue_SetInt(out, (e->value >> 2) & 7) : 0;
}

int32_t ThrowBeingTaken(const DIRECTOR_VALUE*, uint32_t, DIRECTOR_VALUE* out)
{
    const int32_t left = Game_GetFreeThrowsLeft();
    // With 2 awarded, 2 left gives 2 - 2 + 1 = 1 and 1 left gives 2. At 0 left the formula would
    // give 3, so the award itself is returned.
    return DirValue_SetInt(out, left > 0 ? Awarded() - left + 1 : Awarded());
}

int32_t ThrowsMade(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    if (Opening(o) == nullptr) return 0;
    const int32_t n = Awarded();
    int32_t made = 0;
    // The loop is held to three throws because Throw knows only types 20 to 22, whatever the award
    // says. Throws missing from the log add nothing.
    for (int32_t k = 0; k < n && k < 3; ++k) {
        const GAME_EVENT* t = Throw(o, k);
        if (t != nullptr) made += Bit(t->value, 0);
    }
    return DirValue_SetInt(out, made);
}

int32_t AwardedColumn(const DIRECTOR_VALUE*, uint32_t, DIRECTOR_VALUE* out) { return DirValue_SetInt(out, Awarded()); }

int32_t LastThrow(const DIRECTOR_VALUE* o, DIRECTOR_VALUE* out)
{
    // Searches from the third throw down, so the first one found is the latest of the sequence.
    // With none in the log there is no value.
    for (int32_t k = 2; k >= 0; --k) {
        const GAME_EVENT* t = Throw(o, k);
        if (t != nullptr) return DirValue_SetInt(out, Bit(t->value, 0));
    }
    return 0;
}

// ---- Type-52 events (kinds 68, 67) ----

int32_t HowWon(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    const GAME_EVENT* e = EventOf(o);
    if (e == nullptr) return 0;
    // The tests run in order of precedence and the first match decides: bit 0, then a type-75
    // event, then type 11, then type 34. Changing their order changes the answer whenever two
    // causes lie close together.
    if (Bit(e->value, 0)) return DirValue_SetInt(out, 5);
    const float t = e->gameTime;
    const GAME_EVENT* m = PreviousInPossession(e, 75);
    // The type-75 event must be strictly earlier and less than 2.5 seconds old. One at 100.0 with
    // code 3 explains an event at 102.0 and gives 2. Its other codes, apart from 0 and 1, fall
    // through to the tests below.
    if (m != nullptr && m->gameTime < t && t - m->gameTime < 2.5f) {
        const int32_t code = m->value & 7;
        if (code == 0 || code == 1) return DirValue_SetInt(out, 1);
        if (code == 3) return DirValue_SetInt(out, 2);
    }
    const GAME_EVENT* b = EventLog_FindPreviousOfType(11, e);
    if (b != nullptr && b->gameTime < t && t - b->gameTime < 2.5f) return DirValue_SetInt(out, 4);
    const GAME_EVENT* r = EventLog_FindPreviousOfType(34, e);
    // This last cause gets a longer window of 5 seconds, so it is often still open when the
    // 2.5-second windows have closed.
    if (r != nullptr && t < r->gameTime + 5.0f) return DirValue_SetInt(out, 3);
    return DirValue_SetInt(out, 0);
}

// Three answers: -1 for no event, 0 when bit 0 is set and 1 when it is clear. HowWon answers 5 for
// the same set bit.
int32_t ClearBit0(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    const GAME_EVENT* e = EventOf(o);
    return DirValue_SetInt(out, e == nullptr ? -1 : Bit(e->value, 0) ? 0 : 1);
}

// ---- Passes (kinds 111, 110: the log node of a type-19 event) ----

const PASS_EVENT_RECORD* RecordOf(const EVENT_NODE* node)
{
    // The pass data sits in the second payload slot. The type, the pointer and the stored payload
    // size are all checked before the cast, since a smaller payload would be read past its end.
    if (node == nullptr || node->type != kPassType || node->payload[1] == nullptr) return nullptr;
    if (EventStore_GetPayloadSize(kPassType, 1) < sizeof(PASS_EVENT_RECORD)) return nullptr;
    return static_cast<const PASS_EVENT_RECORD*>(node->payload[1]);
}

const EVENT_NODE* PassNode(const DIRECTOR_VALUE* o)
{
    const EVENT_NODE* node = Ref<EVENT_NODE>(o);
    return node != nullptr && node->type == kPassType ? node : nullptr;
}
// A node without a pass record reads as no flags set, so the flag columns answer 0 for it. They
// return no value only when the node itself is missing or of another type.
int32_t Flags(const EVENT_NODE* node)
{
    const PASS_EVENT_RECORD* r = RecordOf(node);
    return r != nullptr ? r->flags : 0;
}
GAME_EVENT* PassEvent(const EVENT_NODE* node) { return GameEvent_OfRecord(const_cast<EVENT_NODE*>(node)); }

int32_t SetPoint(const float* p, DIRECTOR_VALUE* out)
{
    // A null point becomes the zero vector and still counts as an answer. Target and From
    // therefore give the origin for a type-19 node that carries no record.
    const VECTOR4 v = p != nullptr ? VECTOR4{p[0], p[1], p[2], p[3]} : VECTOR4{0.0f, 0.0f, 0.0f, 0.0f};
    DirValue_SetVector(out, &v);
    return 1;
}

int32_t Target(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    const EVENT_NODE* node = PassNode(o);
    if (node == nullptr) return 0;
    const PASS_EVENT_RECORD* r = RecordOf(node);
    return SetPoint(r != nullptr ? r->to : nullptr, out);
}

int32_t From(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    const EVENT_NODE* node = PassNode(o);
    if (node == nullptr) return 0;
    const PASS_EVENT_RECORD* r = RecordOf(node);
    return SetPoint(r != nullptr ? r->from : nullptr, out);
}

int32_t Length(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    const EVENT_NODE* node = PassNode(o);
    if (node == nullptr) return 0;
    const PASS_EVENT_RECORD* r = RecordOf(node);
    float d = 0.0f;
    if (r != nullptr) {
        const float dx = r->to[0] - r->from[0], dy = r->to[1] - r->from[1], dz = r->to[2] - r->from[2];
        d = std::sqrt(dx * dx + dy * dy + dz * dz);
    }
    // The cast drops the fraction. Offsets of 300, 0 and 400 make a distance of 500, and 500 /
    // 30.48 = 16.4 gives 16.
    return DirValue_SetInt(out, static_cast<int32_t>(d / kFeet));
}

template <int32_t Shift, int32_t Mask> int32_t FlagField(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    const EVENT_NODE* node = PassNode(o);
    return node != nullptr ? DirValue_SetInt(out, (Flags(node) >> Shift) & Mask) : 0;
}
// Adapts FlagField to the shape Only expects, which has no argument; the 0 passed along is not
// used.
template <int32_t Shift> int32_t FlagBit(const DIRECTOR_VALUE* o, DIRECTOR_VALUE* out) { return FlagField<Shift, 1>(o, 0, out); }

int32_t GiveAndGo(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    const EVENT_NODE* node = PassNode(o);
    if (node == nullptr) return 0;
    const PASS_EVENT_RECORD* r = RecordOf(node);
    const GAME_EVENT* e = PassEvent(node);
    const GAME_EVENT* before = e != nullptr ? PreviousInPossession(e, kPassType) : nullptr;
    const PASS_EVENT_RECORD* b = before != nullptr ? RecordOf(before->record) : nullptr;
    // True when the pass before went the opposite way between the same two players no more than 2
    // seconds earlier. The null test on b must come first: b is set only when both e and before
    // exist, which is what allows the time comparison to read them.
    const int32_t yes = r != nullptr && b != nullptr && b->passer == r->receiver && b->receiver == r->passer &&
                        e->gameTime - before->gameTime <= 2.0f;
    return DirValue_SetInt(out, yes ? 1 : 0);
}

bool IsInbound(const EVENT_NODE* node) { return Bit(Flags(node), 7) != 0; }

int32_t InboundSpot(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    const EVENT_NODE* node = PassNode(o);
    if (node == nullptr) return 0;
    const GAME_EVENT* e = PassEvent(node);
    const PASS_EVENT_RECORD* r = RecordOf(node);
    // The spot is given only for an inbound pass of the possession now in play; once the
    // possession changes, the same pass answers -1.
    if (!IsInbound(node) || r == nullptr || e == nullptr || EventLog_GetEventPossession(e) != EventLog_GetPossession())
        return DirValue_SetInt(out, -1);
    // Distances along z from the middle of the court: 3 feet and 47 feet, the second being half of
    // a 94-foot court.
    constexpr float kNearHalfway = 91.44f, kEndLine = 1432.56f;
    const float z = r->from[2];
    const float a = std::fabs(z);
    if (a < kNearHalfway) return DirValue_SetInt(out, 0);
    // The sign of z picks the half and the end line splits it. A z of 600 gives 1, 1440 gives 2,
    // -600 gives 3 and -1440 gives 4.
    if (z >= 0.0f) return DirValue_SetInt(out, a > kEndLine ? 2 : 1);
    return DirValue_SetInt(out, a > kEndLine ? 4 : 3);
}

int32_t InboundCause(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    const EVENT_NODE* node = PassNode(o);
    if (node == nullptr) return 0;
    if (!IsInbound(node)) return DirValue_SetInt(out, -1);
    // The log holds a bounded window, so the walk ends at its oldest event.
    for (const GAME_EVENT* e = EventLog_FindOlderEvent(PassEvent(node)); e != nullptr; e = EventLog_FindOlderEvent(e)) {
        // The walk goes from newer to older, so the nearest event of these five types decides and
        // other types are stepped over. The walk is not limited to the pass's possession.
        switch (e->type) {
            case 2: return DirValue_SetInt(out, 0);
            case 23: return DirValue_SetInt(out, 1);
            case 9: return DirValue_SetInt(out, 2);
            case 44: return DirValue_SetInt(out, 3);
            case 18: return DirValue_SetInt(out, 4);
            default: break;
        }
    }
    return 0;
}

int32_t AfterReaction(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    const EVENT_NODE* node = PassNode(o);
    if (node == nullptr) return 0;
    const GAME_EVENT* e = PassEvent(node);
    const GAME_EVENT* r = e != nullptr ? PreviousInPossession(e, 34) : nullptr;
    // An r that is not null implies e is not null, so the subtraction may read both.
    return DirValue_SetInt(out, r != nullptr && e->gameTime - r->gameTime < 1.5f ? 1 : 0);
}

// ---- Substitutions (kinds 41, 40, 39, 37, 38, 34 to 36) and steals (66, 65) ----

template <int32_t Shift, int32_t Width> int32_t ValueField(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    // Cuts Width bits out of value starting at Shift. For a value of 200, a shift of 6 and width
    // of 3 give 3, and a shift of 3 with the same width gives 1.
    const GAME_EVENT* e = EventOf(o);
    return e != nullptr ? DirValue_SetInt(out, (e->value >> Shift) & ((1 << Width) - 1)) : 0;
}

// The game state's hold as its own test reads it in the phases that keep it, without the clear
// that test makes outside them: a director read leaves the game as it is.
bool HoldKept()
{
    if (Game_GetState()->hold == 0) return false;
    const int32_t phase = Game_GetPhase();
    return phase == PHASE_DEAD_BALL || phase == PHASE_PERIOD_OVER || phase == PHASE_FREE_THROWS || phase == PHASE_TIMEOUT ||
           phase == PHASE_WHISTLE;
}

int32_t HoldWithQueuedChanges(const DIRECTOR_VALUE*, uint32_t, DIRECTOR_VALUE* out)
{
    return DirValue_SetInt(out, HoldKept() && Ctrl_IsSubstitutionPending() ? 1 : 0);
}

int32_t QueuedChanges(const DIRECTOR_VALUE*, uint32_t, DIRECTOR_VALUE* out) { return DirValue_SetInt(out, Ctrl_IsSubstitutionPending() ? 1 : 0); }

// Starters leaving less starters entering, plus the batch side's players on the court who were
// there at the tip-off.
int32_t StartersOnCourt(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    const GAME_EVENT* e = EventOf(o);
    if (e == nullptr) return 0;
    constexpr int32_t kStatStarted = 53;
    const TEAM_RECORD* team = GameEvent_GetSubstitutionTeam(e);
    // A batch without a team falls to the home side; only a known team other than the home team
    // selects the away record.
    const TEAM_AI_RECORD* side = team != nullptr && team != Game_GetHomeTeam() ? TeamAI_GetAwayRecord() : TeamAI_GetHomeRecord();
    // This difference can be negative before the court is counted: a value of 200 gives 1 - 3 =
    // -2, and three starters found on the court bring it to 1.
    int32_t n = ((e->value >> 3) & 7) - ((e->value >> 6) & 7);
    for (COURT_ACTOR* a = side != nullptr ? side->onCourt : nullptr; a != nullptr; a = Actor_NextSameSide(a)) {
        const PLAYER_RECORD* p = Actor_GetRosterPlayer(a);
        if (p != nullptr && StatStore_GetPlayerStat(p, kStatStarted, SPLIT_GAME) != 0.0f) ++n;
    }
    return DirValue_SetInt(out, n);
}

int32_t BatchTeam(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    const GAME_EVENT* e = EventOf(o);
    return e != nullptr ? DirValue_SetTeam(out, GameEvent_GetSubstitutionTeam(e)) : 0;
}

template <int32_t N> int32_t Notable(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    const GAME_EVENT* e = EventOf(o);
    // Searches the batch for a substitution of class N and hands it on as kind 39. When the batch
    // has none there is no value, so a script can test for one.
    const GAME_EVENT* s = e != nullptr ? GameEvent_FindSubstitutionByClass(e, N) : nullptr;
    return s != nullptr ? DirValue_SetKindRef(out, 39, s) : 0;
}

template <bool Entering, uint32_t Kind> int32_t PlayerOf(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    const GAME_EVENT* e = EventOf(o);
    if (e == nullptr) return 0;
    return DirValue_SetKindRef(out, Kind, Entering ? e->player2 : e->player1);
}

// A first entry of a player who averages under a fifth of the game's length.
int32_t DeepBench(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    const GAME_EVENT* e = EventOf(o);
    // Only a substitution whose three bits from bit 3 equal 3 is judged; others give no value
    // instead of 0.
    if (e == nullptr || ((e->value >> 3) & 7) != 3) return 0;
    // Time played plus time left gives the length in seconds, and the division by 60 below turns
    // it into minutes to match the average. A 2880-second game puts the limit at 0.2 * 2880 / 60 =
    // 9.6 minutes.
    const int32_t length = static_cast<int32_t>(Game_GetElapsedTime() + Game_GetTimeLeftInRegulation());
    const float minutes = StatStore_GetPlayerStat(e->player2, 89, 15);
    return DirValue_SetInt(out, minutes < 0.2f * static_cast<float>(length) / 60.0f ? 1 : 0);
}

int32_t StealCopy(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out) { return DirValue_CopyAs(out, o, 65); }

// ---- Tables (each ends with an empty entry the count leaves out) ----

const std::array<DIRECTOR_COLUMN, 8> k44 = {Object(42, &Same<42>), Object(43, &Same<43>), Object(1, &AfterBlock),
                                            Object(1, &StillRecent), Object(0, &SecondsSince), Object(108, &LeadingMove),
                                            Object(1, &OutcomeBit16), kEnd};
const std::array<DIRECTOR_COLUMN, 7> k42 = {Object(1, &CodeUpTo10), Object(1, &Code11To20), Object(1, &KeepsBall),
                                            Object(1, &AlwaysZero), Object(1, &LateDefence), Object(1, &Code15Bit15), kEnd};
const std::array<DIRECTOR_COLUMN, 3> k43 = {Object(1, &Code4Bit14), Object(1, &Code5SubCode), kEnd};
const std::array<DIRECTOR_COLUMN, 11> k105 = {
    Object(1, &ThrowsOfSequence), Object(1, &ThrowsTaken),     Object(1, &ThrowResult<0>),
    Object(1, &ThrowResult<1>),   Object(1, &ThrowResult<2>),  Object(1, &SequenceField),
    Object(1, &ThrowBeingTaken),  Object(1, &ThrowsMade),      Object(1, &AwardedColumn),
    Only(1, &LastThrow),          kEnd,
};
const std::array<DIRECTOR_COLUMN, 3> k68 = {Object(67, &Same<67>), Object(DIRECTOR_KIND_VECTOR, &dirkinds::EventPosition), kEnd};
const std::array<DIRECTOR_COLUMN, 3> k67 = {Object(1, &HowWon), Object(1, &ClearBit0), kEnd};
const std::array<DIRECTOR_COLUMN, 7> k111 = {Object(110, &Same<110>), Object(DIRECTOR_KIND_VECTOR, &Target),
                                             Object(DIRECTOR_KIND_VECTOR, &From), Object(1, &Length),
                                             Object(1, &FlagField<0, 7>), Only(1, &FlagBit<8>), kEnd};
const std::array<DIRECTOR_COLUMN, 10> k110 = {Object(1, &FlagField<5, 1>), Object(1, &GiveAndGo), Object(1, &FlagField<6, 1>),
                                              Object(1, &InboundSpot),      Object(1, &InboundCause), Object(1, &AfterReaction),
                                              Object(1, &FlagField<3, 1>), Only(1, &FlagBit<10>),   Only(1, &FlagBit<9>), kEnd};

// Columns 1, 2 and 9 of kind 41 and 4 and 5 of kind 40 read the teams' queued changes and
// line-up lists, which the gameplay does not keep yet: they have no value.
const std::array<DIRECTOR_COLUMN, 11> k41 = {
    Object(1, &ValueField<0, 3>), Object(1, &HoldWithQueuedChanges), Object(1, &QueuedChanges), Object(134, &BatchTeam),
    Object(39, &Notable<1>),      Object(39, &Notable<2>),           Object(40, &Same<40>),     Object(1, &ValueField<6, 3>),
    Object(1, &ValueField<3, 3>), Object(1, &StartersOnCourt),       kEnd,
};
// The two null readers hold positions 4 and 5, so the columns after them keep their numbers.
const std::array<DIRECTOR_COLUMN, 10> k40 = {
    Object(1, &ValueField<0, 3>), Object(1, &ValueField<15, 4>), Object(1, &ValueField<6, 3>), Object(1, &ValueField<3, 3>),
    Object(1, nullptr),           Object(1, nullptr),            Object(1, &ValueField<11, 2>), Object(1, &ValueField<9, 2>),
    Object(1, &ValueField<13, 2>), kEnd,
};
const std::array<DIRECTOR_COLUMN, 6> k39 = {Object(151, &PlayerOf<true, 151>), Object(151, &PlayerOf<false, 151>),
                                            Object(37, &Same<37>), Object(38, &Same<38>), Object(1, &ValueField<6, 1>), kEnd};
const std::array<DIRECTOR_COLUMN, 6> k37 = {Object(34, &Same<34>), Object(35, &Same<35>), Object(1, &ValueField<7, 2>),
                                            Object(1, &DeepBench), Object(1, &ValueField<3, 3>), kEnd};
const std::array<DIRECTOR_COLUMN, 3> k38 = {Object(36, &Same<36>), Object(1, &ValueField<0, 3>), kEnd};
const std::array<DIRECTOR_COLUMN, 3> k34 = {Object(149, &PlayerOf<true, 149>), Object(1, &ValueField<9, 3>), kEnd};
const std::array<DIRECTOR_COLUMN, 2> k35 = {Object(149, &PlayerOf<true, 149>), kEnd};
const std::array<DIRECTOR_COLUMN, 2> k36 = {Object(149, &PlayerOf<false, 149>), kEnd};
// A steal is read as a won ball is: the same circumstances and the same clear flag.
const std::array<DIRECTOR_COLUMN, 3> k66 = {Object(65, &StealCopy), Object(DIRECTOR_KIND_VECTOR, &dirkinds::EventPosition), kEnd};
const std::array<DIRECTOR_COLUMN, 3> k65 = {Object(1, &HowWon), Object(1, &ClearBit0), kEnd};

// These counts leave out the closing empty entry. Adding or dropping a column fails the build
// until the count here is changed as well.
static_assert(k41.size() - 1 == 10 && k40.size() - 1 == 9 && k39.size() - 1 == 5 && k37.size() - 1 == 5);
static_assert(k38.size() - 1 == 2 && k34.size() - 1 == 2 && k35.size() - 1 == 1 && k36.size() - 1 == 1);
static_assert(k66.size() - 1 == 2 && k65.size() - 1 == 2);
static_assert(k44.size() - 1 == 7 && k42.size() - 1 == 6 && k43.size() - 1 == 2 && k105.size() - 1 == 10);
static_assert(k68.size() - 1 == 2 && k67.size() - 1 == 2 && k111.size() - 1 == 6 && k110.size() - 1 == 9);

template <size_t N> DIRVALUE_KIND_ENTRY Entry(uint32_t kind, const std::array<DIRECTOR_COLUMN, N>& columns)
{
    // Stores a pointer to the columns, not a copy, so the array passed in must live as long as the
    // entry does; the tables above are static for that reason.
    return DIRVALUE_KIND_ENTRY{kind, {columns.data(), static_cast<uint32_t>(N - 1)}};
}

// The entries are grouped, not sorted by kind: 111 comes before 34. A lookup has to scan the list
// and cannot use a binary search.
const DIRVALUE_KIND_ENTRY kKinds[] = {
    Entry(42, k42), Entry(43, k43), Entry(44, k44), Entry(67, k67),
    Entry(68, k68), Entry(105, k105), Entry(110, k110), Entry(111, k111),
    Entry(34, k34), Entry(35, k35), Entry(36, k36), Entry(37, k37), Entry(38, k38),
    Entry(39, k39), Entry(40, k40), Entry(41, k41), Entry(65, k65), Entry(66, k66),
};

}  // namespace

// Like PassRecord_GetTarget, leaves out untouched when it returns 0, so the caller must check the
// result before using the vector.
int32_t PassRecord_GetPasserPosition(const EVENT_NODE* node, VECTOR4* out)
{
    const PASS_EVENT_RECORD* r = RecordOf(node);
    if (r == nullptr || out == nullptr) return 0;
    *out = VECTOR4{r->from[0], r->from[1], r->from[2], r->from[3]};
    return 1;
}

int32_t PassRecord_GetTarget(const EVENT_NODE* node, VECTOR4* out)
{
    const PASS_EVENT_RECORD* r = RecordOf(node);
    if (r == nullptr || out == nullptr) return 0;
    *out = VECTOR4{r->to[0], r->to[1], r->to[2], r->to[3]};
    return 1;
}

PLAYER_RECORD* PassRecord_GetReceiver(const EVENT_NODE* node)
{
    const PASS_EVENT_RECORD* r = RecordOf(node);
    return r != nullptr ? r->receiver : nullptr;
}

// The list is static and stays owned by this module. The count is written without a test, so the
// pointer must be valid.
const DIRVALUE_KIND_ENTRY* PlayKinds_GetKindTables(uint32_t* count)
{
    *count = static_cast<uint32_t>(sizeof kKinds / sizeof kKinds[0]);
    return kKinds;
}
