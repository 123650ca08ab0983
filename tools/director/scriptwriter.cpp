#include "tools/director/scriptwriter.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <sstream>

namespace {

constexpr uint32_t kEventTypes = 238;

void Put8(std::vector<uint8_t>* out, uint32_t v) { out->push_back(static_cast<uint8_t>(v)); }
void PutBe16(std::vector<uint8_t>* out, uint32_t v)
{
    Put8(out, v >> 8);
    Put8(out, v);
}
void PutBe32(std::vector<uint8_t>* out, uint32_t v)
{
    PutBe16(out, v >> 16);
    PutBe16(out, v);
}
uint32_t FloatBits(float f)
{
    uint32_t u;
    std::memcpy(&u, &f, 4);
    return u;
}

void SetLe16(std::vector<uint8_t>* b, uint32_t at, uint32_t v)
{
    (*b)[at] = static_cast<uint8_t>(v);
    (*b)[at + 1] = static_cast<uint8_t>(v >> 8);
}
void SetLe32(std::vector<uint8_t>* b, uint32_t at, uint32_t v)
{
    SetLe16(b, at, v & 0xFFFFu);
    SetLe16(b, at + 2, v >> 16);
}
// A self-relative reference from the field to the target.
void SetOffset(std::vector<uint8_t>* b, uint32_t field, uint32_t target) { SetLe32(b, field, target - field + 1u); }

void Align(std::vector<uint8_t>* b, uint32_t alignment)
{
    while (b->size() % alignment != 0) b->push_back(0);
}
uint32_t Here(const std::vector<uint8_t>& b) { return static_cast<uint32_t>(b.size()); }
uint32_t Reserve(std::vector<uint8_t>* b, uint32_t bytes)
{
    const uint32_t at = Here(*b);
    b->resize(b->size() + bytes, 0);
    return at;
}

// The encoding of a comparison by its operator: flag bits and how many jump offsets follow.
uint32_t CompareFlags(DIRSCRIPT_OP op, uint32_t* offsets)
{
    *offsets = 0;
    switch (op) {
        case DIRSCRIPT_LESS: return 0x01;
        case DIRSCRIPT_LESS_EQUAL: return 0x01 | 0x08;
        case DIRSCRIPT_EQUAL: return 0x02;
        case DIRSCRIPT_GREATER_EQUAL: return 0x04 | 0x10;
        case DIRSCRIPT_GREATER: return 0x04;
        case DIRSCRIPT_NOT_EQUAL: *offsets = 1; return 0x01 | 0x04;
    }
    return 0;
}

void PutSlotRange(std::vector<uint8_t>* out, uint32_t slot, uint32_t count, uint32_t slots)
{
    if (slots < 128) {
        if (count == 1) {
            Put8(out, slot);
        } else {
            Put8(out, 0x80u | count);
            Put8(out, slot);
        }
    } else if (count == 1) {
        PutBe16(out, slot);
    } else {
        PutBe16(out, 0x8000u | count);
        PutBe16(out, slot);
    }
}

void EncodeRecord(const DIRSCRIPT_RECORD& r, uint32_t nodes, uint32_t slots, std::vector<uint8_t>* out)
{
    switch (r.kind) {
        case DIRSCRIPT_RECORD::END: Put8(out, 0xFF); return;
        case DIRSCRIPT_RECORD::RAW: out->insert(out->end(), r.bytes.begin(), r.bytes.end()); return;
        case DIRSCRIPT_RECORD::COMPARE: {
            uint32_t offsets;
            uint32_t flags = CompareFlags(r.op, &offsets);
            const float t = r.threshold;
            const bool small = t == std::floor(t) && t >= -128.0f && t <= 127.0f;
            if (small) flags |= 0x20;
            Put8(out, flags);
            if (small) {
                Put8(out, static_cast<uint32_t>(static_cast<int32_t>(t)) & 0xFFu);
            } else {
                PutBe32(out, FloatBits(t));
            }
            // Not equal: greater jumps to where less goes on, right after this one-byte offset.
            if (offsets == 1) Put8(out, 1);
            return;
        }
        case DIRSCRIPT_RECORD::FIRE:
        case DIRSCRIPT_RECORD::HAND_OVER: {
            const bool handOver = r.kind == DIRSCRIPT_RECORD::HAND_OVER;
            uint32_t flags = 0x80 | (r.more ? 0x01 : 0);
            if (handOver) flags |= 0x02;
            if (!handOver && r.chance >= 0) flags |= 0x04;
            Put8(out, flags);
            if (handOver) {
                if (nodes < 256) {
                    Put8(out, r.target);
                } else {
                    PutBe16(out, r.target);
                }
            } else if (r.chance >= 0) {
                Put8(out, static_cast<uint32_t>(r.chance));
            }
            PutSlotRange(out, r.slot, r.count, slots);
            return;
        }
    }
}

bool EncodeIndex(uint32_t index, uint32_t limit, std::vector<uint8_t>* out)
{
    if (index >= limit && index >= 1 && index <= 255) {
        Put8(out, index);
        return true;
    }
    const uint32_t a = index >> 8;
    if (a >= 1 && a < limit && a <= 255) {
        Put8(out, a);
        Put8(out, index & 0xFFu);
        return true;
    }
    return false;
}

// The stack depth an expression's byte code needs.
uint32_t Depth(const std::vector<uint8_t>& code)
{
    uint32_t depth = 0, most = 0;
    for (size_t i = 0; i < code.size();) {
        const uint8_t op = code[i++];
        switch (op) {
            case 0: return most;
            case 1: i += 2; ++depth; break;
            case 2: i += 2; break;
            case 3: i += 1; ++depth; break;
            case 4: i += 4; ++depth; break;
            case 5: case 6: case 7: case 8: case 9: case 12: if (depth > 0) --depth; break;
            case 11: i += 1; break;
            default: break;
        }
        most = std::max(most, depth);
    }
    return most;
}

}  // namespace

DIRSCRIPT_ARGS& DIRSCRIPT_ARGS::Byte(uint32_t v)
{
    Put8(&bytes, v);
    return *this;
}
DIRSCRIPT_ARGS& DIRSCRIPT_ARGS::Word(uint32_t v)
{
    PutBe16(&bytes, v);
    return *this;
}
DIRSCRIPT_ARGS& DIRSCRIPT_ARGS::Long(int32_t v)
{
    PutBe32(&bytes, static_cast<uint32_t>(v));
    return *this;
}
DIRSCRIPT_ARGS& DIRSCRIPT_ARGS::Real(float v)
{
    PutBe32(&bytes, FloatBits(v));
    return *this;
}

std::vector<uint8_t> DirScript_Expression(const std::string& text)
{
    std::vector<uint8_t> code;
    std::istringstream in(text);
    std::string t;
    while (in >> t) {
        if (t == "+") {
            code.push_back(5);
        } else if (t == "-") {
            code.push_back(6);
        } else if (t == "*") {
            code.push_back(7);
        } else if (t == "/") {
            code.push_back(8);
        } else if (t == "pct") {
            code.push_back(9);
        } else if (t == "neg") {
            code.push_back(10);
        } else if (t == "mod") {
            code.push_back(12);
        } else if ((t[0] == 'g' || t[0] == 'c' || t[0] == 'a') && t.size() > 1) {
            char* end = nullptr;
            const unsigned long v = std::strtoul(t.c_str() + 1, &end, 10);
            if (*end != 0) return {};
            if (t[0] == 'a') {
                code.push_back(11);
                Put8(&code, static_cast<uint32_t>(v));
            } else {
                code.push_back(t[0] == 'g' ? 1 : 2);
                PutBe16(&code, static_cast<uint32_t>(v));
            }
        } else {
            char* end = nullptr;
            const float f = std::strtof(t.c_str(), &end);
            if (end == t.c_str() || *end != 0) return {};
            if (f == std::floor(f) && f >= -128.0f && f <= 127.0f) {
                code.push_back(3);
                Put8(&code, static_cast<uint32_t>(static_cast<int32_t>(f)) & 0xFFu);
            } else {
                code.push_back(4);
                const uint32_t bits = FloatBits(f);
                for (int32_t i = 0; i < 4; ++i) Put8(&code, bits >> (8 * i));
            }
        }
    }
    code.push_back(0);
    return code;
}

uint16_t DirScript_AddExpression(DIRSCRIPT* script, const std::string& text)
{
    script->expressions.push_back(DirScript_Expression(text));
    return static_cast<uint16_t>(script->expressions.size() - 1);
}

uint16_t DirScript_AddText(DIRSCRIPT* script, const std::u16string& text)
{
    script->texts.push_back(text);
    return static_cast<uint16_t>(script->texts.size() - 1);
}

uint32_t DirScript_AddRule(DIRSCRIPT* script, uint32_t type, const DIRSCRIPT_RULE& rule,
                           const std::vector<DIRSCRIPT_CONDITION>& conditions, int32_t chance)
{
    DIRSCRIPT_LIST& list = script->lists[type];
    if (list.nodes.empty()) list.nodes.push_back(DIRSCRIPT_NODE{});
    const uint32_t index = static_cast<uint32_t>(list.rules.size());
    list.rules.push_back(rule);
    list.owners.push_back(0);
    DIRSCRIPT_RECORD root;
    root.slot = index;
    root.more = true;  // node 0 ends with an end record
    if (conditions.empty()) {
        root.kind = DIRSCRIPT_RECORD::FIRE;
        root.chance = chance;
    } else {
        root.kind = DIRSCRIPT_RECORD::HAND_OVER;
        root.target = static_cast<uint32_t>(list.nodes.size());
    }
    list.nodes[0].records.push_back(root);
    for (size_t c = 0; c < conditions.size(); ++c) {
        DIRSCRIPT_NODE node;
        node.expression = conditions[c].expression;
        DIRSCRIPT_RECORD compare;
        compare.kind = DIRSCRIPT_RECORD::COMPARE;
        compare.op = conditions[c].op;
        compare.threshold = conditions[c].threshold;
        DIRSCRIPT_RECORD action;
        action.slot = index;
        if (c + 1 < conditions.size()) {
            action.kind = DIRSCRIPT_RECORD::HAND_OVER;
            action.target = static_cast<uint32_t>(list.nodes.size() + 1);
        } else {
            action.kind = DIRSCRIPT_RECORD::FIRE;
            action.chance = chance;
        }
        node.records = {compare, action};
        list.nodes.push_back(node);
    }
    return index;
}

DIRSCRIPT_INSTRUCTION DirScript_Wait(float seconds) { return {30, DIRSCRIPT_ARGS().Real(seconds).bytes}; }
DIRSCRIPT_INSTRUCTION DirScript_RandomWait(float middle, float width)
{
    return {31, DIRSCRIPT_ARGS().Real(middle).Real(width).bytes};
}
DIRSCRIPT_INSTRUCTION DirScript_OnComplete(uint32_t type) { return {39, DIRSCRIPT_ARGS().Byte(type).bytes}; }
DIRSCRIPT_INSTRUCTION DirScript_OnAbort(uint32_t type) { return {40, DIRSCRIPT_ARGS().Byte(type).bytes}; }
DIRSCRIPT_INSTRUCTION DirScript_Note(uint32_t text) { return {1, DIRSCRIPT_ARGS().Text(text).bytes}; }

std::vector<uint8_t> DirScript_Write(const DIRSCRIPT& script, DIRSCRIPT_LAYOUT* layout, std::string* error)
{
    DIRSCRIPT_LAYOUT local;
    DIRSCRIPT_LAYOUT& L = layout != nullptr ? *layout : local;
    L = DIRSCRIPT_LAYOUT{};
    auto Fail = [&](const std::string& why) {
        if (error != nullptr) *error = why;
        return std::vector<uint8_t>{};
    };

    // The function table: the given entries, then every id the rules use that is not there.
    std::vector<uint16_t> functions = script.functions;
    const uint32_t firstIndex = std::max<uint32_t>(1, script.functionLimit);
    if (functions.size() < firstIndex) functions.resize(firstIndex, 0);
    auto IndexOf = [&](uint16_t id) -> uint32_t {
        for (uint32_t i = firstIndex; i < functions.size(); ++i) {
            if (functions[i] == id) return i;
        }
        functions.push_back(id);
        return static_cast<uint32_t>(functions.size() - 1);
    };
    for (const auto& [type, list] : script.lists) {
        for (const DIRSCRIPT_RULE& rule : list.rules) {
            if (rule.raw) continue;
            for (const DIRSCRIPT_INSTRUCTION& in : rule.instructions) IndexOf(in.id);
        }
    }

    uint32_t nodeCapacity = 0, slotCapacity = 0, depth = 0;
    for (const auto& [type, list] : script.lists) {
        if (type >= kEventTypes) return Fail("event type past the table");
        nodeCapacity = std::max<uint32_t>(nodeCapacity, static_cast<uint32_t>(list.nodes.size()));
        slotCapacity = std::max<uint32_t>(slotCapacity, static_cast<uint32_t>(list.owners.size()));
    }
    for (const auto& code : script.expressions) {
        if (code.empty()) return Fail("an expression has an unknown token");
        depth = std::max(depth, Depth(code));
    }
    if (script.stackDepth >= 0) depth = static_cast<uint32_t>(script.stackDepth);

    std::vector<uint8_t> b(32 + 4 * script.expressions.size(), 0);
    SetLe32(&b, 0, script.id);
    b[5] = static_cast<uint8_t>(depth);
    SetLe16(&b, 6, static_cast<uint32_t>(script.expressions.size()));
    SetLe16(&b, 8, nodeCapacity);
    SetLe16(&b, 10, slotCapacity);
    SetLe32(&b, 12, static_cast<uint32_t>(script.texts.size()));
    SetLe32(&b, 16, script.functionLimit);

    L.functionTable = Reserve(&b, static_cast<uint32_t>(2 * functions.size()));
    for (size_t i = 0; i < functions.size(); ++i) SetLe16(&b, L.functionTable + 2 * static_cast<uint32_t>(i), functions[i]);
    SetOffset(&b, 28, L.functionTable);
    Align(&b, 4);

    if (!script.texts.empty()) {
        L.textTable = Reserve(&b, static_cast<uint32_t>(4 * script.texts.size()));
        SetOffset(&b, 20, L.textTable);
        for (size_t t = 0; t < script.texts.size(); ++t) {
            const uint32_t at = Here(b);
            for (char16_t c : script.texts[t]) {
                b.push_back(static_cast<uint8_t>(c));
                b.push_back(static_cast<uint8_t>(c >> 8));
            }
            b.push_back(0);
            b.push_back(0);
            SetOffset(&b, L.textTable + 4 * static_cast<uint32_t>(t), at);
        }
        Align(&b, 4);
    }

    L.eventTable = Reserve(&b, 4 * kEventTypes);
    SetOffset(&b, 24, L.eventTable);
    std::map<uint32_t, uint32_t> ruleFields;  // first rule field of each list
    for (const auto& [type, list] : script.lists) {
        const uint32_t rules = static_cast<uint32_t>(list.rules.size());
        const uint32_t nodes = static_cast<uint32_t>(list.nodes.size());
        const uint32_t slots = static_cast<uint32_t>(list.owners.size());
        const uint32_t at = Reserve(&b, 28 + 4 * rules);
        L.lists[type] = at;
        SetOffset(&b, L.eventTable + 4 * type, at);
        SetLe32(&b, at, rules);
        SetLe16(&b, at + 4, nodes);
        SetLe16(&b, at + 6, slots);
        ruleFields[type] = at + 28;
        if (nodes > 0) {
            const uint32_t live = Reserve(&b, (nodes + 7) / 8);
            for (uint16_t n : list.live) {
                if (n < nodes) b[live + n / 8] = static_cast<uint8_t>(b[live + n / 8] | 1u << (n % 8));
            }
            SetOffset(&b, at + 8, live);
        }
        Align(&b, 2);
        std::vector<uint8_t> program;
        std::vector<uint32_t> starts;
        for (const DIRSCRIPT_NODE& node : list.nodes) {
            starts.push_back(static_cast<uint32_t>(program.size()));
            for (const DIRSCRIPT_RECORD& r : node.records) EncodeRecord(r, nodes, slots, &program);
            // Node 0's chain of action records ends here.
            if (&node == &list.nodes[0] && !node.records.empty() && node.records.back().more) program.push_back(0xFF);
        }
        if (nodes > 0) {
            const uint32_t table = Reserve(&b, 4 * nodes);
            for (uint32_t i = 0; i < nodes; ++i) {
                SetLe16(&b, table + 4 * i, list.nodes[i].expression);
                SetLe16(&b, table + 4 * i + 2, starts[i] - (i > 0 ? starts[i - 1] : 0));
            }
            SetOffset(&b, at + 16, table);
        }
        if (slots > 0) {
            const uint32_t owners = Reserve(&b, 2 * slots);
            for (uint32_t k = 0; k < slots; ++k) SetLe16(&b, owners + 2 * k, list.owners[k]);
            SetOffset(&b, at + 20, owners);
        }
        if (!list.extraSlots.empty()) {
            const uint32_t extra = Reserve(&b, static_cast<uint32_t>(2 * list.extraSlots.size()));
            for (size_t k = 0; k < list.extraSlots.size(); ++k) SetLe16(&b, extra + 2 * static_cast<uint32_t>(k), list.extraSlots[k]);
            SetOffset(&b, at + 24, extra);
        }
        if (nodes > 0) {
            const uint32_t code = Here(b);
            b.insert(b.end(), program.begin(), program.end());
            SetOffset(&b, at + 12, code);
            L.programs[type] = code;
        }
        Align(&b, 4);
    }

    for (const auto& [type, list] : script.lists) {
        for (size_t r = 0; r < list.rules.size(); ++r) {
            const DIRSCRIPT_RULE& rule = list.rules[r];
            const uint32_t at = Reserve(&b, 12);
            L.rules[type].push_back(at);
            SetOffset(&b, ruleFields[type] + 4 * static_cast<uint32_t>(r), at);
            b[at] = rule.priority;
            b[at + 1] = rule.rank;
            SetLe16(&b, at + 2, static_cast<uint16_t>(rule.repeat));
            SetLe32(&b, at + 4, FloatBits(-1.0f));
            SetLe32(&b, at + 8, rule.groups);
            if (rule.raw) {
                b.insert(b.end(), rule.rawStream.begin(), rule.rawStream.end());
            } else {
                std::vector<uint8_t> stream;
                for (const DIRSCRIPT_INSTRUCTION& in : rule.instructions) {
                    if (!EncodeIndex(IndexOf(in.id), script.functionLimit, &stream))
                        return Fail("a function index the limit cannot encode");
                    stream.insert(stream.end(), in.args.begin(), in.args.end());
                }
                stream.push_back(0);
                b.insert(b.end(), stream.begin(), stream.end());
            }
            Align(&b, 4);
        }
    }

    for (size_t e = 0; e < script.expressions.size(); ++e) {
        const uint32_t at = Here(b);
        L.expressions.push_back(at);
        b.insert(b.end(), script.expressions[e].begin(), script.expressions[e].end());
        SetOffset(&b, 32 + 4 * static_cast<uint32_t>(e), at);
    }
    Align(&b, 4);
    return b;
}

std::vector<uint8_t> DirScript_WriteArchive(const std::vector<std::pair<NAME_HASH, std::vector<uint8_t>>>& scripts)
{
    ARCHIVE_WRITER w;
    const uint32_t block = w.AddBlock(DIRSCRIPT_BLOCK, DIRSCRIPT_BLOCK, 16);
    for (const auto& [name, bytes] : scripts) w.SetData(w.AddResource(name, DIRSCRIPT_RESOURCE_TYPE), block, bytes);
    return w.WriteStatic();
}

DIRSCRIPT_RULE DirScript_Rule(uint8_t priority, uint8_t rank, int16_t repeat, uint32_t groups,
                              std::vector<DIRSCRIPT_INSTRUCTION> instructions)
{
    DIRSCRIPT_RULE r;
    r.priority = priority;
    r.rank = rank;
    r.repeat = repeat;
    r.groups = groups;
    r.instructions = std::move(instructions);
    return r;
}

const std::vector<DIRSCRIPT_FACT>& DirScript_SampleFacts()
{
    static const std::vector<DIRSCRIPT_FACT> facts = {
        // The scorer (the basket's first participant) and his team (the offence of its possession).
        {DIRSCRIPT_EVENT_BASKET, u"scorer's season points per game", "g1 c32 c11 c1 c0 c0", 15.0f},
        {DIRSCRIPT_EVENT_BASKET, u"scorer's last game", "g1 c32 c11 c3 c0 c2", 1.0f},
        {DIRSCRIPT_EVENT_BASKET, u"scorer's rating", "g1 c32 c10 c1 c1 c0", 80.0f},
        {DIRSCRIPT_EVENT_BASKET, u"scorer's line", "g1 c32 c0 c0 c0", 1.0f},
        {DIRSCRIPT_EVENT_BASKET, u"team's season points per game", "g0 c4 c8 c1 c0 c0", 90.0f},
        {DIRSCRIPT_EVENT_BASKET, u"team's league rank", "g0 c4 c8 c1 c1 c0", 1.0f},
        {DIRSCRIPT_EVENT_BASKET, u"team's comparison", "g0 c4 c8 c3 c0", 1.0f},
        {DIRSCRIPT_EVENT_BASKET, u"team's leading scorer", "g0 c4 c1 a0 c0 c1", 0.0f},
        {DIRSCRIPT_EVENT_BASKET, u"team's rating", "g0 c4 c11 c0 c0 c0", 80.0f},
        {DIRSCRIPT_EVENT_BASKET, u"team's commentary facts", "g0 c4 c12 c0 c0", 1.0f},
        {DIRSCRIPT_EVENT_BASKET, u"replay's running time", "g18 c0", 0.0f},
        {DIRSCRIPT_EVENT_BREAK, u"the venue", "g28 c0", 0.0f},
        {DIRSCRIPT_EVENT_BREAK, u"the calendar", "g5 c9 c0", 0.0f},
        {DIRSCRIPT_EVENT_BREAK, u"a stopwatch", "g23 c0", 0.0f},
        {DIRSCRIPT_EVENT_CATCH, u"the ball's court position", "g26 c0", 0.0f},
        {DIRSCRIPT_EVENT_BASKET, u"the possession's latest move", "g11 c6", 0.0f},
        {DIRSCRIPT_EVENT_MISS, u"the possession's latest move", "g11 c6", 0.0f},
        {DIRSCRIPT_EVENT_SHOT, u"the possession's latest move", "g11 c6", 0.0f},
        {DIRSCRIPT_EVENT_CATCH, u"the possession's latest move", "g11 c6", 0.0f},
        {DIRSCRIPT_EVENT_WHISTLE, u"the sides", "g2 c0 c0", 0.0f},
        {DIRSCRIPT_EVENT_WHISTLE, u"the whistle's outcome", "g4 c0 c0", 0.0f},
        {DIRSCRIPT_EVENT_WHISTLE, u"the speech bank", "g41 c0", 0.0f},
    };
    return facts;
}

// The placeholder broadcast script: a look at the tip-off and the words after it, a timeout's
// pause, two competing looks at a shot, and a break's hold. Its sequences only wait, raise their
// groups and post their follow-up events; camera, replay and commentary rules come with those.
DIRSCRIPT DirScript_SampleScript()
{
    DIRSCRIPT s;
    s.id = DIRSCRIPT_SAMPLE_ID;
    const uint16_t tipoff = DirScript_AddText(&s, u"tip-off look");
    const uint16_t words = DirScript_AddText(&s, u"tip-off words");
    const uint16_t timeout = DirScript_AddText(&s, u"timeout pause");
    const uint16_t wide = DirScript_AddText(&s, u"shot: wide look");
    const uint16_t tight = DirScript_AddText(&s, u"shot: tight look");
    const uint16_t hold = DirScript_AddText(&s, u"break hold");
    const uint16_t always = DirScript_AddExpression(&s, "7 2 mod");      // 1
    const uint16_t half = DirScript_AddExpression(&s, "50 100 pct 0.5 -");  // 49.5

    DirScript_AddRule(&s, DIRSCRIPT_EVENT_TIPOFF,
                      DirScript_Rule(50, 0, 0, 1u << DIRSCRIPT_GROUP_PRESENTATION,
                           {DirScript_Note(tipoff), DirScript_OnComplete(DIRSCRIPT_EVENT_TIPOFF_DONE), DirScript_Wait(1.0f)}));
    DirScript_AddRule(&s, DIRSCRIPT_EVENT_TIPOFF_DONE,
                      DirScript_Rule(40, 0, 0, 1u << DIRSCRIPT_GROUP_SPEECH, {DirScript_Note(words), DirScript_Wait(0.5f)}),
                      {{always, DIRSCRIPT_EQUAL, 1.0f}});
    // A timeout offers the users' sides their coaching panel.
    DirScript_AddRule(&s, DIRSCRIPT_EVENT_TIMEOUT,
                      DirScript_Rule(60, 0, 0, 1u << DIRSCRIPT_GROUP_PRESENTATION | 1u << DIRSCRIPT_GROUP_WHISTLE,
                           {DirScript_Note(timeout), DIRSCRIPT_INSTRUCTION{DIRSCRIPT_FN_COACH_PROMPT, {}},
                            DirScript_RandomWait(2.0f, 1.0f)}));
    DirScript_AddRule(&s, DIRSCRIPT_EVENT_SHOT,
                      DirScript_Rule(30, 1, 5, 1u << DIRSCRIPT_GROUP_REPLAY, {DirScript_Note(wide), DirScript_Wait(0.75f)}),
                      {{half, DIRSCRIPT_GREATER, 40.0f}});
    DirScript_AddRule(&s, DIRSCRIPT_EVENT_SHOT,
                      DirScript_Rule(30, 0, 5, 1u << DIRSCRIPT_GROUP_REPLAY, {DirScript_Note(tight), DirScript_Wait(0.5f)}), {}, 128);
    DirScript_AddRule(&s, DIRSCRIPT_EVENT_BREAK,
                      DirScript_Rule(20, 0, 0, 1u << DIRSCRIPT_GROUP_WHISTLE, {DirScript_Note(hold), DirScript_Wait(3.0f)}));
    DirScript_AddRule(&s, DIRSCRIPT_EVENT_RESTART, DirScript_Rule(10, 0, -1, 0, {DirScript_Wait(0.25f)}));
    // In the last two minutes of regulation (the second half's elapsed seconds of the split
    // clock) a break holds longer and keeps the presentation on the court.
    const uint16_t lateHold = DirScript_AddText(&s, u"late-game break hold");
    const uint16_t secondHalf = DirScript_AddExpression(&s, "g5 c8 c2 a10 c0");
    DirScript_AddRule(&s, DIRSCRIPT_EVENT_BREAK,
                      DirScript_Rule(21, 0, 0, 1u << DIRSCRIPT_GROUP_WHISTLE | 1u << DIRSCRIPT_GROUP_PRESENTATION,
                                     {DirScript_Note(lateHold), DirScript_Wait(4.0f)}),
                      {{secondHalf, DIRSCRIPT_GREATER_EQUAL, DIRSCRIPT_LATE_GAME_SECONDS}});
    // A made second free throw of a two-shot award gets a word: the sequence's award, how far
    // it has gone and the last throw's result.
    const uint16_t secondMade = DirScript_AddText(&s, u"second free throw made");
    DirScript_AddRule(&s, DIRSCRIPT_EVENT_SECOND_FREE_THROW,
                      DirScript_Rule(15, 0, 0, 1u << DIRSCRIPT_GROUP_SPEECH | 1u << DIRSCRIPT_GROUP_SECOND_THROW,
                                     {DirScript_Note(secondMade), DirScript_Wait(0.5f)}),
                      {{DirScript_AddExpression(&s, "g3 c0"), DIRSCRIPT_EQUAL, 2.0f},
                       {DirScript_AddExpression(&s, "g3 c1"), DIRSCRIPT_EQUAL, 3.0f},
                       {DirScript_AddExpression(&s, "g3 c9"), DIRSCRIPT_EQUAL, 1.0f}});
    // A substitution batch whose most notable change brings a player in for the first time.
    const uint16_t firstEntry = DirScript_AddText(&s, u"first entry of the game");
    DirScript_AddRule(&s, DIRSCRIPT_EVENT_SUBSTITUTIONS,
                      DirScript_Rule(15, 0, 0, 1u << DIRSCRIPT_GROUP_SPEECH | 1u << DIRSCRIPT_GROUP_FIRST_ENTRY,
                                     {DirScript_Note(firstEntry), DirScript_Wait(0.5f)}),
                      {{DirScript_AddExpression(&s, "g16 c4 c2 c4"), DIRSCRIPT_EQUAL, 3.0f}});
    // The free throw is filmed from the best broadcast position, framing the ball 400 cm wide, and
    // a timeout close on the huddle's coach; a one-shot timer cuts back to the gameplay camera.
    auto cmd = [](uint16_t id, const DIRSCRIPT_ARGS& a = DIRSCRIPT_ARGS{}) { return DIRSCRIPT_INSTRUCTION{id, a.bytes}; };
    DirScript_AddRule(&s, DIRSCRIPT_EVENT_FREE_THROW,
                      DirScript_Rule(25, 0, 0, 1u << DIRSCRIPT_GROUP_PRESENTATION,
                           {cmd(DIRSCRIPT_FN_START_SHOT, DIRSCRIPT_ARGS{}.Byte(DIRSCRIPT_SHOT_FREE_THROW)),
                            cmd(DIRSCRIPT_FN_BEGIN_STAGING), cmd(DIRSCRIPT_FN_FOCUS_ON, DIRSCRIPT_ARGS{}.Byte(3)),
                            cmd(DIRSCRIPT_FN_USE_BEST_POSITION), cmd(DIRSCRIPT_FN_LENS_WIDTH, DIRSCRIPT_ARGS{}.Real(400.0f)),
                            cmd(DIRSCRIPT_FN_CUT_NOW),
                            cmd(DIRSCRIPT_FN_START_TIMER_ONCE, DIRSCRIPT_ARGS{}.Byte(0).Real(2.5f).Real(0.5f)),
                            DirScript_Wait(0.1f)}));
    DirScript_AddRule(&s, DIRSCRIPT_EVENT_TIMEOUT,
                      DirScript_Rule(25, 0, 0, 0,
                           {cmd(DIRSCRIPT_FN_START_SHOT, DIRSCRIPT_ARGS{}.Byte(DIRSCRIPT_SHOT_TIMEOUT)),
                            cmd(DIRSCRIPT_FN_BEGIN_STAGING),
                            cmd(DIRSCRIPT_FN_FOCUS_ON_TWO, DIRSCRIPT_ARGS{}.Byte(DIRSCRIPT_SUBJECT_RESTART_SIDE_COACH).Byte(DIRSCRIPT_SUBJECT_OFFENCE_COACH)),
                            cmd(DIRSCRIPT_FN_USE_BEST_POSITION), cmd(DIRSCRIPT_FN_LENS_WIDTH, DIRSCRIPT_ARGS{}.Real(DIRSCRIPT_TIMEOUT_WIDTH)),
                            cmd(DIRSCRIPT_FN_CUT_NOW),
                            cmd(DIRSCRIPT_FN_START_TIMER_ONCE, DIRSCRIPT_ARGS{}.Byte(0).Real(DIRSCRIPT_TIMEOUT_SECONDS).Real(0.5f)),
                            DirScript_Wait(0.1f)}));
    DirScript_AddRule(&s, DIRSCRIPT_EVENT_SHOT_TIMER, DirScript_Rule(25, 0, 0, 0, {cmd(DIRSCRIPT_FN_END_SHOTS)}));
    // A highlight is replayed: a made three and a field goal at the period's buzzer. The director's
    // replay of the last play is waited for until it plays; its reel gives the live game back when
    // it ends. Other baskets play on.
    const uint16_t shotPoints = DirScript_AddExpression(&s, "g6 c6");
    const uint16_t periodClock = DirScript_AddExpression(&s, "g5 c8 c1 c0");
    const std::vector<std::vector<DIRSCRIPT_CONDITION>> highlights = {
        {{shotPoints, DIRSCRIPT_EQUAL, 3.0f}},
        {{shotPoints, DIRSCRIPT_GREATER_EQUAL, 2.0f}, {periodClock, DIRSCRIPT_LESS_EQUAL, DIRSCRIPT_BUZZER_SECONDS}},
    };
    for (const std::vector<DIRSCRIPT_CONDITION>& when : highlights) {
        DirScript_AddRule(&s, DIRSCRIPT_EVENT_BASKET,
                          DirScript_Rule(5, 0, 0, 1u << DIRSCRIPT_GROUP_BASKET_REPLAY,
                                         {cmd(DIRSCRIPT_FN_START_REPLAY, DIRSCRIPT_ARGS{}.Byte(1).Byte(1))}),
                          when);
    }
    // So is a late basket that puts the scorers ahead: the margin after it one to three and no
    // more than its points (level or behind before it).
    const uint16_t lead = DirScript_AddExpression(&s, "g0 c4 c6 c1");
    DirScript_AddRule(&s, DIRSCRIPT_EVENT_BASKET,
                      DirScript_Rule(5, 0, 0, 1u << DIRSCRIPT_GROUP_BASKET_REPLAY,
                                     {cmd(DIRSCRIPT_FN_START_REPLAY, DIRSCRIPT_ARGS{}.Byte(1).Byte(1))}),
                      {{DirScript_AddExpression(&s, "g5 c8 c2 a10 c0"), DIRSCRIPT_GREATER_EQUAL, DIRSCRIPT_LATE_GAME_SECONDS},
                       {lead, DIRSCRIPT_GREATER_EQUAL, 1.0f},
                       {lead, DIRSCRIPT_LESS_EQUAL, 3.0f},
                       {DirScript_AddExpression(&s, "g0 c4 c6 c1 g6 c6 -"), DIRSCRIPT_LESS_EQUAL, 0.0f}});
    // The arena's screen shows its movie while play stands for a break or a timeout and goes
    // back to its still when play resumes. These rules raise no group: they hold nothing up.
    for (uint32_t type : {DIRSCRIPT_EVENT_BREAK, DIRSCRIPT_EVENT_TIMEOUT})
        DirScript_AddRule(&s, type, DirScript_Rule(2, 0, 0, 0, {cmd(DIRSCRIPT_FN_JUMBOTRON_ON)}));
    DirScript_AddRule(&s, DIRSCRIPT_EVENT_RESUME, DirScript_Rule(2, 0, 0, 0, {cmd(DIRSCRIPT_FN_JUMBOTRON_OFF)}));
    // The announcers: play-by-play lines with the player's name on made baskets, blocks and
    // whistles, and a chatter line when the chatter channel has been quiet a while.
    auto sayLine = [](uint32_t line) {
        return DIRSCRIPT_INSTRUCTION{DIRSCRIPT_FN_PBP_SAY_LINE, DIRSCRIPT_ARGS().Word(line).Byte(0).bytes};
    };
    auto sayName = [](uint32_t subject) {
        return DIRSCRIPT_INSTRUCTION{DIRSCRIPT_FN_PBP_SAY_LAST_NAME, DIRSCRIPT_ARGS().Word(subject).Word(0).bytes};
    };
    DirScript_AddRule(&s, DIRSCRIPT_EVENT_BASKET, DirScript_Rule(25, 0, 0, 0, {sayLine(DIRSCRIPT_LINE_SCORES), sayName(1)}));
    DirScript_AddRule(&s, DIRSCRIPT_EVENT_BLOCK, DirScript_Rule(25, 0, 0, 0, {sayLine(DIRSCRIPT_LINE_BLOCK), sayName(2)}));
    // The broadcast commentary's score line after a basket: the scorer (subject 1) named with
    // it, then the score; and at a break the star line of the game's top performer.
    DirScript_AddRule(&s, DIRSCRIPT_EVENT_SCORE_CALL,
                      DirScript_Rule(25, 0, 0, 0,
                                     {cmd(DIRSCRIPT_FN_COMMENTARY_OPEN, DIRSCRIPT_ARGS{}.Word(0)),
                                      cmd(DIRSCRIPT_FN_COMMENTARY_SAY_NAME, DIRSCRIPT_ARGS{}.Word(1).Word(0).Word(0).Byte(0)),
                                      cmd(DIRSCRIPT_FN_COMMENTARY_SCORE_LINE, DIRSCRIPT_ARGS{}.Word(DIRSCRIPT_LINE_SCORE_CALL)),
                                      cmd(DIRSCRIPT_FN_COMMENTARY_CLOSE, DIRSCRIPT_ARGS{}.Word(0))}));
    DirScript_AddRule(&s, DIRSCRIPT_EVENT_BREAK, DirScript_Rule(10, 0, 0, 0, {cmd(DIRSCRIPT_FN_COMMENTARY_STAR_LINE)}));
    DirScript_AddRule(&s, DIRSCRIPT_EVENT_WHISTLE, DirScript_Rule(25, 0, 0, 0, {sayLine(DIRSCRIPT_LINE_FOUL)}));
    DirScript_AddRule(&s, DIRSCRIPT_EVENT_QUIET,
                      DirScript_Rule(5, 0, 0, 0, {DIRSCRIPT_INSTRUCTION{DIRSCRIPT_FN_CHATTER_SAY_LINE,
                                                                        DIRSCRIPT_ARGS().Word(DIRSCRIPT_LINE_CHATTER).bytes}}));
    // A shot's outcome read through the shot (global 6: the shot of the outcome's possession):
    // its point value and outcome, the rim story of a miss and the seconds on the shot clock.
    const uint16_t points = DirScript_AddExpression(&s, "g6 c6");
    const uint16_t made = DirScript_AddExpression(&s, "g6 c9 c0");
    const uint16_t rimStory = DirScript_AddExpression(&s, "g6 c9 c2");
    const uint16_t shotClock = DirScript_AddExpression(&s, "g6 c3 c1");
    auto look = [&s](const char16_t* text, uint32_t group) {
        return DirScript_Rule(20, 0, 0, 1u << group, {DirScript_Note(DirScript_AddText(&s, text)), DirScript_Wait(0.5f)});
    };
    DirScript_AddRule(&s, DIRSCRIPT_EVENT_BASKET, look(u"made two", DIRSCRIPT_GROUP_MADE_TWO),
                      {{made, DIRSCRIPT_EQUAL, 1.0f}, {points, DIRSCRIPT_EQUAL, 2.0f}});
    DirScript_AddRule(&s, DIRSCRIPT_EVENT_BASKET, look(u"made three", DIRSCRIPT_GROUP_MADE_THREE),
                      {{made, DIRSCRIPT_EQUAL, 1.0f}, {points, DIRSCRIPT_EQUAL, 3.0f}});
    DirScript_AddRule(&s, DIRSCRIPT_EVENT_MISS, look(u"off the rim", DIRSCRIPT_GROUP_MISS_OFF_RIM),
                      {{made, DIRSCRIPT_EQUAL, 0.0f}, {rimStory, DIRSCRIPT_GREATER_EQUAL, 1.0f}});
    for (uint32_t type : {DIRSCRIPT_EVENT_BASKET, DIRSCRIPT_EVENT_MISS}) {
        DirScript_AddRule(&s, type, look(u"late in the shot clock", DIRSCRIPT_GROUP_LATE_CLOCK),
                          {{shotClock, DIRSCRIPT_LESS_EQUAL, DIRSCRIPT_LATE_CLOCK_SECONDS}});
    }
    // The end of an ankle breaker read through the possession's latest move (global 11).
    DirScript_AddRule(&s, DIRSCRIPT_EVENT_ANKLE_BREAKER_END, look(u"broken ankles", DIRSCRIPT_GROUP_BROKEN_ANKLES),
                      {{DirScript_AddExpression(&s, "g11 c6"), DIRSCRIPT_EQUAL, 2.0f}});
    // A whistle on a player in foul trouble: the whistled player of the foul (global 1's event).
    DirScript_AddRule(&s, DIRSCRIPT_EVENT_WHISTLE, look(u"in foul trouble", DIRSCRIPT_GROUP_FOUL_TROUBLE),
                      {{DirScript_AddExpression(&s, "g1 c10 c3 c1"), DIRSCRIPT_EQUAL, 1.0f}});
    // A made basket of a scorer on a streak: his makes since his last miss (the basket's first
    // participant, his streaks).
    DirScript_AddRule(&s, DIRSCRIPT_EVENT_BASKET, look(u"hot hand", DIRSCRIPT_GROUP_HOT_HAND),
                      {{DirScript_AddExpression(&s, "g1 c32 c12 c0"), DIRSCRIPT_GREATER_EQUAL, 3.0f}});
    // A scorer's burst: his points in the last two minutes of game time (his game statistics by
    // split, selector 1).
    DirScript_AddRule(&s, DIRSCRIPT_EVENT_BASKET, look(u"scoring burst", DIRSCRIPT_GROUP_SCORING_BURST),
                      {{DirScript_AddExpression(&s, "g1 c32 c11 c0 c1 a1 c26"), DIRSCRIPT_GREATER_EQUAL, DIRSCRIPT_BURST_POINTS}});
    // The scoring team of a made basket (the event's teams, the offence at the possession's
    // start): its notable run, a lead it has just taken and its makes since its last miss; and a
    // timeout called against the other team's unanswered points.
    DirScript_AddRule(&s, DIRSCRIPT_EVENT_BASKET, look(u"scoring run", DIRSCRIPT_GROUP_SCORING_RUN),
                      {{DirScript_AddExpression(&s, "g0 c4 c10 c0"), DIRSCRIPT_GREATER_EQUAL, DIRSCRIPT_RUN_POINTS}});
    const uint16_t margin = DirScript_AddExpression(&s, "g0 c4 c6 c1");
    DirScript_AddRule(&s, DIRSCRIPT_EVENT_BASKET, look(u"lead taken", DIRSCRIPT_GROUP_LEAD_TAKEN),
                      {{margin, DIRSCRIPT_GREATER_EQUAL, 1.0f}, {margin, DIRSCRIPT_LESS_EQUAL, 3.0f}});
    DirScript_AddRule(&s, DIRSCRIPT_EVENT_BASKET, look(u"hot team", DIRSCRIPT_GROUP_HOT_TEAM),
                      {{DirScript_AddExpression(&s, "g0 c4 c9 c0"), DIRSCRIPT_GREATER_EQUAL, DIRSCRIPT_HOT_TEAM_MAKES}});
    DirScript_AddRule(&s, DIRSCRIPT_EVENT_TIMEOUT, look(u"timeout against a run", DIRSCRIPT_GROUP_RUN_STOPPER),
                      {{DirScript_AddExpression(&s, "g0 c5 c7 c10 c2"), DIRSCRIPT_GREATER_EQUAL, DIRSCRIPT_RUN_STOPPER_POINTS}});
    // The broadcast's facts, each a look at one corner of what the director can read: after a
    // basket the scorer's season average, last games, ratings and announcer lines, his team's
    // season, league rank, comparison gates, leader, rating averages and commentary facts, the
    // replay's state and the possession's latest move (asked at shots, misses and catches too); at
    // a break the venue, the calendar and a stopwatch; at a catch the ball's court position; on a
    // whistle the sides, its outcome and the speech bank. They raise no group, so they hold nothing up.
    for (const DIRSCRIPT_FACT& f : DirScript_SampleFacts())
        DirScript_AddRule(&s, f.type, DirScript_Rule(1, 0, 0, 0, {DirScript_Note(DirScript_AddText(&s, f.text))}),
                          {{DirScript_AddExpression(&s, f.expression), DIRSCRIPT_GREATER_EQUAL, f.least}});
    // At the tip-off, the home side's first court slot coming off a big game: his last-game
    // view's points, at least the big game's and no fewer than his season view's points per game.
    DirScript_AddRule(&s, DIRSCRIPT_EVENT_TIPOFF, look(u"coming off a big game", DIRSCRIPT_GROUP_BIG_LAST_GAME),
                      {{DirScript_AddExpression(&s, DIRSCRIPT_EXPRESSION_LAST_GAME_POINTS), DIRSCRIPT_GREATER_EQUAL,
                        DIRSCRIPT_BIG_GAME_POINTS},
                       {DirScript_AddExpression(&s, std::string(DIRSCRIPT_EXPRESSION_LAST_GAME_POINTS) + " " +
                                                        DIRSCRIPT_EXPRESSION_SEASON_POINTS_PER_GAME + " -"),
                        DIRSCRIPT_GREATER_EQUAL, 0.0f}});
    // Every catch and every top of the ball's arc counted, without a group, so they hold nothing up.
    DirScript_AddRule(&s, DIRSCRIPT_EVENT_CATCH,
                      DirScript_Rule(1, 0, 0, 0, {cmd(DIRSCRIPT_FN_TIMER_ADD, DIRSCRIPT_ARGS{}.Word(DIRSCRIPT_TIMER_CATCHES).Word(1))}));
    DirScript_AddRule(&s, DIRSCRIPT_EVENT_BALL_APEX,
                      DirScript_Rule(1, 0, 0, 0, {cmd(DIRSCRIPT_FN_TIMER_ADD, DIRSCRIPT_ARGS{}.Word(DIRSCRIPT_TIMER_BALL_APEXES).Word(1))}));
    // The presentation sequences: the opening intro once at the game's start, stepped through
    // and put idle; a short halftime show; and the end of the game a few seconds after the
    // final buzzer.
    const uint16_t introState = DirScript_AddExpression(&s, "g33 c0 c0");
    const uint16_t halftimeState = DirScript_AddExpression(&s, "g33 c1 c0");
    const uint16_t endState = DirScript_AddExpression(&s, "g33 c2 c0");
    const uint16_t introShown = DirScript_AddExpression(&s, "g22 c11");
    DirScript_AddRule(&s, DIRSCRIPT_EVENT_CAMERA_SITUATION,
                      DirScript_Rule(5, 0, 0, 0,
                                     {cmd(DIRSCRIPT_FN_TIMER_SET_ONE, DIRSCRIPT_ARGS{}.Word(DIRSCRIPT_TIMER_INTRO_SHOWN)),
                                      cmd(DIRSCRIPT_FN_INTRO_STATE, DIRSCRIPT_ARGS{}.Byte(1))}),
                      {{introShown, DIRSCRIPT_EQUAL, 0.0f}});
    // The intro as a broadcast opens a game: the warm-up is held a few seconds (state 1); the
    // introductions put both sides' starting line-ups on screen (the visitors first) while the
    // teams stand off the floor, then the two first court slots face to face (state 2); the tip-off look (state 3)
    // lets the referees take the players to the jump on a clean screen, the score bug back;
    // state 5 puts the intro idle. The steps raise no group, so no look of the tip-off or a
    // break cuts them short.
    auto overlay = [&cmd](std::vector<DIRSCRIPT_INSTRUCTION>* out, uint8_t desc, std::initializer_list<uint8_t> subjects, float seconds) {
        out->push_back(cmd(DIRSCRIPT_FN_OVERLAY_BEGIN));
        out->push_back(cmd(DIRSCRIPT_FN_OVERLAY_DESC, DIRSCRIPT_ARGS{}.Byte(desc)));
        out->push_back(cmd(DIRSCRIPT_FN_OVERLAY_LIFETIME, DIRSCRIPT_ARGS{}.Real(seconds)));
        for (uint8_t subject : subjects) out->push_back(cmd(DIRSCRIPT_FN_OVERLAY_SUBJECT, DIRSCRIPT_ARGS{}.Byte(subject)));
        out->push_back(cmd(DIRSCRIPT_FN_OVERLAY_SHOW));
        out->push_back(DirScript_Wait(seconds));
    };
    auto step = [&](int32_t state, std::vector<DIRSCRIPT_INSTRUCTION> body, uint8_t next) {
        body.push_back(cmd(DIRSCRIPT_FN_INTRO_STATE, DIRSCRIPT_ARGS{}.Byte(next)));
        DirScript_AddRule(&s, DIRSCRIPT_EVENT_INTRO, DirScript_Rule(45, 0, 0, 0, body),
                          {{introState, DIRSCRIPT_EQUAL, static_cast<float>(state)}});
    };
    step(1, {DirScript_Wait(DIRSCRIPT_WARMUP_SECONDS)}, 2);
    std::vector<DIRSCRIPT_INSTRUCTION> introductions;
    overlay(&introductions, DIRSCRIPT_OVERLAY_STARTING_LINEUP, {DIRSCRIPT_SUBJECT_AWAY_TEAM, DIRSCRIPT_SUBJECT_HOME_TEAM},
            DIRSCRIPT_LINEUP_SECONDS);
    overlay(&introductions, DIRSCRIPT_OVERLAY_MATCHUP, {DIRSCRIPT_SUBJECT_AWAY_FIRST_ON_COURT, DIRSCRIPT_SUBJECT_HOME_FIRST_ON_COURT},
            DIRSCRIPT_MATCHUP_SECONDS);
    step(2, introductions, 3);
    step(3, {DirScript_Wait(DIRSCRIPT_TIPOFF_LOOK_SECONDS)}, 5);
    // The show opens on the story of the first half: the analysis, the five best a side and the
    // comparison panel's statistics.
    DirScript_AddRule(&s, DIRSCRIPT_EVENT_HALFTIME,
                      DirScript_Rule(45, 0, 0, 0,
                                     {cmd(DIRSCRIPT_FN_ANALYSIS_RUN), cmd(DIRSCRIPT_FN_ANALYSIS_RANK_TEAMS),
                                      cmd(DIRSCRIPT_FN_ANALYSIS_COMPARISON, DIRSCRIPT_ARGS{}.Byte(DIRSCRIPT_HALFTIME_COMPARISON)),
                                      DirScript_Wait(6.0f), cmd(DIRSCRIPT_FN_HALFTIME_STATE, DIRSCRIPT_ARGS{}.Byte(5))}),
                      {{halftimeState, DIRSCRIPT_EQUAL, 1.0f}});
    // As the halftime show opens, a package of the game's top plays from the saved clips; the
    // show waits for the reel before it goes on.
    DirScript_AddRule(&s, DIRSCRIPT_EVENT_HALFTIME,
                      DirScript_Rule(40, 0, 0, 1u << DIRSCRIPT_GROUP_REPLAY,
                                     {cmd(DIRSCRIPT_FN_PLAY_PACKAGE, DIRSCRIPT_ARGS{}.Byte(DIRSCRIPT_PACKAGE_TOP_PLAYS))}),
                      {{halftimeState, DIRSCRIPT_EQUAL, 1.0f}});
    // The final buzzer sets the flames off over the baskets and the screen's movie going while
    // the end of the game is shown.
    DirScript_AddRule(&s, DIRSCRIPT_EVENT_GAME_END,
                      DirScript_Rule(45, 0, 0, 0,
                                     {cmd(DIRSCRIPT_FN_EFFECT_PLAY, DIRSCRIPT_ARGS{}
                                                                         .Text(DirScript_AddText(&s, DIRSCRIPT_FINAL_EFFECT))
                                                                         .Byte(2)
                                                                         .Real(0.0f)
                                                                         .Real(1.0f)),
                                      cmd(DIRSCRIPT_FN_JUMBOTRON_ON), DirScript_Wait(4.0f),
                                      cmd(DIRSCRIPT_FN_GAME_END_STATE, DIRSCRIPT_ARGS{}.Byte(8))}),
                      {{endState, DIRSCRIPT_EQUAL, 3.0f}});
    return s;
}

std::vector<uint8_t> DirScript_SampleArchive()
{
    return DirScript_WriteArchive({{Hash_Narrow(DIRSCRIPT_SAMPLE_NAME), DirScript_Write(DirScript_SampleScript())}});
}
