#include "hpl/code/overlay/dunkoverlay.h"

#include "common/code/content/cue.h"
#include "common/code/overlay2/overlaymanager.h"
#include "core/hash.h"

namespace {

constexpr const char16_t* kGestureNames[DUNK_GESTURES] = {
    u"up",                 u"left",                u"down",                u"right",
    u"up_halfcircle_cw",   u"left_halfcircle_cw",  u"down_halfcircle_cw",  u"right_halfcircle_cw",
    u"up_halfcircle_ccw",  u"left_halfcircle_ccw", u"down_halfcircle_ccw", u"right_halfcircle_ccw",
    u"up_fullcircle_cw",   u"left_fullcircle_cw",  u"down_fullcircle_cw",  u"right_fullcircle_cw",
    u"up_fullcircle_ccw",  u"left_fullcircle_ccw", u"down_fullcircle_ccw", u"right_fullcircle_ccw",
};

struct GESTURE_DISPLAY {
    int32_t first, second;
    float timer;
};
struct RECAP_STATE {
    int32_t stamp, released;
    float lastTime, recapTime;
};

GESTURE_DISPLAY g_gestures;
RECAP_STATE g_recap;

int32_t CopyName(int32_t index, char16_t* buffer, int32_t size)
{
    const char16_t* name = DunkGesture_Name(index);
    if (name == nullptr || buffer == nullptr || size <= 0) return 0;
    int32_t i = 0;
    for (; name[i] != 0 && i < size - 1; ++i) buffer[i] = name[i];
    buffer[i] = 0;
    return 1;
}

}  // namespace

void DunkGesture_SetFirst(int32_t index)
{
    g_gestures.first = index;
    g_gestures.second = 0;
    g_gestures.timer = 0.0f;
}

void DunkGesture_SetSecond(int32_t index)
{
    g_gestures.second = index;
    g_gestures.timer = 0.0f;
}

void DunkGesture_Clear() { g_gestures.first = g_gestures.second = 0; }

const char16_t* DunkGesture_Name(int32_t index) { return index >= 1 && index <= DUNK_GESTURES ? kGestureNames[index - 1] : nullptr; }

int32_t DunkGesture_GetFirstName(char16_t* buffer, int32_t size) { return CopyName(g_gestures.first, buffer, size); }
int32_t DunkGesture_GetSecondName(char16_t* buffer, int32_t size) { return CopyName(g_gestures.second, buffer, size); }

void DunkGesture_Update(float dt, int32_t clears)
{
    g_gestures.timer += dt;
    if (clears && g_gestures.timer > 5.0f) DunkGesture_Clear();
}

void DunkRecap_PlayEliminateCue()
{
    g_recap.stamp = 1;
    Cue_Play(nullptr, nullptr, Hash_WideNoCase(u"Dunk: Stamp-Eliminate"), 1.0f, nullptr, nullptr, nullptr, nullptr);
}

void DunkRecap_Release()
{
    Overlay_StopAll();
    g_recap.released = 1;
}

void DunkRecap_ResetState() { g_recap = RECAP_STATE{}; }

float DunkRecap_TimeHook(float t)
{
    float d = t - g_recap.lastTime;
    if (d < 0.0f) d = 0.0f;
    g_recap.lastTime = t;
    g_recap.recapTime += d;
    if (g_recap.released) return g_recap.recapTime;
    if (!g_recap.stamp) {
        if (g_recap.recapTime > 1.0f) g_recap.recapTime = g_recap.recapTime - 1.0f + 0.92f;
    } else if (g_recap.recapTime > 5.25f) {
        g_recap.recapTime = g_recap.recapTime - 5.25f + 3.25f;
    }
    return g_recap.recapTime;
}
