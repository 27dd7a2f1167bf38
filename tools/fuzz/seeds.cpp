// Writes small pictures of kinds that the content lacks, for the picture targets to start from: PNGs of
// each colour type, some interlaced, some with text; JPEGs plain, progressive and grey.
// usage: fuzz_seeds FOLDER

#include <cstdio>  // before libjpeg's header, which needs it
#include <string>
#include <vector>

#include <jpeglib.h>
#include <png.h>

namespace {

// Owns the handle and closes it once: a copy would close the same stream again, so copying is
// deleted. The handle is null if fopen failed, which both writers test before they use it.
struct File {
    explicit File(const std::string& path) : handle(std::fopen(path.c_str(), "wb")) {}
    File(const File&) = delete;
    File& operator=(const File&) = delete;
    ~File() {
        if (handle) std::fclose(handle);
    }
    std::FILE* handle;
};

// Bytes that change from pixel to pixel, so that no filter or scan is left out.
std::vector<unsigned char> patterned(std::size_t count) {
    std::vector<unsigned char> bytes(count);
    // The cast keeps the low byte. Byte 6 is 222 + 0 = 222, and byte 7 is 259 + 1 = 260, which
    // becomes 4.
    for (std::size_t i = 0; i < count; ++i) bytes[i] = static_cast<unsigned char>(i * 37 + i / 7);
    return bytes;
}

// samples must agree with colourType: it sizes the pixel buffer here, while libpng works out from
// the colour type how much of each row to read. A smaller number would have it read past the
// buffer.
struct PngKind {
    const char* name;
    int colourType;
    int bitDepth;
    int samples;  // to a pixel
    bool interlaced;
    bool withText;
};

bool writePng(const std::string& folder, const PngKind& kind) {
    constexpr int kSide = 5;
    File file(folder + "/" + kind.name + ".png");
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // The order of the tests matters. info is non-null only if png is, so setjmp is reached with a
    // valid struct; the destroy call accepts the null pointers that the earlier tests let through.
    if (!file.handle || !info || setjmp(png_jmpbuf(png))) {  // NOLINT: libpng's own way out
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file.handle);
    png_set_IHDR(png, info, kSide, kSide, kind.bitDepth, kind.colourType,
                 kind.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    // Sixteen entries are as many as 4-bit indices can name, so whatever the pattern puts into a
    // pixel has its colour. Entry 15 is 240, 135, 90.
    std::vector<png_color> colours(16);
    for (std::size_t i = 0; i < colours.size(); ++i) {
        colours[i] = {static_cast<png_byte>(i * 16), static_cast<png_byte>(255 - i * 8), 90};
    }
    // Alpha for the first four palette entries, from clear to nearly solid. Entries past the end
    // of a tRNS list count as opaque.
    std::vector<png_byte> cover{0, 64, 128, 200};
    if (kind.colourType == PNG_COLOR_TYPE_PALETTE) {
        png_set_PLTE(png, info, colours.data(), static_cast<int>(colours.size()));
        png_set_tRNS(png, info, cover.data(), static_cast<int>(cover.size()), nullptr);
    }
    char key[] = "Comment";
    char words[] = "a picture to start from";
    // One text chunk is stored plain and the other compressed. The lengths leave out the
    // terminating zero, hence the - 1.
    png_text text[] = {{PNG_TEXT_COMPRESSION_NONE, key, words, sizeof words - 1, 0, nullptr, nullptr},
                       {PNG_TEXT_COMPRESSION_zTXt, key, words, sizeof words - 1, 0, nullptr, nullptr}};
    if (kind.withText) png_set_text(png, info, text, 2);
    // Writes the header, palette, transparency and text, so all of them must have been set by now.
    png_write_info(png, info);
    // Rows are padded to whole bytes. For grey2, 5 pixels of 2 bits are 10 bits, and (10 + 7) / 8
    // gives 2 bytes; for rgba16, 5 * 4 * 16 = 320 bits give 40.
    const std::size_t rowBytes = (std::size_t{kSide} * kind.samples * kind.bitDepth + 7) / 8;
    std::vector<unsigned char> pixels = patterned(rowBytes * kSide);
    std::vector<png_bytep> rows(kSide);
    for (std::size_t y = 0; y < rows.size(); ++y) rows[y] = pixels.data() + rowBytes * y;
    // Takes the whole image at once, and so can go over the rows again for each pass of an
    // interlaced picture.
    png_write_image(png, rows.data());
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

// components and space describe the same input and must agree: 3 with JCS_RGB, 1 with
// JCS_GRAYSCALE.
struct JpegKind {
    const char* name;
    int components;
    J_COLOR_SPACE space;
    bool progressive;
};

bool writeJpeg(const std::string& folder, const JpegKind& kind) {
    // Not a multiple of the 8 pixels of a JPEG block, so the blocks at the right and lower edges
    // are only partly filled.
    constexpr int kSide = 20;
    File file(folder + "/" + kind.name + ".jpg");
    if (!file.handle) return false;
    jpeg_compress_struct jpeg{};
    jpeg_error_mgr errors{};
    jpeg.err = jpeg_std_error(&errors);  // the defaults leave the program on a fault: none is expected here
    jpeg_create_compress(&jpeg);
    jpeg_stdio_dest(&jpeg, file.handle);
    jpeg.image_width = kSide;
    jpeg.image_height = kSide;
    jpeg.input_components = kind.components;
    jpeg.in_color_space = kind.space;
    // Derives its settings from in_color_space, so that must be set first. It must also come
    // before the progressive script, which builds on these settings.
    jpeg_set_defaults(&jpeg);
    if (kind.progressive) jpeg_simple_progression(&jpeg);
    jpeg_start_compress(&jpeg, TRUE);
    std::vector<unsigned char> pixels = patterned(std::size_t{kSide} * kSide * kind.components);
    // libjpeg advances next_scanline as it takes rows, so the loop needs no counter. Row 3 of a
    // colour picture starts at byte 3 * 20 * 3 = 180.
    while (jpeg.next_scanline < jpeg.image_height) {
        JSAMPROW row = pixels.data() + std::size_t{jpeg.next_scanline} * kSide * kind.components;
        jpeg_write_scanlines(&jpeg, &row, 1);
    }
    jpeg_finish_compress(&jpeg);
    jpeg_destroy_compress(&jpeg);
    return true;
}

}  // namespace

// Exits with 2 for wrong usage, 1 if a picture couldn't be written and 0 otherwise.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: fuzz_seeds FOLDER\n", stderr);
        return 2;
    }
    const std::string folder = argv[1];
    // clang-format off
    //  name             colour type                 depth  samples  interlaced  text
    constexpr PngKind kPngs[] = {
        {"grey",         PNG_COLOR_TYPE_GRAY,        8,     1,       false,      false},
        {"grey2",        PNG_COLOR_TYPE_GRAY,        2,     1,       true,       false},
        {"grey_cover16", PNG_COLOR_TYPE_GRAY_ALPHA,  16,    2,       false,      true},
        {"rgb",          PNG_COLOR_TYPE_RGB,         8,     3,       true,       false},
        {"rgba16",       PNG_COLOR_TYPE_RGB_ALPHA,   16,    4,       true,       true},
        {"palette4",     PNG_COLOR_TYPE_PALETTE,     4,     1,       false,      true},
    };
    //  name             components  colour space   progressive
    constexpr JpegKind kJpegs[] = {
        {"colour",       3,          JCS_RGB,       false},
        {"colour_scans", 3,          JCS_RGB,       true},
        {"grey_scans",   1,          JCS_GRAYSCALE, true},
    };
    // clang-format on
    bool written = true;
    // The call stands to the left of &&, so one failure doesn't keep the remaining pictures from
    // being tried.
    for (const PngKind& kind : kPngs) written = writePng(folder, kind) && written;
    for (const JpegKind& kind : kJpegs) written = writeJpeg(folder, kind) && written;
    if (!written) std::fprintf(stderr, "fuzz_seeds: can't write the pictures into %s\n", folder.c_str());
    return written ? 0 : 1;
}
