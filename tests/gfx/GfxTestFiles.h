#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

// A picture or font made by the scripts in tests/gfx/data.
inline std::string GfxDataFile(const std::string& name)
{
    return std::string(KOLVANE_GFX_TEST_DATA) + "/" + name;
}

// Moves the test process into a working folder of its own, once, so tests that run
// side by side never load a file that another one is rewriting. The folder goes
// with the process.
inline void EnterOwnWorkingFolder()
{
    struct CProcessFolder
    {
        std::filesystem::path path =
            std::filesystem::temp_directory_path() / ("kolvane-gfx-test-" + std::to_string(getpid()));
        CProcessFolder()
        {
            std::filesystem::create_directories(path);
            std::filesystem::current_path(path);
        }
        ~CProcessFolder()
        {
            std::error_code ignored;
            std::filesystem::current_path(std::filesystem::temp_directory_path(), ignored);
            std::filesystem::remove_all(path, ignored);
        }
    };
    static CProcessFolder folder;
}

// Copies a data file into the working directory under a name of the test's own,
// so a test can change or remove it.
inline std::string CopyGfxDataFile(const std::string& name, const std::string& copyName)
{
    EnterOwnWorkingFolder();
    std::filesystem::copy_file(GfxDataFile(name), copyName, std::filesystem::copy_options::overwrite_existing);
    return copyName;
}
