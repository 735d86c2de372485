// A file of the nested resource module that reaches its parent module's folder, on which the
// resources do not depend.
#include "../Camera.h"

int TextureFieldOfView() { return Camera{}.fieldOfView; }
