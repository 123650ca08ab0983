// The credits: the credits resource and its handler, and the roll that shows its lines as
// pages fading in, holding and fading out on a black screen.
#pragma once

#include <cstdint>

#include "zqresource/resource.h"

constexpr NAME_HASH CREDITS_RESOURCE_TYPE = 0x3B62ECD8u;

enum : int32_t {
    CREDITS_KIND_TITLE = 1,
    CREDITS_KIND_PAIR = 2,
    CREDITS_KIND_SUBTITLE = 3,
    CREDITS_KIND_PAIR2 = 4,
    CREDITS_KIND_BLANK = 5,
    CREDITS_KIND_BREAK = 6,

    CREDITS_IDLE = 0,
    CREDITS_START = 1,
    CREDITS_FADE_IN = 2,
    CREDITS_HOLD = 3,
    CREDITS_FADE_OUT = 4,
    CREDITS_DONE = 5,

    CREDITS_DRAWN_CAPACITY = 128,
};

struct CREDITS_LINE {
    int32_t kind;
    uint32_t first;   // title, sub-title or heading
    uint32_t second;  // the name of a pair
};

struct CREDITS_DATA {
    int32_t count;
    CREDITS_LINE lines[1];  // count of them
};

class CREDITSRESOURCE_HANDLER : public ZQRESOURCEHANDLER {
public:
    CREDITSRESOURCE_HANDLER() : ZQRESOURCEHANDLER(CREDITS_RESOURCE_TYPE) {}
    // 1 when the resource has its data block and the block holds every line its count names.
    int32_t Load(RESOURCE_RECORD* record, RESOURCE_DIRECTORY* directory) override;
};

// One text the last draw laid out (what tests read instead of pixels).
struct CREDITS_DRAWN {
    uint32_t textId;
    uint32_t fontId;
    float x, y;
    int32_t alignment;  // of the text object: 0 left, 1 right, 2 centre
    uint32_t colour;
};

struct CREDITS_ROLL {
    int32_t state;
    const CREDITS_DATA* data;
    uint32_t titleFont, headingFont, nameFont, subtitleFont, secondNameFont;
    float timer;
    float alpha;
    int32_t pageFirst;
    int32_t pageEnd;  // the line after the page's last
    int32_t drawnCount;
    CREDITS_DRAWN drawn[CREDITS_DRAWN_CAPACITY];
};

// 1 when the block holds the count and every line.
int32_t Credits_Check(const uint8_t* block, uint32_t size);
void Credits_RegisterHandler();
void Credits_UnregisterHandler();
CREDITSRESOURCE_HANDLER* Credits_GetHandler();

const CREDITS_ROLL* Credits_GetRoll();
void Credits_Start();
// The roll over data the caller holds (already checked).
void Credits_StartWith(const CREDITS_DATA* data);
void Credits_Stop();
void Credits_Update(float frameTime);
float Credits_Step(float time);
void Credits_NextPage();
int32_t Credits_IsDone();
void Credits_Draw();
