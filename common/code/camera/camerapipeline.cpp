/*
 * Keeps the stages of a camera pipeline in a doubly linked list and runs a camera state through
 * them. A run starts from the pipeline's last output, hands each stage's result to the next and
 * stores the final state for the following run. The list links live in the stages themselves, so a
 * stage can be in one list at a time, and CameraPipeline_Init must come before anything is linked.
 */
#include "common/code/camera/camerapipeline.h"

void CameraState_SetDefault(CAMERA_STATE* state)
{
    state->owner = nullptr;
    state->target = VECTOR4{0.0f, 0.0f, 0.0f, 1.0f};
    state->targetMotion = VECTOR4{0.0f, 0.0f, 0.0f, 0.0f};
    state->eye = VECTOR4{0.0f, 0.0f, 1.0f, 0.0f};
    state->focalLength = 40.0f;
}

// A stage that does not override this takes nothing from the other slot and simply starts afresh.
void CAMERA_PIPELINE_STAGE::CopyFrom(CAMERA_SLOT*) { Begin(); }

void CAMERA_PIPELINE_STAGE::Apply(const CAMERA_STATE*, CAMERA_STATE*, float) {}

void CameraPipeline_Init(CAMERA_PIPELINE* pipeline)
{
    CameraState_SetDefault(&pipeline->input);
    CameraState_SetDefault(&pipeline->output);
    pipeline->head = nullptr;
    pipeline->tail = nullptr;
}

void CameraPipeline_Append(CAMERA_PIPELINE* pipeline, CAMERA_PIPELINE_STAGE* stage)
{
    stage->previous = pipeline->tail;
    stage->next = nullptr;
    if (pipeline->tail != nullptr) {
        pipeline->tail->next = stage;
    } else {
        pipeline->head = stage;
    }
    pipeline->tail = stage;
}

void CameraPipeline_InsertBefore(CAMERA_PIPELINE* pipeline, CAMERA_PIPELINE_STAGE* stage, CAMERA_PIPELINE_STAGE* next)
{
    if (next == nullptr) {
        CameraPipeline_Append(pipeline, stage);
        return;
    }
    stage->next = next;
    // Both neighbours are read from next before its previous link is overwritten below.
    stage->previous = next->previous;
    if (next->previous != nullptr) next->previous->next = stage;
    next->previous = stage;
    if (stage->previous == nullptr) pipeline->head = stage;
}

void CameraPipeline_InsertAfter(CAMERA_PIPELINE* pipeline, CAMERA_PIPELINE_STAGE* stage, CAMERA_PIPELINE_STAGE* previous)
{
    if (previous == nullptr) {
        // On an empty list head is null too, so this goes on to CameraPipeline_Append.
        CameraPipeline_InsertBefore(pipeline, stage, pipeline->head);
        return;
    }
    stage->previous = previous;
    stage->next = previous->next;
    if (previous->next != nullptr) previous->next->previous = stage;
    previous->next = stage;
    if (stage->next == nullptr) pipeline->tail = stage;
}

CAMERA_STATE CameraStage_RunChain(const CAMERA_STATE& start, std::initializer_list<CAMERA_PIPELINE_STAGE*> stages,
                                  float dt)
{
    // Both start as the same state, so an empty list of stages returns start unchanged.
    CAMERA_STATE in = start;
    CAMERA_STATE out = start;
    for (CAMERA_PIPELINE_STAGE* stage : stages) {
        stage->Apply(&in, &out, dt);
        in = out;
    }
    return out;
}

void CameraStage_Detach(CAMERA_PIPELINE* pipeline, CAMERA_PIPELINE_STAGE* stage)
{
    // The pipeline's ends follow, so detaching the first or last stage leaves no link to it.
    if (stage->previous != nullptr) {
        stage->previous->next = stage->next;
    } else if (pipeline->head == stage) {
        // The comparison with head, and with tail below, leaves the pipeline alone when the stage
        // has no links and is not in it.
        pipeline->head = stage->next;
    }
    if (stage->next != nullptr) {
        stage->next->previous = stage->previous;
    } else if (pipeline->tail == stage) {
        pipeline->tail = stage->previous;
    }
    stage->previous = nullptr;
    stage->next = nullptr;
    stage->Begin();
}

void CameraPipeline_Begin(CAMERA_PIPELINE* pipeline)
{
    // s->next is read after the call, so a stage that detached itself in Begin would end the walk
    // early.
    for (CAMERA_PIPELINE_STAGE* s = pipeline->head; s != nullptr; s = s->next) s->Begin();
}

void CameraPipeline_End(CAMERA_PIPELINE* pipeline)
{
    for (CAMERA_PIPELINE_STAGE* s = pipeline->head; s != nullptr; s = s->next) s->End();
}

void CameraPipeline_CopyFrom(CAMERA_PIPELINE* pipeline, CAMERA_SLOT* source)
{
    for (CAMERA_PIPELINE_STAGE* s = pipeline->head; s != nullptr; s = s->next) s->CopyFrom(source);
}

void CameraPipeline_Run(CAMERA_PIPELINE* pipeline, CAMERA_SLOT* owner, float dt)
{
    if (owner == nullptr) return;
    pipeline->input.owner = owner;
    pipeline->output.owner = owner;
    // Copied after the owner is set, so the stages see the current owner.
    CAMERA_STATE in = pipeline->output;
    CAMERA_STATE out = pipeline->output;
    for (CAMERA_PIPELINE_STAGE* s = pipeline->head; s != nullptr; s = s->next) {
        s->Apply(&in, &out, dt);
        // Each stage keeps what it read and wrote in this run; CameraStage_RunChain does not touch
        // these two.
        s->lastInput = in;
        s->lastOutput = out;
        in = out;
    }
    pipeline->output = out;
}
