// The style file "gfx/GuiStyles.xml": five kinds of style records cut from the GUI atlas,
// and fonts for their captions. Layout of the file:
//
//   <?xml version="1.0"?>                  (the first node is skipped, whatever it is)
//   <Styles>
//     <Font name="Big" file="arial.ttf" size="16"/>
//     <ButtonStyle>
//       <LeftTop x="0" y="0" width="3" height="3"/> ... <Fill .../>
//       <Color r="1" g="1" b="1" a="1"/>
//       <Caption><Color .../><Font name="Arial12"/></Caption>
//     </ButtonStyle>
//     ...
//   </Styles>
//
// Rectangles are atlas pixels from the top-left corner; colours are stored as written.
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <vector>
#include <set>
#include <string>

#include <tinyxml.h>

#include "core/NyException.h"
#include "core/RegularFile.h"
#include "core/XmlFile.h"
#include "renderer/Font.h"
#include "renderer/OpenGL.h"
#include "gui/Gui.h"
#include "gui/GuiGeometry.h"
#include "gui/GuiStyleTexts.h"
#include "renderer/resources/Texture2D.h"
#include "renderer/resources/VertexBuffer.h"

namespace renderer {

namespace {

using namespace GuiStyleTexts;

// Builds a message from a Named text as before + name + after, then appends the path and a closing
// quote only when withPath is set; with withPath false the path is dropped entirely.
std::string Say(const Named& pText, const std::string& pName, const std::string& pPath) {
    std::string message = std::string(pText.before) + pName + pText.after;
    if (pText.withPath)
        message += pPath + "'";
    return message;
}

// Every failure of the reader goes through here, so each message carries WhereLoadStyles as its
// location; being noreturn lets callers use it in a branch without returning a value.
[[noreturn]] void Fail(const std::string& pMessage) { throw NyException(pMessage, WhereLoadStyles); }

// Appends the path and a closing quote to a fixed text, so a text ending in an opening quote
// yields the path quoted.
[[noreturn]] void FailMissing(const char* pText, const std::string& pPath) { Fail(pText + pPath + "'"); }

// What differs between the five kinds of style elements.
template <typename Record>
struct Kind {
    // Tag names paired with the member each one fills; ReadStyle tests them in this order and
    // stops at the first match.
    std::vector<std::pair<const char*, StyleRect Record::*>> rects;
    Vec4 Record::*color;         // null: the kind has no colour of its own
    Vec4 Record::*captionColor;  // null: the kind has no Caption
    // Non-null wherever captionColor is, because a Caption's Font child writes through it once a
    // Caption is accepted.
    int32_t Record::*captionFont;
    int32_t Record::*captionX;  // null: no Position in its Caption
    // Read only when captionX is non-null, so the two are set or null together.
    int32_t Record::*captionY;
    // Required children and their count, checked in array order after all children are read, so
    // the first absent entry is the one reported.
    const Missing* missing;
    size_t missingCount;
    // An empty string requires no Caption children; letters other than P, C and F are skipped.
    const char* captionOrder;  // 'P' Position, 'C' Color, 'F' Font
    // The remaining texts name the offending tag or attribute when a child or attribute is not
    // allowed for this kind.
    Named unknownChild;
    Named captionUnknownChild;
    Named fontAttribute;
    Named positionAttribute;
    const char* captionNoFont;
};

// Taking the table as a reference to an array lets N, its length, be deduced, so callers name only
// Record; the Kind keeps a pointer to that array, which must outlive it.
template <typename Record, size_t N>
Kind<Record> MakeKind(std::initializer_list<std::pair<const char*, StyleRect Record::*>> pRects, Vec4 Record::*pColor,
                      Vec4 Record::*pCaptionColor, int32_t Record::*pCaptionFont, int32_t Record::*pCaptionX,
                      int32_t Record::*pCaptionY, const Missing (&pMissing)[N], const char* pCaptionOrder,
                      Named pUnknown, Named pCaptionUnknown, Named pFontAttribute, Named pPositionAttribute,
                      const char* pCaptionNoFont) {
    return Kind<Record>{pRects,          pColor,          pCaptionColor,       pCaptionFont, pCaptionX,
                        pCaptionY,       pMissing,        N,                   pCaptionOrder, pUnknown,
                        pCaptionUnknown, pFontAttribute,  pPositionAttribute,  pCaptionNoFont};
}

// Passed where the branch that would use it cannot run because the kind's matching member pointer
// is null.
const Named NoAttribute{"", "", false};

}  // namespace

// Walks the children of one style element in document order, writing into pWork in place, so a
// field no child writes keeps what the previous style of this kind left; a repeated child
// overwrites the earlier one. Each child must be a rectangle of the kind, a Color when the kind
// has one, or a Caption when it has one; anything else fails.
template <typename Record, typename KindT>
void Gui::ReadStyle(TiXmlElement* pElement, Record& pWork, const KindT& pKind, const std::string& pPath) {
    // Duplicates collapse here, so the required-children check only asks whether a name appeared
    // at least once.
    std::set<std::string> present;
    for (TiXmlElement* child = pElement->FirstChildElement(); child; child = child->NextSiblingElement()) {
        const std::string name = child->ValueStr();
        bool known = false;
        for (const auto& rect : pKind.rects) {
            if (name == rect.first) {
                // The texture coordinates are derived from the x, y, width and height just loaded,
                // so this order is needed; ComputeTexCoords throws if no atlas is loaded yet.
                XmlLoadRect(child, pWork.*(rect.second));
                ComputeTexCoords(pWork.*(rect.second));
                known = true;
                break;
            }
        }
        // A kind with a null colour pointer, such as the window kind, lets a Color child fall
        // through to the unknown-child failure.
        if (!known && name == "Color" && pKind.color) {
            XmlLoadColor(child, pWork.*(pKind.color));
            known = true;
        } else if (!known && name == "Caption" && pKind.captionColor) {
            known = true;
            std::set<std::string> caption;
            for (TiXmlElement* part = child->FirstChildElement(); part; part = part->NextSiblingElement()) {
                const std::string partName = part->ValueStr();
                if (partName == "Color") {
                    XmlLoadColor(part, pWork.*(pKind.captionColor));
                } else if (partName == "Font") {
                    // Every attribute must be "name"; the font is looked up by that name and its
                    // _Id stored. With several name attributes the last wins, and a Font without
                    // attributes leaves the field unchanged but still counts as present.
                    for (TiXmlAttribute* a = part->FirstAttribute(); a; a = a->Next()) {
                        if (a->NameTStr() != "name")
                            Fail(Say(pKind.fontAttribute, a->NameTStr(), pPath));
                        pWork.*(pKind.captionFont) = Font::GetFont(a->Value())->_Id;
                    }
                } else if (partName == "Position" && pKind.captionX) {
                    // x and y are parsed with atoi, so a non-numeric value becomes 0; an attribute
                    // left out keeps the working record's earlier value.
                    for (TiXmlAttribute* a = part->FirstAttribute(); a; a = a->Next()) {
                        if (a->NameTStr() == "x")
                            pWork.*(pKind.captionX) = std::atoi(a->Value());
                        else if (a->NameTStr() == "y")
                            pWork.*(pKind.captionY) = std::atoi(a->Value());
                        else
                            Fail(Say(pKind.positionAttribute, a->NameTStr(), pPath));
                    }
                } else {
                    // A Position under a kind without captionX, such as a button or slider, ends
                    // up here and fails as unknown.
                    Fail(Say(pKind.captionUnknownChild, partName, pPath));
                }
                // Recorded only after the part was handled, since every failing branch above
                // throws first.
                caption.insert(partName);
            }
            // Checks follow captionOrder, so with "CFP" a Caption lacking both Color and Position
            // reports Color.
            for (const char* c = pKind.captionOrder; *c; ++c) {
                if (*c == 'P' && !caption.count("Position"))
                    FailMissing(CaptionNoPosition, pPath);
                if (*c == 'C' && !caption.count("Color"))
                    FailMissing(CaptionNoColor, pPath);
                if (*c == 'F' && !caption.count("Font"))
                    FailMissing(pKind.captionNoFont, pPath);
            }
        }
        if (!known)
            Fail(Say(pKind.unknownChild, name, pPath));
        present.insert(name);
    }
    // A rectangle missing from the table is optional: the window kind reads Bar but never requires
    // it.
    for (size_t i = 0; i < pKind.missingCount; ++i)
        if (!present.count(pKind.missing[i].child))
            FailMissing(pKind.missing[i].text, pPath);
}

// All three attributes are required and any other fails; file is prefixed with FontFolder, so
// file="arial.ttf" loads "gfx/arial.ttf", and size comes from atoi.
void Gui::ReadFont(TiXmlElement* pElement, const std::string& pPath) {
    std::string name, file;
    int size = 0;
    bool hasName = false, hasFile = false, hasSize = false;
    for (TiXmlAttribute* a = pElement->FirstAttribute(); a; a = a->Next()) {
        const std::string& attribute = a->NameTStr();
        if (attribute == "name") {
            name = a->Value();
            hasName = true;
        } else if (attribute == "file") {
            file = std::string(FontFolder) + a->Value();
            hasFile = true;
        } else if (attribute == "size") {
            size = std::atoi(a->Value());
            hasSize = true;
        } else {
            Fail(Say(FontElementAttribute, attribute, pPath));
        }
    }
    if (!hasName)
        FailMissing(FontNoName, pPath);
    if (!hasFile)
        FailMissing(FontNoFile, pPath);
    if (!hasSize)
        FailMissing(FontNoSize, pPath);
    // Checked only after validation, so a repeated font name must still be well formed, and the
    // first definition of a name is the one kept.
    if (Font::Exists(name.c_str()))
        return;
    // A font that fails to load is not left behind half made.
    std::unique_ptr<Font> font(new Font(name.c_str(), _Renderer));
    font->Load(file.c_str(), size, std::wstring());
    // Ownership moves to _StyleFonts only after Load has returned.
    _StyleFonts.push_back(font.release());
}

namespace {

// Short aliases keep the member-pointer tables below readable.
typedef WindowStyle W;
typedef ButtonStyle B;
typedef RectStyle R;

// Built once, on the first call, as a function-local static. Windows have no colour of their own
// and require Position, Color and Font in their Caption, checked in that order.
const Kind<W>& WindowKind() {
    static const auto kind = MakeKind<W>(
        {{"LeftTop", &W::LeftTop}, {"LeftBottom", &W::LeftBottom}, {"LeftCenter", &W::LeftCenter},
         {"RightTop", &W::RightTop}, {"RightBottom", &W::RightBottom}, {"RightCenter", &W::RightCenter},
         {"Right", &W::Right}, {"Left", &W::Left}, {"Top", &W::Top}, {"Bottom", &W::Bottom}, {"Fill", &W::Fill},
         {"Bar", &W::Bar}},
        nullptr, &W::CaptionColor, &W::CaptionFont, &W::CaptionX, &W::CaptionY, WindowMissing, "PCF", WindowUnknown,
        WindowCaptionUnknown, WindowFontAttribute, WindowPositionAttribute, CaptionNoFont);
    return kind;
}

// Buttons have their own Color; their Caption needs Color then Font and allows no Position.
const Kind<B>& ButtonKind() {
    static const auto kind = MakeKind<B>(
        {{"LeftTop", &B::LeftTop}, {"LeftBottom", &B::LeftBottom}, {"RightTop", &B::RightTop},
         {"RightBottom", &B::RightBottom}, {"Right", &B::Right}, {"Left", &B::Left}, {"Top", &B::Top},
         {"Bottom", &B::Bottom}, {"Fill", &B::Fill}},
        &B::Color, &B::CaptionColor, &B::CaptionFont, nullptr, nullptr, ButtonMissing, "CF", ButtonUnknown,
        CaptionUnknown, ButtonFontAttribute, NoAttribute, CaptionNoFont);
    return kind;
}

// Only Fill and Color are allowed; with a null caption colour a Caption child fails as unknown.
const Kind<ElementStyle>& ElementKind() {
    static const auto kind = MakeKind<ElementStyle>(
        {{"Fill", &ElementStyle::Fill}}, &ElementStyle::Color, nullptr, nullptr, nullptr, nullptr, ElementMissing, "",
        ElementUnknown, ElementUnknown, NoAttribute, NoAttribute, CaptionNoFont);
    return kind;
}

// Sliders use three rectangles and a Caption needing Color then Font, with no Position.
const Kind<SliderStyle>& SliderKind() {
    static const auto kind = MakeKind<SliderStyle>(
        {{"Top", &SliderStyle::Top}, {"Center", &SliderStyle::Center}, {"Bottom", &SliderStyle::Bottom}},
        &SliderStyle::Color, &SliderStyle::CaptionColor, &SliderStyle::CaptionFont, nullptr, nullptr, SliderMissing,
        "CF", SliderUnknown, SliderCaptionUnknown, FontAttribute, NoAttribute, SliderCaptionNoFont);
    return kind;
}

// Same rectangles as buttons, plus a caption Position; Caption children are checked Color, Font,
// Position.
const Kind<R>& RectKind() {
    static const auto kind = MakeKind<R>(
        {{"LeftTop", &R::LeftTop}, {"LeftBottom", &R::LeftBottom}, {"RightTop", &R::RightTop},
         {"RightBottom", &R::RightBottom}, {"Right", &R::Right}, {"Left", &R::Left}, {"Top", &R::Top},
         {"Bottom", &R::Bottom}, {"Fill", &R::Fill}},
        &R::Color, &R::CaptionColor, &R::CaptionFont, &R::CaptionX, &R::CaptionY, RectMissing, "CFP", RectUnknown,
        CaptionUnknown, FontAttribute, RectPositionAttribute, CaptionNoFont);
    return kind;
}

// The text of the style file. Only a regular file is read: a directory or FIFO is named as a
// file that cannot be opened (a FIFO is never waited for). A file too large or nested too
// deep for the parser is refused with the reader's text before TinyXML sees it.
std::string ReadStyleFile(const std::string& pPath) {
    // Built once and used both for the checks here and for ReadXmlFile.
    const std::string cannotOpen = CouldNotOpenA + pPath + CouldNotOpenB;
    // Only CannotOpen and NotRegular fail here; any other result goes on to ReadXmlFile, which is
    // given the same size limit.
    const sys::FileError check = sys::CheckRegularFile(pPath, MaxStyleFileBytes);
    if (check == sys::FileError::CannotOpen || check == sys::FileError::NotRegular)
        Fail(cannotOpen);
    return sys::ReadXmlFile(pPath, MaxStyleFileBytes, WhereLoadStyles, cannotOpen);
}

// Parses the text into pDocument; the Styles element that follows the first node.
TiXmlElement* StylesElement(TiXmlDocument& pDocument, const std::string& pText, const std::string& pPath) {
    // A parse error fails with TinyXML's own description, without the path.
    pDocument.Parse(pText.c_str());
    if (pDocument.Error())
        Fail(pDocument.ErrorDesc());
    // The root is taken as the sibling after the first node, so a file whose first node is Styles
    // itself has no such sibling and fails with NoStylesTag.
    TiXmlNode* first = pDocument.FirstChild();
    TiXmlNode* root = first ? first->NextSibling() : nullptr;
    // The type is checked before ToElement is called.
    if (!root || root->Type() != TiXmlNode::TINYXML_ELEMENT)
        Fail(NoStylesTag);
    if (root->ValueStr() != "Styles")
        Fail(Say(WrongTag, root->ValueStr(), pPath));
    return root->ToElement();
}

}  // namespace

// A null path becomes empty and is refused by the file check. Styles and fonts are appended to
// what earlier loads left, and a failure midway keeps whatever this file had already added.
void Gui::LoadStyles(const char* pPath) {
    const std::string path(pPath ? pPath : "");
    const std::string text = ReadStyleFile(path);
    // The document carries the path as its name.
    TiXmlDocument document(path);
    TiXmlElement* root = StylesElement(document, text, path);

    // One working record per kind for the whole file, zeroed at the start.
    WindowStyle window;
    ButtonStyle button;
    ElementStyle element;
    SliderStyle slider;
    RectStyle rect;

    // Each style child is dispatched by tag; the working record is copied into its table after
    // reading, so the next style of that kind starts from it.
    for (TiXmlElement* child = root->FirstChildElement(); child; child = child->NextSiblingElement()) {
        const std::string& name = child->ValueStr();
        if (name == "WindowStyle") {
            ReadStyle(child, window, WindowKind(), path);
            // The style's number is its index in the table, counted across all loads.
            _Styles.windows.push_back(window);
        } else if (name == "ButtonStyle") {
            ReadStyle(child, button, ButtonKind(), path);
            _Styles.buttons.push_back(button);
        } else if (name == "ElementStyle") {
            ReadStyle(child, element, ElementKind(), path);
            _Styles.elements.push_back(element);
        } else if (name == "SliderStyle") {
            ReadStyle(child, slider, SliderKind(), path);
            _Styles.sliders.push_back(slider);
        } else if (name == "RectStyle") {
            ReadStyle(child, rect, RectKind(), path);
            _Styles.rects.push_back(rect);
        } else if (name == "Font") {
            ReadFont(child, path);
        } else {
            Fail(Say(UnknownInStyles, name, path));
        }
    }
}

// Each of x, y, width and height must appear once, and any other attribute fails; values come from
// atoi, so non-numeric text becomes 0. Fields are written as they are read, so on a throw pRect is
// left partly updated.
void Gui::XmlLoadRect(TiXmlNode* pNode, StyleRect& pRect) {
    if (!pNode || pNode->Type() != TiXmlNode::TINYXML_ELEMENT)
        throw NyException(std::string(RectNotElementA) + (pNode ? pNode->Value() : "") + RectNotElementB,
                          WhereXmlLoadRect);
    TiXmlElement* element = pNode->ToElement();
    const std::string tag = element->ValueStr();
    // Parallel arrays: index i maps an attribute name to its field and its seen flag.
    static const char* const names[4] = {"x", "y", "width", "height"};
    int32_t* fields[4] = {&pRect.x, &pRect.y, &pRect.width, &pRect.height};
    bool seen[4] = {false, false, false, false};
    for (TiXmlAttribute* a = element->FirstAttribute(); a; a = a->Next()) {
        int i = 0;
        while (i < 4 && a->NameTStr() != names[i])
            ++i;
        if (i == 4)
            throw NyException(std::string(RectAttributeA) + a->NameTStr() + RectAttributeB + tag + RectAttributeC,
                              WhereXmlLoadRect);
        *fields[i] = std::atoi(a->Value());
        seen[i] = true;
    }
    // Runs after every attribute is read, so an unknown attribute is reported before a missing
    // one.
    for (int i = 0; i < 4; ++i)
        if (!seen[i])
            throw NyException(std::string(names[i]) + RectMissingB + tag + RectMissingC, WhereXmlLoadRect);
    // Sizes that no texture holds would overflow the sums the elements' layouts take of them.
    for (int i = 2; i < 4; ++i)
        if (*fields[i] < -MaxStyleSide || *fields[i] > MaxStyleSide)
            throw NyException(std::string(names[i]) + RectMissingB + tag + RectTooLargeC +
                                  std::to_string(-MaxStyleSide) + " bis " + std::to_string(MaxStyleSide) + ": " +
                                  std::to_string(*fields[i]),
                              WhereXmlLoadRect);
}

// Same pattern as XmlLoadRect for r, g, b and a, parsed with atof and narrowed to float, with no
// clamping.
void Gui::XmlLoadColor(TiXmlNode* pNode, Vec4& pColor) {
    if (!pNode || pNode->Type() != TiXmlNode::TINYXML_ELEMENT)
        throw NyException(std::string(RectNotElementA) + (pNode ? pNode->Value() : "") + ColorNotElementB,
                          WhereXmlLoadColor);
    TiXmlElement* element = pNode->ToElement();
    const std::string tag = element->ValueStr();
    static const char* const names[4] = {"r", "g", "b", "a"};
    float* fields[4] = {&pColor.x, &pColor.y, &pColor.z, &pColor.w};
    bool seen[4] = {false, false, false, false};
    for (TiXmlAttribute* a = element->FirstAttribute(); a; a = a->Next()) {
        int i = 0;
        while (i < 4 && a->NameTStr() != names[i])
            ++i;
        if (i == 4)
            throw NyException(std::string(RectAttributeA) + a->NameTStr() + ColorAttributeB + tag + ColorAttributeC,
                              WhereXmlLoadColor);
        *fields[i] = static_cast<float>(std::atof(a->Value()));
        seen[i] = true;
    }
    // ColorMissing is indexed like names, so the text matches the absent channel.
    for (int i = 0; i < 4; ++i)
        if (!seen[i])
            throw NyException(std::string(ColorMissing[i]) + tag + ColorMissingC, WhereXmlLoadColor);
}

// For a 256-texel-wide atlas with x = 0 and width = 3: w = 1/256, texLeft = 0.5/256, texRight =
// 2.5/256. A width of 1 gives texLeft equal to texRight; a negative width puts texRight left of
// texLeft, mirroring the piece. The far-edge sums go through Wide as in AddStyleQuad.
void Gui::ComputeTexCoords(StyleRect& pRect) {
    if (!_GuiTexture)
        throw NyException(NoAtlas, WhereComputeTexCoords);
    // The centres of the outer texel columns and rows; the atlas's top row is near v = 1.
    const long double w = 1.0L / static_cast<uint32_t>(_GuiTexture->_Image._Width);
    const long double h = 1.0L / static_cast<uint32_t>(_GuiTexture->_Image._Height);
    pRect.texLeft = static_cast<float>(pRect.x * w + 0.5L * w);
    pRect.texTop = static_cast<float>(1.0L - (pRect.y * h + 0.5L * h));
    pRect.texRight = static_cast<float>((Wide(pRect.x) + pRect.width - 1) * w + 0.5L * w);
    pRect.texBottom = static_cast<float>(1.0L - ((Wide(pRect.y) + pRect.height - 1) * h + 0.5L * h));
}

namespace {
// Returns null for a negative or past-the-end number; the pointer goes into the vector, so a later
// push_back, such as from another load, can invalidate it.
template <typename T>
T* Pick(std::vector<T>& pTable, int pNumber) {
    if (pNumber < 0 || pNumber >= static_cast<int>(pTable.size()))
        return nullptr;
    return &pTable[static_cast<size_t>(pNumber)];
}
}  // namespace

// Each getter returns null for a number outside its table.
WindowStyle* Gui::GetWindowStyle(int pNumber) { return Pick(_Styles.windows, pNumber); }
ButtonStyle* Gui::GetButtonStyle(int pNumber) { return Pick(_Styles.buttons, pNumber); }
ElementStyle* Gui::GetElementStyle(int pNumber) { return Pick(_Styles.elements, pNumber); }
SliderStyle* Gui::GetSliderStyle(int pNumber) { return Pick(_Styles.sliders, pNumber); }
RectStyle* Gui::GetRectStyle(int pNumber) { return Pick(_Styles.rects, pNumber); }

// Appends four vertices, left-top, left-bottom, right-bottom, right-top, each as position, colour,
// then u and v, and counts one quad for the open frame. For x = 10, y = 20, width = 30, height = 5
// the corners are (10,20), (10,25), (40,25), (40,20).
void Gui::AddStyleQuad(const StyleRect& pRect, const Vec4& pColor) {
    // The colour is unpacked into a plain array for AddVec4.
    const float color[4] = {pColor.x, pColor.y, pColor.z, pColor.w};
    const float left = static_cast<float>(pRect.x), top = static_cast<float>(pRect.y);
    // The far edges may lie beyond the int range.
    const float right = static_cast<float>(Wide(pRect.x) + pRect.width);
    const float bottom = static_cast<float>(Wide(pRect.y) + pRect.height);
    const float corners[4][4] = {{left, top, pRect.texLeft, pRect.texTop},
                                 {left, bottom, pRect.texLeft, pRect.texBottom},
                                 {right, bottom, pRect.texRight, pRect.texBottom},
                                 {right, top, pRect.texRight, pRect.texTop}};
    for (const auto& c : corners) {
        _ElementBuffer->AddVec2(c);
        _ElementBuffer->AddVec4(color);
        // The corner's u and v, held in its third and fourth entries.
        _ElementBuffer->AddFloat(c[2]);
        _ElementBuffer->AddFloat(c[3]);
    }
    // One count per four vertices appended above.
    ++_Frame.open._QuadCount;
}

}  // namespace renderer
