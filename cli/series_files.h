// A Macro series written as files all or nothing: every file of the series
// goes to a hidden temporary folder beside the target, the file system is
// synced once, then each file is renamed into place. A failure before that
// leaves nothing new and an older series of the same name as it was.
#ifndef PDF417_CLI_SERIES_FILES_H
#define PDF417_CLI_SERIES_FILES_H

#include <string>

namespace pdf417::cli {

class SeriesFiles {
public:
    SeriesFiles() = default;
    SeriesFiles(const SeriesFiles&) = delete;
    SeriesFiles& operator=(const SeriesFiles&) = delete;
    ~SeriesFiles() { Discard(); }

    // Makes the temporary folder beside `target`; the reason it cannot, or
    // an empty string.
    std::string Begin(const std::string& target);

    // Appends `content` to the file `path` (in the target's folder) in the
    // temporary folder, creating it on its first call. One file is open at a
    // time: a series of thousands of files holds one descriptor.
    std::string Append(const std::string& path, const std::string& content);

    // Syncs the file system once, then renames every file written into its
    // place in the order written (with `keepExisting`, links it, failing on
    // a name that exists), and syncs the folder. `isStale(name)` picks the
    // names in the folder, not among the new ones, to remove afterwards:
    // the segments of an older, longer series.
    std::string Commit(bool keepExisting, bool (*isStale)(const std::string& name, const void* context),
                       const void* context);

private:
    std::string CloseCurrent();
    void Discard();

    int folderFd_ = -1;
    std::string folder_;     // the target's folder
    std::string temporary_;  // the temporary folder's name in it
    int temporaryFd_ = -1;
    int current_ = -1;  // the open file
    std::string currentName_;
    std::string names_;  // every file's name, each ended by NUL
};

}  // namespace pdf417::cli

#endif
