/*
 * Runs sway and a virtual keyboard as child processes for the length of one object and reads the
 * results back through swaymsg and grim. The constructor goes through the steps in order: tools,
 * user, folder, compositor, keyboard. It stops at the first that fails, leaving either a skip
 * reason or a recorded test failure. The children started here go through Spawn, which changes
 * user when the tests run as root, and they meet in m_folder, which holds the sockets, logs, home
 * and copied program. Window queries search the text of swaymsg's JSON, and waits poll against a
 * steady clock.
 */
#include "tests/e2e/SwayServer.h"

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "tests/support/ChildProcess.h"

namespace fs = std::filesystem;

namespace
{
constexpr char kDefaultUser[] = "kolvane-tests";

// A variable that is set but empty gives the empty string; the fallback is for an unset one.
std::string EnvironmentOr(const char* name, const std::string& fallback)
{
    const char* value = std::getenv(name);
    return value ? value : fallback;
}

// Tries each non-empty folder of PATH in turn and asks whether this process may execute the tool
// there.
bool OnPath(const std::string& tool)
{
    std::istringstream path(EnvironmentOr("PATH", "/usr/bin:/bin"));
    for (std::string folder; std::getline(path, folder, ':');)
        if (!folder.empty() && access((folder + "/" + tool).c_str(), X_OK) == 0)
            return true;
    return false;
}

// Builds the null-terminated array that the exec calls expect. The pointers lead into the given
// strings, so that vector must stay alive and unchanged for as long as the result is used.
std::vector<char*> Pointers(const std::vector<std::string>& strings)
{
    std::vector<char*> pointers;
    for (const std::string& s : strings) pointers.push_back(const_cast<char*>(s.c_str()));
    pointers.push_back(nullptr);
    return pointers;
}

// Polls without blocking, and reaps the child when it has ended. Only a result of 0 from waitpid
// means it is still running, so an error such as "no such child" also ends the wait with true.
bool WaitForChild(pid_t pid, std::chrono::seconds timeout, int* status = nullptr)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    int ignored = 0;
    while (waitpid(pid, status ? status : &ignored, WNOHANG) == 0)
    {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

void Stop(pid_t pid)
{
    // The guard matters: m_swayPid starts as -1, and kill with -1 would signal every process this
    // one may signal, with 0 its whole process group.
    if (pid <= 0)
        return;
    kill(pid, SIGTERM);
    if (!WaitForChild(pid, std::chrono::seconds(10)))
    {
        // SIGKILL cannot be caught, so the blocking waitpid that follows has an end to wait for
        // and leaves no zombie.
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
}

// Reads one line from fd within the time-out; false at its end or the time-out.
bool ReadLine(int fd, std::string& line, std::chrono::seconds timeout)
{
    line.clear();
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline)
    {
        // Waits in slices of 100 ms, so that the deadline is looked at again even when nothing
        // arrives.
        pollfd wait{fd, POLLIN, 0};
        if (poll(&wait, 1, 100) <= 0)
            continue;
        char c = 0;
        // One byte at a time, so that whatever follows the line break stays in the pipe for the
        // next call.
        if (read(fd, &c, 1) != 1)
            return false;
        if (c == '\n')
            return true;
        line += c;
    }
    return false;
}

// The first number after "key": in text from `from` on.
int NumberAfter(const std::string& text, size_t from, const std::string& key)
{
    const size_t at = text.find("\"" + key + "\":", from);
    // Skips the key, its two quotes and the colon: for "width": 800 that is 5 + 3 characters,
    // which lands on the space that atoi passes over before it reads 800. A missing key gives 0.
    return at == std::string::npos ? 0 : std::atoi(text.c_str() + at + key.size() + 3);
}
}  // namespace

CSwayServer::CSwayServer(int width, int height, double scale)
{
    for (const char* tool : {"sway", "swaymsg", "grim"})
        if (!OnPath(tool))
        {
            m_skipReason = std::string(tool) + " is not installed (scripts/install-deps.sh --tests installs it)";
            return;
        }
    if (!FindUser())
        return;

    // Another user may be unable to enter the folder that TMPDIR names, hence the fixed /tmp in
    // that case. mkdtemp writes the final name over the six X's in place.
    std::string pattern = (m_asOtherUser ? fs::path("/tmp") : fs::temp_directory_path()) / "kolvane-sway-XXXXXX";
    if (!mkdtemp(pattern.data()))
    {
        ADD_FAILURE() << "cannot make a folder for the compositor";
        return;
    }
    // Set only once the folder exists; until then it stays empty, and the destructor has nothing
    // to remove.
    m_folder = pattern;
    if (!StartCompositor(width, height, scale))
        return;
    // The result is not needed here: a keyboard that fails to start records its own failure, and
    // the compositor keeps running.
    StartKeyboard();
}

CSwayServer::~CSwayServer()
{
    // Closing its input ends the keyboard's read loop, so it normally leaves by itself within the
    // five seconds. It goes before sway, because it is a client of that compositor.
    if (m_keyboardIn)
        std::fclose(m_keyboardIn);
    if (m_keyboardPid > 0 && !WaitForChild(m_keyboardPid, std::chrono::seconds(5)))
        Stop(m_keyboardPid);
    if (m_keyboardOut)
        std::fclose(m_keyboardOut);
    Stop(m_swayPid);
    if (!m_folder.empty())
    {
        // The error code form keeps a failed removal from throwing out of the destructor.
        std::error_code ignored;
        fs::remove_all(m_folder, ignored);
    }
}

bool CSwayServer::FindUser()
{
    // Without root the tests' own user will do. m_asOtherUser stays false, which turns the user
    // changes in Spawn, HandOver and Program off.
    if (geteuid() != 0)
    {
        m_uid = getuid();
        m_gid = getgid();
        return true;
    }
    const std::string name = EnvironmentOr("KOLVANE_TEST_USER", kDefaultUser);
    // Tests running in parallel may each find the user missing; useradd then
    // fails for all but one, and every one waits for the user to be there.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    bool triedToAdd = false;
    const passwd* user = nullptr;
    while (!(user = getpwnam(name.c_str())) && std::chrono::steady_clock::now() < deadline)
    {
        // The first pass runs useradd once and looks the user up again at once; later passes only
        // sleep 200 ms between lookups, until the deadline.
        if (!triedToAdd && OnPath("useradd"))
        {
            triedToAdd = true;
            const pid_t pid = fork();
            if (pid == 0)
            {
                const int null = open("/dev/null", O_RDWR);
                dup2(null, STDOUT_FILENO);
                dup2(null, STDERR_FILENO);
                execlp("useradd", "useradd", "--system", "--user-group", "--no-create-home", "--home-dir",
                       "/nonexistent", "--shell", "/usr/sbin/nologin", name.c_str(), static_cast<char*>(nullptr));
                _exit(127);
            }
            if (pid > 0)
                waitpid(pid, nullptr, 0);
            continue;
        }
        // With no useradd on the PATH there is no point in waiting for the user to appear.
        if (!triedToAdd)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    // An account with uid 0 is turned down as well, since sway would be root again under another
    // name.
    if (!user || user->pw_uid == 0)
    {
        m_skipReason = "sway does not run as root, and there is no ordinary user \"" + name +
                       "\" to run it as (set KOLVANE_TEST_USER, or let useradd make one)";
        return false;
    }
    m_uid = user->pw_uid;
    m_gid = user->pw_gid;
    // Root only in name (a user namespace, where other users are not mapped)
    // cannot become anybody else.
    const pid_t probe = fork();
    // Tried in a throwaway child, because a process that has given up root this way cannot take it
    // back. The steps are the same as in Spawn.
    if (probe == 0)
        _exit(setgroups(0, nullptr) == 0 && setgid(m_gid) == 0 && setuid(m_uid) == 0 ? 0 : 1);
    int status = 1;
    if (probe < 0 || waitpid(probe, &status, 0) != probe || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    {
        m_skipReason = "sway does not run as root, and this root cannot become the user \"" + name + "\"";
        return false;
    }
    m_asOtherUser = true;
    return true;
}

// The complete environment of a spawned tool; nothing else is inherited. The two socket names are
// still empty when sway itself is started, and are added for the tools once StartCompositor knows
// them.
std::vector<std::string> CSwayServer::ToolEnvironment() const
{
    std::vector<std::string> environment = {
        "PATH=" + EnvironmentOr("PATH", "/usr/bin:/bin"),
        "HOME=" + m_folder + "/home",
        "XDG_RUNTIME_DIR=" + m_folder + "/runtime",
        "LANG=C.UTF-8",
    };
    if (!m_waylandDisplay.empty())
        environment.push_back("WAYLAND_DISPLAY=" + m_waylandDisplay);
    if (!m_swaySocket.empty())
        environment.push_back("SWAYSOCK=" + m_swaySocket);
    return environment;
}

pid_t CSwayServer::Spawn(const std::vector<std::string>& arguments, int inFd, int outFd) const
{
    std::vector<std::string> environment = ToolEnvironment();
    if (arguments.front() == "sway")
    {
        // Headless, no GPU, no input devices (the virtual keyboard comes later).
        environment.insert(environment.end(),
                           {"WLR_BACKENDS=headless", "WLR_LIBINPUT_NO_DEVICES=1", "WLR_RENDERER=pixman"});
    }
    const std::string logName = m_folder + (arguments.front() == "sway" ? "/sway.log" : "/tools.log");
    // Both arrays point into arguments and environment, which live until the exec replaces the
    // child.
    std::vector<char*> argv = Pointers(arguments);
    std::vector<char*> envp = Pointers(environment);
    const pid_t pid = fork();
    if (pid != 0)
        return pid;
    const int null = open("/dev/null", O_RDWR);
    const int log = open(logName.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    // dup2 clears close-on-exec on the new descriptor, so pipe ends made with O_CLOEXEC survive as
    // standard input and output while their originals close at the exec.
    dup2(inFd >= 0 ? inFd : null, STDIN_FILENO);
    dup2(outFd >= 0 ? outFd : (arguments.front() == "sway" ? log : null), STDOUT_FILENO);
    dup2(log >= 0 ? log : null, STDERR_FILENO);
    // The uid has to change last: without root, setgroups and setgid would be refused. The log was
    // opened before this, while the child still had its first user.
    if (m_asOtherUser && (setgroups(0, nullptr) != 0 || setgid(m_gid) != 0 || setuid(m_uid) != 0))
        _exit(126);
    if (chdir((m_folder + "/home").c_str()) != 0)
        _exit(126);
    execvpe(argv[0], argv.data(), envp.data());
    // _exit and not exit, so that the child does not flush the parent's copied buffers or run its
    // exit handlers. 127 stands for a failed exec, 126 for a failed preparation.
    _exit(127);
}

bool CSwayServer::StartCompositor(int width, int height, double scale)
{
    const std::string runtime = m_folder + "/runtime";
    fs::create_directory(runtime);
    fs::create_directory(m_folder + "/home");
    // Set explicitly, because create_directory leaves the mode to the umask and a runtime folder
    // should be its owner's alone.
    fs::permissions(runtime, fs::perms::owner_all, fs::perm_options::replace);
    fs::permissions(m_folder + "/home", fs::perms::owner_all, fs::perm_options::replace);
    {
        std::ofstream config(m_folder + "/sway.config");
        config << "xwayland disable\n"
               << "output HEADLESS-1 resolution " << width << "x" << height << " scale " << scale << "\n"
               << "default_border none\n"
               << "default_floating_border none\n"
               << "focus_follows_mouse no\n";
    }
    // After everything is written and before the first Spawn: the folder from mkdtemp is open to
    // its owner only, so the other user could not even enter home.
    HandOver(m_folder);

    m_swayPid = Spawn({"sway", "--config", m_folder + "/sway.config"}, -1, -1);
    if (m_swayPid < 0)
    {
        ADD_FAILURE() << "cannot start sway";
        return false;
    }
    // The name sway gives its IPC socket, built from its uid and pid: for uid 998 and pid 4321 it
    // is sway-ipc.998.4321.sock. This works because Spawn's child becomes sway itself and keeps
    // its pid.
    m_swaySocket = runtime + "/sway-ipc." + std::to_string(m_uid) + "." + std::to_string(m_swayPid) + ".sock";
    const auto deadline = std::chrono::steady_clock::now() + CGameProcess::kTimeout;
    while (std::chrono::steady_clock::now() < deadline)
    {
        // Anything but 0 means that sway is no longer running, so the loop ends early instead of
        // using up the time-out.
        if (waitpid(m_swayPid, nullptr, WNOHANG) != 0)
            break;
        if (m_waylandDisplay.empty())
        {
            std::error_code error;
            for (const fs::directory_entry& entry : fs::directory_iterator(runtime, error))
            {
                const std::string name = entry.path().filename().string();
                // The socket test passes over the lock file that lies beside it, such as
                // wayland-1.lock.
                if (name.rfind("wayland-", 0) == 0 && entry.is_socket())
                    m_waylandDisplay = name;
            }
        }
        std::string outputs;
        // A socket file alone does not show that sway answers. Listing the output proves that the
        // IPC works and that there is a screen for the game.
        if (!m_waylandDisplay.empty() && fs::exists(m_swaySocket) && Run({"swaymsg", "-t", "get_outputs"}, &outputs) &&
            outputs.find("HEADLESS-1") != std::string::npos)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ADD_FAILURE() << "sway did not start:\n" << Log();
    Stop(m_swayPid);
    m_swayPid = -1;
    return false;
}

bool CSwayServer::StartKeyboard()
{
    // The tool is copied beside the compositor, where its user can run it.
    const std::string tool = m_folder + "/wayland_keyboard";
    std::error_code error;
    fs::copy_file(KOLVANE_WAYLAND_KEYBOARD, tool, error);
    HandOver(tool);
    int in[2], out[2];
    // Close-on-exec keeps these ends out of children spawned later. One that held a copy of in[1]
    // would keep the keyboard from ever seeing the end of its input.
    if (error || pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0)
    {
        ADD_FAILURE() << "cannot start the virtual keyboard";
        return false;
    }
    m_keyboardPid = Spawn({tool}, in[0], out[1]);
    // With the child's ends closed here, ReadLine meets the end of the pipe at once if the
    // keyboard dies, and need not wait for the time-out.
    close(in[0]);
    close(out[1]);
    m_keyboardIn = fdopen(in[1], "w");
    m_keyboardOut = fdopen(out[0], "r");
    std::string line;
    // The keyboard prints "ready" after the compositor has accepted its keymap, so keys sent from
    // here on have a device to come from.
    if (m_keyboardPid < 0 || !ReadLine(out[0], line, CGameProcess::kTimeout) || line != "ready")
    {
        ADD_FAILURE() << "the virtual keyboard did not start: " << line << "\n" << Log();
        return false;
    }
    return true;
}

bool CSwayServer::KeyboardCommand(const std::string& line)
{
    if (!m_keyboardIn || !m_keyboardOut)
        return false;
    // The stream is buffered as it leads to a pipe; without the flush the command would stay here
    // while both sides wait.
    if (std::fprintf(m_keyboardIn, "%s\n", line.c_str()) < 0 || std::fflush(m_keyboardIn) != 0)
        return false;
    std::string answer;
    // Answers are read from the bare descriptor, never through the stream, whose buffer could
    // swallow bytes that poll would then not report.
    if (!ReadLine(fileno(m_keyboardOut), answer, CGameProcess::kTimeout) || answer != "ok")
    {
        ADD_FAILURE() << "the virtual keyboard: " << line << ": " << answer;
        return false;
    }
    return true;
}

// "Return Left" becomes the commands "key Return" and "key Left", each answered before the next is
// sent. The first failure stops the rest; an empty string presses nothing and returns true.
bool CSwayServer::PressKeys(const std::string& keys)
{
    std::istringstream names(keys);
    for (std::string name; names >> name;)
        if (!KeyboardCommand("key " + name))
            return false;
    return true;
}

// Sends no release, so the key stays down until KeyUp is called with the same name.
bool CSwayServer::KeyDown(const std::string& key)
{
    return KeyboardCommand("press " + key);
}

bool CSwayServer::KeyUp(const std::string& key)
{
    return KeyboardCommand("release " + key);
}

std::string CSwayServer::Log() const
{
    std::ifstream in(m_folder + "/sway.log");
    std::ostringstream text;
    text << in.rdbuf();
    std::ifstream tools(m_folder + "/tools.log");
    text << tools.rdbuf();
    return text.str();
}

CGameProcess::Program CSwayServer::Program()
{
    CGameProcess::Program program = CGameProcess::LinuxProgram();
    const fs::path copy = fs::path(m_folder) / "program";
    // The first call makes the copy, and later calls reuse it, with whatever the game has written
    // there since.
    if (!m_programCopied)
    {
        fs::create_directory(copy);
        // Takes the files directly in the folder, not those in subfolders, and leaves
        // HighScores.txt behind so that the copy starts without earlier scores.
        for (const fs::directory_entry& entry : fs::directory_iterator(program.runtimeDir))
            if (entry.is_regular_file() && entry.path().filename() != "HighScores.txt")
                fs::copy_file(entry.path(), copy / entry.path().filename());
        const fs::path sourceDir = EnvironmentOr("KOLVANE_SOURCE_DIR", KOLVANE_DEFAULT_SOURCE_DIR);
        std::error_code ignored;
        fs::copy_file(sourceDir / "tests" / "lsan.supp", fs::path(m_folder) / "lsan.supp", ignored);
        HandOver(copy.string());
        HandOver(m_folder + "/lsan.supp");
        m_programCopied = true;
    }
    program.runtimeDir = copy.string();
    // The game is not started through Spawn, so setpriv changes the user for it. The "--" ends
    // setpriv's own options, and what follows is the command to run.
    if (m_asOtherUser)
        program.launcher = {"setpriv", "--reuid=" + std::to_string(m_uid), "--regid=" + std::to_string(m_gid),
                            "--clear-groups", "--"};
    return program;
}

void CSwayServer::HandOver(const std::string& folder) const
{
    if (!m_asOtherUser)
        return;
    std::error_code error;
    if (chown(folder.c_str(), m_uid, m_gid) != 0)
        ADD_FAILURE() << "cannot give " << folder << " to the compositor's user";
    if (!fs::is_directory(folder))
        return;
    // lchown changes a symbolic link itself and not the file it points to, which may lie outside
    // the folder.
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder, error))
        if (lchown(entry.path().c_str(), m_uid, m_gid) != 0)
            ADD_FAILURE() << "cannot give " << entry.path() << " to the compositor's user";
}

std::vector<std::string> CSwayServer::GameEnvironment(const std::vector<std::string>& more) const
{
    // The display is a bare name such as wayland-1, which clients look up in XDG_RUNTIME_DIR, so
    // these two entries must go together.
    std::vector<std::string> environment = {
        "SDL_VIDEODRIVER=wayland",
        "WAYLAND_DISPLAY=" + m_waylandDisplay,
        "XDG_RUNTIME_DIR=" + m_folder + "/runtime",
        "HOME=" + m_folder + "/home",
        // The per-user folders follow the home, which the compositor's user owns.
        "XDG_CONFIG_HOME",
        "XDG_DATA_HOME",
        "XDG_CACHE_HOME",
        "XDG_STATE_HOME",
        "LSAN_OPTIONS=suppressions=" + m_folder + "/lsan.supp",
    };
    environment.insert(environment.end(), more.begin(), more.end());
    return environment;
}

bool CSwayServer::Run(const std::vector<std::string>& arguments, std::string* output) const
{
    int fds[2];
    if (m_folder.empty() || pipe2(fds, O_CLOEXEC) != 0)
        return false;
    const pid_t pid = Spawn(arguments, -1, fds[1]);
    // The parent's copy of the write end must go, or reading fds[0] to its end would never finish
    // after the tool exits.
    close(fds[1]);
    return CollectChild(pid, fds[0], output);
}

std::string CSwayServer::Tree() const
{
    std::string tree;
    Run({"swaymsg", "-t", "get_tree"}, &tree);
    return tree;
}

namespace
{
// Where the tree's node of the window with this app id begins its own keys: its
// "focused" and "rect" come before its "app_id" (its child nodes after it).
size_t NodeOf(const std::string& tree, const std::string& appId, size_t& appIdAt)
{
    appIdAt = tree.find("\"app_id\": \"" + appId + "\"");
    if (appIdAt == std::string::npos)
        return std::string::npos;
    // The quote before rect keeps longer keys that end in the same word, such as "window_rect",
    // from matching.
    return tree.rfind("\"rect\": {", appIdAt);
}
}  // namespace

bool CSwayServer::WaitForWindow(const std::string& appId, std::chrono::seconds timeout) const
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // Looks at least once, even with a time-out of zero.
    do
    {
        const std::string tree = Tree();
        size_t appIdAt = 0;
        const size_t rect = NodeOf(tree, appId, appIdAt);
        if (rect != std::string::npos)
        {
            const size_t focused = tree.rfind("\"focused\": ", rect);
            // The searched text is 11 characters long, so the value begins at focused + 11.
            if (focused != std::string::npos && tree.compare(focused + 11, 4, "true") == 0)
                return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    } while (std::chrono::steady_clock::now() < deadline);
    return false;
}

CGameProcess::Geometry CSwayServer::WindowGeometry(const std::string& appId) const
{
    const std::string tree = Tree();
    size_t appIdAt = 0;
    const size_t rect = NodeOf(tree, appId, appIdAt);
    if (rect == std::string::npos)
        return {};
    return {NumberAfter(tree, rect, "x"), NumberAfter(tree, rect, "y"), NumberAfter(tree, rect, "width"),
            NumberAfter(tree, rect, "height")};
}

CGameProcess::Screenshot CSwayServer::TakeScreenshot() const
{
    CGameProcess::Screenshot shot;
    std::string ppm;
    if (!Run({"grim", "-t", "ppm", "-"}, &ppm))
        return shot;
    std::istringstream in(ppm);
    std::string magic;
    int width = 0, height = 0, maximum = 0;
    in >> magic >> width >> height >> maximum;
    // Exactly one whitespace byte parts the header from the pixels. Skipping more could eat pixel
    // bytes that happen to have a whitespace value.
    in.get();
    const size_t size = static_cast<size_t>(width) * static_cast<size_t>(height) * 3;
    // Three bytes a pixel: 800 x 600 needs 1,440,000 after the header. The stream is tested before
    // tellg, which gives -1 on a failed one. The shot is filled only after these checks, so a bad
    // image comes back empty.
    if (magic != "P6" || maximum != 255 || !in || ppm.size() - static_cast<size_t>(in.tellg()) < size)
        return shot;
    shot.width = width;
    shot.height = height;
    shot.rgb.assign(ppm.begin() + in.tellg(), ppm.begin() + in.tellg() + static_cast<std::ptrdiff_t>(size));
    return shot;
}

CGameProcess::Screenshot CSwayServer::WaitForScreen(const std::function<bool(const CGameProcess::Screenshot&)>& check,
                                                    std::chrono::seconds timeout) const
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    CGameProcess::Screenshot shot = TakeScreenshot();
    // The check also gets the empty shot of a failed grim and must cope with it. Each shot is
    // checked before the clock, so one that passes late still counts.
    while (!check(shot) && std::chrono::steady_clock::now() < deadline)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        shot = TakeScreenshot();
    }
    return shot;
}
