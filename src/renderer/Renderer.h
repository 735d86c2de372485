#pragma once
// The renderer: the renderer task and the render graph it draws each frame, state objects,
// and the resources a draw uses (shaders, shader constants, vertex buffers).
//
//   renderer::SetMessager(messager);               // once, before any renderer object
//   renderer::OpenGL* gl = new renderer::OpenGL;   // creates the renderer's global variables
//   gl->SetNumRenderSlices(6);
//   ... "InitRenderer" once the OpenGL context is current: shader constants, screen quad ...
//   renderer::RenderGroup* group = gl->renderSlices[0]->AddRenderGroup();
//   renderer::RenderCall* call = group->AddRenderCall();
//   call->vertexBuffer = gl->screenQuad; call->shader = shader;
//   gl->Work(0);                                    // draws, resets, sends "SwapBuffers"
//
// Scripts reach the same through the renderer's messages (AddRenderGroup, AddRenderCall,
// RenderCallSet..., the override and state-object messages); OpenGL::Handlers lists them.
#include "renderer/GlThread.h"
#include "renderer/GlobalMessager.h"
#include "renderer/OpenGL.h"
#include "renderer/RenderCall.h"
#include "renderer/RenderGroup.h"
#include "renderer/RenderSlice.h"
#include "renderer/ShaderConstantOverride.h"
#include "renderer/StateObject.h"
#include "renderer/resources/Shader.h"
#include "renderer/resources/ShaderConstants.h"
#include "renderer/resources/VertexBuffer.h"
