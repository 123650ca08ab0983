// The recorder's drives: when the holder's run at the basket becomes a drive, what ends it, which
// drives are kept and what their entries hold, the move a drive is made with, and a recording
// side's drive in a running game reaching the block the playback reads. Beside them the screen
// isolation, a possession's fifth action and the passes and shots counted beside shooting moves.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/ballevents.h"
#include "basketball/code/ai/gameplayer.h"
#include "basketball/code/ai/offdecide.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/ai/teamplay.h"
#include "basketball/code/ai/vip.h"
#include "basketball/code/ai/viprecorder.h"
#include "common/code/animation/control.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/gametimer.h"
#include "common/code/animation/motion.h"
#include "common/code/animation/move.h"
#include "common/code/shell/profile.h"
#include "common/code/shell/vipblock.h"
#include "common/code/standins/standin.h"
#include "tests/support/gameplay_clock.h"
#include "tests/basketball/ai/vip_recording_fixture.h"
#include "tests/support/headless_game.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;

class VipDrive : public VipRecordingGame {
protected:
    void SetUp() override
    {
        VipRecordingGame::SetUp();
        driver = first;
        ASSERT_NE(driver->control, nullptr);
        ASSERT_NE(driver->moveState, nullptr);
    }
    // The driver dribbles 600 cm from the basket he attacks (drive range, front court), his
    // defender 150 cm ahead of him facing him (or, left open, as far behind him), every other
    // opponent in the far back court.
    void Place()
    {
        const float dir = static_cast<float>(Actor_GetAttackDirection(driver));
        driver->motion->current.position.x = 0.0f;
        driver->motion->current.position.z = dir * 672.54f;
        float x = -600.0f;
        for (COURT_ACTOR* o = TeamAI_GetAwayRecord()->onCourt; o != nullptr; o = Actor_NextSameSide(o)) {
            o->motion->current.position.x = x;
            o->motion->current.position.z = -dir * 1200.0f;
            x += 300.0f;
        }
        defender->motion->current.position.x = 0.0f;
        defender->motion->current.position.y = 100.0f;  // standing: no clip raises his root here
        defender->motion->current.position.z = dir * (open ? 522.54f : 822.54f);
        defender->motion->current.facing = static_cast<ANGLE16>(dir > 0.0f ? 32768 : 0);
        Game_GetState()->phase = PHASE_LIVE;
        Game_GetState()->offence = home;
        if (Ball_GetGameBall()->holder != driver) Ball_AttachToPlayer(Ball_GetGameBall(), driver);
        driver->moveState->moveFlags = (driver->moveState->moveFlags & ~0x30ull) | 0x10u;  // dribbling
    }
    // The stick pushed at full strength, off the line to the basket by offset.
    void Stick(int32_t offset, bool sprint)
    {
        driver->control->desiredSpeed = 1.0f;
        driver->control->desiredHeading = static_cast<ANGLE16>(Actor_GetAngleToOffenseBasket(driver) + offset);
        driver->control->stateBits = sprint ? 0x4u : 0u;
    }
    // A copy of the actor's move descriptor of another kind, for as long as the test runs.
    static MOVE_DESCRIPTOR OfKind(const COURT_ACTOR* a, uint32_t kind)
    {
        MOVE_DESCRIPTOR d = *a->moveState->current;
        d.kind = (kind << 24) | (d.kind & 0x3u);
        return d;
    }
    static int32_t ActionsIn(const VIP_POSSESSION* p, int32_t type)
    {
        int32_t n = 0;
        for (int32_t i = 0; p != nullptr && i < 4; ++i) {
            if ((p->actions[i].startSeconds & 0x3F) != 0 && (type < 0 || ((p->actions[i].typeBits >> 3) & 0xF) == type)) ++n;
        }
        return n;
    }
    int32_t ActionsOfType(int32_t type) const { return ActionsIn(Vip_GetCurrentPossession(), type); }
    COURT_ACTOR* driver = nullptr;
    bool open = false;  // the defender behind the driver: nobody between him and the basket
};

enum DRIVE_END { END_OTHER_HOLDS, END_SHOT, END_POST_UP, END_STICK_LET_GO };

// The candidate timer, the half second, and each end rule: another holder, holding on past 2.5 s,
// a post-up, the driver's shot; the facing/moves test for keeping it and the wide-open discard.
TEST_F(VipDrive, ADriveStartsAfterHalfASecondAndIsKeptByItsEndFacingMovesAndOpenness)
{
    struct CASE {
        const char* name;
        float drive;       // seconds the holder drives (the candidate timer starts at 0)
        int32_t offset;    // stick off the line to the basket
        bool sprint;
        std::vector<float> movesAt;  // drive-by moves, seconds after the timer starts
        bool open;         // nobody between him and the basket as it begins
        DRIVE_END end;
        int32_t handling, defence;
        bool kept;
        int32_t moves, facingBit, edge;  // edge: as its 5-bit field keeps it
    };
    const CASE cases[] = {
        {"0.4 s is no drive", 0.4f, 0, false, {}, false, END_OTHER_HOLDS, 60, 50, false, 0, 0, 0},
        {"faced the basket over 0.5 s: kept when another player gets the ball", 1.5f, 0, false, {}, false, END_OTHER_HOLDS, 60, 50, true, 0, 0, 10},
        {"sprinting all along sets the bit", 1.5f, 0, true, {}, false, END_OTHER_HOLDS, 60, 50, true, 0, 1, 10},
        {"wide open as it began: discarded", 1.5f, 0, false, {}, true, END_OTHER_HOLDS, 60, 50, false, 0, 0, 0},
        {"a wide stick never faces: not kept", 1.5f, 15000, false, {}, false, END_OTHER_HOLDS, 60, 50, false, 0, 0, 0},
        {"a wide stick with two moves: kept", 1.5f, 15000, false, {0.6f, 0.8f}, false, END_OTHER_HOLDS, 60, 50, true, 2, 1, 10},
        {"moves counted only while he has barely faced", 1.5f, 0, false, {0.6f, 1.2f}, false, END_OTHER_HOLDS, 60, 50, true, 1, 0, 10},
        {"held past 2.5 s with fewer than two moves: aborted", 3.2f, 0, false, {}, false, END_OTHER_HOLDS, 60, 50, false, 0, 0, 0},
        {"held past 2.5 s with two moves: kept", 3.2f, 15000, false, {0.6f, 0.8f}, false, END_OTHER_HOLDS, 60, 50, true, 2, 1, 10},
        {"a post-up aborts it", 1.5f, 0, false, {}, false, END_POST_UP, 60, 50, false, 0, 0, 0},
        {"his shot, one move, 0.55 s facing: aborted", 1.05f, 0, false, {0.55f}, false, END_SHOT, 60, 50, false, 0, 0, 0},
        {"the same drive ended by another holder is kept", 1.05f, 0, false, {0.55f}, false, END_OTHER_HOLDS, 60, 50, true, 1, 0, 10},
        {"his shot after 0.7 s facing is kept", 1.2f, 0, false, {}, false, END_SHOT, 60, 50, true, 0, 0, 10},
        {"letting go of the stick before 0.5 s cancels it", 0.45f, 0, false, {}, false, END_STICK_LET_GO, 60, 50, false, 0, 0, 0},
        {"an edge of 20 is kept at the field's top", 1.5f, 0, false, {}, false, END_OTHER_HOLDS, 95, 40, true, 0, 0, 15},
        {"and -20 at its bottom, not wrapped", 1.5f, 0, false, {}, false, END_OTHER_HOLDS, 30, 90, true, 0, 0, -16},
    };
    float t = 100.0f;
    for (const CASE& c : cases) {
        Vip_ResetRecorder();
        open = c.open;
        Actor_GetGamePlayer(driver)->ratingCache[6] = c.handling;
        Actor_GetGamePlayer(defender)->ratingCache[20] = c.defence;
        GameplayClock_Set(t);
        Place();
        driver->moveState->moveFlags = 0x10;  // dribbling, nothing else
        Stick(c.offset, c.sprint);
        Vip_RecordFrame();  // the possession is logged and the candidate timer starts
        const int32_t at = record->drives.next;
        const int32_t driveActions = ActionsOfType(1);
        size_t move = 0;
        for (float s = kDt; s < c.drive + 1e-4f; s += kDt) {
            TimerRoot_Advance(kDt);
            Place();
            Stick(c.offset, c.sprint);
            if (move < c.movesAt.size() && s >= c.movesAt[move] - 1e-4f) {
                EVT_DriveBy(driver);
                ++move;
            }
            Vip_RecordFrame();
        }
        const int32_t shots = record->shots.next;
        if (c.end == END_OTHER_HOLDS) {
            Ball_AttachToPlayer(Ball_GetGameBall(), mate);
        } else if (c.end == END_SHOT) {
            Vip_OnShotRelease(driver, 0, 0.5f, 0);
            EXPECT_NE(record->shots.next, shots) << c.name << ": the shot was written";
            EXPECT_EQ((record->shots.entries[shots].type >> 5) & 3, 1) << c.name << ": a shot out of a drive";
            Ball_AttachToPlayer(Ball_GetGameBall(), mate);
        } else if (c.end == END_POST_UP) {
            Vip_StartPostUp(driver, defender);
        } else {
            driver->control->desiredSpeed = 0.0f;
            TimerRoot_Advance(kDt);
            Vip_RecordFrame();
            for (int32_t f = 0; f < 18; ++f) {  // past 0.5 s from the first start, 0.3 s from the new one
                TimerRoot_Advance(kDt);
                Stick(c.offset, c.sprint);
                Vip_RecordFrame();
            }
            Ball_AttachToPlayer(Ball_GetGameBall(), mate);
        }
        TimerRoot_Advance(kDt);
        Vip_RecordFrame();
        EXPECT_EQ(record->drives.next != at, c.kept) << c.name;
        EXPECT_EQ(ActionsOfType(1) - driveActions, c.kept ? 1 : 0) << c.name << ": the drive action";
        if (c.kept && record->drives.next != at) {
            const VIP_DRIVE& e = record->drives.entries[at];
            EXPECT_EQ(static_cast<int32_t>(e.a & 0xFu), Vip_GetStyleClass(driver)) << c.name;
            EXPECT_EQ(Edge(e.a), c.edge) << c.name;
            EXPECT_EQ(static_cast<int32_t>((e.a >> 9) & 0xFu), 5) << c.name << ": 150 cm to the defender ahead";
            EXPECT_NE((e.a >> 25) & 0x3Fu, 0u) << c.name << ": a valid entry";
            EXPECT_EQ(static_cast<int32_t>((e.b >> 17) & 0xFu), c.moves) << c.name;
            EXPECT_EQ(static_cast<int32_t>((e.b >> 25) & 1u), c.facingBit) << c.name;
            EXPECT_EQ(static_cast<int32_t>((e.b >> 14) & 7u), 4) << c.name << ": four teammates to pass to";
        }
        t += 100.0f;
    }
    driver->control->desiredSpeed = 0.0f;
    driver->control->stateBits = 0;
}

// Only a holder who dribbles is a drive candidate: his dribble in use (also after its first floor
// touch) and not picked up. A holder who has not dribbled yet, or who picked his dribble up or
// holds a granted one, runs at the basket without making a drive.
TEST_F(VipDrive, OnlyAHolderWhoseDribbleIsLiveBecomesADriveCandidate)
{
    struct CASE {
        const char* name;
        uint64_t flags;
        bool drive;
    };
    const CASE cases[] = {
        {"the dribble in use", 0x12, true},
        {"past its first floor touch", 0x10000012, true},
        {"a caught ball not yet dribbled", 0x2, false},
        {"the dribble picked up", 0x10000022, false},
        {"a new dribble granted, not started", 0x62, false},
    };
    float t = 100.0f;
    for (const CASE& c : cases) {
        Vip_ResetRecorder();
        GameplayClock_Set(t);
        Place();
        driver->moveState->moveFlags = c.flags;
        Stick(0, false);
        Vip_RecordFrame();
        const int32_t at = record->drives.next;
        for (float s = kDt; s < 1.5f; s += kDt) {
            TimerRoot_Advance(kDt);
            Place();
            driver->moveState->moveFlags = c.flags;
            Stick(0, false);
            Vip_RecordFrame();
        }
        Ball_AttachToPlayer(Ball_GetGameBall(), mate);
        TimerRoot_Advance(kDt);
        Vip_RecordFrame();
        EXPECT_EQ(record->drives.next != at, c.drive) << c.name;
        t += 100.0f;
    }
    driver->control->desiredSpeed = 0.0f;
}

// The move a drive is made with is counted once for the driver's style class: by the dribble
// move, else a shot fake, else a frame in move state 34 (the later of the two winning).
TEST_F(VipDrive, TheMoveADriveIsMadeWithIsCountedOnceForTheDriversClass)
{
    struct CASE {
        const char* name;
        int32_t code;  // the dribble move that starts the drive, -1 none
        bool fake;     // a shot fake before the drive
        bool state34;  // then a frame in move state 34
        int32_t counter;  // -1 none
    };
    const CASE cases[] = {
        {"drive-by A", 6, false, false, 0},
        {"drive-by B", 5, false, false, 0},
        {"an ankle-breaker crossover", 0, false, false, 3},
        {"the spin kind", 3, false, false, 4},
        {"the pivot's move", 7, false, false, 5},
        {"a shot fake and no move", -1, true, false, 2},
        {"move state 34 after the fake wins", -1, true, true, 5},
        {"nothing", -1, false, false, -1},
    };
    const MOVE_DESCRIPTOR* was = driver->moveState->current;
    ASSERT_NE(was, nullptr);
    MOVE_DESCRIPTOR state34 = *was;
    state34.kind = (34u << 24) | (was->kind & 0x3u);
    float t = 100.0f;
    for (const CASE& c : cases) {
        Vip_ResetRecorder();
        std::memset(record->driveMoves, 0, sizeof record->driveMoves);
        GameplayClock_Set(t);
        Place();
        driver->moveState->moveFlags = 0x10;  // dribbling, nothing else
        Stick(0, false);
        Vip_RecordFrame();
        if (c.fake) Vip_OnShotFake(driver);
        if (c.state34) {
            driver->moveState->current = &state34;
            TimerRoot_Advance(kDt);
            Vip_RecordFrame();
            driver->moveState->current = was;
        }
        if (c.code >= 0) Vip_OnDribbleMove(driver, c.code);
        for (int32_t f = 0; f < 60; ++f) {
            TimerRoot_Advance(kDt);
            Place();
            Stick(0, false);
            Vip_RecordFrame();
        }
        const uint8_t* counters = record->driveMoves[Vip_GetStyleClass(driver)];
        int32_t total = 0;
        for (int32_t i = 0; i < 6; ++i) total += counters[i];
        EXPECT_EQ(total, c.counter >= 0 ? 1 : 0) << c.name << ": once a drive";
        if (c.counter >= 0) {
            EXPECT_EQ(counters[c.counter], 1) << c.name;
        }
        Ball_AttachToPlayer(Ball_GetGameBall(), mate);
        Vip_RecordFrame();
        t += 100.0f;
    }
    driver->moveState->current = was;
    driver->control->desiredSpeed = 0.0f;
}

// Through the game's own events and frames: a recording side's holder makes three drive-by moves
// in drive range; when the ball goes on, the drive is in the block as the playback reads it.
TEST_F(VipDrive, ARunningGamesDriveByMovesEndUpInTheDriveRing)
{
    Place();
    game.Step();  // the possession is logged
    const int32_t at = record->drives.next;
    const int32_t cls = Vip_GetStyleClass(driver);
    const uint8_t handled = record->ballHandling[Vip_GetRatingBand(driver, 0)][1];
    for (int32_t i = 0; i < 3; ++i) {
        Place();
        EVT_DriveBy(driver);
        game.Step();
    }
    Place();
    Ball_AttachToPlayer(Ball_GetGameBall(), mate);
    game.Run(2);
    ASSERT_NE(record->drives.next, at) << "the drive entry was written";
    const VIP_DRIVE& e = record->drives.entries[at];
    // what the analysis and the playback plans filter drives by
    EXPECT_NE((e.a >> 25) & 0x3Fu, 0u) << "seconds left at the start mark the entry valid";
    EXPECT_EQ(static_cast<int32_t>(e.a & 0xFu), cls);
    EXPECT_EQ(static_cast<int32_t>((e.b >> 17) & 0xFu), 2) << "the moves after the one that started it";
    EXPECT_EQ(record->driveMoves[cls][0], 1) << "the drive-by counted as the drive's move";
    EXPECT_GT(record->ballHandling[Vip_GetRatingBand(driver, 0)][1], handled) << "the candidate's ball-handling moves";
    EXPECT_EQ(Vip_RepairRecord(record), 1) << "every ring index stays in range";
}

// In the screen state, a teammate screening within 304.8 cm makes the holder's play a screen
// isolation: counted once for his class, no drive while it lasts, and his shot is marked with it.
TEST_F(VipDrive, AScreenWithinTenFeetInTheScreenStateIsCountedOnceAndMarksTheShot)
{
    struct CASE {
        const char* name;
        int32_t state;    // the offence's team-play state
        uint32_t kind;    // the teammate's move kind
        float distance;   // cm from the holder
        bool screen;
    };
    const CASE cases[] = {
        {"a screen 200 cm away in the screen state", 5, 0x1D, 200.0f, true},
        {"at 320 cm", 5, 0x1D, 320.0f, false},
        {"outside the screen state", 0, 0x1D, 200.0f, false},
        {"a teammate not screening", 5, 0x1E, 200.0f, false},
    };
    ASSERT_NE(home->teamPlay, nullptr);
    ASSERT_NE(mate->moveState, nullptr);
    ASSERT_NE(mate->moveState->current, nullptr);
    const int32_t wasState = home->teamPlay->state;
    const MOVE_DESCRIPTOR* wasMove = mate->moveState->current;
    float t = 100.0f;
    for (const CASE& c : cases) {
        Vip_ResetRecorder();
        std::memset(record->screenIsolations, 0, sizeof record->screenIsolations);
        const MOVE_DESCRIPTOR move = OfKind(mate, c.kind);
        mate->moveState->current = &move;
        GameplayClock_Set(t);
        const int32_t drives = record->drives.next;
        for (int32_t f = 0; f < 90; ++f) {  // 1.5 s driving at the basket
            TimerRoot_Advance(kDt);
            Place();
            home->teamPlay->state = c.state;  // a new holder may move the team play on
            Stick(0, false);
            mate->motion->current.position = driver->motion->current.position;
            mate->motion->current.position.x += c.distance;
            Vip_RecordFrame();
        }
        EXPECT_EQ(record->screenIsolations[Vip_GetStyleClass(driver)][0], c.screen ? 1 : 0) << c.name << ": once for the holder";
        const int32_t shots = record->shots.next;
        Vip_OnShotRelease(driver, 0, 0.5f, 0);
        EXPECT_EQ(record->drives.next != drives, !c.screen) << c.name << ": a screen isolation is no drive";
        ASSERT_NE(record->shots.next, shots) << c.name;
        const int32_t action = (record->shots.entries[shots].type >> 5) & 3;
        if (c.screen) {
            EXPECT_EQ(action, 3) << c.name;
        } else {
            EXPECT_EQ(action, 1) << c.name << ": out of the drive";
        }
        Ball_AttachToPlayer(Ball_GetGameBall(), mate);
        Vip_RecordFrame();
        mate->moveState->current = wasMove;
        t += 100.0f;
    }
    home->teamPlay->state = wasState;
    driver->control->desiredSpeed = 0.0f;
}

// A fifth action closes the possession entry and goes into a new one with its own start seconds,
// class and type (the draft outlives the possession it began in).
TEST_F(VipDrive, AFifthActionStartsANewPossessionEntryAndKeepsItsOwnDraft)
{
    GameplayClock_Set(100.0f);
    Vip_ResetRecorder();
    Place();
    Vip_RecordFrame();
    const VIP_POSSESSION* full = Vip_GetCurrentPossession();
    ASSERT_NE(full, nullptr);
    int32_t started = 0;
    for (int32_t i = 0; i < 5; ++i) {
        Place();
        Vip_RecordFrame();
        if (i == 4) Game_GetState()->gameClock.time -= 5.0f;  // the game clock ran: the full entry is kept
        Vip_BeginIsolation(driver);
        started = Vip_GetSecondsLeft();
        TimerRoot_Advance(0.5f);
        Ball_AttachToPlayer(Ball_GetGameBall(), mate);
        Vip_RecordFrame();
    }
    EXPECT_EQ(ActionsIn(full, 3), 4) << "four isolations fill the first entry";
    const VIP_POSSESSION* next = Vip_GetCurrentPossession();
    ASSERT_NE(next, full) << "the fifth opened a new entry";
    ASSERT_EQ(ActionsIn(next, -1), 1);
    EXPECT_EQ(ActionsIn(next, 3), 1) << "an isolation";
    EXPECT_EQ(next->actions[0].startSeconds & 0x3F, started) << "its own start";
    EXPECT_EQ(next->actions[0].styleClass & 0xF, Vip_GetStyleClass(driver));
    EXPECT_EQ(next->actions[0].typeBits & 7, 4) << "its own teammates";
}

// A pass out of a shot (move kind 0x18) counts beside the jumper's or the shot-continue's shots
// by its flag, with the receiver's openness; shots from those two kinds count in their block.
TEST_F(VipDrive, PassesOutOfAShotAndShotsFromTheTwoShootingMovesCountInTheirBlocks)
{
    struct CASE {
        const char* name;
        bool pass;
        uint32_t kind;  // the passer's or shooter's move kind
        int32_t second;
        int32_t block;  // 0 the jumper's, 1 the shot-continue's, -1 neither
    };
    const CASE cases[] = {
        {"a pass out of a shot, flag clear", true, 0x18, 0, 0},
        {"flag set", true, 0x18, 1, 1},
        {"an ordinary pass", true, 0x05, 0, -1},
        {"a jump shot", false, 0x21, 0, 0},
        {"a shot-continue", false, 0x11, 0, 1},
    };
    const MOVE_DESCRIPTOR* was = driver->moveState->current;
    float t = 100.0f;
    for (const CASE& c : cases) {
        Vip_ResetRecorder();
        std::memset(record->passShotA, 0, sizeof record->passShotA);
        std::memset(record->passShotB, 0, sizeof record->passShotB);
        GameplayClock_Set(t);
        Place();
        // The receiver beside the driver, half covered by the driver's defender.
        const float dir = static_cast<float>(Actor_GetAttackDirection(driver));
        mate->motion->current.position = VECTOR4{150.0f, 0.0f, dir * 672.54f, 1.0f};
        const int32_t open = static_cast<int32_t>(Bhv_GetOpennessToBasket(mate) * 100.0f + 0.5f);
        ASSERT_GT(open, 5) << c.name;
        ASSERT_LT(open, 95) << c.name;
        Vip_RecordFrame();
        const MOVE_DESCRIPTOR move = OfKind(driver, c.kind);
        driver->moveState->current = &move;
        if (c.pass) {
            Vip_OnPassReleased(driver, mate, 0, c.second, 0, nullptr);
        } else {
            Vip_OnShotRelease(driver, 0, 0.5f, 0);
        }
        driver->moveState->current = was;
        const int32_t cls = Vip_GetStyleClass(driver);
        for (int32_t b = 0; b < 2; ++b) {
            const uint8_t* row = (b == 0 ? record->passShotA : record->passShotB)[cls];
            const int32_t at = c.pass ? 0 : 1;  // pass count, shot count
            EXPECT_EQ(row[at] + row[3 + at], b == c.block ? 1 : 0) << c.name << ": block " << b;
            if (b == c.block && c.pass) {
                EXPECT_EQ(row[0] != 0 ? row[2] : row[5], open) << c.name << ": the receiver's openness in percent";
            }
        }
        t += 100.0f;
    }
}

}  // namespace
