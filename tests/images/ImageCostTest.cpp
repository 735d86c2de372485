// What a load costs follows what the file holds, not what its header claims: PNG and JPEG
// headers that claim more pixels than their bytes can hold are refused before the image is
// allocated, progressive JPEGs are read up to a scan limit, and large but highly compressible
// images, at the limits of their formats, still load.
#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <png.h>

#include "images/Expect.h"
#include "renderer/resources/ImageData2D.h"
#include "renderer/resources/ImageReaders.h"
#include "support/ImageFiles.h"
#include "support/PeakMemory.h"

using renderer::ImageData2D;

namespace {

// What a refused load may touch: far below the hundreds of megabytes the claims would cost.
const uint64_t CheapBytes = uint64_t(64) << 20;

class ImageCost : public testing::Test {
protected:
    test::TempDir dir;
};

std::vector<uint8_t> U32(uint32_t pValue) {
    return {uint8_t(pValue >> 24), uint8_t(pValue >> 16), uint8_t(pValue >> 8), uint8_t(pValue)};
}

// A PNG of 8-bit pixels whose header claims pWidth x pHeight and whose image data is one empty
// zlib stream.
std::vector<uint8_t> PngClaiming(uint32_t pWidth, uint32_t pHeight, uint8_t pColorType, bool pInterlaced) {
    std::vector<uint8_t> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<uint8_t> header = U32(pWidth);
    const std::vector<uint8_t> height = U32(pHeight);
    header.insert(header.end(), height.begin(), height.end());
    header.insert(header.end(), {8, pColorType, 0, 0, uint8_t(pInterlaced ? 1 : 0)});
    for (const auto& chunk : {test::PngChunk("IHDR", header),
                              test::PngChunk("IDAT", {0x78, 0x9c, 0x03, 0x00, 0x00, 0x00, 0x00, 0x01}),
                              test::PngChunk("IEND", {})})
        file.insert(file.end(), chunk.begin(), chunk.end());
    return file;
}

// The bytes of image data (IDAT chunks) of a PNG file.
uint64_t PngImageDataBytes(const std::vector<uint8_t>& pFile) {
    uint64_t bytes = 0;
    for (const test::PngChunkSpan& chunk : test::PngChunks(pFile))
        if (chunk.type == "IDAT")
            bytes += chunk.size - 12;
    return bytes;
}

std::string ClaimText(const std::string& pPath, const std::string& pSize, size_t pBytes) {
    return "The image '" + pPath + "' claims " + pSize + " pixels, more than its " + std::to_string(pBytes) +
           " bytes can hold";
}

TEST_F(ImageCost, PngClaimingMorePixelsThanItsDataCanHoldIsRefusedCheaply) {
    struct Case {
        const char* what;
        uint8_t colorType;
        bool interlaced;
    };
    for (const Case& c : {Case{"RGBA", PNG_COLOR_TYPE_RGB_ALPHA, false}, Case{"interlaced RGB", PNG_COLOR_TYPE_RGB, true}}) {
        SCOPED_TRACE(c.what);
        const std::string path = dir.Path("claims.png");
        const std::vector<uint8_t> file = PngClaiming(16384, 16384, c.colorType, c.interlaced);
        test::WriteBytes(path, file);
        ImageData2D img;
        test::PeakMemory peak;
        const NyException e = CatchNy([&] { renderer::LoadPng(path, &img); });
        EXPECT_LT(peak.GrowthBytes(), CheapBytes);
        EXPECT_EQ(e._Message, ClaimText(path, "16384x16384", file.size()));
        EXPECT_EQ(e._Where, "renderer::LoadPng");
        EXPECT_EQ(img._Data, nullptr);
    }
}

// Deflate turns one byte into at most 1032 (a match of 258 bytes in two bits): an image of one
// colour comes close to that, and must load.
TEST_F(ImageCost, HighlyCompressiblePngsNearTheBoundStillLoad) {
    const unsigned side = 1024;
    const std::string path = dir.Path("flat.png");
    test::WritePng(path, side, side, PNG_COLOR_TYPE_RGB_ALPHA, 8, std::vector<uint8_t>(size_t(side) * side * 4, 0));
    const uint64_t inflated = uint64_t(side) * (side * 4 + 1);  // a filter byte opens each row
    const double ratio = double(inflated) / double(PngImageDataBytes(test::ReadBytes(path)));
    ASSERT_GT(ratio, 1020.0) << "the file must come close to deflate's limit";
    ImageData2D img;
    renderer::LoadPng(path, &img);
    EXPECT_EQ(img._Width, int(side));
    EXPECT_EQ(img._Height, int(side));
    EXPECT_EQ(img._InternalFormat, GLenum(GL_RGBA8));
    EXPECT_EQ(std::vector<uint8_t>(img._Data, img._Data + img.ByteSize()), std::vector<uint8_t>(img.ByteSize(), 0));
}

// A flat JPEG of pSide x pSide, all of grey pGrey, in grey (1 component) or colour (3), at the
// fewest bits the coding allows.
std::vector<uint8_t> FlatJpeg(const test::TempDir& pDir, unsigned pSide, const test::JpegOptions& pOptions,
                              int pComponents = 1, uint8_t pGrey = 77) {
    const std::string path = pDir.Path("flat.jpg");
    test::WriteJpeg(path, pSide, pSide, pComponents, std::vector<uint8_t>(size_t(pSide) * pSide * pComponents, pGrey),
                    pOptions);
    return test::ReadBytes(path);
}

// A progression of two scans: every DC coefficient whole, then every AC coefficient whole.
test::JpegOptions TwoScans() {
    test::JpegOptions options;
    options.scans = {{{0}, 0, 0, 0, 0}, {{0}, 1, 63, 0, 0}};
    return options;
}

// Where each scan (its SOS marker to the next marker) lies in a JPEG file.
struct Span {
    size_t begin, end;
};
std::vector<Span> Scans(const std::vector<uint8_t>& pFile) {
    std::vector<Span> scans;
    size_t at = 2;
    while (at + 4 <= pFile.size() && pFile[at] == 0xFF && pFile[at + 1] != 0xD9) {
        const size_t segment = at + 2 + (size_t(pFile[at + 2]) << 8 | pFile[at + 3]);
        if (pFile[at + 1] != 0xDA) {
            at = segment;
            continue;
        }
        size_t end = segment;  // entropy-coded data: up to a marker other than a stuffed byte or a restart
        while (end + 1 < pFile.size() &&
               !(pFile[end] == 0xFF && pFile[end + 1] != 0 && (pFile[end + 1] < 0xD0 || pFile[end + 1] > 0xD7)))
            ++end;
        scans.push_back({at, end});
        at = end;
    }
    return scans;
}

// The file with its last scan repeated pCopies more times (read again, it changes nothing).
std::vector<uint8_t> WithLastScanRepeated(const std::vector<uint8_t>& pFile, int pCopies) {
    const std::vector<Span> scans = Scans(pFile);
    const Span last = scans.back();
    std::vector<uint8_t> out(pFile.begin(), pFile.begin() + std::ptrdiff_t(last.end));
    for (int i = 0; i < pCopies; ++i)
        out.insert(out.end(), pFile.begin() + std::ptrdiff_t(last.begin), pFile.begin() + std::ptrdiff_t(last.end));
    out.insert(out.end(), pFile.begin() + std::ptrdiff_t(last.end), pFile.end());
    return out;
}

// A colour JPEG that claims pSide x pSide pixels and holds one scan whole, of the component
// pFirst alone, and no other. Its blocks are all 0 (mid grey) and every code of its fitted
// tables one bit, so the scan is all zero bytes: two bits a block in a sequential file, one in
// the DC scan of a progressive one.
std::vector<uint8_t> JpegWithOneScan(const test::TempDir& pDir, unsigned pSide, const std::vector<int>& pSampling,
                                     int pFirst, bool pProgressive) {
    test::JpegOptions options;
    options.optimize = true;
    options.sampling = pSampling;
    for (int c = 0; c < 3; ++c)
        options.scans.push_back({{(pFirst + c) % 3}, 0, pProgressive ? 0 : 63, 0, 0});
    const std::vector<uint8_t> whole = FlatJpeg(pDir, 32, options, 3, 128);
    const size_t scan = Scans(whole)[0].begin;
    const size_t data = scan + 2 + (size_t(whole[scan + 2]) << 8 | whole[scan + 3]);
    std::vector<uint8_t> file =
        test::JpegWithDeclaredSize(std::vector<uint8_t>(whole.begin(), whole.begin() + std::ptrdiff_t(data)), pSide,
                                   pSide);
    const int most = *std::max_element(pSampling.begin(), pSampling.end());
    const uint64_t side = (uint64_t(pSide) * uint64_t(pSampling[size_t(pFirst)]) + 8 * most - 1) / (8 * most);
    file.resize(file.size() + size_t((side * side * (pProgressive ? 1 : 2) + 7) / 8), 0);
    file.insert(file.end(), {0xFF, 0xD9});
    return file;
}

TEST_F(ImageCost, JpegClaimingMoreBlocksThanItsFileCanHoldIsRefusedCheaply) {
    test::JpegOptions progressive;
    progressive.progressive = true;
    const std::vector<uint8_t> twoScans = FlatJpeg(dir, 16, TwoScans());
    std::vector<uint8_t> noDcScan(twoScans.begin(), twoScans.begin() + std::ptrdiff_t(Scans(twoScans)[0].begin));
    noDcScan.insert(noDcScan.end(), twoScans.begin() + std::ptrdiff_t(Scans(twoScans)[1].begin), twoScans.end());
    const unsigned side = 16384;
    const auto claiming = [&](const std::vector<uint8_t>& pFile) {
        return test::JpegWithDeclaredSize(pFile, side, side);
    };
    struct Case {
        const char* what;
        std::vector<uint8_t> file;
        bool progressionText;  // refused as a damaged progression rather than by its size
    };
    // Libjpeg keeps the coefficients of every component of a file of more than one scan, however
    // few blocks the first scan holds: each component is coded in some scan.
    const Case cases[] = {
        {"baseline", claiming(FlatJpeg(dir, 16, {})), false},
        {"progressive", claiming(FlatJpeg(dir, 16, progressive)), false},
        {"progressive without its DC scan", claiming(noDcScan), true},
        {"sequential, one scan of the luma, a sixteenth of the chroma's blocks",
         JpegWithOneScan(dir, side, {1, 4, 4}, 0, false), false},
        {"sequential, one scan of chroma, a sixteenth of the luma's blocks",
         JpegWithOneScan(dir, side, {4, 1, 1}, 1, false), false},
        {"progressive, one DC scan of the luma, a sixteenth of the chroma's blocks",
         JpegWithOneScan(dir, side, {1, 4, 4}, 0, true), false},
        {"progressive, one DC scan of chroma, a sixteenth of the luma's blocks",
         JpegWithOneScan(dir, side, {4, 1, 1}, 2, true), false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = dir.Path("claims.jpg");
        test::WriteBytes(path, c.file);
        ImageData2D img;
        test::PeakMemory peak;
        const NyException e = CatchNy([&] { renderer::LoadJpeg(path, &img); });
        EXPECT_LT(peak.GrowthBytes(), CheapBytes);
        if (c.progressionText)
            EXPECT_EQ(e._Message, "Couldn't read the image file '" + path +
                                      "': Inconsistent progression sequence for component 0 coefficient 0");
        else
            EXPECT_EQ(e._Message, ClaimText(path, "16384x16384", c.file.size()));
        EXPECT_EQ(e._Where, "renderer::LoadJpeg");
        EXPECT_EQ(img._Data, nullptr);
    }
}

// Huffman coding spends at least one bit on each code: a sequential JPEG at least two on each
// 8 x 8 block of every component (its DC difference and the end of its block), a progressive
// one at least one on each block in the DC scans that every component opens with, and it need
// code no AC coefficient at all. Flat images with fitted tables reach these limits.
TEST_F(ImageCost, FlatJpegsAtTheFewestBitsPerBlockStillLoad) {
    const unsigned side = 2048;
    const uint64_t blocks = uint64_t(side / 8) * (side / 8);
    test::JpegOptions optimized;
    optimized.optimize = true;
    // Colour, the chroma at a quarter of the luma's blocks (libjpeg's default), in one scan.
    test::JpegOptions subsampled = optimized;
    subsampled.sampling = {2, 1, 1};
    // Colour, in DC scans alone.
    test::JpegOptions dcOnly;
    dcOnly.scans = {{{0, 1, 2}, 0, 0, 0, 0}};
    struct Case {
        const char* what;
        test::JpegOptions options;
        int components;
        uint64_t leastBits;
    };
    const Case cases[] = {{"sequential", optimized, 1, 2 * blocks},
                          {"progressive", TwoScans(), 1, blocks},
                          {"sequential colour, subsampled", subsampled, 3, 2 * (blocks + blocks / 4 + blocks / 4)},
                          {"progressive colour, DC scans alone", dcOnly, 3, 3 * blocks}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<uint8_t> file = FlatJpeg(dir, side, c.options, c.components);
        ASSERT_LT(file.size() * 8, c.leastBits * 11 / 10) << "the file must come close to the least it can hold";
        ImageData2D img;
        renderer::LoadJpeg(dir.Path("flat.jpg"), &img);
        EXPECT_EQ(img._Width, int(side));
        EXPECT_EQ(img._Height, int(side));
        for (size_t i = 0; i < img.ByteSize(); i += 4099)
            ASSERT_NEAR(img._Data[i], 77, 2) << "byte " << i;
    }
}

// An arithmetic coder spends a tiny fraction of a bit on a likely decision, so such a file
// holds any number of flat blocks in a few bytes, and nothing bounds what it claims.
TEST_F(ImageCost, ArithmeticCodedJpegsAreRefused) {
    test::JpegOptions arithmetic;
    arithmetic.arithmetic = true;
    const std::string path = dir.Path("arith.jpg");
    test::WriteBytes(path, test::JpegWithDeclaredSize(FlatJpeg(dir, 16, arithmetic), 16384, 16384));
    ImageData2D img;
    test::PeakMemory peak;
    NyException e = CatchNy([&] { renderer::LoadJpeg(path, &img); });
    EXPECT_LT(peak.GrowthBytes(), CheapBytes);
    EXPECT_EQ(e._Message, "The image '" + path + "' is coded arithmetically, which the engine does not read");
    EXPECT_EQ(e._Where, "renderer::LoadJpeg");
    EXPECT_EQ(img._Data, nullptr);
}

// Each scan is decoded over the whole image, however few bytes it holds. Reading stops at the
// limit: a file of ten thousand scans costs no more than one of a hundred and one (the times
// are compared with each other, so that a busy machine slows both alike).
TEST_F(ImageCost, ProgressiveJpegsAreReadUpToAHundredScans) {
    const std::vector<uint8_t> file = FlatJpeg(dir, 1024, TwoScans());
    const std::string path = dir.Path("scans.jpg");
    ImageData2D img;
    test::WriteBytes(path, WithLastScanRepeated(file, 98));
    renderer::LoadJpeg(path, &img);
    EXPECT_EQ(img._Width, 1024);

    std::vector<double> seconds;
    for (int copies : {99, 10000}) {
        SCOPED_TRACE(copies);
        test::WriteBytes(path, WithLastScanRepeated(file, copies));
        ImageData2D refused;
        const auto start = std::chrono::steady_clock::now();
        const NyException e = CatchNy([&] { renderer::LoadJpeg(path, &refused); });
        seconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        EXPECT_EQ(e._Message, "The image '" + path + "' has more than 100 scans");
        EXPECT_EQ(e._Where, "renderer::LoadJpeg");
        EXPECT_EQ(refused._Data, nullptr);
    }
    EXPECT_LT(seconds[1], 5 * seconds[0] + 0.1) << "101 scans: " << seconds[0] << " s";
}

}  // namespace
