// kolvane.exe asked only about itself (--version, --help): a GUI program, it
// writes the answer to the standard output it was handed, or to the console of
// the program that started it, and ends with 0.
#include <gtest/gtest.h>

#include <string>

#include "platform/win32/IncludeWindows.h"

namespace
{
struct SAnswer
{
    bool started = false;
    DWORD exitCode = 0;
    std::string output;
};

// Starts kolvane.exe with these arguments and waits for it; with handOver its
// standard output is a pipe read here, else it has none and shares this
// process's console.
SAnswer RunProgram(const std::string& arguments, bool handOver)
{
    SAnswer answer;
    HANDLE readEnd = nullptr, writeEnd = nullptr;
    SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    if (handOver && !CreatePipe(&readEnd, &writeEnd, &inheritable, 0))
        return answer;
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    if (handOver)
    {
        SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdOutput = writeEnd;
        startup.hStdError = writeEnd;
    }
    std::string command = std::string("\"") + KOLVANE_PROGRAM_FILE + "\" " + arguments;
    PROCESS_INFORMATION process{};
    answer.started = CreateProcessA(nullptr, command.data(), nullptr, nullptr, handOver ? TRUE : FALSE, 0, nullptr,
                                    nullptr, &startup, &process) != 0;
    if (handOver)
        CloseHandle(writeEnd);
    if (!answer.started)
    {
        if (handOver)
            CloseHandle(readEnd);
        return answer;
    }
    if (handOver)
    {
        char buffer[4096];
        DWORD read = 0;
        while (ReadFile(readEnd, buffer, sizeof buffer, &read, nullptr) && read > 0) answer.output.append(buffer, read);
        CloseHandle(readEnd);
    }
    if (WaitForSingleObject(process.hProcess, 30000) != WAIT_OBJECT_0)
        TerminateProcess(process.hProcess, 99);
    GetExitCodeProcess(process.hProcess, &answer.exitCode);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return answer;
}

struct AnswerCase
{
    const char* name;
    const char* arguments;
    const char* begins;
};

void PrintTo(const AnswerCase& c, std::ostream* out)
{
    *out << c.arguments;
}

class StartupAnswerTest : public ::testing::TestWithParam<AnswerCase>
{
};

TEST_P(StartupAnswerTest, GoesToTheStandardOutputItWasHanded)
{
    const SAnswer answer = RunProgram(GetParam().arguments, true);
    ASSERT_TRUE(answer.started);
    EXPECT_EQ(answer.exitCode, 0u);
    EXPECT_EQ(answer.output.rfind(GetParam().begins, 0), 0u) << answer.output;
}

INSTANTIATE_TEST_SUITE_P(Words, StartupAnswerTest,
                         ::testing::Values(AnswerCase{"Version", "--version", "kolvane " KOLVANE_VERSION "\n"},
                                           AnswerCase{"ShortVersion", "-fullscreen -V",
                                                      "kolvane " KOLVANE_VERSION "\n"},
                                           AnswerCase{"Help", "--help", "Usage: kolvane "},
                                           AnswerCase{"ShortHelp", "-h --version", "Usage: kolvane "}),
                         [](const ::testing::TestParamInfo<AnswerCase>& test) { return test.param.name; });

// Started from a command prompt, a GUI program has no standard output of its own:
// the answer goes to the prompt's console.
TEST(StartupAnswerConsoleTest, GoesToTheConsoleOfTheProgramThatStartedIt)
{
    FreeConsole();
    ASSERT_TRUE(AllocConsole());
    HANDLE console = CreateFileA("CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                 OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(console, INVALID_HANDLE_VALUE);
    CONSOLE_SCREEN_BUFFER_INFO before{};
    ASSERT_TRUE(GetConsoleScreenBufferInfo(console, &before));

    const SAnswer answer = RunProgram("--version", false);
    ASSERT_TRUE(answer.started);
    EXPECT_EQ(answer.exitCode, 0u);
    char line[64] = {};
    DWORD read = 0;
    ASSERT_TRUE(ReadConsoleOutputCharacterA(console, line, sizeof line - 1, {0, before.dwCursorPosition.Y}, &read));
    EXPECT_EQ(std::string(line, read).rfind("kolvane " KOLVANE_VERSION, 0), 0u) << line;
    CloseHandle(console);
    FreeConsole();
}
}  // namespace
