/*
 * Collects floor patches into one shared fixed queue, g_blobs, and later turns each entry into a
 * textured quad. Drawing ends by clearing the queue, so a patch has to be queued again for the
 * next draw.
 */
#include "common/code/content/blobshadow.h"

#include "gfx/prim.h"

namespace {

BLOB_SHADOW_QUEUE g_blobs = {1, 0, 0, {}};

}  // namespace

int32_t Shadow_QueueBlob(TEXTURE_RECORD* texture, const MATRIX4* matrix)
{
    if (!g_blobs.enabled || texture == nullptr || matrix == nullptr) return 0;
    if (g_blobs.count >= BLOB_SHADOW_MAX) {
        ++g_blobs.dropped;
        return 0;
    }
    g_blobs.entries[g_blobs.count++] = BLOB_SHADOW{texture, *matrix};
    return 1;
}

void BlobShadow_SetEnabled(int32_t enabled)
{
    g_blobs.enabled = enabled != 0 ? 1 : 0;
    // Entries queued before the switch are dropped too, so a later draw puts nothing down.
    if (!g_blobs.enabled) BlobShadow_Clear();
}

int32_t BlobShadow_Draw()
{
    int32_t drawn = 0;
    for (int32_t i = 0; i < g_blobs.count; ++i) {
        const BLOB_SHADOW& b = g_blobs.entries[i];
        PRIM_DESC desc = Prim_OverlayDesc(b.texture);
        desc.renderState9 = 4;  // less or equal: what stands in front hides the patch
        auto* v = static_cast<PRIM_VERTEX*>(Prim_BeginWithDesc(PRIM_QUAD_LIST, &desc, nullptr));
        if (v == nullptr) continue;
        const MATRIX4& m = b.matrix;
        constexpr float kCorners[4][2] = {{-1.0f, -1.0f}, {1.0f, -1.0f}, {1.0f, 1.0f}, {-1.0f, 1.0f}};
        for (int32_t k = 0; k < 4; ++k) {
            const float a = kCorners[k][0], c = kCorners[k][1];
            // Corner = centre + a x row 0 + c x row 2, in x and z alone; y is the centre's plus
            // the lift, so the quad stays level even under a tilted matrix. Corner (-1, 1) takes
            // texture coordinate (0, 1).
            v[k] = PRIM_VERTEX{m.m[3][0] + a * m.m[0][0] + c * m.m[2][0], m.m[3][1] + BLOB_SHADOW_LIFT,
                               m.m[3][2] + a * m.m[0][2] + c * m.m[2][2], 0xFFFFFFFFu, 0.5f + 0.5f * a, 0.5f + 0.5f * c};
        }
        drawn += Prim_End(4) != 0 ? 1 : 0;
    }
    BlobShadow_Clear();
    return drawn;
}

void BlobShadow_Clear()
{
    g_blobs.count = 0;
    g_blobs.dropped = 0;
}

const BLOB_SHADOW_QUEUE* BlobShadow_GetQueue() { return &g_blobs; }
