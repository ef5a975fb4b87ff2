/*
 * Cuts the input into records: Next takes bytes from the buffer up to the separator, and Fill
 * reads the next block once they are used up. A record may span several blocks.
 */
#include "record_reader.h"

#include <cerrno>
#include <cstring>

#include <unistd.h>

namespace pdf417::cli {

bool RecordReader::Fill(std::string& readError) {
    if (position_ < filled_) return true;
    while (!ended_) {
        const ssize_t n = ::read(fd_, buffer_, sizeof buffer_);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) readError = std::strerror(errno);
        if (n <= 0) {
            ended_ = true;
            break;
        }
        position_ = 0;
        filled_ = static_cast<std::size_t>(n);
        // Counts whole blocks as read; Consumed takes off the part not yet used.
        consumed_ += static_cast<std::uint64_t>(n);
        return true;
    }
    return false;
}

bool RecordReader::Next(std::string& record, bool& tooLong, std::string& readError) {
    record.clear();
    tooLong = false;
    // Tells an empty record from the end of the input: "a", separator, separator gives "a" and "",
    // then false.
    bool any = false;
    while (Fill(readError)) {
        any = true;
        const char* start = buffer_ + position_;
        const auto* end = static_cast<const char*>(std::memchr(start, separator_, filled_ - position_));
        const std::size_t take = end ? static_cast<std::size_t>(end - start) : filled_ - position_;
        if (!tooLong && record.size() + take <= limit_) {
            record.append(start, take);
        } else {
            // Stays set until the separator, so the rest of the record is skipped as well.
            tooLong = true;
            record.clear();
        }
        position_ += take;
        if (end != nullptr) {
            ++position_;  // the separator
            return true;
        }
    }
    return any;
}

}  // namespace pdf417::cli
