// Overlay scene requests from director scripts: one program-wide request record that the
// director's functions build step by step (subjects of the current event, statistic and text
// rows, titles) and then show, queue or hide through the overlay scenes. The game supplies the
// subject resolvers and the statistic row table.
#pragma once

#include <cstdint>

#include "common/code/overlay2/overlayscene.h"

enum : uint32_t {
    OVERLAY_REQUEST_VALID = 0x1,
    OVERLAY_REQUEST_FRESH = 0x2,
    OVERLAY_REQUEST_ROWS = 0x4,
};

constexpr uint32_t OVERLAY_REQUEST_TEXT_ROW_LABEL = 0x1D748A95u;

// Writes a subject's value of a statistic row into the text.
typedef void (*OVERLAY_STAT_VALUE)(TEXT_HANDLE* text, const OVERLAY_SUBJECT* subject, const uint32_t* arguments);
struct OVERLAY_STAT_ROW {
    uint32_t label;  // a static text id
    OVERLAY_STAT_VALUE value;
    uint32_t arguments[5];
    uint32_t flag;
};
// A subject code's low bits against the director's current event: the subject's value or null.
typedef void* (*OVERLAY_SUBJECT_RESOLVER)(uint32_t code);

struct OVERLAY_REQUEST_GAME {
    OVERLAY_SUBJECT_RESOLVER player, team, rosterTeam;
    const OVERLAY_STAT_ROW* rows;
    int32_t rowCount;
};
void OverlayRequest_SetGame(const OVERLAY_REQUEST_GAME* game);

OVERLAY_SCENE* OverlayRequest_Get();
uint32_t OverlayRequest_GetFlags();

// ---- Director functions ----
void OverlayRequest_Begin();
void OverlayRequest_SetSlot(uint32_t slot);
void OverlayRequest_SetDesc(uint32_t index);
void OverlayRequest_SetLifetime(float seconds);
void OverlayRequest_AddSubject(uint32_t code);
void OverlayRequest_AddStatRow(uint32_t statistic, uint32_t alignment);
void OverlayRequest_AddTextRow(const char16_t* text, uint32_t alignment);
void OverlayRequest_SetRowLabelByName(const char16_t* name);
void OverlayRequest_SetTitleByName(const char16_t* name);
void OverlayRequest_SetSubtitleByName(const char16_t* name);
void OverlayRequest_SetThirdText(const char16_t* text);
void OverlayRequest_SetBoxText(const char16_t* text);
void OverlayRequest_Show();
void OverlayRequest_Queue();
void OverlayRequest_ShowQueued(uint32_t slot);
void OverlayRequest_Hide(uint32_t slot);
int32_t OverlayRequest_IsSlotFree(uint32_t slot);
int32_t OverlayRequest_AnyActive();
int32_t OverlayRequest_AnyLasting();
int32_t OverlayRequest_Always();

// A name's localised text through a name table (the literal name when the table lacks it).
enum : int32_t { OVERLAY_NAMES_ROW_LABELS = 0, OVERLAY_NAMES_TITLES = 1, OVERLAY_NAMES_SUBTITLES = 2 };
TEXT_HANDLE OverlayRequest_NameText(int32_t table, const char16_t* name);
