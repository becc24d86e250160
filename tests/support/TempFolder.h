#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

// A fresh folder of the test's own under the system's temporary folder (TMPDIR),
// removed with all it holds when the object goes; by default made the working
// directory for the object's life, so that tests running side by side never
// share a score file. Made 0700, as mkdtemp makes it, whoever runs the test.
class CTempFolder
{
public:
    enum EWorkingDirectory
    {
        kEnter,
        kStayPut
    };

    explicit CTempFolder(EWorkingDirectory enter = kEnter, const std::string& name = "kolvane-test")
        : m_previous(std::filesystem::current_path())
    {
        std::string pattern = (std::filesystem::temp_directory_path() / (name + "-XXXXXX")).string();
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("cannot make a folder from " + pattern);
        m_path = pattern;
        m_entered = enter == kEnter;
        if (m_entered)
            std::filesystem::current_path(m_path);
    }
    ~CTempFolder()
    {
        std::error_code ignored;
        if (m_entered)
            std::filesystem::current_path(m_previous, ignored);
        std::filesystem::remove_all(m_path, ignored);
    }
    CTempFolder(const CTempFolder&) = delete;
    CTempFolder& operator=(const CTempFolder&) = delete;

    const std::filesystem::path& Path() const { return m_path; }

    static void WriteFile(const std::filesystem::path& name, const std::string& content)
    {
        std::ofstream(name, std::ios::binary) << content;
    }
    static std::string ReadFile(const std::filesystem::path& name)
    {
        std::ifstream in(name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

private:
    std::filesystem::path m_previous;
    std::filesystem::path m_path;
    bool m_entered = false;
};
