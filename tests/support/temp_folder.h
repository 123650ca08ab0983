// A fresh folder under the system's temporary folder for one test, removed with all its
// content when the fixture goes.
#pragma once

#include <string>

class TEMP_FOLDER {
public:
    TEMP_FOLDER();
    ~TEMP_FOLDER();
    TEMP_FOLDER(const TEMP_FOLDER&) = delete;
    TEMP_FOLDER& operator=(const TEMP_FOLDER&) = delete;

    // The folder's path with a trailing '/'.
    const std::string& Path() const { return m_path; }
    std::string operator/(const std::string& name) const { return m_path + name; }

    // Plain helpers that bypass the code under test.
    void WriteFile(const std::string& name, const std::string& bytes) const;
    std::string ReadFile(const std::string& name) const;
    bool Exists(const std::string& name) const;
    void MakeFolder(const std::string& name) const;

private:
    std::string m_path;
};
