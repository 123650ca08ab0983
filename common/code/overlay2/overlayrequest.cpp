/*
 * Builds one scene request, g_request, step by step and hands it to the overlay scenes.
 * OverlayRequest_Begin empties the record; subjects must come before rows, because a table line
 * holds a label plus one cell per subject and the first row fixes that length. Show copies the
 * finished request into a slot, while Queue copies it to start unseen until ShowQueued. A subject
 * that cannot be resolved makes the request invalid, and Show then displays nothing. Subject
 * values and statistic rows come from the table passed to OverlayRequest_SetGame.
 */
#include "common/code/overlay2/overlayrequest.h"

#include <cstring>

#include "core/hash.h"
#include "core/lib.h"

namespace {

struct NAME_ENTRY {
    NAME_HASH key;  // 0 ends a table
    uint32_t text;
};

// The names scripts pass for row labels, titles and subtitles, and the localised texts they stand for.
const NAME_ENTRY kRowLabels[] = {
    {Hash_NarrowConst("PTS"), 0x2F0C6A11u},  {Hash_NarrowConst("REB"), 0x2F0C6A13u},
    {Hash_NarrowConst("AST"), 0x2F0C6A15u},  {Hash_NarrowConst("STL"), 0x2F0C6A17u},
    {Hash_NarrowConst("BLK"), 0x2F0C6A19u},  {Hash_NarrowConst("FG %"), 0x2F0C6A1Bu},
    {Hash_NarrowConst("3PT %"), 0x2F0C6A1Du}, {Hash_NarrowConst("FT %"), 0x2F0C6A1Fu},
    {Hash_NarrowConst("TO"), 0x2F0C6A21u},   {Hash_NarrowConst("MIN"), 0x2F0C6A23u},
    {0, 0},
};
const NAME_ENTRY kTitles[] = {
    {Hash_NarrowConst("Player of the Game"), 0x3B51E201u}, {Hash_NarrowConst("Team Leaders"), 0x3B51E203u},
    {Hash_NarrowConst("Head to Head"), 0x3B51E205u},       {Hash_NarrowConst("Box Score"), 0x3B51E207u},
    {Hash_NarrowConst("Starting Lineup"), 0x3B51E209u},    {Hash_NarrowConst("Season Stats"), 0x3B51E20Bu},
    {0, 0},
};
const NAME_ENTRY kSubtitles[] = {
    {Hash_NarrowConst("This Game"), 0x44A7C501u}, {Hash_NarrowConst("This Season"), 0x44A7C503u},
    {Hash_NarrowConst("Last Five"), 0x44A7C505u}, {Hash_NarrowConst("Career"), 0x44A7C507u},
    {0, 0},
};
// Indexed by the OVERLAY_NAMES_* values, so the order must match that enum, and the bound of 3 in
// OverlayRequest_NameText must match the size.
const NAME_ENTRY* const kTables[3] = {kRowLabels, kTitles, kSubtitles};

struct REQUEST_STATE {
    OVERLAY_SCENE request;
    uint32_t flags;
    // Held by pointer and left alone by OverlayRequest_Begin, so the game's table has to outlive
    // the requests built from it.
    const OVERLAY_REQUEST_GAME* game;
};

REQUEST_STATE g_request;

OVERLAY_PANEL* Panel() { return &g_request.request.panel; }

// One more line of the label and a cell per subject; 0 when the table has no room for it.
bool StartRow()
{
    OVERLAY_SCENE& r = g_request.request;
    if (Panel()->kind != OVERLAY_PANEL_TABLE) OverlayPanel_ResetTable(Panel());
    // Cells are stored end to end, so all lines need one length. With 2 subjects it is 3; adding a
    // third subject after the first row would make it 4, and the row is refused.
    const int32_t length = r.subjectCount + 1;
    if (Panel()->lineCount > 0 && Panel()->lineLength != length) {
        ZQ_WARNING("overlay request: subjects added after the first row");
        return false;
    }
    // With 2 subjects 8 lines fill the 24 cells and a ninth would need 27; with 6 subjects 3 lines
    // use 21 and a fourth would need 28.
    if ((Panel()->lineCount + 1) * length > OVERLAY_PANEL_CELLS) {
        ZQ_WARNING("overlay request: more rows than the table holds");
        return false;
    }
    // The line is counted before its cells exist. The caller must now add exactly lineLength
    // cells, or the lines after it start at the wrong index.
    ++r.rowCount;
    ++Panel()->lineCount;
    Panel()->lineLength = length;
    g_request.flags |= OVERLAY_REQUEST_ROWS;
    return true;
}

void AssignLiteral(TEXT_HANDLE* out, const char16_t* text)
{
    TEXT_HANDLE t;
    TextHandle_MakeFromString(&t, text, -1);
    TextHandle_Assign(out, &t, 1);
    TextHandle_Release(&t);
}

}  // namespace

void OverlayRequest_SetGame(const OVERLAY_REQUEST_GAME* game) { g_request.game = game; }
OVERLAY_SCENE* OverlayRequest_Get() { return &g_request.request; }
uint32_t OverlayRequest_GetFlags() { return g_request.flags; }

// A null name gives an empty handle. An unknown table number or a name the table lacks gives the
// name itself as text. The callers here release the returned handle once they have assigned it.
TEXT_HANDLE OverlayRequest_NameText(int32_t table, const char16_t* name)
{
    TEXT_HANDLE out;
    if (name == nullptr) return out;
    if (table >= 0 && table < 3) {
        const NAME_HASH key = Hash_Wide(name);
        for (const NAME_ENTRY* e = kTables[table]; e->key != 0; ++e)
            if (e->key == key) return TEXT_HANDLE(e->text | 1u);
    }
    TextHandle_MakeFromString(&out, name, -1);
    return out;
}

void OverlayRequest_Begin()
{
    // The release has to come first: the reset zeroes the whole record, and the text references in
    // it would be lost.
    OverlayScene_ReleaseRecord(&g_request.request);
    OverlayScene_ResetRecord(&g_request.request);
    // Assigned rather than ORed, so OVERLAY_REQUEST_ROWS from the previous request is dropped as
    // well.
    g_request.flags = OVERLAY_REQUEST_VALID | OVERLAY_REQUEST_FRESH;
}

// The low byte is read as signed: 0x02 is slot 2, and 0xFF becomes -1, which lets
// OverlayScene_Show pick a slot. Without this call the slot is 0.
void OverlayRequest_SetSlot(uint32_t slot) { g_request.request.slot = static_cast<int8_t>(slot & 0xFFu); }
// Descriptor 0 is special: the scene code first offers such a request to the game's chooseDefault
// hook, if there is one.
void OverlayRequest_SetDesc(uint32_t index) { g_request.request.descriptor = static_cast<int32_t>(index & 0xFFu); }
// A request that never gets a lifetime keeps -1, which is replaced by the descriptor's duration
// when it is shown or queued.
void OverlayRequest_SetLifetime(float seconds) { g_request.request.lifetime = seconds; }

void OverlayRequest_AddSubject(uint32_t code)
{
    OVERLAY_SCENE& r = g_request.request;
    code &= 0xFFu;
    // Bit 0x80 wins over 0x40: 0xC3 is a team, 0x43 a roster team and 0x03 a player. The resolver
    // receives the byte with these bits still set.
    const int32_t kind = (code & 0x80u) ? OVERLAY_SUBJECT_TEAM : (code & 0x40u) ? OVERLAY_SUBJECT_ROSTER_TEAM : OVERLAY_SUBJECT_PLAYER;
    void* value = nullptr;
    if (const OVERLAY_REQUEST_GAME* g = g_request.game) {
        const OVERLAY_SUBJECT_RESOLVER resolve = kind == OVERLAY_SUBJECT_TEAM ? g->team : kind == OVERLAY_SUBJECT_ROSTER_TEAM ? g->rosterTeam : g->player;
        if (resolve != nullptr) value = resolve(code);
    }
    if (value == nullptr) {
        // Nothing sets the flag again before the next OverlayRequest_Begin, so one unresolved
        // subject stops the whole request from being shown.
        g_request.flags &= ~OVERLAY_REQUEST_VALID;
        return;
    }
    // A full list drops the subject but, unlike an unresolved one, leaves the request valid.
    if (r.subjectCount >= OVERLAY_SCENE_SUBJECTS) {
        ZQ_WARNING("overlay request: more than six subjects");
        return;
    }
    r.subjects[r.subjectCount++] = OVERLAY_SUBJECT{kind, value};
}

void OverlayRequest_AddStatRow(uint32_t statistic, uint32_t alignment)
{
    statistic &= 0xFFFFu;
    const OVERLAY_REQUEST_GAME* g = g_request.game;
    const OVERLAY_STAT_ROW* row = g != nullptr && g->rows != nullptr && static_cast<int32_t>(statistic) < g->rowCount ? &g->rows[statistic] : nullptr;
    if (row == nullptr) {
        ZQ_WARNING("overlay request: statistic past the row table");
        return;
    }
    if (!StartRow()) return;
    OVERLAY_SCENE& r = g_request.request;
    const int32_t align = static_cast<int32_t>(alignment & 0xFFu);
    OverlayPanel_AddCell(Panel(), 0, align, TEXT_HANDLE(row->label | 1u));
    for (int32_t i = 0; i < r.subjectCount; ++i) {
        TEXT_HANDLE text;
        // A row without a value function still adds its empty cells, which keeps the line at full
        // length.
        if (row->value != nullptr) row->value(&text, &r.subjects[i], row->arguments);
        OverlayPanel_AddCell(Panel(), 0, align, text);
        TextHandle_Release(&text);
    }
    // One flagged row marks the whole request; later rows without the flag do not clear it.
    if (row->flag != 0) {
        r.tag = 1;
        r.reserved = 1;
    }
}

void OverlayRequest_AddTextRow(const char16_t* text, uint32_t alignment)
{
    if (!StartRow()) return;
    OVERLAY_SCENE& r = g_request.request;
    const int32_t align = static_cast<int32_t>(alignment & 0xFFu);
    OverlayPanel_AddCell(Panel(), 0, align, TEXT_HANDLE(OVERLAY_REQUEST_TEXT_ROW_LABEL));
    TEXT_HANDLE t;
    if (text != nullptr) TextHandle_MakeFromString(&t, text, -1);
    for (int32_t i = 0; i < r.subjectCount; ++i) OverlayPanel_AddCell(Panel(), 0, align, t);
    TextHandle_Release(&t);
}

void OverlayRequest_SetRowLabelByName(const char16_t* name)
{
    OVERLAY_PANEL* p = Panel();
    if (p->kind != OVERLAY_PANEL_TABLE || p->lineCount == 0) return;
    // The label is the first cell of the newest line: with 3 lines of 4 cells, index 8. The row
    // must therefore be added before it is named.
    const int32_t index = (p->lineCount - 1) * p->lineLength;
    if (index < 0 || index >= OVERLAY_PANEL_CELLS) return;
    TEXT_HANDLE t = OverlayRequest_NameText(OVERLAY_NAMES_ROW_LABELS, name);
    TextHandle_Assign(&p->cells[index].text, &t, 1);
    TextHandle_Release(&t);
}

void OverlayRequest_SetTitleByName(const char16_t* name)
{
    TEXT_HANDLE t = OverlayRequest_NameText(OVERLAY_NAMES_TITLES, name);
    TextHandle_Assign(&g_request.request.title, &t, 1);
    TextHandle_Release(&t);
}

void OverlayRequest_SetSubtitleByName(const char16_t* name)
{
    TEXT_HANDLE t = OverlayRequest_NameText(OVERLAY_NAMES_SUBTITLES, name);
    TextHandle_Assign(&g_request.request.subtitle, &t, 1);
    TextHandle_Release(&t);
}

void OverlayRequest_SetThirdText(const char16_t* text) { AssignLiteral(&g_request.request.third, text); }

void OverlayRequest_SetBoxText(const char16_t* text)
{
    TEXT_HANDLE t;
    if (text != nullptr) TextHandle_MakeFromString(&t, text, -1);
    OverlayPanel_SetText(Panel(), t);
    TextHandle_Release(&t);
}

void OverlayRequest_Show()
{
    if (g_request.flags & OVERLAY_REQUEST_VALID) {
        // Clears whatever the slot shows now. For slot -1 this does nothing, and OverlayScene_Show
        // picks the slot.
        OverlayScene_Hide(g_request.request.slot);
        OverlayScene_Show(&g_request.request);
    }
    g_request.flags &= ~OVERLAY_REQUEST_FRESH;
}

// Queueing needs a definite slot; with slot -1 nothing is queued.
void OverlayRequest_Queue() { OverlayScene_Queue(&g_request.request, g_request.request.slot); }
void OverlayRequest_ShowQueued(uint32_t slot) { OverlayScene_ShowQueued(static_cast<int8_t>(slot & 0xFFu)); }
void OverlayRequest_Hide(uint32_t slot) { OverlayScene_Hide(static_cast<int8_t>(slot & 0xFFu)); }

int32_t OverlayRequest_IsSlotFree(uint32_t slot)
{
    const OVERLAY_SCENE* s = OverlayScene_GetSlot(static_cast<int8_t>(slot & 0xFFu));
    // A slot that is taken but still starting also answers 1; 0 is given once its scene has
    // reached the running state.
    return s != nullptr && OverlayScene_IsRunning(s) ? 0 : 1;
}

int32_t OverlayRequest_AnyActive() { return OverlayScene_CountActive() > 0 ? 1 : 0; }
int32_t OverlayRequest_AnyLasting() { return OverlayScene_CountLasting() > 0 ? 1 : 0; }
int32_t OverlayRequest_Always() { return 1; }
