// The primitive draws a piece of code recorded into the open frame's default list: a mark before,
// then each draw of user vertices after it with its primitive type and vertices. Header only: for
// tests that run the real device (tests/gfx/prim_fixture.h).
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "gfx/cmdplay.h"
#include "gfx/device.h"
#include "gfx/prim.h"
#include "tests/gfx/prim_fixture.h"

struct CAPTURED_DRAW {
    uint32_t type;  // PRIM_TRIANGLE_LIST, _STRIP or _FAN
    std::vector<PRIM_VERTEX> vertices;
};

class PRIM_CAPTURE {
public:
    // From now on (a frame must be open).
    void Mark()
    {
        COMMAND_LIST* list = List();
        from_ = list != nullptr ? list->write : nullptr;
    }
    // The draws of user vertices recorded since the mark.
    std::vector<CAPTURED_DRAW> Draws() const
    {
        std::vector<CAPTURED_DRAW> out;
        COMMAND_LIST* list = List();
        if (list == nullptr || from_ == nullptr) return out;
        for (const RECORDED_COMMAND& c : RecordedCommands(from_, list->write)) {
            if (c.kind != CMD_DRAW_PRIMITIVE_UP || c.length < 16) continue;
            CAPTURED_DRAW d;
            d.type = c.payload[0];
            const uint32_t primitives = c.payload[1];
            const uint32_t count = d.type == PRIM_TRIANGLE_LIST ? 3 * primitives : primitives + 2;
            const uint8_t* v = reinterpret_cast<const uint8_t*>(static_cast<uintptr_t>(c.payload[2]));
            const uint32_t stride = c.payload[3];
            for (uint32_t i = 0; i < count && stride >= sizeof(PRIM_VERTEX); ++i) {
                PRIM_VERTEX p;
                std::memcpy(&p, v + i * stride, sizeof p);
                d.vertices.push_back(p);
            }
            out.push_back(d);
        }
        return out;
    }

private:
    static COMMAND_LIST* List()
    {
        FRAME_SLOT* slot = Gfx_GetCommandLists();
        return slot != nullptr ? slot->defaultList : nullptr;
    }
    const uint8_t* from_ = nullptr;
};
