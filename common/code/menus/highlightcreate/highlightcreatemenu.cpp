// The editor's two screens: the run screen that opens and ends an editing run, and the playback
// screen whose edit modes are the timeline, the trim, the palette and the save.
#include "common/code/menus/online/onlinemenu.h"
#include "common/code/menus/highlightcreate/highlightcreatemenu.h"
#include "common/code/shell/gamequeries.h"
#include "common/code/menus/memorycardscreens.h"

#include <cstring>

#include "common/code/display/capturesurface.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/menus/highlightcreate/highlightcreate_local.h"
#include "common/code/menus/highlightcreate/highlightcreatedraw.h"
#include "common/code/menus/highlightcreate/highlightcreatelayout.h"
#include "common/code/menus/highlightcreate/reel.h"
#include "common/code/menus/highlightcreate/reelplay.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menudefinition.h"
#include "common/code/menus/menuinput.h"
#include "common/code/menus/menulist.h"
#include "common/code/menus/menupage.h"
#include "common/code/menus/quicknav.h"
#include "common/code/menus/titlepage.h"
#include "common/code/replay/highlightexport.h"
#include "common/code/replay/replaybuffer.h"
#include "common/code/replay/replayrecorder.h"
#include "common/code/shell/capture.h"
#include "common/code/shell/jukebox.h"
#include "common/code/shell/loading.h"
#include "common/code/shell/profile.h"
#include "core/gameheap.h"
#include "core/heapmutex.h"
#include "core/wstr.h"
#include "common/code/camera/camera.h"
#include "gfx/view.h"
#include "host/os/os.h"

namespace {

constexpr const char16_t* kDefaultTitle = u"My Highlight Reel";
constexpr const char16_t* kDefaultAuthor = u"Player";

REEL_RECORD& Reel() { return *HighlightCreate_GetRecord(); }
HIGHLIGHTCREATE_STATE& S() { return *HighlightCreate_State(); }

// The record's title and author are pointers into its own text buffers, so they have to be set
// again after the record is cleared, as HighlightCreate_Open does with its memset.
void PointTexts()
{
    Reel().title = Reel().titleText;
    Reel().author = Reel().authorText;
}

// The stored source replay's header part taken as the reel's replay header copy, and the source
// made playable. 0 when the source is no whole replay of the size the copy was taken for.
int32_t TakeSourceHeader()
{
    uint8_t* source = HighlightCreate_GetSourceReplay();
    uint8_t* header = HighlightCreate_GetReplayHeader();
    if (source == nullptr || header == nullptr) return 0;
    const char* why = nullptr;
    // The whole block is checked before any of its size words are used, since the copy length
    // below is computed from them.
    if (!Replay_CheckBlock(source, REPLAY_MEMORY_SIZE, &why)) {
        Os_DebugOutput("source replay refused: ");
        Os_DebugOutput(why);
        Os_DebugOutput("\n");
        return 0;
    }
    uint32_t w[6];
    std::memcpy(w, source, sizeof w);
    // Words 3 and 5 of the block header are the settings and roster sizes, the same two that
    // PreparePlayRecord reads back. With a settings part of 100 bytes and a roster of 40, the
    // header part is REPLAY_BLOCK_HEADER_SIZE + 140.
    const uint32_t size = REPLAY_BLOCK_HEADER_SIZE + w[3] + w[5];
    // The header copy's size is already fixed, so a source with a header part of another size is
    // refused here, before the memcpy could write a different length into it.
    if (size != HighlightCreate_GetHeaderSize()) return 0;
    Reel().headerSize = size;
    std::memcpy(header, source, size);
    // Unpacked last, so the header copy is taken from the stored form. From here on the source is
    // in its playable form.
    Replay_UnpackBlock(reinterpret_cast<REPLAY_BLOCK*>(source), 0);
    return 1;
}

// A clip with the header part in front of it is a whole replay again: a loaded reel's source (it
// has none of its own) and the source a clip is trimmed from.
void RebuildSourceFromClip(int32_t clip, bool packed)
{
    uint8_t* source = HighlightCreate_GetSourceReplay();
    // An index outside the clip slots leaves the source as it was. The caller gets no result and
    // has to look at the source track itself.
    if (clip < 0 || clip >= static_cast<int32_t>(REEL_CLIP_SLOTS)) return;
    const REEL_CLIP& c = Reel().clips[clip];
    const uint32_t header = HighlightCreate_GetHeaderSize();
    // The header part and the clip must fit the source buffer together. The check comes before the
    // pack, so a refused clip is not left in its stored form.
    if (source == nullptr || c.track == nullptr || header + c.size > REEL_SOURCE_SIZE) return;
    if (!packed) ReplayBuffer_Pack(c.track);  // the stored form is what a source replay holds
    std::memcpy(source, HighlightCreate_GetReplayHeader(), header);
    std::memcpy(source + header, c.track, c.size);
    // The clip is still part of the reel being edited, so it goes back to its playable form. A
    // clip passed in as packed stays packed, and its caller unpacks it later.
    if (!packed) ReplayBuffer_Unpack(c.track);
    Replay_UnpackBlock(reinterpret_cast<REPLAY_BLOCK*>(source), 0);
}

// The header copy's settings and roster parts (in place) over the track the playback starts on:
// the reel's first clip, or a new reel's source. Null when the copy is no header of its size.
REPLAY_BLOCK* PreparePlayRecord()
{
    const uint8_t* header = HighlightCreate_GetReplayHeader();
    const uint32_t size = HighlightCreate_GetHeaderSize();
    if (header == nullptr || size < REPLAY_BLOCK_HEADER_SIZE) return nullptr;
    uint32_t w[6];
    std::memcpy(w, header, sizeof w);
    // The sum is made in 64 bits so that damaged sizes cannot wrap round to a match. With w[3] =
    // 0xFFFFFFFF and w[5] = 1, a 32-bit sum would come back to REPLAY_BLOCK_HEADER_SIZE alone and
    // pass for a header of just that size.
    if (static_cast<uint64_t>(REPLAY_BLOCK_HEADER_SIZE) + w[3] + w[5] != size) return nullptr;
    REPLAY_BUFFER* track = nullptr;
    uint32_t trackSize = 0;
    // Clip 0 is used when the reel has clips. A new reel has none until
    // HighlightCreate_EnteredPlayback captures one, so its source track stands in.
    if (S().clipCount > 0) {
        track = Reel().clips[0].track;
        trackSize = Reel().clips[0].size;
    } else if (const uint8_t* source = HighlightCreate_GetSourceReplay()) {
        track = Reel_GetSourceTrack();
        trackSize = reinterpret_cast<const REPLAY_BLOCK*>(source)->bufferSize;
    }
    if (track == nullptr) return nullptr;
    // The record lives in the editor's state and not on the stack, because the started replay is
    // lent it and goes on using it after this call returns.
    REPLAY_BLOCK& r = S().playRecord;
    r = REPLAY_BLOCK{};
    r.totalSize = size + trackSize;
    r.settingsSize = w[3];
    // Settings and roster are not copied. Both pointers lead into the header copy, which therefore
    // has to stay allocated and unmoved for as long as the record is played.
    r.settings = const_cast<uint8_t*>(header) + REPLAY_BLOCK_HEADER_SIZE;
    r.teamsSize = w[5];
    r.teams = w[5] > 0 ? r.settings + w[3] : nullptr;
    r.bufferArea = r.bufferArea2 = reinterpret_cast<uint8_t*>(track);
    r.bufferSize = trackSize;
    r.buffer = track;
    return &r;
}

// The playback screen opens over the saved-replay start, lent the reel's replay: the replay's game
// is loaded under the editor, and unloaded when the screen is left, which hands back to the run
// screen with everything the editor holds as it was.
void StartPlayback(MENU_CONTROLLER* controller)
{
    if (controller == nullptr) return;
    // A successful start is given the playback menu to open, so nothing is pushed here in that
    // case. A null record or a refused start falls through to the plain push below.
    if (REPLAY_BLOCK* record = PreparePlayRecord();
        record != nullptr &&
        Replay_StartSavedReplay(controller, record, Main_GetGameHeap(), &HighlightCreate_PlaybackMenu, 0, REPLAY_SAVED_LENT))
        return;
    // Without a replay to play the editor still edits, over no game.
    Menu_Push(controller, &HighlightCreate_PlaybackMenu);
}

void SetTexts(MENU_CONTROLLER*)
{
    // Run only when a new reel has got its first clip, so the texts of a loaded reel are kept. The
    // author is the active profile's name, or the default when there is no profile or its name is
    // empty.
    Str_CopyBounded(Reel().titleText, kDefaultTitle, REEL_TEXT_CHARS);
    PROFILE_SLOT* owner = GameSettings_GetActiveProfile();
    Str_CopyBounded(Reel().authorText, owner != nullptr && owner->name[0] != 0 ? owner->name : kDefaultAuthor, REEL_TEXT_CHARS);
    PointTexts();
}

void OnSaveCameraFlags(MENU_CONTROLLER* c) { HighlightCreate_SaveCameraFlags(c); }
void OnOpen(MENU_CONTROLLER* c) { HighlightCreate_Open(c); }
void OnExit(MENU_CONTROLLER* c) { HighlightCreate_Exit(c); }
void OnRequirementFailed(MENU_CONTROLLER* c) { OnlineMenu_OnRequirementFailed(c); }
void OnEntered(MENU_CONTROLLER* c) { HighlightCreate_EnteredPlayback(c); }
void OnBack(MENU_CONTROLLER* c) { HighlightCreate_Back(c); }

const MENU_ACTION kSaveCameraFlags[] = {MenuAction_Call(OnSaveCameraFlags), MenuAction_End()};
const MENU_ACTION kOpen[] = {MenuAction_Call(OnOpen), MenuAction_End()};
const MENU_ACTION kExit[] = {MenuAction_Call(OnExit), MenuAction_End()};
const MENU_ACTION kRequirementFailed[] = {MenuAction_Call(OnRequirementFailed), MenuAction_End()};
const MENU_ACTION kEntered[] = {MenuAction_Call(OnEntered), MenuAction_End()};
const MENU_ACTION kBack[] = {MenuAction_Call(OnBack), MenuAction_End()};
const MENU_ACTION kFrame[] = {MenuAction_Call(HighlightCreate_Frame), MenuAction_End()};
// The draw functions take no controller, so these two wrappers give them the signature a menu
// action calls.
void OnDraw(MENU_CONTROLLER*) { HighlightCreate_Draw(); }
void OnDraw2D(MENU_CONTROLLER*) { HighlightCreate_Draw2D(); }
const MENU_ACTION kDraw[] = {MenuAction_Call(OnDraw), MenuAction_End()};
const MENU_ACTION kDraw2D[] = {MenuAction_Call(OnDraw2D), MenuAction_End()};
const MENU_ACTION kUp[] = {MenuAction_Call(HighlightCreate_Up), MenuAction_End()};
const MENU_ACTION kDown[] = {MenuAction_Call(HighlightCreate_Down), MenuAction_End()};
const MENU_ACTION kLeft[] = {MenuAction_Call(HighlightCreate_Left), MenuAction_End()};
const MENU_ACTION kRight[] = {MenuAction_Call(HighlightCreate_Right), MenuAction_End()};

// The list the palette actions open: one text column over the rows the action's kind gives.
uint32_t ListRows() { return HighlightCreate_ListRowCount(); }
// A row's id is its index, so the text and choose bindings, which are passed the row id, receive
// the plain row number.
uint32_t ListRowId(uint32_t row) { return row; }
TEXT_HANDLE ListText(uint32_t row) { return HighlightCreate_ListRowText(row); }
// A choice is dropped with 0 when the list is no longer valid, so a late press cannot select a row
// that is gone.
uint32_t ListChoose(uint32_t row)
{
    if (!HighlightCreate_ListIsValid()) return 0;
    HighlightCreate_ListSelect(row);
    return 1;
}
const LIST_BINDING kListText = {ListFn(&ListText), ListArgs(1, LIST_ARG_ROW_ID), {}};
const LIST_COLUMN kListColumn = {ListFormat(LIST_KIND_CUSTOM, 0, 0),
                                 &kListText,
                                 nullptr,
                                 nullptr,
                                 nullptr,
                                 HighlightCreate_ListRowWidth,
                                 HighlightCreate_ListRowHeight,
                                 HighlightCreate_ListDrawRow,
                                 nullptr,
                                 0,
                                 0.0f,
                                 nullptr,
                                 nullptr,
                                 nullptr};
// The column, column set and placement arrays carry no count. Each ends with a null entry, which
// has to stay last when one is added.
const LIST_COLUMN* const kListColumns[] = {&kListColumn, nullptr};
const LIST_BINDING kListRows = {ListFn(&ListRows), ListArgs(0), {}};
const LIST_BINDING kListId = {ListFn(&ListRowId), ListArgs(1, LIST_ARG_ROW), {}};
const LIST_BINDING kListChoose = {ListFn(&ListChoose), ListArgs(1, LIST_ARG_ROW_ID), {}};
const LIST_COLUMN_SET kListSet = {nullptr, nullptr, &kListRows, &kListId, 0, &kListChoose, nullptr, nullptr, nullptr, 0,
                                  kListColumns};
const LIST_COLUMN_SET* const kListSets[] = {&kListSet, nullptr};
const LIST_DESCRIPTOR kList = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                               LIST_DESC_ROW_CURSOR | LIST_DESC_VBAR, 0, nullptr, nullptr, nullptr, nullptr, nullptr,
                               nullptr, nullptr, nullptr, kListSets};
const LIST_PLACEMENT kListPlacement[] = {{&kList, 100.0f, 420.0f, 85.0f, 285.0f}, {nullptr, 0, 0, 0, 0}};

// The list page's handling, with the list out of sight until a palette action opens it.
void PlaybackHandler(MENU_CONTROLLER* c, int32_t event)
{
    // The shared list handler sees the event first, and hiding follows. When the screen becomes
    // active again in list mode, the list is left showing.
    Menu_ListMenuHandler(c, event);
    if (event == MENU_EVENT_ACTIVATE && S().editMode != HC_MODE_LIST) HighlightCreate_HideList();
}

// An editing run is bounded by this table: ready opens or continues it and exit tears it down. The
// zero entry ends the table.
const MENU_EVENT_PAIR kRunEvents[] = {{MENU_EVENT_ENTER, kSaveCameraFlags},
                                      {MENU_EVENT_EXIT, kExit},
                                      {MENU_EVENT_READY, kOpen},
                                      {MENU_EVENT_REQUIREMENTS_FAILED, kRequirementFailed},
                                      {0, nullptr}};
const MENU_EVENT_PAIR kPlaybackEvents[] = {{MENU_EVENT_ENTER, kSaveCameraFlags},
                                           {MENU_EVENT_ACTIVATE, kEntered},
                                           {MENU_EVENT_FRAME, kFrame},
                                           {MENU_EVENT_BEFORE_DRAW, kDraw},
                                           {MENU_EVENT_AFTER_DRAW, kDraw2D},
                                           {MENU_EVENT_BACK, kBack},
                                           {MENU_EVENT_UP, kUp},
                                           {MENU_EVENT_DOWN, kDown},
                                           {MENU_EVENT_LEFT, kLeft},
                                           {MENU_EVENT_RIGHT, kRight},
                                           {MENU_EVENT_REQUIREMENTS_FAILED, kRequirementFailed},
                                           {0, nullptr}};

}  // namespace

const MENU_DEFINITION HighlightCreate_Menu = {
    nullptr, u"HighlightCreate_Menu", kRunEvents, Menu_StandardHandler, 0, nullptr, 1, nullptr, nullptr, nullptr,
    nullptr, nullptr, nullptr, nullptr, nullptr, u"highlightcreate_welcome", nullptr, nullptr, 0, 0, 0x8, 0,
};

// The list is placed on this screen from the start, and PlaybackHandler keeps it hidden. The
// definition's address also serves as the screen's identity in HighlightCreate_IsEditorOnStack.
const MENU_DEFINITION HighlightCreate_PlaybackMenu = {
    nullptr, u"HighlightCreate_PlaybackMenu", kPlaybackEvents, PlaybackHandler, 0, nullptr, 1, nullptr, nullptr,
    nullptr, nullptr, nullptr, nullptr, nullptr, kListPlacement, HC_LAYOUT_MAIN, &HighlightCreate_LayoutCallbacks, nullptr, 0, 0, 0x8, 0,
};

int32_t HighlightCreate_IsEditorOnStack(MENU_CONTROLLER* controller)
{
    if (controller == nullptr) return 0;
    // With a popup up the answer is 1 whatever the stack holds.
    if (controller->popup != nullptr) return 1;
    // The depth is the index of the top level, so it is included: depth 2 looks at levels 0, 1 and
    // 2. The second test keeps the index inside the stack array.
    for (int32_t i = 0; i <= controller->depth && i < MENU_LEVEL_COUNT; ++i)
        if (controller->stack[i].definition == &HighlightCreate_PlaybackMenu) return 1;
    return 0;
}

void HighlightCreate_SaveCameraFlags(MENU_CONTROLLER*)
{
    // Runs when either screen is entered and does no more than drop the HC_FLAG_CAMERA_FLAGS bit.
    S().flags &= ~static_cast<uint32_t>(HC_FLAG_CAMERA_FLAGS);
}

void HighlightCreate_Open(MENU_CONTROLLER* controller)
{
    HIGHLIGHTCREATE_STATE& s = S();
    // The ready event can come again during a run, for instance when a screen above is closed. A
    // run in progress must not be reset or started over.
    if (s.editorState == HC_STATE_RUNNING) return;
    if (s.editorState == HC_STATE_OFF) {
        // The loaded flag is set before the run opens and tells it which way to start, so it is
        // carried over the reset and put back.
        const uint32_t loaded = s.flags & HC_FLAG_LOADED;
        HighlightCreate_Reset();
        s.flags |= loaded;
        std::memset(&Reel(), 0, sizeof(REEL_RECORD));
        if (!loaded) HighlightCreate_ClearViewOnly();
        HighlightCreate_SetExitMode(8);
        // A loaded reel already has its clips and can go on at once in this same call. A new one
        // has to wait for a source replay, so the load screen is pushed and this function does its
        // second half on a later ready event.
        if (loaded) {
            s.editorState = HC_STATE_READY;
        } else {
            s.owner = controller;
            s.editorState = HC_STATE_WAITING;
            s.editMode = HC_MODE_TIMELINE;
            s.helpText = 15;
            Menu_Push(controller, &MemoryCard_MenuLoadHighlight);
        }
    }
    // Still waiting for a source: only the text pointers, cleared with the record above, are set
    // again. The state has to be HC_STATE_READY before a call gets past this point.
    if (s.editorState != HC_STATE_READY) {
        PointTexts();
        return;
    }
    s.owner = controller;
    // A loaded reel skips the check because it has no source yet; HighlightCreate_EnteredPlayback
    // builds one from its first clip.
    if ((s.flags & HC_FLAG_LOADED) == 0 && !TakeSourceHeader()) {
        // A source that is no whole replay: the load screen again, the buffers kept for the next.
        HighlightCreate_Message(HC_TEXT_SOURCE_REFUSED);
        // Back to waiting, so that the next ready event without a new source stops at the state
        // test above instead of trying the refused one again.
        s.editorState = HC_STATE_WAITING;
        Menu_Push(controller, &MemoryCard_MenuLoadHighlight);
        return;
    }
    // The playback screen's layouts live in the editor's archive: a game loaded with the editor
    // open brought it already (a second request is dropped), else it comes now.
    HighlightCreate_LoadSceneArchive();
    // The load has to finish before the scene is set up and the playback screen opens, since both
    // use what the archive holds.
    Loading_WaitIdle(Loading_GetManager());
    // The scene set-up again, now that the archive (and with it the intro's title card) is in.
    HighlightCreate_InitScene();
    // Marked as running before the playback screen is opened, so a ready event that follows finds
    // the run started and returns at the top.
    s.editorState = HC_STATE_RUNNING;
    // The pad that opened the run owns it. With no controller the value is -1, which
    // HighlightCreate_PaletteAction takes as no restriction.
    s.ownerPad = controller != nullptr ? controller->pad : -1;
    PointTexts();
    StartPlayback(controller);
}

void HighlightCreate_Exit(MENU_CONTROLLER*)
{
    HighlightCreate_SetExitMode(0);
    // Nothing plays the replay header copy once the run ends: it goes with the other buffers.
    HighlightCreate_State()->editorState = HC_STATE_OFF;
    HighlightCreate_FreeBuffers();
    ReelSfx_StopAll();
    HighlightCreate_UnloadSceneArchive();
    HighlightCreate_Reset();
    HighlightCreate_ClearViewOnly();
    // The capture is begun by HighlightCreate_EnteredPlayback, but a run left at the load screen,
    // before playback was entered, comes through here as well.
    Capture_End();
    Jukebox_Resume();
}

void HighlightCreate_QuitToTitle(MENU_CONTROLLER* controller)
{
    if (controller == nullptr) return;
    QuickNav_Close(controller);
    // The stack is unwound to the run screen first and only then replaced by the title page, so
    // the playback screen is left before the screen it was opened from.
    Menu_PopTo(controller, &HighlightCreate_Menu);
    Menu_GotoRoot(controller, &TitlePage_Menu);
    if (const MENU_DEFINITION* quit = HighlightCreate_GetLeagueSlots()->quitMenu) Menu_Push(controller, quit);
    Menu_SetBaseLevel(controller, 1);
}

void HighlightCreate_EnteredPlayback(MENU_CONTROLLER* controller)
{
    HIGHLIGHTCREATE_STATE& s = S();
    // This runs on each activation of the screen, also when a load or save screen above it closes.
    // The flag separates the first time, which sets up the view, from the returns.
    const bool first = (s.flags & HC_FLAG_ENTERED) == 0;
    s.flags |= HC_FLAG_ENTERED;
    // A name of the callback table the archive's layouts lack is reported once.
    if (first && controller != nullptr && Menu_GetLayout(controller) != nullptr) HighlightCreate_CheckLayout(Menu_GetLayout(controller));
    if (const DISPLAY_CAPTURE_SURFACE* surface = Display_GetCaptureSurface()) {
        s.screenWidth = surface->width;
        s.screenHeight = surface->height;
    }
    const bool loaded = (s.flags & HC_FLAG_LOADED) != 0;
    // In both cases the clips are in stored form with references as offsets: a loaded reel arrives
    // that way, and HC_CELL_FINISH packs the reel before the save screen opens.
    if (s.editMode == HC_MODE_SAVING || loaded) {
        // Before the loop, while clip 0 is still packed, because the source is copied from the
        // stored form.
        if (loaded) RebuildSourceFromClip(0, true);
        for (int32_t i = 0; i < s.clipCount; ++i) ReplayBuffer_Unpack(Reel().clips[i].track);
        // After the clips are unpacked; the save path makes the opposite steps, packing first and
        // then turning the references into offsets.
        HighlightCreate_ReferencesToAddresses();
    }
    // A new reel starts with its whole source as the first clip: the in and out points span the
    // full duration, and the capture writes to the start of the clip area.
    if (s.clipCount == 0) {
        REPLAY_BUFFER* source = Reel_GetSourceTrack();
        if (source == nullptr) return;
        s.inPoint = 0.0f;
        s.outPoint = ReplayBuffer_GetDuration(source);
        uint32_t size = 0;
        if (!Reel_CaptureClip(s.clipStart, &size)) {
            HighlightCreate_Message(HC_TEXT_CAPTURE_FAILED);
            return;
        }
        Reel_AddClip(size);
        SetTexts(controller);
    }
    if (first || loaded) {
        // Reel time starts below zero, ahead of the first clip. With an introLength of 5.0 a
        // loaded reel starts at -5.0 and so runs the full length, while a new one starts at -1.0.
        s.reelTime = loaded ? -s.introLength : -0.2f * s.introLength;
        s.inPoint = 0.0f;
        REPLAY_BUFFER* source = Reel_GetSourceTrack();
        s.outPoint = source != nullptr ? ReplayBuffer_GetDuration(source) : 0.0f;
        s.flags |= HC_FLAG_FOLLOW;
        s.speed = 1.0f;
        // A view-only reel starts playing by itself; one being edited starts stopped.
        s.playing = HighlightCreate_IsViewOnly();
        s.cameraZoom = 600.0f;
        s.helpText = 15;
        s.cameraType = REEL_DEFAULT_CAMERA;
        s.cameraSide = 1;
        // The main pass draws the picture into a screen capture that the panel's screen shows.
        if (!Capture_IsPending()) Capture_Begin(nullptr, 0);
        // When a capture picture exists, its size replaces the surface size taken above, as the
        // panel shows that picture.
        if (const TEXTURE_RECORD* picture = Capture_GetTexture()) {
            s.screenWidth = static_cast<int32_t>(picture->width);
            s.screenHeight = static_cast<int32_t>(picture->height);
        }
    }
    // Cleared only after the steps above have read it. If it stayed set, the next activation would
    // unpack clips that are already unpacked and rewind the reel.
    s.flags &= ~static_cast<uint32_t>(HC_FLAG_LOADED);
    // HighlightCreate_SourceChosen may have set the trim mode while the load screen was on top, so
    // it must survive the return. Other modes, saving included, go back to the timeline.
    if (s.editMode != HC_MODE_TRIM) {
        s.editMode = HC_MODE_TIMELINE;
        s.helpText = 15;
    }
}

void HighlightCreate_DrawReplayScene()
{
    REPLAY_BUFFER* track = HighlightCreate_GetPlayingTrack();
    // Without a loaded game there is nothing to pose, which is the case when StartPlayback had to
    // open the editor over no game.
    if (!GameQuery_IsLoaded() || track == nullptr) return;
    const HIGHLIGHTCREATE_LEAGUE_SLOTS* league = HighlightCreate_GetLeagueSlots();
    if (league->countDrawnFrame != nullptr) league->countDrawnFrame();
    // The current view is kept and put back at the end, so that what is drawn after the replay
    // does not inherit the replay camera.
    CAMERA_VIEW saved;
    View_GetCurrent(&saved);
    if (league->applyView != nullptr) league->applyView(Camera_GetView());
    // The playback's own step delivered the events it crossed: the draw only poses.
    ReplayBuffer_Advance(track, 0.0f);
    if (league->drawReplay != nullptr) league->drawReplay(track);
    View_Apply(&saved);
}

void HighlightCreate_Back(MENU_CONTROLLER* controller)
{
    HIGHLIGHTCREATE_STATE& s = S();
    // In a list, a slider or a placement the back button cancels that step (its frame does) and
    // must not open the bar over it as well.
    const bool stepOpen = s.editMode == HC_MODE_LIST || s.editMode == HC_MODE_SLIDER || s.editMode == HC_MODE_STICKER ||
                          s.editMode == HC_MODE_CAMERA || (s.flags & HC_FLAG_MARKING) != 0;
    // A valid event row means an event is still being edited, which also keeps the bar shut. With
    // three events, rows 0 to 2 block it, while -1 or 3 lets it open.
    if (!stepOpen && (s.eventRow < 0 || s.eventRow >= Reel().eventCount))
        HighlightCreate_OpenBar(controller);
    // Set whether or not the bar was opened, so a back press that cancels a step counts as handled
    // too.
    if (controller != nullptr) controller->backHandled = 1;
}

void HighlightCreate_OpenBar(MENU_CONTROLLER* controller)
{
    // The bar the editor was chosen from, at the column and row it was chosen on (as back on a
    // bar screen brings it), else the front end's own bar; the editor's exit mode makes a choice
    // there ask before the editing run is left.
    if (controller == nullptr || QuickNav_RestoreHistory(controller)) return;
    // Reached only when there was no history to restore. The callback is optional, and without one
    // the press has no effect.
    if (QUICKNAV_BAR_NAVIGATION.callback != nullptr) QUICKNAV_BAR_NAVIGATION.callback(controller);
}

void HighlightCreate_ShowNoClipsMessage(MENU_CONTROLLER* controller)
{
    if (controller == nullptr || HighlightCreate_GetClipCount() > 0) return;
    TEXT_HANDLE text = 0;
    TextHandle_SetStaticId(&text, HC_TEXT_NO_CLIPS);
    Menu_SetPageText(controller, 8, text);
}

namespace {

// A new clip comes from the reel's own game: the source's header goes into the check copy and
// must describe the game the reel's header copy does.
bool SourceOfTheReelsGame()
{
    const uint8_t* source = HighlightCreate_GetSourceReplay();
    uint8_t* check = HighlightCreate_GetReplayHeaderCheck();
    const uint32_t size = Reel().headerSize;
    // The size must be known and equal to that of the header copy, as it sets how much is copied
    // into the check buffer. A failure counts as another game.
    if (source == nullptr || check == nullptr || size == 0 || size != HighlightCreate_GetHeaderSize()) return false;
    std::memcpy(check, source, size);
    return HighlightCreate_ReplayHeadersMatch() != 0;
}

}  // namespace

void HighlightCreate_SourceChosen()
{
    HIGHLIGHTCREATE_STATE& s = S();
    // Tested before TakeSourceHeader, which overwrites the header copy this comparison relies on.
    // The first source of a reel has nothing to match and sets the game for the later ones.
    if (s.clipCount > 0 && !SourceOfTheReelsGame()) {
        HighlightCreate_Message(HC_TEXT_OTHER_GAME);
        return;
    }
    if (!TakeSourceHeader()) return;
    REPLAY_BUFFER* source = Reel_GetSourceTrack();
    if (source == nullptr) return;
    s.inPoint = 0.0f;
    // Set by HC_CELL_ADD_CLIP when space is short: nothing is captured yet, and the user first
    // trims the source to the part wanted.
    if (s.flags & HC_FLAG_TRIM_NEW) {
        s.outPoint = ReplayBuffer_GetDuration(source);
        s.editMode = HC_MODE_TRIM;
        s.helpText = 16;
        ReelPlay_StartSteeringController();
        return;
    }
    s.outPoint = ReplayBuffer_GetDuration(source);
    uint32_t size = 0;
    // The whole source is captured behind the last clip. A full reel and a failed capture give the
    // same message, and in both cases no clip is added.
    if (S().clipCount >= static_cast<int32_t>(REEL_MAX_CLIPS) || !Reel_CaptureClip(s.clipEnd, &size)) {
        HighlightCreate_Message(HC_TEXT_CAPTURE_FAILED);
        return;
    }
    Reel_AddClip(size);
}

uint32_t HighlightCreate_FlashColour(int32_t choice)
{
    // Choices count from 1: 3 gives HC_FLASH_COLOURS[2], and a value outside 1 to 4, such as 0 or
    // 5, gives the first colour.
    return choice >= 1 && choice <= 4 ? HC_FLASH_COLOURS[choice - 1] : HC_FLASH_COLOURS[0];
}

// Returns 1 when the action was carried out or its next step has begun, and 0 when it was refused,
// cancelled or could not add its event. Several cells add the event first and then let a list or
// slider change it through eventRow.
int32_t HighlightCreate_PaletteAction(MENU_CONTROLLER* controller, int32_t cell)
{
    HIGHLIGHTCREATE_STATE& s = S();
    // A missing controller or an unset owner pad counts as the owner. Only adding a clip and
    // finishing ask for it; the other cells work from any pad.
    const bool owner = controller == nullptr || s.ownerPad < 0 || controller->pad == s.ownerPad;
    switch (cell) {
    case HC_CELL_ADD_CLIP: {
        if (!owner) return HighlightCreate_Message(HC_TEXT_ONLY_OWNER), 0;
        if (s.clipCount >= static_cast<int32_t>(REEL_MAX_CLIPS)) return HighlightCreate_Message(HC_TEXT_REEL_FULL), 0;
        const uint32_t used = static_cast<uint32_t>(s.clipEnd - s.clipStart);
        // The subtraction is unsigned and relies on the used part not exceeding the area. If the
        // area were 100, 80 were used and 30 had to be free, the 20 left would send the new clip
        // through the trim.
        if (REEL_CLIP_AREA_SIZE - used < REEL_UNTRIMMED_FREE) {
            HighlightCreate_Message(HC_TEXT_LITTLE_SPACE);
            s.flags |= HC_FLAG_TRIM_NEW;
        } else {
            s.flags &= ~static_cast<uint32_t>(HC_FLAG_TRIM_NEW);
            s.editMode = HC_MODE_TIMELINE;
        }
        Menu_Push(controller, &MemoryCard_MenuLoadNewHighlight);
        return 1;
    }
    case HC_CELL_DELETE_CLIP:
        // The last clip cannot be deleted, so a reel that has clips keeps at least one.
        if (s.clipCount < 2) return HighlightCreate_Message(HC_TEXT_ONE_CLIP), 0;
        // Without an owning controller there is nobody to ask, and the deletion goes ahead.
        if (s.owner != nullptr && !HighlightCreate_Ask(HC_TEXT_DELETE_CLIP)) return 0;
        return Reel_DeleteClip();
    case HC_CELL_TRIM: {
        const float start = Reel_ClipStart(s.currentClip), end = Reel_ClipEnd(s.currentClip);
        // Segment markers lie at reel times that a trim would shift, so a clip holding one is
        // refused. Both ends count: for a clip from 10 to 20, a marker at exactly 20 blocks the
        // trim.
        for (int32_t i = 0; i < Reel().eventCount; ++i) {
            const REEL_EVENT& e = Reel().events[i];
            const bool marker = e.kind == REEL_EVENT_SEGMENT_START || e.kind == REEL_EVENT_SEGMENT_END;
            if (marker && e.time >= start && e.time <= end) return HighlightCreate_Message(HC_TEXT_HAS_SEGMENTS), 0;
        }
        // Clips are in playable form while editing, hence false: the clip is packed for the copy
        // and unpacked again.
        RebuildSourceFromClip(s.currentClip, false);
        REPLAY_BUFFER* source = Reel_GetSourceTrack();
        if (source == nullptr) return 0;
        s.inPoint = 0.0f;
        s.outPoint = ReplayBuffer_GetDuration(source);
        // Cleared to show that the trim is of a clip already in the reel and not of a newly loaded
        // source.
        s.flags &= ~static_cast<uint32_t>(HC_FLAG_TRIM_NEW);
        s.editMode = HC_MODE_TRIM;
        s.helpText = 16;
        ReelPlay_StartSteeringController();
        return 1;
    }
    case HC_CELL_STICKER: {
        // The event goes in before a sticker is picked, so the list has an entry to work on;
        // eventRow names it.
        const int32_t i = Reel_AddEvent(s.reelTime, REEL_EVENT_STICKER, ReelWord_Int(0), ReelWord_Float(1.55f), 0);
        if (i < 0) return 0;
        Reel().events[i].vectorA[2] = 1.0f;
        Reel().events[i].vectorA[3] = 1.0f;
        s.eventRow = i;
        s.sliderKind = HC_CELL_STICKER;
        s.helpText = 25;
        HighlightCreate_OpenList();
        return 1;
    }
    case HC_CELL_SOUND: {
        const uint32_t choices[2] = {HC_TEXT_SOUND, HC_TEXT_MUSIC};
        const int32_t chosen = HighlightCreate_Choose(HC_TEXT_SOUND_OR_MUSIC, choices, 2, nullptr);
        if (chosen < 0) return 0;
        // Only after a choice is made, so cancelling the question leaves running sounds alone.
        ReelSfx_StopAll();
        const int32_t kind = chosen == 1 ? REEL_EVENT_MUSIC : REEL_EVENT_SOUND;
        const int32_t i = Reel_AddEvent(s.reelTime, kind, ReelWord_Int(0), ReelWord_Int(0), 0);
        if (i < 0) return 0;
        s.eventRow = i;
        s.musicList = chosen == 1 ? 1 : 0;
        s.sliderKind = HC_CELL_SOUND;
        s.helpText = 29;
        HighlightCreate_OpenList();
        return 1;
    }
    case HC_CELL_CAMERA:
        s.flags &= ~static_cast<uint32_t>(HC_FLAG_STEERING);
        // The camera type in use is kept before the list opens. No event is added at this point,
        // hence the event row of -1.
        s.savedCameraType = s.cameraType;
        s.sliderKind = HC_CELL_CAMERA;
        s.eventRow = -1;
        ReelPlay_ApplyCamera();
        HighlightCreate_OpenList();
        return 1;
    case HC_CELL_EVENTS: {
        int32_t here = 0;
        // The times are compared exactly: an event at 2.5 is found at reel time 2.5 but not at
        // 2.51.
        for (int32_t i = 0; i < Reel().eventCount; ++i) here += Reel().events[i].time == s.reelTime ? 1 : 0;
        if (here == 0) {
            if (!Reel_IsInSegment(s.reelTime, 0)) return HighlightCreate_Message(HC_TEXT_NO_EVENT_HERE), 0;
            if (s.owner != nullptr && !HighlightCreate_Ask(HC_TEXT_DELETE_SEGMENT)) return 0;
            // With no event at this time but a segment around it, the cell offers to delete the
            // segment instead. It goes by its start marker, or by its end marker when no start is
            // found.
            const int32_t start = Reel_FindSegmentStart(s.reelTime);
            const int32_t marker = start >= 0 ? start : Reel_FindSegmentEnd(s.reelTime);
            if (marker < 0) return 0;
            Reel_DeleteEvent(marker);
            return 1;
        }
        s.eventsHere = here;
        s.sliderKind = HC_CELL_EVENTS;
        s.eventRow = -1;
        s.helpText = 30;
        HighlightCreate_OpenList();
        return 1;
    }
    case HC_CELL_SEGMENT:
    case HC_CELL_REPEATED:
        HighlightCreate_Message(cell == HC_CELL_SEGMENT ? HC_TEXT_MARK_SEGMENT : HC_TEXT_MARK_REPEATED);
        s.segmentKind = cell == HC_CELL_SEGMENT ? 0 : 1;
        s.flags |= HC_FLAG_MARKING;
        s.flags &= ~static_cast<uint32_t>(HC_FLAG_MARKS_AGAIN);
        // Marks from an earlier attempt are dropped, so the new segment needs both its ends set
        // afresh. While HC_FLAG_MARKING is on, back does not open the bar.
        s.markASource = s.markAReel = s.markBSource = s.markBReel = HC_MARK_UNSET;
        s.helpText = cell == HC_CELL_SEGMENT ? 17 : 20;
        return 1;
    case HC_CELL_WIPE: {
        const int32_t i = Reel_AddEvent(s.reelTime, REEL_EVENT_WIPE, ReelWord_Int(0), ReelWord_Int(-1), 0);
        if (i < 0) return 0;
        s.eventRow = i;
        s.sliderKind = HC_CELL_WIPE;
        s.helpText = 33;
        HighlightCreate_OpenList();
        return 1;
    }
    case HC_CELL_FLASH: {
        s.helpText = 23;
        // The chosen index picks both the name shown here and the entry of HC_FLASH_COLOURS, so
        // the texts and that table must stay in the same order.
        const uint32_t colours[4] = {HC_TEXT_COLOUR_FIRST, HighlightCreate_TextOf(HC_TEXT_COLOUR_FIRST, 1),
                                     HighlightCreate_TextOf(HC_TEXT_COLOUR_FIRST, 2), HighlightCreate_TextOf(HC_TEXT_COLOUR_FIRST, 3)};
        const int32_t chosen = HighlightCreate_Choose(HC_TEXT_FLASH_COLOUR, colours, 4, nullptr);
        if (chosen < 0) {
            s.helpText = 15;
            return 0;
        }
        const int32_t i = Reel_AddEvent(s.reelTime, REEL_EVENT_FLASH,
                                        ReelWord_Int(static_cast<int32_t>(HighlightCreate_FlashColour(chosen + 1))),
                                        ReelWord_Float(1.0f), 0);
        if (i < 0) return 0;
        s.eventRow = i;
        s.sliderKind = HC_CELL_FLASH;
        s.sliderStep = 0;
        s.sliderValue = 1.55f;
        s.editMode = HC_MODE_SLIDER;
        s.helpText = 24;
        return 1;
    }
    case HC_CELL_SPEED: {
        const int32_t i = Reel_AddEvent(s.reelTime, REEL_EVENT_SPEED, ReelWord_Float(s.speed), ReelWord_Float(1.0f), 0);
        if (i < 0) return 0;
        s.eventRow = i;
        s.sliderKind = HC_CELL_SPEED;
        s.sliderStep = 0;
        s.sliderValue = 1.0f;
        s.editMode = HC_MODE_SLIDER;
        s.helpText = 31;
        return 1;
    }
    case HC_CELL_FREEZE: {
        // The event's second word and the slider start from the same 1.55, so the value shown at
        // first is the one already stored.
        const int32_t i = Reel_AddEvent(s.reelTime, REEL_EVENT_PAUSE, ReelWord_Int(0), ReelWord_Float(1.55f), 0);
        if (i < 0) return 0;
        s.eventRow = i;
        s.sliderKind = HC_CELL_FREEZE;
        s.sliderStep = 0;
        s.sliderValue = 1.55f;
        s.editMode = HC_MODE_SLIDER;
        s.helpText = 32;
        return 1;
    }
    case HC_CELL_FINISH: {
        if (!owner) return HighlightCreate_Message(HC_TEXT_ONLY_OWNER), 0;
        const uint32_t choices[2] = {HC_TEXT_SAVE, HC_TEXT_PICTURE};
        // The picture choice is listed second so that it can be cut off by the count when there is
        // no export job.
        const int32_t offered = HighlightExport_Get() != nullptr ? 2 : 1;
        // With no owner the question is skipped and 0, the save, is taken.
        const int32_t chosen = s.owner != nullptr ? HighlightCreate_Choose(HC_TEXT_FINISH, choices, offered, nullptr) : 0;
        if (chosen == 1) {
            if (HIGHLIGHT_EXPORT* job = HighlightExport_Get()) job->mode = HIGHLIGHT_EXPORT_MODE_ONE_FRAME;
            s.editMode = HC_MODE_EXPORT;
            ReelExport_Start();
            return 1;
        }
        if (chosen != 0) return 0;
        // HighlightCreate_EnteredPlayback looks for this mode when the save screen closes and then
        // unpacks the clips again, so it has to be set whenever they are packed here.
        s.editMode = HC_MODE_SAVING;
        HighlightCreate_Message(HC_TEXT_SAVING);
        // The save screen must find the reel in stored form, so the clips are packed and the
        // references made offsets before it is pushed. Nothing may play the clips until they are
        // unpacked.
        for (int32_t i = 0; i < s.clipCount; ++i) ReplayBuffer_Pack(Reel().clips[i].track);
        HighlightCreate_ReferencesToOffsets();
        Menu_Push(controller, &MemoryCard_MenuSaveCreatedHighlight);
        return 1;
    }
    default: return 0;
    }
}
