#pragma once
// The whole shader-constant family: base, value types, arrays and derived matrices.
#include "renderer/resources/ShaderConstant.h"
#include "renderer/resources/ShaderConstantMat4Child.h"
#include "renderer/resources/ShaderConstantValues.h"
