// The out-of-play referee scene's one row authored for a test: the leader and his partner face to
// face 100 cm apart, both playing the given clip, with no clearance test. The authored row comes
// back when the fixture goes. Header only.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "basketball/code/ai/groupscene.h"
#include "basketball/code/ai/standmove.h"
#include "common/code/animation/anmclip.h"

class REFEREE_SCENE_FIXTURE {
public:
    explicit REFEREE_SCENE_FIXTURE(const ANM_CLIP* clip)
    {
        const uint32_t still = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(clip));
        m_set = SET{2, {{still, 0.0f, 0.0f, 0}, {still, 0.0f, 100.0f, 32768}}};
        int32_t rows = 0;
        m_row = OutOfPlayScene_GetRows(5, &rows);
        EXPECT_EQ(rows, 1);
        m_authored = *m_row;
        *m_row = SCENE_ROW{};
        m_row->normal = &m_set;
        m_row->roles[0] = SCENE_ROLE{2, 0, 0, 1.0f, 1.0f, 0xF11C4437u};
        m_row->roles[1] = SCENE_ROLE{3, 0, 0, 1.0f, 1.0f, 0xF11C4437u};
        m_row->tagsLow = 0x10000000u;  // no clearance test
        m_row->weight = 1.0f;
        m_row->costA = m_row->costB = 1.0f;
    }
    ~REFEREE_SCENE_FIXTURE() { *m_row = m_authored; }
    REFEREE_SCENE_FIXTURE(const REFEREE_SCENE_FIXTURE&) = delete;
    REFEREE_SCENE_FIXTURE& operator=(const REFEREE_SCENE_FIXTURE&) = delete;

private:
    struct SET {
        uint32_t count;
        ANM_CLIP_SET_ENTRY entries[2];
    };
    SET m_set{};
    SCENE_ROW* m_row = nullptr;
    SCENE_ROW m_authored{};
};
