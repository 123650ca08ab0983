/*
 * Works out where the replay camera's targets stand, afresh on each call, from the controller's
 * target slots and the recorder's buffer. A fixed point is copied from its slot, while ball and
 * actor targets are looked up in the recording. Only the outputs that aren't null are written.
 */
#include "basketball/code/replaytargets.h"

#include "basketball/code/courtrecorder.h"

void Replay_GetTargetPoint(VECTOR4* position, VECTOR4* velocity)
{
    const REPLAY_CONTROLLER& r = *Replay_GetController();
    VECTOR4 p = {0.0f, 0.0f, 0.0f, 1.0f}, v = {0.0f, 0.0f, 0.0f, 0.0f};
    const REPLAY_TARGET& t = r.targets[0];
    if (t.kind == REPLAY_TARGET_POINT) {
        p = t.point;
    } else if (t.kind == REPLAY_TARGET_HOME_POINTS || t.kind == REPLAY_TARGET_AWAY_POINTS) {
        VECTOR4 points[8];
        int32_t count = 0;
        // The last two points belong to the sides: with a count of 5, home takes index 3 and away
        // index 4. Fewer than two leaves the origin.
        if (Replay_GetActorPoints(r.buffer, &count, points, 8, 0) && count >= 2)
            p = points[t.kind == REPLAY_TARGET_HOME_POINTS ? count - 2 : count - 1];
    } else {
        int32_t index = 0;
        if (!Replay_GetFlaggedRecordPosition(r.buffer, &p, &v, &index)) p.w = 1.0f;
        // Scaled to the replay's pace: a recorded 100 at speed 0.25 gives 25.
        v = {v.x * r.speed, v.y * r.speed, v.z * r.speed, 0.0f};
    }
    if (position != nullptr) *position = p;
    if (velocity != nullptr) *velocity = v;
}

void Replay_GetSecondTargetPoint(const VECTOR4* first, VECTOR4* position)
{
    const REPLAY_CONTROLLER& r = *Replay_GetController();
    if (position == nullptr) return;
    const REPLAY_TARGET& t = r.targets[1];
    if (t.kind == REPLAY_TARGET_BALL) {
        VECTOR4 v;
        int32_t index = 0;
        if (!Replay_GetFlaggedRecordPosition(r.buffer, position, &v, &index)) position->w = 1.0f;
    } else if (t.kind == REPLAY_TARGET_POINT) {
        *position = t.point;
    } else if (first != nullptr) {
        *position = *first;
    }
}

// A slot out of range, or a kind other than point and ball, gives the origin; the velocity is zero
// for every slot.
void Replay_GetTargetPointByIndex(int32_t slot, VECTOR4* position, VECTOR4* velocity)
{
    const REPLAY_CONTROLLER& r = *Replay_GetController();
    const REPLAY_TARGET* t = slot >= 0 && slot < REPLAY_TARGET_SLOTS ? &r.targets[slot] : nullptr;
    VECTOR4 p = {0.0f, 0.0f, 0.0f, 1.0f};
    if (t != nullptr && t->kind == REPLAY_TARGET_POINT) {
        p = t->point;
    } else if (t != nullptr && t->kind == REPLAY_TARGET_BALL) {
        VECTOR4 v;
        int32_t index = 0;
        Replay_GetFlaggedRecordPosition(r.buffer, &p, &v, &index);
    }
    if (position != nullptr) *position = p;
    if (velocity != nullptr) *velocity = {0.0f, 0.0f, 0.0f, 0.0f};
}
