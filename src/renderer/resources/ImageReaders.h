#pragma once
// Image file readers. Each fills an ImageData2D with an owned buffer of 8-bit components,
// red first, row 0 being the first row stored in the file (no flipping: TGA files with the
// usual lower-left origin come out upright in texture space, PNG and JPEG upside down).
//
//   renderer::ImageData2D img;
//   renderer::LoadTga("gfx/GuiElements.tga", &img);   // GL_RGB8 or GL_RGBA8
//
// Every failure, whatever the file holds, is an NyException; the image is changed only by
// a read that succeeds.
#include <cstddef>
#include <cstdint>
#include <string>

namespace renderer {

class ImageData2D;

// Uncompressed (type 2) and run-length encoded (type 10) true-colour TGA, 24 or 32 bits.
void LoadTga(const char* pPath, ImageData2D* pImage);
// 8-bit RGB or RGBA PNG.
void LoadPng(const char* pPath, ImageData2D* pImage);
// 8-bit JPEG in grey, RGB or CMYK, converted to RGB.
void LoadJpeg(const char* pPath, ImageData2D* pImage);

// The TGA decoder on a file already in memory; pPath only names the file in error texts.
void DecodeTga(const unsigned char* pData, size_t pSize, const std::string& pPath, ImageData2D* pImage);

// PNG and JPEG files are refused above this many pixels (16384 x 16384) before anything is
// allocated for them, whatever their header declares.
constexpr uint64_t MaxDecodedPixels = uint64_t(16384) * 16384;

}  // namespace renderer
