/*
 * Holds the fixed texts thrown by image data, image readers, textures and render targets. These
 * are messages, plus where-texts that name the reporting method.
 */
#pragma once
// Fixed texts of images, image readers, textures and render targets.

namespace renderer {
namespace ImageTexts {

// Image data.
constexpr const char* NothingToFree = "Nothing to free!";
// ImageData2D.cpp reaches these through the texts alias. Each is the first argument of
// NyException, paired with a where-text below as the second.
constexpr const char* InsertFormat = "Can not insert a image of an different format";
constexpr const char* InsertBounds = "Insert out of Bounds";
constexpr const char* InsertNoData = "No local image data reserved";
constexpr const char* InvalidFormat = "Invalid Format for ImageData2D";
constexpr const char* InvalidSize = "Invalid size for ImageData2D";
constexpr const char* WhereFree = "renderer::ImageData2D::Free";
constexpr const char* WhereInsert = "renderer::ImageData2D::Insert";
// Insert reports a missing buffer under this lower-case spelling and format or bounds errors under
// WhereInsert, so the two sites can be told apart.
constexpr const char* WhereInsertLower = "renderer::ImageData2D::insert";
constexpr const char* WhereGetComponentSizes = "renderer::ImageData2D::GetComponentSizes";
// Reported by the size check shared by Allocate, CopyData and SetData.
constexpr const char* WhereSetSize = "renderer::ImageData2D::SetSize";

// Image readers. Texts that name the file are split around the path.
constexpr const char* TgaCantOpen = "Couldn't open the file '";
// A-pieces precede the path and B-pieces follow it. For example, TgaHeaderA + path + TgaHeaderB
// reads "TGA header of file '<path>' is invalid".
constexpr const char* TgaUnknownType = "Unknown filetype of '";
constexpr const char* TgaHeaderA = "TGA header of file '";
constexpr const char* TgaHeaderB = "' is invalid";
constexpr const char* TgaUnknownSize = "Unknown image size of '";
constexpr const char* TgaSizeA = "Size of image '";
constexpr const char* TgaSizeB = "' doesn't match file header";
constexpr const char* TgaReadError = "Error Reading File";
constexpr const char* FileMissingA = "File '";
constexpr const char* FileMissingB = "' does not exist!";
constexpr const char* DecodeFailedA = "Couldn't read the image file '";
constexpr const char* DecodeFailedB = "': ";
// Every text about an image's header starts so, then names the file.
constexpr const char* ImageA = "The image '";
// These pieces read in order after ImageA and the path, with numbers between them: TooLargeB, the
// size, TooLargeC, the limit, TooLargeD. ClaimB to ClaimD and ScansB with ScansC follow the same
// shape.
constexpr const char* TooLargeB = "' is too large: ";
constexpr const char* TooLargeC = " pixels, the driver allows at most ";
constexpr const char* TooLargeD = " on a side";
constexpr const char* ClaimB = "' claims ";
constexpr const char* ClaimC = " pixels, more than its ";
constexpr const char* ClaimD = " bytes can hold";
constexpr const char* ArithmeticB = "' is coded arithmetically, which the engine does not read";
constexpr const char* ScansB = "' has more than ";
constexpr const char* ScansC = " scans";
constexpr const char* WhereLoadTga = "renderer::LoadTga";
constexpr const char* WhereLoadPng = "renderer::LoadPng";
constexpr const char* WhereLoadJpeg = "renderer::LoadJpeg";

// Textures.
constexpr const char* NoDataToCreate = "No data to create a texture from";
// Texts for a texture created or reuploaded without local image data, reported under the two
// where-texts that follow.
constexpr const char* NoLocalDataToReupload = "No local data to reupload";
constexpr const char* WhereUploadImageData = "renderer::Texture2D::UploadImageData";
constexpr const char* WhereReupload = "renderer::Texture2D::Reupload";

// Render targets.
constexpr const char* PNumTooLarge = "pNum is to large";
// Texts for the render target getters and target setters named by the where-texts below.
constexpr const char* NoDepthTexture = "Rendertarget has no depth texture";
constexpr const char* TargetNotInUse = "Can only set target if rendertarget is in use";
constexpr const char* TooManyBuffers = "To many buffers to use";
constexpr const char* WhereGetColorTexture = "renderer::Rendertarget::GetColorTexture";
constexpr const char* WhereGetDepthTexture = "renderer::Rendertarget::GetDepthTexture";
constexpr const char* WhereSetMultipleTargets = "renderer::Rendertarget::SetMultipleTargets";
constexpr const char* WhereSetTarget = "renderer::Rendertarget::SetTarget";

}  // namespace ImageTexts

// The earlier short name, for code written against it.
namespace texts = ImageTexts;
}  // namespace renderer
