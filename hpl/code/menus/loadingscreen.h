// The loading screen: what the players see while a game loads. Its archives stay loaded while the
// front end is up (`LoadingScreen_Start` at program start and on every return to the front end,
// `LoadingScreen_Stop` before a game's own data loads); before a game `LoadingScreen_Run` pushes
// one animation screen (the tip-off, the trivia quiz or the street logo screen; the line-up screen
// can replace them) and runs it as a modal loop while the game loader fills the game's data.
#pragma once

#include <atomic>
#include <cstdint>

#include "core/hash.h"
#include "zqresource/resource.h"

class LOADER;
class ZQHEAPINTERFACE;
struct AUDIO_STREAM_BANK;
struct BANK_SEGMENT;
struct DIRECTOR_SCRIPT;
struct MATERIAL;
struct MENU_CONTROLLER;
struct MENU_DEFINITION;

// Flag word of the state record.
enum : uint32_t {
    LOADING_STARTED = 0x1,
    LOADING_SCENE_LOADED = 0x2,
    LOADING_SCENE_LOADING = 0x4,
    LOADING_FINISHED = 0x10,         // the animation lets the load end
    LOADING_LINEUP_REQUEST = 0x20,   // the screen is being replaced by the line-up screen
    LOADING_ELEMENT_SHOWN = 0x40,    // the loading element of the line-up screen
    LOADING_MUSIC_PLAYING = 0x80,
    LOADING_KEPT_BY_RESTART = LOADING_SCENE_LOADED | LOADING_SCENE_LOADING | LOADING_ELEMENT_SHOWN,
};

enum : int32_t {
    LOADING_PAD_COUNT = 14,
    LOADING_MUSIC_BYTES = 0x300000,
    LOADING_PACKAGE_HEAP_BYTES = 0x135E000,
};

constexpr NAME_HASH LOADING_NOTICE_TEXT = 0x420DB437u;
constexpr NAME_HASH LOADING_LINEUP_PROMPT_TEXT = 0x50DE48CBu;
// The start prompt by the keys the players hold (pads, the keyboard, both) and, for a keyboard
// player, the line naming the keyboard's keys.
constexpr NAME_HASH LOADING_START_PAD_TEXT = 0xCE2CA768u;
constexpr NAME_HASH LOADING_START_KEYBOARD_TEXT = 0xCE2CA76Au;
constexpr NAME_HASH LOADING_START_BOTH_TEXT = 0xCE2CA76Cu;
constexpr NAME_HASH LOADING_KEYBOARD_KEYS_TEXT = 0xCE2CA76Eu;
constexpr uint32_t LOADING_TEXT_FONT = 0x5F578240u;

struct LOADING_SCREEN_STATE {
    std::atomic<uint32_t> flags;  // the scene's completion sets its bits from the library update
    int32_t padCount;              // pads with a controller side when the load's first screen entered
    int32_t phase;                 // 1, 2, 4, 5, 3, 6
    float phaseTimer;              // phase 5's seconds
    float blinkTimer;              // 0..2, advanced by the tip-off and trivia screens
    void* musicBuffer;             // from the sound heap while started
    void* packageHeapBlock;        // from the game heap while started
    int32_t musicSound;            // the sound picked for this load's music, -1 none
    int32_t timesStarted;          // loads of "loading.iff" queued since the program began
    const MENU_DEFINITION* screen; // the animation screen the last run pushed
};

LOADING_SCREEN_STATE* LoadingScreen_GetState();
// The heap of the loading packages and the movie stream while the screen runs, else the game heap.
ZQHEAPINTERFACE* LoadingScreen_GetPackageHeap();

// The program arms the loading screen at start (GameInit); until then a start only marks it
// started, so code that returns to the front end outside the program queues no archive.
// `LoadingScreen_Shutdown` stops it and disarms it (the program's end, and a test's teardown).
void LoadingScreen_Arm(int32_t armed);
void LoadingScreen_Shutdown();
// How `LoadingScreen_Run` presents a load: the animation screens (the program's way), the game
// loader alone to its end (headless runs that do not look at the loading screens keep their game
// starts short), or a load cut short at once as a press during an attract demo cuts it.
enum : int32_t {
    LOADING_PRESENTATION_CUT = -1,
    LOADING_PRESENTATION_OFF = 0,
    LOADING_PRESENTATION_ON = 1,
};
void LoadingScreen_SetPresentation(int32_t mode);
// Loads run through `LoadingScreen_Run` since the program began.
int32_t LoadingScreen_GetRunCount();

void LoadingScreen_Start();
void LoadingScreen_Stop();
void LoadingScreen_Prepare();
// 1 when the animation finished, 0 when interrupted (attract-mode press, program end).
int32_t LoadingScreen_Run(MENU_CONTROLLER* controller);
int32_t LoadingScreen_RunLoop(MENU_CONTROLLER* controller);
// Steps the loader, handing back each archive the worker has finished, until everything is
// loaded or the tick count reaches `until` (one step at least); the last step's result.
int32_t LoadingScreen_PumpLoads(LOADER* loader, int64_t until);
// The street screen for a street load, the tip-off when it is possible (not for a saved replay),
// the trivia quiz otherwise.
const MENU_DEFINITION* LoadingScreen_ChooseScreen();
// The menu game screen's start of a game: the loading screen around the game loader's start.
int32_t Game_LoadFromMenu(MENU_CONTROLLER* controller);
// A saved replay's start hands its menu to the loading screen, which loads the replay's own game
// (Replay_GetSavedBlock) on it: 0 when the load was interrupted or the program ends.
int32_t LoadingScreen_TakeMenu(MENU_CONTROLLER* controller);

int32_t LoadingScreen_IsStarted();
int32_t LoadingScreen_IsFinished();
int32_t LoadingScreen_IsBlacktopLoad();
int32_t LoadingScreen_CanChangeLineups();
// One step of the phase machine: 1 once in phase 6.
int32_t LoadingScreen_StepPhase(MENU_CONTROLLER* controller);
int32_t LoadingScreen_IsAnimationDone(MENU_CONTROLLER* controller);
void LoadingScreen_DrawNotice();
void LoadingScreen_PlayMusic();
void LoadingScreen_StopMusic();
// The loading music's voice only (the jukebox keeps playing).
void LoadingScreen_ReleaseMusic();
// Reads one sound of a stream bank whole from the bank's file into the buffer (at most `limit`
// bytes): 1 read, 0 no sound, too long, or the file failed.
int32_t LoadingScreen_ReadSound(const AUDIO_STREAM_BANK* bank, const BANK_SEGMENT& segment, void* buffer, int32_t limit);
// Draws a one- or two-line loading text at the prompt place (left) or the notice place (right).
void LoadingScreen_DrawText(uint32_t textId, int32_t right, int32_t lines);
// The same at a height of the screen (0 top, 1 bottom).
void LoadingScreen_DrawTextAt(uint32_t textId, int32_t right, float height);

// Shared handlers of the four loading screens.
void LoadingScreen_Enter(MENU_CONTROLLER* controller);
void LoadingScreen_Exit(MENU_CONTROLLER* controller);
void LoadingScreen_Update(MENU_CONTROLLER* controller);
void LoadingScreen_Draw(MENU_CONTROLLER* controller);
void LoadingScreen_OpenLineups(MENU_CONTROLLER* controller);

// The line-up states of the two sides: 0 not opened, 1 being edited, 2 done.
int32_t LoadingScreen_GetLineupState(int32_t side);
void LineupLoading_StartPressed(MENU_CONTROLLER* controller);
// Back on the line-up screen: the editing side is done, as with start.
void LineupLoading_BackPressed(MENU_CONTROLLER* controller);
// The line-up screen: its lists' set-up (each list's team logo, cursors kept on the page), the
// scene's set-up (the logo slots on the game's "HOME" and "AWAY" logos, the pointer's targets),
// the pointer's start and cursor targets sent as the side's last connected pad.
void LoadingLineups_PageSetup(MENU_CONTROLLER* controller);
void LineupLoading_PageSetUp(MENU_CONTROLLER* controller);
void LineupLoading_PointerClick(MENU_CONTROLLER* controller);
// A side's (0 home, 1 away) status line: no pad, not opened, editing or done.
uint32_t LineupLoading_SideStatusText(int32_t side);
// The portrait of the player under list `list`'s cursor on the material; the material is off
// without one. 1 when a portrait was bound.
int32_t LineupLoading_PlayerPortrait(MATERIAL* material, int32_t list);
struct LAYOUT_CALLBACK_TABLE;
extern const LAYOUT_CALLBACK_TABLE LineupLoadingLayout_Callbacks;
// The line-up screen's layout: the two lists, the loading element, the pointer targets' field.
constexpr NAME_HASH LOADING_LINEUP_LIST_ELEMENTS[2] = {Hash_NarrowConst("spreadsheet_home"), Hash_NarrowConst("spreadsheet_away")};
constexpr NAME_HASH LOADING_LINEUP_ELEMENT = 0x1011207Du;
constexpr NAME_HASH LOADING_LINEUP_CLICK_FIELD = Hash_NarrowConst("LINEUP_BUTTON");

extern const MENU_DEFINITION LoadingAnimationMenu_QuickGame;
extern const MENU_DEFINITION LoadingAnimationMenu_Trivia;
extern const MENU_DEFINITION LoadingAnimationMenu_Blacktop;
extern const MENU_DEFINITION LoadingAnimationMenu_TeamLineups;

// ---- The loading director script ("DirectorLoadingAnimation.iff") ----
// The handler of its package: it fixes the script up in place and holds it for the tip-off, which
// installs it in a director slot while it runs; director scripts of any other name that load
// meanwhile go to the director's own handler.
constexpr NAME_HASH LOADING_DIRECTOR_SCRIPT_TYPE = 0xED586383u;
constexpr NAME_HASH LOADING_DIRECTOR_SCRIPT_NAME = Hash_NarrowConst("LoadingAnimation");
class LOADINGANIMATION_HANDLER : public ZQRESOURCEHANDLER {
public:
    LOADINGANIMATION_HANDLER() : ZQRESOURCEHANDLER(LOADING_DIRECTOR_SCRIPT_TYPE) {}
    int32_t Load(RESOURCE_RECORD* record, RESOURCE_DIRECTORY* directory) override;
    int32_t Unload(RESOURCE_RECORD* record, RESOURCE_DIRECTORY* directory) override;
};
// The held loading script and its block's size; null while its package is not loaded.
DIRECTOR_SCRIPT* LoadingScreen_GetDirectorScript(uint32_t* size);

// Fills the save data's slots for the front end's data.
void LoadingScreen_InstallSaveSlots();
