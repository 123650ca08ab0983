/*
 * Answers a director script's lookups about the shootout, the dunk contest and the league records
 * through tables of column callbacks. A callback gets the enclosing value, writes its answer to
 * out and returns 0 where it has none. Some answers are themselves a kind with a table of its own,
 * so a path can run from 268 to 265 to 264 and end at one field of a dunk result. Nothing is
 * cached: callbacks read the contest as it stands at the call. The tables are handed over through
 * the game mode queries slot.
 */
#include "hpl/code/director/specialkinds.h"
#include "basketball/code/gamemodehooks.h"

#include <array>
#include <utility>

#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/eventlog.h"
#include "basketball/code/director/kindcolumns.h"
#include "common/code/gamemodes/recordsbook.h"
#include "common/code/replay/highlightreel.h"
#include "common/code/gamemodes/gamesettings.h"
#include "hpl/code/gamemodes/dunkcontest.h"
#include "hpl/code/gamemodes/dunkprops.h"
#include "hpl/code/gamemodes/dunkscore.h"
#include "hpl/code/gamemodes/shootout.h"

using namespace dirkinds;

namespace {

// Bounds the search in UsedByOthers. Kinds 260 to 262 spell out their four columns by hand, so a
// change here has to be made there as well.
constexpr int32_t kContestants = 4;
// Translates a director's season or career column into the records book's entry: column 8 reads
// entry 17 and column 10 reads entry 1. Game records are not translated. The list holds 21 values;
// a larger category count would leave the added columns at entry 0.
constexpr int32_t kRecordsEntries[RECORDS_SEASON_CATEGORIES] = {0, 2, 4, 6, 8, 10, 12, 14, 17, 16, 1,
                                                                 3, 5, 7, 9, 11, 13, 15, 18, 19, 20};

DUNK_CONTEST_STATE* Contest() { return DunkContest_GetRecord(); }
int32_t Round() { return DunkContest_GetRound(); }
int32_t Dunk() { return DunkContest_GetDunkNumber(); }
int32_t RoundLength(int32_t round) { return DunkContest_GetDunksInRound(round); }

// Accepts null, so the result of Slot can be passed straight in; an unknown slot simply counts as
// not judged.
bool Judged(const DUNK_RESULT* r) { return r != nullptr && (r->flags & DUNK_RESULT_JUDGED) != 0; }
// Says nothing about judging: callers that need a settled result test Judged first.
bool Made(const DUNK_RESULT* r) { return r != nullptr && (r->flags & DUNK_RESULT_MADE) != 0; }
// The dunk's first and second move: the gather and the finish parts of its code.
uint32_t MoveCode(uint32_t code, int32_t second) { return second ? (code >> 13) & 0x1FFFu : code & 0x1FFFu; }
// A slot whose dunk cleared a prop; its code holds the prop's kind (kind 0 is a prop too).
bool HasProp(const DUNK_RESULT* r) { return r != nullptr && (r->code & DUNK_CODE_PROP_CLEARED) != 0; }
bool Placed() { return DunkProps_IsPlaced() != 0; }

const COURT_ACTOR* ActorOf(const DIRECTOR_VALUE* v) { return Ref<COURT_ACTOR>(v); }
// The contestant of an enclosing kind-259 value, else the current dunker.
const COURT_ACTOR* ContestantOf(const DIRECTOR_VALUE* v)
{
    const COURT_ACTOR* a = ActorOf(v);
    return a != nullptr ? a : DunkContest_GetDunker();
}

const DUNK_RESULT* Slot(const COURT_ACTOR* a, int32_t round, int32_t dunk)
{
    // Callers rely on this range test and pass computed indices without checking them.
    // PropSameAsPreviousTurn, for one, asks for round -1 on the contest's very first turn and
    // expects null.
    if (round < 0 || round >= DUNK_CONTEST_ROUNDS || dunk < 0 || dunk >= DUNK_CONTEST_DUNKS) return nullptr;
    return DunkContest_GetResult(a, round, dunk);
}
// The slot of the dunk before (round, dunk): the last of the previous round at a round's first.
const DUNK_RESULT* PreviousSlot(const COURT_ACTOR* a, int32_t round, int32_t dunk)
{
    // If round 0 has two dunks, dunk 0 of round 1 leads back to slot (0, 1), and dunk 1 of round 1
    // to slot (1, 0). The first dunk of round 0 has nothing before it and gives null.
    if (dunk > 0) return Slot(a, round, dunk - 1);
    return round > 0 ? Slot(a, round - 1, RoundLength(round - 1) - 1) : nullptr;
}

int32_t Flag(DIRECTOR_VALUE* out, bool v) { return DirValue_SetFlag(out, v ? 1 : 0); }
int32_t Actor(DIRECTOR_VALUE* out, const COURT_ACTOR* a) { return DirValue_SetActor(out, a); }

// Used-before test of a move code over a contestant's slots up to the current turn: the current
// round counts `current` slots, earlier rounds their length.
bool UsedMove(const COURT_ACTOR* a, uint32_t move, int32_t second, int32_t current)
{
    for (int32_t r = 0; r <= Round() && r < DUNK_CONTEST_ROUNDS; ++r) {
        // With round 1 running, current = 1 and two dunks in round 0, the slots looked at are (0,
        // 0), (0, 1) and (1, 0).
        const int32_t n = r == Round() ? current : RoundLength(r);
        for (int32_t d = 0; d < n && d < DUNK_CONTEST_DUNKS; ++d) {
            const DUNK_RESULT* s = Slot(a, r, d);
            // Slots not yet judged are passed over, so a dunk that is still to come never counts
            // as a use of the move.
            if (Judged(s) && MoveCode(s->code, second) == move) return true;
        }
    }
    return false;
}

// ---- Globals 38 and 42: shootout stage, contest status, records ----

int32_t ShootoutStage(const DIRECTOR_VALUE*, uint32_t, DIRECTOR_VALUE* out) { return DirValue_SetInt(out, ThreePtShootout_GetStage()); }
int32_t ContestState(const DIRECTOR_VALUE*, uint32_t, DIRECTOR_VALUE* out) { return DirValue_SetInt(out, DunkContest_GetState()); }
// Rounds and dunks count from 0 in this code and from 1 for scripts; the same shift applies to the
// dunk number, the replay clip and the contestant's slot.
int32_t RoundPlusOne(const DIRECTOR_VALUE*, uint32_t, DIRECTOR_VALUE* out) { return DirValue_SetInt(out, Round() + 1); }
int32_t DunkPlusOne(const DIRECTOR_VALUE*, uint32_t, DIRECTOR_VALUE* out) { return DirValue_SetInt(out, Dunk() + 1); }

// Kind and column are template arguments, so each record gets a function of its own and a plain
// pointer in the table is enough to identify it.
template <int32_t Kind, int32_t Column> int32_t GameRecord(const DIRECTOR_VALUE*, uint32_t, DIRECTOR_VALUE* out)
{
    return DirValue_SetFloat(out, Records_GetValue(Kind, Column, RECORDS_LEAGUE_TABLE));
}
// Differs from GameRecord in that the column first goes through kRecordsEntries.
template <int32_t Kind, int32_t Column> int32_t SeasonRecord(const DIRECTOR_VALUE*, uint32_t, DIRECTOR_VALUE* out)
{
    return DirValue_SetFloat(out, Records_GetValue(Kind, kRecordsEntries[Column], RECORDS_LEAGUE_TABLE));
}

// ---- Global 40: the dunk contest ----

int32_t SettingWord(const DIRECTOR_VALUE*, uint32_t, DIRECTOR_VALUE* out) { return DirValue_SetInt(out, Contest()->savedOption); }
int32_t ReplayClip(const DIRECTOR_VALUE*, uint32_t, DIRECTOR_VALUE* out)
{
    // There is a clip number only while the contest is in its replay state; at other times the
    // lookup gives no value.
    return DunkContest_GetState() == DUNK_STATE_REPLAY ? DirValue_SetInt(out, HighlightReel_GetClipIndex() + 1) : 0;
}
int32_t SingleContestant(const DIRECTOR_VALUE*, uint32_t, DIRECTOR_VALUE* out) { return Flag(out, DunkContest_IsChallenge() != 0); }
int32_t Skipped(const DIRECTOR_VALUE*, uint32_t, DIRECTOR_VALUE* out) { return Flag(out, DunkContest_WasSkipped() != 0); }

int32_t Dunker(const DIRECTOR_VALUE*, uint32_t, DIRECTOR_VALUE* out) { return Actor(out, DunkContest_GetDunker()); }
int32_t NextDunker(const DIRECTOR_VALUE*, uint32_t, DIRECTOR_VALUE* out) { return Actor(out, DunkContest_GetNextDunker()); }
int32_t PreviousDunker(const DIRECTOR_VALUE*, uint32_t, DIRECTOR_VALUE* out) { return Actor(out, DunkContest_GetPreviousDunker()); }
int32_t HostFirst(const DIRECTOR_VALUE*, uint32_t, DIRECTOR_VALUE* out)
{
    // The host team's entry is a player record, so it is turned into an actor before it can be
    // written.
    return Actor(out, Player_GetActor(DunkContest_GetHostTeamFirstPlayer()));
}
// The featured contestant: the one who leads the stage.
int32_t Featured(const DIRECTOR_VALUE*, uint32_t, DIRECTOR_VALUE* out) { return Actor(out, DunkContest_GetContestantByRank(1)); }
template <int32_t N> int32_t AwayListPlayer(const DIRECTOR_VALUE*, uint32_t, DIRECTOR_VALUE* out)
{
    return Actor(out, DunkContest_GetTeamPlayer(N));
}
template <int32_t N> int32_t InDunkOrder(const DIRECTOR_VALUE*, uint32_t, DIRECTOR_VALUE* out)
{
    return Actor(out, DunkContest_GetContestant(N));
}
template <int32_t N> int32_t InPlace(const DIRECTOR_VALUE*, uint32_t, DIRECTOR_VALUE* out)
{
    // N counts from 0 and ranks from 1, so InPlace<0> gives the same actor as Featured.
    return Actor(out, DunkContest_GetContestantByRank(N + 1));
}

// Kind 259: a contestant.
int32_t Contestant(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out) { return Actor(out, ActorOf(o)); }
int32_t ContestantSlot(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    const int32_t slot = DunkContest_GetSlot(ActorOf(o));
    // A negative slot marks somebody who is not a contestant and gives no value; slot 0 goes out
    // as 1.
    return slot >= 0 ? DirValue_SetInt(out, slot + 1) : 0;
}
int32_t ContestantPlace(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    // The rank goes out unshifted, unlike the slot number above.
    return ActorOf(o) != nullptr ? DirValue_SetInt(out, DunkContest_GetRank(ActorOf(o))) : 0;
}
// A column without an answer: it returns 0 and leaves out untouched.
int32_t Fails(const DIRECTOR_VALUE*, uint32_t, DIRECTOR_VALUE*) { return 0; }
int32_t ScoredThisRound(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    const COURT_ACTOR* a = ActorOf(o);
    if (a == nullptr) return 0;
    bool any = false;
    // Once one judged dunk is found, the short circuit skips the remaining slot lookups.
    for (int32_t d = 0; d < RoundLength(Round()); ++d) any = any || Judged(Slot(a, Round(), d));
    return Flag(out, any);
}
int32_t ValidTotal(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    const COURT_ACTOR* a = ActorOf(o);
    if (a == nullptr) return 0;
    // The answer rests on a single slot, the contestant's first dunk of the first round.
    return Flag(out, Judged(Slot(a, 0, 0)));
}
// Passes the contestant on under kind 256, 257 or 258. ContestantOf picks him up there, which is
// why the score and sweep columns speak of him and not of the current dunker.
template <uint32_t Kind> int32_t AboutContestant(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    const COURT_ACTOR* a = ActorOf(o);
    if (a == nullptr) return 0;
    return DirValue_SetKindRef(out, Kind, a);
}

// Kind 256: scores.
int32_t CurrentScore(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    const DUNK_RESULT* s = Slot(ContestantOf(o), Round(), Dunk());
    // Until the dunk is judged there is no value, which a script can tell apart from a score of 0.
    return Judged(s) ? DirValue_SetInt(out, s->totalScore) : 0;
}
int32_t PreviousScore(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    const DUNK_RESULT* s = PreviousSlot(ContestantOf(o), Round(), Dunk());
    // On the contest's first dunk there is no earlier slot and so no value.
    return s != nullptr ? DirValue_SetInt(out, s->totalScore) : 0;
}
int32_t RoundTotal(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    const COURT_ACTOR* a = ContestantOf(o);
    return a != nullptr ? DirValue_SetInt(out, DunkContest_GetRoundTotal(a, Round())) : 0;
}

// Kinds 257 and 258: sweeps.
template <int32_t MadeFlag> int32_t SweepRound(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    const COURT_ACTOR* a = ContestantOf(o);
    // MadeFlag 1 asks whether the judged dunks were all made, 0 whether they were all missed.
    // Without any contestant there is no value, which is not the same as a false flag.
    return a != nullptr ? Flag(out, SpecialKinds_RoundSweep(a, Round(), MadeFlag) != 0) : 0;
}
template <int32_t MadeFlag> int32_t SweepAll(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    const COURT_ACTOR* a = ContestantOf(o);
    return a != nullptr ? Flag(out, SpecialKinds_SweepToNow(a, MadeFlag) != 0) : 0;
}

// Kind 265: dunk slots; kind 264: one slot.
int32_t SlotValue(DIRECTOR_VALUE* out, const DUNK_RESULT* s)
{
    // The reference is written even when s is null; the returned 0 is what reports the absence. An
    // unjudged slot is still handed out, because the columns of kind 264 make that test
    // themselves.
    DirValue_SetKindRef(out, 264, s);
    return s != nullptr ? 1 : 0;
}
int32_t CurrentSlot(const DIRECTOR_VALUE*, uint32_t, DIRECTOR_VALUE* out)
{
    return SlotValue(out, Slot(DunkContest_GetDunker(), Round(), Dunk()));
}
int32_t PreviousContestantSlot(const DIRECTOR_VALUE*, uint32_t, DIRECTOR_VALUE* out)
{
    return SlotValue(out, Slot(DunkContest_GetPreviousDunker(), Round(), Dunk()));
}
int32_t DunkerPreviousSlot(const DIRECTOR_VALUE*, uint32_t, DIRECTOR_VALUE* out)
{
    return SlotValue(out, PreviousSlot(DunkContest_GetDunker(), Round(), Dunk()));
}
const DUNK_RESULT* JudgedSlotOf(const DIRECTOR_VALUE* o)
{
    // The common gate for the columns of kind 264: a missing or unjudged slot gives null, and each
    // of them then returns no value.
    const DUNK_RESULT* s = Ref<DUNK_RESULT>(o);
    return Judged(s) ? s : nullptr;
}
int32_t SlotMade(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    const DUNK_RESULT* s = JudgedSlotOf(o);
    return s != nullptr ? Flag(out, Made(s)) : 0;
}
int32_t SlotScoreByte(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    const DUNK_RESULT* s = JudgedSlotOf(o);
    return s != nullptr ? DirValue_SetInt(out, s->difficultyScore) : 0;
}
int32_t SlotPropHits(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    const DUNK_RESULT* s = JudgedSlotOf(o);
    // The hit count sits in bits 11 to 13 of the flags and runs from 0 to 7: flags of 0x1800 give
    // 3.
    return s != nullptr ? DirValue_SetInt(out, static_cast<int32_t>((s->flags >> 11) & 7u)) : 0;
}
template <int32_t Second> int32_t SlotTiming(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    const DUNK_RESULT* s = JudgedSlotOf(o);
    // One template serves two columns: instance 0 gives timingOffset and instance 1 gives
    // multiplier.
    return s != nullptr ? DirValue_SetFloat(out, Second ? s->multiplier : s->timingOffset) : 0;
}

// Kind 255: props and moves.
int32_t PropNamespace(const DIRECTOR_VALUE*, uint32_t, DIRECTOR_VALUE* out)
{
    // Unlike the plain namespaces made by Ns, this one opens only while a prop is placed;
    // otherwise the path stops here without a value.
    return Placed() ? DirValue_SetKindInt(out, 254, 0) : 0;
}
// A missing result counts as 0, so the counter columns answer with a number even when no dunk is
// current.
int32_t Count(const DUNK_RESULT* r, uint32_t field) { return r != nullptr ? DunkScore_GetCount(r, field) : 0; }
int32_t PropHit(const DIRECTOR_VALUE*, uint32_t, DIRECTOR_VALUE* out) { return Flag(out, Contest()->propHit != 0); }
int32_t PropHitCount(const DIRECTOR_VALUE*, uint32_t, DIRECTOR_VALUE* out)
{
    return DirValue_SetInt(out, Count(DunkContest_GetCurrentResult(), DUNK_COUNT_PROP_HIT));
}
int32_t BackboardHit(const DIRECTOR_VALUE*, uint32_t, DIRECTOR_VALUE* out) { return Flag(out, Contest()->backboardHit != 0); }
int32_t TossBonus(const DIRECTOR_VALUE*, uint32_t, DIRECTOR_VALUE* out)
{
    const DUNK_RESULT* r = DunkContest_GetCurrentResult();
    // The null test must stay in front of the flag test. Without a current result the answer is a
    // false flag, not a missing value.
    return Flag(out, r != nullptr && (r->flags & DUNK_RESULT_TOSS_BONUS) != 0);
}
int32_t TossBegun(const DIRECTOR_VALUE*, uint32_t, DIRECTOR_VALUE* out) { return Flag(out, DunkContest_IsTossBegun() != 0); }
int32_t RetryPenalty(const DIRECTOR_VALUE*, uint32_t, DIRECTOR_VALUE* out)
{
    const DUNK_RESULT* r = DunkContest_GetCurrentResult();
    return Flag(out, r != nullptr && (r->flags & DUNK_RESULT_RETRY_PENALTY) != 0);
}
int32_t RepeatedProps(const DIRECTOR_VALUE*, uint32_t, DIRECTOR_VALUE* out)
{
    return DirValue_SetInt(out, Count(DunkContest_GetCurrentResult(), DUNK_COUNT_REPEATED_PROP));
}

// Kinds 252 and 253: the first and second move of the current dunk.
template <int32_t Second> int32_t Move(const DIRECTOR_VALUE*, uint32_t, DIRECTOR_VALUE* out)
{
    // The code packs two 13-bit moves, the first in the low bits and the second above it: 0x6005
    // gives 5 as the first move and 3 as the second.
    return DirValue_SetInt(out, static_cast<int32_t>(MoveCode(DunkContest_GetCurrentCode(), Second)));
}
template <int32_t Second> int32_t MoveRating(const DIRECTOR_VALUE*, uint32_t, DIRECTOR_VALUE* out)
{
    const DUNK_RESULT* r = DunkContest_GetCurrentResult();
    // Without a current result the rating is 0, for either move.
    return DirValue_SetFloat(out, r == nullptr ? 0.0f : Second ? r->finishFactor : r->gatherFactor);
}
template <int32_t Second> int32_t UsedByOthers(const DIRECTOR_VALUE*, uint32_t, DIRECTOR_VALUE* out)
{
    const uint32_t move = MoveCode(DunkContest_GetCurrentCode(), Second);
    const COURT_ACTOR* dunker = DunkContest_GetDunker();
    bool used = false;
    for (int32_t n = 0; n < kContestants && !used; ++n) {
        const COURT_ACTOR* a = DunkContest_GetTeamPlayer(n);
        // The count is Dunk() + 1 because other contestants may already have taken the dunk of the
        // same number in this round. Those who have not are left out by the judged test in
        // UsedMove.
        if (a != nullptr && a != dunker) used = UsedMove(a, move, Second, Dunk() + 1);
    }
    return Flag(out, used);
}
template <int32_t Second> int32_t UsedBefore(const DIRECTOR_VALUE*, uint32_t, DIRECTOR_VALUE* out)
{
    const uint32_t move = MoveCode(DunkContest_GetCurrentCode(), Second);
    const COURT_ACTOR* dunker = DunkContest_GetDunker();
    // Passes Dunk() without adding 1, so the dunker's current dunk is left out; once judged it
    // would otherwise match itself and always report a repeat.
    return Flag(out, dunker != nullptr && UsedMove(dunker, move, Second, Dunk()));
}
int32_t MoveCounter(const DIRECTOR_VALUE*, uint32_t, DIRECTOR_VALUE* out)
{
    // Counts repeats of the first move only, which is why kind 253 has no such column.
    return DirValue_SetInt(out, Count(DunkContest_GetCurrentResult(), DUNK_COUNT_REPEATED_GATHER));
}
int32_t LastDunkEventPlace(const DIRECTOR_VALUE*, uint32_t, DIRECTOR_VALUE* out)
{
    const GAME_EVENT* a = EventLog_FindLatestOfType(92);
    const GAME_EVENT* b = EventLog_FindLatestOfType(94);
    // Takes the event with the larger gameTime: 12.0 for type 92 against 15.5 for type 94 picks
    // the second. On equal times type 92 wins, and if just one of them exists it is taken. With
    // neither, e is null when it reaches SetEventPosition.
    const GAME_EVENT* e = a == nullptr ? b : (b == nullptr || a->gameTime >= b->gameTime ? a : b);
    return SetEventPosition(e, out);
}

// Kind 254: the prop placed for the current dunk, its kind and spot.
template <int32_t Which> int32_t PropValue(const DIRECTOR_VALUE*, uint32_t, DIRECTOR_VALUE* out)
{
    // Answers -1 instead of giving no value; 0 could not serve as the sign for no prop, being a
    // valid prop kind.
    if (!Placed()) return DirValue_SetInt(out, -1);
    return DirValue_SetInt(out, Which == 0 ? DunkProps_GetPlacedKind() : DunkProps_GetPlacedSpot());
}
int32_t PropUsedBefore(const DIRECTOR_VALUE*, uint32_t, DIRECTOR_VALUE* out)
{
    const COURT_ACTOR* dunker = DunkContest_GetDunker();
    if (!Placed() || dunker == nullptr) return Flag(out, false);
    const int32_t kind = DunkProps_GetPlacedKind();
    for (int32_t r = 0; r <= Round() && r < DUNK_CONTEST_ROUNDS; ++r) {
        // The current round stops short of the dunk in progress, so the prop placed now is
        // compared with earlier dunks only.
        const int32_t n = r == Round() ? Dunk() : RoundLength(r);
        for (int32_t d = 0; d < n && d < DUNK_CONTEST_DUNKS; ++d) {
            const DUNK_RESULT* s = Slot(dunker, r, d);
            // HasProp must be tested along with the kind: a bare kind of 0 would not show whether
            // any prop was cleared.
            if (Judged(s) && HasProp(s) && DunkScore_PropKind(s->code) == kind) return Flag(out, true);
        }
    }
    return Flag(out, false);
}
int32_t PropSameAsPreviousTurn(const DIRECTOR_VALUE*, uint32_t, DIRECTOR_VALUE* out)
{
    // For everybody but the first in the order, the previous turn had the same round and dunk
    // number. For the first it was the last contestant's turn, one dunk earlier.
    const bool firstUp = DunkContest_GetContestant(0) == DunkContest_GetDunker();
    const int32_t round = firstUp && Dunk() == 0 ? Round() - 1 : Round();
    // With the first contestant up and two dunks in round 0, round 1 dunk 0 looks back to (0, 1)
    // and round 1 dunk 1 to (1, 0). The third contestant at round 1 dunk 1 looks at (1, 1).
    const int32_t dunk = firstUp ? (Dunk() == 0 ? RoundLength(round) - 1 : Dunk() - 1) : Dunk();
    const DUNK_RESULT* before = Slot(DunkContest_GetPreviousDunker(), round, dunk);
    // The order of the tests matters: before is null on the contest's first turn, and HasProp
    // stops the expression before its code is read.
    return Flag(out, Placed() && HasProp(before) && DunkScore_PropKind(before->code) == DunkProps_GetPlacedKind());
}

// Kind 251: the dunk window's time.
int32_t WindowLimit(const DIRECTOR_VALUE*, uint32_t, DIRECTOR_VALUE* out)
{
    const int32_t state = DunkContest_GetState();
    if (state == DUNK_STATE_WINDOW) return DirValue_SetFloat(out, DunkContest_GetStateTimeLimit(DUNK_STATE_WINDOW));
    // Once the dunk is judged the limit reads 0; in any state but these two there is no value.
    return state == DUNK_STATE_JUDGED ? DirValue_SetFloat(out, 0.0f) : 0;
}
int32_t WindowSpent(const DIRECTOR_VALUE*, uint32_t, DIRECTOR_VALUE* out)
{
    // The raw timer, given only while the window is open; WindowUsed is the column that also
    // answers after judging.
    return DunkContest_GetState() == DUNK_STATE_WINDOW ? DirValue_SetFloat(out, DunkContest_GetStateTimer()) : 0;
}
int32_t WindowUsed(const DIRECTOR_VALUE*, uint32_t, DIRECTOR_VALUE* out)
{
    const int32_t state = DunkContest_GetState();
    if (state != DUNK_STATE_WINDOW && state != DUNK_STATE_JUDGED) return 0;
    const float limit = DunkContest_GetStateTimeLimit(DUNK_STATE_WINDOW);
    // In the judged state the full limit is added to that state's timer, so the cap below yields
    // the limit. With a limit of 5, a timer of 3.2 in the window gives 3.2, and a timer of 1 after
    // judging gives 6, capped to 5.
    const float spent = DunkContest_GetStateTimer() + (state == DUNK_STATE_JUDGED ? limit : 0.0f);
    return DirValue_SetFloat(out, spent < limit ? spent : limit);
}

// Kind 266: the current dunk's toss faults and forced finishes.
template <uint32_t Field> int32_t BonusCounter(const DIRECTOR_VALUE*, uint32_t, DIRECTOR_VALUE* out)
{
    return DirValue_SetInt(out, Count(DunkContest_GetCurrentResult(), Field));
}

// Opens a namespace: the value carries the kind number and a 0 but no object. Columns below it
// must therefore find their subject themselves, from the contest or the records book.
template <uint32_t Kind> int32_t Ns(const DIRECTOR_VALUE*, uint32_t, DIRECTOR_VALUE* out) { return DirValue_SetKindInt(out, Kind, 0); }

// ---- Tables ----

const std::array<DIRECTOR_COLUMN, 3> k245 = {Object(243, &Ns<243>), Object(244, &Ns<244>), kEnd};
// The first argument of Object names the kind its callback writes and has to agree with the setter
// used there: 1 for whole numbers and flags, 0 for floats, 180 for actors. Other numbers mostly
// lead on to another table. The array size counts kEnd, which must stay last.
const std::array<DIRECTOR_COLUMN, 2> k243 = {Object(1, &ShootoutStage), kEnd};
const std::array<DIRECTOR_COLUMN, 4> k244 = {Object(1, &ContestState), Object(1, &RoundPlusOne), Object(1, &DunkPlusOne), kEnd};
// The entry to the dunk contest: namespaces for its parts, mixed with direct answers about the
// contest as a whole.
const std::array<DIRECTOR_COLUMN, 13> k268 = {
    Object(263, &Ns<263>),      Object(265, &Ns<265>),  Object(255, &Ns<255>),        Object(251, &Ns<251>),
    Object(266, &Ns<266>),      Object(1, &RoundPlusOne), Object(1, &DunkPlusOne),    Object(1, &SettingWord),
    Object(1, &ReplayClip),     Object(1, &SingleContestant), Object(1, &Skipped),    Object(267, &Ns<267>),
    kEnd,
};
// Five single actors, then three namespaces that list the same field in different orders: 260 by
// team list, 261 by dunk order and 262 by standing.
const std::array<DIRECTOR_COLUMN, 9> k263 = {Object(180, &Dunker),    Object(180, &NextDunker), Object(180, &PreviousDunker),
                                             Object(180, &HostFirst), Object(180, &Featured),   Object(260, &Ns<260>),
                                             Object(261, &Ns<261>),   Object(262, &Ns<262>),    kEnd};
const std::array<DIRECTOR_COLUMN, 5> k260 = {Object(180, &AwayListPlayer<0>), Object(180, &AwayListPlayer<1>),
                                             Object(180, &AwayListPlayer<2>), Object(180, &AwayListPlayer<3>), kEnd};
const std::array<DIRECTOR_COLUMN, 5> k261 = {Object(180, &InDunkOrder<0>), Object(180, &InDunkOrder<1>),
                                             Object(180, &InDunkOrder<2>), Object(180, &InDunkOrder<3>), kEnd};
const std::array<DIRECTOR_COLUMN, 5> k262 = {Object(180, &InPlace<0>), Object(180, &InPlace<1>), Object(180, &InPlace<2>),
                                             Object(180, &InPlace<3>), kEnd};
// These columns speak of the enclosing contestant alone. They use ActorOf, not ContestantOf, so
// they do not fall back to the dunker.
const std::array<DIRECTOR_COLUMN, 10> k259 = {Object(180, &Contestant),     Object(1, &ContestantSlot),
                                              Object(1, &ContestantPlace),  Object(1, &Fails),
                                              Object(1, &ScoredThisRound),  Object(1, &ValidTotal),
                                              Object(256, &AboutContestant<256>), Object(257, &AboutContestant<257>),
                                              Object(258, &AboutContestant<258>), kEnd};
const std::array<DIRECTOR_COLUMN, 4> k256 = {Object(1, &CurrentScore), Object(1, &PreviousScore), Object(1, &RoundTotal), kEnd};
// The misses come before the makes, here and in kind 258.
const std::array<DIRECTOR_COLUMN, 3> k257 = {Object(1, &SweepRound<0>), Object(1, &SweepRound<1>), kEnd};
const std::array<DIRECTOR_COLUMN, 3> k258 = {Object(1, &SweepAll<0>), Object(1, &SweepAll<1>), kEnd};
const std::array<DIRECTOR_COLUMN, 4> k265 = {Object(264, &CurrentSlot), Object(264, &PreviousContestantSlot),
                                             Object(264, &DunkerPreviousSlot), kEnd};
// Reached with a slot reference from kind 265; the last two columns are floats, the others whole
// numbers or flags.
const std::array<DIRECTOR_COLUMN, 6> k264 = {Object(1, &SlotMade), Object(1, &SlotScoreByte), Object(1, &SlotPropHits),
                                             Object(0, &SlotTiming<0>), Object(0, &SlotTiming<1>), kEnd};
const std::array<DIRECTOR_COLUMN, 11> k255 = {Object(252, &Ns<252>),   Object(253, &Ns<253>),    Object(254, &PropNamespace),
                                              Object(1, &PropHit),      Object(1, &PropHitCount), Object(1, &BackboardHit),
                                              Object(1, &TossBonus),    Object(1, &TossBegun),    Object(1, &RetryPenalty),
                                              Object(1, &RepeatedProps), kEnd};
// Shares its first four columns with kind 253 through the Second argument; the repeat counter and
// the event position exist only here.
const std::array<DIRECTOR_COLUMN, 7> k252 = {Object(1, &Move<0>),        Object(0, &MoveRating<0>), Object(1, &UsedByOthers<0>),
                                             Object(1, &UsedBefore<0>),  Object(1, &MoveCounter),   Object(DIRECTOR_KIND_VECTOR, &LastDunkEventPlace),
                                             kEnd};
const std::array<DIRECTOR_COLUMN, 5> k253 = {Object(1, &Move<1>), Object(0, &MoveRating<1>), Object(1, &UsedByOthers<1>),
                                             Object(1, &UsedBefore<1>), kEnd};
const std::array<DIRECTOR_COLUMN, 5> k254 = {Object(1, &PropValue<0>), Object(1, &PropValue<1>), Object(1, &PropUsedBefore),
                                             Object(1, &PropSameAsPreviousTurn), kEnd};
const std::array<DIRECTOR_COLUMN, 4> k251 = {Object(0, &WindowLimit), Object(0, &WindowSpent), Object(0, &WindowUsed), kEnd};
const std::array<DIRECTOR_COLUMN, 3> k266 = {Object(1, &BonusCounter<DUNK_COUNT_TOSS_FAULT>),
                                             Object(1, &BonusCounter<DUNK_COUNT_FORCED_FINISH>), kEnd};

// The entry to the records: 269 for games, 270 for playoff games, 271 for seasons and 272 for
// careers.
const std::array<DIRECTOR_COLUMN, 5> k273 = {Object(269, &Ns<269>), Object(270, &Ns<270>), Object(271, &Ns<271>),
                                             Object(272, &Ns<272>), kEnd};
// One column a record entry, the end entry after them.
template <int32_t Kind, int32_t... C> std::array<DIRECTOR_COLUMN, sizeof...(C) + 1> GameRecords(std::integer_sequence<int32_t, C...>)
{
    // The pack makes one column for each index, in rising order: indices 0, 1 and 2 give three
    // columns and kEnd, an array of four.
    return {Object(0, &GameRecord<Kind, C>)..., kEnd};
}
template <int32_t Kind, int32_t... C> std::array<DIRECTOR_COLUMN, sizeof...(C) + 1> SeasonRecords(std::integer_sequence<int32_t, C...>)
{
    return {Object(0, &SeasonRecord<Kind, C>)..., kEnd};
}
// The column count follows the records book's category constants, so a new category adds its
// column without an edit here.
const auto k269 = GameRecords<RECORDS_KIND_GAME>(std::make_integer_sequence<int32_t, RECORDS_GAME_CATEGORIES>{});
const auto k270 = GameRecords<RECORDS_KIND_PLAYOFF_GAME>(std::make_integer_sequence<int32_t, RECORDS_GAME_CATEGORIES>{});
const auto k271 = SeasonRecords<RECORDS_KIND_SEASON>(std::make_integer_sequence<int32_t, RECORDS_SEASON_CATEGORIES>{});
const auto k272 = SeasonRecords<RECORDS_KIND_CAREER>(std::make_integer_sequence<int32_t, RECORDS_SEASON_CATEGORIES>{});

// Pairs each kind number with its table. Both halves are written by hand and must agree, and a
// table missing from this list would not be handed out by SpecialKinds_GetKindTables.
const DIRVALUE_KIND_ENTRY kKinds[] = {
    Entry(245, k245), Entry(243, k243), Entry(244, k244), Entry(268, k268), Entry(263, k263), Entry(260, k260),
    Entry(261, k261), Entry(262, k262), Entry(259, k259), Entry(256, k256), Entry(257, k257), Entry(258, k258),
    Entry(265, k265), Entry(264, k264), Entry(255, k255), Entry(252, k252), Entry(253, k253), Entry(254, k254),
    Entry(251, k251), Entry(266, k266), Entry(273, k273), Entry(269, k269), Entry(270, k270), Entry(271, k271),
    Entry(272, k272),
};

}  // namespace

int32_t SpecialKinds_RecordsEntry(int32_t column)
{
    // Gives -1 outside the table, because 0 is a real entry.
    return column >= 0 && column < RECORDS_SEASON_CATEGORIES ? kRecordsEntries[column] : -1;
}

int32_t SpecialKinds_RoundSweep(const COURT_ACTOR* contestant, int32_t round, int32_t made)
{
    // Without a judged opening dunk in the first round there is no sweep of either sort, whichever
    // round is asked about.
    if (!Judged(Slot(contestant, 0, 0))) return 0;
    const int32_t limit = round == Round() ? Dunk() + 2 : RoundLength(round) + 1;
    for (int32_t d = 0; d < limit && d < DUNK_CONTEST_DUNKS; ++d) {
        const DUNK_RESULT* s = Slot(contestant, round, d);
        // The first unjudged slot ends the walk without spoiling the sweep. Two made dunks
        // followed by an unjudged one still give 1 for made = 1. A round with no judged dunk at
        // all also gives 1, which SweepToNow needs when the contestant has yet to dunk in the
        // current round.
        if (!Judged(s)) break;
        // One dunk of the other sort is enough to fail; any nonzero made counts as true.
        if (Made(s) != (made != 0)) return 0;
    }
    return 1;
}

int32_t SpecialKinds_SweepToNow(const COURT_ACTOR* contestant, int32_t made)
{
    // Every round up to the current one must pass, so a miss in round 0 rules out a sweep of makes
    // for the rest of the contest.
    for (int32_t r = 0; r <= Round() && r < DUNK_CONTEST_ROUNDS; ++r)
        if (!SpecialKinds_RoundSweep(contestant, r, made)) return 0;
    return 1;
}

// Hands out the static table itself, so the caller must not free it. The count is written
// unconditionally and needs a valid pointer.
const DIRVALUE_KIND_ENTRY* SpecialKinds_GetKindTables(uint32_t* count)
{
    *count = static_cast<uint32_t>(sizeof kKinds / sizeof kKinds[0]);
    return kKinds;
}

void SpecialKinds_InstallQueries()
{
    // Repeating this is harmless, as it stores the same function pointer again. The static
    // initialiser that calls it stands below the tables, so they are set up before the slot is
    // filled.
    GameMode_GetQueries()->specialKindTables = SpecialKinds_GetKindTables;
}

namespace {

// Filled as soon as the module is in the program; the start-up fills it again in its order.
const bool kCourtQueries = (SpecialKinds_InstallQueries(), true);

}  // namespace
