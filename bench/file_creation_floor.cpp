// The floor under a batch's file output: N files of a given size created in
// one folder the way the tool creates a new file (look for it, write an
// unnamed file, link it under its name), by T threads, and the file system
// synced at the end. No encoding: what is left is the kernel's own cost and
// how it scales with threads.
//   pdf417_file_creation_floor FOLDER THREADS COUNT BYTES
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: %s FOLDER THREADS COUNT BYTES\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    const int threads = std::atoi(argv[2]);
    const long count = std::atol(argv[3]);
    const std::vector<char> content(static_cast<std::size_t>(std::atol(argv[4])), 'x');
    bool failed = false;
    auto work = [&](int first) {
        for (long i = first; i < count; i += threads) {
            const std::string path = folder + "/l" + std::to_string(i + 1) + ".png";
            struct stat old;
            if (::lstat(path.c_str(), &old) == 0) {
                failed = true;
                return;
            }
            const int fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
            if (fd < 0 || ::write(fd, content.data(), content.size()) != static_cast<ssize_t>(content.size()) ||
                ::linkat(fd, "", AT_FDCWD, path.c_str(), AT_EMPTY_PATH) != 0) {
                failed = true;
            }
            if (fd >= 0) ::close(fd);
        }
    };
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) workers.emplace_back(work, t);
    for (std::thread& worker : workers) worker.join();
    const int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd < 0 || ::syncfs(folderFd) != 0) failed = true;
    if (folderFd >= 0) ::close(folderFd);
    if (failed) std::perror("file creation failed");
    return failed ? 1 : 0;
}
