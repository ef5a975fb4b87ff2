// The one unit that parses the symbol character patterns at compile time.
#include "symbol/pattern_table.h"

namespace pdf417 {

constexpr CharacterClusters kCharacterModules = detail::kParsedPatterns.modules;

}  // namespace pdf417
