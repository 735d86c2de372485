#pragma once
// Every message payload class, msgr::Msg<Name> for the message "<Name>".
//
//   int id = -1;
//   msgr::MessagePtr msg(new msgr::MsgNewTexture2D);
//   auto* m = static_cast<msgr::MsgNewTexture2D*>(msg.get());
//   m->_Id = &id;                // out field, preset by the sender
//   m->_Name = "Stone";
//   (*messager->GetSignal("NewTexture2D"))(&msg);
//
// Payloads have public fields, one argument-less constructor setting defaults (strings,
// vectors and callbacks empty, inline value arrays zero, ids -1, other scalars 0, pointers
// null) and free only what they own. In-pointers and out-pointers are valid during the
// emission only.
//
// Names without payload class: sent with a null argument: "QuitApplication", "SwapBuffers",
// "InitRenderer", "InitConsoleRenderer", "ConsoleScrollUp", "ConsoleScrollDown",
// "InitTextureDebugger", "TextureDebuggerUpdate", "ShowTextureDebugger"; registered only:
// "LuaNewInput", "LuaDeleteInput", "LuaGetInput". "LuaDoConsoleString" carries MsgLuaDoString.
#include "core/messages/ConsoleMessages.h"
#include "core/messages/CoreMessages.h"
#include "core/messages/GlobalsMessages.h"
#include "core/messages/GuiMessages.h"
#include "core/messages/InputMessages.h"
#include "core/messages/LuaMessages.h"
#include "core/messages/RenderGraphMessages.h"
#include "core/messages/RendererMessages.h"
#include "core/messages/RendererObjectMessages.h"
#include "core/messages/SoundMessages.h"
#include "core/messages/WindowMessages.h"
