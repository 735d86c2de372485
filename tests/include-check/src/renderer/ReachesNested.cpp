// A renderer file that names a header of the nested resource module relative to its own
// folder, where the module's include path does not give it under that name.
#include "resources/Texture.h"

int CameraTextureWidth() { return Texture{}.width; }
