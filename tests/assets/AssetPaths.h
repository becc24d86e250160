#pragma once

#include <string>

// The committed picture or font of that name in the source tree.
inline std::string SourceAsset(const std::string& name)
{
    return std::string(KOLVANE_ASSETS_SOURCE_DIR) + "/" + name;
}

// The copy the build puts beside the program, which is the one the game opens.
inline std::string RuntimeAsset(const std::string& name)
{
    return std::string(KOLVANE_ASSETS_RUNTIME_DIR) + "/" + name;
}
