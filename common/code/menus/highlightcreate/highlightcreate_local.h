// The editor's module state, shared by its own files only.
#pragma once

#include <cstdint>

#include "common/code/menus/highlightcreate/highlightcreate.h"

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
    int32_t soundVoice[3];      // the effect a voice plays, -1 none
    float soundStart[3];        // reel time it started at
    int32_t musicList;          // the sound list shows music sections, not effects
    int32_t listRow;            // the list row last put in force (camera list), -1 none
    int32_t previewSide;        // the side the camera side popup shows, 0 none
    int32_t musicPlaying, musicPaused;  // the music the reel started, so stopping reaches only it
};

// Texts of the editor's messages and questions.
enum : uint32_t {
    HC_TEXT_EVENTS_FULL = 0x5B1C7A10u,
    HC_TEXT_EVENT_THERE = 0x5B1C7A11u,
    HC_TEXT_NO_NESTING = 0x5B1C7A12u,
    HC_TEXT_NO_SEGMENT = 0x5B1C7A13u,
    HC_TEXT_CLIP_TOO_BIG = 0x5B1C7A14u,
    HC_TEXT_REEL_FULL = 0x5B1C7A15u,
    HC_TEXT_QUIT = 0x5B1C7A01u,
    HC_TEXT_SIDE = 0x5B1C7A20u,
    HC_TEXT_SIDE_AWAY = 0x5B1C7A21u,
    HC_TEXT_SIDE_HOME = 0x5B1C7A22u,
    HC_TEXT_SOUND_OR_MUSIC = 0x5B1C7A23u,
    HC_TEXT_SOUND = 0x5B1C7A24u,
    HC_TEXT_MUSIC = 0x5B1C7A25u,
    HC_TEXT_FINISH = 0x5B1C7A26u,
    HC_TEXT_SAVE = 0x5B1C7A27u,
    HC_TEXT_PICTURE = 0x5B1C7A28u,
    HC_TEXT_FLASH_COLOUR = 0x5B1C7A29u,
    HC_TEXT_COLOUR_FIRST = 0x5B1C7A2Au,  // four colours
    HC_TEXT_MARK_SEGMENT = 0x5B1C7A38u,
    HC_TEXT_MARK_REPEATED = 0x5B1C7A39u,
    HC_TEXT_NO_EVENT_HERE = 0x5B1C7A3Au,
    HC_TEXT_DELETE_SEGMENT = 0x5B1C7A3Bu,
    HC_TEXT_PLACE_STICKER = 0x5B1C7A3Cu,
    HC_TEXT_HAS_SEGMENTS = 0x5B1C7A3Du,
    HC_TEXT_END_OF_REEL = 0x5B1C7A3Eu,
    HC_TEXT_WATCH_AGAIN = 0x5B1C7A3Fu,
    HC_TEXT_LEAVE_EVENTS = 0x5B1C7A4Fu,
    HC_TEXT_CAMERA_PLACEMENT = 0x5B1C7A50u,
    HC_TEXT_CAMERA_FIXED = 0x5B1C7A51u,
    HC_TEXT_CAMERA_FOLLOW = 0x5B1C7A52u,
    HC_TEXT_CAMERA_PLACE = 0x5B1C7A53u,
    HC_TEXT_CAMERA_CANCEL = 0x5B1C7A54u,
    HC_TEXT_KIND_FIRST = 0x5B1C7A40u,  // one a kind, 0 to 10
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
