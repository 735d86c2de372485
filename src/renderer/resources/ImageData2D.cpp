/*
 * Keeps a two-dimensional pixel buffer together with the layout its OpenGL internal format
 * implies, read from a fixed table. Allocate, CopyData and SetData first look up the format and
 * check the byte size, and only then hand the buffer to Replace. Replace releases an owned old
 * buffer and records size, format and ownership. Free and the destructor release only a buffer the
 * image owns. Insert copies a same-format image into this one row by row.
 */
#include "renderer/resources/ImageData2D.h"

#include <cstring>
#include <limits>

#include "core/NyException.h"
#include "renderer/resources/ImageTexts.h"

namespace renderer {

namespace {

// Columns are internal format, bytes per component, components per pixel, transfer type and
// transfer format. The 16-bit float formats carry 4-byte components because their transfer type is
// GL_FLOAT.
const ImageFormat FormatTable[] = {
    {GL_LUMINANCE, 1, 1, GL_UNSIGNED_BYTE, GL_LUMINANCE},
    {GL_LUMINANCE_ALPHA, 1, 2, GL_UNSIGNED_BYTE, GL_LUMINANCE_ALPHA},
    {GL_RGB8, 1, 3, GL_UNSIGNED_BYTE, GL_RGB},
    {GL_RGB16, 2, 3, GL_UNSIGNED_SHORT, GL_RGB},
    {GL_RGBA8, 1, 4, GL_UNSIGNED_BYTE, GL_RGBA},
    {GL_RGBA16, 2, 4, GL_UNSIGNED_SHORT, GL_RGBA},
    {GL_DEPTH_COMPONENT16, 2, 1, GL_UNSIGNED_SHORT, GL_DEPTH_COMPONENT},
    {GL_DEPTH_COMPONENT24, 4, 1, GL_UNSIGNED_INT, GL_DEPTH_COMPONENT},
    {GL_DEPTH_COMPONENT32, 4, 1, GL_UNSIGNED_INT, GL_DEPTH_COMPONENT},
    {GL_R16F, 4, 1, GL_FLOAT, GL_RED},
    {GL_R32F, 4, 1, GL_FLOAT, GL_RED},
    {GL_RGBA32F, 4, 4, GL_FLOAT, GL_RGBA},
    {GL_RGB32F, 4, 3, GL_FLOAT, GL_RGB},
    {GL_RGBA16F, 4, 4, GL_FLOAT, GL_RGBA},
    {GL_RGB16F, 4, 3, GL_FLOAT, GL_RGB},
    {GL_DEPTH24_STENCIL8_EXT, 4, 1, GL_UNSIGNED_INT_24_8_EXT, GL_DEPTH_STENCIL_EXT},
};

// Throws instead of returning null, so callers use the reference directly. The error names
// GetComponentSizes whichever method called.
const ImageFormat& RequireFormat(GLenum pInternalFormat) {
    const ImageFormat* f = FindImageFormat(pInternalFormat);
    if (!f)
        throw NyException(texts::InvalidFormat, texts::WhereGetComponentSizes);
    return *f;
}

// Byte size of a pWidth x pHeight image of the format, refused when negative or when it does
// not fit the address space.
size_t CheckedByteSize(int pWidth, int pHeight, const ImageFormat& pFormat) {
    if (pWidth < 0 || pHeight < 0)
        throw NyException(texts::InvalidSize, texts::WhereSetSize);
    uint64_t pixels = static_cast<uint64_t>(pWidth) * static_cast<uint64_t>(pHeight);  // < 2^62
    uint64_t perPixel = static_cast<uint64_t>(pFormat.componentSize) * static_cast<uint64_t>(pFormat.components);
    // Sides below 2^31 keep the pixel count inside 64 bits, so only the product with the pixel
    // size needs the check. Example: GL_RGBA32F has 16 bytes per pixel, so with a 32-bit size_t a
    // 16384 x 16384 image (2^32 bytes) is refused. Every table row has a non-zero pixel size; the
    // test only guards the division.
    if (perPixel != 0 && pixels > std::numeric_limits<size_t>::max() / perPixel)
        throw NyException(texts::InvalidSize, texts::WhereSetSize);
    return static_cast<size_t>(pixels * perPixel);
}

}  // namespace

const ImageFormat* FindImageFormat(GLenum pInternalFormat) {
    for (const ImageFormat& f : FormatTable)
        if (f.internalFormat == pInternalFormat)
            return &f;
    return nullptr;
}

// Decided by the transfer format, so the three depth formats and GL_DEPTH24_STENCIL8_EXT count. An
// unknown format gives false, not an exception.
bool IsDepthFormat(GLenum pInternalFormat) {
    const ImageFormat* f = FindImageFormat(pInternalFormat);
    return f && (f->format == GL_DEPTH_COMPONENT || f->format == GL_DEPTH_STENCIL_EXT);
}

ImageData2D::ImageData2D()
    : _Width(0), _Height(0), _InternalFormat(0), _Format(0), _Type(0), _Data(nullptr), _OwnsData(false),
      _ComponentSize(0), _Components(0) {}

ImageData2D::~ImageData2D() {
    if (_Data && _OwnsData)
        delete[] _Data;
}

// Relies on the size checks of Allocate, CopyData and SetData rather than checking overflow again.
// Example: 64 x 64 GL_LUMINANCE_ALPHA gives 64*64*2 = 8192 bytes.
size_t ImageData2D::ByteSize() const {
    if (_Width <= 0 || _Height <= 0)
        return 0;
    return static_cast<size_t>(_Width) * static_cast<size_t>(_Height) * BytesPerPixel();
}

void ImageData2D::GetComponentSizes() {
    const ImageFormat& f = RequireFormat(_InternalFormat);
    _ComponentSize = f.componentSize;
    _Components = f.components;
    _Type = f.type;
    _Format = f.format;
}

// Callers check format and size first, so the lookup in GetComponentSizes cannot throw after the
// old buffer is gone. Passing the current buffer again does not delete it.
void ImageData2D::Replace(unsigned char* pPixels, int pWidth, int pHeight, GLenum pInternalFormat, bool pOwns) {
    if (_Data && _OwnsData && _Data != pPixels)
        delete[] _Data;
    _InternalFormat = pInternalFormat;
    GetComponentSizes();
    _Width = pWidth;
    _Height = pHeight;
    _Data = pPixels;
    _OwnsData = pOwns;
}

void ImageData2D::Allocate(int pWidth, int pHeight, GLenum pInternalFormat) {
    size_t bytes = CheckedByteSize(pWidth, pHeight, RequireFormat(pInternalFormat));
    // At least one byte is allocated, so an empty image still holds a non-null owned buffer that
    // Free accepts. The memset then writes nothing.
    unsigned char* pixels = new unsigned char[bytes > 0 ? bytes : 1];
    std::memset(pixels, 0, bytes);
    Replace(pixels, pWidth, pHeight, pInternalFormat, true);
}

void ImageData2D::CopyData(const void* pPixels, int pWidth, int pHeight, GLenum pInternalFormat) {
    size_t bytes = CheckedByteSize(pWidth, pHeight, RequireFormat(pInternalFormat));
    unsigned char* pixels = new unsigned char[bytes > 0 ? bytes : 1];
    // pPixels is read only when there are bytes to copy, so it may be null for an empty image.
    // Otherwise it must hold the checked byte count.
    if (bytes > 0)
        std::memcpy(pixels, pPixels, bytes);
    Replace(pixels, pWidth, pHeight, pInternalFormat, true);
}

void ImageData2D::SetData(void* pPixels, int pWidth, int pHeight, GLenum pInternalFormat, bool pOwns) {
    CheckedByteSize(pWidth, pHeight, RequireFormat(pInternalFormat));
    // Keeps _OwnsData false whenever _Data is null.
    Replace(static_cast<unsigned char*>(pPixels), pWidth, pHeight, pInternalFormat, pOwns && pPixels);
}

void ImageData2D::Free() {
    // Freeing a borrowed or absent buffer throws. Size and format stay, so ByteSize still reports
    // the old size with no buffer behind it.
    if (!_OwnsData || !_Data)
        throw NyException(texts::NothingToFree, texts::WhereFree);
    delete[] _Data;
    _Data = nullptr;
    _OwnsData = false;
}

void ImageData2D::Insert(const ImageData2D& pSource, unsigned pX, unsigned pY) {
    if (pSource._InternalFormat != _InternalFormat)
        throw NyException(texts::InsertFormat, texts::WhereInsert);
    // In 64 bits, so that a position near the top of the unsigned range cannot wrap around.
    uint64_t width = static_cast<uint64_t>(_Width < 0 ? 0 : _Width);
    uint64_t height = static_cast<uint64_t>(_Height < 0 ? 0 : _Height);
    uint64_t sw = static_cast<uint64_t>(pSource._Width < 0 ? 0 : pSource._Width);
    uint64_t sh = static_cast<uint64_t>(pSource._Height < 0 ? 0 : pSource._Height);
    // Example: into a 64 x 64 image, an 8 x 16 source fits at (56, 0), since 8 + 56 = 64, but not
    // at (57, 0). The last two tests refuse a position outside the image even for an empty source.
    if (sw + pX > width || sh + pY > height || pX >= width || pY >= height)
        throw NyException(texts::InsertBounds, texts::WhereInsert);
    // Checked before the empty-source return, so inserting nothing into an image without a buffer
    // still throws.
    if (!_Data)
        throw NyException(texts::InsertNoData, texts::WhereInsertLower);
    if (sw == 0 || sh == 0)
        return;
    if (!pSource._Data)
        throw NyException(texts::InsertNoData, texts::WhereInsertLower);
    size_t p = BytesPerPixel();
    size_t rowBytes = static_cast<size_t>(sw) * p;
    // Source rows lie back to back at sw*p bytes. Destination row pY+i starts at byte
    // ((pY+i)*width + pX)*p; for example, with p = 2, width 64 and position (8, 0), row 1 starts
    // at (64 + 8)*2 = 144.
    for (size_t i = 0; i < sh; ++i)
        std::memcpy(_Data + ((pY + i) * static_cast<size_t>(width) + pX) * p, pSource._Data + i * rowBytes, rowBytes);
}

}  // namespace renderer
