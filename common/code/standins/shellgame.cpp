#include "common/code/standins/shellgame.h"

#include "common/code/standins/standin.h"


void ControllerFlags_Reset()
{
    STANDIN_RECORD();
}

void Display_ResetAspectModes()
{
    STANDIN_RECORD();
}

void UserSlot_SignInFromProfile(int32_t pad, int32_t value) { STANDIN_RECORD(pad, value); }
void UserSlot_SignInDefault0(int32_t a, int32_t b) { STANDIN_RECORD(a, b); }
void UserSlot_SignInDefault14(int32_t a, int32_t b) { STANDIN_RECORD(a, b); }
void UserSlot_ActivateAll() { STANDIN_RECORD(); }
void UserName_Prepare(char16_t* name) { STANDIN_RECORD(reinterpret_cast<intptr_t>(name)); }
