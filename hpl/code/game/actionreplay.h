// The action replay's driver: it runs the game, its director and its commentary through a replay
// of the live buffer, the action-replay menus enter, update and draw it, and the director's
// scripts start and steer it. Its state and the kit's queries of it are in the kit's header.
#pragma once

#include "basketball/code/replaytargets.h"
#include "common/code/replay/actionreplay.h"

struct MENU_CONTROLLER;
struct MENU_DEFINITION;
struct MODEL_INSTANCE;

// Fills the kit's replay driver slots (its abort, the subject's attack direction, the pop-up frame).
void ActionReplay_InstallSlots();

// ---- Lifetime ----
void Replay_InitController();
// The pop-up frame scene of the sample folder (null when it is missing): its clock runs at twice the
// step while the replay plays or wipes out (Replay_UpdatePopupFrame), and it stands at the court side.
void Replay_DrawPopupFrame();
MODEL_INSTANCE* Replay_GetPopupFrame();
float Replay_GetPopupFrameTime();  // -1 without the scene
void Replay_ShutdownController();

// ---- Menus ----
void Replay_OpenMenu(MENU_CONTROLLER* controller);
void Replay_CloseMenu(MENU_CONTROLLER* controller);
void Replay_UpdateMenu(MENU_CONTROLLER* controller, float step);
void Replay_DrawMenu(MENU_CONTROLLER* controller);
void Replay_StartHighlightReplay(MENU_CONTROLLER* controller);
void Replay_StopHighlightReplay(MENU_CONTROLLER* controller);
void Replay_UpdateHighlightMenu(MENU_CONTROLLER* controller, float step);
void Replay_DrawHighlightMenu(MENU_CONTROLLER* controller);
// Menu definitions of the three replay menus.
extern const MENU_DEFINITION ActionReplay_Menu;
extern const MENU_DEFINITION ActionReplay_HighlightMenu;
extern const MENU_DEFINITION HighlightReelMenu;
extern const MENU_DEFINITION ActionReplay_SavedReplayMenu;

// ---- Per frame ----
void Replay_UpdateClock(float step);
void Replay_Update(float step);
void Replay_Begin();
// Ends a playing replay through the wipe out (state 3 to 4); 0 when it was not playing.
int32_t Replay_End();

// ---- Director functions ----
void Replay_FnSetClock(float seconds);                     // 7
void Replay_FnAutoEnd(uint32_t on);                        // 23
void Replay_FnUseCamera(uint32_t preset);                  // 131
int32_t Replay_FnFlash();                                  // 132
int32_t Replay_FnFlashContinue();
void Replay_FnSetSetting(uint32_t which, uint32_t value);  // 133
int32_t Replay_FnRoll();                                   // 134
int32_t Replay_FnRollContinue();
int32_t Replay_FnPauseForSpeech();                         // 135
int32_t Replay_FnPauseForSpeechContinue();
void Replay_FnEnd();                                       // 136
void Replay_FnMove(float seconds);                         // 137
void Replay_FnMoveScaled(float seconds);                   // 182
void Replay_FnJumpToSubject(uint32_t subject);             // 138
void Replay_FnSetSpeed(uint32_t hundredths);               // 139
void Replay_FnFollowFirst(uint32_t subject);               // 140
void Replay_FnFollowSecond(uint32_t subject);              // 142
void Replay_FnSlotFollowFirst(uint32_t slot, uint32_t subject);   // 141
void Replay_FnSlotFollowSecond(uint32_t slot, uint32_t subject);  // 143
void Replay_FnSecondFollowFirst(uint32_t subject);         // 177
void Replay_FnSecondFollowSecond(uint32_t subject);        // 179
void Replay_FnSideOfFirst(uint32_t subject);               // 144
void Replay_FnSideOfSecond(uint32_t subject);              // 145
void Replay_FnFollowBall();                                // 146
void Replay_FnSlotFollowBall(uint32_t slot);               // 147
void Replay_FnSecondKind(uint32_t kind);                   // 180
void Replay_FnSlotKind(uint32_t slot, uint32_t kind);      // 181
// The basket of the replay's attack direction as a fixed target point.
void Replay_AimAtBasket(uint32_t);                         // 174
void Replay_AimSecondAtBasket(uint32_t);                   // 176
void Replay_AimSlotAtBasket(uint32_t slot);                // 175
void Replay_FnShowMarker();                                // 148
void Replay_FnHideMarker();                                // 149
void Replay_FnLookUpSubject(uint32_t subject);             // 150, 157, 158, 159
void Replay_FnHoldOn();                                    // 155
void Replay_FnHoldOff();                                   // 156
void Replay_FnMarkSubject(uint32_t subject);               // 160
int32_t Replay_FnWaitSignal();                             // 161
int32_t Replay_FnWaitSignalContinue();
void Replay_FnMoveMark(float seconds);                     // 162
int32_t Replay_FnWaitMark();                               // 163
int32_t Replay_FnWaitMarkBackward();                       // 164
void Replay_FnJumpToMark();                                // 165
int32_t Replay_FnStart(uint32_t kind);                     // 168
int32_t Replay_FnStartContinue(uint32_t kind);
int32_t Replay_FnSetSubject(uint32_t subject);             // 169
int32_t Replay_FnPlanSpeech(uint32_t anchored);            // 170
void Replay_FnJumpToPlannedStart();                        // 171
int32_t Replay_FnWaitPlan();                               // 172
int32_t Replay_FnWaitPlanReady();                          // 173
