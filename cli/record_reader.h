// The batch's input as records ended by a separator, read in blocks with no
// more than one record's bytes kept, whatever the input's size.
#ifndef PDF417_CLI_RECORD_READER_H
#define PDF417_CLI_RECORD_READER_H

#include <cstddef>
#include <cstdint>
#include <string>

namespace pdf417::cli {

class RecordReader {
public:
    // Reads from `fd`, records ended by `separator` (or the end of the
    // input), each kept up to `limit` bytes.
    RecordReader(int fd, char separator, std::size_t limit) : fd_(fd), separator_(separator), limit_(limit) {}

    // The next record; false at the end of the input. `tooLong` is set for a
    // record of more than `limit` bytes, whose bytes are dropped; `readError`
    // for a failed read, which ends the input.
    bool Next(std::string& record, bool& tooLong, std::string& readError);

    // The bytes of the input taken into records so far.
    std::uint64_t Consumed() const { return consumed_ - (filled_ - position_); }

private:
    // Refills the buffer when it is used up; false at the end of the input.
    bool Fill(std::string& readError);

    int fd_;
    char separator_;
    std::size_t limit_;
    char buffer_[65536];
    std::size_t position_ = 0;
    std::size_t filled_ = 0;
    std::uint64_t consumed_ = 0;
    bool ended_ = false;
};

}  // namespace pdf417::cli

#endif
