#include "common/code/shell/controllerselect.h"

#include "common/code/content/contentutil.h"
#include "common/code/online/inputsync.h"
#include "common/code/shell/padwatch.h"
#include "common/code/shell/profile.h"
#include "common/code/standins/controllerassign.h"
#include "common/code/standins/gamemodes.h"
#include "common/code/standins/gamesettings.h"
#include "common/code/standins/gamesetup.h"
#include "common/code/standins/menus.h"
#include "hpl/code/game/gamedata.h"
#include "platform/controller.h"

namespace {

SIDE_SELECT g_select = {{}, 1, 1, 1, 0.0f, 0, {}};

constexpr uint32_t kNoNameText = 0x69D59A65u;
constexpr float kRowStep = 308.0f / 5.0f;
constexpr float kFirstRow = 107.8f;

bool Valid(int32_t slot) { return slot >= 0 && slot < SIDE_SELECT_SLOTS; }
bool Connected(int32_t slot) { return InputSync_IsPadConnected(slot, INPUT_LAYER_APPLIED) != 0; }

float XOf(int32_t side) { return side == SIDE_HOME ? SIDE_X_HOME : side == SIDE_AWAY ? SIDE_X_AWAY : SIDE_X_CENTRE; }

void StartMove(int32_t slot, int32_t side) {
    SIDE_SELECT_ENTRY& e = g_select.entries[slot];
    e.side = side;
    e.startX = e.currentX;
    e.targetX = XOf(side);
    e.time = 0.0f;
    e.duration = SIDE_MOVE_SECONDS;
    e.moving = 1;
    GameSettings_SetControllerSide(slot, side);
    ControllerSelect_ChooseProfile(slot);
    Cue_PlayByName(side == SIDE_NONE ? u"Ambient: Player Deselect" : u"Ambient: Player Select");
}

// A pad on `leave` goes back to the centre; a centre pad joins `join` when allowed and there is
// room.
int32_t Move(int32_t slot, int32_t leave, int32_t join, int32_t allowed) {
    if (!Valid(slot)) return 0;
    const int32_t side = g_select.entries[slot].side;
    if (side == leave) {
        StartMove(slot, SIDE_NONE);
        return 1;
    }
    if (side == SIDE_NONE && allowed && ControllerSelect_CountOnSide(join) < ControllerSelect_MaxPerSide()) {
        StartMove(slot, join);
        return 1;
    }
    return 0;
}

}  // namespace

const SIDE_SELECT* ControllerSelect_Get() { return &g_select; }

void ControllerSelect_ResetEntries() {
    for (int32_t slot = 0; slot < SIDE_SELECT_SLOTS; ++slot) {
        int32_t side = GameSettings_GetControllerSide(slot);
        if (side != SIDE_HOME && side != SIDE_AWAY) side = SIDE_NONE;
        const float x = XOf(side);
        g_select.entries[slot] = {side, x, x, 0.0f, 0.0f, 0, x};
    }
}

void ControllerSelect_Reset() {
    ControllerSelect_ResetEntries();
    g_select.allowHome = 1;
    g_select.allowAway = 1;
    g_select.pulse = 0.0f;  // a widget that opens starts its pulse dim
}

void ControllerSelect_Restart(int32_t clearSides, int32_t clearProfiles) {
    for (int32_t slot = 0; slot < SIDE_SELECT_SLOTS; ++slot) {
        if (clearSides) GameSettings_SetControllerSide(slot, SIDE_NONE);
        if (clearProfiles) GameSettings_SetControllerProfile(slot, nullptr);
    }
    ControllerSelect_Reset();
}

int32_t ControllerSelect_MoveHome(int32_t slot) { return Move(slot, SIDE_AWAY, SIDE_HOME, g_select.allowHome); }
int32_t ControllerSelect_MoveAway(int32_t slot) { return Move(slot, SIDE_HOME, SIDE_AWAY, g_select.allowAway); }

void ControllerSelect_SetAllowHome(int32_t flag) { g_select.allowHome = flag; }
void ControllerSelect_SetAllowAway(int32_t flag) { g_select.allowAway = flag; }
void ControllerSelect_SetArrowsEnabled(int32_t flag) { g_select.arrowsEnabled = flag; }

int32_t ControllerSelect_MaxPerSide() {
    if (GameSettings_GetGameType() != 7) return SIDE_SELECT_MAX;
    const int32_t a = Game_GetTeamSizeMode(), b = Game_GetTeamSizeSecond();
    return a < b ? a : b;
}

int32_t ControllerSelect_CountOnSide(int32_t side) {
    int32_t n = 0;
    for (int32_t slot = 0; slot < SIDE_SELECT_SLOTS; ++slot) {
        if (Connected(slot) && g_select.entries[slot].side == side) ++n;
    }
    return n;
}

int32_t ControllerSelect_CountChosen() {
    return ControllerSelect_CountOnSide(SIDE_HOME) + ControllerSelect_CountOnSide(SIDE_AWAY);
}

void ControllerSelect_ChooseProfile(int32_t slot) {
    if (!Valid(slot)) return;
    const int32_t side = g_select.entries[slot].side;
    if (!Profile_StatisticsAllowed() || side == SIDE_NONE) {
        GameSettings_SetControllerProfile(slot, nullptr);
        return;
    }
    if (!Game_IsLoaded()) {
        if (Profile_IsSlotActive(slot)) GameSettings_SetControllerProfile(slot, Profile_GetSlot(slot));
        return;
    }
    GameSettings_SetControllerProfile(
        slot, side == GameSettings_GetSavedControllerSide(slot) ? GameSettings_GetSavedControllerProfile(slot) : nullptr);
}

void ControllerSelect_RememberChoices() {
    if (!Profile_StatisticsAllowed()) return;
    for (int32_t slot = 0; slot < SIDE_SELECT_SLOTS; ++slot) {
        GameSettings_SetSavedControllerSide(slot, g_select.entries[slot].side);
        GameSettings_SetSavedControllerProfile(slot, GameSettings_GetControllerProfile(slot));
    }
    PadWatch_RefreshSlotNames();
}

TEXT_HANDLE* ControllerSelect_GetNameText(TEXT_HANDLE* out, int32_t slot) {
    const TEXT_HANDLE empty = 0;
    TextHandle_Assign(out, &empty, 1);
    if (!Valid(slot) || !Profile_StatisticsAllowed()) return out;
    const int32_t side = g_select.entries[slot].side;
    PROFILE_SLOT* profile = GameSettings_GetControllerProfile(slot);
    TEXT_HANDLE none = 0;
    TextHandle_SetStaticId(&none, kNoNameText);
    if (Game_IsLoaded()) {
        PROFILE_SLOT* saved = GameSettings_GetSavedControllerProfile(slot);
        const int32_t savedSide = GameSettings_GetSavedControllerSide(slot);
        if (savedSide != SIDE_NONE && saved != nullptr && side == savedSide) {
            if (profile == saved) return Profile_GetNameText(out, profile);
            return TextHandle_Assign(out, &none, 1);
        }
        return out;
    }
    if (side == SIDE_NONE) return out;
    if (profile != nullptr) return Profile_GetNameText(out, profile);
    return TextHandle_Assign(out, &none, 1);
}

void ControllerSelect_Update(MENU_CONTROLLER* controller) {
    Controller_RaiseFrameFlag();
    const float dt = Menu_GetFrameTime(controller);
    g_select.pulse += dt;
    if (g_select.pulse > SIDE_PULSE_SECONDS) g_select.pulse = 0.0f;
    const uint32_t excluded = Menu_GetExcludedButtonsA(controller) | Menu_GetExcludedButtonsB(controller);
    for (int32_t slot = 0; slot < SIDE_SELECT_SLOTS; ++slot) {
        SIDE_SELECT_ENTRY& e = g_select.entries[slot];
        if (!Connected(slot)) {
            // An unplugged pad is back in the centre at once.
            const bool changed = e.side != SIDE_NONE || GameSettings_GetControllerSide(slot) != SIDE_NONE;
            e = {SIDE_NONE, SIDE_X_CENTRE, SIDE_X_CENTRE, 0.0f, 0.0f, 0, SIDE_X_CENTRE};
            if (changed) GameSettings_SetControllerSide(slot, SIDE_NONE);
            ControllerSelect_ChooseProfile(slot);
            continue;
        }
        if (e.moving) {
            e.time += dt;
            if (e.time >= e.duration) {
                e.currentX = e.targetX;
                e.moving = 0;
            } else {
                e.currentX = Math_EaseSine(e.time, 0.0f, e.duration, e.startX, e.targetX);
            }
            continue;
        }
        const int32_t pad = InputSync_GetSlotPad(slot);
        if (pad >= 0 && Controller_IsInputUnavailable(pad)) continue;
        const uint32_t pressed = InputSync_GetPressedButtons(slot, INPUT_LAYER_APPLIED) & ~excluded;
        // Home is drawn to the right of the centre, away to the left.
        if ((pressed & Menu_GetRightButtonMask()) != 0 && ControllerSelect_MoveHome(slot)) continue;
        if ((pressed & Menu_GetLeftButtonMask()) != 0) ControllerSelect_MoveAway(slot);
    }
}

void ControllerSelect_Draw() {
    // Rows at the slots' current x; the marker, pad icon, name plate and arrows are the menu
    // engine's sprites and are drawn by it from these rows.
    g_select.rowCount = 0;
    float t = g_select.pulse / SIDE_PULSE_SECONDS;
    if (t > 0.5f) t = 1.0f - t;
    const float factor = 0.5f + t;
    for (int32_t slot = 0; slot < SIDE_SELECT_SLOTS; ++slot) {
        if (!Connected(slot)) continue;
        const uint32_t c = GameSettings_GetControllerColor(slot);
        auto scaled = [factor](uint32_t v) { return static_cast<uint32_t>(static_cast<float>(v & 0xFFu) * factor) & 0xFFu; };
        const uint32_t colour = (c & 0xFF000000u) | scaled(c >> 16) << 16 | scaled(c >> 8) << 8 | scaled(c);
        SIDE_SELECT_ROW& row = g_select.rows[g_select.rowCount];
        row = {slot, g_select.entries[slot].currentX, kFirstRow + kRowStep * static_cast<float>(g_select.rowCount),
               kRowStep / 75.0f, colour};
        ++g_select.rowCount;
    }
}
