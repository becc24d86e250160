// Writes its argument as one of the game's message lines, with the lines sent to
// the debugger as kolvane.exe sends them (DebugOutputTest.cpp runs it under a
// debugger of its own):
//
//     kolvane_message_line.exe TEXT
#include "platform/MessageLine.h"
#include "platform/win32/DebugOutput.h"

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    SendMessageLinesToDebugger();
    WriteMessageLine(argv[1]);
    return 0;
}
