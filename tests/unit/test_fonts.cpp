// The committed font images must load as monochrome Allegro fonts whose
// metrics fit the screen layouts, and must be exactly what tools/fontgen
// produces, so they can always be remade from the source font.

#include <allegro.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const char* const kFontDir = GRAVELMOOR_SOURCE_DIR "/fonts/";
const char* const kFontgen = GRAVELMOOR_BINARY_DIR "/tools/fontgen";

// One line of text and the greatest width in pixels it may take in the font; exactly max_px still
// passes.
struct Fit {
    const char* text;
    int max_px;
};

struct FontCase {
    // The name serves three purposes: it is joined to the font folder for loading, its part before
    // the dot names the test, and the generator must write a file of the same name.
    const char* file;
    // Both height limits are inclusive, so with 16 and 26 a font 26 pixels high still fits.
    int min_height;
    int max_height;
    // When true, each printable character must be as wide as "M"; the other fonts only need widths
    // above zero.
    bool monospaced;
    std::vector<Fit> fits;
};

// Names the case in failure messages instead of a byte dump.
void PrintTo(const FontCase& c, std::ostream* os) { *os << c.file; }

// The list is built on the first call and handed out by reference, so the parameterized test and
// the generator test work from the same cases whichever asks first.
const std::vector<FontCase>& font_cases() {
    static const std::vector<FontCase> cases = {
        {"font.pcx", 16, 26, false, {{"Mediocre Thief", 200}, {"Gravelmoor World Map", 500}}},
        {"sfont.pcx", 12, 20, false,
         {{"Your party is exploring the world map. (use arrow keys)", 540},
          {"Lv 1 Battlemage", 175},
          {"HP: 999/999 (-999)", 165},
          {"MP: 999/999 (-99)", 155},
          {"Energy: 100", 150}}},
        {"esfont.pcx", 11, 15, false, {{"A heavy, yet dull sword carved from stone", 355}}},
        {"eesfont.pcx", 9, 11, false,
         {{"Inflicts 18-27 lightning damage to one foe [14MP]", 290}}},
        {"fixed.pcx", 18, 25, true, {{"~", 30}, {"0", 30}, {"1", 30}, {"2", 30}, {"@", 30}}},
    };
    return cases;
}

// Allegro fonts and bitmaps have their own release functions, so a unique_ptr needs these deleters
// instead of plain delete. It calls them only for a non-null pointer, so a failed load releases
// nothing.
struct FontDeleter {
    void operator()(FONT* f) const { destroy_font(f); }
};
struct BitmapDeleter {
    void operator()(BITMAP* b) const { destroy_bitmap(b); }
};

class CommittedFont : public ::testing::TestWithParam<FontCase> {};

TEST_P(CommittedFont, LoadsMonochromeAndFitsTheScreens) {
    const FontCase& c = GetParam();
    const std::string path = std::string(kFontDir) + c.file;
    std::unique_ptr<FONT, FontDeleter> font(load_font(path.c_str(), default_palette, nullptr));
    ASSERT_NE(font, nullptr) << path;
    EXPECT_TRUE(is_mono_font(font.get())) << path;

    // Every printable ASCII glyph must come from the grid, in one range, or
    // the cell layout was misread and later characters are shifted.
    ASSERT_EQ(get_font_ranges(font.get()), 1);
    // Space to '~' inclusive, which is 95 glyphs.
    EXPECT_EQ(get_font_range_begin(font.get(), 0), 32);
    EXPECT_EQ(get_font_range_end(font.get(), 0), 126);

    const int h = text_height(font.get());
    EXPECT_GE(h, c.min_height);
    EXPECT_LE(h, c.max_height);

    for (const Fit& fit : c.fits)
        EXPECT_LE(text_length(font.get(), fit.text), fit.max_px) << '"' << fit.text << '"';

    const int width_of_m = text_length(font.get(), "M");
    // The loop ends with ch at 127, which still fits a signed char, so the counter can't overflow.
    for (char ch = 32; ch <= 126; ++ch) {
        // text_length takes a string, so each character gets its own terminator.
        const char s[2] = {ch, 0};
        const int w = text_length(font.get(), s);
        EXPECT_GT(w, 0) << "char " << int(ch);
        if (c.monospaced) {
            EXPECT_EQ(w, width_of_m) << "char " << int(ch);
        }
    }

    // Drawn in a chosen colour, glyphs must ink exactly that colour and a
    // space must ink nothing: proves colour 1 is the ink and 0 transparent.
    std::unique_ptr<BITMAP, BitmapDeleter> bmp(create_bitmap(200, 40));
    // An assert, since the drawing below would go through a null pointer.
    ASSERT_NE(bmp, nullptr);
    // makecol and create_bitmap both follow the current colour depth, so the value can be compared
    // directly with what getpixel returns.
    const int colour = makecol(200, 100, 50);
    // Draws the text on a cleared bitmap and counts the pixels in the chosen colour. Any pixel
    // that is neither that colour nor the background 0 is stray and fails the test, whichever text
    // is drawn.
    auto count_inked = [&](const char* text) {
        clear_to_color(bmp.get(), 0);
        // A background of -1 leaves the pixels between the strokes untouched, so they keep the 0
        // from the clearing.
        textout_ex(bmp.get(), font.get(), text, 0, 0, colour, -1);
        int inked = 0, stray = 0;
        for (int y = 0; y < bmp->h; ++y)
            for (int x = 0; x < bmp->w; ++x) {
                const int p = getpixel(bmp.get(), x, y);
                inked += p == colour;
                stray += p != colour && p != 0;
            }
        EXPECT_EQ(stray, 0) << '"' << text << '"';
        return inked;
    };
    EXPECT_GT(count_inked("@0"), 10);
    EXPECT_EQ(count_inked("    "), 0);
}

INSTANTIATE_TEST_SUITE_P(Fonts, CommittedFont, ::testing::ValuesIn(font_cases()),
                         [](const ::testing::TestParamInfo<FontCase>& info) {
                             // A test name can't contain a dot, so "font.pcx" becomes "font".
                             std::string n = info.param.file;
                             return n.substr(0, n.find('.'));
                         });

// Reads the raw bytes, whitespace and line ends included. A file that can't be opened gives an
// empty vector, not an error.
std::vector<char> read_file(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(FontGenerator, RemakesTheCommittedImagesExactly) {
    if (!fs::exists(kFontgen))
        GTEST_SKIP() << kFontgen << " not built";

    std::string tmpl = (fs::temp_directory_path() / "gravelmoor-fonts-XXXXXX").string();
    // mkdtemp writes the chosen name over the X characters in place, so outdir can only be taken
    // from tmpl after this call.
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    const fs::path outdir = tmpl;
    // The single quotes keep paths with spaces together in the shell.
    const std::string cmd = std::string("'") + kFontgen + "' '" + outdir.string() + "'";
    const int rc = std::system(cmd.c_str());
    // Not an assert, so that after a failed run the files are still compared and the folder is
    // still removed.
    EXPECT_EQ(rc, 0) << cmd;

    for (const FontCase& c : font_cases()) {
        const std::vector<char> made = read_file(outdir / c.file);
        const std::vector<char> committed = read_file(fs::path(kFontDir) / c.file);
        // Two unreadable files would both be empty and compare equal; this check makes that case
        // fail.
        EXPECT_FALSE(made.empty()) << c.file;
        // Comparing inside EXPECT_TRUE keeps the image bytes out of the failure message.
        EXPECT_TRUE(made == committed) << c.file << " differs from the generator's output";
    }
    fs::remove_all(outdir);
}

}  // namespace
