// The three shooting challenges: five made shots from each of three marked spots in turn against
// the clock, a shot counting only when it was started at the current spot; the medium range adds
// a rebounding teammate, the three-pointer two and a ball rack in the corner.
#include "basketball/code/ai/drillroles.h"
#include "common/code/animation/actor.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/drill_chal_local.h"
#include "basketball/code/ai/drill_local.h"
#include "basketball/code/ai/volume.h"
#include "common/code/animation/control.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/violations.h"
#include "common/code/shell/loading.h"

namespace {

// Installs a set of drill hooks through StartShooting and runs the marked-spot shooting challenges
// from them. Loading fetches the models and works out the marker matrices; setup hands over the
// ball, starts the helping teammates and aims the drill's target at the current spot. Shot events
// then pass through Shooting_OnShot, which checks where the shot began, reports it to the run and
// aims the target again from the updated progress. The progress record decides which row of spots
// is used and which spot is current, while g_shooting keeps the models and the rack between hooks.
// The rack's volume set must be registered once and taken out before its archive goes.
constexpr int32_t kGroups = 3, kSpots = 3, kArcSpots = 5;
constexpr float kMarkerScale = 1.25f;
constexpr float kRackBack = 30.48f;

// Rows are distance groups, columns the spots in shooting order. Measured from (0, 1272.54), the
// first row lies 228.6 away and the second 457.2: its middle spot is 323.29 off in both x and z.
// The third lies 795.02 away except for its last spot, at 734.06 along the side.
constexpr VECTOR4 kShootingSpots[kGroups][kSpots] = {
    {{-228.6f, 0.0f, 1272.54f, 1.0f}, {0.0f, 0.0f, 1043.94f, 1.0f}, {228.6f, 0.0f, 1272.54f, 1.0f}},
    {{0.0f, 0.0f, 815.34f, 1.0f}, {323.29f, 0.0f, 949.25f, 1.0f}, {457.2f, 0.0f, 1272.54f, 1.0f}},
    {{0.0f, 0.0f, 477.52f, 1.0f}, {562.16f, 0.0f, 710.38f, 1.0f}, {734.06f, 0.0f, 1272.54f, 1.0f}},
};
// A spot of the second table exists when its w is not 0.
constexpr VECTOR4 kRackSpots[kGroups][kSpots] = {
    {},
    {{448.06f, 0.0f, 1181.1f, 1.0f}, {251.46f, 0.0f, 893.06f, 1.0f}, {-91.44f, 0.0f, 824.48f, 1.0f}},
    {{-795.02f, 0.0f, 1272.54f, 1.0f}, {}, {}},
};
// A place on an arc and the angle that goes with it; DrillChal_GetArcSpot hands out the position
// alone.
struct ARC_SPOT {
    VECTOR4 position;
    float heading;  // degrees
};
// All five places lie about 457.2 from (0, 1272.54). The heading is the angle off the court's long
// axis with its sign opposite to x: x 434.8 and a z difference of 141.73 give 72 degrees, stored
// as -72.
constexpr ARC_SPOT kArc[kArcSpots] = {{{434.8f, 0.0f, 1130.81f, 1.0f}, -72.0f},
                                      {{323.24f, 0.0f, 949.3f, 1.0f}, -45.0f},
                                      {{0.0f, 0.0f, 815.34f, 1.0f}, 0.0f},
                                      {{-323.24f, 0.0f, 949.3f, 1.0f}, 45.0f},
                                      {{-434.8f, 0.0f, 1130.81f, 1.0f}, 72.0f}};

// The first place is kRackBack farther from the basket than the first spot of the third group: z
// 477.52 - 30.48 = 447.04.
constexpr VECTOR4 kThreeFirst[] = {DRILL_SPOT(0.0f, 477.52f - kRackBack), DRILL_SPOT(182.88f, 1158.24f),
                                   DRILL_SPOT(-60.96f, 1158.24f)};
constexpr VECTOR4 kThreeSecond[] = {DRILL_SPOT(182.88f, 1158.24f), DRILL_SPOT(60.96f, 1158.24f), DRILL_SPOT(-60.96f, 1158.24f),
                                    DRILL_SPOT(-182.88f, 1158.24f)};
constexpr START_POSITIONS kThreeFirstTable = {3, 1, {0, 0}, kThreeFirst};
constexpr START_POSITIONS kThreeSecondTable = {4, 1, {0, 0}, kThreeSecond};

// The address of rackMatrix goes to Volume_AddSet and again to Volume_RemoveSet, so the matrix is
// only rewritten while rackBuilt is 0.
struct SHOOTING_STATE {
    MODEL_INSTANCE* markers[kSpots];
    MATRIX4 matrices[kSpots];
    MODEL_INSTANCE* rack;
    const VOLUME_SET* rackVolume;
    MATRIX4 rackMatrix;
    int32_t rackBuilt;
};
SHOOTING_STATE g_shooting;

int32_t Group() { return Progress_GetShootingGroup(chal::Progress()); }
bool Three() { return chal::Type() == CHALLENGE_THREE_POINTER; }
float Direction() { return static_cast<float>(Game_GetOffenseDirection() < 0 ? -1 : 1); }
// Negates x and z together, a half turn about the court's centre, so left and right stay the same
// for the attacking side. With direction -1, (228.6, 1272.54) becomes (-228.6, -1272.54). The
// tables hold the spots for direction 1.
VECTOR4 OnCourt(const VECTOR4& spot) { return VECTOR4{spot.x * Direction(), spot.y, spot.z * Direction(), 1.0f}; }

int32_t Shooting_BeginLoad(void*)
{
    chal::LoadArchive(CHALLENGE_SHOOTING_FILE);
    return 0;
}

int32_t Shooting_Loaded()
{
    // The model and volume lookups below need the archive's contents, so the loader has to be idle
    // first.
    Loading_WaitIdle(Loading_GetManager());
    SHOOTING_STATE& s = g_shooting;
    chal::CreateMarkers(CHALLENGE_SHOOTING_FILE, CHALLENGE_SPOT_MARKER, s.markers, kSpots, true);
    // A group outside the table falls back to row 0, so the marker matrices are always filled from
    // a valid row.
    const int32_t g = Group() >= 0 && Group() < kGroups ? Group() : 0;
    for (int32_t i = 0; i < kSpots; ++i) {
        // Row 0 turns its markers 0x6000, 0x2000 and -0x2000; the other rows use 0x2000, 0 and
        // -0x2000.
        const int32_t turn = g == 0 ? 0x6000 - 0x4000 * i : 0x2000 - 0x2000 * i;
        const VECTOR4 at = OnCourt(kShootingSpots[g][i]);
        s.matrices[i] = chal::Placed(kMarkerScale, kMarkerScale, kMarkerScale, at.x, 0.0f, at.z, turn);
    }
    if (Three()) {
        s.rack = Challenge_FindModel(CHALLENGE_SHOOTING_FILE, CHALLENGE_RACK);
        s.rackVolume = Challenge_FindVolume(CHALLENGE_SHOOTING_FILE, CHALLENGE_RACK);
    }
    return 0;
}

// Can be called at any time and repeatedly: rackBuilt makes a second call do nothing. Unload, end
// and restart all go through here.
void RemoveRack()
{
    SHOOTING_STATE& s = g_shooting;
    if (s.rackBuilt) Volume_RemoveSet(s.rackVolume, &s.rackMatrix);
    s.rackBuilt = 0;
}

int32_t Shooting_Unload(void*)
{
    // The volume set comes out first, while rackVolume still points into the loaded archive; the
    // archive itself goes last, after the pointers to its models are cleared.
    RemoveRack();
    chal::FreeMarkers(g_shooting.markers, kSpots);
    g_shooting.rack = nullptr;
    g_shooting.rackVolume = nullptr;
    chal::UnloadArchive();
    return 0;
}

int32_t Shooting_End()
{
    RemoveRack();
    return ChallengeRun_End();
}

// With the rack taken out, the next Shooting_Setup builds it again using the attack direction of
// that moment.
int32_t Three_Restart()
{
    ChallengeRun_Restart();
    RemoveRack();
    return 0;
}

int32_t Shooting_Setup()
{
    ChallengeRun_Setup();
    // Reads the current spot from the progress record, so a setup in the middle of a challenge
    // resumes at the spot reached so far.
    Shooting_SetTarget();
    COURT_ACTOR* player = ChallengeRun_GetPlayer();
    ChallengeRun_GiveBall(player);
    const int32_t type = chal::Type();
    ChallengeRun_SetupControl(player, type);
    CONTROL_RECORD* c = chal::Control(player);
    if (type == CHALLENGE_MEDIUM_RANGE) {
        if (c != nullptr) c->flags |= 0x2u;
        if (COURT_ACTOR* mate = ChallengeRole_Get(type, 9)) ChallengeBhv_StartPractice(mate, PRACTICE_REBOUND_PASS_BACK, nullptr, 0.0f);
    } else if (type == CHALLENGE_THREE_POINTER) {
        SHOOTING_STATE& s = g_shooting;
        // Setup can run many times in one challenge; without this test the same volume set would
        // be registered again on each pass.
        if (!s.rackBuilt) {
            VECTOR4 spot{};
            // Group 2, entry 0 is the one filled place of its row, so the lookup succeeds and spot
            // is set.
            DrillChal_GetRackSpot(2, 0, &spot);
            const VECTOR4 at = OnCourt(spot);
            s.rackMatrix = chal::Placed(1.0f, 1.0f, 1.0f, at.x, 0.0f, at.z);
            Volume_AddSet(s.rackVolume, &s.rackMatrix);
            // Stays 0 when the archive has no rack volume, which keeps RemoveRack from removing a
            // null set.
            s.rackBuilt = s.rackVolume != nullptr ? 1 : 0;
        }
        if (c != nullptr) c->flags |= 0x2u;
        for (int32_t role : {10, 11})
            if (COURT_ACTOR* mate = ChallengeRole_Get(type, role)) ChallengeBhv_StartPractice(mate, PRACTICE_FEED_SHOOTER, nullptr, 0.0f);
    }
    return 0;
}

void Made(COURT_ACTOR* shooter, BALL_RECORD* ball) { Shooting_OnShot(shooter, ball, 1); }
void Missed(COURT_ACTOR* shooter, BALL_RECORD* ball) { Shooting_OnShot(shooter, ball, 0); }
// Only balls taken with every body point beyond the arc count for the three-pointer.
void ThreeMade(COURT_ACTOR* shooter, BALL_RECORD* ball)
{
    // A ball without the flag, or no ball, stops here: the shot is neither scored nor followed by
    // a new target.
    if (ball != nullptr && (ball->flags & BALL_FLAG_BEYOND_ARC) != 0) Shooting_OnShot(shooter, ball, 1);
}
void ThreeMissed(COURT_ACTOR* shooter, BALL_RECORD* ball)
{
    if (ball != nullptr && (ball->flags & BALL_FLAG_BEYOND_ARC) != 0) Shooting_OnShot(shooter, ball, 0);
}

void Shooting_Update(float dt)
{
    ChallengeRun_Update(dt);
    Shooting_UpdateMarkers(dt);
}

void Shooting_Draw(int32_t pass)
{
    // Transforms are handed over in pass 2 alone, and not at all in mode 4.
    if (DrillChal_GetMode() == 4 || pass != 2) return;
    for (int32_t i = 0; i < kSpots; ++i) Marker_SetTransform(g_shooting.markers[i], &g_shooting.matrices[i]);
    if (Three()) Marker_SetTransform(g_shooting.rack, &g_shooting.rackMatrix);
}

// Refuses a takeover while the ball is in flight.
int32_t Three_AllowTakeover(COURT_ACTOR*) { return chal::BallInFlight() ? 0 : 1; }
const START_POSITIONS* Three_First() { return &kThreeFirstTable; }
const START_POSITIONS* Three_Second() { return &kThreeSecondTable; }

// The defaults go in first because the setters after them replace single hooks; installing the
// defaults later would undo the challenge's own.
int32_t StartShooting(bool three)
{
    ChallengeRun_Init();
    ChallengeRun_InstallDefaults();
    g_shooting.rackBuilt = 0;
    Drill_SetBeginLoad(Shooting_BeginLoad);
    Drill_SetLoaded(Shooting_Loaded);
    Drill_SetUnload(Shooting_Unload);
    Drill_SetEnd(Shooting_End);
    Drill_SetSetup(Shooting_Setup);
    Drill_SetShotMade(three ? ThreeMade : Made);
    Drill_SetShotMissed(three ? ThreeMissed : Missed);
    Drill_SetUpdate(Shooting_Update);
    Drill_SetDraw(Shooting_Draw);
    // The short and medium ranges keep the default hooks for these four.
    if (three) {
        Drill_SetAllowTakeover(Three_AllowTakeover);
        Drill_SetStartPositions1(Three_First);
        Drill_SetStartPositions2(Three_Second);
        Drill_SetRestart(Three_Restart);
    }
    return 0;
}

}  // namespace

int32_t ShortRange_Start() { return StartShooting(false); }
int32_t MediumRange_Start() { return StartShooting(false); }
int32_t ThreePointer_Start() { return StartShooting(true); }

// Gives the table's spot as it stands, without the attack direction; a caller placing something on
// the court has to apply that itself. On a bad index it returns 0 and leaves out untouched.
int32_t DrillChal_GetShootingSpot(int32_t group, int32_t i, VECTOR4* out)
{
    if (out == nullptr || group < 0 || group >= kGroups || i < 0 || i >= kSpots) return 0;
    *out = kShootingSpots[group][i];
    return 1;
}

int32_t DrillChal_GetRackSpot(int32_t group, int32_t i, VECTOR4* out)
{
    // A w of 0 marks an empty entry, so group 0 has no rack spot at all and group 2 has entry 0
    // only.
    if (out == nullptr || group < 0 || group >= kGroups || i < 0 || i >= kSpots || kRackSpots[group][i].w == 0.0f) return 0;
    *out = kRackSpots[group][i];
    return 1;
}

int32_t DrillChal_GetArcSpot(int32_t i, VECTOR4* out)
{
    if (out == nullptr || i < 0 || i >= kArcSpots) return 0;
    *out = kArc[i].position;
    return 1;
}

// Two indices meet here: g, the distance group, picks the table row and the target slot, while i
// picks the spot within the row. The ring queries elsewhere in these functions take g too.
void Shooting_SetTarget()
{
    const int32_t g = Group();
    if (g < 0 || g >= kGroups) return;
    int32_t i = Progress_GetCurrentGroup(chal::Progress());
    // -1 means no spot is left, so the target rules are switched off instead of pointing at an old
    // spot.
    if (i == -1) {
        Drill_ClearFlags(DRILL_RULE_TARGETS);
        return;
    }
    if (i < 0 || i >= kSpots) i = 0;
    const VECTOR4 at = OnCourt(kShootingSpots[g][i]);
    Drill_SetTarget(&at, g);
    // Clearing before setting leaves the bit of this group as the one target bit, for example 1 <<
    // 2 = 4 for the third group.
    Drill_ClearFlags(DRILL_RULE_TARGETS);
    Drill_SetFlags(1u << g);
}

void Shooting_OnShot(COURT_ACTOR* shooter, BALL_RECORD* ball, int32_t made)
{
    if (!ChallengeRun_IsScoringOff()) {
        const int32_t g = Group();
        // Rings 0 and 1 count as being at the spot. The test uses where the shot started, so
        // moving after the release changes nothing.
        if (g >= 0 && g < kGroups && Drill_GetShotStartRing(g) <= 1) {
            if (made)
                ChallengeRun_OnShotMade(shooter, ball);
            else
                ChallengeRun_OnShotMissed(shooter, ball);
        }
    }
    // Runs after the scoring, since a made shot may finish the spot and move the current index on.
    // It also runs for shots that did not count.
    Shooting_SetTarget();
}

void Shooting_UpdateMarkers(float dt)
{
    CHALLENGE_PROGRESS* p = chal::Progress();
    int32_t b = Progress_GetCurrentGroup(p);
    // With every spot done, every marker shows done.
    if (b < 0) b = kSpots;
    const int32_t g = Group();
    const BALL_RECORD* ball = chal::GameBall();
    COURT_ACTOR* holder = ball != nullptr ? ball->holder : nullptr;
    bool atSpot = false;
    if (holder != nullptr && g >= 0 && g < kGroups) {
        VECTOR4 at{};
        Ball_GetPosition(ball, &at);
        // Uses the ball's position, not the player's, and for the three-pointer also wants the
        // holder's whole body in the zone. With nobody holding the ball the marker is not
        // highlighted.
        atSpot = Drill_GetTargetRing(g, &at) <= 1 && (!Three() || Court_AreAllInZone(holder) != 0);
    }
    for (int32_t i = 0; i < kSpots; ++i) {
        int32_t band = 0;
        if (i < b) {
            band = 11;
        } else if (i == b) {
            const int32_t left = Progress_GetRemainingUpTo(p, i);
            // The current spot climbs two bands per make: 5 left gives band 1, 3 left band 5, 1
            // left band 9, and a finished spot 11. The even band in between is the same stage with
            // the ball at the spot. Later spots stay at 0.
            band = left >= 1 && left <= 5 ? 11 - 2 * left : 11;
            if (atSpot) ++band;
        }
        // A finished spot with the ball on it would reach 12, so the result is held to the last
        // band.
        if (band > CHALLENGE_SPOT_BANDS - 1) band = CHALLENGE_SPOT_BANDS - 1;
        Marker_PlayBand(g_shooting.markers[i], band, CHALLENGE_SPOT_BANDS, dt);
    }
}
