// The post-game highlight menu: a carousel of four entries (the player of the game, the top three
// plays, the shot chart and the signature highlights) over a looping reel of the game's
// highlights, and the player-of-the-game segment (an intro overlay, a reel of his plays, an outro).
#pragma once

#include <cstdint>
#include <new>

#include "common/code/replay/highlightreel.h"

struct MENU_CONTROLLER;
struct MENU_DEFINITION;
struct PLAYER_RECORD;
struct TEAM_RECORD;

enum : int32_t {
    DVDMENU_ENTRIES = 4,
    DVDMENU_SAVED_MAX = 10,
    DVDMENU_ENTRY_PLAYER_OF_THE_GAME = 0,
    DVDMENU_ENTRY_TOP_THREE = 1,
    DVDMENU_ENTRY_HOT_ZONES = 2,
    DVDMENU_ENTRY_SIGNATURE = 3,
    // Package kinds of the saved highlights.
    DVDMENU_KIND_GAME = 5,
    DVDMENU_KIND_PLAYER = 48,
    DVDMENU_KIND_TOP_PLAYS = 59,
    DVDMENU_EVENT_PLAYER_OF_THE_GAME = 234,
    // Player-of-the-game stages.
    POTG_IDLE = 0,
    POTG_INTRO = 1,
    POTG_REEL = 2,
    POTG_OUTRO = 3,
};
constexpr uint32_t DVDMENU_DIMMED = 0x80808080u;
constexpr float DVDMENU_CAROUSEL_LOOP = 1.4167f;
constexpr float DVDMENU_CAROUSEL_RATE = 1.25f;
// The game's sounds (volume fade slots 1 and 9) fade out under the menu and back when it is left.
constexpr float DVDMENU_SOUND_FADE = 0.5f;
enum : int32_t { DVDMENU_FADE_SLOT_A = 1, DVDMENU_FADE_SLOT_B = 9 };
extern const float DVDMENU_ENTRY_TIMES[DVDMENU_ENTRIES];
constexpr uint32_t POTG_INTRO_OVERLAY = 0x69CFF872u;
constexpr uint32_t POTG_OUTRO_OVERLAY = 0xFA2FCB26u;

// ---- Saved highlights of the finished game ----
// Whether clips of the package kind exist for the subject (null team and player: the game).
int32_t DvdHighlights_Has(TEAM_RECORD* team, PLAYER_RECORD* player, int32_t kind);
// Collects them as the clips of the next reel (at most `most`, never above 16): the count.
int32_t DvdHighlights_Select(TEAM_RECORD* team, PLAYER_RECORD* player, int32_t kind, int32_t most);
// Adds the selected clips to a reel.
void DvdHighlights_AddToReel(HIGHLIGHT_REEL* reel);

// ---- Reels ----
class DVD_MENU_REEL_BASE : public HIGHLIGHT_REEL {
public:
    ~DVD_MENU_REEL_BASE() override;
    float GetClipStart() override;
    float GetClipEnd() override;
};

// Both reels draw into the screen capture they hold while they live (the menu's screen shows it)
// and then clear the frame for the menu drawn over it.
class DVD_MENU_REEL : public DVD_MENU_REEL_BASE {
public:
    explicit DVD_MENU_REEL(MENU_CONTROLLER* owner);
    ~DVD_MENU_REEL() override;
    void Draw() override;
    MENU_CONTROLLER* owner;
    int32_t captured;  // the capture was begun by this reel
};

class PLAYER_OF_THE_GAME_REEL : public HIGHLIGHT_REEL_INGAME {
public:
    explicit PLAYER_OF_THE_GAME_REEL(MENU_CONTROLLER* owner);
    ~PLAYER_OF_THE_GAME_REEL() override;
    void OnClipEnd(int32_t) override {}
    void Draw() override;
    MENU_CONTROLLER* owner;
    int32_t captured;
};

// Memory of the game heap for a reel (null when refused); the reel's constructor makes it current
// and the reel module frees it when it is stopped.
void* DvdReel_Allocate(uint32_t size);
template <class REEL, class... ARGS>
REEL* DvdReel_Create(ARGS... args)
{
    void* memory = DvdReel_Allocate(sizeof(REEL));
    return memory != nullptr ? new (memory) REEL(args...) : nullptr;
}
// Stops and destroys the current reel when it is the given one.
void DvdReel_Destroy(HIGHLIGHT_REEL* reel);

// ---- The menu ----
extern const MENU_DEFINITION DVDMenu;
extern const MENU_DEFINITION DVDMenu_PlayerOfTheGame;

struct DVDMENU_STATE {
    MENU_CONTROLLER* controller;
    int32_t entry;
    int32_t direction;  // -1, 0 or +1 while the carousel moves
    float time;         // the carousel's animation time
    int32_t remembered;
    int32_t playerOfTheGame;
    int32_t savedCount;
    int32_t saved[DVDMENU_SAVED_MAX];
    HIGHLIGHT_REEL* reel;
    int32_t active;  // from the set-up until the menu is left
};
const DVDMENU_STATE* DVDMenu_GetState();
// 1 while the post-game highlight screens are up (the commentary keeps speaking under them).
int32_t PostGameMenu_IsActive();
// The commentary asks it from below through the game queries.
void DVDMenu_InstallQueries();
void DVDMenu_Reset();

// The menu's availability after a game, and each entry's.
int32_t DVDMenu_IsAvailable();
int32_t DVDMenu_IsEntryAvailable(int32_t entry);
void DVDMenu_SetUp(MENU_CONTROLLER* controller);
void DVDMenu_Frame(MENU_CONTROLLER* controller);
void DVDMenu_Leave(MENU_CONTROLLER* controller);
void DVDMenu_Exit(MENU_CONTROLLER* controller);
// Events 19 and 20; a pointer over an entry selects it directly.
void DVDMenu_Step(int32_t direction);
void DVDMenu_PointAt(int32_t entry);
void DVDMenu_AdvanceCarousel(float dt);
void DVDMenu_Select(MENU_CONTROLLER* controller);
// The back and skip handler of the menu's sub-screens: back to the entry that was left.
void DVDMenu_Back(MENU_CONTROLLER* controller);

// ---- The player of the game ----
struct POTG_STATE {
    int32_t stage;
    float elapsed;
    int32_t done;
    int32_t found;
    PLAYER_RECORD* player;
    HIGHLIGHT_REEL* reel;
};
const POTG_STATE* PlayerOfTheGame_GetState();
void PlayerOfTheGame_Reset();
void PlayerOfTheGame_Start();
int32_t PlayerOfTheGame_IsIntroPlaying();
// The game's player with the highest performance score (the first on ties), found once.
PLAYER_RECORD* PlayerOfTheGame_GetPlayer();
// The clips of his reel (0 before it is made or when he has none).
int32_t PlayerOfTheGame_GetClipCount();
void PlayerOfTheGame_SetDone();
// The post-game menu of a game that has just ended, while it is still loaded: the player of the
// game's segment opens over it (nothing when it is already open) and closes by itself once shown;
// busy while a stage of the segment runs.
void PlayerOfTheGame_OpenAfterGame();
int32_t PlayerOfTheGame_IsOpen();
int32_t PlayerOfTheGame_IsBusy();
// The segment's tick of the intro and the outro, run by the DVD menu and the game's frame.
void PlayerOfTheGame_Update(float dt);
// The segment's own frame while its menu is on top.
void PlayerOfTheGame_Frame(MENU_CONTROLLER* controller);
