#pragma once

#include <string>

// Replaces the file fileName with content so that no crash or failure can leave
// it half written: the bytes go to a new file in the same folder, which is
// flushed to disk and renamed over fileName. On any failure fileName stays as it
// was, the new file is removed, and the result is false.
//
// As a plain write would: a symbolic link keeps pointing where it did and the
// file it points to is replaced; the file keeps its permissions and owner; a
// file that cannot be opened for writing (or is no ordinary file) is not
// replaced; and when the folder takes no new file but the file is writable, the
// file is truncated and written in place. The new file is named
// "name.saving-XXXXXX"; such files that a killed save left beside the file are
// removed by the next save.
bool WriteFileAtomically(const std::string& fileName, const std::string& content);
