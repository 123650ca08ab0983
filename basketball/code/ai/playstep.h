// Play step classes: one class per opcode of the packed step words. A step reads its words and
// writes them back, starts its action on the court for the runner, records its effect in the
// run state's slots and prints itself as a line of initialiser text ("PlayStep_Instr",
// "PlayStep_PackData" and "PlayStep_PackPoint" entries).
#pragma once

#include <cstdint>

#include "basketball/code/ai/playdata.h"
#include "basketball/code/ai/playrunner.h"
#include "core/maths.h"

class ZQSTRINGBUFFER;

enum : int32_t { PLAY_STEP_MAX_WORDS = 1 + 5 + PLAY_SCREENERS * 6 };

struct PLAY_PATH {
    VECTOR4 end[PLAY_PATH_SEGMENTS];
    VECTOR4 control[PLAY_PATH_SEGMENTS];
    int32_t speed[PLAY_PATH_SEGMENTS];
    int32_t count;
};

class PLAY_STEP {
public:
    virtual ~PLAY_STEP() = default;
    virtual int32_t Pack(uint32_t* out) const = 0;
    // Every x read is multiplied by mirror and every z by direction.
    virtual int32_t Unpack(const uint32_t* words, float mirror, float direction) = 0;
    virtual int32_t Execute(PLAY_RUN_STATE* state) = 0;
    virtual void Mark(PLAY_RUN_STATE* state) const { (void)state; }
    virtual void Export(ZQSTRINGBUFFER* out) const = 0;

    float time = 0.0f;
};

class PLAY_STEP_END : public PLAY_STEP {
public:
    int32_t Pack(uint32_t* out) const override;
    int32_t Unpack(const uint32_t* words, float mirror, float direction) override;
    int32_t Execute(PLAY_RUN_STATE* state) override;
    void Export(ZQSTRINGBUFFER* out) const override;
};

class PLAY_STEP_MOVE : public PLAY_STEP {
public:
    int32_t Pack(uint32_t* out) const override;
    int32_t Unpack(const uint32_t* words, float mirror, float direction) override;
    int32_t Execute(PLAY_RUN_STATE* state) override;
    void Mark(PLAY_RUN_STATE* state) const override;
    void Export(ZQSTRINGBUFFER* out) const override;

    int32_t slot = PLAY_NULL_PLAYER;
    PLAY_PATH path{};
};

class PLAY_STEP_PASS : public PLAY_STEP {
public:
    int32_t Pack(uint32_t* out) const override;
    int32_t Unpack(const uint32_t* words, float mirror, float direction) override;
    int32_t Execute(PLAY_RUN_STATE* state) override;
    void Mark(PLAY_RUN_STATE* state) const override;
    void Export(ZQSTRINGBUFFER* out) const override;

    int32_t passer = PLAY_NULL_PLAYER;
    int32_t receiver = PLAY_NULL_PLAYER;
    int32_t flag = 0;
};

struct PLAY_SCREENER {
    PLAY_PATH path;
    int32_t target;
    int32_t after;
    int32_t slot;
    int32_t angle;  // ANGLE16
};

class PLAY_STEP_SCREEN : public PLAY_STEP {
public:
    int32_t Pack(uint32_t* out) const override;
    int32_t Unpack(const uint32_t* words, float mirror, float direction) override;
    int32_t Execute(PLAY_RUN_STATE* state) override;
    void Mark(PLAY_RUN_STATE* state) const override;
    void Export(ZQSTRINGBUFFER* out) const override;

    int32_t kind = PLAY_SCREEN;
    int32_t screened = PLAY_NULL_PLAYER;
    PLAY_PATH path{};
    int32_t count = 0;
    PLAY_SCREENER screeners[PLAY_SCREENERS]{};
};

// SHOOT, ISO and SPOT_UP: a slot and a value.
class PLAY_STEP_VALUE : public PLAY_STEP {
public:
    explicit PLAY_STEP_VALUE(int32_t opcode) : opcode(opcode) {}
    int32_t Pack(uint32_t* out) const override;
    int32_t Unpack(const uint32_t* words, float mirror, float direction) override;
    int32_t Execute(PLAY_RUN_STATE* state) override;
    void Mark(PLAY_RUN_STATE* state) const override;
    void Export(ZQSTRINGBUFFER* out) const override;

    int32_t opcode;
    int32_t slot = PLAY_NULL_PLAYER;
    float value = 0.0f;
};

class PLAY_STEP_SHOOT : public PLAY_STEP_VALUE {
public:
    PLAY_STEP_SHOOT() : PLAY_STEP_VALUE(PLAY_SHOOT) {}
};

class PLAY_STEP_ISO : public PLAY_STEP_VALUE {
public:
    PLAY_STEP_ISO() : PLAY_STEP_VALUE(PLAY_ISOLATE) {}
};

class PLAY_STEP_SPOT_UP : public PLAY_STEP_VALUE {
public:
    PLAY_STEP_SPOT_UP() : PLAY_STEP_VALUE(PLAY_SPOT_UP) {}
};

class PLAY_STEP_POST_UP : public PLAY_STEP {
public:
    int32_t Pack(uint32_t* out) const override;
    int32_t Unpack(const uint32_t* words, float mirror, float direction) override;
    int32_t Execute(PLAY_RUN_STATE* state) override;
    void Export(ZQSTRINGBUFFER* out) const override;

    int32_t slot = PLAY_NULL_PLAYER;
};

class PLAY_STEP_PASS_OPTION : public PLAY_STEP {
public:
    int32_t Pack(uint32_t* out) const override;
    int32_t Unpack(const uint32_t* words, float mirror, float direction) override;
    int32_t Execute(PLAY_RUN_STATE* state) override;
    void Mark(PLAY_RUN_STATE* state) const override;
    void Export(ZQSTRINGBUFFER* out) const override;

    int32_t passer = PLAY_NULL_PLAYER;
    int32_t first = PLAY_NULL_PLAYER;
    int32_t second = PLAY_NULL_PLAYER;
    int32_t branch = 0;
};

class PLAY_STEP_REPEAT : public PLAY_STEP {
public:
    int32_t Pack(uint32_t* out) const override;
    int32_t Unpack(const uint32_t* words, float mirror, float direction) override;
    int32_t Execute(PLAY_RUN_STATE* state) override;
    void Mark(PLAY_RUN_STATE* state) const override;
    void Export(ZQSTRINGBUFFER* out) const override;
    // The lowest of slots 0-4 the four do not use (7 ignored); unchanged when all are used.
    void DeriveFifth();

    int32_t slots[4] = {PLAY_NULL_PLAYER, PLAY_NULL_PLAYER, PLAY_NULL_PLAYER, PLAY_NULL_PLAYER};
    int32_t mirrored = 0;
    int32_t fifth = PLAY_NULL_PLAYER;
};

// The shared object of an opcode's class (3, 4 and any unknown opcode: the screen class).
PLAY_STEP* Play_GetStepPrototype(int32_t opcode);

// SHOOT's stored value: hundredths rounded half away from zero, below 0 as 0, above 99 as 100.
int32_t PlayStep_PackShootValue(float value);
// ISO's and SPOT_UP's: the same rounding without the limit.
int32_t PlayStep_PackValue(float value);
// A screen facing (ANGLE16) in stored 2-degree units, and back with the mirror rule.
int32_t PlayStep_PackAngle(int32_t angle16);
int32_t PlayStep_UnpackAngle(int32_t halfDegrees, float mirror, float direction);

// Every step of a play as text, in order, up to and including its last step.
void Play_ExportText(const PLAY_DATA* play, ZQSTRINGBUFFER* out);
