/*
 * Makes a uniquely named folder, reads and writes files by names appended to m_path, whose
 * trailing slash is the separator, and deletes the whole tree on destruction.
 */
#include "tests/support/temp_folder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

TEMP_FOLDER::TEMP_FOLDER() {
    std::string base = std::filesystem::temp_directory_path().string() + "/hoop_test_XXXXXX";
    // mkdtemp replaces the X's in place, so base then holds the real name.
    if (!mkdtemp(base.data())) ADD_FAILURE() << "no temporary folder could be made";
    m_path = base + "/";
}

TEMP_FOLDER::~TEMP_FOLDER() {
    // With an error code remove_all reports failure without throwing a filesystem error out of the
    // destructor.
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

void TEMP_FOLDER::WriteFile(const std::string& name, const std::string& bytes) const {
    // The stream creates no folders, so a nested name needs MakeFolder first.
    std::ofstream out(m_path + name, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string TEMP_FOLDER::ReadFile(const std::string& name) const {
    std::ifstream in(m_path + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool TEMP_FOLDER::Exists(const std::string& name) const {
    return std::filesystem::exists(m_path + name);
}

void TEMP_FOLDER::MakeFolder(const std::string& name) const {
    std::filesystem::create_directories(m_path + name);
}
