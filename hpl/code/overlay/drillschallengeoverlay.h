// The drill-challenge presentation, the game HUD module chosen while drill-challenge mode is on:
// its archive's information and mode layouts, the message feed (a ring of eight slots holding at
// most seven messages, each shown for a second of module time), the score format, the medal
// levels, the attribute bonus of the training mode and the result caption.
#pragma once

#include <cstdint>

#include "common/code/txt/texthandle.h"

class ZQTEXT2;
struct LAYOUT_INSTANCE;
struct TEAM_RECORD;
struct TEXTURE_RECORD;

constexpr uint32_t DRILLCHAL_CONTEXT = 0xA5F34688u;
constexpr const char16_t* DRILLCHAL_ARCHIVE = u"drillschallenge.iff";
constexpr uint32_t DRILLCHAL_INFO_LAYOUT = 0xEFD77A27u;
constexpr uint32_t DRILLCHAL_MODE_LAYOUTS[4] = {0x39C7FCF4u, 0x86494505u, 0x90F7D96Fu, 0x5DB8D7AFu};
constexpr uint32_t DRILLCHAL_TEAM_TEXTURES[2] = {0xFD8E8A36u, 0x11398760u};
constexpr uint32_t DRILLCHAL_CAPTION = 0xC2A2049Bu;

// The named text callbacks the layouts' stored bindings call, each with its field's position in
// the binding's first word.
constexpr const char16_t* DRILLCHAL_INFO_CALLBACK = u"DrillChalHud_InfoText";
constexpr const char16_t* DRILLCHAL_HEADER_CALLBACK = u"DrillChalHud_HeaderText";
constexpr const char16_t* DRILLCHAL_MODE_CALLBACKS[4] = {u"DrillChalHud_Mode0Text", u"DrillChalHud_Mode1Text",
                                                          u"DrillChalHud_Mode2Text", u"DrillChalHud_Mode3Text"};

enum : uint32_t {
    DRILLCHAL_TEXT_SCORE = 0xE801E36Cu,
    DRILLCHAL_TEXT_TIME = 0x74EC78E2u,
    DRILLCHAL_TEXT_NO_VALUE = 0x22208DF6u,
    DRILLCHAL_TEXT_BLANK = 0x86C766A0u,
};

enum : int32_t {
    DRILLCHAL_FEED_SLOTS = 8,
    DRILLCHAL_FEED_MESSAGES = 7,
    DRILLCHAL_MESSAGE_WORDS = 6,
    DRILLCHAL_MODES = 5,
};

struct DRILLCHAL_MESSAGE {
    uint32_t words[DRILLCHAL_MESSAGE_WORDS];
    float start;  // -1 until first shown
    uint32_t colour;
    int32_t value;
};

// ---- The HUD module ----
// The feed, the module clock, the caption and the scripts' extra points start again (the layouts
// stay loaded).
void DrillChallenge_ResetState();
void DrillChalHud_Load();
void DrillChalHud_Unload();
void DrillChalHud_Update(float dt);
void DrillChalHud_Draw();
int32_t DrillChalHud_IsLoaded();
LAYOUT_INSTANCE* DrillChalHud_GetInfoLayout();
LAYOUT_INSTANCE* DrillChalHud_GetModeLayout();
TEXTURE_RECORD* DrillChalHud_TeamLogo(const TEAM_RECORD* team);
float DrillChalHud_GetClock();
// The participant last seen while the flow ran, and the result caption's kind last shown.
int32_t DrillChalHud_GetParticipant();
int32_t DrillChalHud_GetCaption();

// ---- The score bug's questions while the mode is on ----
void DrillChalHud_ClockText(ZQTEXT2* text);
void DrillChalHud_HomeScoreText(ZQTEXT2* text);
void DrillChalHud_AwayScoreText(ZQTEXT2* text);
// The message being shown, in its colour (nothing while the feed is empty).
void DrillChalHud_MessageText(ZQTEXT2* text);

// ---- The message feed ----
void DrillChalHud_ClearFeed();
// A message at the head of the feed; a full feed drops its oldest first.
void DrillChalHud_PushMessage(const DRILLCHAL_MESSAGE& message);
int32_t DrillChalHud_FeedCount();
// The oldest message (the one being shown) or null.
const DRILLCHAL_MESSAGE* DrillChalHud_ShownMessage();
// One serving step at the module clock: the oldest unshown message starts, a shown one older
// than a second goes.
void DrillChalHud_ServeFeed();

// ---- Formats and levels ----
// Higher-is-better: the score text with the value; lower-is-better: the time text with whole
// seconds and hundredths, or the no-value text for 0.0.
void DrillChalHud_FormatScore(TEXT_HANDLE* text, float value, int32_t lowerIsBetter);
// The same choice as a text id and its 0 to 2 integer values (the count is returned).
uint32_t DrillChalHud_ScoreTextId(float value, int32_t lowerIsBetter);
int32_t DrillChalHud_ScoreText(float value, int32_t lowerIsBetter, int32_t values[2]);
// 0 none to 3 gold: the highest level whose threshold the score reaches, levels tested upwards.
int32_t DrillChalHud_MedalLevel(float score, const float thresholds[4], int32_t lowerIsBetter);
// A medal icon shows unless it is shown only at its own level and the score reached another.
int32_t DrillChalHud_MedalShown(int32_t level, int32_t onlyWhenReached, int32_t reached);
// The training bonus of a rating: max(1, 5 - (rating - 50) x 5 / 49) with the rating held to 50..99, rounded.
int32_t DrillChalHud_Bonus(int32_t rating);
// Rating plus bonus as positions 14 and 15 show it (at most 99) and position 16 (no cap).
int32_t DrillChalHud_BoostedRating(int32_t rating, int32_t bonus, int32_t capped);
// The result caption's kind for the flow state: 1 state 0, 0 states 6 to 9, 2 otherwise, while
// results show; else 3 in the head-to-head mode's first turn, 0 otherwise.
int32_t DrillChalHud_CaptionKind(int32_t state, int32_t mode, int32_t firstTurn, int32_t idle);

// ---- Director functions ----
void DrillScript_AddHomePoints(const char16_t* text, uint32_t value);
void DrillScript_AddAwayPoints(const char16_t* text, uint32_t value);
// The points the drill scripts added to a side (0 home, 1 away) since the module loaded.
int32_t DrillScript_GetExtraPoints(int32_t side);
