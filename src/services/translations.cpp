#include "services/translations.hpp"

namespace services {

const std::array<std::array<std::string, 4>, 5> Translations::HeroTypeNameArr = {{
    {"Warrior", "Priest", "Mage", "Archer"},
    {"战士", "牧师", "法师", "弓箭手"},
    {"Guerrier", "Prêtre", "Mage", "Archer"},
    {"Guerrero", "Sacerdote", "Mago", "Arquero"},
    {"Warrior", "Priest", "Mage", "Archer"},
}};

const std::string& Translations::heroTypeName(int languageIndex, int type) {
    const bool langOk = languageIndex >= 0 && languageIndex < 5;
    const bool typeOk = type >= 0 && type < 4;
    return HeroTypeNameArr[langOk ? static_cast<std::size_t>(languageIndex) : 0][typeOk ? static_cast<std::size_t>(type) : 0];
}

} // namespace services
