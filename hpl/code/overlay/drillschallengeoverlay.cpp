#include "hpl/code/overlay/drillschallengeoverlay.h"

#include <algorithm>
#include <cmath>

#include "basketball/code/statstore.h"
#include "common/code/menus/gui.h"
#include "common/code/menus/guidraw.h"
#include "common/code/menus/layout.h"
#include "common/code/menus/layoutdraw.h"
#include "common/code/online/inputsync.h"
#include "common/code/shell/loading.h"
#include "common/code/standins/drills.h"
#include "common/code/standins/eventsreact.h"
#include "common/code/standins/overlaycallbackhooks.h"
#include "basketball/code/cameramenu.h"
#include "common/code/standins/overlays.h"
#include "gfx/view.h"
#include "hpl/code/game/gamedata.h"
#include "zqresource/context.h"
#include "zqresource/resource.h"
#include "basketball/code/ai/drill.h"
#include "basketball/code/ai/drillchal.h"

namespace {

constexpr int32_t kInputSlots = 14;
constexpr uint32_t kAdvanceButton = 4;
constexpr float kMessageSeconds = 1.0f;
constexpr NAME_HASH kTextureType = 0x5C369069u;

struct FEED {
    DRILLCHAL_MESSAGE slots[DRILLCHAL_FEED_SLOTS];
    int32_t write;  // the next slot written; moves downwards
    int32_t count;
};

struct DRILLCHAL_OVERLAY {
    ZQSTATICCONTEXT context;
    int32_t loaded = 0;
    LAYOUT_INSTANCE* info = nullptr;
    LAYOUT_INSTANCE* mode = nullptr;
    TEXTURE_RECORD* textures[2] = {};
    FEED feed{};
    float clock = 0.0f;
    int32_t caption = 0;
    int32_t extraPoints[2] = {};
};

DRILLCHAL_OVERLAY g_drill;

void* Find(NAME_HASH name, NAME_HASH type)
{
    return Resource_Query(Resource_GetGlobal(), 0, RESOURCE_KEY{RESOURCE_CLASS_DRAM, DRILLCHAL_CONTEXT, name, type, nullptr, 0});
}

// The oldest message's slot: count - 1 slots above the write index's last slot.
int32_t OldestSlot() { return (g_drill.feed.write + g_drill.feed.count) % DRILLCHAL_FEED_SLOTS; }

bool AnyPressed(uint32_t button)
{
    for (int32_t slot = 0; slot < kInputSlots; ++slot)
        if (InputSync_GetPressedButtons(slot, 0) & button) return true;
    return false;
}

bool ShowsResults(int32_t state)
{
    return state != 1 && state != 2 && state != 3 && state != 6 && state != 10 && state != 11;
}

const LAYOUT_CALLBACK_TABLE kBind = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};

void AddPoints(int32_t side, uint32_t value)
{
    const int32_t delta = static_cast<int16_t>(value & 0xFFFFu);
    TEAM_RECORD* team = side == 0 ? Game_GetHomeTeam() : Game_GetAwayTeam();
    const int32_t points = (team != nullptr ? static_cast<int32_t>(StatStore_GetTeamStat(team, 29, 0)) : 0) + g_drill.extraPoints[side];
    // The points never go below 0: a larger loss takes the points only.
    g_drill.extraPoints[side] += delta < -points ? -points : delta;
}

}  // namespace

void DrillChalHud_ClearFeed() { g_drill.feed = FEED{}; }

void DrillChalHud_PushMessage(const DRILLCHAL_MESSAGE& message)
{
    FEED& f = g_drill.feed;
    if (f.count >= DRILLCHAL_FEED_MESSAGES) --f.count;  // the oldest goes
    f.write = (f.write + DRILLCHAL_FEED_SLOTS - 1) % DRILLCHAL_FEED_SLOTS;
    f.slots[(f.write + 1) % DRILLCHAL_FEED_SLOTS] = message;
    f.slots[(f.write + 1) % DRILLCHAL_FEED_SLOTS].start = -1.0f;
    ++f.count;
}

int32_t DrillChalHud_FeedCount() { return g_drill.feed.count; }

const DRILLCHAL_MESSAGE* DrillChalHud_ShownMessage()
{
    return g_drill.feed.count > 0 ? &g_drill.feed.slots[OldestSlot()] : nullptr;
}

void DrillChalHud_ServeFeed()
{
    FEED& f = g_drill.feed;
    while (f.count > 0) {
        DRILLCHAL_MESSAGE& m = f.slots[OldestSlot()];
        if (m.start < 0.0f) {
            m.start = g_drill.clock;
            return;
        }
        if (g_drill.clock > m.start + kMessageSeconds) {
            --f.count;
            continue;
        }
        return;
    }
}

void DrillChalHud_FormatScore(TEXT_HANDLE* text, float value, int32_t lowerIsBetter)
{
    TextHandle_Release(text);
    if (!lowerIsBetter) {
        const TEXT_HANDLE format(DRILLCHAL_TEXT_SCORE | 1u);
        int32_t whole = static_cast<int32_t>(value);
        TEXT_ARGLIST<1> args = {{0, 1}, {TextArg(&whole)}};
        TextHandle_MakeFormatted(text, &format, args);
        return;
    }
    if (value == 0.0f) {
        *text = TEXT_HANDLE(DRILLCHAL_TEXT_NO_VALUE | 1u);
        return;
    }
    const TEXT_HANDLE format(DRILLCHAL_TEXT_TIME | 1u);
    int32_t seconds = static_cast<int32_t>(value);
    int32_t hundredths = static_cast<int32_t>((value - static_cast<float>(seconds)) * 100.0f);
    TEXT_ARGLIST<2> args = {{0, 2}, {TextArg(&seconds), TextArg(&hundredths)}};
    TextHandle_MakeFormatted(text, &format, args);
}

int32_t DrillChalHud_MedalLevel(float score, const float thresholds[4], int32_t lowerIsBetter)
{
    int32_t level = 0;
    for (int32_t l = 1; l < 4; ++l) {
        const bool reached = lowerIsBetter ? score <= thresholds[l] : score >= thresholds[l];
        if (!reached) break;
        level = l;
    }
    return level;
}

int32_t DrillChalHud_Bonus(int32_t rating)
{
    const int32_t r = std::clamp(rating, 50, 99);
    const float bonus = std::max(1.0f, 5.0f - static_cast<float>(r - 50) * 5.0f / 49.0f);
    return static_cast<int32_t>(std::lround(bonus));
}

int32_t DrillChalHud_BoostedRating(int32_t rating, int32_t bonus, int32_t capped)
{
    const int32_t v = rating + bonus;
    return capped ? std::min(v, 99) : v;
}

int32_t DrillChalHud_CaptionKind(int32_t state, int32_t mode, int32_t firstTurn, int32_t idle)
{
    if (ShowsResults(state)) {
        if (state == 0) return 1;
        if (state >= 6 && state <= 9) return 0;
        return 2;
    }
    return mode == 1 && state == 2 && firstTurn && !idle ? 3 : 0;
}

void DrillChalHud_Load()
{
    if (g_drill.loaded) return;
    DrillChalHud_ClearFeed();
    g_drill.clock = 0.0f;
    g_drill.caption = 0;
    g_drill.extraPoints[0] = g_drill.extraPoints[1] = 0;
    Loading_LoadStaticContext(Loading_GetManager(), &g_drill.context, DRILLCHAL_CONTEXT, DRILLCHAL_ARCHIVE, nullptr, nullptr,
                              nullptr, nullptr, nullptr, u"hpl/code/overlay/drillschallengeoverlay", 1);
    Loading_WaitIdle(Loading_GetManager());
    g_drill.info = static_cast<LAYOUT_INSTANCE*>(Find(DRILLCHAL_INFO_LAYOUT, LAYOUT_RESOURCE_TYPE));
    const int32_t mode = DrillChal_GetMode();
    g_drill.mode = mode >= 0 && mode < 4 ? static_cast<LAYOUT_INSTANCE*>(Find(DRILLCHAL_MODE_LAYOUTS[mode], LAYOUT_RESOURCE_TYPE)) : nullptr;
    for (int32_t i = 0; i < 2; ++i) g_drill.textures[i] = static_cast<TEXTURE_RECORD*>(Find(DRILLCHAL_TEAM_TEXTURES[i], kTextureType));
    if (g_drill.info != nullptr) Layout_Bind(g_drill.info, &kBind, 1);
    if (g_drill.mode != nullptr) Layout_Bind(g_drill.mode, &kBind, 1);
    g_drill.loaded = 1;
}

void DrillChalHud_Unload()
{
    if (!g_drill.loaded) return;
    g_drill.info = g_drill.mode = nullptr;
    g_drill.textures[0] = g_drill.textures[1] = nullptr;
    Loading_UnloadByName(Loading_GetManager(), nullptr, DRILLCHAL_CONTEXT, nullptr);
    g_drill.loaded = 0;
}

int32_t DrillChalHud_IsLoaded() { return g_drill.loaded; }
LAYOUT_INSTANCE* DrillChalHud_GetInfoLayout() { return g_drill.info; }
LAYOUT_INSTANCE* DrillChalHud_GetModeLayout() { return g_drill.mode; }
float DrillChalHud_GetClock() { return g_drill.clock; }

TEXTURE_RECORD* DrillChalHud_TeamLogo(const TEAM_RECORD* team)
{
    return team != nullptr && team == Game_GetHomeTeam() ? g_drill.textures[0] : g_drill.textures[1];
}

void DrillChalHud_Update(float dt)
{
    if (!Drill_IsActive() && !DrillChal_IsActive()) return;
    const int32_t state = DrillChal_GetState();
    if (ShowsResults(state) && AnyPressed(1u << kAdvanceButton)) DrillChal_Advance();
    g_drill.clock += dt;
    DrillChalHud_ServeFeed();
    if (g_drill.info != nullptr) Layout_UpdateBy(g_drill.info, nullptr, dt);
    if (g_drill.mode != nullptr) Layout_UpdateBy(g_drill.mode, nullptr, dt);
    g_drill.caption = DrillChalHud_CaptionKind(state, DrillChal_GetMode(), 0, DrillChal_IsIdle());
}

void DrillChalHud_Draw()
{
    if ((!Drill_IsActive() && !DrillChal_IsActive()) || CameraMenu_IsOpen()) return;
    alignas(16) CAMERA_VIEW saved;
    View_GetCurrent(&saved);
    Gui_ClearFrame();
    View_Apply(Gui_GetScreenView());
    const int32_t state = DrillChal_GetState();
    if (DrillChal_IsIdle() && g_drill.info != nullptr) Layout_Draw(g_drill.info, nullptr);
    if ((state == 4 || state == 5) && g_drill.mode != nullptr) Layout_Draw(g_drill.mode, nullptr);
    View_Apply(&saved);
}

void DrillScript_AddHomePoints(const char16_t*, uint32_t value) { AddPoints(0, value); }
void DrillScript_AddAwayPoints(const char16_t*, uint32_t value) { AddPoints(1, value); }

int32_t DrillScript_GetExtraPoints(int32_t side) { return side == 0 || side == 1 ? g_drill.extraPoints[side] : 0; }
