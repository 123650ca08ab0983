/*
 * Turns animation script text into a script-bank image held in memory, in two passes. The first
 * reads the text line by line, checks each instruction and appends its words to one array, while
 * labels and script names are noted with the byte offset they stand at. The second fills in jump
 * targets, which may name labels further down, then builds the directory and copies everything
 * into the bank. An error at any step goes through Fail, which reports the line and leaves no
 * partial bank behind.
 */
#include "tools/anim/scriptasm.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <sstream>

#include "basketball/code/ai/anmscriptop.h"
#include "core/hash.h"

namespace {

// One modifier spelling under one opcode. The opcode is part of the key because a name can stand
// for different bits: reg0 is 0x20 under ANISCRIPT_PLAY_TO but 0x2 under
// ANISCRIPT_SET_RISE_VELOCITY.
struct MODIFIER_NAME {
    uint32_t opcode;
    const char* name;
    uint32_t bit;
};

// No bit here may be 0, because ScriptAsm_ModifierBit returns 0 for a name it can't find.
const MODIFIER_NAME kModifiers[] = {
    {ANISCRIPT_SET_CLIP, "keep", 0x1},          {ANISCRIPT_SET_CLIP, "direct", 0x2},
    {ANISCRIPT_SET_CLIP, "fromstart", 0x4},     {ANISCRIPT_PLAY_TO, "token", 0x1},
    {ANISCRIPT_PLAY_TO, "end", 0x2},            {ANISCRIPT_PLAY_TO, "realtime", 0x4},
    {ANISCRIPT_PLAY_TO, "flight", 0x8},         {ANISCRIPT_PLAY_TO, "airborne", 0x10},
    {ANISCRIPT_PLAY_TO, "reg0", 0x20},          {ANISCRIPT_PLAY_TO, "reg3", 0x40},
    {ANISCRIPT_PLAY_TO, "ifrow", 0x2000},       {ANISCRIPT_PLAY_TO, "unlessrow", 0x4000},
    {ANISCRIPT_PLAY_TO_IN_FLIGHT, "token", 0x1}, {ANISCRIPT_PLAY_TO_IN_FLIGHT, "end", 0x2},
    {ANISCRIPT_PLAY_TO_IN_FLIGHT, "timeleft", 0x4}, {ANISCRIPT_PLAY_TO_IN_FLIGHT, "reg6", 0x8},
    {ANISCRIPT_PLAY_TO_IN_FLIGHT, "share", 0x10}, {ANISCRIPT_SET_MODE_BITS, "channel", 0x1},
    {ANISCRIPT_SET_MODE_WORD, "channel", 0x1},  {ANISCRIPT_CLEAR_MODE_BITS, "channel", 0x1},
    {ANISCRIPT_END, "silent", 0x1},             {ANISCRIPT_SET_FLIGHT_VELOCITY, "perframe", 0x1},
    {ANISCRIPT_SET_FLIGHT_VELOCITY, "regs", 0x2}, {ANISCRIPT_SET_FLIGHT_VELOCITY, "distance", 0x4},
    {ANISCRIPT_SCALE_FLIGHT_VELOCITY, "reg0", 0x2}, {ANISCRIPT_SCALE_FLIGHT_VELOCITY, "keepvy", 0x4},
    {ANISCRIPT_SET_RATE, "base", 0x1},          {ANISCRIPT_SET_RATE, "reg6", 0x2},
    {ANISCRIPT_SET_RISE_VELOCITY, "perframe", 0x1}, {ANISCRIPT_SET_RISE_VELOCITY, "reg0", 0x2},
    {ANISCRIPT_SET_HAND, "two", 0x1},           {ANISCRIPT_SET_HAND, "one", 0x2},
    {ANISCRIPT_SET_HAND, "both", 0x4},          {ANISCRIPT_SET_HAND, "ifrow", 0x8},
    {ANISCRIPT_BRANCH_BY_HAND, "noa", 0x1},     {ANISCRIPT_BRANCH_BY_HAND, "nob", 0x2},
    {ANISCRIPT_BRANCH_BY_HAND, "noc", 0x4},     {ANISCRIPT_BRANCH_BY_PLAYER_FLAG, "noa", 0x1},
    {ANISCRIPT_BRANCH_BY_PLAYER_FLAG, "nob", 0x2}, {ANISCRIPT_START_ON_CHANNEL, "ifrunning", 0x1},
    {ANISCRIPT_BRANCH_ON_TIME, "token", 0x1},   {ANISCRIPT_BRANCH_ON_TIME, "ge", 0x2},
    {ANISCRIPT_BRANCH_ON_TIME, "le", 0x4},      {ANISCRIPT_BLEND_FROM_CHANNEL, "notify", 0x1},
    {ANISCRIPT_BRANCH_ON_REGISTER, "counter", 0x10000}, {ANISCRIPT_BRANCH_ON_REGISTER, "gt", 0x20000},
    {ANISCRIPT_BRANCH_ON_REGISTER, "lt", 0x40000}, {ANISCRIPT_BRANCH_ON_REGISTER, "eq", 0x80000},
    {ANISCRIPT_BRANCH_ON_REGISTER, "ne", 0x100000},
};

// An operand written with @, kept until the whole text is read and the labels are known. An empty
// label means the target was given as a number, which already sits in the word.
struct PENDING_TARGET {
    size_t word;  // index into the area's words
    std::string label;
    int line;
};

std::string Trim(const std::string& s)
{
    // Carriage return counts as blank, so text with CRLF line ends parses like text with LF.
    size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos)
        return {};
    size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

// Stores the 32-bit pattern of an integer or a float in the same kind of word: 1.0 gives
// 0x3F800000 and -1 gives 0xFFFFFFFF. False on empty text or when characters are left over after
// the number.
bool ParseNumber(const std::string& t, uint32_t* out)
{
    if (t.empty())
        return false;
    const char* s = t.c_str();
    char* end = nullptr;
    // Hex is kept out because its digit e would look like an exponent: 0x1E must stay the integer
    // 30.
    bool isFloat = t.find_first_of(".eE") != std::string::npos && t.find("0x") == std::string::npos &&
                   t.find("0X") == std::string::npos;
    if (isFloat) {
        float f = std::strtof(s, &end);
        if (*end != '\0')
            return false;
        std::memcpy(out, &f, 4);
        return true;
    }
    long long v = std::strtoll(s, &end, 0);
    // The range joins those of int32_t and uint32_t, so -1 and 4294967295 both pass and give the
    // same word.
    if (*end != '\0' || v < -2147483648LL || v > 4294967295LL)
        return false;
    *out = static_cast<uint32_t>(v);
    return true;
}

// Returns false so that a caller can report and leave in one statement.
bool Fail(SCRIPT_ASM_RESULT* out, int line, const std::string& what)
{
    out->error = "line " + std::to_string(line) + ": " + what;
    out->bank.clear();
    out->entries.clear();
    return false;
}

}  // namespace

uint32_t ScriptAsm_ModifierBit(uint32_t opcode, const std::string& name)
{
    for (const MODIFIER_NAME& m : kModifiers)
        if (m.opcode == opcode && name == m.name)
            return m.bit;
    return 0;
}

bool ScriptAsm_Assemble(const std::string& text, SCRIPT_ASM_RESULT* out)
{
    *out = SCRIPT_ASM_RESULT{};
    std::vector<uint32_t> area;
    std::map<std::string, uint32_t> labels;  // byte offsets
    std::vector<PENDING_TARGET> pending;
    std::vector<std::pair<std::string, int>> entryNames;  // name, line
    std::vector<uint32_t> entryWords;

    std::istringstream in(text);
    std::string raw;
    int line = 0;
    while (std::getline(in, raw)) {
        ++line;
        std::string s = raw.substr(0, raw.find(';'));
        s = Trim(s);
        if (s.empty())
            continue;
        // A label needs its own line: "loop: SET_CLIP 802" doesn't end in a colon and fails as the
        // unknown opcode "loop:".
        if (s.back() == ':') {
            std::string label = Trim(s.substr(0, s.size() - 1));
            // Labels and script names share one map, so a clash between them is refused and @ can
            // reach either. The offset is that of the next instruction: after three words it is
            // 12.
            if (label.empty() || !labels.emplace(label, static_cast<uint32_t>(area.size() * 4)).second)
                return Fail(out, line, "label given twice or empty: " + label);
            continue;
        }
        std::istringstream words(s);
        std::string head;
        words >> head;
        if (head == "script") {
            std::string name, extra;
            words >> name >> extra;
            if (name.empty() || !extra.empty())
                return Fail(out, line, "script takes one name");
            if (!labels.emplace(name, static_cast<uint32_t>(area.size() * 4)).second)
                return Fail(out, line, "name given twice: " + name);
            entryNames.emplace_back(name, line);
            // A word index, turned into bytes when the entry is made. Script lines in a row get
            // the same index and so share their instructions.
            entryWords.push_back(static_cast<uint32_t>(area.size()));
            continue;
        }
        uint32_t opcode = ANISCRIPT_OPCODE_COUNT;
        for (uint32_t i = 0; i < ANISCRIPT_OPCODE_COUNT; ++i)
            if (head == kAniScriptOpShapes[i].name)
                opcode = i;
        if (opcode == ANISCRIPT_OPCODE_COUNT)
            return Fail(out, line, "unknown opcode: " + head);
        std::string rest;
        std::getline(words, rest);
        rest = Trim(rest);
        uint32_t modifiers = 0;
        // Modifiers come before the operands and are ORed together: PLAY_TO +end +realtime gives
        // 0x2 | 0x4 = 0x6.
        while (!rest.empty() && rest[0] == '+') {
            size_t end = rest.find_first_of(" \t,");
            std::string m = rest.substr(1, end == std::string::npos ? std::string::npos : end - 1);
            rest = end == std::string::npos ? std::string() : Trim(rest.substr(end));
            uint32_t bit = ScriptAsm_ModifierBit(opcode, m);
            uint32_t value = 0;
            if (bit == 0 && (!ParseNumber(m, &value) || m.find_first_of(".eE") != std::string::npos ||
                             m.rfind("0x", 0) != 0))
                return Fail(out, line, "unknown modifier of " + head + ": " + m);
            modifiers |= bit != 0 ? bit : value;
        }
        std::vector<std::string> operands;
        if (!rest.empty()) {
            std::istringstream ops(rest);
            std::string op;
            while (std::getline(ops, op, ','))
                operands.push_back(Trim(op));
        }
        // Checked after the modifiers are read, since they can change which operand counts fit.
        if (operands.size() > 255 || !AniScript_OperandCountFits(opcode, modifiers, static_cast<uint32_t>(operands.size())))
            return Fail(out, line, head + " does not take " + std::to_string(operands.size()) + " operands");
        // An instruction is its op word, the modifier word, then one word per operand, so two
        // operands make 16 bytes.
        area.push_back(AniScript_OpWord(opcode, static_cast<uint32_t>(operands.size())));
        area.push_back(modifiers);
        for (const std::string& op : operands) {
            uint32_t value = 0;
            if (!op.empty() && op[0] == '@') {
                std::string target = op.substr(1);
                // A leading digit or minus means a numeric byte offset, so a label whose name
                // starts with a digit can't be reached through @.
                if (!target.empty() && (target[0] == '-' || (target[0] >= '0' && target[0] <= '9'))) {
                    if (!ParseNumber(target, &value))
                        return Fail(out, line, "bad target: " + op);
                    pending.push_back({area.size(), std::string(), line});
                } else {
                    // area.size() is the index the operand is about to take; the 0 pushed there
                    // holds the place until the label is looked up.
                    pending.push_back({area.size(), target, line});
                }
            } else if (!ParseNumber(op, &value)) {
                return Fail(out, line, "bad operand: " + op);
            }
            area.push_back(value);
        }
    }
    uint32_t areaSize = static_cast<uint32_t>(area.size() * 4);
    // Every offset that starts an instruction.
    std::vector<bool> starts(area.size() + 1, false);
    // Steps by the size each op word encodes, so modifier and operand words stay unmarked and
    // can't be jumped to.
    for (size_t at = 0; at < area.size(); at += AniScript_OpSize(area[at]) / 4)
        starts[at] = true;
    for (const PENDING_TARGET& p : pending) {
        uint32_t offset = area[p.word];
        if (!p.label.empty()) {
            auto it = labels.find(p.label);
            if (it == labels.end())
                return Fail(out, p.line, "unknown label: " + p.label);
            offset = it->second;
        }
        // In a 24-byte area, 24 is refused, so a label after the last instruction can't be a
        // target, and 6 is refused as it isn't on a word. A negative number wraps to a huge
        // offset, fails the first test and is printed signed again.
        if (offset >= areaSize || (offset & 3u) != 0 || !starts[offset / 4])
            return Fail(out, p.line, "target outside the area: " + std::to_string(static_cast<int32_t>(offset)));
        area[p.word] = offset;
    }
    if (entryNames.empty())
        return Fail(out, line, "no script");
    for (size_t i = 0; i < entryNames.size(); ++i) {
        if (entryWords[i] >= area.size())
            return Fail(out, entryNames[i].second, "script without instructions: " + entryNames[i].first);
        uint32_t hash = Hash_Narrow(entryNames[i].first.c_str());
        // The bank stores the hash and not the name, so two names with one hash couldn't be told
        // apart in the directory.
        for (const SCRIPT_ASM_ENTRY& e : out->entries)
            if (e.hash == hash)
                return Fail(out, entryNames[i].second, "names share a hash: " + e.name + ", " + entryNames[i].first);
        out->entries.push_back({entryNames[i].first, hash, entryWords[i] * 4});
    }
    // Scripts that share an offset keep their order in the text, because the sort is stable.
    std::stable_sort(out->entries.begin(), out->entries.end(),
                     [](const SCRIPT_ASM_ENTRY& a, const SCRIPT_ASM_ENTRY& b) { return a.offset < b.offset; });
    uint32_t count = static_cast<uint32_t>(out->entries.size());
    // Two scripts and a 24-byte area give 4 + 16 + 24 = 44 bytes, with the area starting at byte
    // 20. Entry offsets count from the start of the area, not of the bank.
    out->bank.resize(4 + 8 * count + areaSize);
    std::memcpy(out->bank.data(), &count, 4);
    for (uint32_t i = 0; i < count; ++i) {
        std::memcpy(out->bank.data() + 4 + 8 * i, &out->entries[i].hash, 4);
        std::memcpy(out->bank.data() + 8 + 8 * i, &out->entries[i].offset, 4);
    }
    std::memcpy(out->bank.data() + 4 + 8 * count, area.data(), areaSize);
    out->areaSize = areaSize;
    return true;
}
