#include "support/pattern_reference.h"

#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

namespace pdf417::test {

namespace {

const char kStartPattern[] = "11111111010101000";   // widths 8 1 1 1 1 1 1 3
const char kStopPattern[] = "111111101000101001";   // widths 7 1 1 3 1 1 1 2 1

std::map<std::string, int>& InverseTable(int clusterIndex) {
    static std::map<std::string, int> inverse[3];
    if (inverse[clusterIndex].empty()) {
        const PatternReference& reference = PatternReference::Get();
        for (int codeword = 0; codeword < 929; ++codeword) {
            inverse[clusterIndex][reference.Modules(clusterIndex, codeword)] = codeword;
        }
    }
    return inverse[clusterIndex];
}

}  // namespace

const PatternReference& PatternReference::Get() {
    static const PatternReference reference = [] {
        PatternReference loaded;
        loaded.widths.assign(3, std::vector<std::string>(929));
        std::ifstream file(PDF417_DATA_DIR "/pdf417-patterns.txt");
        if (!file) throw std::runtime_error("cannot open pdf417-patterns.txt");
        std::string line;
        int lines = 0;
        while (std::getline(file, line)) {
            if (line.empty() || line[0] == '#') continue;
            std::istringstream fields(line);
            int cluster = -1;
            int codeword = -1;
            std::string widths;
            fields >> cluster >> codeword >> widths;
            loaded.widths.at(cluster / 3).at(codeword) = widths;
            ++lines;
        }
        if (lines != 3 * 929) throw std::runtime_error("pdf417-patterns.txt is incomplete");
        return loaded;
    }();
    return reference;
}

std::string PatternReference::Modules(int clusterIndex, int codeword) const {
    std::string modules;
    const std::string& w = widths.at(clusterIndex).at(codeword);
    for (std::size_t i = 0; i < w.size(); ++i) modules.append(w[i] - '0', i % 2 == 0 ? '1' : '0');
    return modules;
}

int PatternReference::Codeword(int clusterIndex, const std::string& modules) const {
    const auto& inverse = InverseTable(clusterIndex);
    const auto found = inverse.find(modules);
    return found == inverse.end() ? -1 : found->second;
}

std::vector<int> ReadRow(const std::string& row, int rowIndex, bool full) {
    const std::string start = kStartPattern;
    const std::string stop = full ? std::string(kStopPattern) : std::string("1");
    if (row.size() < start.size() + stop.size() || row.compare(0, start.size(), start) != 0 ||
        row.compare(row.size() - stop.size(), stop.size(), stop) != 0) {
        return {};
    }
    const std::size_t body = row.size() - start.size() - stop.size();
    if (body % 17 != 0) return {};
    std::vector<int> codewords;
    for (std::size_t at = start.size(); at < start.size() + body; at += 17) {
        const int codeword = PatternReference::Get().Codeword(rowIndex % 3, row.substr(at, 17));
        if (codeword < 0) return {};
        codewords.push_back(codeword);
    }
    return codewords;
}

std::vector<int> ReadStream(const tagPDF417CONTEXT& record) {
    std::vector<int> stream;
    for (int row = 0; row < record.symbolRows; ++row) {
        const std::vector<int> codewords = ReadRow(std::string(record.rows[row], record.symbolWidth), row, true);
        if (codewords.size() < 3) return {};
        stream.insert(stream.end(), codewords.begin() + 1, codewords.end() - 1);
    }
    return stream;
}

}  // namespace pdf417::test
