// Every symbol character as modules, from the generated table (see
// scripts/generate-character-modules); the pattern table test proves each
// entry against the data file.
#include "symbol/character_modules.h"

namespace pdf417 {

constexpr CharacterClusters kCharacterModules = {{
#include "symbol/character_modules.inc"
}};

}  // namespace pdf417
