// Two entries of the post-game highlight menu: the signature highlights (one team's players with
// their best statistics of the game, and a reel of a player's plays) and the top three plays
// counted down from number 3 with an announcer line and a big number before each.
#pragma once

#include <cstdint>

#include "common/code/replay/highlightreel.h"
#include "common/code/shell/resourceref.h"

struct MENU_CONTROLLER;
struct MENU_DEFINITION;
struct PLAYER_RECORD;
struct TEAM_RECORD;
struct TEXTURE_RECORD;

enum : int32_t {
    SIGNATURE_STATS = 5,
    SIGNATURE_ROWS = 12,
    TOP3_STEPS = 4,
};
constexpr uint32_t SIGNATURE_WIPE = 0x7A8E4B96u;
constexpr uint32_t SIGNATURE_ROW_COLOUR = 0xFFC0C0C0u;
constexpr uint32_t SIGNATURE_ROW_DIMMED = 0x80808080u;
constexpr float SIGNATURE_ROW_STEP = 18.0f;
constexpr float TOP3_FIRST_HOLD = 4.8f;
constexpr float TOP3_HOLD = 5.5f;
constexpr float TOP3_NUMBER_TIMER = 3.0f;
// The statistics shown, in the order that equal values keep.
extern const int32_t SIGNATURE_STAT_TABLE[SIGNATURE_STATS];
// The three number textures' name hashes, number 1 first.
extern const uint32_t TOP3_NUMBER_TEXTURES[3];

extern const MENU_DEFINITION DVDMenu_SignatureHighlights;
extern const MENU_DEFINITION DVDMenu_SignatureHighlights_HighlightReel;
extern const MENU_DEFINITION DVDMenu_TopThreePlays;

// ---- Signature highlights ----
class SIGNATURE_REEL : public HIGHLIGHT_REEL {
public:
    explicit SIGNATURE_REEL(MENU_CONTROLLER* owner);
    ~SIGNATURE_REEL() override;
    void PopCamera() override;
    void OnLastClip() override;
    RESOURCE_REF opening{};
    RESOURCE_REF closing{};
};

struct SIGNATURE_STATE {
    MENU_CONTROLLER* controller;
    int32_t home;
    TEAM_RECORD* team;
    int32_t row;
    int32_t order[SIGNATURE_STATS];  // indices into the statistic table, highest value first
    HIGHLIGHT_REEL* reel;
};
const SIGNATURE_STATE* Signature_GetState();
void Signature_Reset();
void Signature_Open(MENU_CONTROLLER* controller);
// The five statistics of a player ordered highest first by five bubble passes (equal values keep
// the table order): indices into the statistic table.
void Signature_OrderStats(const PLAYER_RECORD* player, int32_t order[SIGNATURE_STATS]);
PLAYER_RECORD* Signature_GetRowPlayer(int32_t row);
int32_t Signature_HasHighlights(PLAYER_RECORD* player);
uint32_t Signature_RowColour(int32_t row);
// Players of the game with saved highlights of their own.
int32_t Signature_CountWithHighlights();
void Signature_MoveRow(int32_t step);
void Signature_SwitchSide();
// 1 when the selected player's reel screen was pushed.
int32_t Signature_Watch(MENU_CONTROLLER* controller);

// ---- Top three plays ----
class DVDMENU_TOP3_REEL : public HIGHLIGHT_REEL {
public:
    explicit DVDMENU_TOP3_REEL(MENU_CONTROLLER* owner);
    ~DVDMENU_TOP3_REEL() override;
    void OnClipStart(int32_t i) override;
    void OnClipEnd(int32_t i) override;
    void OnLastClip() override;
};

struct TOP3_STATE {
    MENU_CONTROLLER* controller;
    HIGHLIGHT_REEL* reel;
    int32_t number;  // 2, 1, 0 for the plays numbered 3, 2, 1; -1 hides it
    float timer;
    int32_t timerFlag;
    int32_t step;  // the next commentary step
    int32_t outroSeen;
};
const TOP3_STATE* Top3_GetState();
// 1 from the outro overlay's start: the countdown's elements hide for its wipe.
int32_t TopThreePlays_IsOutroWipe();
void Top3_Reset();
void Top3_SetUp(MENU_CONTROLLER* controller);
void Top3_Frame(MENU_CONTROLLER* controller);
// The countdown over a reel of the top plays: number 3 shown first, the first announcer step.
void Top3_Start(MENU_CONTROLLER* controller, HIGHLIGHT_REEL* reel);
// Queues the step's announcer lines and moves to the next step (nothing after the last).
void Top3_PlayCommentaryStep();
// The speech lines of a step (count returned, at most three).
int32_t Top3_GetStepLines(int32_t step, int32_t lines[3]);
// How long the shown number holds the reel before it runs.
float Top3_HoldTime();
// The loaded texture of the shown number (0 to 2 for the plays numbered 1 to 3), or null.
TEXTURE_RECORD* Top3_GetNumberTexture(int32_t number);
// The number element of the screen's layout: hidden below 0, its animation following the timer
// just after the number changed.
void Top3_ShowNumber(MENU_CONTROLLER* controller);
