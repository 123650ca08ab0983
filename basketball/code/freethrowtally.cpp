/*
 * Counts practice free throws by timing class in one shared tally and shows the shooter's overlay
 * panel. A class waits as pending until a release or a make counts it, and counting uses it up, so
 * the same shot is not counted twice. The panel functions take their player from the current call.
 */
#include "basketball/code/freethrowtally.h"
#include "common/code/overlay2/overlayscene.h"

#include "basketball/code/ai/actorpool.h"
#include "basketball/code/gamestate.h"
#include "common/code/overlay2/overlaymanager.h"

namespace {

FREE_THROW_TALLY g_tally;

void Count(int32_t make)
{
    // Without a pending class nothing changes, so a make that follows a counted release adds
    // nothing.
    if (g_tally.pending < 1 || g_tally.pending > FREE_THROW_CLASSES) return;
    g_tally.makes += make;
    ++g_tally.attempts;
    g_tally.armed = 0;
    ++g_tally.classCounts[g_tally.pending - 1];
    g_tally.pending = 0;
}

}  // namespace

void FreeThrowTally_SetClass(int32_t timingClass)
{
    if (timingClass >= 1 && timingClass <= FREE_THROW_CLASSES) g_tally.pending = timingClass;
}

void FreeThrowTally_Arm() { g_tally.armed = 1; }

void FreeThrowTally_CountRelease()
{
    // A release before FreeThrowTally_Arm leaves the class pending for a make to count.
    if (g_tally.armed) Count(0);
}

void FreeThrowTally_CountMake() { Count(1); }

int32_t FreeThrowTally_GetMakes() { return g_tally.makes; }
int32_t FreeThrowTally_GetAttempts() { return g_tally.attempts; }

int32_t FreeThrowTally_GetClassCount(int32_t timingClass)
{
    return timingClass >= 1 && timingClass <= FREE_THROW_CLASSES ? g_tally.classCounts[timingClass - 1] : 0;
}

void FreeThrowTally_Reset()
{
    const int32_t pending = g_tally.pending;
    g_tally = FREE_THROW_TALLY{};
    g_tally.pending = pending;  // a reset clears the counts, not a class already set
}

const FREE_THROW_TALLY* FreeThrowTally_Get() { return &g_tally; }

namespace {

PLAYER_RECORD* CalledShooter()
{
    const GAME_STATE* s = Game_GetState();
    return s != nullptr && s->call.player != nullptr ? Actor_GetRosterPlayer(s->call.player) : nullptr;
}

void ShowPanel(PLAYER_RECORD* shooter, float lifetime)
{
    OverlayScene_Hide(FREE_THROW_PANEL_SLOT);
    OVERLAY_SCENE request;
    // The request is a plain local, so it is reset before the fields below are filled in.
    OverlayScene_ResetRecord(&request);
    request.slot = FREE_THROW_PANEL_SLOT;
    request.descriptor = FREE_THROW_PANEL_DESCRIPTOR;
    request.lifetime = lifetime;
    // Without a shooter the panel is still shown, with no subject added.
    if (shooter != nullptr) request.subjects[request.subjectCount++] = OVERLAY_SUBJECT{OVERLAY_SUBJECT_PLAYER, shooter};
    OverlayScene_Show(&request);
}

}  // namespace

void FreeThrowPanel_Start()
{
    FreeThrowTally_Reset();
    ShowPanel(CalledShooter(), OVERLAY_SCENE_UNLIMITED);
}

void FreeThrowPanel_ShowShooter(float seconds)
{
    if (PLAYER_RECORD* shooter = CalledShooter()) ShowPanel(shooter, seconds);
}

void FreeThrowPanel_Hide() { OverlayScene_Hide(FREE_THROW_PANEL_SLOT); }
