#pragma once
// Fixed texts of the texture debugger's windows.
namespace renderer {
namespace TextureDebuggerTexts {

constexpr const wchar_t* ListCaption = L"Bla \u00dcberschrift";
constexpr const wchar_t* DebugTexture = L"Debug Texture";
constexpr const wchar_t* Hide = L"Hide";
constexpr const wchar_t* UpdateList = L"Update List";
constexpr const wchar_t* Close = L"Close";
constexpr const wchar_t* SwapY = L"Swap Y";

// A channel caption in brackets marks a hidden channel.
constexpr const wchar_t* R = L"R";
constexpr const wchar_t* RHidden = L"[R]";
constexpr const wchar_t* G = L"G";
constexpr const wchar_t* GHidden = L"[G]";
constexpr const wchar_t* B = L"B";
constexpr const wchar_t* BHidden = L"[B]";
constexpr const wchar_t* A = L"A";
constexpr const wchar_t* AHidden = L"[A]";

// A list item: Name '<name>' Width: <w> Height: <h>
constexpr const char* ItemName = "Name '";
constexpr const char* ItemWidth = "' Width: ";
constexpr const char* ItemHeight = " Height: ";

}  // namespace TextureDebuggerTexts
}  // namespace renderer
