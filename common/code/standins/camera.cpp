#include "common/code/standins/camera.h"

#include <atomic>

#include "common/code/standins/standin.h"

#include "core/maths.h"

void PresentationSpeed_Set(float speed) { STANDIN_RECORD(StandIn_FloatWord(speed)); }
void Camera_SetWarmupTarget(const VECTOR4* spot, float radius)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(spot), StandIn_FloatWord(radius));
}

namespace {

std::atomic<REPLAY_CLIP_DONE> g_clipDone{nullptr};

}  // namespace

int32_t ReplayClip_IsSavePending()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(int32_t);
}

void ReplayClip_ClearTable() { STANDIN_RECORD(); }

void ReplayClip_RequestSave(REPLAY_CLIP_DONE done)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(done));
    if (StandIn_Answer(__func__) != 0) g_clipDone = done;
}

int32_t StandInReplay_FinishSave(uint32_t clip)
{
    REPLAY_CLIP_DONE done = g_clipDone.exchange(nullptr);
    if (done == nullptr) return 0;
    done(clip);
    return 1;
}

void Camera_ResetFraming() { STANDIN_RECORD(); }

