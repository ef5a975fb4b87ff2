// The output writer as users meet it: links, streams, refused and protected
// files, full disks, a failure at every system call it makes, and signals
// in the middle of a write. Every case runs the writer in its own process
// (tests/support/write_file_main.cpp), some under the fault-injecting
// preload library (tests/support/fault_shim.cpp), and then looks at what is
// on the disk: content, mode, owner, links, and that nothing else appeared.
#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The account a driver drops to when the tests run as root. The same number serves as its group in
// WriterGroupOf and StartDriver.
constexpr uid_t kNobody = 65534;
// Only root can give files to this user and group. They differ from root and from kNobody, so an
// owner that survived a write can be told from the writer's own.
constexpr uid_t kOtherUser = 1234;
constexpr gid_t kOtherGroup = 5678;
// StartDriver sets this in the child before the exec, so expectations do not depend on the umask
// of whoever runs the tests: a new file gets 0666 & ~022 = 0644.
constexpr mode_t kUmask = 022;
// 33 bytes against the 12 of kNew, so a write in place that did not cut the file to its new length
// would leave 21 old bytes behind and fail the content checks.
const std::string kOld = "old content, longer than the new\n";
const std::string kNew = "new content\n";  // what the driver writes unless told otherwise

bool IsRoot() { return ::geteuid() == 0; }

// A file that is missing or cannot be opened gives an empty string, the same as an empty file.
// Callers that need to tell the two apart look at the type in FileState.
std::string ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// What lstat and the content tell about one path. The inode is part of it, so a file replaced by
// an identical copy still compares as changed. Timestamps are not recorded and so do not count as
// a change.
struct FileState {
    // Stays '-' when lstat fails, usually because nothing is there, and for kinds not listed here,
    // such as sockets.
    char type = '-';  // f file, l link, p FIFO, c character device, d folder
    // The bytes of a regular file, or "major,minor" for a character device. It is empty for the
    // other kinds.
    std::string content;
    std::string linkTarget;
    mode_t mode = 0;
    uid_t owner = 0;
    gid_t group = 0;
    nlink_t links = 0;
    ino_t inode = 0;

    bool operator==(const FileState&) const = default;
};

// GoogleTest prints both sides of a failed comparison through this operator. The mode is shown in
// octal, and the stream goes back to decimal for the numbers after it.
std::ostream& operator<<(std::ostream& out, const FileState& state) {
    return out << state.type << " mode " << std::oct << state.mode << std::dec << " owner " << state.owner << ":"
               << state.group << " links " << state.links << " inode " << state.inode << " -> '" << state.linkTarget
               << "' content '" << state.content << "'";
}

// Uses lstat, so a link is described itself and not the file it leads to. Nothing but regular
// files is opened: opening a FIFO for reading would wait for a writer.
FileState StateOf(const std::string& path) {
    FileState state;
    struct stat info;
    if (::lstat(path.c_str(), &info) != 0) return state;
    // Keeps the permission bits together with set-user-ID, set-group-ID and sticky, and drops the
    // file type. A set-user-ID program thus shows as 04755, not 0755.
    state.mode = info.st_mode & 07777;
    state.owner = info.st_uid;
    state.group = info.st_gid;
    state.links = info.st_nlink;
    state.inode = info.st_ino;
    if (S_ISREG(info.st_mode)) {
        state.type = 'f';
        state.content = ReadFile(path);
    } else if (S_ISLNK(info.st_mode)) {
        state.type = 'l';
        char target[4096];
        // readlink adds no terminating null, so the returned length marks the end of the target.
        // On failure it returns -1, which the next line turns into an empty target.
        const ssize_t length = ::readlink(path.c_str(), target, sizeof target);
        state.linkTarget.assign(target, length > 0 ? static_cast<std::size_t>(length) : 0);
    } else if (S_ISFIFO(info.st_mode)) {
        state.type = 'p';
    } else if (S_ISCHR(info.st_mode)) {
        state.type = 'c';
        // The numbers identify the device without reading from it. For /dev/null on Linux this is
        // "1,3"; a regular file left in its place would show type 'f' and its bytes instead.
        state.content = std::to_string(major(info.st_rdev)) + "," + std::to_string(minor(info.st_rdev));
    } else if (S_ISDIR(info.st_mode)) {
        state.type = 'd';
    }
    return state;
}

// Every entry of a folder and its subfolders with its state: comparing two
// of these shows any change, and any file left behind.
using Snapshot = std::map<std::string, FileState>;

// Keys are paths relative to the first folder: the file t in the subfolder sub is stored as
// "sub/t". A folder that cannot be opened adds no entries, though its own state is already
// recorded by the level above.
void AddEntries(const std::string& folder, const std::string& prefix, Snapshot& snapshot) {
    DIR* listing = ::opendir(folder.c_str());
    if (!listing) return;
    while (const dirent* entry = ::readdir(listing)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..") continue;
        const FileState state = StateOf(folder + "/" + name);
        snapshot[prefix + name] = state;
        // The type comes from lstat, so a link to a folder is not entered. The link "self" in the
        // first target case points back at its own folder, and following it would list the same
        // entries again and again.
        if (state.type == 'd') AddEntries(folder + "/" + name, prefix + name + "/", snapshot);
    }
    ::closedir(listing);
}

// The state of the top folder itself is not included, only what is in it. A change to that
// folder's own mode or owner does not show in a comparison.
Snapshot SnapshotOf(const std::string& folder) {
    Snapshot snapshot;
    AddEntries(folder, "", snapshot);
    return snapshot;
}

// The map is sorted, so equal sets of entries give equal strings, such as "l t " with its trailing
// space. Tests can compare entries this way while ignoring their states.
std::string Names(const Snapshot& snapshot) {
    std::string names;
    for (const auto& [name, state] : snapshot) names += name + " ";
    return names;
}

// A fresh folder for one case, world-searchable so that an unprivileged
// writer can reach what is inside; removed with everything in it.
class Folder {
public:
    // mkdtemp fills in the XXXXXX in the string's own buffer and creates the folder with mode
    // 0700. The chmod then opens it to other users, since a driver running as kNobody could not
    // search it otherwise.
    Folder() {
        std::string pattern = ::testing::TempDir() + "pdf417_output_XXXXXX";
        if (!::mkdtemp(pattern.data())) ADD_FAILURE() << "mkdtemp: " << std::strerror(errno);
        path_ = pattern;
        ::chmod(path_.c_str(), 0755);
    }
    // A copy would remove the same folder a second time, possibly while the first object is still
    // in use.
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;
    // Some cases leave the folder at 0555, and an unprivileged user cannot remove entries from a
    // folder without write permission. The modes are therefore put back before the removal. Errors
    // during the clean-up do not fail the test.
    ~Folder() {
        std::error_code ignored;
        ::chmod(path_.c_str(), 0755);
        for (auto& entry : std::filesystem::recursive_directory_iterator(path_, ignored)) {
            // The iterator hands out a subfolder before descending into it, so the chmod comes in
            // time for the descent. Links are left out because is_directory and chmod both follow
            // them, and the change would land on whatever folder the link leads to.
            if (entry.is_directory(ignored) && !entry.is_symlink(ignored)) ::chmod(entry.path().c_str(), 0755);
        }
        std::filesystem::remove_all(path_, ignored);
    }
    const std::string& path() const { return path_; }
    // Gives a plain string, not a filesystem path, so a call site can write d / "t" and call
    // c_str() on the result for a system call.
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

// Returns void because the ASSERT macros need that. A failed assertion ends only this helper, and
// the calling setup goes on with the failure recorded. The temporary stream closes at the end of
// its statement, so the content is in the file before owner and mode change.
void MakeFile(const std::string& path, const std::string& content, mode_t mode, uid_t owner, gid_t group) {
    std::ofstream(path, std::ios::binary) << content;
    // The owner first: a change of owner clears the set-user-ID bit.
    if (IsRoot()) {
        // Only root may give a file away. For other users the owner and group arguments have no
        // effect, and the file belongs to whoever runs the tests.
        ASSERT_EQ(::chown(path.c_str(), owner, group), 0) << path;
    }
    // Set explicitly because the mode at creation depends on the umask of the test process. It
    // comes after the write, since a mode such as 0444 would stop an unprivileged user from
    // opening the file for writing.
    ASSERT_EQ(::chmod(path.c_str(), mode), 0) << path;
}

// The mount namespace of this test process only: mounts made here vanish
// with it, and never reach the rest of the machine.
bool EnterPrivateMountNamespace() {
    // Remembers success for the whole process, so tests that run later in the same process share
    // one namespace instead of making another. A failure is not remembered, and the next caller
    // tries again.
    static bool entered = false;
    // A new namespace can start with shared mounts, whose changes travel back to where they were
    // copied from. Marking the whole tree private, with MS_REC for the mounts below the root, cuts
    // that connection before any test mounts something.
    if (!entered && ::unshare(CLONE_NEWNS) == 0 && ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0) {
        entered = true;
    }
    return entered;
}

// Undoes a mount the caller has already made; it does not mount anything itself. Declare it after
// the Folder that holds the target: locals are destroyed in reverse order, so the unmount then
// comes before the folder is removed.
class Mount {
public:
    explicit Mount(std::string target) : target_(std::move(target)) {}
    Mount(const Mount&) = delete;
    Mount& operator=(const Mount&) = delete;
    // MNT_DETACH takes the mount out of the tree even if something still has a file open on it,
    // where a plain unmount would fail as busy.
    ~Mount() { ::umount2(target_.c_str(), MNT_DETACH); }

private:
    std::string target_;
};

// How to start one driver. Tests fill it with designated initializers, which C++ requires in the
// order of declaration, so moving a member breaks call sites that name it out of the new order.
struct DriverRun {
    std::string path {};
    std::vector<std::string> arguments {};    // after the path
    std::vector<std::string> environment {};  // NAME=VALUE, added
    bool preload = false;                  // under the fault-injecting library
    bool unprivileged = false;             // as root: as user 65534
    int standardOutput = -1;               // -1: /dev/null
    // Descriptors are opened close-on-exec in these tests, so without this one would be gone once
    // the driver starts. StartDriver clears that flag for the one named here, in the child only.
    int keepOpen = -1;                     // a descriptor the driver inherits
};

// The driver's report taken apart by FinishDriver. A report "NotWritten 13 0" gives that status,
// error 13, which is EACCES on Linux, and inPlace false. The raw text is kept so that a failed
// check can print whatever the driver wrote instead.
struct DriverResult {
    std::string status;  // Written, NotWritten, Incomplete; empty when the driver gave no report
    int error = -1;
    bool inPlace = false;
    int signal = 0;  // the signal that ended the driver
    std::string report;
};

std::ostream& operator<<(std::ostream& out, const DriverResult& result) {
    return out << "driver reported '" << result.report << "', signal " << result.signal;
}

// Reads until every copy of the write end is closed, so the caller must have closed its own copy
// first or this waits forever. A read error ends the loop just as the end of the data does.
std::string ReadToEnd(int fd) {
    std::string content;
    char buffer[512];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) content.append(buffer, static_cast<std::size_t>(n));
    return content;
}

// The user the driver will really run as: kNobody when it is asked to drop root, otherwise the
// user of the tests. When the tests are not run as root, both kinds of run have the same writer.
uid_t WriterOf(bool unprivileged) { return unprivileged && IsRoot() ? kNobody : ::geteuid(); }
gid_t WriterGroupOf(bool unprivileged) { return unprivileged && IsRoot() ? kNobody : ::getegid(); }

// Starts the driver; its report comes through `report`.
pid_t StartDriver(const DriverRun& run, int& report) {
    int pipeFds[2];
    // Close-on-exec removes both original ends from the driver. The copies that dup2 makes do not
    // inherit the flag, so the driver keeps the pipe only as its standard error. Standard output
    // stays free for the cases that write to it.
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) return -1;
    const pid_t pid = ::fork();
    if (pid != 0) {
        ::close(pipeFds[1]);
        // The caller now owns the read end and hands it to FinishDriver, which reads and closes
        // it. The write end was closed above: had the parent kept it, ReadToEnd would not see the
        // end of the report.
        report = pipeFds[0];
        return pid;
    }
    const int output = run.standardOutput >= 0 ? run.standardOutput : ::open("/dev/null", O_WRONLY);
    ::dup2(output, STDOUT_FILENO);
    ::dup2(pipeFds[1], STDERR_FILENO);
    // Clears close-on-exec so that the descriptor survives the exec under the same number, which
    // is how PDF417_NOTIFY_FD can name it.
    if (run.keepOpen >= 0) ::fcntl(run.keepOpen, F_SETFD, 0);
    // An ignored signal stays ignored across exec. If the tests were started under nohup, for
    // example, the driver would shrug off SIGHUP and the signal tests would fail.
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) std::signal(signal, SIG_DFL);
    // The mask of blocked signals also passes through exec, so it is emptied for the same reason:
    // a signal blocked in the test process would stay pending in the driver.
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    ::umask(kUmask);
    // The order matters: setgroups and setgid need root's privilege, which setuid gives up for
    // good. If a step fails the child exits without a report instead of running the case as root,
    // and the test sees an empty status.
    if (run.unprivileged && IsRoot()) {
        if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) ::_exit(126);
    }
    // putenv keeps the pointer and does not copy the text. The strings belong to `run`, which
    // lives until the exec replaces the process.
    for (const std::string& variable : run.environment) ::putenv(const_cast<char*>(variable.c_str()));
    if (run.preload) {
        ::setenv("LD_PRELOAD", PDF417_FAULT_SHIM, 1);
        // A sanitizer build's driver would refuse to start with a library
        // loaded before the sanitizer's runtime.
        const char* sanitizerOptions = std::getenv("ASAN_OPTIONS");
        // Options that are already set are kept and the new one is appended after a colon, so a
        // sanitizer run keeps its own settings.
        const std::string options = std::string(sanitizerOptions ? sanitizerOptions : "") + ":verify_asan_link_order=0";
        ::setenv("ASAN_OPTIONS", options.c_str(), 1);
    }
    // The casts are there for execv's signature; it does not change the strings. The arguments
    // {"--fill", "65536", "n"} give the program, the path, then those three and the closing null.
    std::vector<char*> argv {const_cast<char*>(PDF417_WRITE_FILE), const_cast<char*>(run.path.c_str())};
    for (const std::string& argument : run.arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    // execv reads up to this null. It returns only on failure, and _exit then ends the child
    // without running exit handlers or flushing stream buffers copied from the test process. With
    // no report written, the status comes out empty.
    argv.push_back(nullptr);
    ::execv(PDF417_WRITE_FILE, argv.data());
    ::_exit(127);
}

// Reads the report to its end before waiting: a driver whose output filled the pipe would block,
// and a parent already in waitpid would never drain it. Call it once for each started driver,
// since it closes `report` and reaps the process.
DriverResult FinishDriver(pid_t pid, int report) {
    DriverResult result;
    result.report = ReadToEnd(report);
    ::close(report);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
    std::istringstream words(result.report);
    int inPlace = 0;
    // All three words must parse. If one is missing, as when a signal ended the driver before it
    // reported, the status is cleared, so a partial report cannot pass for a valid one.
    if (!(words >> result.status >> result.error >> inPlace)) result.status.clear();
    result.inPlace = inPlace != 0;
    return result;
}

// Starts the driver under the fault library with one call slowed down
// (`slowdown`, e.g. "PDF417_PAUSE=rename:300") and returns once the driver
// has reached it; -1 if it ended first.
pid_t StartDriverAndAwait(DriverRun run, const std::string& slowdown, int& report) {
    int notify[2];
    if (::pipe2(notify, O_CLOEXEC) != 0) return -1;
    // `run` was taken by value, so the caller's description stays as it was and can be used again.
    run.environment.push_back(slowdown);
    // The child inherits the write end under the same number, so the number can be formatted here,
    // before the fork.
    run.environment.push_back("PDF417_NOTIFY_FD=" + std::to_string(notify[1]));
    run.preload = true;
    run.keepOpen = notify[1];
    const pid_t pid = StartDriver(run, report);
    ::close(notify[1]);
    char byte = 0;
    // One byte means that the driver reached the slowed call. If it ends earlier, read returns 0,
    // because the parent's copy of the write end was closed just before and the driver's went with
    // it. Without that close this read would hang.
    const bool reached = pid > 0 && ::read(notify[0], &byte, 1) == 1;
    ::close(notify[0]);
    // The driver has ended or is about to, so it is reaped here and its report dropped. On a
    // return of -1 the caller has nothing left to finish.
    if (pid > 0 && !reached) FinishDriver(pid, report);
    return reached ? pid : -1;
}

// Starts one driver and waits for its end. A driver that could not be started gives a default
// result, whose empty status matches none of the expected ones. Cases that must act while the
// driver runs use StartDriver and FinishDriver separately.
DriverResult RunDriver(const DriverRun& run) {
    int report = -1;
    const pid_t pid = StartDriver(run, report);
    if (pid < 0) return {};
    return FinishDriver(pid, report);
}

// ---------------------------------------------------------------------------
// Targets: what is on the disk after one write, case by case.

constexpr uid_t kWriter = static_cast<uid_t>(-2);  // in an expectation: whoever wrote
// Like kWriter, a marker that the comparison replaces with a real user; neither is passed to
// chown. It suits entries the test process itself makes, such as a subfolder, which need not
// belong to the writer.
constexpr uid_t kTester = static_cast<uid_t>(-3);    // in an expectation: whoever runs the test

// One entry expected after the write. Link counts are compared for regular files only, and mode
// and owner for everything except links, so the 0777 and kWriter in the link rows are there only
// to fill the fields.
struct Expected {
    const char* name;
    char type;
    // For a link, an empty string stands for the path of the case's own folder, which is not known
    // until the case runs.
    std::string content;  // files: content; links: target
    mode_t mode;
    uid_t owner;
    nlink_t links;
};

// One row of the table. A row gives the starting state, the driver's expected report and the full
// list of entries afterwards, so a temporary file left behind fails the row as surely as wrong
// content.
struct TargetCase {
    const char* purpose;
    bool rootOnly;      // needs other users' files or a privilege
    bool unprivileged;  // the writer is not root (as root: user 65534)
    // Builds the case in the folder `d` (owned by the writer) and returns
    // the path to write, relative to it.
    std::function<std::string(const Folder& d, uid_t writer, gid_t group)> setUp;
    const char* status;
    int error;
    bool inPlace;
    std::vector<Expected> after;  // every entry of the folder afterwards
};

TEST(OutputFile, LeavesEachKindOfTargetAsTheShellWouldWithTheNewContent) {
    // File names on common Linux file systems end at 255 bytes, so 251 leaves room for four more.
    // A temporary name made by adding a longer suffix to this one would be refused with
    // ENAMETOOLONG.
    const std::string longName(251, 'n');
    const std::vector<TargetCase> cases = {
        {"a chain of links: the final target is replaced, the links stay", false, false,
         [](const Folder& d, uid_t user, gid_t group) {
             MakeFile(d / "t", kOld, 0640, user, group);
             ::symlink("t", (d / "l1").c_str());
             ::symlink(d.path().c_str(), (d / "self").c_str());
             ::symlink("self/l1", (d / "l2").c_str());
             // The path goes from l2 to self/l1, through self back to this same folder, then from
             // l1 to t. It takes a link in the middle of a path as well as links at its end, and
             // both relative and absolute targets.
             return "l2";
         },
         "Written", 0, false,
         {{"l1", 'l', "t", 0777, kWriter, 1},
          {"l2", 'l', "self/l1", 0777, kWriter, 1},
          {"self", 'l', "", 0777, kWriter, 1},
          {"t", 'f', kNew, 0640, kWriter, 1}}},
        {"a link into another folder: the file there is replaced",
         false, false,
         [](const Folder& d, uid_t user, gid_t group) {
             ::mkdir((d / "sub").c_str(), 0750);
             // The link's target is relative to the folder that holds the link, so the file to
             // replace is in sub, and both the new content and the old mode must show up there.
             MakeFile(d / "sub/t", kOld, 0600, user, group);
             ::symlink("sub/t", (d / "l").c_str());
             return "l";
         },
         "Written", 0, false,
         {{"l", 'l', "sub/t", 0777, kWriter, 1},
          {"sub", 'd', "", 0750, kTester, 2},
          {"sub/t", 'f', kNew, 0600, kWriter, 1}}},
        {"a loop of links is refused and creates nothing", false, false,
         [](const Folder& d, uid_t, gid_t) {
             ::symlink("b", (d / "a").c_str());
             ::symlink("a", (d / "b").c_str());
             return "a";
         },
         "NotWritten", ELOOP, false, {{"a", 'l', "b", 0777, kWriter, 1}, {"b", 'l', "a", 0777, kWriter, 1}}},
        {"a dangling link creates its target, as `>` does", false, false,
         [](const Folder& d, uid_t, gid_t) {
             ::symlink("t", (d / "l").c_str());
             return "l";
         },
         "Written", 0, false, {{"l", 'l', "t", 0777, kWriter, 1}, {"t", 'f', kNew, 0666 & ~kUmask, kWriter, 1}}},
        {"a 0600 file stays 0600", false, false,
         [](const Folder& d, uid_t user, gid_t group) {
             // 0600 differs from the 0644 a new file would get under kUmask, so a replacement that
             // did not take over the old mode would show. The 0755 row checks the same for execute
             // bits.
             MakeFile(d / "t", kOld, 0600, user, group);
             return "t";
         },
         "Written", 0, false, {{"t", 'f', kNew, 0600, kWriter, 1}}},
        {"a 0755 file stays 0755", false, false,
         [](const Folder& d, uid_t user, gid_t group) {
             MakeFile(d / "t", kOld, 0755, user, group);
             return "t";
         },
         "Written", 0, false, {{"t", 'f', kNew, 0755, kWriter, 1}}},
        {"the user's own 0444 file is refused, as `>` refuses it", false, true,
         [](const Folder& d, uid_t user, gid_t group) {
             // Needs an unprivileged writer, since root is not held back by permission bits. The
             // folder itself is writable, so a rename over the file would succeed: the refusal has
             // to come from the file's own mode.
             MakeFile(d / "t", kOld, 0444, user, group);
             return "t";
         },
         "NotWritten", EACCES, false, {{"t", 'f', kOld, 0444, kWriter, 1}}},
        {"a 0444 file through a link is refused too", false, true,
         [](const Folder& d, uid_t user, gid_t group) {
             MakeFile(d / "t", kOld, 0444, user, group);
             ::symlink("t", (d / "l").c_str());
             return "l";
         },
         "NotWritten", EACCES, false, {{"l", 'l', "t", 0777, kWriter, 1}, {"t", 'f', kOld, 0444, kWriter, 1}}},
        {"root writes a 0444 file, as `>` does, and it stays 0444", true, false,
         [](const Folder& d, uid_t user, gid_t group) {
             MakeFile(d / "t", kOld, 0444, user, group);
             return "t";
         },
         "Written", 0, false, {{"t", 'f', kNew, 0444, kWriter, 1}}},
        {"another user's file keeps its owner and group", true, false,
         [](const Folder& d, uid_t, gid_t) {
             // The mode includes set-user-ID, which a change of owner clears. The new file must
             // therefore get its owner before its mode, or this row ends with 0755.
             MakeFile(d / "t", kOld, 04755, kOtherUser, kOtherGroup);
             return "t";
         },
         "Written", 0, false, {{"t", 'f', kNew, 04755, kOtherUser, 1}}},
        {"a file with two names is written in place: both see the new content", false, false,
         [](const Folder& d, uid_t user, gid_t group) {
             // A rename would give t a new inode and leave twin alone with the old content. A link
             // count of 2 and new content under both names show that the shared inode was written.
             MakeFile(d / "t", kOld, 0640, user, group);
             ::link((d / "t").c_str(), (d / "twin").c_str());
             return "t";
         },
         "Written", 0, true, {{"t", 'f', kNew, 0640, kWriter, 2}, {"twin", 'f', kNew, 0640, kWriter, 2}}},
        {"a 251-character name is replaced: the temporary name does not grow with it", false, false,
         [longName](const Folder& d, uid_t user, gid_t group) {
             MakeFile(d / longName, kOld, 0640, user, group);
             return longName;
         },
         "Written", 0, false, {{longName.c_str(), 'f', kNew, 0640, kWriter, 1}}},
        {"a file in a folder the writer cannot write is written in place", false, true,
         [](const Folder& d, uid_t user, gid_t group) {
             // The file is made before the folder loses its write permission, as the other order
             // would stop an unprivileged test from creating it. A 0555 folder allows neither a
             // temporary file nor a rename, while the file itself is still writable.
             MakeFile(d / "t", kOld, 0640, user, group);
             ::chmod(d.path().c_str(), 0555);
             return "t";
         },
         "Written", 0, true, {{"t", 'f', kNew, 0640, kWriter, 1}}},
        {"a new file in a folder the writer cannot write is refused", false, true,
         [](const Folder& d, uid_t, gid_t) {
             ::chmod(d.path().c_str(), 0555);
             return "t";
         },
         "NotWritten", EACCES, false, {}},
        {"another user's 0666 file in a sticky folder is written in place and keeps its owner", true, true,
         [](const Folder& d, uid_t, gid_t) {
             // In a sticky folder only the owner of the file, the owner of the folder or root may
             // rename over an entry. The folder is handed to root so that the writer, user 65534,
             // is none of these. It can still create files there and write to t, which is open to
             // all.
             MakeFile(d / "t", kOld, 0666, kOtherUser, kOtherGroup);
             ::chown(d.path().c_str(), 0, 0);
             ::chmod(d.path().c_str(), 01777);
             return "t";
         },
         "Written", 0, true, {{"t", 'f', kNew, 0666, kOtherUser, 1}}},
        {"a folder is refused", false, false,
         [](const Folder& d, uid_t, gid_t) {
             ::mkdir((d / "sub").c_str(), 0755);
             return "sub";
         },
         "NotWritten", EISDIR, false, {{"sub", 'd', "", 0755, kWriter, 2}}},
    };
    for (const TargetCase& row : cases) {
        SCOPED_TRACE(row.purpose);
        // Prints a note and goes on, because GTEST_SKIP would return from the test and drop the
        // remaining rows with it.
        if (row.rootOnly && !IsRoot()) {
            std::printf("skipped, needs root: %s\n", row.purpose);
            continue;
        }
        const uid_t writer = WriterOf(row.unprivileged);
        const gid_t group = WriterGroupOf(row.unprivileged);
        Folder d;
        // mkdtemp gave the folder to the user of the tests. The writer gets it before setUp runs,
        // so a row can still change owner or mode afterwards, as the sticky one does.
        if (IsRoot()) ::chown(d.path().c_str(), writer, group);
        const std::string target = row.setUp(d, writer, group);

        const DriverResult result = RunDriver({.path = d / target, .unprivileged = row.unprivileged});

        EXPECT_EQ(result.status, row.status) << result;
        EXPECT_EQ(result.error, row.error) << result;
        EXPECT_EQ(result.inPlace, row.inPlace) << result;
        const Snapshot after = SnapshotOf(d.path());
        // The same number of entries, together with each expected name being found below, means
        // that nothing extra is in the folder.
        EXPECT_EQ(after.size(), row.after.size()) << "entries: " << Names(after);
        for (const Expected& expected : row.after) {
            SCOPED_TRACE(expected.name);
            const auto found = after.find(expected.name);
            // Fatal because the iterator is used on the next line. It ends the whole test, so
            // later rows do not run after it.
            ASSERT_NE(found, after.end()) << "entries: " << Names(after);
            const FileState& state = found->second;
            EXPECT_EQ(state.type, expected.type);
            if (expected.type == 'f') {
                EXPECT_EQ(state.content, expected.content);
                EXPECT_EQ(state.links, expected.links);
            }
            if (expected.type == 'l') {
                // Covers the link "self", whose target is the folder's generated path and so
                // cannot be written in the table.
                EXPECT_EQ(state.linkTarget, expected.content.empty() ? d.path() : expected.content);
            } else {
                EXPECT_EQ(state.mode, expected.mode) << std::oct << state.mode;
                const uid_t owner = expected.owner == kWriter ? writer
                                    : expected.owner == kTester ? ::geteuid()
                                                              : expected.owner;
                EXPECT_EQ(state.owner, owner);
            }
        }
    }
}

TEST(OutputFile, KeepsExtendedAttributes) {
    Folder d;
    MakeFile(d / "t", kOld, 0640, ::geteuid(), ::getegid());
    const std::string note = "scanned at the gate";
    // Not every file system takes attributes in the user namespace. Where they cannot be set there
    // is nothing to preserve, and the test is skipped.
    if (::setxattr((d / "t").c_str(), "user.pdf417.note", note.data(), note.size(), 0) != 0) {
        GTEST_SKIP() << "no user attributes here: " << std::strerror(errno);
    }
    const DriverResult result = RunDriver({.path = d / "t"});
    EXPECT_EQ(result.status, "Written") << result;
    // Matters for the check below: a write in place would keep the attribute without any effort.
    // Here the file was replaced, so the attribute had to be carried over to the new one.
    EXPECT_FALSE(result.inPlace);
    char value[64] = {};
    const ssize_t size = ::getxattr((d / "t").c_str(), "user.pdf417.note", value, sizeof value);
    // The value comes back without a terminating null, so its size is used. If the attribute is
    // gone, getxattr returns -1 and the empty string fails the comparison.
    EXPECT_EQ(std::string(value, size > 0 ? static_cast<std::size_t>(size) : 0), note);
    EXPECT_EQ(ReadFile(d / "t"), kNew);
}

// ---------------------------------------------------------------------------
// Streams: written as they are, never truncated, never replaced.

std::string AppendingLog(const Folder& folder, int& fd) {
    const std::string log = folder / "log.txt";
    std::ofstream(log) << "earlier line\n";
    // O_APPEND is what a shell's `>>` uses: each write goes to the current end of the file. The
    // caller passes the descriptor as the driver's standard output and closes its own copy
    // afterwards.
    fd = ::open(log.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    return log;
}

TEST(OutputFile, AppendsToStandardOutputNamedInAnyWay) {
    // pdf417 -o PATH >> log.txt must add to the log, not empty or replace it.
    for (const char* path : {"-", "/dev/stdout", "/dev/fd/1", "/proc/self/fd/1", "log.txt"}) {
        SCOPED_TRACE(path);
        Folder folder;
        int fd = -1;
        const std::string log = AppendingLog(folder, fd);
        const ino_t inode = StateOf(log).inode;
        // The last row names the log by its own path while standard output is open on it too. It
        // looks like an ordinary file that could be replaced, yet it must be treated like the
        // other names for descriptor 1.
        const std::string named = std::strcmp(path, "log.txt") == 0 ? log : path;

        const DriverResult result = RunDriver({.path = named, .standardOutput = fd});
        ::close(fd);

        EXPECT_EQ(result.status, "Written") << result;
        EXPECT_TRUE(result.inPlace);
        const FileState state = StateOf(log);
        // The earlier line is still there with the new content after it, which rules out
        // truncation. The unchanged inode on the next line rules out a replacement.
        EXPECT_EQ(state.content, "earlier line\n" + kNew);
        EXPECT_EQ(state.inode, inode);
        EXPECT_EQ(SnapshotOf(folder.path()).size(), 1u);
    }
}

TEST(OutputFile, WritesToAPipeOnStandardOutput) {
    int pipeFds[2];
    ASSERT_EQ(::pipe2(pipeFds, O_CLOEXEC), 0);
    int report = -1;
    // Uses StartDriver and not RunDriver because the test has to close its write end and read the
    // pipe while the driver may still be running. Otherwise the read below would not end.
    const pid_t pid = StartDriver({.path = "/dev/stdout", .standardOutput = pipeFds[1]}, report);
    ::close(pipeFds[1]);
    const std::string received = ReadToEnd(pipeFds[0]);
    ::close(pipeFds[0]);
    const DriverResult result = FinishDriver(pid, report);
    EXPECT_EQ(result.status, "Written") << result;
    EXPECT_EQ(received, kNew);
}

TEST(OutputFile, WritesIntoAFifoWithoutReplacingIt) {
    Folder folder;
    const std::string fifo = folder / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0640), 0);
    int report = -1;
    const pid_t pid = StartDriver({.path = fifo}, report);
    // Opening a FIFO for reading waits until another process opens it for writing, and the other
    // way round. The driver must therefore be started first; RunDriver here would wait for a
    // driver that is itself waiting for this reader.
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_CLOEXEC);  // waits for the writer
    const std::string received = ReadToEnd(reader);
    ::close(reader);
    const DriverResult result = FinishDriver(pid, report);
    EXPECT_EQ(result.status, "Written") << result;
    EXPECT_TRUE(result.inPlace);
    EXPECT_EQ(received, kNew);
    const Snapshot after = SnapshotOf(folder.path());
    ASSERT_EQ(after.size(), 1u) << Names(after);
    // The entry is still a FIFO with its old mode, so the data went through it and no regular file
    // took its name.
    EXPECT_EQ(after.at("fifo").type, 'p');
    EXPECT_EQ(after.at("fifo").mode, 0640u);
}

TEST(OutputFile, WritesToDevNullAndLeavesTheDeviceAlone) {
    // As root, a writer that renamed over its target would replace /dev/null.
    const FileState before = StateOf("/dev/null");
    Folder folder;
    ::symlink("/dev/null", (folder / "null").c_str());
    for (const std::string& path : {std::string("/dev/null"), folder / "null"}) {
        SCOPED_TRACE(path);
        const DriverResult result = RunDriver({.path = path});
        EXPECT_EQ(result.status, "Written") << result;
        EXPECT_TRUE(result.inPlace);
        EXPECT_EQ(StateOf("/dev/null"), before);
    }
    // The link is the only entry, so no temporary file was left beside it.
    EXPECT_EQ(SnapshotOf(folder.path()).size(), 1u);
}

// ---------------------------------------------------------------------------
// A bind-mounted file cannot be renamed over; `>` writes it, and so do we.

TEST(OutputFile, WritesABindMountedFileInPlace) {
    if (!IsRoot() || !EnterPrivateMountNamespace()) GTEST_SKIP() << "needs root and a private mount namespace";
    Folder folder;
    const std::string source = folder / "source";
    const std::string target = folder / "target";
    MakeFile(source, kOld, 0640, kOtherUser, kOtherGroup);
    // The target needs content of its own. While the mount is in place it is hidden behind the
    // source, and it comes back after the unmount, which shows whether the write went through the
    // mount or hit the file below.
    MakeFile(target, "mount point\n", 0644, 0, 0);
    ASSERT_EQ(::mount(source.c_str(), target.c_str(), nullptr, MS_BIND, nullptr), 0) << std::strerror(errno);
    // Taken before the write. The same inode afterwards shows that the source was written and not
    // replaced by a new file.
    const ino_t inode = StateOf(source).inode;
    {
        // The inner scope ends the mount before the snapshot is taken; with the mount still there,
        // "target" would show the source's content. Renaming over a mount point fails with EBUSY,
        // so writing in place is the way left to the driver.
        Mount mounted(target);
        const DriverResult result = RunDriver({.path = target});
        EXPECT_EQ(result.status, "Written") << result;
        EXPECT_TRUE(result.inPlace);
        EXPECT_EQ(ReadFile(target), kNew);
    }
    const Snapshot after = SnapshotOf(folder.path());
    EXPECT_EQ(after.size(), 2u) << Names(after);
    EXPECT_EQ(after.at("source").content, kNew);
    EXPECT_EQ(after.at("source").inode, inode);
    EXPECT_EQ(after.at("source").mode, 0640u);
    EXPECT_EQ(after.at("source").owner, kOtherUser);
    EXPECT_EQ(after.at("target").content, "mount point\n");
}

// ---------------------------------------------------------------------------
// A full disk: the write is refused and the old file is untouched.

void FillDisk(const std::string& folder) {
    // Uses up the free space through a file of its own, which the test later deletes to make room
    // again. Whole blocks go first for speed, then single bytes until not even one fits.
    const int fd = ::open((folder + "/filler").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    const std::string block(4096, 'f');
    while (::write(fd, block.data(), block.size()) > 0) {
    }
    for (char byte = 'f'; ::write(fd, &byte, 1) == 1;) {
    }
    ::close(fd);
}

TEST(OutputFile, RefusesAWriteThatDoesNotFitAndKeepsTheOldFile) {
    if (!IsRoot() || !EnterPrivateMountNamespace()) GTEST_SKIP() << "needs root to mount a small tmpfs";
    const struct {
        const char* purpose;
        std::function<std::string(const std::string& disk)> setUp;  // returns the path to write
    } cases[] = {
        {"a file replaced",
         [](const std::string& disk) {
             MakeFile(disk + "/t", kOld, 0600, kOtherUser, kOtherGroup);
             return disk + "/t";
         }},
        {"a file reached through a link",
         [](const std::string& disk) {
             MakeFile(disk + "/t", kOld, 0600, kOtherUser, kOtherGroup);
             ::symlink("t", (disk + "/l").c_str());
             return disk + "/l";
         }},
        {"a file with two names, written in place",
         [](const std::string& disk) {
             MakeFile(disk + "/t", kOld, 0600, kOtherUser, kOtherGroup);
             ::link((disk + "/t").c_str(), (disk + "/twin").c_str());
             return disk + "/t";
         }},
        {"a new file", [](const std::string& disk) { return disk + "/t"; }},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.purpose);
        Folder folder;
        const std::string disk = folder / "disk";
        ASSERT_EQ(::mkdir(disk.c_str(), 0755), 0);
        ASSERT_EQ(::mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=256k"), 0) << std::strerror(errno);
        // Declared after `folder`, so each row unmounts its disk before the folder is removed,
        // also when an assertion leaves the test early.
        Mount mounted(disk);
        // The case is built while there is still room; only then is the disk filled. The snapshot
        // comes last and so includes the filler file.
        const std::string path = row.setUp(disk);
        FillDisk(disk);
        const Snapshot before = SnapshotOf(disk);

        // 65536 bytes are sixteen blocks of 4096, while the old file's 33 bytes hold one at most.
        // Even the write in place needs new space, so reusing the old file's block is not enough
        // to let it succeed.
        const DriverRun run {.path = path, .arguments = {"--fill", "65536", "n"}};
        const DriverResult full = RunDriver(run);
        EXPECT_EQ(full.status, "NotWritten") << full;
        EXPECT_EQ(full.error, ENOSPC) << full;
        // The comparison covers the content and the inode, so a file that was truncated before the
        // lack of space was noticed would fail here, the file with two names included.
        EXPECT_EQ(SnapshotOf(disk), before);

        // With room again the same write goes through: the disk was the reason.
        ::unlink((disk + "/filler").c_str());
        const DriverResult roomy = RunDriver(run);
        EXPECT_EQ(roomy.status, "Written") << roomy;
        EXPECT_EQ(ReadFile(path), std::string(65536, 'n'));
    }
}

// ---------------------------------------------------------------------------
// A failure at every system call the writer makes.

struct FaultScenario {
    const char* purpose;
    std::vector<std::string> environment;
    std::function<void(const Folder&)> setUp;
    std::vector<std::string> arguments = {};
};

// Reads lines of a call's name and its count, so "write 2" becomes counts["write"] == 2. A file
// that is missing gives an empty map, and the caller's at("write") then throws, which GoogleTest
// reports as a failure.
std::map<std::string, int> CallCounts(const std::string& countsPath) {
    std::map<std::string, int> counts;
    std::ifstream file(countsPath);
    std::string family;
    for (int count; file >> family >> count;) counts[family] = count;
    return counts;
}

TEST(OutputFile, LeavesTheOldFileOrTheNewOneWhicheverCallFails) {
    // As root the file belongs to someone else, so replacing it also has to restore an owner other
    // than the writer.
    const uid_t owner = IsRoot() ? kOtherUser : ::geteuid();
    const gid_t group = IsRoot() ? kOtherGroup : ::getegid();
    const std::vector<FaultScenario> scenarios = {
        {"replacing a file", {}, [&](const Folder& d) { MakeFile(d / "t", kOld, 0640, owner, group); }},
        {"replacing a file with a named temporary file",
         {"PDF417_NO_TMPFILE=1"},
         [&](const Folder& d) { MakeFile(d / "t", kOld, 0640, owner, group); }},
        {"replacing a file through a link",
         {},
         [&](const Folder& d) {
             MakeFile(d / "t", kOld, 0640, owner, group);
             ::symlink("t", (d / "l").c_str());
         }},
        {"writing a file with two names in place",
         {},
         [&](const Folder& d) {
             MakeFile(d / "t", kOld, 0640, owner, group);
             ::link((d / "t").c_str(), (d / "twin").c_str());
         }},
        {"creating a file", {}, [](const Folder&) {}},
        {"creating a file with a named temporary file", {"PDF417_NO_TMPFILE=1"}, [](const Folder&) {}},
        {"creating a file without syncing", {}, [](const Folder&) {}, {"--no-sync"}},
        {"replacing a file without syncing",
         {},
         [&](const Folder& d) { MakeFile(d / "t", kOld, 0640, owner, group); },
         {"--no-sync"}},
    };
    for (const FaultScenario& scenario : scenarios) {
        SCOPED_TRACE(scenario.purpose);
        // A clean run first, to count the calls that can fail.
        Folder counting;
        scenario.setUp(counting);
        // The counts file is written into the folder of the clean run, whose entries are not
        // compared. The fault runs below each get a folder of their own.
        const std::string countsPath = counting / "counts";
        std::vector<std::string> countingEnvironment = scenario.environment;
        countingEnvironment.push_back("PDF417_FAULT_COUNTS=" + countsPath);
        // The driver is given the link where the scenario made one, and t otherwise. In the
        // scenarios that create a file, t does not exist yet.
        const bool viaLink = SnapshotOf(counting.path()).count("l") > 0;
        const std::string name = viaLink ? "l" : "t";
        const DriverResult clean = RunDriver({.path = counting / name,
                                              .arguments = scenario.arguments,
                                              .environment = countingEnvironment,
                                              .preload = true});
        ASSERT_EQ(clean.status, "Written") << clean;
        const std::map<std::string, int> counts = CallCounts(countsPath);
        ASSERT_GT(counts.at("write"), 0);

        // Goes through every counted call, one failure in each run. Counts of two for fsync and
        // one for write would give (2 + 1) x 2 errors = 6 runs. Calls are numbered from 1.
        for (const auto& [family, count] : counts) {
            for (int call = 1; call <= count; ++call) {
                // With two different errors, the check on result.error shows that the driver
                // passes on the error it met and not a fixed one.
                for (const int error : {ENOSPC, EIO}) {
                    SCOPED_TRACE(family + " call " + std::to_string(call) + " fails with " + std::strerror(error));
                    Folder d;
                    scenario.setUp(d);
                    const Snapshot before = SnapshotOf(d.path());
                    std::vector<std::string> environment = scenario.environment;
                    // The form is name, number of the call, error. The first write failing with
                    // ENOSPC is "PDF417_FAULT=write:1:28" on Linux.
                    environment.push_back("PDF417_FAULT=" + family + ":" + std::to_string(call) + ":" +
                                          std::to_string(error));

                    const DriverResult result = RunDriver(
                        {.path = d / name, .arguments = scenario.arguments, .environment = environment, .preload = true});

                    const Snapshot after = SnapshotOf(d.path());
                    if (result.status == "NotWritten") {
                        EXPECT_EQ(result.error, error) << result;
                        // Equality includes the inode, so NotWritten promises the very same old
                        // file, or still no file where there was none, and no temporary file left
                        // over.
                        EXPECT_EQ(after, before);
                        continue;
                    }
                    // Only a failed close of the folder, after the work is done, goes unnoticed.
                    if (family != "close") {
                        EXPECT_NE(result.status, "Written") << result;
                    }
                    // Also catches an empty status, which a crashed driver would leave. For calls
                    // other than close the check above has already ruled out Written, so
                    // Incomplete is what remains.
                    ASSERT_TRUE(result.status == "Written" || result.status == "Incomplete") << result;
                    if (result.status == "Incomplete" && !result.inPlace) {
                        // Only the sync of the folder comes after the rename.
                        EXPECT_EQ(family, "fsync");
                    }
                    // No other entry appeared, and the target has its old metadata.
                    Snapshot expected = before;
                    if (!expected.count("t")) {
                        // Where a file was created there is no earlier state, so the expected one
                        // is built here: mode 0644, the tester's ids, one link. The inode 0 and
                        // the empty content are not compared below.
                        expected["t"] = FileState {'f', "", "", 0666 & ~kUmask, ::geteuid(), ::getegid(), 1, 0};
                    }
                    EXPECT_EQ(Names(after), Names(expected));
                    ASSERT_EQ(after.count("t"), 1u);
                    const FileState& target = after.at("t");
                    EXPECT_EQ(target.mode, expected.at("t").mode);
                    EXPECT_EQ(target.owner, expected.at("t").owner);
                    EXPECT_EQ(target.links, expected.at("t").links);
                    // After an incomplete write in place the content may be a mixture or cut
                    // short, so nothing is claimed about it. In the other cases left here the new
                    // content must be complete.
                    if (!result.inPlace || result.status == "Written") {
                        EXPECT_EQ(target.content, kNew);
                    }
                }
            }
        }
    }
}

// ---------------------------------------------------------------------------
// A signal in the middle of a slow write leaves the old file and nothing else.

TEST(OutputFile, LeavesNothingBehindWhenASignalEndsTheWrite) {
    for (const bool unnamed : {true, false}) {
        for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
            SCOPED_TRACE(std::string(unnamed ? "unnamed" : "named") + " temporary file, " + ::strsignal(signal));
            Folder d;
            MakeFile(d / "out.png", kOld, 0640, ::geteuid(), ::getegid());
            const Snapshot before = SnapshotOf(d.path());
            // With 200 bytes and each write slowed down, the signal should arrive while the write
            // is still going on.
            DriverRun run {.path = d / "out.png", .arguments = {"--fill", "200", "s"}};
            if (!unnamed) run.environment.push_back("PDF417_NO_TMPFILE=1");
            int report = -1;
            const pid_t pid = StartDriverAndAwait(run, "PDF417_SLOW_WRITE_MS=20", report);
            ASSERT_GT(pid, 0) << "the driver never wrote";
            // The named file is there while the write runs: the handler has
            // something to remove.
            EXPECT_EQ(SnapshotOf(d.path()).size(), unnamed ? 1u : 2u) << Names(SnapshotOf(d.path()));

            ::kill(pid, signal);
            // Waits until the driver is gone, so the snapshot below cannot catch it halfway
            // through its clean-up.
            const DriverResult result = FinishDriver(pid, report);

            // The process must die of the signal itself. A handler that removed the file and then
            // called exit would leave 0 here, and a calling shell could not tell that the program
            // was interrupted.
            EXPECT_EQ(result.signal, signal) << result;
            // Same inode, content and mode as before, and the second entry seen above for the
            // named file is gone.
            EXPECT_EQ(SnapshotOf(d.path()), before) << Names(SnapshotOf(d.path()));
        }
    }
}

TEST(OutputFile, ReplacesAFileThatAppearsWhileANewOneIsWritten) {
    // Without syncing, a missing target is linked under its name in one step.
    // A file that appears first is not lost to an error: it is replaced, and
    // keeps its mode, as if it had been there from the start.
    Folder d;
    int report = -1;
    const pid_t pid =
        StartDriverAndAwait({.path = d / "out.png", .arguments = {"--no-sync"}}, "PDF417_PAUSE=linkat:300", report);
    ASSERT_GT(pid, 0) << "the driver never linked";
    // Runs while the driver is paused at linkat, after it has already found the name free. The
    // file has to be in place before the pause ends, so that the link meets a name that is taken.
    MakeFile(d / "out.png", kOld, 0640, ::geteuid(), ::getegid());

    const DriverResult result = FinishDriver(pid, report);

    EXPECT_EQ(result.status, "Written") << result;
    const Snapshot after = SnapshotOf(d.path());
    ASSERT_EQ(after.size(), 1u) << Names(after);
    EXPECT_EQ(after.at("out.png").content, kNew);
    // 0640 is the mode of the file that came in between; a file created from nothing would have
    // 0644.
    EXPECT_EQ(after.at("out.png").mode, 0640u);
}

TEST(OutputFile, FinishesTheRenameWhenASignalComesAsTheTemporaryFileIsNamed) {
    // Between naming the unnamed file and renaming it over the target, the
    // signals wait: the process ends after the rename, with nothing left over.
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(::strsignal(signal));
        Folder d;
        MakeFile(d / "out.png", kOld, 0640, ::geteuid(), ::getegid());
        // Compared with the inode at the end. Content alone would not show whether the file was
        // replaced or written in place.
        const ino_t inode = StateOf(d / "out.png").inode;
        int report = -1;
        const pid_t pid = StartDriverAndAwait({.path = d / "out.png"}, "PDF417_PAUSE=rename:300", report);
        ASSERT_GT(pid, 0) << "the driver never renamed";

        ::kill(pid, signal);
        const DriverResult result = FinishDriver(pid, report);

        // The signal was held back, not lost: the driver still ends by it, but only once the
        // rename is done.
        EXPECT_EQ(result.signal, signal) << result;
        const Snapshot after = SnapshotOf(d.path());
        // The single entry shows that the temporary name is gone as well; the rename moved it onto
        // the target.
        ASSERT_EQ(after.size(), 1u) << Names(after);
        EXPECT_EQ(after.at("out.png").content, kNew);
        // A new inode under the old name with the old mode is the mark of a finished replacement,
        // although the signal was sent before the rename went ahead.
        EXPECT_NE(after.at("out.png").inode, inode);
        EXPECT_EQ(after.at("out.png").mode, 0640u);
    }
}

}  // namespace
