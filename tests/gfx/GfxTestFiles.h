#pragma once

#include <filesystem>
#include <string>

// A picture or font made by the scripts in tests/gfx/data.
inline std::string GfxDataFile(const std::string& name)
{
    return std::string(KOLVANE_GFX_TEST_DATA) + "/" + name;
}

// Copies a data file into the working directory under a name of the test's own,
// so a test can change or remove it.
inline std::string CopyGfxDataFile(const std::string& name, const std::string& copyName)
{
    std::filesystem::copy_file(GfxDataFile(name), copyName, std::filesystem::copy_options::overwrite_existing);
    return copyName;
}
