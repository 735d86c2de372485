/*
 * Tests the TGA reader: the fixture writes bytes to a file in a temporary directory and loads it
 * through renderer::LoadTga, while the last test passes bytes straight to renderer::DecodeTga.
 * Every Load in a test writes to the same path, so each one replaces the file before it. The tests
 * check the byte order of decoded pixels, run-length packets that cross rows or run past the image
 * end, and the exact message and location of each refusal. They also check that a failed load
 * leaves the target image as it was.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "images/Expect.h"
#include "renderer/resources/ImageData2D.h"
#include "renderer/resources/ImageReaders.h"
#include "support/ImageFiles.h"

using renderer::ImageData2D;

namespace {

// Each test gets its own temporary directory, and path names the single file t.tga in it.
class TgaReader : public testing::Test {
protected:
    // Writes the bytes to a file and loads it.
    void Load(const std::vector<uint8_t>& pBytes, ImageData2D* pImage) {
        test::WriteBytes(path, pBytes);
        renderer::LoadTga(path.c_str(), pImage);
    }
    // Loads into a fresh image and returns the NyException that CatchNy captured, so tests can
    // compare its _Message and _Where.
    NyException LoadFails(const std::vector<uint8_t>& pBytes) {
        ImageData2D img;
        return CatchNy([&] { Load(pBytes, &img); });
    }
    // a is taken by value, so b is appended to that copy, which is then returned.
    static std::vector<uint8_t> Concat(std::vector<uint8_t> a, const std::vector<uint8_t>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    }
    // n must not exceed a.size().
    static std::vector<uint8_t> Prefix(const std::vector<uint8_t>& a, size_t n) {
        return std::vector<uint8_t>(a.begin(), a.begin() + n);
    }
    // Copies exactly ByteSize() bytes, so the comparison covers the decoded pixels and nothing
    // after them.
    static std::vector<uint8_t> Pixels(const ImageData2D& img) {
        return std::vector<uint8_t>(img._Data, img._Data + img.ByteSize());
    }

    test::TempDir dir;
    // dir is declared before path, so it is built first, as this initializer's call to dir.Path
    // needs; members are initialized in declaration order.
    std::string path = dir.Path("t.tga");
};

// Type 2 stores each 24-bit pixel as blue, green, red, so stored 1,2,3 comes out as 3,2,1; the
// loader allocates the buffer and owns it.
TEST_F(TgaReader, UncompressedSwapsBlueAndRed) {
    ImageData2D img;
    Load(Concat(test::TgaHeader(2, 2, 1, 24), {1, 2, 3, 4, 5, 6}), &img);
    EXPECT_EQ(img._Width, 2);
    EXPECT_EQ(img._Height, 1);
    EXPECT_EQ(img._InternalFormat, GLenum(GL_RGB8));
    EXPECT_TRUE(img._OwnsData);
    EXPECT_EQ(Pixels(img), (std::vector<uint8_t>{3, 2, 1, 6, 5, 4}));

    // 32 bits keep alpha as the fourth byte; bytes after the pixels are ignored; a top-left
    // origin in the descriptor does not flip rows.
    Load(Concat(test::TgaHeader(2, 1, 2, 32, 0x28), {10, 20, 30, 40, 50, 60, 70, 80, 99, 99}), &img);
    EXPECT_EQ(img._InternalFormat, GLenum(GL_RGBA8));
    // Stored 10,20,30,40 becomes 30,20,10,40: only the first and third bytes trade places, and the
    // trailing 99, 99 never show up.
    EXPECT_EQ(Pixels(img), (std::vector<uint8_t>{30, 20, 10, 40, 70, 60, 50, 80}));
}

// In type 10 each packet starts with a byte whose high bit marks a run (one pixel repeated) or a
// raw packet (that many pixels follow), and whose low seven bits hold the count minus one.
TEST_F(TgaReader, RunLengthPackets) {
    ImageData2D img;
    // 0x81 is a run of 2, so the one pixel fills the whole 2 x 1 image.
    Load(Concat(test::TgaHeader(10, 2, 1, 32), {0x81, 10, 20, 30, 40}), &img);
    EXPECT_EQ(Pixels(img), (std::vector<uint8_t>{30, 20, 10, 40, 30, 20, 10, 40}));

    // 0x00 is a raw packet of a single pixel.
    Load(Concat(test::TgaHeader(10, 1, 1, 24), {0x00, 1, 2, 3}), &img);
    EXPECT_EQ(Pixels(img), (std::vector<uint8_t>{3, 2, 1}));

    // 5 x 3 = 15 pixels: raw 3, run 4, raw 2, run 6 (packets span rows).
    std::vector<uint8_t> data = {0x02, 1, 1, 1, 2, 2, 2, 3, 3, 3,  // raw, 3 pixels
                                 0x83, 9, 8, 7,                    // run, 4 pixels
                                 0x01, 4, 5, 6, 6, 5, 4,           // raw, 2 pixels
                                 0x85, 0, 0, 255};                 // run, 6 pixels
    Load(Concat(test::TgaHeader(10, 5, 3, 24), data), &img);
    std::vector<uint8_t> want = {1, 1, 1, 2, 2, 2, 3, 3, 3};
    // The run pixel 9,8,7 swapped to 7,8,9, four times.
    for (int i = 0; i < 4; ++i)
        want.insert(want.end(), {7, 8, 9});
    want.insert(want.end(), {6, 5, 4, 4, 5, 6});
    for (int i = 0; i < 6; ++i)
        want.insert(want.end(), {255, 0, 0});
    EXPECT_EQ(Pixels(img), want);
}

TEST_F(TgaReader, PacketsPastTheImageEndStopAtIt) {
    ImageData2D img;
    // A run of 128 and a raw packet of 128 pixels into 2 x 1 images.
    Load(Concat(test::TgaHeader(10, 2, 1, 24), {0xFF, 1, 2, 3}), &img);
    EXPECT_EQ(Pixels(img), (std::vector<uint8_t>{3, 2, 1, 3, 2, 1}));
    std::vector<uint8_t> raw = {0x7F};
    for (int i = 0; i < 128 * 4; ++i)
        raw.push_back(uint8_t(i));
    Load(Concat(test::TgaHeader(10, 2, 1, 32), raw), &img);
    EXPECT_EQ(Pixels(img), (std::vector<uint8_t>{2, 1, 0, 3, 6, 5, 4, 7}));
}

TEST_F(TgaReader, RefusedHeaders) {
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        std::string message;  // "@" stands for the path
    };
    // Builds a valid 1 x 1, 24-bit header of the given type, sets byte i to v and appends one
    // pixel, so each case changes a single field.
    auto withByte = [](size_t i, uint8_t v, uint8_t type = 2) {
        std::vector<uint8_t> b = test::TgaHeader(type, 1, 1, 24);
        b[i] = v;
        b.insert(b.end(), {1, 2, 3});
        return b;
    };
    // Offsets follow the TGA header: 0 identification length, 1 colour map type, 2 image type, 5
    // colour map specification, 8 and 10 origin, 12 width, 14 height, 16 pixel depth. A 5-byte
    // file with a valid type byte is still an unknown filetype, while 15 bytes get past that check
    // and fail on the header.
    const Case cases[] = {
        {"identification field", withByte(0, 4), "Unknown filetype of '@'"},
        {"colour map", withByte(1, 1), "Unknown filetype of '@'"},
        {"colour map spec", withByte(5, 1), "Unknown filetype of '@'"},
        {"x origin", withByte(8, 1), "Unknown filetype of '@'"},
        {"y origin", withByte(11, 1), "Unknown filetype of '@'"},
        {"grey", withByte(2, 3), "Unknown filetype of '@'"},
        {"colour-mapped rle", withByte(2, 9), "Unknown filetype of '@'"},
        {"16 bits", withByte(16, 16), "Unknown image size of '@'"},
        {"width 0", withByte(12, 0), "Unknown image size of '@'"},
        {"height 0", withByte(14, 0), "Unknown image size of '@'"},
        {"15 bytes", Prefix(test::TgaHeader(2, 1, 1, 24), 15), "TGA header of file '@' is invalid"},
        {"5 bytes", {0, 0, 2, 0, 0}, "Unknown filetype of '@'"},
        {"empty", {}, "Unknown filetype of '@'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string want = c.message;
        // Every message holds exactly one '@', which is replaced by the fixture's path.
        want.replace(want.find('@'), 1, path);
        NyException e = LoadFails(c.bytes);
        EXPECT_EQ(e._Message, want);
        EXPECT_EQ(e._Where, "renderer::LoadTga");
    }
}

TEST_F(TgaReader, TruncatedAndOversizedFilesAreRefused) {
    const std::string sizeText = "Size of image '" + path + "' doesn't match file header";
    // Two 24-bit pixels need 6 bytes, but only 5 follow the header.
    EXPECT_EQ(LoadFails(Concat(test::TgaHeader(2, 2, 1, 24), {1, 2, 3, 4, 5}))._Message, sizeText);
    // Largest declared size with almost no data: refused from the header by the side limit.
    const std::string tooLarge =
        "The image '" + path + "' is too large: 65535x65535 pixels, the driver allows at most 16384 on a side";
    EXPECT_EQ(LoadFails(Concat(test::TgaHeader(2, 65535, 65535, 32), {1, 2, 3, 4}))._Message, tooLarge);
    EXPECT_EQ(LoadFails(Concat(test::TgaHeader(10, 65535, 65535, 32), {0xFF, 1, 2, 3, 4}))._Message, tooLarge);
    // At the limit with almost no data: refused before any pixel buffer exists.
    EXPECT_EQ(LoadFails(Concat(test::TgaHeader(2, 16384, 16384, 32), {1, 2, 3, 4}))._Message, sizeText);
    // Uncompressed data has a byte count known from the header, but run-length data is found short
    // only while its packets are read, so this case gets the read error.
    EXPECT_EQ(LoadFails(Concat(test::TgaHeader(10, 16384, 16384, 32), {0xFF, 1, 2, 3, 4}))._Message, "Error Reading File");
    // Ends inside a run packet, inside a raw packet, before a header byte; the first two
    // are also refused by the size test up front.
    EXPECT_EQ(LoadFails(Concat(test::TgaHeader(10, 2, 1, 24), {0x81, 1, 2}))._Message, "Error Reading File");
    EXPECT_EQ(LoadFails(Concat(test::TgaHeader(10, 200, 1, 24), {0x80, 1, 2, 3}))._Message, "Error Reading File");
    // One raw pixel, then a run whose pixel has only 2 of its 3 bytes.
    EXPECT_EQ(LoadFails(Concat(test::TgaHeader(10, 3, 1, 24), {0x00, 1, 2, 3, 0x80, 1, 2}))._Message, "Error Reading File");
    // One raw pixel, then a raw packet of two pixels with only 4 of its 6 bytes.
    EXPECT_EQ(LoadFails(Concat(test::TgaHeader(10, 3, 1, 24), {0x00, 1, 2, 3, 0x01, 1, 2, 3, 4}))._Message, "Error Reading File");
    // Two single-pixel raw packets fill 2 of the 3 pixels, and the file ends where the third
    // packet's header byte should be.
    EXPECT_EQ(LoadFails(Concat(test::TgaHeader(10, 3, 1, 24), {0x00, 1, 2, 3, 0x00, 1, 2, 3}))._Message, "Error Reading File");

    NyException e = CatchNy([&] {
        ImageData2D img;
        renderer::LoadTga((dir.Path("missing.tga")).c_str(), &img);
    });
    EXPECT_EQ(e._Message, "Couldn't open the file '" + dir.Path("missing.tga") + "'");
}

TEST_F(TgaReader, EveryTruncationOfAValidFileFailsCleanly) {
    std::vector<uint8_t> data = {0x02, 1, 1, 1, 2, 2, 2, 3, 3, 3, 0x83, 9, 8, 7, 0x01, 4, 5, 6, 6, 5, 4, 0x85, 0, 0, 255};
    std::vector<uint8_t> file = Concat(test::TgaHeader(10, 5, 3, 24), data);
    ImageData2D img;
    // A state that no load in this test produces (1 x 1, GL_LUMINANCE), so any change made by a
    // failed load shows.
    img.Allocate(1, 1, GL_LUMINANCE);
    // Covers every prefix, from the empty file up to the file missing only its last byte.
    for (size_t n = 0; n < file.size(); ++n) {
        SCOPED_TRACE(n);
        std::vector<uint8_t> part(file.begin(), file.begin() + n);
        // The exception itself is not checked here, only the image's state afterwards.
        CatchNy([&] { Load(part, &img); });
        // A failed read leaves the image as it was.
        EXPECT_EQ(img._Width, 1);
        EXPECT_EQ(img._InternalFormat, GLenum(GL_LUMINANCE));
    }
    // The complete file still loads into the same image and replaces its size.
    Load(file, &img);
    EXPECT_EQ(img._Width, 5);
}

TEST(TgaDecoder, RandomBytesAfterValidHeadersNeverEscape) {
    // A cheap deterministic stand-in for the fuzzer: random packet streams after headers of
    // random small sizes either decode or fail with an NyException.
    uint32_t state = 12345;
    // A linear congruential generator with a fixed seed, so every run sees the same bytes; each
    // byte comes from bits 16 to 23 of the state.
    auto next = [&] {
        state = state * 1103515245u + 12345u;
        return uint8_t(state >> 16);
    };
    for (int round = 0; round < 2000; ++round) {
        // Odd rounds use type 10 and even rounds type 2; rounds divisible by 3 use 32 bits and the
        // others 24; width and height range from 1 to 9.
        std::vector<uint8_t> bytes = test::TgaHeader(round % 2 ? 10 : 2, 1 + next() % 9, 1 + next() % 9, round % 3 ? 24 : 32);
        size_t len = next() % 200;
        for (size_t i = 0; i < len; ++i)
            bytes.push_back(next());
        ImageData2D img;
        try {
            // Decodes from memory, with "random" as the name used in messages.
            renderer::DecodeTga(bytes.data(), bytes.size(), "random", &img);
            // A successful decode must size its buffer at width x height x components bytes.
            ASSERT_EQ(img.ByteSize(), size_t(img._Width) * img._Height * img._Components);
        } catch (const NyException&) {
        }
    }
}

}  // namespace
