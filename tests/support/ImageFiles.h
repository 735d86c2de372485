#pragma once
// Writes small image files for tests: TGA byte for byte, PNG through libpng, JPEG through
// libjpeg, into a temporary directory that is removed with the object.
//
//   test::TempDir dir;
//   std::string p = dir.Path("a.png");
//   test::WritePng(p, 3, 2, PNG_COLOR_TYPE_RGB, 8, pixels);
#include <cstdint>
#include <string>
#include <vector>

namespace test {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    std::string Path(const std::string& pName) const { return _Dir + "/" + pName; }
    const std::string& Dir() const { return _Dir; }

private:
    std::string _Dir;
};

void WriteBytes(const std::string& pPath, const std::vector<uint8_t>& pBytes);
std::vector<uint8_t> ReadBytes(const std::string& pPath);

// An 18-byte TGA header: image type 2 or 10, size, bits per pixel and descriptor.
std::vector<uint8_t> TgaHeader(uint8_t pType, unsigned pWidth, unsigned pHeight, uint8_t pBits, uint8_t pDescriptor = 0);
// An uncompressed TGA from pixels given red first (RGB or RGBA rows, row 0 first).
std::vector<uint8_t> TgaFromRgb(unsigned pWidth, unsigned pHeight, unsigned pChannels, const std::vector<uint8_t>& pPixels);

// pColorType and pBitDepth as libpng takes them; pRows holds the packed rows, row 0 first
// (16-bit samples big-endian, as PNG stores them). pInterlace: Adam7 when true.
void WritePng(const std::string& pPath, unsigned pWidth, unsigned pHeight, int pColorType, int pBitDepth,
              const std::vector<uint8_t>& pRows, bool pInterlace = false,
              const std::vector<uint8_t>& pPalette = {});

// One PNG chunk: length, type, data and CRC. A pDeclaredLength of 0 or more is written as the
// chunk's length in place of the data's (a chunk that claims more than it holds).
std::vector<uint8_t> PngChunk(const std::string& pType, const std::vector<uint8_t>& pData,
                              int64_t pDeclaredLength = -1);

// Where each chunk of a PNG file lies (length field to CRC), as far as the file holds whole
// chunk headers.
struct PngChunkSpan {
    std::string type;
    size_t offset;
    size_t size;
};
std::vector<PngChunkSpan> PngChunks(const std::vector<uint8_t>& pFile);

// pComponents 1 (grey) or 3 (RGB); quality 0 to 100. pProgressive: in several scans, coarse
// ones first, as libjpeg's simple progression writes them.
void WriteJpeg(const std::string& pPath, unsigned pWidth, unsigned pHeight, int pComponents,
               const std::vector<uint8_t>& pPixels, int pQuality = 100, bool pProgressive = false);

// One scan of a JPEG: the components it holds (indices), its band of coefficients (first and
// last; 0 and 63 in a sequential file) and its bit positions (successive approximation high and
// low; 0 in a sequential file).
struct JpegScan {
    std::vector<int> components;
    int ss, se, ah, al;
};

struct JpegOptions {
    int quality = 100;
    bool progressive = false;        // libjpeg's simple progression
    bool optimize = false;           // Huffman tables fitted to the image
    bool arithmetic = false;         // arithmetic coding in place of Huffman coding
    std::vector<JpegScan> scans;     // a scan script of the test's own: progressive where a scan
                                     // holds less than every coefficient, else sequential
    std::vector<int> sampling;       // each component's sampling factor, across and down (1 to
                                     // 4); none given: 1 for every component
};

void WriteJpeg(const std::string& pPath, unsigned pWidth, unsigned pHeight, int pComponents,
               const std::vector<uint8_t>& pPixels, const JpegOptions& pOptions);

// The JPEG file with the size in its frame header replaced (baseline, extended or progressive).
std::vector<uint8_t> JpegWithDeclaredSize(std::vector<uint8_t> pFile, unsigned pWidth, unsigned pHeight);

// A four-component CMYK JPEG of the components as given. pAdobe: with Adobe's marker (whose
// readers take the components as stored inverted, 255 meaning no ink), as libjpeg writes CMYK.
void WriteCmykJpeg(const std::string& pPath, unsigned pWidth, unsigned pHeight, const std::vector<uint8_t>& pCmyk,
                   bool pAdobe);

}  // namespace test
