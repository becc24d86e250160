#pragma once

#include <string>

// The game keeps its texts and paths in UTF-8; the Windows API takes any folder
// name only through its wide (W) functions. Every path goes through these two at
// the call into the system, so that a folder named in any script works, whatever
// the system's ANSI code page.

// The UTF-16 text of a UTF-8 one; a byte that is no UTF-8 becomes U+FFFD.
std::wstring WidenUtf8(const std::string& text);

// The UTF-8 text of a UTF-16 one; a lone surrogate becomes U+FFFD.
std::string NarrowToUtf8(const std::wstring& text);
