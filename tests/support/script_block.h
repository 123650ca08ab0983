// A written director script in an aligned block of its own, as an archive would hold it: the
// director fixes it up and runs it in place. Header only.
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "common/code/director/director.h"

class SCRIPT_BLOCK {
public:
    explicit SCRIPT_BLOCK(const std::vector<uint8_t>& bytes) : m_size(static_cast<uint32_t>(bytes.size()))
    {
        m_storage.reset(new uint32_t[(bytes.size() + 3) / 4 + 1]());
        std::memcpy(m_storage.get(), bytes.data(), bytes.size());
    }
    DIRECTOR_SCRIPT* Script() { return reinterpret_cast<DIRECTOR_SCRIPT*>(m_storage.get()); }
    uint8_t* Bytes() { return reinterpret_cast<uint8_t*>(m_storage.get()); }
    uint32_t Size() const { return m_size; }
    // Fixed up and registered; false when either refuses the script.
    bool Register() { return Director_FixUpScript(Script(), m_size) && Director_RegisterScript(Script(), m_size); }

private:
    std::unique_ptr<uint32_t[]> m_storage;
    uint32_t m_size;
};
