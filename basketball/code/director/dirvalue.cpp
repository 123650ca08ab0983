/*
 * Gives director scripts their way into the game: the table of global values, the directory of
 * columns for each value kind, and the helpers that write a result. A script value is a kind
 * number plus a small payload holding a number, a reference or a vector. Global getters mostly
 * start from the director event's subject, find a game event in the log and hand it out under a
 * kind; that kind's entry in the directory then says which columns can be read from it. Getters
 * return 1 or 0, but many return 1 with an empty reference, so the return value alone does not
 * prove that something was found.
 */
#include "basketball/code/director/dirvalue.h"

#include <array>
#include <cstring>

#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/eventlog.h"
#include "basketball/code/ai/eventquery.h"
#include "basketball/code/director/camerakinds.h"
#include "basketball/code/director/courtzones.h"
#include "basketball/code/director/dircommands.h"
#include "basketball/code/director/eventkinds.h"
#include "basketball/code/director/gameanalysis.h"
#include "basketball/code/director/gamekinds.h"
#include "basketball/code/director/linekinds.h"
#include "basketball/code/director/movekinds.h"
#include "basketball/code/director/playerkinds.h"
#include "basketball/code/director/playkinds.h"
#include "basketball/code/director/ratingkinds.h"
#include "basketball/code/director/presentkinds.h"
#include "basketball/code/director/sequences.h"
#include "basketball/code/director/shotkinds.h"
#include "basketball/code/director/stadiumkinds.h"
#include "basketball/code/director/streakkinds.h"
#include "basketball/code/director/sidekinds.h"
#include "basketball/code/director/splitstats.h"
#include "basketball/code/director/statviews.h"
#include "basketball/code/director/teamkinds.h"
#include "basketball/code/director/teamratings.h"
#include "basketball/code/director/venuekinds.h"
#include "basketball/code/director/gametimers.h"
#include "basketball/code/gamestate.h"
#include "common/code/director/director.h"
#include "basketball/code/gamemodehooks.h"
#include "basketball/code/ai/drillchal.h"
#include "core/maths.h"

namespace {

void SetWord(DIRECTOR_VALUE* out, uint32_t kind, uint32_t word)
{
    out->kind = kind;
    // The whole payload is cleared first, so a short value leaves no bytes of an earlier vector
    // behind it.
    std::memset(&out->value, 0, sizeof out->value);
    out->value.word = word;
}

uint32_t WordOf(const void* reference) { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(reference)); }

GAME_EVENT* SubjectOrLatest(const DIRECTOR_EVENT* event)
{
    GAME_EVENT* e = GameDirector_SubjectEvent(event);
    // The fallback covers a null director event and one without a subject, so null comes back only
    // when the log lookup finds nothing either.
    return e != nullptr ? e : EventLog_FindLatest();
}

// ---- Global getters (call kind 0 unless noted: event, argument byte, output) ----

template <uint32_t Kind> int32_t Subject(const DIRECTOR_EVENT* event, uint32_t, DIRECTOR_VALUE* out)
{
    // Without a subject event the output holds an empty reference and the getter still returns 1.
    return DirValue_SetKindRef(out, Kind, GameDirector_SubjectEvent(event));
}

template <uint32_t Kind> int32_t SubjectOrLatestOf(const DIRECTOR_EVENT* event, uint32_t, DIRECTOR_VALUE* out)
{
    return DirValue_SetKindRef(out, Kind, SubjectOrLatest(event));
}

template <uint32_t Kind, int32_t Type> int32_t Related(const DIRECTOR_EVENT* event, uint32_t, DIRECTOR_VALUE* out)
{
    // The type picks the event and the kind picks how scripts read it: global 4 takes the type-9
    // event of the subject's possession and offers it as kind 44.
    return DirValue_SetKindRef(out, Kind, GameDirector_RelatedEvent(event, Type));
}

template <uint32_t Kind> int32_t Namespace(const DIRECTOR_EVENT*, uint32_t, DIRECTOR_VALUE* out)
{
    // Such a value holds no data of its own. Its number is 0, and only its kind matters, since
    // that leads to a set of columns.
    return DirValue_SetKindInt(out, Kind, 0);
}

template <uint32_t Kind> int32_t PlainNamespace(DIRECTOR_VALUE* out) { return DirValue_SetKindInt(out, Kind, 0); }

// 3: the free throws' type-32 event at or before the reference event.
int32_t FreeThrows(const DIRECTOR_EVENT* event, uint32_t, DIRECTOR_VALUE* out)
{
    GAME_EVENT* e = SubjectOrLatest(event);
    if (e == nullptr) return 0;
    // An event that is already of type 32 is used as it stands. If the search back finds none,
    // kind 105 goes out with an empty reference and a return of 1; 0 means there was no event to
    // start from.
    if (e->type != 32) e = EventLog_FindPreviousOfType(32, e);
    return DirValue_SetKindRef(out, 105, e);
}

// 7: the shot of a play whose outcome was a blocked or a missed shot, passing over the
// type-4 events that record a tip.
int32_t ShotBeforeOutcome(const DIRECTOR_EVENT* event, uint32_t, DIRECTOR_VALUE* out)
{
    GAME_EVENT* subject = GameDirector_SubjectEvent(event);
    GAME_EVENT* result = nullptr;
    GAME_EVENT* e9 = subject != nullptr ? EventLog_FindPreviousOfType(9, subject) : nullptr;
    if (e9 != nullptr) {
        // The type-9 event found going back from the subject only serves to name the possession.
        // The outcome is then read from the type-9 event which that possession's lookup returns.
        const GAME_EVENT* latest9 = EventLog_FindInPossession(EventLog_GetEventPossession(e9), 9);
        // The outcome sits in the low five bits, so a value of 51 reads as 19. With no event, -1
        // matches neither accepted outcome.
        const int32_t outcome = latest9 != nullptr ? (latest9->value & 31) : -1;
        if (outcome == 19 || outcome == 15) {
            // The walk starts at the subject and does not check the possession again. It depends
            // on each lookup giving an event before s; getting s back would keep it here for good.
            for (GAME_EVENT* s = EventLog_FindPreviousOfType(4, subject); s != nullptr; s = EventLog_FindPreviousOfType(4, s)) {
                // The low three bits decide: a value of 23 leaves 7 and is passed over, while 20
                // leaves 4 and is taken.
                if ((s->value & 7) != 7) {
                    result = s;
                    break;
                }
            }
        }
    }
    return DirValue_SetKindRef(out, 122, result);
}

// 8: the log node of the pass.
int32_t PassNode(const DIRECTOR_EVENT* event, uint32_t, DIRECTOR_VALUE* out)
{
    const GAME_EVENT* e = GameDirector_RelatedEvent(event, 19);
    // The output is written even when there is no pass, so it has kind 111 and an empty reference
    // alongside the return of 0. What goes out is the event's record, not the event.
    DirValue_SetKindRef(out, 111, e != nullptr ? e->record : nullptr);
    return e != nullptr ? 1 : 0;
}

// 11: the newest one-on-one move of the subject event's possession.
int32_t OneOnOneMove(const DIRECTOR_EVENT* event, uint32_t, DIRECTOR_VALUE* out)
{
    static constexpr int32_t kTypes[] = {75, 25, 47, 65, 78, 79, 11};
    const GAME_EVENT* subject = GameDirector_SubjectEvent(event);
    // Here the output is left untouched, unlike the case below where a subject exists but its
    // possession holds no move.
    if (subject == nullptr) return 0;
    const int32_t possession = EventLog_GetEventPossession(subject);
    const GAME_EVENT* best = nullptr;
    for (int32_t type : kTypes) {
        const GAME_EVENT* e = EventLog_FindInPossession(possession, type);
        // Only a strictly later time replaces the best so far, so on equal times the type listed
        // first wins: with types 75 and 25 both at 12.0, the type-75 event stays.
        if (e != nullptr && (best == nullptr || e->gameTime > best->gameTime)) best = e;
    }
    DirValue_SetKindRef(out, 163, best);
    return best != nullptr ? 1 : 0;
}

// 12: the log position of the injury before the subject event.
int32_t InjuryPosition(const DIRECTOR_EVENT* event, uint32_t, DIRECTOR_VALUE* out)
{
    const GAME_EVENT* subject = GameDirector_SubjectEvent(event);
    const GAME_EVENT* e = subject != nullptr ? EventLog_FindPreviousOfType(12, subject) : nullptr;
    // Passes the event's record, as PassNode does, but returns 1 even when there is no injury.
    return DirValue_SetKindRef(out, 61, e != nullptr ? e->record : nullptr);
}

// 15: the later of the two rebound kinds; the type-8 event on equal times.
int32_t Rebound(const DIRECTOR_EVENT* event, uint32_t, DIRECTOR_VALUE* out)
{
    GAME_EVENT* e7 = GameDirector_RelatedEvent(event, 7);
    GAME_EVENT* e8 = GameDirector_RelatedEvent(event, 8);
    // Starting from the type-8 event settles three cases at once: it wins a tie, it stands when
    // there is no type-7 event, and it leaves null when both are missing.
    GAME_EVENT* e = e8;
    if (e7 != nullptr && (e8 == nullptr || e7->gameTime > e8->gameTime)) e = e7;
    return DirValue_SetKindRef(out, 63, e);
}

int32_t SubstitutionBatch(const DIRECTOR_EVENT* event, uint32_t, DIRECTOR_VALUE* out)
{
    GAME_EVENT* e = GameDirector_SubjectEvent(event);
    // The fallback is the latest type-16 event of the whole log, whichever possession the subject
    // belongs to.
    if (e == nullptr || e->type != 16) e = EventLog_FindLatestOfType(16);
    return DirValue_SetKindRef(out, 41, e);
}

// 26: the ball holder's position in the attacking frame of the offence.
int32_t HolderPosition(const DIRECTOR_EVENT*, uint32_t, DIRECTOR_VALUE* out)
{
    const COURT_ACTOR* holder = Ball_GetHolderPlayer();
    if (holder == nullptr) return 0;
    VECTOR4 p;
    Actor_GetPosition(holder, &p);
    const float direction = static_cast<float>(Game_GetOffenseDirection());
    // Turns the position so that the offence attacks towards positive z, which the basket and
    // baseline columns of kind 109 count on. A direction of 1 gives (-x, z) and -1 gives (x, -z),
    // half a turn apart, so left and right stay true to the attacker.
    p.x *= -direction;
    p.z *= direction;
    return DirValue_SetVector(out, &p);
}

int32_t BallPosition(const DIRECTOR_EVENT*, uint32_t, DIRECTOR_VALUE* out)
{
    if (Ball_GetGameBall() == nullptr) return 0;
    VECTOR4 p;
    // The position goes out as read, without the turn that HolderPosition makes, so columns that
    // look at the sign of z follow the court and not the offence. The local p can be used because
    // DirValue_SetVector copies the floats.
    return DirValue_SetVector(out, Ball_GetGameBallPosition(&p));
}

// 34 (event, output): a recent team reaction; reading the type-103 event alone takes its low
// three bits, so the next read does not report it again.
int32_t RecentReaction(const DIRECTOR_EVENT*, DIRECTOR_VALUE* out)
{
    constexpr float kRecent = 3.0f;
    GAME_EVENT* latest = EventLog_FindLatest();
    const float now = EventLog_GetGameTime();
    GAME_EVENT* a = latest != nullptr ? EventLog_FindPreviousOfType(103, latest) : nullptr;
    GAME_EVENT* result = nullptr;
    // A type-103 event from the last three seconds is needed before type 104 is looked at; a
    // recent type-104 event alone gives an empty reference.
    if (a != nullptr && now - a->gameTime <= kRecent) {
        GAME_EVENT* b = EventLog_FindPreviousOfType(104, latest);
        if (b != nullptr && now - b->gameTime <= kRecent) {
            // When both are recent, the type-104 event goes out and the type-103 event keeps its
            // bits. At time 100, events at 98 (type 103) and 97.5 (type 104) give the latter; had
            // it come at 96, the type-103 event would go out.
            result = b;
        } else {
            // This writes to the logged event itself, so reading the global is not free of side
            // effects: a value of 13 becomes 8.
            a->value &= ~7;
            result = a;
        }
    }
    return DirValue_SetKindRef(out, 185, result);
}

int32_t SubjectOrLatest273(const DIRECTOR_EVENT* event, DIRECTOR_VALUE* out)
{
    return DirValue_SetKindRef(out, 273, SubjectOrLatest(event));
}

int32_t DrillChallengeOverlay(DIRECTOR_VALUE* out)
{
    // The kind is written in either case; only the return value tells whether the challenge is
    // active.
    DirValue_SetKindInt(out, 274, 0);
    return DrillChal_IsActive() ? 1 : 0;
}

DIRECTOR_COLUMN G0(uint32_t kind, int32_t (*fn)(const DIRECTOR_EVENT*, uint32_t, DIRECTOR_VALUE*))
{
    // The call kind tells the reader of the table which getter member is set, so the two must
    // change together. G1 and G2 do the same for the other two signatures.
    DIRECTOR_COLUMN c{kind, DIRECTOR_GLOBAL_EVENT_ARGUMENT, {}};
    c.getter.ofEvent = fn;
    return c;
}
DIRECTOR_COLUMN G1(uint32_t kind, int32_t (*fn)(DIRECTOR_VALUE*))
{
    DIRECTOR_COLUMN c{kind, DIRECTOR_GLOBAL_PLAIN, {}};
    c.getter.plain = fn;
    return c;
}
DIRECTOR_COLUMN G2(uint32_t kind, int32_t (*fn)(const DIRECTOR_EVENT*, DIRECTOR_VALUE*))
{
    DIRECTOR_COLUMN c{kind, DIRECTOR_GLOBAL_EVENT, {}};
    c.getter.ofEventOnly = fn;
    return c;
}

// The 44 globals and the end entry.
const std::array<DIRECTOR_COLUMN, DIRECTOR_GLOBALS + 1> kGlobals = {
    G0(164, &Subject<164>),            // 0
    G0(167, &SubjectOrLatestOf<167>),  // 1
    G0(168, &Namespace<168>),          // 2
    G0(105, &FreeThrows),              // 3
    G0(44, &Related<44, 9>),           // 4
    G0(59, &Namespace<59>),            // 5
    G0(122, &Related<122, 4>),         // 6
    G0(122, &ShotBeforeOutcome),       // 7
    G0(111, &PassNode),                // 8
    G0(106, &Related<106, 6>),         // 9
    G0(107, &Related<107, 34>),        // 10
    G0(163, &OneOnOneMove),            // 11
    G0(61, &InjuryPosition),           // 12
    G0(66, &Related<66, 10>),          // 13
    G0(68, &Related<68, 52>),          // 14
    G0(63, &Rebound),                  // 15
    G0(41, &SubstitutionBatch),        // 16
    G0(2, &Namespace<2>),              // 17
    G0(3, &Subject<3>),                // 18
    G0(5, &Subject<5>),                // 19
    G0(6, &Namespace<6>),              // 20
    G0(13, &Namespace<13>),            // 21
    G0(31, &Namespace<31>),            // 22
    G0(32, &Namespace<32>),            // 23
    G0(155, &Subject<155>),            // 24
    G0(156, &Related<156, 30>),        // 25
    G0(109, &HolderPosition),          // 26
    G0(109, &BallPosition),            // 27
    G0(170, &Subject<170>),            // 28
    G0(172, &Namespace<172>),          // 29
    G0(173, &Namespace<173>),          // 30
    G0(177, &Namespace<177>),          // 31
    G0(178, &Namespace<178>),          // 32
    G1(184, &PlainNamespace<184>),     // 33
    G2(185, &RecentReaction),          // 34
    G1(195, &PlainNamespace<195>),     // 35
    G1(206, &PlainNamespace<206>),     // 36
    G1(213, &PlainNamespace<213>),     // 37
    G0(245, &Namespace<245>),          // 38
    G0(250, &Namespace<250>),          // 39
    G0(268, &Namespace<268>),          // 40
    G0(236, &Subject<236>),            // 41
    G2(273, &SubjectOrLatest273),      // 42
    G1(274, &DrillChallengeOverlay),   // 43
    DIRECTOR_COLUMN{0, 0, {}},
};

// The directory: every owner's tables at their kinds; kinds 0, 1 and 275 stay empty.
std::array<DIRECTOR_KIND_TABLE, DIRECTOR_VALUE_KINDS> BuildDirectory()
{
    // Starts out zeroed, so a kind that no owner claims has an empty table.
    std::array<DIRECTOR_KIND_TABLE, DIRECTOR_VALUE_KINDS> d{};
    uint32_t count = 0;
    // Must match the number of owner lines below. An owner that reports a count of 0 is never
    // read.
    constexpr uint32_t kOwners = 24;
    const DIRVALUE_KIND_ENTRY* owners[kOwners] = {};
    uint32_t counts[kOwners] = {};
    owners[0] = GameTimers_GetKindTables(&counts[0]);
    owners[1] = Stopwatches_GetKindTables(&counts[1]);
    owners[2] = CourtZones_GetKindTables(&counts[2]);
    owners[3] = GameKinds_GetKindTables(&counts[3]);
    owners[4] = PlayKinds_GetKindTables(&counts[4]);
    owners[5] = Sequences_GetKindTables(&counts[5]);
    owners[6] = EventKinds_GetKindTables(&counts[6]);
    owners[7] = ShotKinds_GetKindTables(&counts[7]);
    owners[8] = MoveKinds_GetKindTables(&counts[8]);
    owners[9] = PresentKinds_GetKindTables(&counts[9]);
    owners[10] = StadiumKinds_GetKindTables(&counts[10]);
    owners[11] = PlayerKinds_GetKindTables(&counts[11]);
    owners[12] = RatingKinds_GetKindTables(&counts[12]);
    owners[13] = StreakKinds_GetKindTables(&counts[13]);
    owners[14] = LineKinds_GetKindTables(&counts[14]);
    owners[15] = VenueKinds_GetKindTables(&counts[15]);
    owners[16] = SideKinds_GetKindTables(&counts[16]);
    owners[17] = SplitStats_GetKindTables(&counts[17]);
    owners[18] = StatViews_GetKindTables(&counts[18]);
    owners[19] = TeamKinds_GetKindTables(&counts[19]);
    owners[20] = TeamRatings_GetKindTables(&counts[20]);
    owners[21] = GameAnalysis_GetKindTables(&counts[21]);
    owners[22] = CameraKinds_GetKindTables(&counts[22]);
    // Owners are applied in this order and a later one replaces an earlier one at the same kind,
    // so the game mode's tables have the last word.
    owners[23] = GameMode_SpecialKindTables(&counts[23]);
    for (uint32_t o = 0; o < kOwners; ++o) {
        for (uint32_t i = 0; i < counts[o]; ++i) {
            const DIRVALUE_KIND_ENTRY& e = owners[o][i];
            // Plain numbers have no columns, and the upper test drops a kind number that is too
            // high before it is used as an index.
            if (e.kind == DIRECTOR_KIND_FLOAT || e.kind == DIRECTOR_KIND_INT || e.kind >= DIRECTOR_KIND_NONE) continue;
            // Copies the table entry, not the columns it points to, so an owner's column array has
            // to stay alive as long as the directory.
            d[e.kind] = e.table;
            ++count;
        }
    }
    (void)count;
    return d;
}

}  // namespace

int32_t DirValue_SetFloat(DIRECTOR_VALUE* out, float value)
{
    // Stored as a float under the float kind; DirValue_SetInt also stores a float, and only the
    // kind differs.
    SetWord(out, DIRECTOR_KIND_FLOAT, 0);
    out->value.number = value;
    return 1;
}

int32_t DirValue_SetInt(DIRECTOR_VALUE* out, int32_t value) { return DirValue_SetKindInt(out, DIRECTOR_KIND_INT, value); }
int32_t DirValue_SetFlag(DIRECTOR_VALUE* out, int32_t value) { return DirValue_SetKindInt(out, DIRECTOR_KIND_INT, value); }

int32_t DirValue_SetKindInt(DIRECTOR_VALUE* out, uint32_t kind, int32_t value)
{
    SetWord(out, kind, 0);
    // Whole numbers travel as floats, so they are exact up to 16777216; 16777217 would come out as
    // 16777216.
    out->value.number = static_cast<float>(value);
    return 1;
}

int32_t DirValue_SetKindRef(DIRECTOR_VALUE* out, uint32_t kind, const void* reference)
{
    // Keeps a reference, not a copy, so the object must outlive the value. Null is stored as an
    // empty reference and still returns 1; callers that need a 0 for it have to test for
    // themselves.
    SetWord(out, kind, WordOf(reference));
    return 1;
}

int32_t DirValue_SetPlayer(DIRECTOR_VALUE* out, const PLAYER_RECORD* player) { return DirValue_SetKindRef(out, 151, player); }
int32_t DirValue_SetTeam(DIRECTOR_VALUE* out, const TEAM_RECORD* team) { return DirValue_SetKindRef(out, 134, team); }
int32_t DirValue_SetSide(DIRECTOR_VALUE* out, const void* sideTeam) { return DirValue_SetKindRef(out, 237, sideTeam); }

int32_t DirValue_SetActor(DIRECTOR_VALUE* out, const COURT_ACTOR* actor)
{
    SetWord(out, 180, WordOf(actor));
    // Unlike DirValue_SetKindRef, a null actor returns 0, though kind 180 is written all the same.
    return actor != nullptr ? 1 : 0;
}

int32_t DirValue_SetVector(DIRECTOR_VALUE* out, const VECTOR4* vector)
{
    SetWord(out, DIRECTOR_KIND_VECTOR, 0);
    // The output is already a cleared vector at this point, so a null input leaves zeros and not
    // an older value.
    if (vector == nullptr) return 0;
    out->value.vector[0] = vector->x;
    out->value.vector[1] = vector->y;
    out->value.vector[2] = vector->z;
    out->value.vector[3] = vector->w;
    return 1;
}

int32_t DirValue_SetNonZero(DIRECTOR_VALUE* out, uint32_t word)
{
    SetWord(out, DIRECTOR_KIND_INT, word);
    return word != 0 ? 1 : 0;
}

int32_t DirValue_CopyAs(DIRECTOR_VALUE* out, const DIRECTOR_VALUE* from, uint32_t kind)
{
    if (out == nullptr || from == nullptr) return 0;
    // Lets a value be relabelled in place: with out equal to from, only the kind changes and the
    // payload stays. Nothing checks that the payload suits the new kind.
    if (out != from) *out = *from;
    out->kind = kind;
    return 1;
}

DIRECTOR_COLUMN DirValue_ObjectColumn(uint32_t kind, int32_t (*getter)(const DIRECTOR_VALUE*, uint32_t, DIRECTOR_VALUE*))
{
    // Pairs the call kind with the member it stands for, as G0 does for globals, so owners of kind
    // tables need not set the two by hand. The two builders below differ only in the getter's
    // signature.
    DIRECTOR_COLUMN c{kind, DIRECTOR_CALL_OBJECT_ARGUMENT, {}};
    c.getter.ofObject = getter;
    return c;
}

DIRECTOR_COLUMN DirValue_PlainColumn(uint32_t kind, int32_t (*getter)(DIRECTOR_VALUE*))
{
    DIRECTOR_COLUMN c{kind, DIRECTOR_CALL_PLAIN, {}};
    c.getter.plain = getter;
    return c;
}

DIRECTOR_COLUMN DirValue_ObjectOnlyColumn(uint32_t kind, int32_t (*getter)(const DIRECTOR_VALUE*, DIRECTOR_VALUE*))
{
    DIRECTOR_COLUMN c{kind, DIRECTOR_CALL_OBJECT, {}};
    c.getter.ofObjectOnly = getter;
    return c;
}

GAME_EVENT* GameDirector_SubjectEvent(const DIRECTOR_EVENT* event)
{
    if (event == nullptr || event->subject == nullptr) return nullptr;
    // The subject is taken to be an event log node without a check, so a director event with
    // another sort of subject must not come through here.
    return GameEvent_OfRecord(static_cast<EVENT_NODE*>(event->subject));
}

GAME_EVENT* GameDirector_RelatedEvent(const DIRECTOR_EVENT* event, int32_t type)
{
    GAME_EVENT* subject = GameDirector_SubjectEvent(event);
    if (subject == nullptr) return nullptr;
    // The subject's own type is tried first, so a matching subject is returned even when its
    // possession is -1, and it is preferred to another event of that type in the possession.
    if (subject->type == type) return subject;
    const int32_t possession = EventLog_GetEventPossession(subject);
    // A possession of -1 means the subject belongs to none, so there is nothing to search.
    if (possession == -1) return nullptr;
    return EventLog_FindInPossession(possession, type);
}

const DIRECTOR_KIND_TABLE* Director_GetKindDirectory()
{
    // Built on the first call and kept for the rest of the run, so the tables the owners return at
    // that moment, the game mode's included, are the ones that stay in use.
    static const std::array<DIRECTOR_KIND_TABLE, DIRECTOR_VALUE_KINDS> directory = BuildDirectory();
    return directory.data();
}

// A global's number is its index here, so entries must keep their places; the zeroed last entry
// marks the end.
const DIRECTOR_COLUMN* Director_GetGlobalTable() { return kGlobals.data(); }
