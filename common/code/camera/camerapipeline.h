// The camera pipeline: each camera slot computes its camera once a frame by running an ordered
// list of stages, each reading the camera state the stage before it produced and writing its
// own. The state flows by value; the pipeline's output is also the next run's input.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>

#include "core/maths.h"

struct CAMERA_SLOT;

// The record that flows between stages. Focal lengths are millimetres of a 36 mm wide frame.
struct alignas(16) CAMERA_STATE {
    CAMERA_SLOT* owner;  // the slot that runs the pipeline
    alignas(16) VECTOR4 target;
    alignas(16) VECTOR4 targetMotion;
    alignas(16) VECTOR4 eye;
    float focalLength;
};
static_assert(offsetof(CAMERA_STATE, target) == 16);
static_assert(offsetof(CAMERA_STATE, targetMotion) == 32);
static_assert(offsetof(CAMERA_STATE, eye) == 48);
static_assert(offsetof(CAMERA_STATE, focalLength) == 64);
static_assert(sizeof(CAMERA_STATE) == 80);

// Owner null, target (0, 0, 0, 1), motion 0, eye (0, 0, 1, 0), focal length 40.
void CameraState_SetDefault(CAMERA_STATE* state);

// The base of every stage. The constructor installs the class only; Reset gives the fields their
// values. Operations in slot order: Begin (a new shot), End (history dropped after an immediate
// update), CopyFrom (take over the same stage of another slot), Reset, Apply (on entry out holds
// a copy of in, so a stage that writes nothing passes the state on).
class CAMERA_PIPELINE_STAGE {
public:
    virtual void Begin() {}
    virtual void End() {}
    virtual void CopyFrom(CAMERA_SLOT* source);
    virtual void Reset() {}
    virtual void Apply(const CAMERA_STATE* in, CAMERA_STATE* out, float dt);
    virtual ~CAMERA_PIPELINE_STAGE() = default;

    CAMERA_PIPELINE_STAGE* previous;
    CAMERA_PIPELINE_STAGE* next;
    CAMERA_STATE lastInput;
    CAMERA_STATE lastOutput;
};

// A stage whose end of use and reset both put it back as it begins.
class CAMERA_RESTARTING_STAGE : public CAMERA_PIPELINE_STAGE {
public:
    void End() override { Begin(); }
    void Reset() override { Begin(); }
};

// Copies every field of source into stage but the two list links.
template <typename STAGE> void CameraStage_CopyKeepingLinks(STAGE* stage, const STAGE& source)
{
    CAMERA_PIPELINE_STAGE* const previous = stage->previous;
    CAMERA_PIPELINE_STAGE* const next = stage->next;
    *stage = source;
    stage->previous = previous;
    stage->next = next;
}

// Applies the stages in turn from start, each to the state the one before produced (its out
// starting as a copy of its in, as in a pipeline run), and gives the last state. The blends run
// the set-up they fade from this way; the stages' last input and output are left alone.
CAMERA_STATE CameraStage_RunChain(const CAMERA_STATE& start, std::initializer_list<CAMERA_PIPELINE_STAGE*> stages,
                                  float dt);

struct CAMERA_PIPELINE {
    CAMERA_STATE input;   // only its owner is written by a run
    CAMERA_STATE output;  // the latest result, and the start of the next run
    CAMERA_PIPELINE_STAGE* head;
    CAMERA_PIPELINE_STAGE* tail;
};

// Both states to the default, an empty list.
void CameraPipeline_Init(CAMERA_PIPELINE* pipeline);
// Links the stage after the tail (not checked against being in a list already).
void CameraPipeline_Append(CAMERA_PIPELINE* pipeline, CAMERA_PIPELINE_STAGE* stage);
// Links the stage before next (after previous); a null neighbour puts it at the end (the start)
// of the list. Head and tail follow.
void CameraPipeline_InsertBefore(CAMERA_PIPELINE* pipeline, CAMERA_PIPELINE_STAGE* stage, CAMERA_PIPELINE_STAGE* next);
void CameraPipeline_InsertAfter(CAMERA_PIPELINE* pipeline, CAMERA_PIPELINE_STAGE* stage, CAMERA_PIPELINE_STAGE* previous);
// Unlinks the stage from the pipeline's list (head and tail follow when it was first or last)
// and tells it Begin.
void CameraStage_Detach(CAMERA_PIPELINE* pipeline, CAMERA_PIPELINE_STAGE* stage);
// Begin, End or CopyFrom on every stage from head to tail.
void CameraPipeline_Begin(CAMERA_PIPELINE* pipeline);
void CameraPipeline_End(CAMERA_PIPELINE* pipeline);
void CameraPipeline_CopyFrom(CAMERA_PIPELINE* pipeline, CAMERA_SLOT* source);
// One frame: every stage applies itself in turn from the previous stage's output. Nothing for a
// null owner.
void CameraPipeline_Run(CAMERA_PIPELINE* pipeline, CAMERA_SLOT* owner, float dt);
