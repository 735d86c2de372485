#pragma once
// Image file readers. Each fills an ImageData2D with an owned buffer of 8-bit components,
// red first, row 0 being the first row stored in the file (no flipping: TGA files with the
// usual lower-left origin come out upright in texture space, PNG and JPEG upside down).
//
//   renderer::ImageData2D img;
//   renderer::LoadTga("gfx/GuiElements.tga", &img);   // GL_RGB8 or GL_RGBA8
//
// Every failure, whatever the file holds, is an NyException; the image is changed only by
// a read that succeeds. Only regular files are read (see core/RegularFile.h), and an image
// wider or higher than pMaxSide (the driver's GL_MAX_TEXTURE_SIZE where a texture is made
// from it) is refused from its header, before its pixels are decoded.
#include <cstddef>
#include <cstdint>
#include <string>

namespace renderer {

class ImageData2D;

// The side limit where no driver was asked.
constexpr uint32_t DefaultMaxImageSide = 16384;

// Uncompressed (type 2) and run-length encoded (type 10) true-colour TGA, 24 or 32 bits.
void LoadTga(const std::string& pPath, ImageData2D* pImage, uint32_t pMaxSide = DefaultMaxImageSide);
// 8-bit RGB or RGBA PNG.
void LoadPng(const std::string& pPath, ImageData2D* pImage, uint32_t pMaxSide = DefaultMaxImageSide);
// 8-bit JPEG in grey, RGB or CMYK (Adobe's inverted CMYK too), converted to RGB.
void LoadJpeg(const std::string& pPath, ImageData2D* pImage, uint32_t pMaxSide = DefaultMaxImageSide);

// The TGA decoder on a file already in memory; pPath only names the file in error texts.
void DecodeTga(const unsigned char* pData, size_t pSize, const std::string& pPath, ImageData2D* pImage,
               uint32_t pMaxSide = DefaultMaxImageSide);

// The largest image file read for a side limit: every pixel of the largest image in run-length
// packets of one pixel, plus room for headers and trailing blocks.
constexpr uint64_t MaxImageFileBytes(uint32_t pMaxSide) {
    return uint64_t(pMaxSide) * pMaxSide * 5 + (uint64_t(1) << 20);
}

// The text for an image whose header declares more than pMaxSide pixels on a side.
std::string TooLargeText(const std::string& pPath, uint64_t pWidth, uint64_t pHeight, uint32_t pMaxSide);

}  // namespace renderer
