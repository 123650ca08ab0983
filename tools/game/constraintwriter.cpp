/*
 * Lays out a constraint block by growing one byte vector: a 16-byte header, the record table
 * behind it and, if wanted, the scene model on the next 16-byte boundary. Links in the header and
 * the records are relative to their own field, while a node's constraint word counts from the
 * start of the block. A link to an absent table or model stays zero.
 */
#include "tools/game/constraintwriter.h"

#include <cstring>

#include "common/code/arena/constraintscene.h"

namespace {

void Put32(std::vector<uint8_t>* out, uint32_t at, uint32_t value) { std::memcpy(out->data() + at, &value, 4); }
// The added one makes a link to the field itself 1, not zero. Header field 8 to the table at 16
// stores 9; a link 16 bytes back wraps to 0xFFFFFFF1.
void PutReference(std::vector<uint8_t>* out, uint32_t field, uint32_t target) { Put32(out, field, target - field + 1); }

}  // namespace

std::vector<uint8_t> ConstraintWriter_Write(const CONSTRAINT_WRITER_SCENE& s, std::vector<uint8_t>* graphics,
                                            CONSTRAINT_WRITER_LAYOUT* layout)
{
    CONSTRAINT_WRITER_LAYOUT l;
    std::vector<uint8_t> out(16, 0);
    Put32(&out, 4, static_cast<uint32_t>(s.constraints));
    l.table = static_cast<uint32_t>(out.size());
    out.resize(out.size() + CONSTRAINT_RECORD_BYTES * static_cast<uint32_t>(s.constraints), 0);
    if (s.constraints > 0) PutReference(&out, 8, l.table);
    for (int32_t i = 0; i < s.constraints; ++i) {
        const uint32_t at = l.table + CONSTRAINT_RECORD_BYTES * static_cast<uint32_t>(i);
        Put32(&out, at, static_cast<uint32_t>(i));
        for (uint32_t field : CONSTRAINT_REFERENCES) PutReference(&out, at + field, at);
    }
    graphics->clear();
    if (s.withModel) {
        std::vector<uint8_t> main;
        SCENE_LAYOUT sl;
        Scene_Write(s.model, &main, graphics, &sl);
        l.model = (static_cast<uint32_t>(out.size()) + 15u) & ~15u;
        out.resize(l.model, 0);
        out.insert(out.end(), main.begin(), main.end());
        PutReference(&out, 0, l.model);
        for (size_t n = 0; n < s.model.nodes.size(); ++n) {
            const uint32_t node = l.model + sl.nodes + 144u * static_cast<uint32_t>(n);
            l.nodes.push_back(node);
            // Nodes past the end of s.nodes are still listed in the layout but keep the words
            // Scene_Write gave them.
            if (n >= s.nodes.size()) continue;
            Put32(&out, node + CONSTRAINT_NODE_TYPE, s.nodes[n].type);
            if (s.nodes[n].constraint >= 0)
                Put32(&out, node + CONSTRAINT_NODE_OFFSET, l.table + CONSTRAINT_RECORD_BYTES * static_cast<uint32_t>(s.nodes[n].constraint));
        }
    }
    if (layout != nullptr) *layout = l;
    return out;
}

CONSTRAINT_WRITER_SCENE ConstraintWriter_Sample()
{
    CONSTRAINT_WRITER_SCENE s;
    s.constraints = 2;
    s.model.name = u"constraints";
    s.model.endTime = 1.0f;
    for (const char16_t* name : {u"aim", u"plain", u"twist"}) {
        SCENE_NODE_DESC n;
        n.name = name;
        s.model.nodes.push_back(n);
    }
    // Parallel to the names above: "aim" takes record 1 and "twist" record 0, so node order and
    // record order differ.
    s.nodes = {{0x70000001u, 1}, {0u, -1}, {0x77FFFFFFu, 0}};
    return s;
}
