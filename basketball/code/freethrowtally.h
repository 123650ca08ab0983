// The free-throw practice tally: the release-timing classes of a free-throw practice game's shots
// (1 well early to 5 well late or untimed), the makes and the attempts, which the practice panel
// shows; and the free-throw shooter panel that the practice game starts with.
#pragma once

#include <cstdint>

enum : int32_t {
    FREE_THROW_CLASSES = 5,
    FREE_THROW_PANEL_SLOT = 2,         // the overlay scene slot of the shooter panel
    FREE_THROW_PANEL_DESCRIPTOR = 10,  // its scene descriptor ("freethrow_player")
};

struct FREE_THROW_TALLY {
    int32_t pending;  // 0 none, 1 to 5
    int32_t armed;
    int32_t makes;
    int32_t attempts;
    int32_t classCounts[FREE_THROW_CLASSES];
};

// The release feedback's timing class; a class outside 1 to 5 is ignored.
void FreeThrowTally_SetClass(int32_t timingClass);
void FreeThrowTally_Arm();
// A release counts one attempt of the pending class, once armed.
void FreeThrowTally_CountRelease();
// A made free throw with a class still pending (no release counted it) counts a make and an attempt.
void FreeThrowTally_CountMake();
int32_t FreeThrowTally_GetMakes();
int32_t FreeThrowTally_GetAttempts();
// Classes 1 to 5; 0 for any other.
int32_t FreeThrowTally_GetClassCount(int32_t timingClass);
void FreeThrowTally_Reset();
const FREE_THROW_TALLY* FreeThrowTally_Get();

// The tally reset and the shooter panel shown for the referee's free-throw shooter.
void FreeThrowPanel_Start();
// The shooter panel alone, shown for so many seconds (a game's free throws: the broadcast's card of
// the man at the line); nothing without a shooter.
void FreeThrowPanel_ShowShooter(float seconds);
void FreeThrowPanel_Hide();
