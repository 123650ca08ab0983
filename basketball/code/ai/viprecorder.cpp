/*
 * Turns live play into the habits stored in each recorded side's VIP block: possessions with their
 * actions, passes, shots, drives, post-ups, isolations, ball advances and defensive pressure. Game
 * events call the entry points, which stamp times and open or close drafts in one shared static
 * recorder, while Vip_RecordFrame runs the checks that depend on elapsed time, holder and
 * position. A closing draft is packed into a ring entry and an action of the current possession,
 * or dropped when it is too slight. Passes and shots are described by looking back at the stored
 * stamps. Vip_ResetRecorder has to come first, because zero is a real time and a real ring number.
 */
#include "basketball/code/ai/viprecorder.h"
#include "basketball/code/gametimer.h"

#include <cmath>
#include <cstring>

#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/defenceset.h"
#include "basketball/code/ai/holderstates.h"
#include "basketball/code/ai/moveframe.h"
#include "basketball/code/ai/postmove.h"
#include "basketball/code/ai/offdecide.h"
#include "basketball/code/ai/shotchance.h"
#include "basketball/code/ai/shotmove.h"
#include "basketball/code/ai/shottests.h"
#include "basketball/code/ai/teamplay.h"
#include "basketball/code/ai/teamsituation.h"
#include "basketball/code/ai/trapdefence.h"
#include "basketball/code/ai/vip_local.h"
#include "basketball/code/ai/vipdecide.h"
#include "basketball/code/ai/vipstats.h"
#include "basketball/code/violations.h"

using namespace vip;
using teamplay::Holder;
using teamplay::Pos;

namespace {

// Stamp for something that has not happened. At game time 0 the difference is already 1000
// seconds, so every "within N seconds" test fails; a zero stamp would pass those tests early in
// play.
constexpr float kNever = -1000.0f;
// Move kinds and the shot catalogue's request codes the recorded shot type reads.
constexpr uint32_t kMovePreparedAlleyOop = 0x06;
constexpr uint32_t kMoveShotContinue = 0x11;
constexpr uint32_t kMoveSpecialShot = 0x20;
constexpr uint32_t kMoveJumper = 0x21;
constexpr int32_t kFirstCatalogueShot = 13;  // type = code - 13
// Codes 13 to 39 give types 0 to 26, which fit the five type bits of a shot entry.
constexpr int32_t kLastCatalogueShot = 39;
constexpr uint32_t kMoveSpecialForm = 0x29;
constexpr uint32_t kMoveScreen = 0x1D;
constexpr uint32_t kMovePassFromShot = 0x18;
constexpr uint32_t kMoveState34 = 34;  // its last frame, like a code-7 dribble move, marks the state-34 time
constexpr int32_t kTeamPlayScreen = 5;
// Facing the basket: within 20025 units to become or stay a candidate, 11833 for a drive's facing seconds.
constexpr int32_t kDriveFacing = 20025;
// Angles are 16-bit with 65536 to the full turn, so 20025 is about 110 degrees either side and
// 11833 about 65. The wide limit also times facing in screens and isolations.
constexpr int32_t kDriveFacingNarrow = 11833;
// The candidate has to keep meeting the drive test this long before the drive opens; a dribble
// move in drive range opens it without the wait.
constexpr float kDriveCandidateSeconds = 0.5f;
constexpr float kDriveLongestHold = 2.5f;
// Compared with the openness measured when the candidate began, not when the drive ended.
constexpr float kDriveOpenDiscard = 0.6f;
constexpr float kNoMate = 3048.0f;

// An action still in progress: what was true at its start and, for holds and drives, the best and
// worst shot chance seen since. Nothing of it reaches the possession until WriteAction packs it.
struct ACTION_DRAFT {
    COURT_ACTOR* player;  // null: none open
    float startTime;
    // Seconds left, which count down: the time an action lasted is this value minus the present
    // one, while startTime runs upward.
    int32_t startSeconds;
    float best, worst;
    int32_t receivers;
    int8_t point[2];
    // Ten bits are kept when written. Set here: 4 shot fake, 8 fake soon after the catch, 16 short
    // and 256 long isolation, 512 dribble move.
    uint16_t flags;
};

// The drive candidate: the timer runs while he meets the drive test; once the drive starts its
// entry and action are prepared and its facing and sprint seconds and counted moves grow.
struct DRIVE_DRAFT {
    COURT_ACTOR* player;  // null: no candidate
    float timerStart;     // kNever: the timer is not running
    int8_t point[2];
    int32_t receivers;
    float mateDistance;  // cm to the nearest teammate
    float openness;
    float facing;  // seconds facing the basket while open
    float sprint;  // seconds with control state bit 0x4 while open
    int32_t moves;
    int32_t open;  // the drive started
    // Vip_CountDriveMove runs every frame, so this latch keeps one drive from adding more than one
    // move to the table.
    int32_t moveCounted;
    ACTION_DRAFT action;
    VIP_DRIVE entry;
};

// Play off a nearby screen. It writes no action of its own, but while set it fails the drive test
// and marks its player's shot with action 3 if no other action is open for him.
struct SCREEN_ISOLATION {
    COURT_ACTOR* player;  // null: none
    float facing;
};

// An advance in progress. Its entry already sits in the ring at this index, but the ring moves on
// only when the advance ends, so an unfinished one is overwritten by the next of the same ring.
struct ADVANCE_TRACK {
    COURT_ACTOR* holder;
    int32_t ring;  // 0-2, -1 none
    int32_t entry;
};

struct RECORDER {
    TEAM_AI_RECORD* possession;
    // Margin at the start of the possession. Current() picks the score band's ring from it, so
    // changing it midway would send the rest of the possession to another ring.
    int32_t margin;
    float startClock;
    float startTime;
    int32_t lastBand;
    ACTION_DRAFT hold;
    ACTION_DRAFT post;
    ACTION_DRAFT isolation;
    float isolationFacing;
    float isolationLastSeen;
    SCREEN_ISOLATION screen;
    DRIVE_DRAFT drive;
    int32_t driveMoveType;  // -1 none
    float drivePassTime;
    float state34Time;
    float postLastSeen;
    int32_t postPasses;
    COURT_ACTOR* postDefender;
    float postEntry;  // seconds the holder has been backing in
    // pass start data
    COURT_ACTOR* passPasser;  // null: no pass start stored
    COURT_ACTOR* passReceiver;
    float passChance;
    int32_t passInZone;
    float passOpenness;
    float passValue;
    // the last recorded pass, for the assist check
    VIP_PASS lastPass;
    float lastPassTime;
    COURT_ACTOR* lastPasser;
    int32_t lastPassSpecial;
    int32_t lastPassCounted;
    COURT_ACTOR* catcher;
    float catchTime;
    // Moved by a catch and by each pass that is logged. A pass's held time is measured from here,
    // and user defence is timed only once 1.5 s have gone by since.
    float holdRefTime;
    float fakeTime;
    float dribbleTime;
    float postPassTime;
    // 0 for none, otherwise the code of the last fake or dribble move, waiting for a shot start to
    // count it and clear it.
    int32_t catchOutcome;
    float catchDistance;
    COURT_ACTOR* gradePlayer;
    int32_t grade;
    ADVANCE_TRACK inbound;   // rings A and B
    ADVANCE_TRACK rebound;   // ring C
    int32_t backcourtDribble;
    // Last team play call or deflection; a pass within a second of it is marked by bit 15.
    float timeA;
    // Last recovery of a loose ball or deflection; shots and passes soon after it go into
    // reboundCounters.
    float timeB;
    int32_t openShooter;
    COURT_ACTOR* noted;
    float notedTime;
};

// One recorder serves both sides; the possession member says whose possession is being logged,
// null for none.
RECORDER g_rec = {};

bool Live() { return Game_GetPhase() == PHASE_LIVE; }

// A missing team or team play record reads as state 0, so comparisons with states 2 and 5 simply
// fail.
int32_t TeamPlayState(const TEAM_AI_RECORD* team) { return team != nullptr && team->teamPlay != nullptr ? team->teamPlay->state : 0; }

bool InTransition(const TEAM_AI_RECORD* team) { return TeamPlayState(team) == 2; }

TEAM_AI_RECORD* Offence()
{
    GAME_STATE* g = Game_GetState();
    return g != nullptr ? g->offence : nullptr;
}

bool Records(const TEAM_AI_RECORD* team) { return Vip_IsRecordingSide(team) != 0; }

bool IsUser(const COURT_ACTOR* a) { return teamplay::HasController(a); }

float Clock()
{
    GAME_STATE* g = Game_GetState();
    return g != nullptr ? g->gameClock.time : 0.0f;
}

// Rounds to whole percent within 0 to 100, which fits seven bits: 0.456 gives 46 and 1.2 gives
// 100. The finite test comes first because converting a NaN to an integer is undefined.
int32_t Percent(float v)
{
    if (!std::isfinite(v)) return 0;
    const int32_t p = static_cast<int32_t>(v * 100.0f + 0.5f);
    return Math_ClampInt(p, 0, 100);
}

// A rating edge in its 5-bit field: kept at the field's end (-16..15), never wrapped to the other sign.
uint32_t EdgeBits(int32_t edge) { return (static_cast<uint32_t>(Math_ClampInt(edge, -16, 15)) & 0x1Fu) << 4; }

// A null player or a result that is not finite reads as 0, so the running averages and the best
// and worst chances never take in a NaN.
float ShotChance(COURT_ACTOR* a)
{
    if (a == nullptr) return 0.0f;
    float value = 0.0f;
    int32_t flag = 0;
    const float c = AI_GetShotChanceAtBasketRange(a, &value, &flag);
    return std::isfinite(c) ? c : 0.0f;
}

float Openness(COURT_ACTOR* a)
{
    const float o = a != nullptr ? Bhv_GetOpennessToBasket(a) : 0.0f;
    return std::isfinite(o) ? o : 0.0f;
}

// The basket the actor's side attacks: on the court's long axis, with the sign of z taken from the
// side's direction.
VECTOR4 BasketPoint(const COURT_ACTOR* a)
{
    VECTOR4 b = {};
    b.z = 1272.54f * static_cast<float>(teamplay::Direction(a != nullptr ? a->team : nullptr));
    b.w = 1.0f;
    return b;
}

float BasketDistance(const COURT_ACTOR* a)
{
    const VECTOR4 p = Pos(a);
    const VECTOR4 b = BasketPoint(a);
    return std::sqrt(p.x * p.x + (p.z - b.z) * (p.z - b.z));
}

float Distance(const COURT_ACTOR* a, const COURT_ACTOR* b) { return std::sqrt(teamplay::DistSqXZ(Pos(a), Pos(b))); }

bool MoveFlagsUsed(const COURT_ACTOR* a) { return a->moveState != nullptr && (a->moveState->moveFlags & 0x30u) != 0; }

bool Posting(const COURT_ACTOR* a) { return Mvs_IsInPostUp(a) || Mvs_IsInPostIso(a) || Mvs_IsInPostShotFake(a); }

bool Sprinting(const COURT_ACTOR* a) { return a->control != nullptr && (a->control->stateBits & 0x4u) != 0; }

// Team-mates on court who are not excluded, capped at 7 because entries keep the number in three
// bits.
int32_t Receivers(const COURT_ACTOR* a)
{
    int32_t n = 0;
    for (COURT_ACTOR* t = a != nullptr && a->team != nullptr ? a->team->onCourt : nullptr; t != nullptr; t = Actor_NextSameSide(t)) {
        if (t != a && !teamplay::Excluded(t)) ++n;
    }
    return n > 7 ? 7 : n;
}

int32_t ScoreMargin(TEAM_AI_RECORD* team) { return team != nullptr ? Game_GetScoreMargin(team) : 0; }

// The possession entry being filled, null without a possession or block. The ring index is not
// moved until EndPossession, so repeated calls give the same entry.
VIP_POSSESSION* Current()
{
    if (g_rec.possession == nullptr) return nullptr;
    VIP_BLOCK* r = RecordOf(g_rec.possession);
    if (r == nullptr) return nullptr;
    const int32_t band = Math_ClampInt(Vip_GetScoreBand(g_rec.margin), 0, 2);
    VIP_POSSESSION_LOG& log = r->possessions[band];
    return &log.entries[Math_ClampInt(log.next, 0, VIP_POSSESSIONS - 1)];
}

// The entry to fill next. An index outside the ring is set back to 0 before it is used. The entry
// is not claimed until Advance, so one that is filled but not advanced past is reused.
template <typename RING>
auto& Slot(RING& ring)
{
    if (ring.next < 0 || ring.next >= RING::kSize) ring.next = 0;
    return ring.entries[ring.next];
}

// Steps to the next slot and wraps from the last to 0, where the oldest entry will be overwritten.
template <typename RING>
void Advance(RING& ring)
{
    ring.next = ring.next + 1 >= RING::kSize || ring.next < 0 ? 0 : ring.next + 1;
}

// Forgets the type of the last dribble move as well; CancelCandidate is the variant that keeps it.
void ClearDrive()
{
    g_rec.drive = DRIVE_DRAFT{};
    g_rec.drive.timerStart = kNever;
    g_rec.driveMoveType = -1;
}

// The inbound and rebound tracks are left alone: they run independently of the logged possession
// and may outlast it.
void ClearDrafts()
{
    g_rec.hold = ACTION_DRAFT{};
    g_rec.post = ACTION_DRAFT{};
    g_rec.isolation = ACTION_DRAFT{};
    g_rec.isolationFacing = 0.0f;
    g_rec.screen = SCREEN_ISOLATION{};
    ClearDrive();
    g_rec.postDefender = nullptr;
    g_rec.postPasses = 0;
}

void StartPossession(TEAM_AI_RECORD* team)
{
    // Owner and margin are set before Current() is called, because it finds the entry from them.
    // Without a block the owner goes back to null and nothing is logged.
    g_rec.possession = team;
    g_rec.margin = ScoreMargin(team);
    VIP_POSSESSION* p = Current();
    if (p == nullptr) {
        g_rec.possession = nullptr;
        return;
    }
    std::memset(p, 0, sizeof *p);
    const int32_t m = Math_ClampInt(g_rec.margin, -31, 31);
    // The margin takes bits 3-8 as a six-bit signed value: -5 becomes 59, stored as 472. Bits 0-2
    // stay clear for the time bands reached, and the score band goes in from bit 9.
    p->bits = ((static_cast<uint32_t>(m) & 0x3Fu) << 3) | (static_cast<uint32_t>(Vip_GetScoreBand(g_rec.margin)) << 9);
    // One byte per time band, 255 meaning the band was not reached. UpdateOffence sets it to 0
    // when the possession enters the band, which keeps "no passes" apart from "never got there".
    for (uint32_t& w : p->passes) w = 0x00FFFFFFu;
    ClearDrafts();
    g_rec.startClock = Clock();
    g_rec.startTime = Gameplay_GetTime();
    g_rec.lastBand = -1;
    g_rec.lastPassCounted = 0;
}

void EnsureSlot();

// The draft is taken by value: making room may start a new possession, which clears the drafts.
void WriteAction(ACTION_DRAFT d, int32_t type, uint16_t extraFlags)
{
    // Has to run before Current(), because a full possession is closed here and the entry to write
    // to changes.
    EnsureSlot();
    VIP_POSSESSION* p = Current();
    if (p == nullptr) return;
    for (VIP_ACTION& a : p->actions) {
        // Zero in the low six bits marks a free slot, which is why the start written below is
        // clamped to at least 1.
        if ((a.startSeconds & 0x3F) != 0) continue;
        a.startSeconds = static_cast<uint8_t>(Math_ClampInt(d.startSeconds, 1, 63));
        a.endSeconds = static_cast<uint8_t>(Vip_GetSecondsLeft());
        // Receivers in bits 0-2 and the type above them: 3 receivers with type 2 give 3 + 16 = 19.
        a.typeBits = static_cast<uint8_t>(Math_ClampInt(d.receivers, 0, 7) | (type << 3));
        a.styleClass = static_cast<uint8_t>(Vip_GetStyleClass(d.player));
        a.bestChance = static_cast<uint8_t>(Percent(d.best));
        a.worstChance = static_cast<uint8_t>(Percent(d.worst));
        const uint16_t flags = static_cast<uint16_t>((d.flags | extraFlags) & 0x3FFu);
        a.flags[0] = static_cast<uint8_t>(flags & 0xFFu);
        a.flags[1] = static_cast<uint8_t>(flags >> 8);
        a.point[0] = d.point[0];
        a.point[1] = d.point[1];
        return;
    }
}

void StartDraft(ACTION_DRAFT* d, COURT_ACTOR* player)
{
    *d = ACTION_DRAFT{};
    d->player = player;
    d->startTime = Gameplay_GetTime();
    d->startSeconds = Vip_GetSecondsLeft();
    // Best starts at the bottom and worst at the top, so the first measured chance between them
    // replaces both.
    d->best = 0.0f;
    d->worst = 1.0f;
    d->receivers = Receivers(player);
    Vip_PackActorPos(player, d->point);
}

void CloseHold(bool shot)
{
    ACTION_DRAFT& h = g_rec.hold;
    if (h.player == nullptr) return;
    // The seconds count down, so a hold begun at 14 and closed at 11 lasted 3.
    const int32_t lasted = h.startSeconds - Vip_GetSecondsLeft();
    // A hold that ends in a shot is type 0 and is written however short it was. Any other is type
    // 4 and needs a flag, such as a fake or dribble move, or VIP_HOLD_SECONDS of length.
    if (shot) {
        WriteAction(h, 0, 0);
    } else if (h.flags != 0 || lasted >= VIP_HOLD_SECONDS) {
        WriteAction(h, 4, 0);
    }
    // The reset has to follow WriteAction: when the possession was full, EnsureSlot copies the
    // open drafts, this one included, into the new possession.
    h = ACTION_DRAFT{};
}

void ClosePost(bool written)
{
    ACTION_DRAFT& d = g_rec.post;
    if (d.player == nullptr) return;
    VIP_BLOCK* r = RecordOf(TeamOf(d.player));
    const float duration = Gameplay_GetTime() - d.startTime;
    // A post-up under 1.25 s is dropped unless a pass came out of it.
    if (r != nullptr && (duration >= 1.25f || g_rec.postPasses > 0) && written) {
        VIP_POST& e = Slot(r->posts);
        std::memset(&e, 0, sizeof e);
        e.point[0] = d.point[0];
        e.point[1] = d.point[1];
        // Bits 0-3 style class, 4-8 edge, 9-13 whole seconds it lasted, 14-19 seconds left at the
        // start, 20-22 receivers, 23-24 passes.
        e.bits = static_cast<uint32_t>(Vip_GetStyleClass(d.player)) | EdgeBits(Vip_GetPostEdge(d.player, g_rec.postDefender)) |
                 (static_cast<uint32_t>(Math_ClampInt(static_cast<int32_t>(duration), 0, 24)) << 9) |
                 (static_cast<uint32_t>(Math_ClampInt(d.startSeconds, 1, 63)) << 14) | (static_cast<uint32_t>(Math_ClampInt(d.receivers, 0, 7)) << 20) |
                 (static_cast<uint32_t>(g_rec.postPasses & 3) << 23);
        WriteAction(d, 2, 0);
        Advance(r->posts);
    }
    d = ACTION_DRAFT{};
    g_rec.postPasses = 0;
    g_rec.postDefender = nullptr;
}

void CloseIsolation()
{
    ACTION_DRAFT& d = g_rec.isolation;
    if (d.player == nullptr) return;
    VIP_BLOCK* r = RecordOf(TeamOf(d.player));
    const float duration = Gameplay_GetTime() - d.startTime;
    // Unlike a post-up, an isolation needs no minimum length. Its entry has the post-up layout,
    // with the edge and pass bits left at zero.
    if (r != nullptr) {
        VIP_POST& e = Slot(r->isolations);
        std::memset(&e, 0, sizeof e);
        e.point[0] = d.point[0];
        e.point[1] = d.point[1];
        e.bits = static_cast<uint32_t>(Vip_GetStyleClass(d.player)) | (static_cast<uint32_t>(Math_ClampInt(static_cast<int32_t>(duration), 0, 24)) << 9) |
                 (static_cast<uint32_t>(Math_ClampInt(d.startSeconds, 1, 63)) << 14) | (static_cast<uint32_t>(Math_ClampInt(d.receivers, 0, 7)) << 20);
        // short and long by the seconds he faced the basket, not by how long it lasted
        WriteAction(d, 3, g_rec.isolationFacing < 1.25f ? 16 : 256);
        Advance(r->isolations);
    }
    d = ACTION_DRAFT{};
    g_rec.isolationFacing = 0.0f;
}

// Closes the logged possession; with closeActions its open actions are closed first by their own
// rules (a possession cut short keeps what its actions earned).
void EndPossession(bool closeActions)
{
    if (g_rec.possession == nullptr) return;
    if (closeActions) {
        // The open actions are closed while the possession still exists, since WriteAction needs
        // it to store them.
        if (g_rec.drive.open) Vip_EndDrive(g_rec.drive.player, 0);
        ClosePost(true);
        CloseIsolation();
        CloseHold(false);
    }
    // Tested again because closing an action can fill the possession and start another, and that
    // start leaves null when the side has no block.
    if (g_rec.possession == nullptr) return;
    VIP_BLOCK* r = RecordOf(g_rec.possession);
    const float elapsed = std::fabs(g_rec.startClock - Clock());
    // Kept only if its clock time rounds to at least one second: 0.5 s gives floor(1.0) = 1 and is
    // kept, 0.4 s gives 0, so the ring stays put and the entry is reused.
    if (r != nullptr && std::floor(elapsed + 0.5f) > 0.0f) {
        Advance(r->possessions[Math_ClampInt(Vip_GetScoreBand(g_rec.margin), 0, 2)]);
    }
    g_rec.possession = nullptr;
    ClearDrafts();
}

// A fifth action: the possession is closed and a new one started, the open actions going on in it.
void EnsureSlot()
{
    VIP_POSSESSION* p = Current();
    if (p == nullptr) return;
    for (const VIP_ACTION& a : p->actions) {
        if ((a.startSeconds & 0x3F) == 0) return;
    }
    TEAM_AI_RECORD* team = g_rec.possession;
    // A full copy, taken before EndPossession and StartPossession clear the drafts, so the open
    // ones can be put back below.
    const RECORDER open = g_rec;
    // Open actions must not be closed here: each would call WriteAction, find the possession still
    // full and come back into this function.
    EndPossession(false);
    StartPossession(team);
    g_rec.hold = open.hold;
    g_rec.post = open.post;
    g_rec.postDefender = open.postDefender;
    g_rec.postPasses = open.postPasses;
    g_rec.isolation = open.isolation;
    g_rec.isolationFacing = open.isolationFacing;
    g_rec.screen = open.screen;
    g_rec.drive = open.drive;
    g_rec.driveMoveType = open.driveMoveType;
}

// ---- Drives ----

bool SpecialState(const COURT_ACTOR* a)
{
    const uint32_t k = teamplay::MoveKind(a);
    return k == kMovePreparedAlleyOop || k == kMoveSpecialShot || k == kMoveSpecialForm;
}

// The holder dribbling in drive range facing the basket, no other action open, not in transition.
bool MeetsDriveTest(COURT_ACTOR* h)
{
    return Live() && g_rec.post.player == nullptr && g_rec.isolation.player == nullptr && g_rec.screen.player == nullptr &&
           !Posting(h) && !SpecialState(h) && !InTransition(h->team) && Mvs_IsDribbling(h) && Vip_IsDriveRange(h) &&
           Vip_IsFacingBasket(h, kDriveFacing);
}

// Keeps the last move type. Vip_OnDribbleMove stores it just before starting a candidate through
// here, and the drive about to open needs it for Vip_CountDriveMove.
void CancelCandidate()
{
    const int32_t moveType = g_rec.driveMoveType;
    ClearDrive();
    g_rec.driveMoveType = moveType;
}

void StartCandidate(COURT_ACTOR* h)
{
    CancelCandidate();
    DRIVE_DRAFT& d = g_rec.drive;
    d.player = h;
    d.timerStart = Gameplay_GetTime();
    Vip_PackActorPos(h, d.point);
    d.receivers = Receivers(h);
    // Starts at a ceiling, so the loop stores a team-mate only when he is nearer than this.
    d.mateDistance = kNoMate;
    for (COURT_ACTOR* t = h->team != nullptr ? h->team->onCourt : nullptr; t != nullptr; t = Actor_NextSameSide(t)) {
        if (t != h && !teamplay::Excluded(t) && Distance(h, t) < d.mateDistance) d.mateDistance = Distance(h, t);
    }
    // Measured once, as the candidate begins; Vip_EndDrive judges the finished drive by this
    // value.
    d.openness = Openness(h);
}

// The nearest opponent within 60 degrees either side of the line to the basket, and his distance
// in feet (at most 15, 15 without one).
COURT_ACTOR* DefenderAhead(const COURT_ACTOR* p, int32_t* feet)
{
    // Scans the opponents for the nearest one inside the cone. Null means the cone is empty, and
    // the edge functions then return 0.
    COURT_ACTOR* nearest = nullptr;
    float best = 0.0f;
    const VECTOR4 basket = BasketPoint(p);
    TEAM_AI_RECORD* other = p->team != nullptr ? p->team->opponent : nullptr;
    for (COURT_ACTOR* o = other != nullptr ? other->onCourt : nullptr; o != nullptr; o = Actor_NextSameSide(o)) {
        if (teamplay::Excluded(o) || !teamplay::WithinLine(p, basket, o, 10923)) continue;
        const float d = Distance(p, o);
        if (nearest == nullptr || d < best) {
            nearest = o;
            best = d;
        }
    }
    *feet = nearest != nullptr ? Math_ClampInt(Vip_CmToFeet(best), 0, 15) : 15;
    return nearest;
}

// Candidate timer, then the open drive's facing and sprint seconds and its best and worst chance.
void DetectDrive(COURT_ACTOR* h, float dt)
{
    DRIVE_DRAFT& d = g_rec.drive;
    if (d.open) {
        if (d.player != h) return;  // the end checks close it
        if (Vip_IsFacingBasket(h, kDriveFacingNarrow)) d.facing += dt;
        if (Sprinting(h)) d.sprint += dt;
        const float c = ShotChance(h);
        if (c > d.action.best) d.action.best = c;
        if (c < d.action.worst) d.action.worst = c;
        return;
    }
    // Another holder drops the candidate together with the remembered move type. If the same
    // player only fails the test he is cancelled further down, and not while he is shooting.
    if (d.player != nullptr && d.player != h) ClearDrive();
    if (MeetsDriveTest(h)) {
        if (d.player != h) {
            StartCandidate(h);
        } else if (Gameplay_GetTime() - d.timerStart >= kDriveCandidateSeconds) {
            Vip_StartDrive(h);
        }
    } else if (d.player == h && !Mvs_IsShooting(h)) {
        CancelCandidate();
    }
}

// Another holder ends the drive normally, while a loose ball leaves it open. If the driver still
// has the ball after 2.5 s it is cut off: with fewer than two moves it is aborted and leaves no
// entry, otherwise it is judged like any other.
void EndDriveChecks(COURT_ACTOR* h)
{
    const DRIVE_DRAFT& d = g_rec.drive;
    if (!d.open) return;
    if (h != nullptr && h != d.player) {
        Vip_EndDrive(d.player, 0);
    } else if (h == d.player && Gameplay_GetTime() - d.action.startTime > kDriveLongestHold) {
        Vip_EndDrive(d.player, d.moves < 2 ? 1 : 0);
    }
}

// A shot ends the shooter's drive, aborted when he made at most one move and faced the basket under 0.6 s.
void EndDriveByShot(COURT_ACTOR* shooter)
{
    const DRIVE_DRAFT& d = g_rec.drive;
    if (d.open && d.player == shooter) Vip_EndDrive(shooter, d.moves <= 1 && d.facing < 0.6f ? 1 : 0);
}

// ---- Screen isolation ----

void TrackScreenIsolation(COURT_ACTOR* h, float dt)
{
    SCREEN_ISOLATION& s = g_rec.screen;
    if (s.player != nullptr && s.player != h) s = SCREEN_ISOLATION{};
    if (s.player == nullptr && TeamPlayState(h->team) == kTeamPlayScreen && Vip_FindNearbyScreener(h) != nullptr) {
        VIP_BLOCK* r = RecordOf(h->team);
        // Counted once for each screen tracked: the player is stored on the next line and stays
        // until someone else holds the ball or the drafts are cleared.
        if (r != nullptr) Vip_CountByte(r->screenIsolations[Vip_GetStyleClass(h)], 3, 0);
        s.player = h;
        s.facing = 0.0f;
    }
    if (s.player == h && Vip_IsFacingBasket(h, kDriveFacing)) s.facing += dt;
}

void TrackAdvance(ADVANCE_TRACK* t, COURT_ACTOR* holder, bool followHolders)
{
    // No advance in progress. Ring 0 is a real ring, so -1 has to mark none.
    if (t->holder == nullptr || t->ring < 0) return;
    VIP_BLOCK* r = RecordOf(TeamOf(t->holder));
    if (r == nullptr) {
        *t = ADVANCE_TRACK{nullptr, -1, 0};
        return;
    }
    VIP_ADVANCE& e = r->advances[t->ring].entries[Math_ClampInt(t->entry, 0, VIP_ADVANCES - 1)];
    // An inbound advance carries on through passes between team-mates, and each new holder still
    // in the backcourt is counted as handling there. A rebound advance ends with its first holder.
    if (followHolders && holder != nullptr && holder != t->holder && holder->team == t->holder->team) {
        t->holder = holder;
        if (!Vip_IsInFrontCourt(holder)) Vip_CountBackcourtHandling(holder, 1, -1);
    }
    // One frame of sprinting at any point marks the whole advance with bit 3.
    if (t->holder->control != nullptr && (t->holder->control->stateBits & 0x4u)) e.bits |= 8u;
    bool done;
    if (followHolders) {
        if (!Vip_IsInFrontCourt(t->holder)) return;
        // The stopping distance depends on how wide he is: at x = 400 the advance runs on until
        // 482.6 from the basket, at x = 200 it already ends at 723.9.
        const float limit = std::fabs(Pos(t->holder).x) > 335.28f ? 482.6f : 723.9f;
        done = holder != t->holder || t->holder->team != Offence() || BasketDistance(t->holder) <= limit;
    } else {
        done = holder != t->holder || BasketDistance(t->holder) < 876.3f;
    }
    if (!done) return;
    // The end point completes the entry, and only then is the ring moved on and the track freed.
    Vip_PackActorPos(t->holder, e.end);
    Advance(r->advances[t->ring]);
    *t = ADVANCE_TRACK{nullptr, -1, 0};
}

void TimeUserDefence(float dt)
{
    TEAM_AI_RECORD* offence = Offence();
    TEAM_AI_RECORD* defence = offence != nullptr ? offence->opponent : nullptr;
    VIP_BLOCK* r = RecordOf(defence);
    BALL_RECORD* ball = teamplay::GameBall();
    if (r == nullptr || !Records(defence) || !Live() || InTransition(offence) || ball == nullptr || ball->state != BALL_STATE_HELD) return;
    // The first 1.5 s after a catch or logged pass are not timed.
    if (Gameplay_GetTime() - g_rec.holdRefTime < 1.5f) return;
    for (COURT_ACTOR* d = defence->onCourt; d != nullptr; d = Actor_NextSameSide(d)) {
        if (!IsUser(d) || !Vip_IsInFrontCourtOf(d, offence)) continue;
        COURT_ACTOR* m = Defense_GetMatchup(d);
        if (m != nullptr && !Vip_IsInFrontCourt(m)) continue;
        r->defenceSeconds += dt;
        // On his man means guarding the holder, or standing within 45 degrees (8192 of 65536) by
        // the line test. Other time is kept per position of the defender.
        if (m != nullptr && (m == Holder() || Actor_IsWithinLineAngle(d, m, 8192))) {
            r->onManSeconds += dt;
        } else {
            r->offManSeconds[Math_ClampInt(teamplay::Id(d), 0, 5)] += dt;
        }
        // Only the first user defender who qualifies is timed in a frame, so defenceSeconds grows
        // by one dt even with several users on the side.
        return;
    }
}

void TimePressure(float dt)
{
    TEAM_AI_RECORD* offence = Offence();
    TEAM_AI_RECORD* defence = offence != nullptr ? offence->opponent : nullptr;
    VIP_BLOCK* r = RecordOf(defence);
    COURT_ACTOR* h = Holder();
    if (r == nullptr || !Records(defence) || h == nullptr || h->team != offence) return;
    for (COURT_ACTOR* d = defence->onCourt; d != nullptr; d = Actor_NextSameSide(d)) {
        if (!IsUser(d) || Defense_GetMatchup(d) != h) continue;
        if (teamplay::MoveLocked(d) || teamplay::MoveLocked(h) || (h->flags & 0x300u) || !Vip_IsInFrontCourt(h)) continue;
        if (std::sqrt(teamplay::DistSqXZ(Pos(d), Pos(h))) >= 365.76f) continue;
        // The score band is seen from the defending side. The column is the handler's rating band
        // plus four times the defender's: bands 1 and 2 give column 9.
        VIP_PRESSURE_CELL& c = r->pressure[Math_ClampInt(Vip_GetScoreBand(ScoreMargin(defence)), 0, 2)][Vip_GetRatingBand(h, 0) + 4 * Vip_GetRatingBand(d, 1)];
        // Near the float limit the seconds and the count are halved together, which keeps the
        // events per second they stand for.
        if (c.seconds + dt > 3.4028235e38f) {
            c.seconds *= 0.5f;
            c.count /= 2;
        }
        c.seconds += dt;
    }
}

// The post-up entry timer: the holder backing in, stick pushed toward the basket, starts a
// post-up of his own after a third of a second.
void BackIn(COURT_ACTOR* h)
{
    const CONTROL_RECORD* c = h->control;
    bool pushing = false;
    if (c != nullptr && !Sprinting(h) && Posting(h) && c->desiredSpeed > 0.25f) {
        // The subtraction wraps in 16 bits, so headings either side of zero compare properly:
        // 0x0100 minus 0xFF00 gives 512, not -65024.
        int32_t off = static_cast<int16_t>(static_cast<uint16_t>(c->desiredHeading - Actor_GetAngleToOffenseBasket(h)));
        pushing = (off < 0 ? -off : off) <= 10924;
    }
    if (!pushing) {
        // The push has to be continuous; one frame without it starts the third of a second again.
        g_rec.postEntry = 0.0f;
        return;
    }
    g_rec.postEntry += TimerRoot_LastFrameTime();
    // No defender is known here, so the edge is written as 0 unless Vip_EndPostUp is later given
    // one.
    if (g_rec.postEntry > 0.3333f && g_rec.post.player == nullptr) Vip_StartPostUp(h, nullptr);
}

// A post-up or isolation ends when another player gets the ball, or 4 s after its player last had it.
void EndPostAndIsolationChecks(COURT_ACTOR* h, float dt)
{
    if (g_rec.post.player != nullptr) {
        if (h == g_rec.post.player) g_rec.postLastSeen = Gameplay_GetTime();
        // A loose ball does not end the post-up at once: with no holder it stays open until the
        // player has been without the ball for 4 s.
        if ((h != nullptr && h != g_rec.post.player) || Gameplay_GetTime() - g_rec.postLastSeen > 4.0f) Vip_EndPostUp(g_rec.post.player, g_rec.postDefender);
    }
    if (g_rec.isolation.player != nullptr) {
        if (h == g_rec.isolation.player) g_rec.isolationLastSeen = Gameplay_GetTime();
        if (Vip_IsFacingBasket(g_rec.isolation.player, kDriveFacing)) g_rec.isolationFacing += dt;
        // Only the timeout is handled here; the change to another holder is checked in
        // UpdateOffence.
        if (Gameplay_GetTime() - g_rec.isolationLastSeen > 4.0f) CloseIsolation();
    }
}

void UpdateOffence(float dt)
{
    TEAM_AI_RECORD* offence = Offence();
    COURT_ACTOR* h = Holder();
    if (!Records(offence)) {
        EndDriveChecks(h);  // the ball went over to the other side
        return;
    }
    // Comes before the loose-ball return, so the 4 s limits keep running while nobody has the
    // ball.
    EndPostAndIsolationChecks(h, dt);
    if (h == nullptr && Ctrl_GetBallOwner() == nullptr) return;
    if (g_rec.possession != offence && Live()) {
        // Closes what the previous possession still had open before the recorder passes to this
        // offence.
        EndPossession(true);
        StartPossession(offence);
    }
    if (g_rec.possession == nullptr) return;
    BALL_RECORD* ball = teamplay::GameBall();
    if (h != nullptr && h->team == offence) {
        if (teamplay::MoveKind(h) == kMoveState34) g_rec.state34Time = Gameplay_GetTime();
        TrackScreenIsolation(h, dt);
        BackIn(h);
        DetectDrive(h, dt);
        // Follows DetectDrive, so a drive opened this frame can take its move type at once.
        Vip_CountDriveMove(h);
    }
    // open actions end when another player holds the ball
    EndDriveChecks(h);
    // While a shot is in the air nothing is closed by this test; Vip_OnShotRelease closes the
    // shooter's actions as shots.
    if (h != nullptr && (ball == nullptr || ball->state != BALL_STATE_SHOT)) {
        if (g_rec.isolation.player != nullptr && h != g_rec.isolation.player) CloseIsolation();
        const bool actionOpen = g_rec.drive.open || g_rec.post.player != nullptr || g_rec.isolation.player != nullptr;
        if (g_rec.hold.player != nullptr && (h != g_rec.hold.player || !Vip_IsInFrontCourt(h) || (actionOpen && MoveFlagsUsed(h)))) CloseHold(false);
    }
    // the possession passes through its time bands
    VIP_POSSESSION* p = Current();
    const int32_t band = Vip_GetTimeBand(Ctrl_GetPossessionTimeLeft());
    if (p != nullptr && band != g_rec.lastBand) {
        g_rec.lastBand = band;
        // Bits 0-2 record which time bands the possession reached; band 2 sets the value 4.
        p->bits |= 1u << band;
        for (uint32_t& w : p->passes) {
            if (!Vip_IsByteSet(w, band)) w = Vip_SetByte(w, 0, band);
        }
    }
    // a new holder in the front court is timed
    if (h != nullptr && h->team == offence && g_rec.hold.player == nullptr && g_rec.post.player == nullptr &&
        g_rec.isolation.player == nullptr && g_rec.inbound.holder == nullptr && Vip_IsInFrontCourt(h)) {
        // An inbound advance in progress holds this back, so bringing the ball up is not logged as
        // a hold.
        StartDraft(&g_rec.hold, h);
    }
    if (g_rec.hold.player != nullptr && g_rec.hold.player == h) {
        const float c = ShotChance(h);
        if (c > g_rec.hold.best) g_rec.hold.best = c;
        if (c < g_rec.hold.worst) g_rec.hold.worst = c;
    }
}

}  // namespace

// A defender is in the front court of the team he defends against.
int32_t Vip_IsInFrontCourtOf(const COURT_ACTOR* actor, const TEAM_AI_RECORD* offence)
{
    if (actor == nullptr || offence == nullptr) return 0;
    return Pos(actor).z * static_cast<float>(teamplay::Direction(offence)) > 304.8f ? 1 : 0;
}

void Vip_ResetRecorder()
{
    g_rec = RECORDER{};
    g_rec.inbound.ring = -1;
    g_rec.rebound.ring = -1;
    // With zeros here, a shot in the first two seconds would seem to follow a fake, a dribble move
    // and a catch.
    g_rec.lastPassTime = g_rec.catchTime = g_rec.fakeTime = g_rec.dribbleTime = g_rec.postPassTime = kNever;
    g_rec.timeA = g_rec.timeB = g_rec.notedTime = g_rec.lastPassTime = kNever;
    g_rec.drivePassTime = g_rec.state34Time = kNever;
    g_rec.lastBand = -1;
    ClearDrive();
}

const VIP_POSSESSION* Vip_GetCurrentPossession() { return Current(); }

void Vip_RecordFrame()
{
    // With neither side recorded, no frame work is done at all.
    if (!Vip_IsRecordingSide(TeamAI_GetHomeRecord()) && !Vip_IsRecordingSide(TeamAI_GetAwayRecord())) return;
    const float dt = TimerRoot_LastFrameTime();
    TimeUserDefence(dt);
    UpdateOffence(dt);
    COURT_ACTOR* h = Holder();
    TrackAdvance(&g_rec.rebound, h, false);
    TimePressure(dt);
    // UpdateOffence has already run, so a hold can start no earlier than the frame after the
    // inbound advance ends.
    TrackAdvance(&g_rec.inbound, h, true);
}

// ---- Entry points ----

void Vip_OnPassCaught(COURT_ACTOR* player)
{
    if (player == nullptr) return;
    // Stamped for either side, recorded or not. Later tests compare the catcher with the shooter
    // or driver before they use the catch time.
    g_rec.catcher = player;
    g_rec.catchTime = Gameplay_GetTime();
    g_rec.holdRefTime = Gameplay_GetTime();
    Vip_OnCatchPlayback(player);
}

namespace {

void StorePassStart(COURT_ACTOR* passer, COURT_ACTOR* receiver, float value)
{
    g_rec.passPasser = passer;
    g_rec.passReceiver = receiver;
    g_rec.passChance = ShotChance(receiver);
    g_rec.passInZone = receiver != nullptr && Court_PlayerIsInOffensiveZone(receiver, 152.4f);
    g_rec.passOpenness = Openness(receiver);
    g_rec.passValue = value;
}

bool IsPlayer(const COURT_ACTOR* a) { return a != nullptr && a->kind == ACTOR_KIND_PLAYER; }

}  // namespace

void Vip_OnPassStart(COURT_ACTOR* passer, COURT_ACTOR* receiver, float value)
{
    if (!IsPlayer(passer) || !IsPlayer(receiver) || !Live() || InTransition(passer->team) || !Records(passer->team)) return;
    StorePassStart(passer, receiver, value);
}

const VIP_PASS_START* Vip_GetPassStart()
{
    static VIP_PASS_START start;
    // Null when no pass is under way, since the release clears the passer. The result is static
    // storage, overwritten by the next call.
    if (g_rec.passPasser == nullptr) return nullptr;
    start = VIP_PASS_START{g_rec.passPasser, g_rec.passReceiver, g_rec.passChance, g_rec.passInZone, g_rec.passOpenness, g_rec.passValue};
    return &start;
}

int32_t Vip_GetPostEdge(const COURT_ACTOR* player, const COURT_ACTOR* defender)
{
    if (player == nullptr || defender == nullptr) return 0;
    // Limited to 20 either way here and to -16..15 when packed: ratings 90 against 65 give 25,
    // returned as 20 and stored as 15.
    return Math_ClampInt(teamplay::Rating(player, 13) - teamplay::Rating(defender, 12), -20, 20);
}

int32_t Vip_IsFacingBasket(const COURT_ACTOR* actor, int32_t limit)
{
    if (actor == nullptr) return 0;
    const CONTROL_RECORD* c = actor->control;
    ANGLE16 heading;
    // A firmly pushed stick decides the heading. Otherwise the body's facing is used, and only
    // with one of the 0x300 flags set; with neither he does not count as facing.
    if (c != nullptr && c->desiredSpeed >= 0.9f) {
        heading = c->desiredHeading;
    } else if ((actor->flags & 0x300u) != 0 && actor->motion != nullptr) {
        heading = actor->motion->current.facing;
    } else {
        return 0;
    }
    const int32_t off = static_cast<int16_t>(static_cast<uint16_t>(heading - Actor_GetAngleToOffenseBasket(actor)));
    return (off < 0 ? -off : off) <= limit ? 1 : 0;
}

int32_t Vip_GetDriveEdge(const COURT_ACTOR* player, const COURT_ACTOR* defender)
{
    if (player == nullptr || defender == nullptr) return 0;
    return Math_ClampInt(teamplay::Rating(player, 6) - teamplay::Rating(defender, 20), -20, 20);
}

void Vip_StartDrive(COURT_ACTOR* player)
{
    DRIVE_DRAFT& d = g_rec.drive;
    // Opens only for the present candidate, so StartCandidate has to come first, and a second call
    // on an open drive changes nothing.
    if (!IsPlayer(player) || !Records(player->team) || d.player != player || d.open) return;
    int32_t feet = 15;
    const COURT_ACTOR* defender = DefenderAhead(player, &feet);
    const float chance = ShotChance(player);
    d.action = ACTION_DRAFT{};
    d.action.player = player;
    d.action.startTime = Gameplay_GetTime();
    d.action.startSeconds = Vip_GetSecondsLeft();
    d.action.best = d.action.worst = chance;
    d.action.receivers = d.receivers;
    d.action.point[0] = d.point[0];
    d.action.point[1] = d.point[1];
    // Whole seconds since his catch in four bits; 15 also stands for a ball he got some other way.
    const int32_t sinceCatch = g_rec.catcher == player ? Math_ClampInt(static_cast<int32_t>(Gameplay_GetTime() - g_rec.catchTime), 0, 15) : 15;
    d.entry = VIP_DRIVE{};
    // Bits 0-3 style class, 4-8 edge, 9-12 feet to the defender at the start, 25-30 seconds left.
    // Bits 13-24 are filled when the drive ends.
    d.entry.a = static_cast<uint32_t>(Vip_GetStyleClass(player)) | EdgeBits(Vip_GetDriveEdge(player, defender)) |
                (static_cast<uint32_t>(feet) << 9) | (static_cast<uint32_t>(Math_ClampInt(d.action.startSeconds, 1, 63)) << 25);
    // Bits 14-16 receivers and 21-24 seconds since the catch. The end seconds, moves and sprint
    // bit are added by Vip_EndDrive.
    d.entry.b = (static_cast<uint32_t>(Math_ClampInt(d.receivers, 0, 7)) << 14) | (static_cast<uint32_t>(sinceCatch) << 21);
    d.entry.start[0] = d.point[0];
    d.entry.start[1] = d.point[1];
    d.facing = d.sprint = 0.0f;
    d.open = 1;
}

void Vip_EndDrive(COURT_ACTOR* player, int32_t abort)
{
    DRIVE_DRAFT& d = g_rec.drive;
    if (player == nullptr || d.player != player || !d.open) return;
    VIP_BLOCK* r = RecordOf(TeamOf(player));
    // a drive begun wide open says nothing of how the user beats his man
    if (r != nullptr && !abort && (d.facing > 0.5f || d.moves >= 2) && d.openness < kDriveOpenDiscard) {
        int32_t feet = 15;
        DefenderAhead(player, &feet);
        VIP_DRIVE& e = Slot(r->drives);
        e = d.entry;
        // Only the fields known at the end are masked out and replaced: the defender's distance
        // now in bits 13-16 and the best chance in bits 17-24.
        e.a = (e.a & ~((0xFu << 13) | (0xFFu << 17))) | (static_cast<uint32_t>(feet) << 13) |
              (static_cast<uint32_t>(Percent(d.action.best)) << 17);
        // End seconds in bits 0-5 and moves in 17-20. Bit 25 marks a sprint for at least half the
        // facing time: 0.5 s of sprint in 0.8 s of facing sets it.
        e.b = (e.b & ~(0x3Fu | (0xFu << 17) | (1u << 25))) | static_cast<uint32_t>(Vip_GetSecondsLeft()) |
              (static_cast<uint32_t>(Math_ClampInt(d.moves, 0, 10)) << 17) | ((d.sprint >= 0.5f * d.facing ? 1u : 0u) << 25);
        const ACTION_DRAFT action = d.action;
        Advance(r->drives);
        WriteAction(action, 1, 0);
    }
    ClearDrive();
}

void Vip_CountDriveMove(COURT_ACTOR* player)
{
    DRIVE_DRAFT& d = g_rec.drive;
    VIP_BLOCK* r = RecordOf(TeamOf(player));
    if (r == nullptr || !d.open || d.player != player || d.moveCounted) return;
    int32_t type = g_rec.driveMoveType;
    // With no dribble move stored, a recent fake gives type 2. The state-34 test comes second, so
    // type 5 wins if both are recent. If neither fits, nothing is latched and the next frame tries
    // again.
    if (type < 0) {
        if (Gameplay_GetTime() - g_rec.fakeTime < 2.0f) type = 2;
        if (Gameplay_GetTime() - g_rec.state34Time < 2.0f) type = 5;
    }
    if (type < 0 || type > 5) return;
    Vip_CountByte(r->driveMoves[Vip_GetStyleClass(player)], 6, type);
    d.moveCounted = 1;
}

COURT_ACTOR* Vip_FindNearbyScreener(const COURT_ACTOR* player)
{
    if (player == nullptr || player->team == nullptr) return nullptr;
    for (COURT_ACTOR* t = player->team->onCourt; t != nullptr; t = Actor_NextSameSide(t)) {
        if (t != player && !teamplay::Excluded(t) && teamplay::MoveKind(t) == kMoveScreen && Distance(player, t) <= 304.8f) return t;
    }
    return nullptr;
}

void Vip_StartPostUp(COURT_ACTOR* player, COURT_ACTOR* defender)
{
    TEAM_AI_RECORD* team = TeamOf(player);
    if (!IsPlayer(player) || !Records(team) || !Live()) return;
    // Closed as aborted, so a run that turns into a post-up leaves no drive entry.
    if (g_rec.drive.open) Vip_EndDrive(g_rec.drive.player, 1);
    // Also closes a post-up already open for the same player, so calling again begins a fresh one.
    ClosePost(true);
    CloseIsolation();
    CloseHold(false);
    StartDraft(&g_rec.post, player);
    g_rec.postDefender = defender;
    g_rec.postLastSeen = Gameplay_GetTime();
    g_rec.postPasses = 0;
}

void Vip_EndPostUp(COURT_ACTOR* player, COURT_ACTOR* defender)
{
    if (player == nullptr || player != g_rec.post.player) return;
    // The defender at the end replaces the one from the start, because ClosePost works out the
    // edge from this field.
    g_rec.postDefender = defender;
    ClosePost(true);
}

void Vip_OnPassReleased(COURT_ACTOR* passer, COURT_ACTOR* receiver, int32_t alt, int32_t second, int32_t special, const VECTOR4* target)
{
    TEAM_AI_RECORD* team = TeamOf(passer);
    // Runs ahead of the recording test, so it is called for passes of either side.
    Vip_CountOwnPass(passer, receiver, alt, second, target);
    VIP_BLOCK* r = RecordOf(team);
    if (r == nullptr || !Records(team) || !Live()) return;
    // the receiver as the pass started; a pass released without its start is read as it leaves
    if (g_rec.passPasser != passer || g_rec.passReceiver != receiver) StorePassStart(passer, receiver, 1.0f);
    // Cleared so that the next release cannot use this pass's readings and Vip_GetPassStart
    // reports none.
    g_rec.passPasser = g_rec.passReceiver = nullptr;
    const bool fromPost = g_rec.post.player != nullptr;
    if (fromPost) {
        // Counted before the post-up is closed: ClosePost writes the number, and one pass is
        // enough to keep a post-up shorter than 1.25 s.
        ++g_rec.postPasses;
        g_rec.postPassTime = Gameplay_GetTime();
        Vip_EndPostUp(g_rec.post.player, g_rec.postDefender);
    }
    const bool fromDrive = g_rec.drive.open != 0;
    if (fromDrive) g_rec.drivePassTime = Gameplay_GetTime();
    // a pass out of a shot: passes beside shots, by the passer's chance, with the receiver's openness
    const bool fromShot = teamplay::MoveKind(passer) == kMovePassFromShot;
    if (fromShot) {
        // Each row has two halves: offset 0 for a passer's chance under 0.5, offset 3 for the
        // rest. Each half holds passes, shots and mean openness; Vip_OnShotRelease counts the
        // shots.
        uint8_t* row = (second ? r->passShotB : r->passShotA)[Vip_GetStyleClass(passer)] + (ShotChance(passer) < 0.5f ? 0 : 3);
        Vip_CountByte(row, 2, 0);
        // Running mean, with this pass already in row[0]: a mean of 40 and an openness of 80 on
        // the fourth pass give (40 * 3 + 80) / 4 = 50.
        row[2] = static_cast<uint8_t>((row[2] * (row[0] - 1) + Percent(g_rec.passOpenness)) / row[0]);
    }
    if (!Vip_IsInFrontCourt(passer) || (InTransition(team->opponent) && !fromShot) || fromPost || fromDrive) return;
    const int32_t band = Vip_GetTimeBand(Ctrl_GetPossessionTimeLeft());
    const bool zone = g_rec.passInZone != 0;
    VIP_POSSESSION* p = g_rec.possession == team ? Current() : nullptr;
    const bool heldLong = Gameplay_GetTime() - g_rec.holdRefTime >= 1.0f;
    // The first pass of a possession counts whatever its kind. After that a pass has to be held
    // for a second or be special, so quick swings are left out.
    if (p != nullptr && (heldLong || special || !g_rec.lastPassCounted)) {
        uint32_t& w = p->passes[alt ? 2 : (zone ? 1 : 0)];
        const int32_t c = Vip_IsByteSet(w, band) ? Vip_GetByte(w, band) : 0;
        // Stops at 254 because 255 marks a band that was not reached.
        if (c < 254) w = Vip_SetByte(w, c + 1, band);
        g_rec.lastPassCounted = 1;
    }
    VIP_PASS_RING& ring = r->passes[alt ? 1 : (zone ? 2 : 0)];
    VIP_PASS& e = Slot(ring);
    std::memset(&e, 0, sizeof e);
    // An alt pass is placed where the receiver stands, any other at the point it is aimed at; with
    // neither known the target stays zero.
    if (alt && receiver != nullptr) {
        Vip_PackActorPos(receiver, e.target);
    } else if (target != nullptr) {
        Vip_PackPoint(target, e.target);
    }
    Vip_PackActorPos(passer, e.passer);
    const int32_t held = Math_ClampInt(static_cast<int32_t>(Gameplay_GetTime() - g_rec.holdRefTime), 0, 15);
    // Bits 0-3 receiver's class, 4-7 passer's class, 8-11 whole seconds held, 12-13 time band, 14
    // zone, 15 soon after a call or deflection, 16 second, 19-25 openness.
    e.bits = static_cast<uint32_t>(Vip_GetStyleClass(receiver)) | (static_cast<uint32_t>(Vip_GetStyleClass(passer)) << 4) |
             (static_cast<uint32_t>(held) << 8) | (static_cast<uint32_t>(band) << 12) | ((zone ? 1u : 0u) << 14) |
             ((Gameplay_GetTime() - g_rec.timeA < 1.0f ? 1u : 0u) << 15) | ((second ? 1u : 0u) << 16) |
             (static_cast<uint32_t>(Percent(g_rec.passOpenness)) << 19);
    // Bits 0-6 pass value, 7-13 the receiver's chance, 14-16 the passer's receivers.
    e.values = static_cast<uint32_t>(Percent(g_rec.passValue)) | (static_cast<uint32_t>(Percent(g_rec.passChance)) << 7) |
               (static_cast<uint32_t>(Math_ClampInt(Receivers(passer), 0, 7)) << 14);
    Advance(ring);
    g_rec.lastPass = e;
    g_rec.lastPassTime = Gameplay_GetTime();
    g_rec.lastPasser = passer;
    g_rec.lastPassSpecial = special;
    if (Gameplay_GetTime() - g_rec.timeB < 2.0f && r->reboundCounters[2] < 2147483645) ++r->reboundCounters[2];
    // Moved last, since the held time above is measured from the old value.
    g_rec.holdRefTime = Gameplay_GetTime();
}

void Vip_OnTeamPlayCall()
{
    g_rec.timeA = Gameplay_GetTime();
    Vip_ResetPlanForCall();
}

void Vip_OnPossessionStart(COURT_ACTOR* player)
{
    TEAM_AI_RECORD* team = TeamOf(player);
    Vip_PickInboundEntry(player);
    if (team == nullptr || !Records(team) || team != Offence()) return;
    // Vip_OnInboundPass measures from here to mark an inbound made within a second.
    g_rec.startTime = Gameplay_GetTime();
}

void Vip_OnPossessionEnd()
{
    if (g_rec.possession == nullptr) return;
    EndPossession(true);
}

void Vip_OnDefenderAction(COURT_ACTOR* defender)
{
    if (defender != nullptr && IsUser(defender)) Vip_CountPressureEvent(defender);
    Vip_ResetReachCell(defender);
}

void Vip_CountPressureEvent(COURT_ACTOR* defender)
{
    TEAM_AI_RECORD* defence = TeamOf(defender);
    VIP_BLOCK* r = RecordOf(defence);
    if (r == nullptr || !Records(defence)) return;
    // Counted before the live and transition tests, so this total includes events the pressure
    // cells leave out.
    VipStats_CountF2(defence);
    if (!Live() || InTransition(defence->opponent)) return;
    COURT_ACTOR* h = Holder();
    if (h == nullptr || Defense_GetMatchup(defender) != h || teamplay::MoveLocked(h) || (h->flags & 0x300u) || !Vip_IsInFrontCourt(h)) return;
    // The same cell that TimePressure adds seconds to, so count over seconds gives how often the
    // user acts on this matchup.
    VIP_PRESSURE_CELL& c = r->pressure[Math_ClampInt(Vip_GetScoreBand(ScoreMargin(defence)), 0, 2)][Vip_GetRatingBand(h, 0) + 4 * Vip_GetRatingBand(defender, 1)];
    if (c.count > 2147483645) {
        c.count /= 2;
        c.seconds *= 0.5f;
    }
    ++c.count;
}

void Vip_OnShotStart(COURT_ACTOR* shooter)
{
    // Read as the shot starts and kept for the release, by which time the defender may have closed
    // in.
    g_rec.openShooter = Openness(shooter) >= 0.5f;
    TEAM_AI_RECORD* team = TeamOf(shooter);
    VIP_BLOCK* r = RecordOf(team);
    if (r == nullptr || !Records(team) || InTransition(team) || !Live() || teamplay::MoveKind(shooter) == 0x29) return;
    if (g_rec.catchOutcome != 0 && Gameplay_GetTime() - g_rec.dribbleTime < 1.5f) {
        const int32_t code = g_rec.catchOutcome;
        // Codes 4 to 7 count only when the move was made within 274.32 of the basket; the other
        // codes count from any distance.
        if (code < 4 || code > 7 || g_rec.catchDistance < 274.32f)
            Vip_CountCatchOutcome(&r->catchTables[Vip_GetStyleClass(shooter)], 0, code, g_rec.catchDistance);
    }
    g_rec.catchOutcome = 0;
}

void Vip_OnShotChance(COURT_ACTOR* shooter)
{
    TEAM_AI_RECORD* team = TeamOf(shooter);
    VIP_BLOCK* r = RecordOf(team);
    if (r == nullptr || !Records(team)) return;
    VIP_CHANCE_COUNTS& c = r->shotChance[Vip_GetStyleClass(shooter)];
    const float chance = ShotChance(shooter);
    if (chance < 0.5f) {
        uint8_t pair[2] = {c.low[0], c.low[1]};
        Vip_CountByte(pair, 2, 0);
        c.low[0] = pair[0];
        c.low[1] = pair[1];
    } else {
        // The count is read before it is raised: a mean of 0.6 over 3 shots and a new 0.8 give
        // (0.6 * 3 + 0.8) / 4 = 0.65.
        const float n = static_cast<float>(c.high[0]);
        c.average = (c.average * n + chance) / (n + 1.0f);
        uint8_t pair[2] = {c.high[0], c.high[1]};
        Vip_CountByte(pair, 2, 0);
        c.high[0] = pair[0];
        c.high[1] = pair[1];
    }
}

void Vip_OnShotTiming(COURT_ACTOR* player, int32_t grade)
{
    g_rec.gradePlayer = player;
    // Limited to three bits. The release uses it only if the same player shoots.
    g_rec.grade = Math_ClampInt(grade, 0, 7);
}

int32_t Vip_GetShotType(COURT_ACTOR* player, int32_t kind)
{
    if (player == nullptr) return 0;
    const uint32_t move = teamplay::MoveKind(player);
    if (move == kMovePreparedAlleyOop) return (player->flags & 0x2000u) != 0 ? 7 : 8;
    if (move == kMoveSpecialShot) return 8;
    int32_t code = 0;
    // A request outside 13 to 39 is ignored, and the shot class and then the channel flags decide
    // instead.
    if (Mvs_GetShotRequest(player, &code) && code >= kFirstCatalogueShot && code <= kLastCatalogueShot) {
        const bool layup = code >= HOLDER_CODE_LAYUP && code < HOLDER_CODE_DUNK;
        // A lay-up asked for out of the post is stored as type 6, so this test has to come before
        // the plain code is returned.
        if (layup && (kind == SHOT_CLASS_POST_A || kind == SHOT_CLASS_POST_B)) return 6;
        if (move == kMoveShotContinue) return 7;
        // a lay-up request the jumper ended up playing is an ordinary jump shot
        if (layup && move == kMoveJumper) return 0;
        return code - kFirstCatalogueShot;
    }
    if (kind == SHOT_CLASS_POST_A) return 6;
    if (kind == SHOT_CLASS_POST_B) return 5;
    if (Anm_IsChannelFlag1(player)) return 7;
    if (Anm_IsChannelFlag2(player)) return 8;
    return 0;
}

void Vip_OnShotRelease(COURT_ACTOR* shooter, int32_t kind, float value, int32_t transition)
{
    TEAM_AI_RECORD* team = TeamOf(shooter);
    VIP_BLOCK* r = RecordOf(team);
    if (r == nullptr || !Records(team) || !Vip_IsInFrontCourt(shooter) || teamplay::MoveKind(shooter) == 0x29) return;
    const int32_t cls = Vip_GetStyleClass(shooter);
    const uint32_t moveKind = teamplay::MoveKind(shooter);
    const float chance = ShotChance(shooter);
    // byte counters halve with their pair instead of sticking at the top
    if (moveKind == 0x10 || moveKind == 0x11) Vip_CountByte(chance >= 0.5f ? r->shotChance[cls].high : r->shotChance[cls].low, 2, 1);
    if (moveKind == kMoveShotContinue || moveKind == kMoveJumper) {
        uint8_t* row = (moveKind == kMoveShotContinue ? r->passShotB : r->passShotA)[cls] + (chance >= 0.5f ? 3 : 0);
        Vip_CountByte(row, 2, 1);
    }
    // A shot in transition only raises the pair of counters and gets no shot entry, but the
    // shooter's drive and any open hold are still closed.
    if (transition || InTransition(team)) {
        if (r->transitions[1] > 2147483645 || r->transitions[0] > 2147483645) {
            r->transitions[0] /= 2;
            r->transitions[1] /= 2;
        }
        ++r->transitions[1];
        EndDriveByShot(shooter);
        CloseHold(true);
        return;
    }
    if (!Live()) return;
    const float now = Gameplay_GetTime();
    // The entry is filled in place; the ring moves on at the end of the function, after the fields
    // are complete.
    VIP_SHOT& s = Slot(r->shots);
    std::memset(&s, 0, sizeof s);
    Vip_PackActorPos(shooter, s.point);
    s.value = static_cast<uint8_t>(Percent(value));
    s.receivers = static_cast<uint8_t>(Math_ClampInt(Receivers(shooter), 0, 7));
    uint16_t flags = 0;
    if (now - g_rec.dribbleTime < 2.0f) flags |= 2;
    if (now - g_rec.fakeTime < 2.0f) flags |= 4;
    if (g_rec.catcher == shooter && now - g_rec.catchTime < 2.0f) flags |= 8;
    if (now - g_rec.postPassTime < 3.0f) flags |= 32;
    if (now - g_rec.drivePassTime < 3.0f) flags |= 64;
    if (g_rec.openShooter) flags |= 128;
    int32_t action = 0;
    // The first match wins: post-up, then drive, then isolation, then screen. The last two share
    // action 3, and only an isolation gets the short or long flag.
    if (g_rec.post.player == shooter) {
        action = 2;
    } else if (g_rec.drive.open && g_rec.drive.player == shooter) {
        action = 1;
    } else if (g_rec.isolation.player == shooter) {
        action = 3;
        flags |= now - g_rec.isolation.startTime < 1.25f ? 16 : 256;
    } else if (g_rec.screen.player == shooter) {
        action = 3;
    }
    // Flags in bits 0-9 and the seconds left in bits 10-15.
    s.flags = static_cast<uint16_t>((flags & 0x3FFu) | (static_cast<uint16_t>(Vip_GetSecondsLeft()) << 10));
    s.styleClass = static_cast<uint8_t>(cls);
    // Type in bits 0-4 and action in 5-6: type 7 from a drive gives 7 + 32 = 39.
    s.type = static_cast<uint8_t>((Math_ClampInt(Vip_GetShotType(shooter, kind), 0, 26) & 0x1F) | (action << 5));
    // A user's shot takes the timing grade noted for him, or 0 without one; a computer player's
    // shot is stored as 4.
    s.grade = static_cast<uint8_t>(IsUser(shooter) ? (g_rec.gradePlayer == shooter ? g_rec.grade : 0) : 4);
    // A shot counts within 2 s of the recovery or deflection, or within 4 s if a catch came in
    // between.
    if (now - g_rec.timeB < 2.0f || (now - g_rec.timeB < 4.0f && g_rec.catchTime > g_rec.timeB)) {
        if (r->reboundCounters[1] < 2147483645) ++r->reboundCounters[1];
    }
    // the assist: the catch within 2 s, the pass within 3 s
    if (g_rec.catcher == shooter && now - g_rec.catchTime < 2.0f && !g_rec.lastPassSpecial && now - g_rec.lastPassTime < 3.0f &&
        g_rec.lastPasser != nullptr && g_rec.lastPasser->team == team) {
        VIP_PASS& a = Slot(r->passes[2]);
        a = g_rec.lastPass;
        Advance(r->passes[2]);
    }
    // The actions are closed only after the shot has read them, since closing clears the drafts
    // tested above.
    if (action == 2) ClosePost(true);
    EndDriveByShot(shooter);
    if (g_rec.isolation.player == shooter) CloseIsolation();
    CloseHold(true);
    Advance(r->shots);
}

void Vip_OnOverallEvent(COURT_ACTOR* shooter, int32_t made)
{
    TEAM_AI_RECORD* team = TeamOf(shooter);
    VIP_BLOCK* r = RecordOf(team);
    if (r == nullptr || !Records(team)) return;
    Vip_CountPair(r->overallBands[Vip_GetOverallBand(shooter)], made);
}

void Vip_OnStatEvent(COURT_ACTOR* player)
{
    if (TeamOf(player) != nullptr && IsUser(player) && Records(player->team)) VipStats_CountF4(player->team);
}

void Vip_OnTransitionStart()
{
    TEAM_AI_RECORD* offence = Offence();
    VIP_BLOCK* r = RecordOf(offence);
    if (r == nullptr || !Records(offence)) return;
    // Starts and shots in transition are halved together near the integer limit, so their ratio
    // holds.
    if (r->transitions[0] > 2147483645) {
        r->transitions[0] /= 2;
        r->transitions[1] /= 2;
    }
    ++r->transitions[0];
}

void Vip_OnShotFake(COURT_ACTOR* player)
{
    TEAM_AI_RECORD* team = TeamOf(player);
    if (team == nullptr) return;
    // Handling totals are counted before the front-court and recording tests, which guard only
    // what follows.
    if (!MoveFlagsUsed(player)) VipStats_CountHandling(team, 1, player);
    if (!Vip_IsInFrontCourt(player)) return;
    g_rec.fakeTime = Gameplay_GetTime();
    if (!Records(team)) return;
    if (g_rec.hold.player != nullptr) {
        // Either flag makes CloseHold write the hold even if it was shorter than VIP_HOLD_SECONDS.
        if (g_rec.catcher == player && Gameplay_GetTime() - g_rec.catchTime < 2.0f) g_rec.hold.flags |= 8;
        g_rec.hold.flags |= 4;
    }
    if (Vip_GetCoverageMask(player) != 0) {
        g_rec.catchOutcome = 3;
        g_rec.catchDistance = BasketDistance(player);
    }
}

void Vip_OnTeamPlayBand(TEAM_AI_RECORD* team, int32_t call)
{
    if (!Records(team) || team->teamPlay == nullptr || !team->teamPlay->playForced || call < 0 || call >= 5) return;
    VIP_POSSESSION* p = g_rec.possession == team ? Current() : nullptr;
    // One byte per time band, so a later forced call in the same band replaces the earlier one.
    if (p != nullptr) p->calls = Vip_SetByte(p->calls, call, Vip_GetTimeBand(Ctrl_GetPossessionTimeLeft()));
}

namespace {

void CountAnkleOutcome(COURT_ACTOR* player, int32_t outcome)
{
    TEAM_AI_RECORD* team = TeamOf(player);
    VIP_BLOCK* r = RecordOf(team);
    if (r == nullptr || !Records(team)) return;
    // Outcomes 1 to 3 fall in bytes 9 to 11, beside byte 8, where Vip_OnDribbleMove counts the
    // moves they are measured against.
    Vip_CountByte(&r->ballHandling[Vip_GetRatingBand(player, 0)][8], 4, outcome);
}

}  // namespace

void Vip_OnAnkleBreaker(COURT_ACTOR* player) { CountAnkleOutcome(player, 1); }
void Vip_OnAnkleBreakerB(COURT_ACTOR* player) { CountAnkleOutcome(player, 2); }
void Vip_OnAnkleBreakerC(COURT_ACTOR* player) { CountAnkleOutcome(player, 3); }

void Vip_OnFlightEvent(COURT_ACTOR* player)
{
    TEAM_AI_RECORD* team = TeamOf(player);
    VIP_BLOCK* r = RecordOf(team);
    BALL_RECORD* ball = teamplay::GameBall();
    if (r == nullptr || ball == nullptr || ball->state != BALL_STATE_SHOT) return;
    Vip_CountByte(r->flightSwitches, 2, 1);
}

void Vip_OnLooseBallRecovered(COURT_ACTOR* rebounder, int32_t defensive)
{
    TEAM_AI_RECORD* team = TeamOf(rebounder);
    VIP_BLOCK* r = RecordOf(team);
    if (!defensive) {
        // Stamped even when the side is not recorded; the shot and pass tests that read it check
        // the recording themselves.
        g_rec.timeB = Gameplay_GetTime();
        if (r != nullptr && Records(team) && r->reboundCounters[0] < 2147483645) ++r->reboundCounters[0];
        return;
    }
    if (r == nullptr || !Records(team)) return;
    VIP_ADVANCE& e = Slot(r->advances[2]);
    std::memset(&e, 0, sizeof e);
    e.bits = static_cast<uint32_t>(Math_ClampInt(teamplay::Id(rebounder), 0, 5));
    Vip_PackActorPos(rebounder, e.start);
    // The track keeps the ring's present index. TrackAdvance completes this entry and moves the
    // ring on when the advance ends.
    g_rec.rebound = ADVANCE_TRACK{rebounder, 2, r->advances[2].next};
    g_rec.timeB = Gameplay_GetTime();
}

// Stamping both means a pass in the next second is marked, and shots and passes in the next two
// are counted, as after a call or a recovery.
void Vip_OnDeflection(COURT_ACTOR*) { g_rec.timeA = g_rec.timeB = Gameplay_GetTime(); }

void Vip_OnInboundPass(COURT_ACTOR* inbounder, COURT_ACTOR* receiver)
{
    TEAM_AI_RECORD* team = TeamOf(inbounder);
    VIP_BLOCK* r = RecordOf(team);
    if (r == nullptr || !Records(team) || team != Offence() || receiver == nullptr) return;
    // Ring 0 for an inbound from the half with the basket being attacked, ring 1 for one from the
    // other half.
    const int32_t ring = Pos(inbounder).z * static_cast<float>(teamplay::Direction(team)) > 0.0f ? 0 : 1;
    VIP_ADVANCE& e = Slot(r->advances[ring]);
    std::memset(&e, 0, sizeof e);
    // Receiver's position id in the low bits; 16 marks an inbound within a second of the
    // possession start.
    e.bits = static_cast<uint32_t>(Math_ClampInt(teamplay::Id(receiver), 0, 5)) | (Gameplay_GetTime() - g_rec.startTime < 1.0f ? 16u : 0u);
    Vip_PackActorPos(receiver, e.start);
    g_rec.inbound = ADVANCE_TRACK{receiver, ring, r->advances[ring].next};
    g_rec.backcourtDribble = 0;
    uint8_t* block = r->backcourt[Vip_GetRatingBand(receiver, 0)];
    if (block[8] > 253) {
        for (int32_t i = 0; i < 10; ++i) block[i] = static_cast<uint8_t>(block[i] >> 1);
    }
    ++block[8];
}

void Vip_CountBackcourtHandling(COURT_ACTOR* player, int32_t holderCount, int32_t moveCode)
{
    TEAM_AI_RECORD* team = TeamOf(player);
    VIP_BLOCK* r = RecordOf(team);
    if (r == nullptr || !Records(team)) return;
    uint8_t* block = r->backcourt[Vip_GetRatingBand(player, 0)];
    // When one byte is nearly full all ten are halved, so their proportions hold: a byte at 254
    // drops to 127 and then counts to 128.
    const auto Bump = [block](int32_t i) {
        if (block[i] > 253) {
            for (int32_t k = 0; k < 10; ++k) block[k] = static_cast<uint8_t>(block[k] >> 1);
        }
        ++block[i];
    };
    if (holderCount) Bump(8);
    if (moveCode >= 0 && moveCode < 8) {
        Bump(moveCode);
        // Byte 9 counts inbounds with at least one move in the backcourt, so it rises once until
        // Vip_OnInboundPass clears the latch.
        if (!g_rec.backcourtDribble) {
            g_rec.backcourtDribble = 1;
            Bump(9);
        }
    }
}

void Vip_OnDribbleMove(COURT_ACTOR* player, int32_t code)
{
    TEAM_AI_RECORD* team = TeamOf(player);
    VIP_BLOCK* r = RecordOf(team);
    if (r == nullptr || !Records(team) || !Live() || code < 0 || code > 7) return;
    // A dribble move flags the hold, so CloseHold writes it whatever its length.
    if (!MoveFlagsUsed(player) && g_rec.hold.player == player) g_rec.hold.flags |= 512;
    bool handled = false;
    static const int32_t kStatKind[8] = {0, 2, 0, 4, 3, 1, 1, 3};
    const int32_t kind = kStatKind[code];
    VipStats_CountDribbleMove(team, kind);
    if (InTransition(team)) return;
    if (g_rec.post.player != nullptr && g_rec.post.player != player) ClosePost(true);
    if (!Vip_IsInFrontCourt(player)) Vip_CountBackcourtHandling(player, 0, code);
    // the drive candidate's ball-handling moves: kinds 1 and 4, byte 8 counting kind 1 for the
    // ankle-breaker outcomes beside it
    if (g_rec.drive.player == player && (kind == 1 || kind == 4)) {
        uint8_t* block = r->ballHandling[Vip_GetRatingBand(player, 0)];
        Vip_CountByte(block, 8, kind);
        // Both counters rise for kind 1: the block's own tally of kinds, and the total that the
        // ankle-breaker outcomes are set against.
        if (kind == 1) Vip_CountByte(&block[8], 4, 0);
        handled = true;
    }
    static const int32_t kOutcome[8] = {1, 4, 2, 5, 2, 6, 7, 1};
    static const int32_t kDriveMoveType[8] = {3, 5, 0, 4, 0, 0, 0, 5};
    g_rec.catchOutcome = kOutcome[code];
    g_rec.catchDistance = BasketDistance(player);
    // Stored before the drive may start below, where StartCandidate keeps it for the new drive.
    g_rec.driveMoveType = kDriveMoveType[code];
    g_rec.dribbleTime = Gameplay_GetTime();
    // Moves add to the count only until he has faced the basket for a quarter of a second.
    if (handled && g_rec.drive.player == player && g_rec.drive.facing <= 0.25f) ++g_rec.drive.moves;
    if (code == 7) g_rec.state34Time = Gameplay_GetTime();
    // a move in drive range starts a drive at once
    if (g_rec.isolation.player == nullptr && g_rec.post.player == nullptr && !g_rec.drive.open && player == Holder() && Vip_IsDriveRange(player)) {
        // Vip_StartDrive accepts only the present candidate, so he is made one first.
        StartCandidate(player);
        Vip_StartDrive(player);
    }
    // Codes 5 and 6 never reach this table. Code 3 does only when the player is not the drive
    // candidate, as it was counted with ball handling above if he is.
    if (code != 5 && code != 6 && !handled) {
        const float sinceDrive = g_rec.drive.open && g_rec.drive.player == player ? Gameplay_GetTime() - g_rec.drive.action.startTime : 0.0f;
        Vip_CountMoveChoice(&r->moveTables[Vip_GetStyleClass(player)], Vip_GetCoverageMask(player), code, sinceDrive);
    }
}

void Vip_BeginIsolation(COURT_ACTOR* player)
{
    TEAM_AI_RECORD* team = TeamOf(player);
    if (!Records(team) || !Live()) return;
    // Closing first means a repeated call ends the old isolation, even the same player's, and
    // starts a new one.
    CloseIsolation();
    CloseHold(false);
    StartDraft(&g_rec.isolation, player);
    g_rec.isolationFacing = 0.0f;
    g_rec.isolationLastSeen = Gameplay_GetTime();
}

void Vip_OnCatchOnDefence(COURT_ACTOR* catcher)
{
    TEAM_AI_RECORD* offence = TeamOf(catcher);
    TEAM_AI_RECORD* defence = offence != nullptr ? offence->opponent : nullptr;
    VIP_BLOCK* r = RecordOf(defence);
    if (r == nullptr || !Records(defence) || !Live() || InTransition(offence)) return;
    VIP_CATCH_CELL& c = r->catches[Math_ClampInt(Vip_GetScoreBand(ScoreMargin(defence)), 0, 2)][Vip_GetPotentialBand(catcher)];
    // All three counts are halved together, so the shares of catches in the zone and in the trap
    // stay the same.
    if (c.count > 2147483645) {
        c.count /= 2;
        c.inZone /= 2;
        c.inTrap /= 2;
    }
    ++c.count;
    // The zone is tested first, so a catch that lies in both areas is counted only as in the zone.
    if (Court_PlayerIsInOffensiveZone(catcher, 60.96f)) {
        ++c.inZone;
    } else if (Trap_IsPlayerInZone(catcher, 0)) {
        ++c.inTrap;
    }
}

void Vip_OnPivot(COURT_ACTOR* player)
{
    if (TeamOf(player) == nullptr) return;
    if (!MoveFlagsUsed(player)) VipStats_CountHandling(player->team, 2, player);
}

void Vip_NoteMatchup(COURT_ACTOR* player)
{
    if (player == nullptr) return;
    g_rec.noted = Defense_GetMatchup(player);
    g_rec.notedTime = Gameplay_GetTime();
}
