// Small hostile image files: sides beyond the driver's limit refused from the header before
// decoding, image data that ends before the image does, paths that are no regular files, and
// CMYK JPEGs decoded in their colours.
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <png.h>

#include "images/Expect.h"
#include "renderer/resources/ImageData2D.h"
#include "renderer/resources/ImageReaders.h"
#include "support/HostileFiles.h"
#include "support/ImageFiles.h"

using renderer::ImageData2D;

namespace {

typedef void (*Reader)(const std::string&, ImageData2D*, uint32_t);

struct ReaderCase {
    const char* name;
    Reader read;
    const char* where;
};

const ReaderCase Readers[] = {{"tga", &renderer::LoadTga, "renderer::LoadTga"},
                              {"png", &renderer::LoadPng, "renderer::LoadPng"},
                              {"jpeg", &renderer::LoadJpeg, "renderer::LoadJpeg"}};

class HostileImage : public testing::Test {
protected:
    test::TempDir dir;
};

// A run-length TGA of 20000 x 20000 grey pixels in 10 MB would decode to 1.6 GB: the side is
// refused from the header. Here the file holds only as many packets as the test needs.
TEST_F(HostileImage, TgaSidesBeyondTheLimitAreRefusedBeforeDecoding) {
    std::vector<uint8_t> file = test::TgaHeader(10, 20000, 20000, 32);
    for (int i = 0; i < 200000; ++i)
        file.insert(file.end(), {0xFF, 1, 2, 3, 4});  // 128 pixels per packet
    const std::string path = dir.Path("huge.tga");
    test::WriteBytes(path, file);
    ImageData2D img;
    NyException e = CatchNy([&] { renderer::LoadTga(path, &img); });
    EXPECT_EQ(e._Message,
              "The image '" + path + "' is too large: 20000x20000 pixels, the driver allows at most 16384 on a side");
    EXPECT_EQ(e._Where, "renderer::LoadTga");
    EXPECT_EQ(img._Data, nullptr);

    // The limit is the one given (the driver's), on either side, and a side at it is read.
    std::vector<uint8_t> wide = test::TgaHeader(2, 65, 1, 24);
    wide.resize(wide.size() + 65 * 3, 7);
    test::WriteBytes(path, wide);
    e = CatchNy([&] { renderer::LoadTga(path, &img, 64); });
    EXPECT_EQ(e._Message, "The image '" + path + "' is too large: 65x1 pixels, the driver allows at most 64 on a side");
    renderer::LoadTga(path, &img, 65);
    EXPECT_EQ(img._Width, 65);
}

TEST_F(HostileImage, PngAndJpegSidesBeyondTheLimitAreRefused) {
    const std::string png = dir.Path("a.png");
    test::WritePng(png, 9, 3, PNG_COLOR_TYPE_RGB, 8, std::vector<uint8_t>(9 * 3 * 3, 5));
    const std::string jpg = dir.Path("a.jpg");
    test::WriteJpeg(jpg, 3, 9, 3, std::vector<uint8_t>(9 * 3 * 3, 5));
    ImageData2D img;
    NyException e = CatchNy([&] { renderer::LoadPng(png, &img, 8); });
    EXPECT_EQ(e._Message, "The image '" + png + "' is too large: 9x3 pixels, the driver allows at most 8 on a side");
    e = CatchNy([&] { renderer::LoadJpeg(jpg, &img, 8); });
    EXPECT_EQ(e._Message, "The image '" + jpg + "' is too large: 3x9 pixels, the driver allows at most 8 on a side");
    EXPECT_EQ(img._Data, nullptr);
    renderer::LoadJpeg(jpg, &img, 9);
    EXPECT_EQ(img._Height, 9);
}

// A JPEG whose scan ends early but whose file still ends with the end-of-image marker: libjpeg
// would pad the rest of the image (a 301-byte file declaring 8000 x 8000 became 190 MB of grey).
TEST_F(HostileImage, JpegWhoseDataEndsBeforeTheImageIsRefused) {
    std::vector<uint8_t> rgb;
    for (int i = 0; i < 64 * 64 * 3; ++i)
        rgb.push_back(uint8_t((i * 37) ^ (i >> 5)));
    const std::string path = dir.Path("short.jpg");
    test::WriteJpeg(path, 64, 64, 3, rgb, 90);
    std::vector<uint8_t> bytes = test::ReadBytes(path);
    // Keep the headers and the start of the scan, then the end marker.
    size_t scan = 0;
    for (size_t i = 0; i + 1 < bytes.size() && !scan; ++i)
        if (bytes[i] == 0xFF && bytes[i + 1] == 0xDA)
            scan = i;
    ASSERT_GT(scan, 0u);
    bytes.resize(scan + 40);
    bytes.insert(bytes.end(), {0xFF, 0xD9});
    test::WriteBytes(path, bytes);
    ImageData2D img;
    NyException e = CatchNy([&] { renderer::LoadJpeg(path, &img); });
    const std::string prefix = "Couldn't read the image file '" + path + "': ";
    EXPECT_EQ(e._Message.compare(0, prefix.size(), prefix), 0) << e._Message;
    EXPECT_EQ(e._Where, "renderer::LoadJpeg");
    EXPECT_EQ(img._Data, nullptr);
}

TEST_F(HostileImage, CmykJpegsDecodeInTheirColours) {
    // Ink amounts of two flat 8 x 8 blocks: red (magenta and yellow) and half black.
    std::vector<uint8_t> ink;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x)
            ink.insert(ink.end(), x < 8 ? std::initializer_list<uint8_t>{0, 255, 255, 0}
                                        : std::initializer_list<uint8_t>{0, 0, 0, 128});
    std::vector<uint8_t> inverted(ink);
    for (uint8_t& v : inverted)
        v = uint8_t(255 - v);
    const struct {
        const char* name;
        const std::vector<uint8_t>* stored;
        bool adobe;
    } cases[] = {{"adobe", &inverted, true}, {"plain", &ink, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.Path(std::string(c.name) + ".jpg");
        test::WriteCmykJpeg(path, 16, 8, *c.stored, c.adobe);
        ImageData2D img;
        renderer::LoadJpeg(path, &img);
        ASSERT_EQ(img._InternalFormat, GLenum(GL_RGB8));
        ASSERT_EQ(img._Width, 16);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 16; ++x) {
                const unsigned char* p = img._Data + (y * 16 + x) * 3;
                const int want[3] = {x < 8 ? 255 : 127, x < 8 ? 0 : 127, x < 8 ? 0 : 127};
                for (int k = 0; k < 3; ++k)
                    ASSERT_LE(std::abs(int(p[k]) - want[k]), 4) << x << "," << y << " channel " << k;
            }
    }
}

TEST_F(HostileImage, PathsThatAreNoRegularFilesAreRefusedAtOnce) {
    const std::string real = dir.Path("ok.tga");
    test::WriteBytes(real, test::TgaFromRgb(1, 1, 3, {1, 2, 3}));
    for (const ReaderCase& r : Readers) {
        for (const test::HostilePath& h : test::HostilePaths(dir, real)) {
            SCOPED_TRACE(std::string(r.name) + " " + h.what);
            ImageData2D img;
            NyException e = CatchNy([&] { r.read(h.path, &img, renderer::DefaultMaxImageSide); });
            EXPECT_NE(e._Message.find(h.refusal), std::string::npos) << e._Message;
            EXPECT_EQ(e._Where, r.where);
            EXPECT_EQ(img._Data, nullptr);
        }
    }
}

}  // namespace
