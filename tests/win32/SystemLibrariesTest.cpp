#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "platform/win32/IncludeWindows.h"
// After <windows.h>.
#include <mmsystem.h>

#include "platform/win32/StartingFolder.h"
#include "platform/win32/SystemLibraries.h"
#include "platform/win32/XInputPads.h"

namespace
{
std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

std::string FolderOf(HMODULE module)
{
    char file[MAX_PATH];
    const DWORD length = GetModuleFileNameA(module, file, MAX_PATH);
    const std::string path(file, length);
    return Lower(path.substr(0, path.find_last_of("\\/")));
}

std::string SystemFolder()
{
    char folder[MAX_PATH];
    const UINT length = GetSystemDirectoryA(folder, MAX_PATH);
    return Lower(std::string(folder, length));
}

bool IsStandIn(HMODULE module)
{
    return GetProcAddress(module, "KolvaneStandIn") != nullptr;
}

// The build plants a stand-in xinput1_4.dll (FakeXInput.cpp) beside this program.
// Each step sees whether a load takes it; one test, as the search order it ends
// with is the process's for good.
TEST(SystemLibraries, AnXInputPlantedBesideTheProgramNeverLoads)
{
    const std::string planted = ProgramFolder() + "\\xinput1_4.dll";
    ASSERT_NE(GetFileAttributesA(planted.c_str()), INVALID_FILE_ATTRIBUTES) << planted;

    // The plain search would take it: the stand-in is a real trap.
    HMODULE plain = LoadLibraryA("xinput1_4.dll");
    ASSERT_NE(plain, nullptr);
    EXPECT_TRUE(IsStandIn(plain)) << "loaded from " << FolderOf(plain);
    FreeLibrary(plain);
    DeleteFileA((planted + ".loaded").c_str());

    HMODULE system = LoadSystemLibrary("xinput1_4.dll");
    ASSERT_NE(system, nullptr) << "the system's own xinput1_4.dll";
    EXPECT_FALSE(IsStandIn(system));
    EXPECT_EQ(FolderOf(system), SystemFolder());
    FreeLibrary(system);

    // The game's controllers load XInput on their first poll.
    {
        CXInputPads pads;
        std::vector<PlatformMessage> keys;
        pads.Poll(GetTickCount(), false, keys);
        HMODULE loaded = GetModuleHandleA("xinput1_4.dll");
        ASSERT_NE(loaded, nullptr);
        EXPECT_FALSE(IsStandIn(loaded));
        EXPECT_EQ(FolderOf(loaded), SystemFolder());
    }

    // Once the game has asked for the safe search, even a plain load by name (as
    // a system DLL loading another one makes) takes the system's.
    UseSafeLibrarySearch();
    HMODULE later = LoadLibraryA("xinput1_4.dll");
    ASSERT_NE(later, nullptr);
    EXPECT_FALSE(IsStandIn(later));
    FreeLibrary(later);
    EXPECT_EQ(GetFileAttributesA((planted + ".loaded").c_str()), INVALID_FILE_ATTRIBUTES) << "the stand-in ran";
}
}  // namespace

// The build plants stand-ins named opengl32.dll and winmm.dll beside this program
// too. Neither is imported when the program loads (objdump -p lists neither):
// the first call into each loads it, from the system folder.
TEST(SystemLibraries, OpenGlAndWinmmComeFromTheSystemFolderOnTheirFirstCall)
{
    for (const char* name : {"opengl32.dll", "winmm.dll"})
        ASSERT_NE(GetFileAttributesA((ProgramFolder() + "\\" + name).c_str()), INVALID_FILE_ATTRIBUTES) << name;

    glGetError();
    waveOutGetNumDevs();
    for (const char* name : {"opengl32.dll", "winmm.dll"})
    {
        SCOPED_TRACE(name);
        const HMODULE loaded = GetModuleHandleA(name);
        ASSERT_NE(loaded, nullptr);
        EXPECT_FALSE(IsStandIn(loaded));
        EXPECT_EQ(FolderOf(loaded), SystemFolder());
        EXPECT_EQ(GetFileAttributesA((ProgramFolder() + "\\" + name + ".loaded").c_str()), INVALID_FILE_ATTRIBUTES)
            << "the stand-in ran";
    }
}
