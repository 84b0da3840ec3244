#pragma once
// The texts of the game's data rows in the languages other than English: hero type names,
// award descriptions, item names and descriptions, skill names and descriptions. English stays
// in the tables of GM; each translated row stands for the GM row of the same number.
#include <array>
#include <string>
#include <vector>

namespace services {

class Translations {
public:
    // [LanguageIndex][base hero type 0-3]; row 0 is English.
    static const std::array<std::array<std::string, 4>, 5> HeroTypeNameArr;
    // [award row][column]: 0 the Chinese title (never shown), 1 Chinese, 2 French, 3 Spanish,
    // 4 Filipino.
    static inline std::vector<std::vector<std::string>> AchTransArr;
    // [item row][column]: (name, description) pairs for Chinese, French, Spanish, then the two
    // Filipino placeholders.
    static inline std::vector<std::vector<std::string>> ItemTransArr;
    // [shop row][column]: (name, description) pairs for Chinese, French, Spanish, then the
    // English name and the Filipino description; the five spare rows hold 16 empty strings.
    static inline std::vector<std::vector<std::string>> ShopTransArr;

    // The save notice's texts: the title, the three causes and the close hint, in English;
    // NoticeTransArr holds them row for row in Chinese, French, Spanish and Filipino.
    enum NoticeRow { NoticeTitle, NoticeCannotWrite, NoticeDiskFull, NoticeRefused, NoticeClose, NoticeRows };
    static const std::array<std::string, NoticeRows> NoticeEnglish;
    static inline std::vector<std::vector<std::string>> NoticeTransArr;

    // Reads the tables from a translations file and checks every row against the game's
    // tables. On any fault the tables are left as they were (English is then shown) and the
    // messages, each naming the file and the row, are returned.
    static std::vector<std::string> load(const std::string& path);
    // The file shipped with the game's assets; loaded once, the faults traced.
    static void loadDefault();
    static std::string defaultPath();

    // The texts a screen shows, in the current language (Language and LanguageIndex of GM).
    // A row without a translation shows its English text.
    static std::string heroTypeLabel(int type, int levelIndex);
    static std::string achDescription(int row);
    static std::string itemName(int row);
    static std::string itemText(int row);
    static std::string shopText(int row);
    static std::string noticeText(NoticeRow row);
};

} // namespace services
