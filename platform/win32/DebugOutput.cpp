#include "platform/win32/DebugOutput.h"

#include "platform/MessageLine.h"
#include "platform/win32/IncludeWindows.h"

namespace
{
void ToDebugger(const std::string& line)
{
    OutputDebugStringA((line + "\n").c_str());
}
}  // namespace

void SendMessageLinesToDebugger()
{
    SetMessageLineSink(&ToDebugger);
}
