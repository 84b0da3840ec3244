#pragma once
// The font set every text field is drawn with: a few font files, and nothing else. The set
// has a fontconfig configuration of its own, so neither the fonts a machine happens to have
// nor a user's font configuration (FONTCONFIG_FILE, ~/.config/fontconfig) changes a picture.
// Whatever family a text format names, it takes the set's faces in the set's order: the
// first file's family for every character it holds, the next ones for the rest (a CJK face
// after a Latin one).
#include <stdexcept>
#include <string>
#include <vector>

typedef struct _PangoFontMap PangoFontMap;

namespace rt {

// A font file of the set is missing or cannot be read as a font; what() names the file.
class FontSetError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The files of the default set, where Debian installs them: Liberation Sans (regular and
// bold; the metrics of Arial) from fonts-liberation2, then WenQuanYi Micro Hei from
// fonts-wqy-microhei.
const std::vector<std::string>& defaultFontFiles();

// Makes the given files the set from now on (the default set is taken at the first text
// otherwise). Throws FontSetError naming the first file that is missing or not a font; the
// set in use then stays as it was.
void useFontSet(const std::vector<std::string>& files);

// The font map of the set in use, loading the default set when none is loaded yet (and
// throwing FontSetError when one of its files is missing).
PangoFontMap* fontSetMap();

} // namespace rt
