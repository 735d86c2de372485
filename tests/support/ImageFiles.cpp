/*
 * Produces image files for tests. TempDir owns a fresh directory from mkdtemp and deletes it with
 * its contents on destruction, and the writers put files into it: TGA byte by byte, PNG through
 * libpng and JPEG through libjpeg. PngChunk, PngChunks and JpegWithDeclaredSize work on raw bytes,
 * so a test can read a file with ReadBytes, alter chunks or headers, and write it back with
 * WriteBytes.
 */
#include "support/ImageFiles.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include <jpeglib.h>
#include <png.h>
#include <zlib.h>

namespace test {

// mkdtemp replaces the trailing XXXXXX in place, so the pattern goes into a writable
// NUL-terminated buffer and the name is read back from it.
TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "nytest-XXXXXX").string();
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    if (!mkdtemp(buf.data()))
        throw std::runtime_error("mkdtemp failed");
    _Dir = buf.data();
}

// The error_code form of remove_all reports failure rather than throwing, so the destructor never
// throws.
TempDir::~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(_Dir, ec);
}

void WriteBytes(const std::string& pPath, const std::vector<uint8_t>& pBytes) {
    std::ofstream out(pPath, std::ios::binary);
    out.write(reinterpret_cast<const char*>(pBytes.data()), static_cast<std::streamsize>(pBytes.size()));
    // The stream is checked once, after the write, so a failed open and a failed write raise the
    // same error.
    if (!out)
        throw std::runtime_error("cannot write " + pPath);
}

std::vector<uint8_t> ReadBytes(const std::string& pPath) {
    std::ifstream in(pPath, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Width and height are stored little-endian: 300 (0x12C) becomes 0x2C, 0x01. Every other field
// stays zero.
std::vector<uint8_t> TgaHeader(uint8_t pType, unsigned pWidth, unsigned pHeight, uint8_t pBits, uint8_t pDescriptor) {
    std::vector<uint8_t> h(18, 0);
    h[2] = pType;
    h[12] = uint8_t(pWidth & 0xff);
    h[13] = uint8_t(pWidth >> 8);
    h[14] = uint8_t(pHeight & 0xff);
    h[15] = uint8_t(pHeight >> 8);
    h[16] = pBits;
    h[17] = pDescriptor;
    return h;
}

std::vector<uint8_t> TgaFromRgb(unsigned pWidth, unsigned pHeight, unsigned pChannels, const std::vector<uint8_t>& pPixels) {
    std::vector<uint8_t> f = TgaHeader(2, pWidth, pHeight, uint8_t(pChannels * 8));
    // TGA stores blue, green, red, then alpha, so red 10, green 20, blue 30 goes out as 30, 20,
    // 10; a trailing partial pixel is dropped.
    for (size_t i = 0; i + pChannels <= pPixels.size(); i += pChannels) {
        f.push_back(pPixels[i + 2]);
        f.push_back(pPixels[i + 1]);
        f.push_back(pPixels[i]);
        if (pChannels == 4)
            f.push_back(pPixels[i + 3]);
    }
    return f;
}

void WritePng(const std::string& pPath, unsigned pWidth, unsigned pHeight, int pColorType, int pBitDepth,
              const std::vector<uint8_t>& pRows, bool pInterlace, const std::vector<uint8_t>& pPalette) {
    FILE* f = std::fopen(pPath.c_str(), "wb");
    if (!f)
        throw std::runtime_error("cannot write " + pPath);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports errors by longjmp back here, and the structures and file are released before
    // the exception.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        throw std::runtime_error("libpng write failed");
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, pWidth, pHeight, pBitDepth, pColorType,
                 pInterlace ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    std::vector<png_color> palette;
    // Only whole triples are taken and leftover bytes are dropped; PLTE is written only when at
    // least one triple exists.
    for (size_t i = 0; i + 3 <= pPalette.size(); i += 3)
        palette.push_back(png_color{pPalette[i], pPalette[i + 1], pPalette[i + 2]});
    if (!palette.empty())
        png_set_PLTE(png, info, palette.data(), int(palette.size()));
    png_write_info(png, info);
    // Rows are equal slices of pRows: a 3 by 2 RGB image at 8 bits has 18 bytes, so 9 per row.
    size_t rowBytes = pRows.size() / pHeight;
    std::vector<png_bytep> rows;
    for (unsigned y = 0; y < pHeight; ++y)
        rows.push_back(const_cast<png_bytep>(pRows.data() + y * rowBytes));
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
}

std::vector<uint8_t> PngChunk(const std::string& pType, const std::vector<uint8_t>& pData, int64_t pDeclaredLength) {
    // A non-negative declared length changes only the length field; the data and the CRC still
    // follow pData.
    const uint32_t length = pDeclaredLength >= 0 ? uint32_t(pDeclaredLength) : uint32_t(pData.size());
    std::vector<uint8_t> chunk;
    for (int s = 24; s >= 0; s -= 8)
        chunk.push_back(uint8_t(length >> s));
    chunk.insert(chunk.end(), pType.begin(), pType.end());
    chunk.insert(chunk.end(), pData.begin(), pData.end());
    // The CRC covers type and data but not the length, hence skipping the first four bytes.
    const uint32_t crc = uint32_t(crc32(0, chunk.data() + 4, uInt(chunk.size() - 4)));
    for (int s = 24; s >= 0; s -= 8)
        chunk.push_back(uint8_t(crc >> s));
    return chunk;
}

std::vector<PngChunkSpan> PngChunks(const std::vector<uint8_t>& pFile) {
    std::vector<PngChunkSpan> chunks;
    size_t at = 8;
    // Only length and type are read and no CRC is checked; a span may run past the end of a
    // cut-short file.
    while (at + 8 <= pFile.size()) {
        const size_t length = size_t(pFile[at]) << 24 | size_t(pFile[at + 1]) << 16 | size_t(pFile[at + 2]) << 8 |
                              size_t(pFile[at + 3]);
        // Twelve more for length, type and CRC: an IHDR of length 13 at offset 8 spans 25 bytes,
        // and the next chunk starts at 33.
        chunks.push_back({std::string(pFile.begin() + long(at) + 4, pFile.begin() + long(at) + 8), at, length + 12});
        at += length + 12;
    }
    return chunks;
}

void WriteJpeg(const std::string& pPath, unsigned pWidth, unsigned pHeight, int pComponents,
               const std::vector<uint8_t>& pPixels, int pQuality, bool pProgressive) {
    JpegOptions options;
    options.quality = pQuality;
    options.progressive = pProgressive;
    WriteJpeg(pPath, pWidth, pHeight, pComponents, pPixels, options);
}

void WriteJpeg(const std::string& pPath, unsigned pWidth, unsigned pHeight, int pComponents,
               const std::vector<uint8_t>& pPixels, const JpegOptions& pOptions) {
    FILE* f = std::fopen(pPath.c_str(), "wb");
    if (!f)
        throw std::runtime_error("cannot write " + pPath);
    jpeg_compress_struct c;
    jpeg_error_mgr err;
    c.err = jpeg_std_error(&err);
    jpeg_create_compress(&c);
    jpeg_stdio_dest(&c, f);
    c.image_width = pWidth;
    c.image_height = pHeight;
    c.input_components = pComponents;
    c.in_color_space = pComponents == 1 ? JCS_GRAYSCALE : JCS_RGB;
    // jpeg_set_defaults needs size, component count and colour space set first, and it resets
    // quality and sampling, so those come after it.
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, pOptions.quality, TRUE);
    // No chroma subsampling unless asked for, so that flat colour blocks come back close to exact.
    for (int i = 0; i < c.num_components; ++i) {
        // Missing factors fall back to 1; sampling {2} on RGB gives luma 2 and chroma 1, halving
        // chroma both ways.
        const int factor = size_t(i) < pOptions.sampling.size() ? pOptions.sampling[size_t(i)] : 1;
        c.comp_info[i].h_samp_factor = factor;
        c.comp_info[i].v_samp_factor = factor;
    }
    if (pOptions.progressive)
        jpeg_simple_progression(&c);
    c.optimize_coding = pOptions.optimize ? TRUE : FALSE;
    c.arith_code = pOptions.arithmetic ? TRUE : FALSE;
    std::vector<jpeg_scan_info> script;
    for (const JpegScan& scan : pOptions.scans) {
        jpeg_scan_info info{};
        info.comps_in_scan = int(scan.components.size());
        for (size_t i = 0; i < scan.components.size(); ++i)
            info.component_index[i] = scan.components[i];
        info.Ss = scan.ss;
        info.Se = scan.se;
        info.Ah = scan.ah;
        info.Al = scan.al;
        script.push_back(info);
    }
    // Set after jpeg_simple_progression, so the test's own script takes the place of the simple
    // one.
    if (!script.empty()) {
        c.scan_info = script.data();
        c.num_scans = int(script.size());
    }
    jpeg_start_compress(&c, TRUE);
    // Rows are packed without padding; each scanline starts at next_scanline times width times
    // components.
    size_t stride = size_t(pWidth) * size_t(pComponents);
    while (c.next_scanline < c.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(pPixels.data() + c.next_scanline * stride);
        jpeg_write_scanlines(&c, &row, 1);
    }
    jpeg_finish_compress(&c);
    jpeg_destroy_compress(&c);
    std::fclose(f);
}

std::vector<uint8_t> JpegWithDeclaredSize(std::vector<uint8_t> pFile, unsigned pWidth, unsigned pHeight) {
    // Markers up to the frame header: each segment after SOI carries its length.
    size_t at = 2;
    // Keeps bytes up to at + 8, the width, inside the file.
    while (at + 9 < pFile.size() && pFile[at] == 0xFF) {
        const uint8_t marker = pFile[at + 1];
        // These are the frame headers for Huffman baseline, extended and progressive, and
        // arithmetic extended and progressive; after marker and length come precision, then height
        // and width big-endian.
        if (marker == 0xC0 || marker == 0xC1 || marker == 0xC2 || marker == 0xC9 || marker == 0xCA) {
            pFile[at + 5] = uint8_t(pHeight >> 8);
            pFile[at + 6] = uint8_t(pHeight);
            pFile[at + 7] = uint8_t(pWidth >> 8);
            pFile[at + 8] = uint8_t(pWidth);
            return pFile;
        }
        // A segment's length counts itself but not the marker: an APP0 of length 16 at offset 2
        // puts the next marker at 20.
        at += 2 + (size_t(pFile[at + 2]) << 8 | pFile[at + 3]);
    }
    throw std::runtime_error("no frame header");
}

void WriteCmykJpeg(const std::string& pPath, unsigned pWidth, unsigned pHeight, const std::vector<uint8_t>& pCmyk,
                   bool pAdobe) {
    FILE* f = std::fopen(pPath.c_str(), "wb");
    if (!f)
        throw std::runtime_error("cannot write " + pPath);
    jpeg_compress_struct c;
    jpeg_error_mgr err;
    c.err = jpeg_std_error(&err);
    jpeg_create_compress(&c);
    jpeg_stdio_dest(&c, f);
    c.image_width = pWidth;
    c.image_height = pHeight;
    c.input_components = 4;
    c.in_color_space = JCS_CMYK;
    jpeg_set_defaults(&c);
    // jpeg_set_colorspace keeps four components unconverted and turns the Adobe marker on, so
    // write_Adobe_marker is set after it and pAdobe false drops the marker.
    jpeg_set_colorspace(&c, JCS_CMYK);
    c.write_Adobe_marker = pAdobe ? TRUE : FALSE;
    jpeg_set_quality(&c, 100, TRUE);
    for (int i = 0; i < c.num_components; ++i) {
        c.comp_info[i].h_samp_factor = 1;
        c.comp_info[i].v_samp_factor = 1;
    }
    jpeg_start_compress(&c, TRUE);
    const size_t stride = size_t(pWidth) * 4;
    while (c.next_scanline < c.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(pCmyk.data() + c.next_scanline * stride);
        jpeg_write_scanlines(&c, &row, 1);
    }
    jpeg_finish_compress(&c);
    jpeg_destroy_compress(&c);
    std::fclose(f);
}

}  // namespace test
