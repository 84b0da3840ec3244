#pragma once
// Texts of the game's data rows in every language: the names of the four base hero types,
// by language index (0 English, 1 Chinese, 2 French, 3 Spanish, 4 Filipino) and type 0-3.
#include <array>
#include <string>

namespace services {

class Translations {
public:
    static const std::array<std::array<std::string, 4>, 5> HeroTypeNameArr;
    // The name of a base hero type in the language, English for an index or type out of range.
    static const std::string& heroTypeName(int languageIndex, int type);
};

} // namespace services
