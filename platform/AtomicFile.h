#pragma once

#include <string>

// Replaces the file fileName with content so that no crash or failure can leave
// it half written: the bytes go to a new file in the same folder, which is
// flushed to disk and renamed over fileName. On any failure fileName stays as it
// was, the new file is removed, and the result is false.
bool WriteFileAtomically(const std::string& fileName, const std::string& content);
