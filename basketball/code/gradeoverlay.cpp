#include "basketball/code/gradeoverlay.h"

namespace {

GRADE_OVERLAY g_grade;

}  // namespace

void GradeOverlay_Reset()
{
    TextHandle_Release(&g_grade.title);
    g_grade = GRADE_OVERLAY{};
}

void GradeOverlay_Deactivate() { g_grade.active = 0; }

void GradeOverlay_Track(int32_t controller)
{
    g_grade.active = 1;
    g_grade.tracked = controller;
}

void GradeOverlay_ShowTitle(int32_t controller, int32_t positive, uint32_t textId)
{
    if (!g_grade.active || controller != g_grade.tracked) return;
    g_grade.titleTime = 0.0f;
    TextHandle_SetStaticId(&g_grade.title, textId);
    g_grade.titleColour = positive ? GRADE_TITLE_GOOD : GRADE_TITLE_BAD;
}

// The panel's models are never made on this platform: with none there is nothing to draw.
void GradeOverlay_Draw() {}

const GRADE_OVERLAY* GradeOverlay_Get() { return &g_grade; }
