/*
 * Keeps the timing of face clips on two layers, without any pose data. A play looks up the clip's
 * length and starts it on the procedural layer (clips 1 to 5) or the expression layer. The update
 * advances both layers by dt and calls a clip's end step when its time is up.
 */
#include "common/code/standins/faceclip.h"

#include "common/code/standins/standin.h"

float FaceClip_GetLength(int32_t clip)
{
    if (clip < FACE_CLIP_FIRST || clip > FACE_CLIP_LAST) return -1.0f;
    if (clip <= 5) return clip == 5 ? 0.15f : 0.5f;
    if (clip <= 18) return 0.0f;
    // The lengths repeat every four clips: 19 to 22 give 0.5, 1, 1.5 and 2 seconds, and 23 is back
    // at 0.5.
    return 0.5f + 0.5f * static_cast<float>((clip - 19) % 4);
}

void FaceClip_Reset(FACE_LAYERS* layers)
{
    if (layers != nullptr) *layers = FACE_LAYERS{};
}

int32_t FaceClip_Play(FACE_LAYERS* layers, int32_t clip, FACE_CLIP_END end, COURT_ACTOR* actor, float blend)
{
    // Recorded before the checks, so a refused play shows up too.
    STANDIN_RECORD(reinterpret_cast<intptr_t>(actor), clip, StandIn_FloatWord(blend));
    const float length = FaceClip_GetLength(clip);
    if (layers == nullptr || length < 0.0f) return 0;
    // Both layers share this actor: the latest play decides whom either end step receives.
    layers->actor = actor;
    if (clip <= 5) {
        // The procedural layer plays over the expression.
        layers->blinkClip = clip;
        layers->blinkElapsed = 0.0f;
        layers->blinkEnd = end;
        return 1;
    }
    layers->clip = clip;
    layers->elapsed = 0.0f;
    layers->length = length;
    layers->end = end;
    return 1;
}

void FaceClip_Update(FACE_LAYERS* layers, const VECTOR4* target, float dt, const void* look)
{
    (void)look;
    if (layers == nullptr) return;
    (void)target;
    if (layers->blinkClip != 0) {
        layers->blinkElapsed += dt;
        if (layers->blinkElapsed >= FaceClip_GetLength(layers->blinkClip)) {
            const int32_t clip = layers->blinkClip;
            FACE_CLIP_END end = layers->blinkEnd;
            // Cleared before the end step runs, so that step may start the next clip on this layer
            // without having it wiped.
            layers->blinkClip = 0;
            if (end != nullptr) end(layers->actor, clip);
        }
    }
    // A length of 0 marks a loop, which never ends here.
    if (layers->clip != 0 && layers->length > 0.0f) {
        layers->elapsed += dt;
        if (layers->elapsed >= layers->length) {
            const int32_t clip = layers->clip;
            FACE_CLIP_END end = layers->end;
            layers->clip = 0;
            if (end != nullptr) end(layers->actor, clip);
        }
    }
}
