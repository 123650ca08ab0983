// A director script for tests outside the director: one rule per given group, each started by an
// event of its own (the group's number) and waiting long in its group, so a test sees what the
// game's code stops, resets or tests of the director's groups. Header only: the test folder links
// common_director and tools_director.
#pragma once

#include <memory>
#include <vector>

#include "common/code/director/director.h"
#include "common/code/director/dispatch.h"
#include "common/code/director/sequence.h"
#include "tests/support/script_block.h"
#include "tools/director/scriptwriter.h"

class DIRECTOR_PROBE {
public:
    explicit DIRECTOR_PROBE(const std::vector<uint32_t>& groups, uint32_t completionEvent = 0)
    {
        DIRSCRIPT s;
        for (uint32_t g : groups) {
            DIRSCRIPT_RULE r;
            r.priority = 1;
            r.groups = 1u << g;
            if (completionEvent != 0) r.instructions.push_back(DirScript_OnComplete(completionEvent));
            r.instructions.push_back(DirScript_Wait(1000.0f));
            DirScript_AddRule(&s, g, r);
        }
        m_block = std::make_unique<SCRIPT_BLOCK>(DirScript_Write(s));
        m_registered = m_block->Register();
    }
    ~DIRECTOR_PROBE() { Director_UnregisterScript(Script()); }
    DIRECTOR_PROBE(const DIRECTOR_PROBE&) = delete;
    DIRECTOR_PROBE& operator=(const DIRECTOR_PROBE&) = delete;

    bool Registered() const { return m_registered; }
    // Starts the group's sequence; true when its group is busy afterwards.
    bool Start(uint32_t group)
    {
        DIRECTOR_EVENT e{};
        e.type = group;
        Director_HandleEvent(&e);
        return Director_IsGroupBusy(static_cast<int32_t>(group)) != 0;
    }
    DIRECTOR_SCRIPT* Script() { return m_block->Script(); }

private:
    std::unique_ptr<SCRIPT_BLOCK> m_block;
    bool m_registered = false;
};

// A director script that keeps every event of the listed types it is handed: one rule a type,
// in no group, whose sequence waits long, so each handled event holds a sequence slot with its
// copy. Handled() gives the copies of a type in slot order (the order of arrival while none ends).
class DIRECTOR_EVENT_RECORDER {
public:
    explicit DIRECTOR_EVENT_RECORDER(const std::vector<uint32_t>& types)
    {
        DIRSCRIPT s;
        for (uint32_t type : types) {
            DIRSCRIPT_RULE r;
            r.priority = 1;
            r.instructions.push_back(DirScript_Wait(1000.0f));
            DirScript_AddRule(&s, type, r);
        }
        m_block = std::make_unique<SCRIPT_BLOCK>(DirScript_Write(s));
        m_registered = m_block->Register();
    }
    ~DIRECTOR_EVENT_RECORDER() { Director_UnregisterScript(m_block->Script()); }
    DIRECTOR_EVENT_RECORDER(const DIRECTOR_EVENT_RECORDER&) = delete;
    DIRECTOR_EVENT_RECORDER& operator=(const DIRECTOR_EVENT_RECORDER&) = delete;

    bool Registered() const { return m_registered; }
    std::vector<DIRECTOR_EVENT> Handled(uint32_t type) const
    {
        std::vector<DIRECTOR_EVENT> events;
        for (const DIRECTOR_SEQUENCE_SLOT& slot : Director_GetSequenceState()->slots) {
            if (slot.sequence != nullptr && slot.script == m_block->Script() && slot.event.type == type) events.push_back(slot.event);
        }
        return events;
    }

private:
    std::unique_ptr<SCRIPT_BLOCK> m_block;
    bool m_registered = false;
};
