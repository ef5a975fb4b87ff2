#include "api/symbol_builder.h"

#include <algorithm>

namespace pdf417 {

struct SymbolBuilder {
    static Symbol Build(CodewordStream& stream, int dataCount, std::span<const Codeword> trailer,
                        const SymbolShape& shape) {
        Symbol symbol;
        symbol.layout_ = shape.layout;
        symbol.width_ = SymbolWidth(shape);
        symbol.rows_ = shape.rows;
        symbol.columns_ = shape.columns;
        symbol.level_ = shape.level;
        symbol.compact_ = shape.symbolType == kSymbolTypeTruncated;
        symbol.dataCodewords_ =
            trailer.empty() ? DescriptorCodewords(shape) + dataCount : CodewordsBeforeCheck(shape);
        symbol.codewordCount_ = static_cast<std::size_t>(shape.columns) * static_cast<std::size_t>(shape.rows);
        const std::size_t modules = static_cast<std::size_t>(symbol.width_) * static_cast<std::size_t>(shape.rows);
        // One block: the codewords, then the modules two to an element; it
        // is not zeroed first (Symbol's allocator), as all of it is written
        // below, the byte after an odd number of modules included.
        symbol.storage_.resize(symbol.codewordCount_ + (modules + 1) / 2);
        char* rows = reinterpret_cast<char*>(symbol.storage_.data() + symbol.codewordCount_);
        if (modules % 2 != 0) rows[modules] = 0;
        FinishSymbol(stream, dataCount, trailer, shape, {rows, static_cast<std::size_t>(symbol.width_)});
        std::copy_n(stream.codewords, symbol.codewordCount_, symbol.storage_.begin());
        return symbol;
    }
};

Symbol FinishedSymbol(CodewordStream& stream, int dataCount, std::span<const Codeword> trailer,
                      const SymbolShape& shape) {
    return SymbolBuilder::Build(stream, dataCount, trailer, shape);
}

}  // namespace pdf417
