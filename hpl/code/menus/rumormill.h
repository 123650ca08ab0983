// The rumor mill: the league's current trade rumors, two cards at a time, each the rumored player
// with his team, a headline and up to four detail lines, over a scroll bar that follows the shown
// pair. The franchise's trade requests are its rumor table.
#pragma once

#include <cstdint>

struct MENU_CONTROLLER;
struct MENU_DEFINITION;
struct TRADE_REQUEST;

enum : int32_t {
    RUMOR_MILL_CARDS = 2,
    RUMOR_MILL_DETAIL_LINES = 4,
};
constexpr float RUMOR_MILL_BAR_START = 0.8f;
constexpr float RUMOR_MILL_BAR_SPAN = 0.55f;
#define RUMOR_MILL_TABLE u"rumorstrings"

// Texts of the screen.
enum : uint32_t {
    RUMOR_TEXT_TITLE = 0x3D7B5001u,
    RUMOR_TEXT_EMPTY = 0x3D7B5003u,
    RUMOR_TEXT_BULLET = 0x3D7B5005u,
    RUMOR_TEXT_NAME_LINE = 0x3D7B5007u,  // {0}: the player, {1}: his team
};

struct RUMOR_MILL_STATE {
    int32_t scrollIndex;  // the first of the two rumors shown
    float targetTime;     // of the scroll bar
    float barTime;
};

// The rumor table's count, never past its capacity, and its n-th record (null outside).
int32_t RumorMill_Count();
const TRADE_REQUEST* RumorMill_GetRumor(int32_t n);
// The scroll bar's time for the first shown rumor; the start while two or fewer rumors exist.
float RumorMill_TargetTime(int32_t index, int32_t count);
// The table's keys: the headline's first key and the second by rumor type, a detail line's first key.
uint32_t RumorMill_HeadlineKey(int32_t type);
uint32_t RumorMill_DetailKey(int32_t type, int32_t variant);

const RUMOR_MILL_STATE* RumorMill_GetState();
void RumorMill_Open(MENU_CONTROLLER* menu);
void RumorMill_OnPageSetUp(MENU_CONTROLLER* menu);
void RumorMill_ScrollUp(MENU_CONTROLLER* menu);
void RumorMill_ScrollDown(MENU_CONTROLLER* menu);
// Moves the bar's time toward its target by the frame time, stopping there.
void RumorMill_StepBar(float frameTime);

extern const MENU_DEFINITION FranchiseMenu_RumorMill;
extern const MENU_DEFINITION FranchiseMenu_RumorMill_HPLdotcom;
