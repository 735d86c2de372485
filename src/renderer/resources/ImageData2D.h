#pragma once
// A two-dimensional image in memory: size, OpenGL internal format with the transfer format,
// component type and layout derived from it, and an optional pixel buffer that the image
// may or may not own. Rows follow each other without gaps; row 0 is uploaded first (t = 0).
//
//   renderer::ImageData2D img;
//   img.Allocate(64, 64, GL_LUMINANCE_ALPHA);   // owned, zero-filled
//   img.Insert(glyph, 8, 0);                    // copy a smaller image of the same format in
//
// Allocate, CopyData and SetData release a buffer the image owned before. Any of them that
// fails leaves the image exactly as it was.
#include <cstddef>
#include <cstdint>

#include <GL/glew.h>

namespace renderer {

class ImageData2D {
public:
    ImageData2D();
    ~ImageData2D();
    ImageData2D(const ImageData2D&) = delete;
    ImageData2D& operator=(const ImageData2D&) = delete;

    void Allocate(int pWidth, int pHeight, GLenum pInternalFormat);
    void CopyData(const void* pPixels, int pWidth, int pHeight, GLenum pInternalFormat);
    void SetData(void* pPixels, int pWidth, int pHeight, GLenum pInternalFormat, bool pOwns);
    void Free();
    void Insert(const ImageData2D& pSource, unsigned pX, unsigned pY);
    void GetComponentSizes();

    // Bytes of one pixel and of the whole buffer (computed in 64 bits).
    size_t BytesPerPixel() const { return static_cast<size_t>(_ComponentSize) * static_cast<size_t>(_Components); }
    size_t ByteSize() const;

    int32_t _Width;
    int32_t _Height;
    GLenum _InternalFormat;
    GLenum _Format;
    GLenum _Type;
    unsigned char* _Data;
    bool _OwnsData;
    int32_t _ComponentSize;
    int32_t _Components;

private:
    void Replace(unsigned char* pPixels, int pWidth, int pHeight, GLenum pInternalFormat, bool pOwns);
};

// One row of the format table.
struct ImageFormat {
    GLenum internalFormat;
    int32_t componentSize;
    int32_t components;
    GLenum type;
    GLenum format;
};

// The row of an internal format, null for a format the table does not know.
const ImageFormat* FindImageFormat(GLenum pInternalFormat);
// True for the depth formats of the table (GL_DEPTH_COMPONENT16/24/32, GL_DEPTH24_STENCIL8_EXT).
bool IsDepthFormat(GLenum pInternalFormat);

}  // namespace renderer
