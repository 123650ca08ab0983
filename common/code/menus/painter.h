// Dialog painters: how a popup looks and animates, one static instance per style shared by every
// popup of that style. The popup owns its texts, options, selection and state; the painter lays
// out its box, moves the option cursor and turns the closing state into closed.
#pragma once

#include <cstdint>

#include "common/code/menus/popup.h"

class DIALOG_PAINTER {
public:
    virtual ~DIALOG_PAINTER() = default;
    virtual void Open(POPUP_DIALOG* popup, const POPUP_RECT* rect) = 0;
    virtual void Draw(POPUP_DIALOG* popup) = 0;
    virtual void OnFinished(POPUP_DIALOG* popup) = 0;
    virtual void Refresh(POPUP_DIALOG* popup) = 0;
    virtual void Update(POPUP_DIALOG* popup, float seconds) = 0;
    virtual void CursorUp(POPUP_DIALOG* popup);
    virtual void CursorDown(POPUP_DIALOG* popup);
    virtual void OnPointerHit(POPUP_DIALOG*) {}
    virtual void OnChoose(POPUP_DIALOG*) {}
};

// The 2D painters: a box laid out from the popup's texts, open at once.
class PARALLEL_PAINTER : public DIALOG_PAINTER {
public:
    void Open(POPUP_DIALOG* popup, const POPUP_RECT* rect) override;
    void OnFinished(POPUP_DIALOG*) override {}
    void Refresh(POPUP_DIALOG* popup) override { Open(popup, nullptr); }
    void Update(POPUP_DIALOG* popup, float seconds) override;
};

class BOX_PAINTER : public PARALLEL_PAINTER {
public:
    void Open(POPUP_DIALOG* popup, const POPUP_RECT* rect) override;
    void Draw(POPUP_DIALOG* popup) override;
};

class PLAINBOX_PAINTER : public BOX_PAINTER {
public:
    void Draw(POPUP_DIALOG* popup) override;
};

class LOADINGSCREEN_PAINTER : public PARALLEL_PAINTER {
public:
    void Open(POPUP_DIALOG* popup, const POPUP_RECT* rect) override;
    void Draw(POPUP_DIALOG* popup) override;
    void Update(POPUP_DIALOG* popup, float seconds) override;
};

class BLANKSCREEN_PAINTER : public PARALLEL_PAINTER {
public:
    void Draw(POPUP_DIALOG* popup) override;
};

class AUTOSAVEBUG_PAINTER : public PARALLEL_PAINTER {
public:
    void Open(POPUP_DIALOG* popup, const POPUP_RECT* rect) override;
    void Draw(POPUP_DIALOG* popup) override;
    float clock = 0.0f;
};

class MENUHELPOVERLAY_PAINTER : public PARALLEL_PAINTER {
public:
    void Open(POPUP_DIALOG* popup, const POPUP_RECT* rect) override;
    void Draw(POPUP_DIALOG* popup) override;
    void OnFinished(POPUP_DIALOG* popup) override;
    void Update(POPUP_DIALOG* popup, float seconds) override;
};

class HIDDEN_PAINTER : public PARALLEL_PAINTER {
public:
    void Draw(POPUP_DIALOG*) override {}
};

class PERSPECTIVE_PAINTER : public DIALOG_PAINTER {
public:
    void Open(POPUP_DIALOG* popup, const POPUP_RECT* rect) override;
    void Draw(POPUP_DIALOG* popup) override;
    void OnFinished(POPUP_DIALOG*) override { relayout = 1; }
    void Refresh(POPUP_DIALOG* popup) override { Measure(popup); }
    void Update(POPUP_DIALOG* popup, float seconds) override;
    void OnPointerHit(POPUP_DIALOG* popup) override;
    void CursorUp(POPUP_DIALOG* popup) override;
    void CursorDown(POPUP_DIALOG* popup) override;
    void OnChoose(POPUP_DIALOG* popup) override;
    void Measure(POPUP_DIALOG* popup);
    int32_t optionCount = 0;
    int32_t relayout = 0;
};

class PERSPECTIVE_STATIC_PAINTER : public PERSPECTIVE_PAINTER {
public:
    void Open(POPUP_DIALOG* popup, const POPUP_RECT* rect) override;
};

// The painter of a style; null for a style outside 0 to 8.
DIALOG_PAINTER* Painter_ForStyle(int32_t style);

// The size class a perspective popup takes for its wrapped lines and options: the first of
// (5 lines, 3 options), (12, 7), (300, 11) that fits; the class given when none fits or there
// are no lines.
int32_t Painter_SizeClassFor(int32_t lines, int32_t options, int32_t current);
int32_t Painter_GetSizeClass();
// The autosave icon's frame for its clock (seconds below 1): 0 to 14.
int32_t Painter_AutosaveFrame(float clock);
// The perspective painters' blink timers (frame 0 to 2 each).
int32_t Painter_GetBlinkFrame(int32_t index);
// The option a pointer field of the size class stands for, or -1 (a field of another class too).
int32_t Painter_OptionForField(int32_t sizeClass, uint32_t fieldName);
uint32_t Painter_TransitionClip(int32_t from, int32_t to);
void LoadingScreen_SetResume(int32_t flag);
