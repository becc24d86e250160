/*
 * Installs a message-line sink that widens each line from UTF-8 and ends it with a newline.
 */
#include "platform/win32/DebugOutput.h"

#include "platform/MessageLine.h"
#include "platform/win32/IncludeWindows.h"
#include "platform/win32/WideText.h"

namespace
{
void ToDebugger(const std::string& line)
{
    OutputDebugStringW(WidenUtf8(line + "\n").c_str());
}
}  // namespace

void SendMessageLinesToDebugger()
{
    SetMessageLineSink(&ToDebugger);
}
