/*
 * Turns a director script's arguments into calls on the game light's setters. Each action narrows
 * or converts its argument first, by masking, unit conversion or a finite test, and then makes its
 * setter call; no state is held here.
 */
#include "hpl/code/director/gamelightactions.h"

#include <cmath>

#include "common/code/gamemodes/gamesettings.h"
#include "common/code/arena/arenalight.h"
#include "core/maths.h"
#include "hpl/code/gamemodes/dunkcontest.h"
#include "hpl/code/gamemodes/specialactors.h"

COURT_ACTOR* GameLight_TargetActor(uint32_t code)
{
    // Only the low 16 bits choose the target, so 0x10003 acts as code 3.
    switch (code & 0xFFFFu) {
        case 0: return SpecialMode_GetActorList();
        case 1:
        case 2: return DunkContest_GetDunker();
        case 3: return DunkContest_GetFirstContestant();
        case 4: return DunkContest_GetRoundLoser();
        default: return nullptr;
    }
}

void GameLight_ActionFollow(DIRECTOR_WORD code)
{
    if (COURT_ACTOR* actor = GameLight_TargetActor(code)) GameLight_FollowActor(actor);
}

void GameLight_ActionSetColour(DIRECTOR_BYTE red, DIRECTOR_BYTE green, DIRECTOR_BYTE blue)
{
    // The top byte is fixed at FF and each channel is masked to 8 bits: 255, 128, 0 gives
    // 0xFFFF8000.
    GameLight_SetColour(0xFF000000u | (red & 0xFFu) << 16 | (green & 0xFFu) << 8 | (blue & 0xFFu));
}

void GameLight_ActionSetIntensity(DIRECTOR_REAL intensity)
{
    if (std::isfinite(intensity)) GameLight_SetIntensity(intensity);
}

void GameLight_ActionSetFalloffKind(DIRECTOR_BYTE kind) { GameLight_SetFalloffKind(static_cast<int32_t>(kind & 0xFFu)); }

void GameLight_ActionSetInnerAngle(DIRECTOR_REAL degrees)
{
    if (std::isfinite(degrees)) GameLight_SetInnerAngle(Math_DegreesToAngle(degrees));
}

void GameLight_ActionSetOuterAngle(DIRECTOR_REAL degrees)
{
    if (std::isfinite(degrees)) GameLight_SetOuterAngle(Math_DegreesToAngle(degrees));
}

void GameLight_ActionSetSpring(DIRECTOR_REAL stiffness, DIRECTOR_REAL damping)
{
    // Both values are tested before either is set, so the pair changes together or not at all.
    if (!std::isfinite(stiffness) || !std::isfinite(damping)) return;
    GameLight_SetSpringStiffness(stiffness);
    GameLight_SetSpringDamping(damping);
}
