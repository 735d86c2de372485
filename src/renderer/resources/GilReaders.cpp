// The PNG and JPEG readers on Boost GIL over libpng and libjpeg. This is the only file that
// includes the GIL io headers: they compile slowly.
//
// GIL guards libpng and libjpeg with setjmp in each of its reading functions and leaves the
// jump buffer of a returned function behind, so an error late in a file (a missing IEND, a
// short scan) would jump into a dead stack frame. Once the header is read, the readers below
// therefore replace the libraries' error exits and input functions with ones that throw, and
// refuse a file that ends early instead of padding it. Image sizes are checked before GIL
// allocates anything, and every failure leaves as an NyException.
//
// The header itself is read in GIL's constructors, through GIL's own input functions. GIL's
// PNG input ignores a short read: libpng then takes stale buffer bytes for the rest of an
// ancillary chunk, warns about its CRC and reads the same bytes again, for ever. So a PNG is
// walked chunk by chunk before GIL sees it, and refused unless every chunk up to IEND is
// whole; and GIL reads it through a device that throws on a short read. (GIL's JPEG input
// pads a file that ends with an end-of-image marker, which ends libjpeg's header read.)
//
// A header may claim far more pixels than the file's bytes can hold. Once it is read, and
// before anything of the image's size is allocated, the claim is checked against the least
// that the format spends on that many pixels (see CheckPngClaim and CheckJpegClaim), so that
// what a load costs follows the file's size. A progressive JPEG is read up to MaxJpegScans
// scans: each scan is decoded over the whole image, however few bytes it holds.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <boost/gil.hpp>
#include <boost/gil/extension/io/jpeg.hpp>
#include <boost/gil/extension/io/png.hpp>
#include <jerror.h>

#include "core/NyException.h"
#include "core/RegularFile.h"
#include "renderer/resources/ImageData2D.h"
#include "renderer/resources/ImageReaders.h"
#include "renderer/resources/ImageTexts.h"

namespace gil = boost::gil;

namespace renderer {

namespace {

// A decoder failure reported by libpng or libjpeg.
class DecodeError : public std::runtime_error {
public:
    explicit DecodeError(const std::string& pText) : std::runtime_error(pText) {}
};

std::string ReadWholeFile(const std::string& pPath, uint32_t pMaxSide, const char* pWhere) {
    return sys::ReadRegularFile(pPath, MaxImageFileBytes(pMaxSide), pWhere,
                                texts::FileMissingA + pPath + texts::FileMissingB);
}

void CheckSides(uint64_t pWidth, uint64_t pHeight, uint32_t pMaxSide, const std::string& pPath, const char* pWhere) {
    if (pWidth == 0 || pHeight == 0 || pWidth > pMaxSide || pHeight > pMaxSide)
        throw NyException(TooLargeText(pPath, pWidth, pHeight, pMaxSide), pWhere);
}

// pA * pB, or the largest value where the product does not fit.
uint64_t Product(uint64_t pA, uint64_t pB) { return pB != 0 && pA > UINT64_MAX / pB ? UINT64_MAX : pA * pB; }

[[noreturn]] void FailClaim(const std::string& pPath, uint64_t pWidth, uint64_t pHeight, uint64_t pFileBytes,
                            const char* pWhere) {
    throw NyException(texts::ImageA + sys::PrintablePath(pPath) + texts::ClaimB + std::to_string(pWidth) + "x" +
                          std::to_string(pHeight) + texts::ClaimC + std::to_string(pFileBytes) + texts::ClaimD,
                      pWhere);
}

// Copies a decoded view into a new buffer that the image adopts.
template <typename View, typename Pixel>
void AdoptPixels(const View& pView, int pChannels, GLenum pFormat, ImageData2D* pImage) {
    const int w = static_cast<int>(pView.width());
    const int h = static_cast<int>(pView.height());
    size_t bytes = size_t(w) * size_t(h) * size_t(pChannels);
    std::unique_ptr<unsigned char[]> buffer(new unsigned char[bytes]);
    auto dst = gil::interleaved_view(w, h, reinterpret_cast<Pixel*>(buffer.get()), std::ptrdiff_t(w) * pChannels);
    gil::copy_pixels(pView, dst);
    pImage->SetData(buffer.get(), w, h, pFormat, true);
    buffer.release();
}

// ---- PNG ----

const char* const PngEndOfFile = "unexpected end of file";

// GIL's stream device, but a read that cannot deliver every byte asked for throws.
class PngDevice : public gil::detail::istream_device<gil::png_tag> {
public:
    using Base = gil::detail::istream_device<gil::png_tag>;
    explicit PngDevice(std::istream& pIn) : Base(pIn) {}
    std::size_t read(gil::byte_t* pData, std::size_t pCount) {
        if (Base::read(pData, pCount) != pCount)
            throw DecodeError(PngEndOfFile);
        return pCount;
    }
    template <typename T, int N>
    void read(T (&pBuffer)[N]) {
        read(pBuffer, N);
    }
};

// Refuses a PNG file that ends before its IEND chunk does: within its signature, in a chunk's
// length, type, data or CRC, or after the last chunk. Returns the bytes of its IDAT chunks, the
// only data that libpng inflates into pixels. Files without the PNG signature are left to the
// decoder, which names them.
uint64_t CheckPngComplete(const std::string& pFile) {
    static const unsigned char Signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    const size_t signature = std::min(pFile.size(), sizeof Signature);
    if (std::memcmp(pFile.data(), Signature, signature) != 0)
        return UINT64_MAX;
    const auto* bytes = reinterpret_cast<const unsigned char*>(pFile.data());
    size_t at = sizeof Signature;
    uint64_t imageData = 0;
    for (;;) {
        if (pFile.size() < at + 8)
            throw DecodeError(PngEndOfFile);
        const uint64_t length = uint64_t(bytes[at]) << 24 | uint64_t(bytes[at + 1]) << 16 |
                                uint64_t(bytes[at + 2]) << 8 | uint64_t(bytes[at + 3]);
        if (pFile.size() - at < length + 12)
            throw DecodeError(PngEndOfFile);
        if (std::memcmp(bytes + at + 4, "IDAT", 4) == 0)
            imageData += length;
        const bool end = std::memcmp(bytes + at + 4, "IEND", 4) == 0;
        at += size_t(length) + 12;
        if (end)
            return imageData;
    }
}

// Deflate spends at least one bit on every code, and the most a pair of codes (a length and a
// distance) can copy is 258 bytes: a byte of compressed data inflates to at most 1032 bytes.
const uint64_t MaxInflation = 1032;

// Refuses a PNG whose IDAT chunks cannot inflate to the image its header claims: each row
// opens with a filter byte, then holds its pixels. (An interlaced image holds as many: every
// row of the image opens a row in one pass at least, and every pixel lies in one pass.)
void CheckPngClaim(uint64_t pWidth, uint64_t pHeight, int pChannels, uint64_t pImageData, uint64_t pFileBytes,
                   const std::string& pPath) {
    const uint64_t inflated = Product(pHeight, Product(pWidth, uint64_t(pChannels)) + 1);
    if (inflated > Product(pImageData, MaxInflation))
        FailClaim(pPath, pWidth, pHeight, pFileBytes, texts::WhereLoadPng);
}

using PngBase = gil::reader<PngDevice, gil::png_tag, gil::detail::read_and_no_convert>;

const char* const NoMatchingType = "No matching image type between those of the given any_image and that of the file";

void PngError(png_structp, png_const_charp pText) { throw DecodeError(pText ? pText : "libpng error"); }
void PngWarning(png_structp, png_const_charp) {}

void PngRead(png_structp pPng, png_bytep pData, size_t pLength) {
    std::istream* in = static_cast<std::istream*>(png_get_io_ptr(pPng));
    in->read(reinterpret_cast<char*>(pData), static_cast<std::streamsize>(pLength));
    if (static_cast<size_t>(in->gcount()) != pLength)
        png_error(pPng, PngEndOfFile);
}

class PngReader : public PngBase {
public:
    PngReader(const PngDevice& pDevice, std::istream* pStream)
        : PngBase(pDevice, gil::image_read_settings<gil::png_tag>()) {
        png_set_error_fn(this->get_struct(), nullptr, &PngError, &PngWarning);
        png_set_read_fn(this->get_struct(), pStream, &PngRead);
    }
    uint64_t Width() const { return this->_info._width; }
    uint64_t Height() const { return this->_info._height; }
    bool Interlaced() const { return this->_info._interlace_method != PNG_INTERLACE_NONE; }
    // 3 for 8-bit RGB, 4 for 8-bit RGBA, 0 for every other layout. (GIL's own dynamic image
    // picks the same alternatives but leaks a block per read.)
    int Channels() const {
        if (this->_info._bit_depth != 8)
            return 0;
        return this->_info._color_type == PNG_COLOR_TYPE_RGB ? 3 : this->_info._color_type == PNG_COLOR_TYPE_RGBA ? 4 : 0;
    }
    template <typename Image>
    void Read(Image& pImage) {
        this->init_image(pImage, this->_settings);
        this->apply(gil::view(pImage));
    }

    // GIL keeps only the last Adam7 pass of an interlaced file; libpng combines the passes
    // itself when it is given every row at once.
    void ReadInterlaced(ImageData2D* pImage) {
        png_structp png = this->get_struct();
        png_infop info = this->get_info();
        const int channels = Channels();
        if (png_get_valid(png, info, PNG_INFO_tRNS))
            throw DecodeError(NoMatchingType);
        const size_t w = this->_info._width, h = this->_info._height;
        png_set_interlace_handling(png);
        png_read_update_info(png, info);
        if (png_get_rowbytes(png, info) != w * channels)
            throw DecodeError("unexpected row size");
        std::unique_ptr<unsigned char[]> buffer(new unsigned char[w * h * channels]);
        std::vector<png_bytep> rows(h);
        for (size_t y = 0; y < h; ++y)
            rows[y] = buffer.get() + y * w * channels;
        png_read_image(png, rows.data());
        png_read_end(png, nullptr);
        pImage->SetData(buffer.get(), int(w), int(h), channels == 3 ? GL_RGB8 : GL_RGBA8, true);
        buffer.release();
    }
};

// ---- JPEG ----

using JpegDevice = gil::detail::istream_device<gil::jpeg_tag>;
using JpegConversion = gil::detail::read_and_convert<gil::default_color_converter>;
using JpegBase = gil::reader<JpegDevice, gil::jpeg_tag, JpegConversion>;
using JpegBackend = gil::reader_backend<JpegDevice, gil::jpeg_tag>;

void JpegErrorExit(j_common_ptr pInfo) {
    char text[JMSG_LENGTH_MAX] = {0};
    (*pInfo->err->format_message)(pInfo, text);
    throw DecodeError(text);
}
void JpegSilent(j_common_ptr) {}
// Warnings are ignored, except those that say the image data ended before the image did:
// libjpeg would pad the rest of the image with grey.
void JpegEmit(j_common_ptr pInfo, int pLevel) {
    if (pLevel < 0 && (pInfo->err->msg_code == JWRN_HIT_MARKER || pInfo->err->msg_code == JWRN_JPEG_EOF)) {
        char text[JMSG_LENGTH_MAX] = {0};
        (*pInfo->err->format_message)(pInfo, text);
        throw DecodeError(text);
    }
}

// Refuses a JPEG whose components need more bits than the whole file holds. Libjpeg allocates
// the coefficients of every component of the image at once for a file of more than one scan,
// however few blocks its first scan holds, and every component is coded in some scan (libjpeg's
// own encoder refuses a scan script that leaves one out). Huffman coding spends at least one
// bit on every code, and libjpeg refuses a scan whose data ends early (JpegEmit above), so
// every block of every component costs bits: in a sequential file two at least (its DC
// difference, then its end of block or an AC coefficient), in a progressive file one, in the
// DC scan that opens the component's progression. The later scans of a progressive file may
// code long runs of empty blocks in a few bits, and need not come at all. (Libjpeg only warns
// about a progressive file that does not open with a DC scan and reads its DC coefficients as
// zero: refused here, as such a file claims blocks without holding a bit of them.) An
// arithmetic coder spends a tiny fraction of a bit on a likely decision: nothing bounds what
// such a file claims, so arithmetic coding is refused.
void CheckJpegClaim(jpeg_decompress_struct* pInfo, uint64_t pFileBytes, const std::string& pPath) {
    if (pInfo->arith_code)
        throw NyException(texts::ImageA + sys::PrintablePath(pPath) + texts::ArithmeticB, texts::WhereLoadJpeg);
    if (pInfo->progressive_mode && (pInfo->Ss != 0 || pInfo->Ah != 0)) {
        pInfo->err->msg_code = JWRN_BOGUS_PROGRESSION;
        pInfo->err->msg_parm.i[0] = pInfo->comps_in_scan > 0 ? pInfo->cur_comp_info[0]->component_index : 0;
        pInfo->err->msg_parm.i[1] = 0;
        char text[JMSG_LENGTH_MAX] = {0};
        (*pInfo->err->format_message)(reinterpret_cast<j_common_ptr>(pInfo), text);
        throw DecodeError(text);
    }
    uint64_t blocks = 0;
    for (int i = 0; i < pInfo->num_components; ++i)
        blocks += Product(pInfo->comp_info[i].width_in_blocks, pInfo->comp_info[i].height_in_blocks);
    const uint64_t bitsPerBlock = pInfo->progressive_mode ? 1 : 2;
    if (Product(blocks, bitsPerBlock) > Product(pFileBytes, 8))
        FailClaim(pPath, pInfo->image_width, pInfo->image_height, pFileBytes, texts::WhereLoadJpeg);
}

// The most scans read from a progressive JPEG; libjpeg's own encoders take scan scripts of up
// to 100 scans.
const int MaxJpegScans = 100;

// Libjpeg calls its progress monitor as it reads, before the first row of blocks of every scan
// and after.
struct JpegScanLimit {
    jpeg_progress_mgr pub;  // first: all that libjpeg sees
    const std::string* path;
};

void JpegProgress(j_common_ptr pInfo) {
    const auto* limit = reinterpret_cast<const JpegScanLimit*>(pInfo->progress);
    if (reinterpret_cast<j_decompress_ptr>(pInfo)->input_scan_number > MaxJpegScans)
        throw NyException(texts::ImageA + sys::PrintablePath(*limit->path) + texts::ScansB +
                              std::to_string(MaxJpegScans) + texts::ScansC,
                          texts::WhereLoadJpeg);
}

boolean JpegFill(j_decompress_ptr pInfo) {
    auto* src = reinterpret_cast<JpegBackend::gil_jpeg_source_mgr*>(pInfo->src);
    JpegBackend* backend = src->_this;
    size_t count = backend->_io_dev.read(backend->buffer_, sizeof(backend->buffer_));
    if (count == 0)
        throw DecodeError("Premature end of JPEG file");
    src->_jsrc.next_input_byte = backend->buffer_;
    src->_jsrc.bytes_in_buffer = count;
    return TRUE;
}

class JpegReader : public JpegBase {
public:
    JpegReader(const JpegDevice& pDevice, const std::string& pPath)
        : JpegBase(pDevice, gil::default_color_converter(), gil::image_read_settings<gil::jpeg_tag>()) {
        this->_jerr.error_exit = &JpegErrorExit;
        this->_jerr.output_message = &JpegSilent;
        this->_jerr.emit_message = &JpegEmit;
        this->_src._jsrc.fill_input_buffer = &JpegFill;
        _ScanLimit.pub = jpeg_progress_mgr{};
        _ScanLimit.pub.progress_monitor = &JpegProgress;
        _ScanLimit.path = &pPath;
        this->get()->progress = &_ScanLimit.pub;
    }
    JpegReader(const JpegReader&) = delete;
    JpegReader& operator=(const JpegReader&) = delete;
    uint64_t Width() const { return this->_info._width; }
    uint64_t Height() const { return this->_info._height; }
    bool Cmyk() const { return this->_info._color_space == JCS_CMYK || this->_info._color_space == JCS_YCCK; }
    void CheckClaim(uint64_t pFileBytes, const std::string& pPath) { CheckJpegClaim(this->get(), pFileBytes, pPath); }
    template <typename Image>
    void Read(Image& pImage) {
        this->init_image(pImage, this->_settings);
        this->apply(gil::view(pImage));
    }

    // GIL's CMYK conversion takes the components as stored. Adobe's applications (and the
    // libraries that write their marker) store them inverted, 255 meaning no ink; without the
    // marker they are plain ink amounts. Either way red = (1 - C) * (1 - K).
    void ReadCmyk(ImageData2D* pImage) {
        gil::cmyk8_image_t image;
        Read(image);
        const bool inverted = this->get()->saw_Adobe_marker;
        const auto view = gil::const_view(image);
        const size_t w = size_t(view.width()), h = size_t(view.height());
        std::unique_ptr<unsigned char[]> buffer(new unsigned char[w * h * 3]);
        unsigned char* out = buffer.get();
        for (size_t y = 0; y < h; ++y) {
            for (auto it = view.row_begin(std::ptrdiff_t(y)); it != view.row_end(std::ptrdiff_t(y)); ++it) {
                unsigned c = gil::at_c<0>(*it), m = gil::at_c<1>(*it), yy = gil::at_c<2>(*it), k = gil::at_c<3>(*it);
                if (!inverted) {
                    c = 255 - c;
                    m = 255 - m;
                    yy = 255 - yy;
                    k = 255 - k;
                }
                *out++ = static_cast<unsigned char>((c * k + 127) / 255);
                *out++ = static_cast<unsigned char>((m * k + 127) / 255);
                *out++ = static_cast<unsigned char>((yy * k + 127) / 255);
            }
        }
        pImage->SetData(buffer.get(), int(w), int(h), GL_RGB8, true);
        buffer.release();
    }

private:
    JpegScanLimit _ScanLimit;
};

[[noreturn]] void Translate(const std::exception& pError, const std::string& pPath, const char* pWhere) {
    throw NyException(texts::DecodeFailedA + pPath + texts::DecodeFailedB + pError.what(), pWhere);
}

}  // namespace

void LoadPng(const std::string& pPath, ImageData2D* pImage, uint32_t pMaxSide) {
    const std::string& path = pPath;
    try {
        std::string file = ReadWholeFile(path, pMaxSide, texts::WhereLoadPng);
        const uint64_t fileBytes = file.size();
        const uint64_t imageData = CheckPngComplete(file);
        std::istringstream in(std::move(file), std::ios::binary);
        PngDevice device(in);
        PngReader reader(device, &in);
        CheckSides(reader.Width(), reader.Height(), pMaxSide, path, texts::WhereLoadPng);
        const int channels = reader.Channels();
        if (channels == 0)
            throw DecodeError(NoMatchingType);
        CheckPngClaim(reader.Width(), reader.Height(), channels, imageData, fileBytes, path);
        if (reader.Interlaced()) {
            reader.ReadInterlaced(pImage);
        } else if (channels == 3) {
            gil::rgb8_image_t image;
            reader.Read(image);
            AdoptPixels<gil::rgb8_view_t, gil::rgb8_pixel_t>(gil::view(image), 3, GL_RGB8, pImage);
        } else {
            gil::rgba8_image_t image;
            reader.Read(image);
            AdoptPixels<gil::rgba8_view_t, gil::rgba8_pixel_t>(gil::view(image), 4, GL_RGBA8, pImage);
        }
    } catch (const NyException&) {
        throw;
    } catch (const std::exception& e) {
        Translate(e, path, texts::WhereLoadPng);
    }
}

void LoadJpeg(const std::string& pPath, ImageData2D* pImage, uint32_t pMaxSide) {
    const std::string& path = pPath;
    try {
        std::string file = ReadWholeFile(path, pMaxSide, texts::WhereLoadJpeg);
        const uint64_t fileBytes = file.size();
        std::istringstream in(std::move(file), std::ios::binary);
        JpegDevice device(in);
        JpegReader reader(device, path);
        CheckSides(reader.Width(), reader.Height(), pMaxSide, path, texts::WhereLoadJpeg);
        reader.CheckClaim(fileBytes, path);
        if (reader.Cmyk()) {
            reader.ReadCmyk(pImage);
            return;
        }
        gil::rgb8_image_t image;
        reader.Read(image);
        AdoptPixels<gil::rgb8_view_t, gil::rgb8_pixel_t>(gil::view(image), 3, GL_RGB8, pImage);
    } catch (const NyException&) {
        throw;
    } catch (const std::exception& e) {
        Translate(e, path, texts::WhereLoadJpeg);
    }
}

}  // namespace renderer
