#include "platform/file_output.h"

#include <pdf417/output_file.hpp>

#include <vector>

namespace pdf417 {

WriteResult WriteFile(const char* path, const ByteSpan* spans, int spanCount) {
    std::vector<OutputSpan> output;
    output.reserve(static_cast<std::size_t>(spanCount));
    for (int i = 0; i < spanCount; ++i) output.push_back({spans[i].data, spans[i].size});
    // Hosts write BMP files in loops: the file is replaced atomically, but
    // not waited for on the disk, which would cost several times the write.
    const OutputResult result = WriteOutputFile(path, output.data(), spanCount, OutputOptions{false});
    switch (result.status) {
        case OutputStatus::Written: return WriteResult::Written;
        case OutputStatus::NotWritten: return WriteResult::NotCreated;
        case OutputStatus::Incomplete: break;
    }
    return WriteResult::FellShort;
}

}  // namespace pdf417
