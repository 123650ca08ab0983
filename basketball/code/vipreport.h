// VIP scouting reports: up to eight lines chosen at random from a catalogue of line builders,
// each of which tests the selected VIP's tendencies and picks a phrase that fits them.
#pragma once

#include <cstdint>

#include "common/code/txt/texthandle.h"

struct PROFILE_SLOT;
struct VIP_BLOCK;

enum : int32_t {
    VIP_REPORT_LINES = 8,
    VIP_LINE_BUILDERS = 18,
    VIP_PHRASE_LISTS = 61,
    VIP_PHRASES = 220,
};

enum : uint32_t {
    VIP_TEXT_NONE = 0xB0C6F3F7u,
    VIP_TEXT_FEW_GAMES = 0xBBFDC691u,
    VIP_TEXT_NO_PHRASE = 0x553E2B69u,
};

struct VIP_PHRASE {
    uint32_t textId;  // 0 ends a list
    int32_t argumentKind;  // 0 none; 1-3 stat texts 91-93; 4 name of stat 51; 5-7 stat texts 48-50; 8 stat text 73
};

struct VIP_LINE_CONTEXT {
    int32_t kind;
    int32_t level;
    int32_t n;
    PROFILE_SLOT* owner;
    VIP_BLOCK* block;
};

void Vip_BuildReport(int32_t kind);
// The menu callbacks of the two report kinds.
void Vip_BuildReportKind0();
void Vip_BuildReportKind1();
int32_t Vip_GetReportLineCount();
TEXT_HANDLE Vip_GetReportLine(int32_t n);
int32_t Vip_CountLineBuilders(int32_t kind, int32_t level);
int32_t Vip_PickLineBuilder(int32_t kind, int32_t n, int32_t level);
TEXT_HANDLE Vip_BuildLine(const VIP_LINE_CONTEXT* context);
TEXT_HANDLE Vip_PickPhrase(const VIP_PHRASE* list);
// Phrase list i (0-60), zero-terminated.
const VIP_PHRASE* Vip_GetPhraseList(int32_t i);
