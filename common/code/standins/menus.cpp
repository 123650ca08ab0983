#include "common/code/standins/menus.h"

#include "common/code/standins/standin.h"
#include "core/maths.h"
#include "core/strbuf.h"
#include "core/wstr.h"

namespace {

enum : uint32_t { POPUP_SCRIPT_CAPACITY = 16 };

struct POPUP_SCRIPT {
    int32_t results[POPUP_SCRIPT_CAPACITY];
    uint32_t count;
    uint32_t next;
};

POPUP_SCRIPT g_popupScript;

}  // namespace

int32_t Popup_Show(void* popupSystem, TEXT_HANDLE title, const POPUP_OPTION* options, POPUP_FRAME_CALLBACK callback,
                   int32_t, int32_t, int32_t, TEXT_HANDLE message, void* user, int32_t, int32_t)
{
    (void)popupSystem;
    (void)options;
    // The fourth word is the message's text id (its static id, or the id a formatted text starts with).
    // (A chain's handle is its head node's address.)
    const auto* node = (message & 1u) == 0 && message != 0 ? reinterpret_cast<const TEXT_NODE*>(static_cast<uintptr_t>(message)) : nullptr;
    uint32_t id = (message & 1u) != 0 ? message : (node != nullptr && node->kind == TEXT_NODE_ID ? node->payload : 0);
    STANDIN_RECORD(static_cast<intptr_t>(title), static_cast<intptr_t>(message), reinterpret_cast<intptr_t>(callback),
                   static_cast<intptr_t>(id));
    if (callback != nullptr) callback(user);
    // A window without options chooses nothing and takes no scripted answer.
    if (options != nullptr && g_popupScript.next < g_popupScript.count) return g_popupScript.results[g_popupScript.next++];
    return STANDIN_ANSWER(int32_t);
}

int32_t Popup_ShowOptions(void* popupSystem, TEXT_HANDLE message, const POPUP_OPTION* options, int32_t, void* menuContext,
                          int32_t, int32_t, TEXT_HANDLE title)
{
    (void)popupSystem;
    STANDIN_RECORD(static_cast<intptr_t>(message), options != nullptr ? static_cast<intptr_t>(options[0].textId) : 0,
                   reinterpret_cast<intptr_t>(menuContext), static_cast<intptr_t>(title));
    if (g_popupScript.next < g_popupScript.count) return g_popupScript.results[g_popupScript.next++];
    return STANDIN_ANSWER(int32_t);
}

void PopupStandIn_SetScript(const int32_t* results, uint32_t count)
{
    if (count > POPUP_SCRIPT_CAPACITY) count = POPUP_SCRIPT_CAPACITY;
    for (uint32_t i = 0; i < count; ++i) g_popupScript.results[i] = results[i];
    g_popupScript.count = count;
    g_popupScript.next = 0;
}

// Runs for every name string of every relocation (thousands per load): it keeps no log entry,
// which would crowd the calls tests look for out of the log.
void Text_FilterUserString(char16_t*) {}

TEXT_BOX* Menu_GetSharedTextBox()
{
    static TEXT_BOX box = {};
    return &box;
}

TEXT_HANDLE* Menu_GetSharedText()
{
    static TEXT_HANDLE text = 0;
    return &text;
}

MATRIX4* Menu_GetSharedMatrix()
{
    static MATRIX4 matrix = {};
    return &matrix;
}

void TextBox_Init(TEXT_BOX* box)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(box));
    *box = TEXT_BOX{};
    box->colour = 0xFFFFFFFFu;
}

void TextBox_SetColour(TEXT_BOX* box, uint32_t colour)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(box), static_cast<intptr_t>(colour));
    box->colour = colour;
}

void TextBox_SetAux(TEXT_BOX* box, const MATRIX4* matrix)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(box), reinterpret_cast<intptr_t>(matrix));
    box->matrix = matrix;
}

void TextBox_SetFont(TEXT_BOX* box, uint32_t fontId)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(box), static_cast<intptr_t>(fontId));
    box->fontId = fontId;
}

void TextBox_SetMaxLines(TEXT_BOX* box, int32_t lineMode)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(box), lineMode);
    box->lineMode = lineMode;
}

void TextBox_SetModeWord2(TEXT_BOX* box, int32_t mode)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(box), mode);
    box->modeWord2 = mode;
}

void TextBox_SetPosition(TEXT_BOX* box, float x, float y, float z)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(box));
    box->position[0] = x;
    box->position[1] = y;
    box->position[2] = z;
    box->position[3] = 1.0f;
}

void TextBox_InitForFont(TEXT_BOX* box, uint32_t fontId, float width)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(box), static_cast<intptr_t>(fontId));
    *box = TEXT_BOX{};
    box->colour = 0xFFFFFFFFu;
    box->fontId = fontId;
    box->width = width;
    box->clip[1] = static_cast<int16_t>(width);
    box->clip[3] = 8191;
}

void Menu_DrawTextItem(void* item)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(item), static_cast<intptr_t>(*Menu_GetSharedText()));
}

int32_t InstantReplay_IsActive()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(int32_t);
}

int32_t Menu_CreateController(const char* rootMenu, uint32_t ownerHash) {
    STANDIN_RECORD(reinterpret_cast<intptr_t>(rootMenu), static_cast<intptr_t>(ownerHash));
    return STANDIN_ANSWER(int32_t);
}

MENU_CONTROLLER* Menu_GetControllerById(int32_t id) {
    STANDIN_RECORD(static_cast<intptr_t>(id));
    return STANDIN_ANSWER(MENU_CONTROLLER*);
}

int32_t Menu_GetControllerId(MENU_CONTROLLER* controller) {
    STANDIN_RECORD(reinterpret_cast<intptr_t>(controller));
    return STANDIN_ANSWER(int32_t);
}

void Menu_SetMainControllerFlag(MENU_CONTROLLER* controller, int32_t flag) {
    STANDIN_RECORD(reinterpret_cast<intptr_t>(controller), static_cast<intptr_t>(flag));
}

void Menu_UpdateController(int32_t id, float dt) {
    STANDIN_RECORD(static_cast<intptr_t>(id), StandIn_FloatWord(dt));
}

void Menu_DrawController(int32_t id) {
    STANDIN_RECORD(static_cast<intptr_t>(id));
}

int32_t Menu_HasPopup(MENU_CONTROLLER* controller) {
    STANDIN_RECORD(reinterpret_cast<intptr_t>(controller));
    return STANDIN_ANSWER(int32_t);
}

float Menu_GetFrameTime(MENU_CONTROLLER* controller) {
    STANDIN_RECORD(reinterpret_cast<intptr_t>(controller));
    return static_cast<float>(StandIn_Answer(__func__)) / 1000000.0f;
}

void MenuCore_Init() {
    STANDIN_RECORD();
}

void MenuCore_Hook() {
    STANDIN_RECORD();
}

void MenuPopups_Init() {
    STANDIN_RECORD();
}

void MenuWidgets_Init() {
    STANDIN_RECORD();
}

void GuiEvent_Init() {
    STANDIN_RECORD();
}

void GuiHighlight_Update(float dt) {
    STANDIN_RECORD(StandIn_FloatWord(dt));
}

void Osk_Init() {
    STANDIN_RECORD();
}

void Osk_Update(float dt) {
    STANDIN_RECORD(StandIn_FloatWord(dt));
}

void Osk_Draw() {
    STANDIN_RECORD();
}

void DisplayEvent_Dispatch() {
    STANDIN_RECORD();
}

void FrontEndGraphics_Init() {
    STANDIN_RECORD();
}

void FrontEnd_LoadSyncArchives() {
    STANDIN_RECORD();
}

void FrontEnd_LoadArchive() {
    STANDIN_RECORD();
}

void MenuNav_SetBackHookA(MENU_BACK_HOOK hook) {
    STANDIN_RECORD(reinterpret_cast<intptr_t>(hook));
}

void MenuNav_SetBackHookB(MENU_BACK_HOOK hook) {
    STANDIN_RECORD(reinterpret_cast<intptr_t>(hook));
}

int32_t MenuRequirement_Register(int32_t id, MENU_REQUIREMENT_HANDLER* handler) {
    STANDIN_RECORD(static_cast<intptr_t>(id), reinterpret_cast<intptr_t>(handler));
    return STANDIN_ANSWER(int32_t);
}

void Fsm_RegisterHandler() {
    STANDIN_RECORD();
}

void MarkScene_RegisterHandler() {
    STANDIN_RECORD();
}

void Manual_RegisterHandler() {
    STANDIN_RECORD();
}

void Layout_RegisterHandlers() {
    STANDIN_RECORD();
}

namespace {
LAYOUT_BINDING_TABLE g_layoutBinding;
}  // namespace

void* Layout_Bind(void* layout, const LAYOUT_BINDING_TABLE* table, int32_t flag) {
    STANDIN_RECORD(reinterpret_cast<intptr_t>(layout), reinterpret_cast<intptr_t>(table), flag);
    g_layoutBinding = table != nullptr ? *table : LAYOUT_BINDING_TABLE{};
    return reinterpret_cast<void*>(StandIn_AnswerOr("Layout_Bind", reinterpret_cast<intptr_t>(layout)));
}

void Layout_Unbind(void* instance) {
    STANDIN_RECORD(reinterpret_cast<intptr_t>(instance));
    g_layoutBinding = LAYOUT_BINDING_TABLE{};
}

void Layout_Update(void* instance, const LAYOUT_DRAW_STATE* state) {
    STANDIN_RECORD(reinterpret_cast<intptr_t>(instance), StandIn_FloatWord(state != nullptr ? state->frameTime : 0.0f));
    if (g_layoutBinding.element != nullptr) {
        g_layoutBinding.element(StandIn_WordFloat(StandIn_Answer("Layout_Clock")), g_layoutBinding.user);
    }
}

void Layout_Draw(void* instance, const LAYOUT_DRAW_STATE*) {
    STANDIN_RECORD(reinterpret_cast<intptr_t>(instance));
}

int32_t Layout_IsComplete(void* instance) {
    STANDIN_RECORD(reinterpret_cast<intptr_t>(instance));
    return STANDIN_ANSWER(int32_t);
}

const LAYOUT_BINDING_TABLE* LayoutStandIn_GetBinding() { return &g_layoutBinding; }

void Menu_GotoRoot(MENU_CONTROLLER* controller, const char* definition) {
    STANDIN_RECORD(reinterpret_cast<intptr_t>(controller), reinterpret_cast<intptr_t>(definition));
}

void KeyColor_RegisterHandler() {
    STANDIN_RECORD();
}

void FgControl_RegisterHandler() {
    STANDIN_RECORD();
}

void FgSliders_RegisterHandler() {
    STANDIN_RECORD();
}

void MenuAsync_RegisterHandler() {
    STANDIN_RECORD();
}

void FrameBufferEffect_Init() {
    STANDIN_RECORD();
}

void FrameBufferEffect_BeginScene() {
    STANDIN_RECORD();
}

void FrameBufferEffect_EndScene() {
    STANDIN_RECORD();
}

void TextBox_SetFit(TEXT_BOX* box, int32_t mode, float width)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(box), mode);
    box->fitMode = mode;
    box->fitWidth = width;
}

MENU_LIST* Menu_GetFocusedList(MENU_PAGE* page)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(page));
    return page != nullptr ? STANDIN_ANSWER(MENU_LIST*) : nullptr;
}

int32_t MenuList_GetCursor(const MENU_LIST* list)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(list));
    return list != nullptr ? list->cursor : 0;
}

namespace {

enum : uint32_t { TEXTEDIT_SCRIPT_CAPACITY = 16 };

struct TEXTEDIT_SCRIPT {
    TEXTEDIT_ANSWER answers[TEXTEDIT_SCRIPT_CAPACITY];
    uint32_t count;
    uint32_t next;
    int32_t displayMode = 1;
    int32_t inputLock;
};

TEXTEDIT_SCRIPT g_textEdit;

int32_t TakeTextEditAnswer(ZQSTRINGBUFFER* buffer)
{
    if (g_textEdit.next >= g_textEdit.count) return 2;
    const TEXTEDIT_ANSWER& answer = g_textEdit.answers[g_textEdit.next++];
    if (answer.text != nullptr && buffer != nullptr && buffer->wide && buffer->capacity > 0) {
        Str_CopyBounded(static_cast<char16_t*>(buffer->buffer), answer.text, buffer->capacity);
        buffer->length = Str_Length(static_cast<char16_t*>(buffer->buffer));
    }
    return answer.result;
}

}  // namespace

int32_t TextEdit_Open(MENU_CONTROLLER* owner, int32_t, ZQSTRINGBUFFER* buffer, int32_t, int32_t, TEXT_HANDLE title,
                      const char16_t*, int32_t, int32_t)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(owner), static_cast<intptr_t>(title));
    return TakeTextEditAnswer(buffer);
}

int32_t TEXT_EDIT(MENU_CONTROLLER* owner, ZQSTRINGBUFFER* buffer, int32_t, TEXT_HANDLE title, const char16_t*,
                  TEXT_EDIT_CALLBACK, int32_t)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(owner), static_cast<intptr_t>(title));
    return TakeTextEditAnswer(buffer);
}

int32_t TextEdit_GetResult() { return STANDIN_ANSWER(int32_t); }

void TextEditStandIn_SetScript(const TEXTEDIT_ANSWER* answers, uint32_t count)
{
    if (count > TEXTEDIT_SCRIPT_CAPACITY) count = TEXTEDIT_SCRIPT_CAPACITY;
    for (uint32_t i = 0; i < count; ++i) g_textEdit.answers[i] = answers[i];
    g_textEdit.count = count;
    g_textEdit.next = 0;
}

void Popup_ShowMessage(MENU_CONTROLLER* owner, TEXT_HANDLE text, int32_t pad)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(owner), static_cast<intptr_t>(text), pad);
}

void Menu_PlaySound(const char* cue) { STANDIN_RECORD(reinterpret_cast<intptr_t>(cue)); }

void NOTICE(TEXT_HANDLE text) { StandIn_Record("NOTICE", static_cast<intptr_t>(text)); }

int32_t Menu_SetAutosaveDisplayMode(int32_t mode)
{
    STANDIN_RECORD(mode);
    g_textEdit.displayMode = mode;
    return mode;
}

void Menu_Push(MENU_CONTROLLER* controller, const char* definition)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(controller), reinterpret_cast<intptr_t>(definition));
}

void Menu_Pop(MENU_CONTROLLER* controller) { STANDIN_RECORD(reinterpret_cast<intptr_t>(controller)); }


int32_t Menu_IsNestedFlow(MENU_CONTROLLER* controller)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(controller));
    return STANDIN_ANSWER(int32_t);
}

int32_t Menu_IsInputLocked(MENU_CONTROLLER*) { return g_textEdit.inputLock; }
void Menu_SetInputLock(MENU_CONTROLLER*, int32_t locked) { g_textEdit.inputLock = locked; }

void TextBox_DrawHandle(TEXT_BOX* box, TEXT_HANDLE text, uint32_t background)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(box), static_cast<intptr_t>(text), static_cast<intptr_t>(background));
}

void MessageBox_OpenNotice(uint32_t textId, int32_t x, int32_t y, int32_t width, int32_t height)
{
    (void)height;
    STANDIN_RECORD(static_cast<intptr_t>(textId), x, y, width);
}

void MessageBox_SetNoticeText(uint32_t textId) { STANDIN_RECORD(static_cast<intptr_t>(textId)); }
void MessageBox_CloseNotice() { STANDIN_RECORD(); }
uint32_t Menu_GetPrimaryButtonMask() { return STANDIN_ANSWER(uint32_t); }

void Menu_SetPageText(MENU_CONTROLLER* menu, int32_t slot, TEXT_HANDLE text)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(menu), slot, static_cast<intptr_t>(text));
}

void MenuList_RefreshFocused(MENU_CONTROLLER* menu) { STANDIN_RECORD(reinterpret_cast<intptr_t>(menu)); }

MENU_PAGE* Menu_GetTop(MENU_CONTROLLER* controller)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(controller));
    return STANDIN_ANSWER(MENU_PAGE*);
}

void Menu_PushPage(MENU_CONTROLLER* controller, MENU_PAGE* page)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(controller), reinterpret_cast<intptr_t>(page));
}

void Menu_PopToBaseAndReplace(MENU_CONTROLLER* controller, const char* definition)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(controller), reinterpret_cast<intptr_t>(definition));
}

void MenuList_SetCursor(MENU_LIST* list, int32_t row)
{
    if (list == nullptr) return;
    STANDIN_RECORD(reinterpret_cast<intptr_t>(list), row);
    list->cursor = row;
}

void MenuList_SetFlag(MENU_LIST* list, int32_t flag)
{
    if (list == nullptr) return;
    STANDIN_RECORD(reinterpret_cast<intptr_t>(list), flag);
}

void MenuList_SetFocusedText(MENU_LIST* list, uint32_t textId)
{
    if (list == nullptr) return;
    STANDIN_RECORD(reinterpret_cast<intptr_t>(list), static_cast<intptr_t>(textId));
}

int32_t Popup_IsShowing(void* popupSystem)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(popupSystem));
    return STANDIN_ANSWER(int32_t);
}

void Popup_Draw(void* popupSystem) { STANDIN_RECORD(reinterpret_cast<intptr_t>(popupSystem)); }
