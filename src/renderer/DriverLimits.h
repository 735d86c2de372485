#pragma once
// The driver's limits that sizes and indices from files and scripts are checked against
// before they reach the driver: an over-sized texture or render target would make the driver
// fail late (or abort inside it), a texture unit it does not have would be silently ignored.
//
//   renderer::QueryDriverLimits();                 // on the GL thread, once the context is current
//   if (side > renderer::GetDriverLimits().maxTextureSize) ... refuse ...
//
// The limits are asked once on the GL thread and kept, so that handlers running on worker
// threads can check against them; until then the values below stand.
#include <cstdint>
#include <string>

namespace renderer {

struct DriverLimits {
    uint32_t maxTextureSize = 2048;        // GL_MAX_TEXTURE_SIZE
    uint32_t maxRenderbufferSize = 2048;   // GL_MAX_RENDERBUFFER_SIZE_EXT
    int32_t textureUnits = 16;             // GL_MAX_COMBINED_TEXTURE_IMAGE_UNITS
    bool queried = false;
};

// Asks the driver (on the GL thread only; elsewhere nothing happens) and keeps the answer.
void QueryDriverLimits();
// The kept limits; on the GL thread they are asked first when they were not yet.
DriverLimits GetDriverLimits();

// Throws NyException when pUnit is no texture unit of the driver.
void CheckTextureUnit(int pUnit, const char* pWhere);
// The text for a render target larger than the driver allows.
std::string TargetSizeText(int pWidth, int pHeight, uint32_t pMax);

}  // namespace renderer
