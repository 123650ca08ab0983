/*
 * Runs the post-game highlights menu and the player-of-the-game segment it can start. Activating
 * the menu selects saved clips, builds a looping reel from them and plays it behind four entries;
 * the frame step then moves the reel, the entry carousel and the segment's intro. Selecting an
 * entry pushes its screen, or starts the segment, which moves through stages from intro to reel to
 * outro. Two file-wide states, one for the menu and one for the segment, hold the reel pointers,
 * and the reels clear those pointers when they are destroyed. Clips must be selected before they
 * are added to a reel, because both steps share one package list.
 */
#include "hpl/code/menus/dvdmenu.h"
#include "common/code/shell/gamedevices.h"
#include "common/code/shell/gamequeries.h"

#include <algorithm>
#include <cmath>

#include "basketball/code/ai/topperformer.h"
#include "basketball/code/commentary/commentary.h"
#include "basketball/code/director/gamedirector.h"
#include "common/code/audio/audioevent.h"
#include "common/code/arena/crowdanim.h"
#include "common/code/audio/volumegroups.h"
#include "common/code/content/highlight.h"
#include "common/code/menus/guidraw.h"
#include "common/code/menus/layout.h"
#include "common/code/menus/menucallback.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menudefinition.h"
#include "common/code/menus/menuinput.h"
#include "common/code/menus/menupage.h"
#include "common/code/menus/standardpage.h"
#include "common/code/menus/textbox.h"
#include "common/code/overlay2/overlaymanager.h"
#include "basketball/code/highlightpackage.h"
#include "common/code/shell/capture.h"
#include "common/code/shell/gameloop.h"
#include "common/code/shell/jukebox.h"
#include "common/code/shell/resourceref.h"
#include "core/gameheap.h"
#include "core/heap.h"
#include "core/heapmutex.h"
#include "gfx/material.h"
#include "common/code/audio/menumusic.h"
#include "hpl/code/game/game.h"
#include "basketball/code/gamedata.h"
#include "hpl/code/menus/dvdscreens.h"
#include "hpl/code/menus/dvdtexts.h"
#include "hpl/code/menus/hotzones.h"

// Carousel time at which each entry rests, indexed by entry and about 0.3333 apart. DVDMenu_SetUp
// starts on one of these, and DVDMenu_AdvanceCarousel travels between them.
const float DVDMENU_ENTRY_TIMES[DVDMENU_ENTRIES] = {0.0833f, 0.4167f, 0.75f, 1.0833f};

namespace {

constexpr const char16_t* kMoveCue = u"Ambient: Menu Move Cursor";
constexpr const char16_t* kSelectCue = u"Ambient: Menu Select";
constexpr const char16_t* kBackCue = u"Ambient: Menu Back";
constexpr int32_t kMusicPostGame = 2;
constexpr int32_t kMusicNone = 0;
// Most clips asked of the package builder for one reel; DvdHighlights_Select lowers larger
// requests to this.
constexpr int32_t kReelClipsMax = 16;
// The segment stays up at least this long, measured by the frame times summed in g_potg.elapsed,
// even when its clips and commentary are over sooner.
constexpr float kSegmentMinimum = 5.0f;
constexpr int32_t kSegmentClipsShown = 4;
// A reel that has looped this often counts as shown, whichever clip it is on.
constexpr int32_t kSegmentLoops = 2;

DVDMENU_STATE g_menu = {};
POTG_STATE g_potg = {};
// The intro and outro are file-wide because one function starts them and a later frame polls them
// for their end.
RESOURCE_REF g_intro = {};
RESOURCE_REF g_outro = {};

// The entry table: whether the entry stops the menu music before it acts, and the screen it opens
// (entry 0 starts the player-of-the-game segment instead).
struct DVD_ENTRY {
    int32_t stopsMusic;
    const MENU_DEFINITION* screen;
};
// Indexed by entry, in the same order as DVDMENU_ENTRY_TIMES and kEntryElements. Only entry 0 has
// no screen, which is what sends DVDMenu_Select on to the segment.
const DVD_ENTRY kEntries[DVDMENU_ENTRIES] = {
    {1, nullptr}, {0, &DVDMenu_TopThreePlays}, {0, &DVDMenu_HotZones}, {0, &DVDMenu_SignatureHighlights}};

// The flag test has to come before the cast: a record without it is not the start of a game
// player, so null is returned instead.
GAME_PLAYER* GamePlayerOf(PLAYER_RECORD* player)
{
    // A game copy is the first member of its game player.
    if (player == nullptr || (player->word32 & GAME_PLAYER_GAME_COPY) == 0) return nullptr;
    return reinterpret_cast<GAME_PLAYER*>(player);
}

float Wrap(float t)
{
    while (t >= DVDMENU_CAROUSEL_LOOP) t -= DVDMENU_CAROUSEL_LOOP;
    while (t < 0.0f) t += DVDMENU_CAROUSEL_LOOP;
    return t;
}

// Called right before either overlay is played, so both references start afresh on each run of the
// segment.
void SetUpOverlays()
{
    ResourceRef_Init(&g_intro, nullptr, POTG_INTRO_OVERLAY, 1.0f);
    ResourceRef_Init(&g_outro, nullptr, POTG_OUTRO_OVERLAY, 1.0f);
}

// A game runs until its end: the finished game stays loaded under the post-game menu for its
// clips, and there the segment plays its intro and outro.
bool GameRuns() { return Game_IsActive() && Game_GetEndRequest() == GAME_END_RUNNING; }

// A missing overlay counts as finished; otherwise the intro or outro stage would wait for
// something that never plays.
bool OverlayOver(RESOURCE_REF* ref) { return ResourceRef_IsMissing(ref) || ResourceRef_IsDone(ref); }

void StopCommentary()
{
    if (Commentary_IsSpeaking()) Commentary_StopSpeech();
}

}  // namespace

// ---- Saved highlights ----

int32_t DvdHighlights_Has(TEAM_RECORD* team, PLAYER_RECORD* player, int32_t kind)
{
    if (ReelEntry_CountValid() == 0) return 0;
    return PackageRule_Matches(team, GamePlayerOf(player), nullptr, kind);
}

// Fills the shared package list and returns how many of its clips can be used. A player who is not
// a game copy gives 0 here, because passing on the null from GamePlayerOf would look the same as
// asking without a player.
int32_t DvdHighlights_Select(TEAM_RECORD* team, PLAYER_RECORD* player, int32_t kind, int32_t most)
{
    if (player != nullptr && GamePlayerOf(player) == nullptr) return 0;
    const int32_t n = HighlightPackage_BuildFor(team, GamePlayerOf(player), nullptr, kind, 0, std::min(most, kReelClipsMax));
    return std::min(n, PackageList_GetCount());
}

// Reads the list left by the last DvdHighlights_Select, so nothing may rebuild that list in
// between. Clips go in from index 0 in list order, which keeps the reel's clip index equal to the
// package index.
void DvdHighlights_AddToReel(HIGHLIGHT_REEL* reel)
{
    const int32_t n = std::min<int32_t>(PackageList_GetCount(), HIGHLIGHT_REEL_MAX_CLIPS);
    for (int32_t i = 0; i < n; ++i) HighlightReel_AddClip(reel, PackageList_GetReelEntry(i));
}

// ---- Reels ----

void* DvdReel_Allocate(uint32_t size) { return Main_GetGameHeap()->Alloc(size, 16, 0, u"dvdmenu", __LINE__); }

// Stops the reel only while it is the current one; a null reel or one that has been replaced is
// left alone. Callers keep no copy of the pointer's meaning afterwards: the reel's destructor
// clears the state's pointer.
void DvdReel_Destroy(HIGHLIGHT_REEL* reel)
{
    if (reel != nullptr && HighlightReel_GetCurrent() == reel) HighlightReel_StopCurrent();
}

DVD_MENU_REEL_BASE::~DVD_MENU_REEL_BASE() { EndForDestruction(); }
// The reel's clip index is used directly as a package index, which relies on the order kept by
// DvdHighlights_AddToReel.
float DVD_MENU_REEL_BASE::GetClipStart() { return Package_GetClipStart(clipIndex); }
float DVD_MENU_REEL_BASE::GetClipEnd() { return Package_GetClipEnd(clipIndex); }

namespace {

// The reel's picture goes into the capture; the frame is cleared for the menu drawn over it.
void DrawIntoCapture(int32_t captured)
{
    // Without a capture the picture must stay in the frame, so neither the copy nor the clear
    // happens.
    if (!captured) return;
    Capture_Draw(nullptr);
    Gui_ClearFrame();
}

}  // namespace

// The result of Capture_Begin is kept because only a capture that began may be drawn into and
// later ended.
DVD_MENU_REEL::DVD_MENU_REEL(MENU_CONTROLLER* o) : owner(o), captured(Capture_Begin(nullptr, 0))
{
    loop = 1;
    menuSystem = o;
    // The menu's own screen runs and draws the reel.
    showMenu = 0;
}

DVD_MENU_REEL::~DVD_MENU_REEL()
{
    // Ended here and not just in the base destructor: once this body is over, virtual calls no
    // longer reach this class, and the capture is released on the next line.
    EndForDestruction();
    if (captured) Capture_End();
    // The pointer is cleared only if it still names this reel, so destroying an old reel cannot
    // drop a newer one.
    if (g_menu.reel == this) g_menu.reel = nullptr;
}

void DVD_MENU_REEL::Draw()
{
    HIGHLIGHT_REEL::Draw();
    DrawIntoCapture(captured);
}

PLAYER_OF_THE_GAME_REEL::PLAYER_OF_THE_GAME_REEL(MENU_CONTROLLER* o) : owner(o), captured(Capture_Begin(nullptr, 0))
{
    loop = 1;
    menuSystem = o;
    // The segment's own screen runs and draws the reel: a replay menu pushed over it would make
    // the screen leave, and its leave stops the reel it is showing.
    showMenu = 0;
}

PLAYER_OF_THE_GAME_REEL::~PLAYER_OF_THE_GAME_REEL()
{
    EndForDestruction();
    if (captured) Capture_End();
    if (g_potg.reel == this) g_potg.reel = nullptr;
}

void PLAYER_OF_THE_GAME_REEL::Draw()
{
    HIGHLIGHT_REEL::Draw();
    DrawIntoCapture(captured);
}

// ---- The menu ----

const DVDMENU_STATE* DVDMenu_GetState() { return &g_menu; }

int32_t PostGameMenu_IsActive() { return g_menu.active; }

void DVDMenu_InstallQueries() { GameQuery_Get()->isPostGameMenuActive = PostGameMenu_IsActive; }

void DVDMenu_Reset()
{
    // The reel goes first, since the next line wipes the only pointer to it held here.
    DvdReel_Destroy(g_menu.reel);
    g_menu = DVDMENU_STATE{};
}

// The player of the game and the hot zones can always be chosen; the other two need matching
// highlights. An entry outside the table gives 0.
int32_t DVDMenu_IsEntryAvailable(int32_t entry)
{
    switch (entry) {
    case DVDMENU_ENTRY_PLAYER_OF_THE_GAME:
    case DVDMENU_ENTRY_HOT_ZONES: return 1;
    case DVDMENU_ENTRY_TOP_THREE: return DvdHighlights_Has(nullptr, nullptr, DVDMENU_KIND_TOP_PLAYS);
    case DVDMENU_ENTRY_SIGNATURE: return Signature_CountWithHighlights() > 0 ? 1 : 0;
    default: return 0;
    }
}

int32_t DVDMenu_IsAvailable()
{
    if (Game_WasFinishedBySimulation() || !Highlight_IsDeviceReady()) return 0;
    if (!DvdHighlights_Has(nullptr, nullptr, DVDMENU_KIND_GAME)) return 0;
    int32_t any = 0;
    for (int32_t e = 0; e < DVDMENU_ENTRIES; ++e) any |= DVDMenu_IsEntryAvailable(e);
    // At least three signature highlights are required by this count: 2 gives 0, 3 can give 1.
    return any && Signature_CountWithHighlights() > 2 ? 1 : 0;
}

// Runs on each activation, so it also rebuilds the reel when the menu comes back from a screen
// pushed over it. The carousel time is set straight to the remembered entry's rest time, so no
// movement is shown. Without clips or memory for a reel the menu still opens, just without a
// picture.
void DVDMenu_SetUp(MENU_CONTROLLER* controller)
{
    g_menu.controller = controller;
    g_menu.active = 1;
    g_menu.entry = g_menu.remembered;
    g_menu.direction = 0;
    g_menu.time = DVDMENU_ENTRY_TIMES[g_menu.entry];
    Overlay_StopAll();
    // Collects the indices of valid saved entries, skipping gaps, until the array is full.
    g_menu.savedCount = 0;
    for (int32_t i = 0; i < ReelEntry_GetCount() && g_menu.savedCount < DVDMENU_SAVED_MAX; ++i)
        if (ReelEntry_IsValid(i)) g_menu.saved[g_menu.savedCount++] = i;
    if (DvdHighlights_Select(nullptr, nullptr, DVDMENU_KIND_GAME, kReelClipsMax) > 0) {
        DVD_MENU_REEL* reel = DvdReel_Create<DVD_MENU_REEL>(controller);
        if (reel != nullptr) {
            g_menu.reel = reel;
            DvdHighlights_AddToReel(reel);
            HighlightReel_Play(reel);
        }
    }
    StopCommentary();
    MenuMusic_SetContext(kMusicPostGame);
    Jukebox_Resume();
    // Both volume groups are held and faded to silence here; DVDMenu_Leave releases the same two
    // slots, and the pair must stay matched.
    for (int32_t slot : {DVDMENU_FADE_SLOT_A, DVDMENU_FADE_SLOT_B}) {
        VolumeGroups_Hold(slot);
        VolumeGroups_FadeHeld(slot, 0.0f, DVDMENU_SOUND_FADE);
    }
}

void DVDMenu_Frame(MENU_CONTROLLER* controller)
{
    const float dt = Menu_GetFrameTime(controller);
    HighlightReel_UpdateCurrent(dt);
    GameDirector_Update(dt);
    if (!HighlightReel_IsPlaying()) {
        // Between clips the overlays run here: the segment's intro and outro play on them.
        Highlight_Update(dt);
        Overlay_UpdateAll(controller, OVERLAY_UNLIMITED);
    }
    DVDMenu_AdvanceCarousel(dt);
    // Watches for the end of the intro, since the segment's own screen is not yet open to do so.
    PlayerOfTheGame_Update(dt);
}

void DVDMenu_Leave(MENU_CONTROLLER*)
{
    DvdReel_Destroy(g_menu.reel);
    for (int32_t slot : {DVDMENU_FADE_SLOT_A, DVDMENU_FADE_SLOT_B}) VolumeGroups_Release(slot, DVDMENU_SOUND_FADE);
}

void DVDMenu_Exit(MENU_CONTROLLER*)
{
    DvdReel_Destroy(g_menu.reel);
    g_menu.active = 0;
    MenuMusic_SetContext(kMusicNone);
    g_menu.remembered = 0;
}

// Steps are ignored while the carousel is moving, so holding a direction advances one entry per
// completed move. The ends do not wrap: a step of 1 from entry 3 clamps back to 3 and returns
// without a sound.
void DVDMenu_Step(int32_t direction)
{
    if (g_menu.direction != 0) return;
    const int32_t entry = std::clamp(g_menu.entry + direction, 0, DVDMENU_ENTRIES - 1);
    if (entry == g_menu.entry) return;
    g_menu.entry = entry;
    g_menu.direction = direction < 0 ? -1 : 1;
    Menu_PlaySound(kMoveCue);
}

// Unlike DVDMenu_Step this may interrupt a move: the target and direction change, and the carousel
// goes on from its present time.
void DVDMenu_PointAt(int32_t entry)
{
    if (entry < 0 || entry >= DVDMENU_ENTRIES || entry == g_menu.entry) return;
    g_menu.direction = entry < g_menu.entry ? -1 : 1;
    g_menu.entry = entry;
    Menu_PlaySound(kMoveCue);
}

void DVDMenu_AdvanceCarousel(float dt)
{
    if (g_menu.direction == 0) return;
    const float target = DVDMENU_ENTRY_TIMES[g_menu.entry];
    // Distance still to go in the direction of travel, wrapped so it is never negative. From entry
    // 0 down to entry 1 it starts at 0.4167 - 0.0833 = 0.3334.
    const float left = g_menu.direction > 0 ? Wrap(target - g_menu.time) : Wrap(g_menu.time - target);
    const float step = DVDMENU_CAROUSEL_RATE * dt;
    // A step that reaches or passes the target lands exactly on it, so rounding never builds up
    // and the menu accepts steps again.
    if (!(step < left)) {
        g_menu.time = target;
        g_menu.direction = 0;
        return;
    }
    g_menu.time = Wrap(g_menu.time + static_cast<float>(g_menu.direction) * step);
}

void DVDMenu_Select(MENU_CONTROLLER* controller)
{
    const int32_t entry = g_menu.entry;
    if (!DVDMenu_IsEntryAvailable(entry)) return;
    // Stopping all sounds must precede the select cue, or the cue would be cut off too.
    AudioEvent_StopAll();
    Menu_PlaySound(kSelectCue);
    DvdReel_Destroy(g_menu.reel);
    if (kEntries[entry].stopsMusic) MenuMusic_SetContext(kMusicNone);
    // DVDMenu_SetUp reads this when the menu is activated again, returning to the entry that was
    // opened.
    g_menu.remembered = entry;
    if (kEntries[entry].screen != nullptr) {
        Menu_Push(controller, kEntries[entry].screen);
        return;
    }
    PlayerOfTheGame_Start();
    GameDirector_PostEvent(DVDMENU_EVENT_PLAYER_OF_THE_GAME);
}

void DVDMenu_Back(MENU_CONTROLLER* controller)
{
    StopCommentary();
    HighlightReel_StopCurrent();
    g_menu.remembered = g_menu.entry;
    // The menu is popped from the controller that set it up, while the back press is marked as
    // handled on the controller that received it.
    MENU_CONTROLLER* owner = g_menu.controller != nullptr ? g_menu.controller : controller;
    Menu_Pop(owner);
    if (controller != nullptr) controller->backHandled = 1;
    AudioEvent_StopAll();
    Menu_PlaySound(kBackCue);
}

// ---- The player of the game ----

const POTG_STATE* PlayerOfTheGame_GetState() { return &g_potg; }

void PlayerOfTheGame_Reset()
{
    DvdReel_Destroy(g_potg.reel);
    g_potg = POTG_STATE{};
}

// The top performer is looked up once and kept until the reset. A null result is not kept, so the
// next call asks again.
PLAYER_RECORD* PlayerOfTheGame_GetPlayer()
{
    if (!g_potg.found) {
        g_potg.player = Stats_GetTopPerformer();
        g_potg.found = g_potg.player != nullptr ? 1 : 0;
    }
    return g_potg.player;
}

int32_t PlayerOfTheGame_GetClipCount() { return g_potg.reel != nullptr ? g_potg.reel->clipCount : 0; }

int32_t PlayerOfTheGame_IsIntroPlaying() { return g_potg.stage == POTG_INTRO ? 1 : 0; }

void PlayerOfTheGame_SetDone() { g_potg.done = 1; }

namespace {

// The stack check keeps the segment's page from being pushed twice.
void OpenSegment()
{
    MENU_CONTROLLER* main = Main_GetMenuSystem();
    g_potg.stage = POTG_REEL;
    if (main != nullptr && !Menu_IsOnStack(main, &DVDMenu_PlayerOfTheGame)) Menu_Push(main, &DVDMenu_PlayerOfTheGame);
}

// Pops only when the segment's page is on top, so a screen lying over it is never removed by
// mistake.
void CloseSegment()
{
    MENU_CONTROLLER* main = Main_GetMenuSystem();
    if (main != nullptr && Menu_GetTop(main) == &DVDMenu_PlayerOfTheGame) Menu_Pop(main);
}

}  // namespace

// While the game runs and the segment is not open, the reel opens at once. Otherwise the intro
// plays first and PlayerOfTheGame_Update opens the reel after it; a segment already in any stage
// ignores the call.
void PlayerOfTheGame_Start()
{
    MENU_CONTROLLER* main = Main_GetMenuSystem();
    const bool open = main != nullptr && Menu_IsOnStack(main, &DVDMenu_PlayerOfTheGame);
    if (!GameRuns() || open) {
        if (g_potg.stage != POTG_IDLE) return;
        SetUpOverlays();
        ResourceRef_Play(&g_intro);
        g_potg.stage = POTG_INTRO;
        return;
    }
    OpenSegment();
}

int32_t PlayerOfTheGame_IsOpen()
{
    MENU_CONTROLLER* main = Main_GetMenuSystem();
    return main != nullptr && Menu_IsOnStack(main, &DVDMenu_PlayerOfTheGame) ? 1 : 0;
}

int32_t PlayerOfTheGame_IsBusy() { return g_potg.stage != POTG_IDLE ? 1 : 0; }

void PlayerOfTheGame_OpenAfterGame()
{
    // Only over the game still loaded: without it no menu ticks the intro, and the end of the
    // game would wait on a busy segment that never runs.
    if (!GameRuns() || PlayerOfTheGame_IsOpen() || PlayerOfTheGame_IsBusy()) return;
    OpenSegment();
}

// Handles only the two overlay stages. The reel stage belongs to PlayerOfTheGame_Frame, which runs
// on the segment's own screen.
void PlayerOfTheGame_Update(float)
{
    switch (g_potg.stage) {
    case POTG_INTRO:
        if (OverlayOver(&g_intro)) OpenSegment();
        break;
    case POTG_OUTRO:
        if (OverlayOver(&g_outro)) {
            CloseSegment();
            AudioEvent_StopAll();
            g_potg.stage = POTG_IDLE;
        }
        break;
    default: break;
    }
}

namespace {

// Failures do not close the page from here: they set the done flag, and the next
// PlayerOfTheGame_Frame ends the segment along its usual path.
void SegmentOpen(MENU_CONTROLLER* controller)
{
    g_potg.done = 0;
    g_menu.playerOfTheGame = 1;
    g_potg.elapsed = 0.0f;
    PLAYER_RECORD* player = PlayerOfTheGame_GetPlayer();
    if (player == nullptr || DvdHighlights_Select(nullptr, player, DVDMENU_KIND_PLAYER, kReelClipsMax) <= 0) {
        g_potg.done = 1;  // nothing to show: the segment ends at once
        return;
    }
    PLAYER_OF_THE_GAME_REEL* reel = DvdReel_Create<PLAYER_OF_THE_GAME_REEL>(controller);
    if (reel == nullptr) {
        g_potg.done = 1;
        return;
    }
    g_potg.reel = reel;
    DvdHighlights_AddToReel(reel);
    HighlightReel_Play(reel);
}

void SegmentExit(MENU_CONTROLLER*)
{
    DvdReel_Destroy(g_potg.reel);
    g_potg.reel = nullptr;
    g_potg.elapsed = 0.0f;
    // Going idle here covers every way the page is removed, so PlayerOfTheGame_Start can run
    // again.
    g_potg.stage = POTG_IDLE;
    g_menu.playerOfTheGame = 0;
}

// Acts only while the segment's reel is the current one, leaving the commentary alone if another
// reel has taken over.
void SegmentLeave(MENU_CONTROLLER*)
{
    if (g_potg.reel != nullptr && HighlightReel_GetCurrent() == g_potg.reel) {
        StopCommentary();
        DvdReel_Destroy(g_potg.reel);
    }
}

void SegmentDraw(MENU_CONTROLLER*)
{
    if (g_potg.reel != nullptr && HighlightReel_GetCurrent() == g_potg.reel) HighlightReel_DrawCurrent();
}

// The first press during playback stops the reel; a press when it is not playing sets the done
// flag, which PlayerOfTheGame_Frame turns into the outro or the close.
void SegmentSkip(MENU_CONTROLLER* controller)
{
    controller->backHandled = 1;
    HIGHLIGHT_REEL* reel = g_potg.reel;
    if (reel != nullptr && reel->state == HIGHLIGHT_REEL_PLAYING) {
        reel->Stop(1);
        StopCommentary();
    } else {
        g_potg.done = 1;
    }
}

}  // namespace

void PlayerOfTheGame_Frame(MENU_CONTROLLER* controller)
{
    const float dt = Menu_GetFrameTime(controller);
    g_potg.elapsed += dt;
    GameDirector_Update(dt);
    // The reel's wipes and the outro play on the overlays, which only this screen runs now.
    Overlay_UpdateAll(controller, OVERLAY_UNLIMITED);
    Commentary_Update(dt);
    HighlightReel_UpdateCurrent(dt);
    HIGHLIGHT_REEL* current = HighlightReel_GetCurrent();
    if (g_potg.reel != nullptr && current != g_potg.reel) {
        // Another reel took over: the segment waits for it to finish.
        if (current != nullptr) {
            // When the other reel is closing, the segment ends with it. In either case the rest of
            // the step is skipped, so a done flag has to wait.
            if (current->state == HIGHLIGHT_REEL_CLOSING) {
                g_potg.stage = POTG_IDLE;
                CloseSegment();
            }
            return;
        }
        // No reel is current any more, so the pointer is dropped; a null reel counts as shown
        // below.
        g_potg.reel = nullptr;
    }
    if (!g_potg.done) {
        HIGHLIGHT_REEL* reel = g_potg.reel;
        // Enough has been shown once the reel reaches its fourth clip, or its last if it has
        // fewer: with 10 clips that is index 3, with 2 clips index 1. A reel that is missing or
        // not playing also counts.
        const bool shown = reel == nullptr || reel->state != HIGHLIGHT_REEL_PLAYING ||
                           reel->clipIndex >= std::min(reel->clipCount, kSegmentClipsShown) - 1 || reel->loopCount >= kSegmentLoops;
        if (!Commentary_IsSpeaking() && shown && g_potg.elapsed >= kSegmentMinimum) {
            DvdReel_Destroy(reel);
            // Read again after the stop, because the reel's destructor may have cleared the
            // pointer. If a reel is still current, the flag stays unset and the next frame tries
            // again.
            if (g_potg.reel == nullptr || HighlightReel_GetCurrent() == nullptr) g_potg.done = 1;
        }
    }
    // The stage test lets the outro start only once, as the done flag stays set while it plays.
    if (g_potg.done && g_potg.stage != POTG_OUTRO) {
        StopCommentary();
        if (GameRuns()) {
            g_potg.stage = POTG_IDLE;
            CloseSegment();
            return;
        }
        SetUpOverlays();
        ResourceRef_Play(&g_outro);
        g_potg.stage = POTG_OUTRO;
    }
    // Popping the page runs SegmentExit, which puts the stage back to idle. A missing outro closes
    // the segment in the same frame.
    if (g_potg.stage == POTG_OUTRO && OverlayOver(&g_outro)) CloseSegment();
}

// ---- Menu records ----

namespace {

// The position in this array is the entry number; the text table, the pointer nodes and
// PointerOver all depend on it.
constexpr NAME_HASH kEntryElements[DVDMENU_ENTRIES] = {Hash_NarrowConst("dvd_entry0"), Hash_NarrowConst("dvd_entry1"),
                                                       Hash_NarrowConst("dvd_entry2"), Hash_NarrowConst("dvd_entry3")};
constexpr NAME_HASH kEntryField = Hash_NarrowConst("ENTRY");
const LAYOUT_NODE_REF kPointerNodes[DVDMENU_ENTRIES] = {
    {kEntryElements[0], kEntryField}, {kEntryElements[1], kEntryField}, {kEntryElements[2], kEntryField}, {kEntryElements[3], kEntryField}};

void EntryText(void* arguments)
{
    LAYOUT_TEXT_CONTEXT* c = static_cast<LAYOUT_TEXT_CONTEXT*>(arguments);
    if (c->text == nullptr) return;
    const int32_t entry = static_cast<int32_t>(c->user.word);
    // The old handle is released before it is overwritten. Text ids are two apart, so entry 3 uses
    // the first id plus 6.
    TextHandle_Release(c->text);
    *c->text = TEXT_HANDLE(DVDTEXT_ENTRY_FIRST + 2u * static_cast<uint32_t>(entry));
    if (c->style != nullptr && !DVDMenu_IsEntryAvailable(entry)) c->style->colour = DVDMENU_DIMMED;
}

// The last value of each row is the entry number that EntryText reads back as its user word; the
// row of zeros ends the table.
const LAYOUT_TEXT_ENTRY kTexts[] = {{kEntryElements[0], kEntryField, EntryText, 0}, {kEntryElements[1], kEntryField, EntryText, 1},
                                    {kEntryElements[2], kEntryField, EntryText, 2}, {kEntryElements[3], kEntryField, EntryText, 3},
                                    {0, 0, nullptr, 0}};
// Puts the reel's captured picture on the screen's material, and leaves the material as it is when
// no capture is pending.
void ScreenMaterial(void* arguments)
{
    const LAYOUT_NODE_CONTEXT* c = static_cast<LAYOUT_NODE_CONTEXT*>(arguments);
    if (c->object != nullptr && Capture_IsPending())
        Material_BindTexture(static_cast<MATERIAL*>(c->object), Capture_GetTexture(), CAPTURE_SAMPLER_HASH);
}
const LAYOUT_OBJECT_ENTRY kObjects[] = {{Hash_NarrowConst("dvd_screen"), u"screen_mat", ScreenMaterial, 0}, {0, nullptr, nullptr, 0}};
const LAYOUT_CALLBACK_TABLE kCallbacks = {kTexts, nullptr, kObjects, nullptr, nullptr, nullptr, nullptr, nullptr};

void MarkNodes(MENU_CONTROLLER* menu)
{
    if (LAYOUT_INSTANCE* layout = Menu_GetLayout(menu)) Layout_MarkNodes(layout, kPointerNodes, DVDMENU_ENTRIES);
}

void Previous(MENU_CONTROLLER*) { DVDMenu_Step(-1); }
void Next(MENU_CONTROLLER*) { DVDMenu_Step(1); }

// Hovering an element outside the four entries changes nothing, and DVDMenu_PointAt ignores the
// entry already chosen.
void PointerOver(MENU_CONTROLLER* menu)
{
    if (menu->hovered.element == nullptr) return;
    const NAME_HASH element = static_cast<const LAYOUT_ELEMENT*>(menu->hovered.element)->name;
    for (int32_t e = 0; e < DVDMENU_ENTRIES; ++e)
        if (element == kEntryElements[e]) DVDMenu_PointAt(e);
}

// A click acts as confirm on the entry the pointer last chose, so it follows the same path as the
// button.
void Click(MENU_CONTROLLER* menu) { Menu_SendEvent(menu, 0, MENU_EVENT_CONFIRM); }

// The reel draws before the page, which shows its capture on the screen's material.
void DrawReel(MENU_CONTROLLER*)
{
    if (g_menu.reel != nullptr && HighlightReel_GetCurrent() == g_menu.reel) HighlightReel_DrawCurrent();
}

void ResetCrowd(MENU_CONTROLLER*) { CrowdAnim_ResetAll(); }

const MENU_ACTION kEnter[] = {MenuAction_Call(ResetCrowd), MenuAction_End()};
const MENU_ACTION kExit[] = {MenuAction_Call(DVDMenu_Exit), MenuAction_End()};
const MENU_ACTION kActivate[] = {MenuAction_Call(DVDMenu_SetUp), MenuAction_End()};
const MENU_ACTION kReady[] = {MenuAction_Call(MarkNodes), MenuAction_End()};
const MENU_ACTION kLeave[] = {MenuAction_Call(DVDMenu_Leave), MenuAction_End()};
const MENU_ACTION kFrame[] = {MenuAction_Call(DVDMenu_Frame), MenuAction_End()};
const MENU_ACTION kSelect[] = {MenuAction_Call(DVDMenu_Select), MenuAction_End()};
const MENU_ACTION kUp[] = {MenuAction_Call(Previous), MenuAction_End()};
const MENU_ACTION kDown[] = {MenuAction_Call(Next), MenuAction_End()};
const MENU_ACTION kOver[] = {MenuAction_Call(PointerOver), MenuAction_End()};
const MENU_ACTION kClick[] = {MenuAction_Call(Click), MenuAction_End()};
const MENU_ACTION kDraw[] = {MenuAction_Call(DrawReel), MenuAction_End()};
// The reel is drawn on the before-draw event here, because the page itself shows the capture; the
// segment below draws its reel on the ordinary draw event.
const MENU_EVENT_PAIR kEvents[] = {
    {MENU_EVENT_ENTER, kEnter},     {MENU_EVENT_EXIT, kExit},         {MENU_EVENT_ACTIVATE, kActivate},
    {MENU_EVENT_READY, kReady},
    {MENU_EVENT_LEAVE, kLeave},     {MENU_EVENT_FRAME, kFrame},       {MENU_EVENT_CONFIRM, kSelect},
    {MENU_EVENT_UP, kUp},           {MENU_EVENT_DOWN, kDown},         {MENU_EVENT_POINTER_OVER, kOver},
    {MENU_EVENT_POINTER_CLICK, kClick}, {MENU_EVENT_BEFORE_DRAW, kDraw}, {0, nullptr},
};

const MENU_ACTION kSegmentOpen[] = {MenuAction_Call(SegmentOpen), MenuAction_End()};
const MENU_ACTION kSegmentExit[] = {MenuAction_Call(SegmentExit), MenuAction_End()};
const MENU_ACTION kSegmentLeave[] = {MenuAction_Call(SegmentLeave), MenuAction_End()};
const MENU_ACTION kSegmentFrame[] = {MenuAction_Call(PlayerOfTheGame_Frame), MenuAction_End()};
const MENU_ACTION kSegmentSkip[] = {MenuAction_Call(SegmentSkip), MenuAction_End()};
const MENU_ACTION kSegmentDraw[] = {MenuAction_Call(SegmentDraw), MenuAction_End()};
// Back, select, confirm and click all lead to SegmentSkip, so any of them can cut the segment
// short.
const MENU_EVENT_PAIR kSegmentEvents[] = {
    {MENU_EVENT_ENTER, kSegmentOpen}, {MENU_EVENT_EXIT, kSegmentExit},  {MENU_EVENT_LEAVE, kSegmentLeave},
    {MENU_EVENT_FRAME, kSegmentFrame}, {MENU_EVENT_DRAW, kSegmentDraw}, {MENU_EVENT_BACK, kSegmentSkip}, {MENU_EVENT_SELECT, kSegmentSkip},
    {MENU_EVENT_CONFIRM, kSegmentSkip}, {MENU_EVENT_POINTER_CLICK, kSegmentSkip}, {0, nullptr},
};

}  // namespace

const MENU_DEFINITION DVDMenu = Menu_StandardPage(u"DVDMenu", kEvents, u"dvd_menu", 0, &kCallbacks);
const MENU_DEFINITION DVDMenu_PlayerOfTheGame =
    Menu_StandardPage(u"DVDMenu_PlayerOfTheGame", kSegmentEvents, u"quorvel_player_of_the_game", MENU_DEF_BACK | MENU_DEF_SELECT);

namespace {

// Filled as soon as the module is in the program; the start-up fills it again in its order.
const bool kPostGameQuery = (DVDMenu_InstallQueries(), true);

}  // namespace
