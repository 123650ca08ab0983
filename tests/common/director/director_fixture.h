// The director's tests: scripts written by the script writer into blocks of their own, checked,
// fixed up and registered as the handler would; the director started afresh for every test and
// left with no script, sequence or group behind.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/code/director/cooldown.h"
#include "common/code/director/director.h"
#include "common/code/director/functions.h"
#include "common/code/director/dispatch.h"
#include "common/code/director/sequence.h"
#include "common/code/shell/gameloop.h"
#include "common/code/standins/standin.h"
#include "hpl/code/director/functiontable.h"
#include "core/random.h"
#include "tests/support/script_block.h"
#include "tools/director/scriptwriter.h"

class DirectorTest : public ::testing::Test {
public:
    static DIRSCRIPT_RULE SimpleRule(uint8_t priority, uint32_t groups, std::vector<DIRSCRIPT_INSTRUCTION> in = {},
                                     uint8_t rank = 0, int16_t repeat = 0)
    {
        return DirScript_Rule(priority, rank, repeat, groups, std::move(in));
    }

    // A rule whose instruction stream is the bytes as they are (the end byte among them).
    static DIRSCRIPT_RULE RawRule(uint8_t priority, uint32_t groups, std::vector<uint8_t> stream)
    {
        DIRSCRIPT_RULE r = SimpleRule(priority, groups);
        r.raw = true;
        r.rawStream = std::move(stream);
        return r;
    }

protected:
    void SetUp() override
    {
        StandIn_Reset();
        DirectorCooldown_Reset();
        DirectorTable_Install();  // the league's functions behind the ids, as the program has them
        Director_Init();
        Rand_Seed(Main_CommonRandom(), 7);
    }
    void TearDown() override
    {
        for (auto& b : m_blocks) Director_UnregisterScript(b->Script());
        m_blocks.clear();
        Director_Init();
        DirectorCooldown_Reset();
        StandIn_Reset();
    }
    // Writes, fixes up and registers the script; null when any step refuses it.
    DIRECTOR_SCRIPT* Register(const DIRSCRIPT& script, DIRSCRIPT_LAYOUT* layout = nullptr)
    {
        std::string error;
        const std::vector<uint8_t> bytes = DirScript_Write(script, layout, &error);
        EXPECT_FALSE(bytes.empty()) << error;
        if (bytes.empty()) return nullptr;
        return RegisterBytes(bytes);
    }
    // The loader refuses a stream naming an action the director does not know, so a check of what
    // such an instruction does when it runs loads the script with an argument-less action in each
    // unknown one's place and then puts the unknown id back into the loaded function table.
    DIRECTOR_SCRIPT* RegisterWithUnknownActions(DIRSCRIPT script)
    {
        const std::vector<uint16_t> ids = script.functions;
        for (uint16_t& id : script.functions)
            if (Director_GetSignatureKind(id) >= DIRECTOR_KIND_COUNT) id = kArgumentlessAction;
        DIRECTOR_SCRIPT* loaded = Register(script);
        if (loaded != nullptr)
            for (size_t i = 0; i < ids.size(); ++i) const_cast<uint16_t*>(loaded->functions)[i] = ids[i];
        return loaded;
    }
    static constexpr uint16_t kArgumentlessAction = 326;  // the camera's end of its shots
    DIRECTOR_SCRIPT* RegisterBytes(const std::vector<uint8_t>& bytes)
    {
        m_blocks.push_back(std::make_unique<SCRIPT_BLOCK>(bytes));
        return m_blocks.back()->Register() ? m_blocks.back()->Script() : nullptr;
    }
    static DIRECTOR_EVENT Event(uint32_t type, uint32_t flags = 0)
    {
        DIRECTOR_EVENT e{};
        e.type = type;
        e.flags = flags;
        return e;
    }
    static int32_t Post(uint32_t type, uint32_t flags = 0)
    {
        const DIRECTOR_EVENT e = Event(type, flags);
        return Director_HandleEvent(&e);
    }
    // The running sequence slots that run the given rule's sequence.
    static int32_t CountRunning(const DIRECTOR_RULE* rule)
    {
        int32_t n = 0;
        for (const DIRECTOR_SEQUENCE_SLOT& s : Director_GetSequenceState()->slots) n += s.sequence == &rule->sequence ? 1 : 0;
        return n;
    }
    static int32_t CountRunning()
    {
        int32_t n = 0;
        for (const DIRECTOR_SEQUENCE_SLOT& s : Director_GetSequenceState()->slots) n += s.sequence != nullptr ? 1 : 0;
        return n;
    }
    static DIRECTOR_RULE* Rule(const DIRECTOR_SCRIPT* script, uint32_t type, uint32_t index)
    {
        DIRECTOR_EVENT_LIST* list = Director_GetEventList(script, type);
        return list != nullptr && index < list->ruleCount ? DirectorList_Rules(list)[index] : nullptr;
    }
    std::vector<std::unique_ptr<SCRIPT_BLOCK>> m_blocks;
};
