#include "basketball/code/vipprofile.h"

#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menuinput.h"
#include "common/code/menus/menupage.h"

namespace {

const VIP_PAGE kStatistics[VIP_STATISTICS_PAGES] = {
    {&VIPProfileMenu_BoxScore, 0xA1DCDBF9u},
    {&VIPProfileMenu_CareerAverage, 0x2CAED0FDu},
    {&VIPProfileMenu_TeamHighs, 0xC08CE55Fu},
    {&VIPProfileMenu_PlayerHighs, 0xD4D1C9A1u},
};
const VIP_PAGE kTendencies[VIP_TENDENCY_PAGES] = {
    {&VIPProfileMenu_OffensivePlaycall, 0x6FF3CEF3u},
    {&VIPProfileMenu_DefensivePlaycall, 0x1402872Bu},
    {&VIPProfileMenu_Shooting, 0xCAB6DB79u},
    {&VIPProfileMenu_GeneralOffensive, 0xA66F7301u},
    {&VIPProfileMenu_GeneralDefensive, 0x940633E7u},
};

VIP_PAGE_CYCLE g_cycles[2] = {{0, VIP_STATISTICS_PAGES, kStatistics}, {0, VIP_TENDENCY_PAGES, kTendencies}};
int32_t g_mode;

VIP_PAGE_CYCLE& Cycle() { return g_cycles[g_mode]; }

void Banner(MENU_CONTROLLER* c)
{
    Menu_SetBannerMode(c, g_mode == VIP_CYCLE_STATISTICS ? 4 : 5);
    Menu_SetBannerText(c, TEXT_HANDLE(Cycle().pages[Cycle().index].title | 1u));
    static const LAYOUT_NODE_REF kArrows[] = {
        {0x57D5BC8Eu, 0x53736052u}, {0x57D5BC8Eu, 0x87325F8Du}, {0x57D5BC8Eu, 0xA7A7D503u}, {0x57D5BC8Eu, 0x73E6EADCu}};
    Layout_MarkNodes(Menu_GetLayout(c), kArrows, 4);
}

void Next(MENU_CONTROLLER* c) { Menu_Replace(c, VIPProfile_NextPage()); }
void Prev(MENU_CONTROLLER* c) { Menu_Replace(c, VIPProfile_PrevPage()); }

const MENU_ACTION kSetup[] = {MenuAction_Call(Banner), MenuAction_End()};
const MENU_ACTION kNext[] = {MenuAction_Call(Next), MenuAction_End()};
const MENU_ACTION kPrev[] = {MenuAction_Call(Prev), MenuAction_End()};
const MENU_EVENT_PAIR kEvents[] = {
    {MENU_EVENT_READY, kSetup}, {MENU_EVENT_UNCOVERED, kSetup}, {14, kNext}, {15, kPrev}, {0, nullptr},
};

constexpr MENU_DEFINITION Page(const char16_t* name, const char16_t* scene)
{
    return MENU_DEFINITION{nullptr, name,    kEvents, Menu_StandardHandler, 0,       nullptr, 1,       nullptr,
                           nullptr, nullptr, nullptr, nullptr,              nullptr, nullptr, nullptr, scene,
                           nullptr, nullptr, 0,       0,                    MENU_DEF_BACK, 0};
}

}  // namespace

const MENU_DEFINITION VIPProfileMenu_BoxScore = Page(u"VIPProfileMenu_BoxScore", u"vip_boxscore");
const MENU_DEFINITION VIPProfileMenu_CareerAverage = Page(u"VIPProfileMenu_CareerAverage", u"vip_careeraverage");
const MENU_DEFINITION VIPProfileMenu_TeamHighs = Page(u"VIPProfileMenu_TeamHighs", u"vip_teamhighs");
const MENU_DEFINITION VIPProfileMenu_PlayerHighs = Page(u"VIPProfileMenu_PlayerHighs", u"vip_playerhighs");
const MENU_DEFINITION VIPProfileMenu_OffensivePlaycall = Page(u"VIPProfileMenu_OffensivePlaycall", u"vip_playcalloffense");
const MENU_DEFINITION VIPProfileMenu_DefensivePlaycall = Page(u"VIPProfileMenu_DefensivePlaycall", u"vip_playcalldefense");
const MENU_DEFINITION VIPProfileMenu_Shooting = Page(u"VIPProfileMenu_Shooting", u"vip_shooting");
const MENU_DEFINITION VIPProfileMenu_GeneralOffensive = Page(u"VIPProfileMenu_GeneralOffensive", u"vip_generaloffense");
const MENU_DEFINITION VIPProfileMenu_GeneralDefensive = Page(u"VIPProfileMenu_GeneralDefensive", u"vip_generaldefense");

void VIPProfile_SetMode(int32_t mode) { g_mode = mode == VIP_CYCLE_TENDENCIES ? VIP_CYCLE_TENDENCIES : VIP_CYCLE_STATISTICS; }
int32_t VIPProfile_GetMode() { return g_mode; }

const VIP_PAGE_CYCLE* VIPProfile_GetCycle(int32_t mode)
{
    return mode == VIP_CYCLE_STATISTICS || mode == VIP_CYCLE_TENDENCIES ? &g_cycles[mode] : nullptr;
}

const MENU_DEFINITION* VIPProfile_NextPage()
{
    VIP_PAGE_CYCLE& c = Cycle();
    c.index = c.index + 1 >= c.count ? 0 : c.index + 1;
    return c.pages[c.index].screen;
}

const MENU_DEFINITION* VIPProfile_PrevPage()
{
    VIP_PAGE_CYCLE& c = Cycle();
    c.index = c.index <= 0 ? c.count - 1 : c.index - 1;
    return c.pages[c.index].screen;
}

int32_t VIPAvatar_Offset(int32_t id, int32_t offset)
{
    const int32_t base = id >= 0 && id < VIP_AVATARS ? id : 0;
    return ((base + offset) % VIP_AVATARS + VIP_AVATARS) % VIP_AVATARS;
}
int32_t VIPAvatar_Next(int32_t id) { return VIPAvatar_Offset(id, 1); }
int32_t VIPAvatar_Prev(int32_t id) { return VIPAvatar_Offset(id, -1); }

float VIPProfile_BarTime(float value)
{
    if (!(value > 0.0f)) return 0.0f;  // NaN too
    return value < 1.0f ? value : 1.0f;
}

int32_t VIPTeamAssign_TakePlayTexts(const TEXT_HANDLE* offence, int32_t offenceCount, const TEXT_HANDLE* defence,
                                    int32_t defenceCount, TEXT_HANDLE out[VIP_PLAY_TEXTS])
{
    for (int32_t i = 0; i < VIP_PLAY_TEXTS; ++i) out[i] = TEXT_HANDLE();
    int32_t taken = 0;
    for (int32_t i = 0; offence != nullptr && i < offenceCount && taken < VIP_OFFENCE_TEXTS; ++i) out[taken++] = offence[i];
    for (int32_t i = 0; defence != nullptr && i < defenceCount && taken < VIP_PLAY_TEXTS; ++i) out[taken++] = defence[i];
    return taken;
}

void VIPProfile_ShotPoint(float x, float y, int32_t widescreen, float* screenX, float* screenY)
{
    *screenX = widescreen ? 315.0f + 128.0f + (x / 2.54f) * 9.0f : 325.0f + 128.0f + (x / 2.54f) * 10.0f;
    *screenY = 65.0f + 256.0f - (y / 2.54f) * 9.0f;
}
