#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

extern char** environ;

// The main of the Linux test programs. The game's screens, texture cache and
// retained frame are single instances that live until the process ends, as they
// do in the game, so a test that runs after another in one process meets what
// that one left. ctest runs every test in a process of its own; so does this main
// when a program is run whole (or with a pattern that selects more than one
// test): it runs each selected test as a child process of its own program and
// sums up. One test named exactly runs here, in this process, as a debugger wants.
namespace
{
// A --gtest_filter that names one test exactly, as ctest passes it.
bool NamesOneTest(const std::string& filter)
{
    return !filter.empty() && filter.find_first_of("*?:-") == std::string::npos;
}

// Runs this program with the arguments; its standard output goes to *output when
// given. The exit status as waitpid gives it, or -1 when it could not start.
int RunSelf(const std::vector<std::string>& arguments, std::string* output)
{
    std::vector<char*> argv;
    std::string self = "/proc/self/exe";
    argv.push_back(self.data());
    std::vector<std::string> copies = arguments;
    for (std::string& argument : copies) argv.push_back(argument.data());
    argv.push_back(nullptr);

    int pipeEnds[2] = {-1, -1};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (output)
    {
        if (pipe(pipeEnds) != 0)
            return -1;
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
        posix_spawn_file_actions_addclose(&actions, pipeEnds[1]);
    }
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, "/proc/self/exe", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (output)
    {
        close(pipeEnds[1]);
        if (spawned == 0)
        {
            char buffer[4096];
            ssize_t n = 0;
            while ((n = read(pipeEnds[0], buffer, sizeof buffer)) != 0)
                if (n > 0)
                    output->append(buffer, static_cast<size_t>(n));
                else if (errno != EINTR)
                    break;
        }
        close(pipeEnds[0]);
    }
    if (spawned != 0)
        return -1;
    int status = 0;
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR)
            return -1;
    return status;
}

// The full names of the tests the arguments select, from the program's own list
// (the lines gtest prints for --gtest_list_tests: "Suite." and then "  Name",
// each perhaps followed by "  # " and its parameter).
std::vector<std::string> SelectedTests(const std::vector<std::string>& arguments)
{
    std::vector<std::string> listing = arguments;
    listing.push_back("--gtest_list_tests");
    std::string output;
    if (RunSelf(listing, &output) != 0)
        return {};
    std::vector<std::string> names;
    std::string suite;
    size_t start = 0;
    while (start < output.size())
    {
        size_t end = output.find('\n', start);
        if (end == std::string::npos)
            end = output.size();
        std::string line = output.substr(start, end - start);
        start = end + 1;
        const size_t comment = line.find("  #");
        if (comment != std::string::npos)
            line.erase(comment);
        if (line.empty())
            continue;
        if (line[0] != ' ')
            suite = line;
        else if (line.size() > 2)
            names.push_back(suite + line.substr(2));
    }
    return names;
}

std::string Describe(int status)
{
    if (status < 0)
        return "could not start";
    if (WIFSIGNALED(status))
        return std::string("ended by signal ") + std::to_string(WTERMSIG(status)) + " (" + strsignal(WTERMSIG(status)) +
               ")";
    return "exit code " + std::to_string(WEXITSTATUS(status));
}

int RunEachInAProcessOfItsOwn(const std::vector<std::string>& arguments)
{
    const std::vector<std::string> names = SelectedTests(arguments);
    std::cout << "[==========] Running " << names.size() << " tests, each in a process of its own." << std::endl;
    std::vector<std::string> failed;
    const auto allStart = std::chrono::steady_clock::now();
    for (const std::string& name : names)
    {
        std::cout << "[ RUN      ] " << name << std::endl;
        std::vector<std::string> child = arguments;
        child.push_back("--gtest_filter=" + name);
        const auto start = std::chrono::steady_clock::now();
        // The child's report is shown when it failed; what it writes on standard
        // error always is.
        std::string report;
        const int status = RunSelf(child, &report);
        const auto ms =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
        if (status != 0)
        {
            std::cout << report << "[  FAILED  ] " << name << ": " << Describe(status) << " (" << ms << " ms)"
                      << std::endl;
            failed.push_back(name);
        }
        else if (report.find("[  SKIPPED ] " + name) != std::string::npos)
            std::cout << "[  SKIPPED ] " << name << " (" << ms << " ms)" << std::endl;
        else
            std::cout << "[       OK ] " << name << " (" << ms << " ms)" << std::endl;
    }
    const auto allMs =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - allStart).count();
    std::cout << "[==========] " << names.size() << " tests ran. (" << allMs << " ms total)" << std::endl;
    std::cout << "[  PASSED  ] " << names.size() - failed.size() << " tests." << std::endl;
    if (!failed.empty())
    {
        std::cout << "[  FAILED  ] " << failed.size() << " tests, listed below:" << std::endl;
        for (const std::string& name : failed) std::cout << "[  FAILED  ] " << name << std::endl;
    }
    return failed.empty() && !names.empty() ? 0 : 1;
}
}  // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // What gtest leaves unread, passed on to every child as it came.
    std::vector<std::string> arguments(argv + 1, argv + argc);
    if (GTEST_FLAG_GET(list_tests) || NamesOneTest(GTEST_FLAG_GET(filter)) || GTEST_FLAG_GET(repeat) != 1 ||
        GTEST_FLAG_GET(shuffle))
        return RUN_ALL_TESTS();
    // gtest took its own flags out of argv; the children get back those that select.
    if (GTEST_FLAG_GET(also_run_disabled_tests))
        arguments.push_back("--gtest_also_run_disabled_tests");
    if (GTEST_FLAG_GET(filter) != "*")
        arguments.push_back("--gtest_filter=" + GTEST_FLAG_GET(filter));
    return RunEachInAProcessOfItsOwn(arguments);
}
