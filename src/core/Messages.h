#pragma once
// Every message payload class, msgr::Msg<Name> for the message "<Name>".
//
// The payloads live in family headers under core/messages/, one per part of the engine
// (GuiMessages.h, RendererMessages.h, SoundMessages.h, ...). Code includes the families
// whose classes, tags or types it names, so that a change to one family recompiles only
// its users; this header includes them all, for the few places that need every family
// (the table of names in MessageNames.cpp, the tests of payloads across the families).
//
//   int id = -1;
//   boost::shared_ptr<msgr::MsgNewTexture2D> msg(new msgr::MsgNewTexture2D);
//   msg->_Id = &id;              // out field, preset by the sender
//   msg->_Name = "Stone";
//   msgr::Send(messager, msg);   // the class names the message (core/Messager.h)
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
