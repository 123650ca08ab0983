// The editor's two screens: the run screen that opens and ends an editing run, and the playback
// screen whose edit modes are the timeline, the trim, the palette and the save.
#include "common/code/menus/highlightcreate/highlightcreatemenu.h"
#include "common/code/menus/memorycardscreens.h"

#include <cstring>

#include "common/code/gamemodes/gamesettings.h"
#include "common/code/menus/highlightcreate/highlightcreate_local.h"
#include "common/code/menus/highlightcreate/reel.h"
#include "common/code/menus/highlightcreate/reelplay.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menudefinition.h"
#include "common/code/menus/menuinput.h"
#include "common/code/menus/menupage.h"
#include "common/code/menus/quicknav.h"
#include "common/code/menus/titlepage.h"
#include "common/code/replay/replaybuffer.h"
#include "common/code/replay/replayrecorder.h"
#include "common/code/shell/jukebox.h"
#include "common/code/shell/loading.h"
#include "common/code/shell/profile.h"
#include "common/code/standins/menus.h"
#include "common/code/standins/menuscreens.h"
#include "core/wstr.h"
#include "host/os/os.h"
#include "hpl/code/menus/slideonnav.h"

namespace {

constexpr uint32_t kTextSourceRefused = 0x5B1C7A30u;
constexpr uint32_t kTextSaving = 0x5B1C7A31u;
constexpr uint32_t kTextOnlyOwner = 0x5B1C7A32u;
constexpr uint32_t kTextOneClip = 0x5B1C7A33u;
constexpr uint32_t kTextDeleteClip = 0x5B1C7A34u;
constexpr uint32_t kTextLittleSpace = 0x5B1C7A35u;
constexpr uint32_t kTextCaptureFailed = 0x5B1C7A36u;
constexpr const char16_t* kDefaultTitle = u"My Highlight Reel";
constexpr const char16_t* kDefaultAuthor = u"Player";

REEL_RECORD& Reel() { return *HighlightCreate_GetRecord(); }
HIGHLIGHTCREATE_STATE& S() { return *HighlightCreate_State(); }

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
    if (!Replay_CheckBlock(source, REPLAY_MEMORY_SIZE, &why)) {
        Os_DebugOutput("source replay refused: ");
        Os_DebugOutput(why);
        Os_DebugOutput("\n");
        return 0;
    }
    uint32_t w[6];
    std::memcpy(w, source, sizeof w);
    const uint32_t size = REPLAY_BLOCK_HEADER_SIZE + w[3] + w[5];
    if (size != HighlightCreate_GetHeaderSize()) return 0;
    Reel().headerSize = size;
    std::memcpy(header, source, size);
    Replay_UnpackBlock(reinterpret_cast<REPLAY_BLOCK*>(source), 0);
    return 1;
}

// A loaded reel has no source replay: the first clip, with the header part in front of it, is one.
void RebuildSourceFromFirstClip()
{
    uint8_t* source = HighlightCreate_GetSourceReplay();
    const REEL_CLIP& first = Reel().clips[0];
    const uint32_t header = HighlightCreate_GetHeaderSize();
    if (source == nullptr || first.track == nullptr || header + first.size > REEL_SOURCE_SIZE) return;
    std::memcpy(source, HighlightCreate_GetReplayHeader(), header);
    std::memcpy(source + header, first.track, first.size);
    Replay_UnpackBlock(reinterpret_cast<REPLAY_BLOCK*>(source), 0);
}

void StartPlayback(MENU_CONTROLLER* controller)
{
    if (controller != nullptr) Menu_Push(controller, &HighlightCreate_PlaybackMenu);
}

void SetTexts(MENU_CONTROLLER*)
{
    Str_CopyBounded(Reel().titleText, kDefaultTitle, REEL_TEXT_CHARS);
    PROFILE_SLOT* owner = GameSettings_GetActiveProfile();
    Str_CopyBounded(Reel().authorText, owner != nullptr && owner->name[0] != 0 ? owner->name : kDefaultAuthor, REEL_TEXT_CHARS);
    PointTexts();
}

void OnSaveCameraFlags(MENU_CONTROLLER* c) { HighlightCreate_SaveCameraFlags(c); }
void OnOpen(MENU_CONTROLLER* c) { HighlightCreate_Open(c); }
void OnExit(MENU_CONTROLLER* c) { HighlightCreate_Exit(c); }
void OnRequirementFailed(MENU_CONTROLLER* c) { OnlineMenu_RequirementFailed(c); }
void OnEntered(MENU_CONTROLLER* c) { HighlightCreate_EnteredPlayback(c); }
void OnBack(MENU_CONTROLLER* c) { HighlightCreate_Back(c); }

const MENU_ACTION kSaveCameraFlags[] = {MenuAction_Call(OnSaveCameraFlags), MenuAction_End()};
const MENU_ACTION kOpen[] = {MenuAction_Call(OnOpen), MenuAction_End()};
const MENU_ACTION kExit[] = {MenuAction_Call(OnExit), MenuAction_End()};
const MENU_ACTION kRequirementFailed[] = {MenuAction_Call(OnRequirementFailed), MenuAction_End()};
const MENU_ACTION kEntered[] = {MenuAction_Call(OnEntered), MenuAction_End()};
const MENU_ACTION kBack[] = {MenuAction_Call(OnBack), MenuAction_End()};
const MENU_ACTION kFrame[] = {MenuAction_Call(HighlightCreate_Frame), MenuAction_End()};
const MENU_ACTION kUp[] = {MenuAction_Call(HighlightCreate_Up), MenuAction_End()};
const MENU_ACTION kDown[] = {MenuAction_Call(HighlightCreate_Down), MenuAction_End()};
const MENU_ACTION kLeft[] = {MenuAction_Call(HighlightCreate_Left), MenuAction_End()};
const MENU_ACTION kRight[] = {MenuAction_Call(HighlightCreate_Right), MenuAction_End()};

const MENU_EVENT_PAIR kRunEvents[] = {{MENU_EVENT_ENTER, kSaveCameraFlags},
                                      {MENU_EVENT_EXIT, kExit},
                                      {MENU_EVENT_READY, kOpen},
                                      {MENU_EVENT_REQUIREMENTS_FAILED, kRequirementFailed},
                                      {0, nullptr}};
const MENU_EVENT_PAIR kPlaybackEvents[] = {{MENU_EVENT_ENTER, kSaveCameraFlags},
                                           {MENU_EVENT_ACTIVATE, kEntered},
                                           {MENU_EVENT_FRAME, kFrame},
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

const MENU_DEFINITION HighlightCreate_PlaybackMenu = {
    nullptr, u"HighlightCreate_PlaybackMenu", kPlaybackEvents, Menu_StandardHandler, 0, nullptr, 1, nullptr, nullptr,
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, u"highlight_reel_editor", nullptr, nullptr, 0, 0, 0x8, 0,
};

int32_t HighlightCreate_IsEditorOnStack(MENU_CONTROLLER* controller)
{
    if (controller == nullptr) return 0;
    if (controller->popup != nullptr) return 1;
    for (int32_t i = 0; i <= controller->depth && i < MENU_LEVEL_COUNT; ++i)
        if (controller->stack[i].definition == &HighlightCreate_PlaybackMenu) return 1;
    return 0;
}

void HighlightCreate_SaveCameraFlags(MENU_CONTROLLER*)
{
    S().flags &= ~static_cast<uint32_t>(HC_FLAG_CAMERA_FLAGS);
}

void HighlightCreate_Open(MENU_CONTROLLER* controller)
{
    HIGHLIGHTCREATE_STATE& s = S();
    if (s.editorState == HC_STATE_RUNNING) return;
    if (s.editorState == HC_STATE_OFF) {
        const uint32_t loaded = s.flags & HC_FLAG_LOADED;
        HighlightCreate_Reset();
        s.flags |= loaded;
        std::memset(&Reel(), 0, sizeof(REEL_RECORD));
        if (!loaded) HighlightCreate_ClearViewOnly();
        SlideOnNav_SetExitMode(8);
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
    if (s.editorState != HC_STATE_READY) {
        PointTexts();
        return;
    }
    s.owner = controller;
    if ((s.flags & HC_FLAG_LOADED) == 0 && !TakeSourceHeader()) {
        // A source that is no whole replay: the load screen again, the buffers kept for the next.
        HighlightCreate_Message(kTextSourceRefused);
        s.editorState = HC_STATE_WAITING;
        Menu_Push(controller, &MemoryCard_MenuLoadHighlight);
        return;
    }
    Loading_WaitIdle(Loading_GetManager());
    s.editorState = HC_STATE_RUNNING;
    s.ownerPad = controller != nullptr ? controller->pad : -1;
    PointTexts();
    StartPlayback(controller);
}

void HighlightCreate_Exit(MENU_CONTROLLER*)
{
    SlideOnNav_SetExitMode(0);
    // Nothing plays the replay header copy once the run ends: it goes with the other buffers.
    HighlightCreate_State()->editorState = HC_STATE_OFF;
    HighlightCreate_FreeBuffers();
    ReelSfx_StopAll();
    HighlightCreate_Reset();
    HighlightCreate_ClearViewOnly();
    Jukebox_Resume();
}

void HighlightCreate_QuitToTitle(MENU_CONTROLLER* controller)
{
    if (controller == nullptr) return;
    QuickNav_Close(controller);
    Menu_PopTo(controller, &HighlightCreate_Menu);
    Menu_GotoRoot(controller, &TitlePage_Menu);
    Menu_Push(controller, &SlideOnNav_GameModeMenu_Quit);
    Menu_SetBaseLevel(controller, 1);
}

void HighlightCreate_EnteredPlayback(MENU_CONTROLLER* controller)
{
    HIGHLIGHTCREATE_STATE& s = S();
    const bool first = (s.flags & HC_FLAG_ENTERED) == 0;
    s.flags |= HC_FLAG_ENTERED;
    const bool loaded = (s.flags & HC_FLAG_LOADED) != 0;
    if (s.editMode == HC_MODE_SAVING || loaded) {
        if (loaded) RebuildSourceFromFirstClip();
        for (int32_t i = 0; i < s.clipCount; ++i) ReplayBuffer_Unpack(Reel().clips[i].track);
        HighlightCreate_ReferencesToAddresses();
    }
    if (s.clipCount == 0) {
        REPLAY_BUFFER* source = Reel_GetSourceTrack();
        if (source == nullptr) return;
        s.inPoint = 0.0f;
        s.outPoint = ReplayBuffer_GetDuration(source);
        uint32_t size = 0;
        if (!Reel_CaptureClip(s.clipStart, &size)) {
            HighlightCreate_Message(kTextCaptureFailed);
            return;
        }
        Reel_AddClip(size);
        SetTexts(controller);
    }
    if (first || loaded) {
        s.reelTime = loaded ? -s.introLength : -0.2f * s.introLength;
        s.inPoint = 0.0f;
        REPLAY_BUFFER* source = Reel_GetSourceTrack();
        s.outPoint = source != nullptr ? ReplayBuffer_GetDuration(source) : 0.0f;
        s.flags |= HC_FLAG_FOLLOW;
        s.speed = 1.0f;
        s.playing = HighlightCreate_IsViewOnly();
        s.cameraZoom = 600.0f;
        s.helpText = 15;
        s.cameraType = REEL_DEFAULT_CAMERA;
        s.cameraSide = 1;
    }
    s.flags &= ~static_cast<uint32_t>(HC_FLAG_LOADED);
    if (s.editMode != HC_MODE_TRIM) {
        s.editMode = HC_MODE_TIMELINE;
        s.helpText = 15;
    }
}

void HighlightCreate_Back(MENU_CONTROLLER* controller)
{
    HIGHLIGHTCREATE_STATE& s = S();
    if (s.eventRow < 0 || s.eventRow >= Reel().eventCount) QuickNav_Open(controller, &SlideOnNav_HighlightReel_Menu);
    if (controller != nullptr) controller->backHandled = 1;
}

void HighlightCreate_ShowNoClipsMessage(MENU_CONTROLLER* controller)
{
    if (controller == nullptr || HighlightCreate_GetClipCount() > 0) return;
    TEXT_HANDLE text = 0;
    TextHandle_SetStaticId(&text, HC_TEXT_NO_CLIPS);
    Menu_SetPageText(controller, 8, text);
}

void HighlightCreate_SourceChosen()
{
    HIGHLIGHTCREATE_STATE& s = S();
    if (!TakeSourceHeader()) return;
    REPLAY_BUFFER* source = Reel_GetSourceTrack();
    if (source == nullptr) return;
    s.inPoint = 0.0f;
    if (s.flags & HC_FLAG_TRIM_NEW) {
        s.outPoint = ReplayBuffer_GetDuration(source);
        s.editMode = HC_MODE_TRIM;
        s.helpText = 16;
        return;
    }
    s.outPoint = ReplayBuffer_GetDuration(source);
    uint32_t size = 0;
    if (S().clipCount >= static_cast<int32_t>(REEL_MAX_CLIPS) || !Reel_CaptureClip(s.clipEnd, &size)) {
        HighlightCreate_Message(kTextCaptureFailed);
        return;
    }
    Reel_AddClip(size);
}

int32_t HighlightCreate_PaletteAction(MENU_CONTROLLER* controller, int32_t cell)
{
    HIGHLIGHTCREATE_STATE& s = S();
    const bool owner = controller == nullptr || s.ownerPad < 0 || controller->pad == s.ownerPad;
    switch (cell) {
    case HC_CELL_ADD_CLIP: {
        if (!owner) return HighlightCreate_Message(kTextOnlyOwner), 0;
        if (s.clipCount >= static_cast<int32_t>(REEL_MAX_CLIPS)) return HighlightCreate_Message(HC_TEXT_REEL_FULL), 0;
        const uint32_t used = static_cast<uint32_t>(s.clipEnd - s.clipStart);
        if (REEL_CLIP_AREA_SIZE - used < REEL_UNTRIMMED_FREE) {
            HighlightCreate_Message(kTextLittleSpace);
            s.flags |= HC_FLAG_TRIM_NEW;
        } else {
            s.flags &= ~static_cast<uint32_t>(HC_FLAG_TRIM_NEW);
            s.editMode = HC_MODE_TIMELINE;
        }
        Menu_Push(controller, &MemoryCard_MenuLoadNewHighlight);
        return 1;
    }
    case HC_CELL_DELETE_CLIP:
        if (s.clipCount < 2) return HighlightCreate_Message(kTextOneClip), 0;
        if (s.owner != nullptr && !HighlightCreate_Ask(kTextDeleteClip)) return 0;
        return Reel_DeleteClip();
    case HC_CELL_STICKER: {
        const int32_t i = Reel_AddEvent(s.reelTime, REEL_EVENT_STICKER, ReelWord_Int(0), ReelWord_Float(1.55f), 0);
        if (i < 0) return 0;
        Reel().events[i].vectorA[2] = 1.0f;
        Reel().events[i].vectorA[3] = 1.0f;
        s.eventRow = i;
        s.sliderKind = HC_CELL_STICKER;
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
    case HC_CELL_FINISH:
        if (!owner) return HighlightCreate_Message(kTextOnlyOwner), 0;
        s.editMode = HC_MODE_SAVING;
        HighlightCreate_Message(kTextSaving);
        for (int32_t i = 0; i < s.clipCount; ++i) ReplayBuffer_Pack(Reel().clips[i].track);
        HighlightCreate_ReferencesToOffsets();
        Menu_Push(controller, &MemoryCard_MenuSaveCreatedHighlight);
        return 1;
    default: return 0;
    }
}
