#pragma once
// The renderer: the renderer task and the render graph it draws each frame, state objects,
// models and cameras, and the resources a draw uses (shaders, shader constants, vertex
// buffers).
//
//   renderer::SetMessager(messager);               // once, before any renderer object
//   renderer::OpenGL* gl = new renderer::OpenGL;   // creates the renderer's global variables
//   gl->SetNumRenderSlices(6);
//   ... "InitRenderer" once the OpenGL context is current: shader constants, the default
//   font "Arial12", the XML shaders "Font Shader" and "Screenfill Shader", the screen quad ...
//   renderer::RenderGroup* group = gl->GetRenderSlice(0)->AddRenderGroup();
//   renderer::RenderCall* call = group->AddRenderCall();
//   call->vertexBuffer = gl->GetScreenQuad(); call->shader = shader;
//   gl->Work(0);                                    // draws, resets, sends "SwapBuffers"
//
// Scripts reach the same through the renderer's messages (AddRenderGroup, AddRenderCall,
// RenderCallSet..., the override, state-object, model, camera and XML-shader messages);
// OpenGL::Handlers lists them. Shaders are built from XML shader files (renderer::XmlShader).
//
// Deleting by message ("Delete..."): the id is released at once, so later messages naming it
// fail with their invalid-id text; the object itself is destroyed once no render call, upload
// or renderer field can reach it: after the next frame's reset for what frames draw with
// (OpenGL::DeleteAfterFrame), at once for cameras and for models (render calls hold a model's
// vertex buffer, which waits for the frame, never the model).
// Only objects made by message are deleted by message; the renderer deletes what scripts
// left of them when it goes.
#include "renderer/Camera.h"
#include "renderer/Font.h"
#include "renderer/GlThread.h"
#include "renderer/Model.h"
#include "renderer/OpenGL.h"
#include "renderer/RenderCall.h"
#include "renderer/RenderGroup.h"
#include "renderer/RenderSlice.h"
#include "renderer/ShaderConstantOverride.h"
#include "renderer/StateObject.h"
#include "renderer/resources/GlobalMessager.h"
#include "renderer/resources/Shader.h"
#include "renderer/resources/ShaderConstants.h"
#include "renderer/resources/VertexBuffer.h"
#include "renderer/resources/XmlShader.h"
