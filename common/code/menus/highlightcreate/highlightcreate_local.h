// The editor's module state, shared by its own files only.
#pragma once

#include <cstdint>

#include "common/code/menus/highlightcreate/highlightcreate.h"
#include "common/code/menus/highlightcreate/highlightcreatelayout.h"
#include "common/code/menus/highlightcreate/highlightcreatetexts.h"
#include "common/code/replay/replayrecorder.h"
#include "common/code/shell/resourceref.h"

struct SND_VOICE;

enum : uint32_t {
    HC_FLAG_MARKING = 0x1,
    HC_FLAG_MARKS_AGAIN = 0x2,
    HC_FLAG_REVERSED = 0x4,
    HC_FLAG_FOLLOW = 0x8,
    HC_FLAG_LOADED = 0x10,
    HC_FLAG_FULL_SCREEN = 0x20,
    HC_FLAG_TRIM_NEW = 0x40,
    HC_FLAG_STEERING = 0x80,
    HC_FLAG_INPUT_LOCKED = 0x100,
    HC_FLAG_ENTERED = 0x200,
    HC_FLAG_LOAD_SCREEN = 0x400,
    HC_FLAG_CAMERA_FLAGS = 0x800,
    HC_FLAG_EXPORT_PAUSED = 0x1000,
    HC_FLAG_FRAME_WAITING = 0x2000,
    HC_FLAG_RESET_MASK = 0x3FFF,
};

enum : int32_t {
    HC_STATE_OFF = 0,
    HC_STATE_WAITING = 1,
    HC_STATE_READY = 2,
    HC_STATE_RUNNING = 3,
};

enum : int32_t {
    HC_MODE_TRIM = 0,
    HC_MODE_TIMELINE = 1,
    HC_MODE_CAMERA = 2,
    HC_MODE_SAVING = 3,
    HC_MODE_EXPORT = 4,
    HC_MODE_STICKER = 5,
    HC_MODE_PALETTE = 6,
    HC_MODE_LIST = 7,
    HC_MODE_SLIDER = 8,
};

constexpr int32_t HC_GAMEPLAY_CAMERAS = 19;
constexpr float HC_MARK_UNSET = -1.0f;

// The free camera's steering record.
struct HC_STEERING {
    float eye[4];
    float target[4];
    intptr_t player;  // followed player's game record, 0 none
    float distance;
    int32_t heading, elevation;  // ANGLE16
    float factor;
};

struct HIGHLIGHTCREATE_STATE {
    int32_t editorState;
    int32_t editMode;
    uint32_t flags;
    MENU_CONTROLLER* owner;
    int32_t ownerPad;
    int32_t helpText;
    int32_t clipCount;
    int32_t currentClip;
    float reelLength;
    float reelTime;
    float clipTime;
    float introLength;
    int32_t playing;
    float speed;
    float freezeLeft;
    uint32_t flashColour;
    float flashLength, flashLeft;
    int32_t sticker;
    float stickerX, stickerY, stickerScale, stickerLength, stickerLeft;
    int32_t cameraType;
    int32_t cameraSide;
    float cameraEye[4];
    float cameraTarget[4];
    float cameraZoom;
    int32_t savedCameraType;
    float inPoint, outPoint;
    float markASource, markAReel, markBSource, markBReel;
    int32_t segmentKind;
    int32_t paletteRow, paletteColumn;
    float paletteTime;
    int32_t eventRow;
    int32_t sliderKind, sliderStep;
    float sliderValue;
    int32_t eventsHere;
    float fullScreen;
    float iconTime;
    float scrubSpeed;  // of the triggers this frame: forwards above 0, backwards below
    int32_t icon;
    float exportFrameStep;
    int32_t screenWidth, screenHeight;  // of the capture surface, taken on entering the playback
    // Buffers: the 12 MiB block (its start is the source replay area), the clip area end and the
    // two replay header copies.
    uint8_t* source;
    uint8_t* clipStart;
    uint8_t* clipEnd;
    uint8_t* header;
    uint8_t* headerCheck;
    uint32_t headerSize;  // of the copies taken
    int32_t cameraEnabled[HC_GAMEPLAY_CAMERAS];
    HC_STEERING steering;
    int32_t wipePlaying;  // the wipe reference is set
    RESOURCE_REF wipe;    // the wipe, played as an overlay
    int32_t soundVoice[3];      // the effect a voice plays, -1 none
    SND_VOICE* sounds[3];       // the sound playing it
    float soundStart[3];        // reel time it started at
    int32_t musicList;          // the sound list shows music sections, not effects
    int32_t listRow;            // the list row last put in force (camera list), -1 none
    int32_t previewSide;        // the side the camera side popup shows, 0 none
    int32_t musicPlaying, musicPaused;  // the music the reel started, so stopping reaches only it
    int32_t musicFading;                // the reel's end is fading that music out
    // The replay the playback screen's game is loaded from: the header copy's parts over the track
    // played first, lent to the saved-replay start while the screen is open.
    REPLAY_BLOCK playRecord;
    HC_CAMERA_SHAPE introCamera;  // the intro card's view; unset (no lens) takes the card's default
};

// The flash colours offered, in popup order.
constexpr uint32_t HC_FLASH_COLOURS[4] = {0xFF000000u, 0xFFC0C0C0u, 0xFF802020u, 0xFF000080u};
uint32_t HighlightCreate_FlashColour(int32_t choice);

HIGHLIGHTCREATE_STATE* HighlightCreate_State();
// The slider's range and step by kind and step.
struct HC_SLIDER_RANGE {
    float minimum, maximum, step;
};
HC_SLIDER_RANGE HighlightCreate_SliderRange(int32_t kind, int32_t step);
// Back to the timeline with no event being edited; the pending event dropped first.
void HighlightCreate_ToTimeline();
void HighlightCreate_DropPendingEvent();

// A choice popup on the owner controller: the chosen value, -1 cancelled or no owner.
struct POPUP_DIALOG;
typedef int32_t (*HC_POPUP_FRAME)(POPUP_DIALOG* popup, float frameTime);
int32_t HighlightCreate_Choose(uint32_t textId, const uint32_t* optionTexts, int32_t count, HC_POPUP_FRAME frame);
// A refusal's message on the owner controller (none without an owner).
void HighlightCreate_Message(uint32_t textId);
int32_t HighlightCreate_Ask(uint32_t textId);
