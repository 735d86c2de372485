/*
 * Tests the PNG and JPEG readers on files written into a per-test temporary directory. Eight-bit
 * RGB and RGBA PNGs, interlaced or not, must decode byte-exact in row order. Other PNG layouts,
 * missing files and foreign files must fail with an NyException that names the path and the
 * reader. TortureFile loads every prefix of a file and 300 single-byte corruptions of it, which
 * must end in success or an NyException and nothing else. Declared sizes over 16384 on a side are
 * refused from the header alone. JPEG colour and grey images must read back within 4 of their
 * values, with grey expanded to three equal RGB bytes.
 */
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include "images/Expect.h"
#include "renderer/resources/ImageData2D.h"
#include "renderer/resources/ImageReaders.h"
#include "support/ImageFiles.h"

using renderer::ImageData2D;

namespace {

// Copies exactly ByteSize bytes, so a whole decoded buffer can be compared with the pixels that
// were written.
std::vector<uint8_t> Pixels(const ImageData2D& img) { return std::vector<uint8_t>(img._Data, img._Data + img.ByteSize()); }

// compare returns 0 only when the first prefix.size() characters match. A string shorter than the
// prefix never matches.
bool StartsWith(const std::string& s, const std::string& prefix) { return s.compare(0, prefix.size(), prefix) == 0; }

class PngJpegReader : public testing::Test {
protected:
    test::TempDir dir;
};

TEST_F(PngJpegReader, PngRgbAndRgbaReadExactlyTopRowFirst) {
    // 3 x 2, an odd width.
    std::vector<uint8_t> rgb = {255, 0, 0, 0, 255, 0, 0, 0, 255, 10, 20, 30, 40, 50, 60, 70, 80, 90};
    std::string p = dir.Path("rgb.png");
    test::WritePng(p, 3, 2, PNG_COLOR_TYPE_RGB, 8, rgb);
    ImageData2D img;
    renderer::LoadPng(p.c_str(), &img);
    EXPECT_EQ(img._Width, 3);
    EXPECT_EQ(img._Height, 2);
    EXPECT_EQ(img._InternalFormat, GLenum(GL_RGB8));
    EXPECT_TRUE(img._OwnsData);
    EXPECT_EQ(Pixels(img), rgb);

    std::vector<uint8_t> rgba = {1, 2, 3, 0, 4, 5, 6, 128, 7, 8, 9, 255, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21};
    p = dir.Path("rgba.png");
    test::WritePng(p, 3, 2, PNG_COLOR_TYPE_RGB_ALPHA, 8, rgba);
    // Loading into the same img replaces the first image.
    renderer::LoadPng(p.c_str(), &img);
    EXPECT_EQ(img._InternalFormat, GLenum(GL_RGBA8));
    EXPECT_EQ(Pixels(img), rgba);

    std::vector<uint8_t> big;
    for (int i = 0; i < 9 * 7 * 3; ++i)
        big.push_back(uint8_t(i * 7));
    p = dir.Path("interlaced.png");
    // The final true writes the file interlaced. The reader must reassemble the passes into the
    // same packed rows.
    test::WritePng(p, 9, 7, PNG_COLOR_TYPE_RGB, 8, big, true);
    renderer::LoadPng(p.c_str(), &img);
    EXPECT_EQ(Pixels(img), big);
}

TEST_F(PngJpegReader, OtherPngLayoutsAreRefusedAsNyException) {
    struct Case {
        const char* name;
        int colorType, bitDepth;
        std::vector<uint8_t> rows;
        std::vector<uint8_t> palette;
    };
    // Each case is a layout other than 8-bit RGB or RGBA. Palette needs its colour table, the
    // others pass an empty one.
    const Case cases[] = {
        {"palette", PNG_COLOR_TYPE_PALETTE, 8, {0, 1}, {255, 0, 0, 0, 255, 0}},
        {"grey", PNG_COLOR_TYPE_GRAY, 8, {10, 20}, {}},
        {"grey-alpha", PNG_COLOR_TYPE_GRAY_ALPHA, 8, {10, 255, 20, 255}, {}},
        {"rgb16", PNG_COLOR_TYPE_RGB, 16, std::vector<uint8_t>(12, 7), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string p = dir.Path(std::string(c.name) + ".png");
        test::WritePng(p, 2, 1, c.colorType, c.bitDepth, c.rows, false, c.palette);
        ImageData2D img;
        NyException e = CatchNy([&] { renderer::LoadPng(p.c_str(), &img); });
        // Only the prefix is fixed; the rest of the message comes from the decoding library.
        EXPECT_TRUE(StartsWith(e._Message, "Couldn't read the image file '" + p + "': ")) << e._Message;
        EXPECT_EQ(e._Where, "renderer::LoadPng");
        EXPECT_EQ(img._Data, nullptr);
    }
}

TEST_F(PngJpegReader, MissingFilesNameThePath) {
    std::string p = dir.Path("none.png");
    ImageData2D img;
    NyException e = CatchNy([&] { renderer::LoadPng(p.c_str(), &img); });
    // The message is the same for both readers. Only _Where tells them apart.
    EXPECT_EQ(e._Message, "File '" + p + "' does not exist!");
    EXPECT_EQ(e._Where, "renderer::LoadPng");
    e = CatchNy([&] { renderer::LoadJpeg(p.c_str(), &img); });
    EXPECT_EQ(e._Message, "File '" + p + "' does not exist!");
    EXPECT_EQ(e._Where, "renderer::LoadJpeg");
}

// Every prefix of a valid file, and the file with single bytes damaged, either reads or fails
// with an NyException: never a crash, another exception or a read outside a buffer.
void TortureFile(const std::string& pPath, void (*pLoad)(const std::string&, ImageData2D*, uint32_t),
                 size_t pExpectFailBelow) {
    std::vector<uint8_t> file = test::ReadBytes(pPath);
    ASSERT_GT(file.size(), 40u);
    std::string cut = pPath + ".cut";
    for (size_t n = 0; n < file.size(); ++n) {
        SCOPED_TRACE(testing::Message() << "prefix " << n);
        // Prefix n holds the first n bytes, from the empty file up to one byte short of the whole.
        test::WriteBytes(cut, std::vector<uint8_t>(file.begin(), file.begin() + n));
        ImageData2D img;
        // Below pExpectFailBelow the prefix is too short to be whole, so the load goes through
        // CatchNy and a failure is expected. At or above it, either outcome passes.
        if (n < pExpectFailBelow)
            CatchNy([&] { pLoad(cut, &img, renderer::DefaultMaxImageSide); });
        else {
            try {
                pLoad(cut, &img, renderer::DefaultMaxImageSide);
            } catch (const NyException&) {
            }
        }
    }
    // A fixed seed makes the 300 damaged files the same on every run.
    uint32_t state = 99;
    for (int round = 0; round < 300; ++round) {
        std::vector<uint8_t> bad = file;
        state = state * 1103515245u + 12345u;
        // Shifting by 8 drops the generator's weakest low bits before choosing the byte to damage.
        size_t at = (state >> 8) % bad.size();
        // The XOR mask is 1 to 255, never 0, so the chosen byte always changes.
        bad[at] = uint8_t(bad[at] ^ (1u + (state >> 24) % 255));
        test::WriteBytes(cut, bad);
        ImageData2D img;
        try {
            pLoad(cut, &img, renderer::DefaultMaxImageSide);
        } catch (const NyException&) {
        }
    }
}

TEST_F(PngJpegReader, TruncatedAndDamagedPngsFailCleanly) {
    std::vector<uint8_t> rgba;
    for (int i = 0; i < 7 * 5 * 4; ++i)
        rgba.push_back(uint8_t(i * 13));
    std::string p = dir.Path("t.png");
    test::WritePng(p, 7, 5, PNG_COLOR_TYPE_RGB_ALPHA, 8, rgba);
    // A PNG ends with the 12-byte IEND chunk; every shorter prefix must be refused.
    TortureFile(p, &renderer::LoadPng, test::ReadBytes(p).size());
}

// A PNG whose header declares pWidth x pHeight, with a tiny IDAT chunk.
std::vector<uint8_t> PngWithDeclaredSize(uint32_t pWidth, uint32_t pHeight) {
    std::vector<uint8_t> f = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // Writes a chunk as its big-endian length, its type and data, then the zlib CRC-32 of type and
    // data, in the PNG chunk layout.
    auto chunk = [&](const char* type, const std::vector<uint8_t>& data) {
        uint32_t len = uint32_t(data.size());
        for (int s = 24; s >= 0; s -= 8)
            f.push_back(uint8_t(len >> s));
        std::vector<uint8_t> body(type, type + 4);
        body.insert(body.end(), data.begin(), data.end());
        f.insert(f.end(), body.begin(), body.end());
        uint32_t crc = uint32_t(crc32(0, body.data(), uInt(body.size())));
        for (int s = 24; s >= 0; s -= 8)
            f.push_back(uint8_t(crc >> s));
    };
    std::vector<uint8_t> ihdr;
    // Width, then height, each as four big-endian bytes.
    for (uint32_t v : {pWidth, pHeight})
        for (int s = 24; s >= 0; s -= 8)
            ihdr.push_back(uint8_t(v >> s));
    ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});  // 8-bit RGBA
    chunk("IHDR", ihdr);
    // A fixed, tiny IDAT, far too small for the declared pixels.
    chunk("IDAT", {0x78, 0x9c, 0x03, 0x00, 0x00, 0x00, 0x00, 0x01});
    chunk("IEND", {});
    return f;
}

TEST_F(PngJpegReader, HugeDeclaredSizesAreRefusedBeforeAllocating) {
    std::string p = dir.Path("huge.png");
    // The declared 1000000 on each side exceeds the 16384 limit, so the header alone is enough to
    // refuse the file.
    test::WriteBytes(p, PngWithDeclaredSize(1000000, 1000000));
    ImageData2D img;
    NyException e = CatchNy([&] { renderer::LoadPng(p.c_str(), &img); });
    EXPECT_EQ(e._Message, "The image '" + p +
                              "' is too large: 1000000x1000000 pixels, the driver allows at most 16384 on a side");

    // A valid small JPEG whose frame header is patched to 65000 x 65000.
    std::string j = dir.Path("huge.jpg");
    test::WriteJpeg(j, 8, 8, 3, std::vector<uint8_t>(8 * 8 * 3, 100));
    std::vector<uint8_t> bytes = test::ReadBytes(j);
    bool patched = false;
    // Finds the baseline frame marker FF C0. After its 2-byte length and 1-byte precision come
    // height (offsets 5 to 6) and width (7 to 8), big-endian.
    for (size_t i = 0; i + 9 < bytes.size() && !patched; ++i)
        if (bytes[i] == 0xFF && bytes[i + 1] == 0xC0) {
            bytes[i + 5] = bytes[i + 7] = 0xFD;
            bytes[i + 6] = bytes[i + 8] = 0xE8;
            patched = true;
        }
    // Without a baseline frame marker the patch never happens and the test would prove nothing.
    ASSERT_TRUE(patched);
    test::WriteBytes(j, bytes);
    e = CatchNy([&] { renderer::LoadJpeg(j.c_str(), &img); });
    EXPECT_EQ(e._Message,
              "The image '" + j + "' is too large: 65000x65000 pixels, the driver allows at most 16384 on a side");
    EXPECT_EQ(e._Where, "renderer::LoadJpeg");
}

TEST_F(PngJpegReader, JpegRgbAndGreyReadCloseToTheirColours) {
    // 16 x 8: left half red, right half blue; at quality 100 without subsampling.
    std::vector<uint8_t> rgb;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x)
            rgb.insert(rgb.end(), x < 8 ? std::initializer_list<uint8_t>{200, 30, 40} : std::initializer_list<uint8_t>{20, 60, 220});
    std::string p = dir.Path("c.jpg");
    test::WriteJpeg(p, 16, 8, 3, rgb);
    ImageData2D img;
    renderer::LoadJpeg(p.c_str(), &img);
    EXPECT_EQ(img._Width, 16);
    EXPECT_EQ(img._Height, 8);
    EXPECT_EQ(img._InternalFormat, GLenum(GL_RGB8));
    std::vector<uint8_t> got = Pixels(img);
    ASSERT_EQ(got.size(), rgb.size());
    for (size_t i = 0; i < got.size(); ++i)
        ASSERT_LE(std::abs(int(got[i]) - int(rgb[i])), 4) << "byte " << i;

    std::vector<uint8_t> grey;
    // A 9 x 3 image: the first 18 pixels, rows 0 and 1, are 50 and row 2 is 180.
    for (int i = 0; i < 9 * 3; ++i)
        grey.push_back(i < 9 * 2 ? 50 : 180);
    p = dir.Path("g.jpg");
    test::WriteJpeg(p, 9, 3, 1, grey);
    renderer::LoadJpeg(p.c_str(), &img);
    EXPECT_EQ(img._Width, 9);
    // A single-component JPEG is still delivered as GL_RGB8, with each grey value repeated in R, G
    // and B.
    EXPECT_EQ(img._InternalFormat, GLenum(GL_RGB8));
    for (int i = 0; i < 9 * 3; ++i) {
        ASSERT_EQ(img._Data[i * 3], img._Data[i * 3 + 1]);
        ASSERT_EQ(img._Data[i * 3], img._Data[i * 3 + 2]);
        ASSERT_LE(std::abs(int(img._Data[i * 3]) - int(grey[i])), 4) << "pixel " << i;
    }
}

TEST_F(PngJpegReader, TruncatedDamagedAndForeignJpegsFailCleanly) {
    std::vector<uint8_t> rgb;
    for (int i = 0; i < 24 * 16 * 3; ++i)
        rgb.push_back(uint8_t((i * 37) ^ (i >> 3)));
    std::string p = dir.Path("t.jpg");
    test::WriteJpeg(p, 24, 16, 3, rgb, 90);
    // Without its final EOI marker a JPEG is incomplete: every shorter prefix is refused.
    TortureFile(p, &renderer::LoadJpeg, test::ReadBytes(p).size() - 2);

    std::string png = dir.Path("x.png");
    test::WritePng(png, 1, 1, PNG_COLOR_TYPE_RGB, 8, {1, 2, 3});
    ImageData2D img;
    // This file is a PNG, so the JPEG reader refuses it with its own read-error prefix.
    NyException e = CatchNy([&] { renderer::LoadJpeg(png.c_str(), &img); });
    EXPECT_TRUE(StartsWith(e._Message, "Couldn't read the image file '" + png + "': ")) << e._Message;
    // The reverse case, a JPEG given to LoadPng; only the reader named in _Where is checked.
    e = CatchNy([&] { renderer::LoadPng(p.c_str(), &img); });
    EXPECT_EQ(e._Where, "renderer::LoadPng");
}

}  // namespace
