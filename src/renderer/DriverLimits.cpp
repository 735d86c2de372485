/*
 * Keeps one copy of the driver's limits behind a mutex. QueryDriverLimits asks the driver, only on
 * the GL thread, and replaces the copy whole. GetDriverLimits returns a copy; when nothing was
 * asked yet it first tries to ask, which off the GL thread does nothing, so the defaults stand.
 * CheckTextureUnit and TargetSizeText build callers' checks and messages on these limits.
 */
#include "renderer/DriverLimits.h"

#include <GL/glew.h>

#include <algorithm>
#include <mutex>

#include "core/NyException.h"
#include "renderer/GlThread.h"

namespace renderer {

namespace {

std::mutex LimitsMutex;
DriverLimits Limits;

// A zero or negative answer keeps the fallback, as does a query that writes nothing (value starts
// at 0), so no kept limit is ever 0.
uint32_t AskPositive(GLenum pName, uint32_t pFallback) {
    GLint value = 0;
    glGetIntegerv(pName, &value);
    return value > 0 ? static_cast<uint32_t>(value) : pFallback;
}

}  // namespace

void QueryDriverLimits() {
    if (!OnGlThread())
        return;
    DriverLimits asked;
    asked.maxTextureSize = AskPositive(GL_MAX_TEXTURE_SIZE, asked.maxTextureSize);
    asked.maxRenderbufferSize = AskPositive(GL_MAX_RENDERBUFFER_SIZE_EXT, asked.maxRenderbufferSize);
    // The unit count is capped at 65536 so that it fits the int32_t field.
    asked.textureUnits = static_cast<int32_t>(
        std::min<uint32_t>(AskPositive(GL_MAX_COMBINED_TEXTURE_IMAGE_UNITS, static_cast<uint32_t>(asked.textureUnits)),
                           1u << 16));
    asked.queried = true;
    // The driver is asked without the lock; the lock covers only the copy.
    std::lock_guard<std::mutex> lock(LimitsMutex);
    Limits = asked;
}

DriverLimits GetDriverLimits() {
    bool queried;
    {
        std::lock_guard<std::mutex> lock(LimitsMutex);
        queried = Limits.queried;
    }
    if (!queried)
        QueryDriverLimits();
    std::lock_guard<std::mutex> lock(LimitsMutex);
    return Limits;
}

void CheckTextureUnit(int pUnit, const char* pWhere) {
    const int32_t units = GetDriverLimits().textureUnits;
    if (pUnit < 0 || pUnit >= units)
        throw NyException("Texture unit " + std::to_string(pUnit) + " does not exist: the driver offers units 0 to " +
                              std::to_string(units - 1),
                          pWhere);
}

std::string TargetSizeText(int pWidth, int pHeight, uint32_t pMax) {
    return "A rendertarget of " + std::to_string(pWidth) + "x" + std::to_string(pHeight) +
           " pixels is not possible: width and height must lie between 1 and " + std::to_string(pMax);
}

}  // namespace renderer
