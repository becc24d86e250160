/*
 * Starts a helper program under the Win32 debugging interface and compares what it sends by two
 * routes: debug strings, and bytes written to its standard handles. The tool stands still at each
 * debug event until it is continued, so the loop has to run through to the exit event. Only then
 * is the pipe drained and the results compared.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/win32/IncludeWindows.h"
#include "platform/win32/StartingFolder.h"

namespace
{
// Runs MessageLineTool.cpp as its debugger, with its standard error on a pipe:
// what a debugger and a console would each show of one message line.
TEST(DebugOutput, AMessageLineReachesTheDebuggerAndStandardError)
{
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE readEnd = nullptr, writeEnd = nullptr;
    ASSERT_TRUE(CreatePipe(&readEnd, &writeEnd, &inherit, 0));
    // Only the write end is meant for the child, so the read end is taken out of inheritance.
    SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);

    const std::string tool = ProgramFolder() + "\\kolvane_message_line.exe";
    std::string commandLine = "\"" + tool + "\" \"kolvane: no sound (waveOutWrite failed with error 1)\"";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = writeEnd;
    startup.hStdError = writeEnd;
    PROCESS_INFORMATION process{};
    // The thread that creates the process becomes its debugger, and the later waits for events
    // must come from that same thread.
    ASSERT_TRUE(CreateProcessA(tool.c_str(), commandLine.data(), nullptr, nullptr, TRUE, DEBUG_ONLY_THIS_PROCESS,
                               nullptr, nullptr, &startup, &process))
        << tool << ": error " << GetLastError();
    // The pipe reports its end only when every write handle is closed; with this copy open, the
    // last ReadFile would block forever.
    CloseHandle(writeEnd);

    std::vector<std::string> debugged;
    for (bool running = true; running;)
    {
        DEBUG_EVENT event{};
        // The minute applies to each event, not to the whole run.
        ASSERT_TRUE(WaitForDebugEvent(&event, 60000)) << "the tool hangs";
        DWORD answer = DBG_CONTINUE;
        switch (event.dwDebugEventCode)
        {
            case OUTPUT_DEBUG_STRING_EVENT:
            {
                const OUTPUT_DEBUG_STRING_INFO& info = event.u.DebugString;
                std::string text(info.nDebugStringLength, '\0');
                SIZE_T read = 0;
                // The string's address belongs to the tool's memory, so it has to be copied
                // across. The reported length can count the terminating null, which is dropped
                // below.
                ReadProcessMemory(process.hProcess, info.lpDebugStringData, text.data(), text.size(), &read);
                text.resize(read);
                if (!text.empty() && text.back() == '\0')
                    text.pop_back();
                debugged.push_back(text);
                break;
            }
            case EXCEPTION_DEBUG_EVENT:
                // The loader's first breakpoint is the debugger's to take; others are the tool's own.
                if (event.u.Exception.ExceptionRecord.ExceptionCode != EXCEPTION_BREAKPOINT)
                    answer = DBG_EXCEPTION_NOT_HANDLED;
                break;
            case CREATE_PROCESS_DEBUG_EVENT:
                // The debugger owns the file handle that comes with this event and with each DLL
                // load.
                CloseHandle(event.u.CreateProcessInfo.hFile);
                break;
            case LOAD_DLL_DEBUG_EVENT:
                CloseHandle(event.u.LoadDll.hFile);
                break;
            case EXIT_PROCESS_DEBUG_EVENT:
                running = false;
                break;
            default:
                break;
        }
        ContinueDebugEvent(event.dwProcessId, event.dwThreadId, answer);
    }
    // Starts as a failure, so a query that fails cannot pass for exit code 0.
    DWORD exitCode = 1;
    GetExitCodeProcess(process.hProcess, &exitCode);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);

    // Reading starts after the tool has ended, which works because one short line fits in the
    // pipe's buffer.
    std::string printed;
    char buffer[256];
    DWORD got = 0;
    while (ReadFile(readEnd, buffer, sizeof buffer, &got, nullptr) && got > 0) printed.append(buffer, got);
    CloseHandle(readEnd);

    EXPECT_EQ(exitCode, 0u);
    EXPECT_EQ(debugged, (std::vector<std::string>{"kolvane: no sound (waveOutWrite failed with error 1)\n"}));
    EXPECT_EQ(printed, "kolvane: no sound (waveOutWrite failed with error 1)\r\n");
}
}  // namespace
