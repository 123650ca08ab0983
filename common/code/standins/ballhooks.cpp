/*
 * Ball cues that record instead of playing sound, and a dunk contest query that a test can answer.
 */
#include "common/code/standins/ballhooks.h"

#include "common/code/standins/standin.h"

void Cue_PlayRimTouch(BALL_RECORD* ball) { STANDIN_RECORD(reinterpret_cast<intptr_t>(ball)); }
void Cue_PlayDunkComplete(BALL_RECORD* ball) { STANDIN_RECORD(reinterpret_cast<intptr_t>(ball)); }
// A null actor still leaves a record, with 0 as its word.
void Cue_PlayHandSlap(COURT_ACTOR* actor) { STANDIN_RECORD(reinterpret_cast<intptr_t>(actor)); }

int32_t DunkContest_IsDunking(COURT_ACTOR* actor)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(actor));
    return STANDIN_ANSWER(int32_t);
}
