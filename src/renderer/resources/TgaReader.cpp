// The TGA reader. The file is read into memory first; every size is computed in 64 bits and
// checked against what the file really holds before a pixel buffer is allocated, and run-length
// packets stop at the end of the image, so no file can make the reader touch memory outside
// its buffers.
#include <memory>

#include "core/NyException.h"
#include "core/RegularFile.h"
#include "renderer/resources/ImageData2D.h"
#include "renderer/resources/ImageReaders.h"
#include "renderer/resources/ImageTexts.h"

namespace renderer {

namespace {

const size_t HeaderSize = 18;
const size_t PrefixSize = 12;

[[noreturn]] void Fail(const std::string& pMessage) { throw NyException(pMessage, texts::WhereLoadTga); }

unsigned ReadU16(const unsigned char* p) { return unsigned(p[0]) | (unsigned(p[1]) << 8); }

// Whether the first 12 bytes are an accepted prefix; pRle is set for image type 10.
bool MatchPrefix(const unsigned char* pData, bool* pRle) {
    for (size_t i = 0; i < PrefixSize; ++i)
        if (i != 2 && pData[i] != 0)
            return false;
    if (pData[2] != 2 && pData[2] != 10)
        return false;
    *pRle = pData[2] == 10;
    return true;
}

// Stored pixel (blue, green, red[, alpha]) to red, green, blue[, alpha].
inline void PutPixel(unsigned char* pOut, const unsigned char* pIn, size_t pBytes) {
    pOut[0] = pIn[2];
    pOut[1] = pIn[1];
    pOut[2] = pIn[0];
    if (pBytes == 4)
        pOut[3] = pIn[3];
}

// What the header says about the pixel data that follows it.
struct TgaHeader {
    unsigned width;
    unsigned height;
    size_t bytes;  // per pixel: 3 or 4
    bool rle;
    uint64_t Pixels() const { return uint64_t(width) * height; }  // at most 65535^2
};

// Reads and checks the 18-byte header: an accepted type, a size the caller allows, 24 or 32
// bits per pixel.
TgaHeader ReadHeader(const unsigned char* pData, size_t pSize, const std::string& pPath, uint32_t pMaxSide) {
    TgaHeader header{0, 0, 0, false};
    if (pSize < PrefixSize || !MatchPrefix(pData, &header.rle))
        Fail(texts::TgaUnknownType + pPath + "'");
    if (pSize < HeaderSize)
        Fail(texts::TgaHeaderA + pPath + texts::TgaHeaderB);
    header.width = ReadU16(pData + 12);
    header.height = ReadU16(pData + 14);
    const unsigned bits = pData[16];
    if (header.width == 0 || header.height == 0 || (bits != 24 && bits != 32))
        Fail(texts::TgaUnknownSize + pPath + "'");
    if (header.width > pMaxSide || header.height > pMaxSide)
        Fail(TooLargeText(pPath, header.width, header.height, pMaxSide));
    header.bytes = bits / 8;
    return header;
}

// Refuses pixel data too short for the image before the pixel buffer is allocated.
void CheckAvailable(const TgaHeader& pHeader, size_t pAvailable, const std::string& pPath) {
    if (!pHeader.rle) {
        if (pHeader.Pixels() * pHeader.bytes > pAvailable)
            Fail(texts::TgaSizeA + pPath + texts::TgaSizeB);
        return;
    }
    // A packet holds at most 128 pixels in 1 + b bytes: a file shorter than that for the
    // whole image ends inside a packet.
    const uint64_t minBytes = (pHeader.Pixels() + 127) / 128 * (1 + pHeader.bytes);
    if (minBytes > pAvailable)
        Fail(texts::TgaReadError);
}

void DecodeRaw(const unsigned char* pIn, unsigned char* pOut, const TgaHeader& pHeader) {
    const uint64_t n = pHeader.Pixels() * pHeader.bytes;
    for (uint64_t i = 0; i < n; i += pHeader.bytes)
        PutPixel(pOut + i, pIn + i, pHeader.bytes);
}

// Run-length packets: a header byte, then one pixel repeated (128 and above) or that many
// pixels stored one by one.
void DecodeRle(const unsigned char* pIn, size_t pAvailable, unsigned char* pOut, const TgaHeader& pHeader) {
    const size_t b = pHeader.bytes;
    const uint64_t pixels = pHeader.Pixels();
    size_t pos = 0;        // read position in the pixel data
    uint64_t written = 0;  // pixels written
    while (written < pixels) {
        if (pos >= pAvailable)
            Fail(texts::TgaReadError);
        unsigned h = pIn[pos++];
        uint64_t count = h >= 128 ? h - 127 : h + 1;
        if (count > pixels - written)
            count = pixels - written;  // a packet that runs past the image stops at its end
        if (h >= 128) {
            if (pAvailable - pos < b)
                Fail(texts::TgaReadError);
            for (uint64_t i = 0; i < count; ++i)
                PutPixel(pOut + (written + i) * b, pIn + pos, b);
            pos += b;
        } else {
            if ((pAvailable - pos) / b < count)
                Fail(texts::TgaReadError);
            for (uint64_t i = 0; i < count; ++i)
                PutPixel(pOut + (written + i) * b, pIn + pos + i * b, b);
            pos += static_cast<size_t>(count * b);
        }
        written += count;
    }
}

}  // namespace

std::string TooLargeText(const std::string& pPath, uint64_t pWidth, uint64_t pHeight, uint32_t pMaxSide) {
    return texts::ImageA + sys::PrintablePath(pPath) + texts::TooLargeB + std::to_string(pWidth) + "x" +
           std::to_string(pHeight) + texts::TooLargeC + std::to_string(pMaxSide) + texts::TooLargeD;
}

void DecodeTga(const unsigned char* pData, size_t pSize, const std::string& pPath, ImageData2D* pImage,
               uint32_t pMaxSide) {
    const TgaHeader header = ReadHeader(pData, pSize, pPath, pMaxSide);
    const unsigned char* in = pData + HeaderSize;
    const size_t available = pSize - HeaderSize;
    CheckAvailable(header, available, pPath);

    std::unique_ptr<unsigned char[]> buffer(new unsigned char[static_cast<size_t>(header.Pixels() * header.bytes)]);
    if (header.rle)
        DecodeRle(in, available, buffer.get(), header);
    else
        DecodeRaw(in, buffer.get(), header);

    pImage->SetData(buffer.get(), static_cast<int>(header.width), static_cast<int>(header.height),
                    header.bytes == 3 ? GL_RGB8 : GL_RGBA8, true);
    buffer.release();
}

void LoadTga(const std::string& pPath, ImageData2D* pImage, uint32_t pMaxSide) {
    const std::string data = sys::ReadRegularFile(pPath, MaxImageFileBytes(pMaxSide), texts::WhereLoadTga,
                                                  texts::TgaCantOpen + pPath + "'");
    DecodeTga(reinterpret_cast<const unsigned char*>(data.data()), data.size(), pPath, pImage, pMaxSide);
}

}  // namespace renderer
