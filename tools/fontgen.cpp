// fontgen: renders DejaVu glyphs 32..126 into the paletted grid images that
// Allegro's load_font reads as monochrome bitmap fonts.
//
//   fontgen <outdir> [fontdir]
//
// Layout of each image (what grab_font_from_bitmap expects for 8-bit files):
// one cell per glyph, left to right and top to bottom in character order,
// colour 0 = transparent, colour 1 = ink, colour 255 = the one-pixel lines
// around every cell. All cells in the image share the same height, which
// becomes the font's text_height; each cell's width becomes the glyph's
// advance.

#include <allegro.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kFirstChar = 32;
constexpr int kLastChar = 126;
constexpr int kGlyphsPerRow = 16;
constexpr int kInk = 1;
constexpr int kBorder = 255;

struct FontJob {
    const char* output;  // file written into outdir
    const char* face;    // TrueType file inside fontdir
    int pixel_size;      // FreeType pixel size (em height)
    bool monospaced;     // every cell gets the same width
};

// Sizes chosen so the screens' longest strings fit their columns; see
// fonts/README.md for the measured metrics.
constexpr FontJob kJobs[] = {
    {"font.pcx", "DejaVuSans-Bold.ttf", 20, false},
    {"sfont.pcx", "DejaVuSans.ttf", 14, false},
    {"esfont.pcx", "DejaVuSans.ttf", 12, false},
    {"eesfont.pcx", "DejaVuSans.ttf", 9, false},
    {"fixed.pcx", "DejaVuSansMono-Bold.ttf", 22, true},
};

struct Glyph {
    int left = 0;     // x of the bitmap's first column relative to the pen
    int top = 0;      // rows of the bitmap above the baseline
    int width = 0;    // bitmap columns
    int rows = 0;     // bitmap rows
    int advance = 0;  // pen advance in whole pixels
    std::vector<unsigned char> ink;  // width * rows, 0 or 1
};

bool render_glyph(FT_Face face, int ch, Glyph& out) {
    // Monochrome rasterisation with mono hinting keeps stems crisp at small
    // sizes and gives the 1-bit result directly, no threshold needed.
    if (FT_Load_Char(face, static_cast<FT_ULong>(ch), FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) != 0)
        return false;
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bm = slot->bitmap;
    if (bm.rows > 0 && bm.pixel_mode != FT_PIXEL_MODE_MONO)
        return false;
    out.left = slot->bitmap_left;
    out.top = slot->bitmap_top;
    out.width = static_cast<int>(bm.width);
    out.rows = static_cast<int>(bm.rows);
    out.advance = static_cast<int>((slot->advance.x + 32) >> 6);
    out.ink.assign(static_cast<size_t>(out.width) * out.rows, 0);
    for (int y = 0; y < out.rows; ++y) {
        const unsigned char* row = bm.buffer + static_cast<long>(y) * bm.pitch;
        for (int x = 0; x < out.width; ++x)
            out.ink[static_cast<size_t>(y) * out.width + x] = (row[x >> 3] >> (7 - (x & 7))) & 1;
    }
    return true;
}

bool make_font_image(FT_Library lib, const FontJob& job, const std::string& fontdir,
                     const std::string& outpath) {
    const std::string facepath = fontdir + "/" + job.face;
    FT_Face face = nullptr;
    if (FT_New_Face(lib, facepath.c_str(), 0, &face) != 0) {
        std::fprintf(stderr, "fontgen: cannot open %s\n", facepath.c_str());
        return false;
    }
    bool ok = FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(job.pixel_size)) == 0;

    std::vector<Glyph> glyphs(kLastChar - kFirstChar + 1);
    for (int ch = kFirstChar; ok && ch <= kLastChar; ++ch) {
        ok = render_glyph(face, ch, glyphs[ch - kFirstChar]);
        if (!ok)
            std::fprintf(stderr, "fontgen: cannot render char %d of %s\n", ch, facepath.c_str());
    }
    FT_Done_Face(face);
    if (!ok)
        return false;

    // Cell height spans the inked extent of the whole set rather than the
    // face's ascender/descender, which carry room for accents we never draw.
    int ascent = 0, descent = 0, min_left = 0;
    for (const Glyph& g : glyphs) {
        if (g.rows == 0)
            continue;
        ascent = std::max(ascent, g.top);
        descent = std::max(descent, g.rows - g.top);
        min_left = std::min(min_left, g.left);
    }
    const int cell_h = ascent + descent;

    // Ink left of the pen or right of the advance would be cut off by the
    // cell, so shift it in and widen the cell instead. Monospaced fonts get
    // one shift and one width for all cells so columns stay aligned.
    std::vector<int> shift(glyphs.size()), cell_w(glyphs.size());
    int mono_w = 0;
    for (size_t i = 0; i < glyphs.size(); ++i) {
        const Glyph& g = glyphs[i];
        shift[i] = job.monospaced ? -min_left : std::max(0, -g.left);
        cell_w[i] = std::max({1, g.advance, shift[i] + g.left + g.width});
        mono_w = std::max(mono_w, cell_w[i]);
    }
    if (job.monospaced)
        std::fill(cell_w.begin(), cell_w.end(), mono_w);

    // Cells sit kGlyphsPerRow to a row with one border pixel between and
    // around them; rows may differ in width, the rest is border colour.
    const int rows = (static_cast<int>(glyphs.size()) + kGlyphsPerRow - 1) / kGlyphsPerRow;
    std::vector<int> cell_x(glyphs.size());
    int image_w = 0;
    for (size_t i = 0; i < glyphs.size(); ++i) {
        cell_x[i] = i % kGlyphsPerRow == 0 ? 1 : cell_x[i - 1] + cell_w[i - 1] + 1;
        image_w = std::max(image_w, cell_x[i] + cell_w[i] + 1);
    }
    const int image_h = 1 + rows * (cell_h + 1);

    BITMAP* bmp = create_bitmap_ex(8, image_w, image_h);
    if (!bmp) {
        std::fprintf(stderr, "fontgen: out of memory\n");
        return false;
    }
    clear_to_color(bmp, kBorder);
    for (size_t i = 0; i < glyphs.size(); ++i) {
        const int x0 = cell_x[i];
        const int y0 = 1 + static_cast<int>(i / kGlyphsPerRow) * (cell_h + 1);
        rectfill(bmp, x0, y0, x0 + cell_w[i] - 1, y0 + cell_h - 1, 0);
        const Glyph& g = glyphs[i];
        for (int y = 0; y < g.rows; ++y)
            for (int x = 0; x < g.width; ++x)
                if (g.ink[static_cast<size_t>(y) * g.width + x])
                    putpixel(bmp, x0 + shift[i] + g.left + x, y0 + ascent - g.top + y, kInk);
    }

    // Fixed palette so the file bytes never depend on the environment.
    PALETTE pal;
    for (int c = 0; c < PAL_SIZE; ++c)
        pal[c] = RGB{0, 0, 0, 0};
    pal[kInk] = RGB{63, 63, 63, 0};
    pal[kBorder] = RGB{63, 63, 0, 0};

    ok = save_pcx(outpath.c_str(), bmp, pal) == 0;
    if (!ok)
        std::fprintf(stderr, "fontgen: cannot write %s\n", outpath.c_str());
    destroy_bitmap(bmp);
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: %s <outdir> [fontdir]\n", argv[0]);
        return 2;
    }
    const std::string outdir = argv[1];
    const std::string fontdir = argc == 3 ? argv[2] : "/usr/share/fonts/truetype/dejavu";

    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) {
        std::fprintf(stderr, "fontgen: cannot start Allegro\n");
        return 1;
    }
    FT_Library lib = nullptr;
    if (FT_Init_FreeType(&lib) != 0) {
        std::fprintf(stderr, "fontgen: cannot start FreeType\n");
        return 1;
    }
    bool ok = true;
    for (const FontJob& job : kJobs)
        ok = make_font_image(lib, job, fontdir, outdir + "/" + job.output) && ok;
    FT_Done_FreeType(lib);
    return ok ? 0 : 1;
}
END_OF_MAIN()
