#include "hpl/code/overlay/dunkoverlay.h"

#include <algorithm>

#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/gameplay.h"
#include "basketball/code/ai/paduser.h"
#include "common/code/content/cue.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/menus/menuinput.h"
#include "common/code/online/inputsync.h"
#include "common/code/replay/replayrecorder.h"
#include "gfx/model.h"
#include "hpl/code/gamemodes/dunkcontest.h"
#include "zqresource/resource.h"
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

struct DUNK_LIST {
    int32_t loaded, open, closing, page;
    MODEL_INSTANCE* scenes[3];
    float time, repeatTimer, scrollTime;
    int32_t top;
};

GESTURE_DISPLAY g_gestures;
DUNK_LIST g_list;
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

// ---- The move list ----

void DunkOverlay_Init()
{
    g_list = DUNK_LIST{};
    int32_t found = 0;
    for (int32_t i = 0; i < 3; ++i) {
        g_list.scenes[i] = static_cast<MODEL_INSTANCE*>(Resource_Query(
            Resource_GetGlobal(), 0, RESOURCE_KEY{RESOURCE_CLASS_DRAM, 0, DUNK_LIST_SCENES[i], 0xE26C9B5Du, nullptr, 0}));
        found += g_list.scenes[i] != nullptr ? 1 : 0;
    }
    g_list.loaded = found == 3 ? 1 : 0;
    g_gestures = GESTURE_DISPLAY{};
}

void DunkOverlay_Shutdown()
{
    // A game ended with the list open would leave the game standing and the recorder suspended.
    if (g_list.open && !g_list.closing) {
        Game_SetFrozen(0);
        Replay_ResumeRecording(DUNK_LIST_REASON);
    }
    g_list = DUNK_LIST{};
}

int32_t DunkList_IsOpen() { return g_list.open; }
int32_t DunkList_IsLoaded() { return g_list.loaded; }
int32_t DunkList_GetTop() { return g_list.top; }
int32_t DunkList_GetPage() { return g_list.page; }

void DunkList_Close()
{
    if (!g_list.open || g_list.closing) return;
    g_list.time = 4.0f;
    g_list.closing = 1;
    Game_SetFrozen(0);
    Replay_ResumeRecording(DUNK_LIST_REASON);
}

void DunkList_Input(const DUNK_LIST_INPUT& in, float dt, int32_t mayOpen)
{
    if (!g_list.open) {
        if (g_list.loaded && mayOpen && (in.pressed & DUNK_LIST_OPEN_BUTTON)) {
            g_list.time = 0.0f;
            g_list.open = 1;
            g_list.scrollTime = 0.0f;
            g_list.closing = 0;
            g_list.repeatTimer = DUNK_LIST_REPEAT;
            Replay_SuspendRecording(DUNK_LIST_REASON);
            Game_SetFrozen(1);
        }
        return;
    }
    g_list.repeatTimer += dt;
    const bool due = g_list.repeatTimer > DUNK_LIST_REPEAT;
    if (in.pressed & 0x100u) {
        g_list.page ^= 1;
    } else if (in.pressed & 0x200u) {
        g_list.page ^= 1;
    } else if (in.pressed & Menu_GetSecondaryButtonMask()) {
        DunkList_Close();
    } else if ((in.held & 0x1000400u) != 0) {
        if (due) {
            g_list.top = std::max(0, g_list.top - 1);
            g_list.repeatTimer = 0.0f;
        }
    } else if ((in.held & 0x2000800u) != 0) {
        if (due) {
            g_list.top = std::min<int32_t>(DUNK_LIST_LAST_TOP, g_list.top + 1);
            g_list.repeatTimer = 0.0f;
        }
    } else if ((in.repeat & 0x40u) != 0) {
        if (due) {
            g_list.top = std::max(0, g_list.top - 10);
            g_list.repeatTimer = 0.0f;
        }
    } else if ((in.repeat & 0x80u) != 0) {
        if (due) {
            g_list.top = std::min<int32_t>(DUNK_LIST_LAST_TOP, g_list.top + 10);
            g_list.repeatTimer = 0.0f;
        }
    }
}

namespace {

void UpdateList(float dt)
{
    COURT_ACTOR* player = Ball_GetHolderPlayer();
    if (player == nullptr) player = DunkContest_GetDunker();
    if (player == nullptr) return;
    const int32_t slot = Prompt_FindPlayerSlot(player);
    const int32_t sub = GameSettings_GetSubType();
    if (slot >= 0 && (sub == 5 || DunkContest_GetState() == 9)) {
        const DUNK_LIST_INPUT in = {InputSync_GetPressedButtons(slot, 0), InputSync_GetHeldButtons(slot, 0),
                                    InputSync_GetRepeatButtons(slot, 0)};
        DunkList_Input(in, dt, 1);
    }
    if (sub == 4 && DunkContest_GetState() != 9) DunkList_Close();
    if (!g_list.open) return;
    g_list.time += dt;
    if (!g_list.closing) g_list.time = std::min(g_list.time, 2.0f);
    MODEL_INSTANCE* shown = g_list.scenes[g_list.page == 1 ? 1 : 0];
    if (shown != nullptr && Model_GetEndTime(shown) < g_list.time) {
        DunkList_Close();
        g_list.open = 0;
    }
}

}  // namespace

void DunkOverlay_Update(float dt)
{
    UpdateList(dt);
    const int32_t sub = GameSettings_GetSubType();
    DunkGesture_Update(dt, sub == 5 || DunkContest_GetState() == 9);
}

void DunkOverlay_Draw()
{
    if (!g_list.open) return;
    MODEL_INSTANCE* shown = g_list.scenes[g_list.page == 1 ? 1 : 0];
    if (shown != nullptr) {
        Model_SetTime(shown, g_list.time);
        Model_Draw(shown);
    }
}

float DunkGesture_GetTimer() { return g_gestures.timer; }
