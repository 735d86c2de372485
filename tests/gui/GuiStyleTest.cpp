// The style file: its error texts byte for byte, the records and getters, texture
// coordinates, fonts, the element quads, and the style file and atlas that ship with the engine.
#include <sys/stat.h>
#include <unistd.h>

#include <tinyxml.h>

#include <cstring>
#include <string>
#include <vector>

#include "GuiFixture.h"
#include "core/XmlFile.h"
#include "core/messages/GuiMessages.h"
#include "gui/GuiSelect.h"
#include "renderer/resources/Texture2D.h"
#include "renderer/resources/VertexBuffer.h"
#include "support/ImageFiles.h"
#include "support/PeakMemory.h"

namespace {

using renderer::StyleRect;

// The smallest complete rectangle child: a 1 by 1 piece at the atlas origin that carries the four
// attributes the loader requires (x, y, width and height).
std::string R(const std::string& pName) { return "<" + pName + " x=\"0\" y=\"0\" width=\"1\" height=\"1\"/>"; }
// Same as R, but the width and height are given as raw attribute text, so a test can write sizes
// at or beyond the loader's limits, such as "65536" or "-65537".
std::string Sized(const std::string& pName, const std::string& pWidth, const std::string& pHeight) {
    return "<" + pName + " x=\"0\" y=\"0\" width=\"" + pWidth + "\" height=\"" + pHeight + "\"/>";
}
// A colour child with all four components set to 1. The default name "Color" fits every style
// kind; another name puts the same attributes under a different tag.
std::string C(const std::string& pName = "Color") { return "<" + pName + " r=\"1\" g=\"1\" b=\"1\" a=\"1\"/>"; }
// Names a font the fixture already has, so captions built from it resolve without a Font element
// in the file.
const std::string Font = "<Font name=\"Arial12\"/>";
const std::string Position = "<Position x=\"1\" y=\"2\"/>";

// Concatenates one R per name, in the order given, to form the rectangle children of a style
// element.
std::string Rects(const std::vector<std::string>& pNames) {
    std::string out;
    for (const std::string& n : pNames)
        out += R(n);
    return out;
}
// The eleven rectangles a WindowStyle needs. A Window built from them is complete unless names are
// passed to leave some out.
const std::vector<std::string> WindowRects = {"LeftTop", "LeftBottom", "LeftCenter", "RightTop", "RightBottom",
                                              "RightCenter", "Right", "Left", "Top", "Bottom", "Fill"};
// The nine rectangles that ButtonStyle and RectStyle both need, shared through Frame.
const std::vector<std::string> FrameRects = {"LeftTop", "LeftBottom", "RightTop", "RightBottom", "Right",
                                             "Left", "Top", "Bottom", "Fill"};

// Complete style elements, with the named children left out.
std::string Without(const std::vector<std::string>& pAll, const std::vector<std::string>& pOut) {
    // Names in pOut that are not in pAll, such as "Caption" or "Color", match nothing here. This
    // lets one list steer both the rectangles and the other children in Window, Frame and Slider.
    std::vector<std::string> kept;
    for (const std::string& n : pAll)
        if (std::find(pOut.begin(), pOut.end(), n) == pOut.end())
            kept.push_back(n);
    return Rects(kept);
}
// Called with no arguments, this builds a complete WindowStyle. Naming "Caption" in pOut drops the
// whole Caption element, while pCaption replaces its children to test what a Caption must hold.
std::string Window(const std::vector<std::string>& pOut = {}, const std::string& pCaption = Position + C() + Font) {
    const bool caption = std::find(pOut.begin(), pOut.end(), "Caption") == pOut.end();
    return "<WindowStyle>" + Without(WindowRects, pOut) + (caption ? "<Caption>" + pCaption + "</Caption>" : "") +
           "</WindowStyle>";
}
// The shared body of ButtonStyle and RectStyle: rectangles, then Color, then Caption. Each of the
// last two is left out when its name is in pOut; has is true when the name is absent from pOut.
std::string Frame(const std::string& pTag, const std::vector<std::string>& pOut, const std::string& pCaption) {
    auto has = [&](const char* n) { return std::find(pOut.begin(), pOut.end(), n) == pOut.end(); };
    return "<" + pTag + ">" + Without(FrameRects, pOut) + (has("Color") ? C() : "") +
           (has("Caption") ? "<Caption>" + pCaption + "</Caption>" : "") + "</" + pTag + ">";
}
// A button caption holds only Color and Font. A Position inside it is rejected, as the
// ButtonCaptionPosition case expects.
std::string Button(const std::vector<std::string>& pOut = {}, const std::string& pCaption = C() + Font) {
    return Frame("ButtonStyle", pOut, pCaption);
}
// Rect captions need a Position as well, so the default caption has all three children.
std::string Rect(const std::vector<std::string>& pOut = {}, const std::string& pCaption = C() + Font + Position) {
    return Frame("RectStyle", pOut, pCaption);
}
// A SliderStyle has its own three rectangles, Top, Center and Bottom, in place of the frame
// pieces, followed by Color and Caption as in Frame.
std::string Slider(const std::vector<std::string>& pOut = {}, const std::string& pCaption = C() + Font) {
    auto has = [&](const char* n) { return std::find(pOut.begin(), pOut.end(), n) == pOut.end(); };
    return "<SliderStyle>" + Without({"Top", "Center", "Bottom"}, pOut) + (has("Color") ? C() : "") +
           (has("Caption") ? "<Caption>" + pCaption + "</Caption>" : "") + "</SliderStyle>";
}
// Fill and Color are the only children an ElementStyle takes. The flags leave each one out to
// reach the loader's two missing-child texts.
std::string Element(bool pFill = true, bool pColor = true) {
    return "<ElementStyle>" + std::string(pFill ? R("Fill") : "") + (pColor ? C() : "") + "</ElementStyle>";
}

// Each test writes its own style file and atlas into the working directory and loads them into the
// fixture's Gui.
class GuiStyleTest : public GuiTest {
protected:
    // Empties every style table, so counts and indices in a test refer only to the file it has
    // just loaded.
    void ClearTables() {
        gui->ClearStyles();
    }
    // Writes "s.xml" with the declaration and a Styles element around pBody, and reads it
    // into emptied tables.
    void Load(const std::string& pBody) {
        // The declaration line is written because the loader refuses a file whose first node is
        // not the declaration followed by Styles, as FileAndDocumentErrors shows.
        WriteFile("s.xml", "<?xml version=\"1.0\"?>\n<Styles>" + pBody + "</Styles>\n");
        ClearTables();
        gui->LoadStyles("s.xml");
    }
    // Writes an atlas of pWidth by pHeight with every byte set to 255 and loads it as the GUI
    // texture. ComputeTexCoords divides by its size, and throws when no atlas is loaded.
    void LoadAtlas(unsigned pWidth, unsigned pHeight) {
        test::WriteBytes("atlas.tga", test::TgaFromRgb(pWidth, pHeight, 4, std::vector<uint8_t>(pWidth * pHeight * 4, 255)));
        gui->LoadGuiTexture("atlas.tga");
    }
};

// One expected failure: the style body, the exact message, and the function name the exception
// must carry.
struct ErrorCase {
    const char* name;
    std::string body;  // inside Styles
    std::string message;
    const char* where;
};

// The function name for errors found by the loader itself. Errors raised while reading rectangles,
// colours or fonts name their own functions instead.
const char* const L = "renderer::Gui::LoadStyles";
// Ends with the closing quote because the messages quote the file name, so "... Datei '" + P reads
// "... Datei 's.xml'".
const std::string P = "s.xml'";

// Each text is compared exactly as thrown. The spacing and line breaks that differ between kinds,
// such as "\nDatei'" after WindowStyle and "\nDatei '" after ButtonStyle, are part of the check.
TEST_F(GuiStyleTest, EveryErrorTextOfTheStyleFile) {
    // Hand-picked cases. The loops below add one more case for each required rectangle of each
    // kind.
    std::vector<ErrorCase> cases = {
        {"UnknownInStyles", "<Foo/>", "Unbekanntes Element 'Foo' innerhalb des Styles-Tag Datei '" + P, L},
        // Missing children of the style elements, tested after the last child.
        {"WindowCaption", Window({"Caption"}), "Caption-Element in einem WIndowStyle-Tag ist nicht vorhanden! Datei '" + P, L},
        {"WindowRightBeforeLeft", Window({"Left", "Right"}),
         "Right-Element in einem WindowStyle-Tag ist nicht vorhanden! Datei '" + P, L},
        {"WindowCenterBeforeRight", Window({"LeftCenter", "RightTop"}),
         "LeftCenter-Element in einem WindowStyle-Tag ist nicht vorhanden! Datei '" + P, L},
        {"ButtonColor", Button({"Color"}), "Color-Element in einem ButtonStyle-Tag ist nicht vorhanden! Datei '" + P, L},
        {"ButtonCaption", Button({"Caption"}), "Caption-Element in einem ButtonStyle-Tag ist nicht vorhanden! Datei '" + P, L},
        {"ButtonRightBeforeLeft", Button({"Left", "Right"}),
         "Right-Element in einem ButtonStyle-Tag ist nicht vorhanden! Datei '" + P, L},
        {"ElementColorFirst", Element(false, false),
         "Color Element innerhalb eines ElementStyle-Tags nicht vorhanden! Datei '" + P, L},
        {"ElementFill", Element(false, true), "Fill Element innerhalb eines ElementStyle-Tags nicht vorhanden! Datei" + P, L},
        {"SliderCenter", Slider({"Center", "Bottom"}),
         "Center Element innerhalb eines SliderStyle-Tags nicht vorhanden! Datei '" + P, L},
        {"SliderColor", Slider({"Color"}), "Color Element innerhalb eines SliderStyle-Tags nicht vorhanden! Datei '" + P, L},
        {"SliderCaption", Slider({"Caption"}),
         "Caption Element innerhalb eines SliderStyle-Tags nicht vorhanden! Datei '" + P, L},
        {"RectFill", Rect({"Fill"}), "Fill-Element in einem RectStyle-Tag ist nicht vorhanden! Datei '" + P, L},
        // Captions, tested when they end: before the style's own missing children.
        {"WindowCaptionFirst", Window({"LeftTop"}, Position + Font),
         "Color-Element in einem Caption-Tag nicht vorhanden! Datei '" + P, L},
        {"WindowCaptionOrder", Window({}, Font), "Position-Element in einem Caption-Tag nicht vorhanden! Datei '" + P, L},
        {"WindowCaptionFont", Window({}, Position + C()), "Font-Element in einem Caption-Tag nicht vorhanden! Datei '" + P, L},
        {"ButtonCaptionColor", Button({}, Font), "Color-Element in einem Caption-Tag nicht vorhanden! Datei '" + P, L},
        {"ButtonCaptionFont", Button({}, C()), "Font-Element in einem Caption-Tag nicht vorhanden! Datei '" + P, L},
        {"SliderCaptionFont", Slider({}, C()), "Font-Element in einem Caption-Tag nicht vorhanden!" + P, L},
        {"RectCaptionOrder", Rect({}, Position), "Color-Element in einem Caption-Tag nicht vorhanden! Datei '" + P, L},
        {"RectCaptionPosition", Rect({}, C() + Font), "Position-Element in einem Caption-Tag nicht vorhanden! Datei '" + P, L},
        // Children that do not belong.
        {"WindowChild", "<WindowStyle><Knob/></WindowStyle>", "Unbekanntes Element 'Knob' in einem WindowStyle-Tag\nDatei'" + P, L},
        {"WindowColor", "<WindowStyle>" + C() + "</WindowStyle>",
         "Unbekanntes Element 'Color' in einem WindowStyle-Tag\nDatei'" + P, L},
        {"ButtonChild", "<ButtonStyle><Bar/></ButtonStyle>", "Unbekanntes Element 'Bar' in einem ButtonStyle-Tag\nDatei '" + P, L},
        {"ElementChild", "<ElementStyle><Caption/></ElementStyle>",
         "Unbekanntes Element 'Caption' innerhalb eines ElementStyle-Elements\nDatei '" + P, L},
        {"SliderChild", "<SliderStyle><Fill/></SliderStyle>",
         "Unbekanntes Element 'Fill' innerhalb eines SliderStyle-Tags\nDatei '" + P, L},
        {"RectChild", "<RectStyle><Bar/></RectStyle>", "Unbekanntes Element 'Bar' in einem RectStyle-Tag\nDatei '" + P, L},
        {"WindowCaptionChild", "<WindowStyle><Caption><Size/></Caption></WindowStyle>",
         "Unbekanntes Element 'Size' innerhalb eines Caption-Tags", L},
        {"ButtonCaptionPosition", "<ButtonStyle><Caption>" + Position + "</Caption></ButtonStyle>",
         "Unbekanntes Element 'Position' innerhalb eines Caption-Tags\nDatei '" + P, L},
        {"RectCaptionChild", "<RectStyle><Caption><Size/></Caption></RectStyle>",
         "Unbekanntes Element 'Size' innerhalb eines Caption-Tags\nDatei '" + P, L},
        {"SliderCaptionPosition", "<SliderStyle><Caption>" + Position + "</Caption></SliderStyle>",
         "Unbekanntes Element 'Position' innerhalb eines Caption-Tags\n Datei '" + P, L},
        // Attributes that are not allowed.
        {"WindowFontAttribute", "<WindowStyle><Caption><Font name=\"Arial12\" size=\"3\"/></Caption></WindowStyle>",
         "Unbekanntes Attribut 'size' innerhalb eines Font-Tags", L},
        {"ButtonFontAttribute", "<ButtonStyle><Caption><Font size=\"3\"/></Caption></ButtonStyle>",
         "Unbekanntes Attribut 'size' innerhalb eines Font-Tags\n Datei '" + P, L},
        {"SliderFontAttribute", "<SliderStyle><Caption><Font size=\"3\"/></Caption></SliderStyle>",
         "Unbekanntes Attribut 'size' innerhalb eines Font-Tags\nDatei '" + P, L},
        {"RectFontAttribute", "<RectStyle><Caption><Font size=\"3\"/></Caption></RectStyle>",
         "Unbekanntes Attribut 'size' innerhalb eines Font-Tags\nDatei '" + P, L},
        {"WindowPositionAttribute", "<WindowStyle><Caption><Position z=\"1\"/></Caption></WindowStyle>",
         "Unbekanntes Attribut 'z' innerhalb eines Position-Tags", L},
        {"RectPositionAttribute", "<RectStyle><Caption><Position x=\"1\" z=\"1\"/></Caption></RectStyle>",
         "Unbekanntes Attribut 'z' innerhalb eines Position-Tags\nDatei '" + P, L},
        // Font elements.
        {"FontAttribute", "<Font name=\"A\" bold=\"1\"/>", "Unbekanntes Attribut 'bold' innerhalb eines Font-Tags", L},
        {"FontName", "<Font file=\"arial.ttf\"/>", "name-Attribut innerhalb eines Font-Tags nicht vorhanden! Datei '" + P, L},
        {"FontFile", "<Font name=\"A\" size=\"3\"/>", "file-Attribut innerhalb eines Font-Tags nicht vorhanden! Datei '" + P, L},
        {"FontSize", "<Font name=\"A\" file=\"a.ttf\"/>", "size-Attribut innerhalb eines Font-Tags nicht vorhanden! '" + P, L},
        // Rectangles and colours.
        {"RectAttribute", "<ElementStyle><Fill x=\"0\" y=\"0\" width=\"1\" height=\"1\" z=\"2\"/></ElementStyle>",
         "Unbekanntes Attribut 'z' innerhalb eines Fill-Tags", "renderer::Gui::XmlLoadRect"},
        {"RectX", "<WindowStyle><Bar y=\"0\" width=\"1\" height=\"1\"/></WindowStyle>",
         "x-Attribut innerhalb eines Bar-Tags nicht gefunden!", "renderer::Gui::XmlLoadRect"},
        {"RectY", "<WindowStyle><Bar x=\"0\" width=\"1\" height=\"1\"/></WindowStyle>",
         "y-Attribut innerhalb eines Bar-Tags nicht gefunden!", "renderer::Gui::XmlLoadRect"},
        {"RectWidth", "<WindowStyle><Bar height=\"1\" x=\"0\" y=\"0\"/></WindowStyle>",
         "width-Attribut innerhalb eines Bar-Tags nicht gefunden!", "renderer::Gui::XmlLoadRect"},
        {"RectHeight", "<WindowStyle><Bar x=\"0\" y=\"0\" width=\"1\"/></WindowStyle>",
         "height-Attribut innerhalb eines Bar-Tags nicht gefunden!", "renderer::Gui::XmlLoadRect"},
        {"RectWidthBeyondAnyTexture", "<RectStyle>" + Sized("Left", "2147483647", "1") + "</RectStyle>",
         "width-Attribut innerhalb eines Left-Tags ist zu groß für jede Textur, erlaubt sind -65536 bis 65536: 2147483647",
         "renderer::Gui::XmlLoadRect"},
        {"RectHeightBeyondAnyTexture", "<ElementStyle>" + Sized("Fill", "65536", "-65537") + "</ElementStyle>",
         "height-Attribut innerhalb eines Fill-Tags ist zu groß für jede Textur, erlaubt sind -65536 bis 65536: -65537",
         "renderer::Gui::XmlLoadRect"},
        {"ColorAttribute", "<ElementStyle><Color r=\"1\" q=\"1\"/></ElementStyle>",
         "Unbekanntes Attribut 'q' in einem Color-Element", "renderer::Gui::XmlLoadColor"},
        {"ColorR", "<ElementStyle><Color g=\"1\" b=\"1\" a=\"1\"/></ElementStyle>",
         "Rot (r) Attribut für Farbeinlesung ein einem Color-Tag ist nicht vorhanden!", "renderer::Gui::XmlLoadColor"},
        {"ColorG", "<ElementStyle><Color r=\"1\" b=\"1\" a=\"1\"/></ElementStyle>",
         "Grün (g) Attribut für Farbeinlesung ein einem Color-Tag ist nicht vorhanden!", "renderer::Gui::XmlLoadColor"},
        {"ColorB", "<ButtonStyle><Caption><Color r=\"1\" g=\"1\" a=\"1\"/></Caption></ButtonStyle>",
         "Blau (b) Attribut für Farbeinlesung ein einem Color-Tag ist nicht vorhanden!", "renderer::Gui::XmlLoadColor"},
        {"ColorA", "<ElementStyle><Color r=\"1\" g=\"1\" b=\"1\"/></ElementStyle>",
         "Alpha (a) Attribut für Farbeinlesung ein einem Color-Tag ist nicht vorhanden!", "renderer::Gui::XmlLoadColor"},
        {"CaptionFontMissing", Button() + Button({}, C() + "<Font name=\"Nope\"/>"), "There is no font 'Nope'",
         "renderer::Font::GetFont"},
    };
    // Each required child of each kind, left out alone.
    for (const std::string& n : WindowRects)
        cases.push_back({"Window", Window({n}), n + "-Element in einem WindowStyle-Tag ist nicht vorhanden! Datei '" + P, L});
    // Button and Rect share the nine frame rectangles, so each name is left out once in both
    // kinds.
    for (const std::string& n : FrameRects) {
        cases.push_back({"Button", Button({n}), n + "-Element in einem ButtonStyle-Tag ist nicht vorhanden! Datei '" + P, L});
        cases.push_back({"Rect", Rect({n}), n + "-Element in einem RectStyle-Tag ist nicht vorhanden! Datei '" + P, L});
    }
    // Each literal is turned into a std::string, so that n + "..." builds the expected message.
    for (const std::string n : {"Top", "Center", "Bottom"})
        cases.push_back({"Slider", Slider({n}), n + " Element innerhalb eines SliderStyle-Tags nicht vorhanden! Datei '" + P, L});

    // Load empties the tables before reading each file, so no case can pass on styles left over
    // from an earlier one.
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectNyException([&] { Load(c.body); }, c.message, c.where);
    }
    // The styles completed before the failing one stay.
    ExpectNyException([&] { Load(Element() + Button() + Button({}, C() + "<Font name=\"Nope\"/>")); },
                      "There is no font 'Nope'", "renderer::Font::GetFont");
    // The Element and the first Button were complete before the second Button's caption named an
    // unknown font. Both stay stored, and the failed Button adds nothing, which leaves one button.
    EXPECT_EQ(1u, gui->Styles().buttons.size());
    EXPECT_EQ(1u, gui->Styles().elements.size());
}

TEST_F(GuiStyleTest, FileAndDocumentErrors) {
    // A missing file and a directory both give the open error, with the path exactly as passed.
    ExpectNyException([&] { gui->LoadStyles("gfx/None.xml"); }, "Konnte Style Datei 'gfx/None.xml' nicht öffnen", L);
    // A directory is no style file.
    ExpectNyException([&] { gui->LoadStyles("gfx"); }, "Konnte Style Datei 'gfx' nicht öffnen", L);

    // The WindowStyle is never closed, so TinyXML cannot parse the file.
    const std::string broken = "<?xml version=\"1.0\"?>\n<Styles><WindowStyle></Styles>\n";
    WriteFile("broken.xml", broken);
    // TinyXML reads the same file to supply the expected text, so the check follows the library's
    // own error description rather than a fixed string.
    TiXmlDocument reference("broken.xml");
    ASSERT_FALSE(reference.LoadFile());
    ExpectNyException([&] { gui->LoadStyles("broken.xml"); }, reference.ErrorDesc(), L);

    // Styles must be the first node after the declaration. Both a comment placed before it and a
    // file with no declaration get this text.
    const std::string invalid = "Ungültige Style Datei\n Styles-Tag nicht am Begin der Datei gefunden";
    WriteFile("comment.xml", "<?xml version=\"1.0\"?>\n<!-- styles -->\n<Styles/>\n");
    ExpectNyException([&] { gui->LoadStyles("comment.xml"); }, invalid, L);
    WriteFile("bare.xml", "<Styles/>\n");
    ExpectNyException([&] { gui->LoadStyles("bare.xml"); }, invalid, L);
    // A root element with any other name is quoted in the message.
    WriteFile("wrong.xml", "<?xml version=\"1.0\"?>\n<Style/>\n");
    ExpectNyException([&] { gui->LoadStyles("wrong.xml"); }, "Falscher Tag am Begin der Datei gefunden 'Style'", L);

    // Reading a rectangle before the atlas exists.
    gui->Disconnect();
    // A Gui with no atlas loaded. Its first rectangle fails inside ComputeTexCoords, which the
    // exception names, rather than in the loader.
    renderer::Gui fresh(gl.get());
    WriteFile("one.xml", "<?xml version=\"1.0\"?>\n<Styles>" + Element() + "</Styles>\n");
    ExpectNyException([&] { fresh.LoadStyles("one.xml"); }, "Fehler: Noch keine GUI Textur geladen",
                      "renderer::Gui::ComputeTexCoords");

    // Only elements are read as rectangles and colours.
    TiXmlComment comment;
    // XmlLoadRect and XmlLoadColor accept any TinyXML node, but a comment node is refused, with
    // its value "c" in the text.
    comment.SetValue("c");
    StyleRect r;
    Vec4 colour;
    ExpectNyException([&] { gui->XmlLoadRect(&comment, r); }, "Node 'c' ist kein gültiges Element für die Rechteckeinlesung",
                      "renderer::Gui::XmlLoadRect");
    ExpectNyException([&] { gui->XmlLoadColor(&comment, colour); },
                      "Node 'c' ist kein gültiges Element für die Farbeinlesung", "renderer::Gui::XmlLoadColor");
}


// Refused before TinyXML parses anything: a file nested far deeper than any style file (the
// parser would descend one stack frame per level), and a FIFO, which is never waited for.
TEST_F(GuiStyleTest, DeepNestingAndFifoAreRefusedBeforeParsing) {
    // Far beyond the 256-level limit named in the expected message. The file must be refused
    // before parsing, where each level would cost a stack frame.
    const int depth = 100000;
    // Each "<?" node ends at its first '>': the parser nests a Caption per copy.
    for (const std::string part : {"<Caption>", "<?p ><Caption>?>"}) {
        std::string deep = "<?xml version=\"1.0\"?>\n<Styles>";
        for (int i = 0; i < depth; ++i)
            deep += part;
        for (int i = 0; i < depth; ++i)
            deep += "</Caption>";
        // The file closes all 100000 Captions, so it is well formed apart from its depth.
        WriteFile("deep.xml", deep + "</Styles>\n");
        ExpectNyException([&] { gui->LoadStyles("deep.xml"); }, "The XML file 'deep.xml' is nested deeper than 256 levels",
                          L);
    }

    // Opening a FIFO for reading blocks until a writer appears. The loader instead reports the
    // ordinary open error and returns, and the FIFO is then removed.
    ASSERT_EQ(0, ::mkfifo("fifo.xml", 0600));
    ExpectNyException([&] { gui->LoadStyles("fifo.xml"); }, "Konnte Style Datei 'fifo.xml' nicht öffnen", L);
    ::unlink("fifo.xml");
}

// The largest sizes a style may give, in every piece of a select list's styles: the list's
// layout adds them up without overflow.
TEST_F(GuiStyleTest, TheLargestSizesLayOutASelectList) {
    // 65536 and -65536 are the extremes the rectangle reader accepts, as the BeyondAnyTexture
    // cases show. Every frame piece and the element fill get this value as both width and height.
    for (const std::string side : {"65536", "-65536"}) {
        SCOPED_TRACE(side);
        std::string pieces;
        for (const std::string& n : FrameRects)
            pieces += Sized(n, side, side);
        Load("<ElementStyle>" + Sized("Fill", side, side) + C() + "</ElementStyle><RectStyle>" + pieces + C() +
             "<Caption>" + C() + Font + Position + "</Caption></RectStyle>");
        const int s = std::stoi(side);
        // Only one ElementStyle and one RectStyle are loaded, so the zero style fields make the
        // list use those two for every style it looks up. The last two fields are 14 places and a
        // width of 490.
        const renderer::GuiSelectSetup setup = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 14, 490};
        renderer::GuiSelect* list = gui->CreateSelect(nullptr, 0, 0, &setup);
        list->AddItem(L"item");
        const int line = renderer::Font::GetFont("Arial12")->_LineHeight;
        // The width, less the frame's Left and Right and the up button's Fill width (each s), less
        // 1. For s = 65536 this is 490 - 196608 - 1 = -196119.
        EXPECT_EQ(490 - 3 * s - 1, list->_ElementWidth);
        // The frame's Top and Bottom plus 14 item steps, each of Top + Bottom + line + 1. For s =
        // 65536 the steps alone come to 14 * (131073 + line), about 1.8 million, well within int.
        EXPECT_EQ(2 * s + 14 * (2 * s + line + 1), list->_Height);
        // The down button sits above the frame's Bottom and its own Fill height, both equal to s.
        EXPECT_EQ(list->_Height - s - s, list->_DownButton->_Y);
        // The list was created with a null parent, so the test deletes it itself.
        delete list;
    }
}

// With a 256 by 256 atlas, each edge moves half a texel inward and v is flipped: left = (x + 0.5)
// / 256, right = (x + width - 0.5) / 256, top = 1 - (y + 0.5) / 256, bottom = 1 - (y + height -
// 0.5) / 256. For {0, 0, 16, 16} this gives 0.5 / 256 = 0.001953125 and 15.5 / 256 = 0.060546875.
TEST_F(GuiStyleTest, TextureCoordinatesAreTexelCentres) {
    LoadAtlas(256, 256);
    struct Case {
        StyleRect rect;
        float left, top, right, bottom;
    } cases[] = {
        {{0, 0, 16, 16}, 0.001953125f, 0.998046875f, 0.060546875f, 0.939453125f},
        {{10, 20, 1, 1}, 0.041015625f, 0.919921875f, 0.041015625f, 0.919921875f},
        {{5, 5, 0, 0}, 0.021484375f, 0.978515625f, 0.017578125f, 0.982421875f},
        // Far edges beyond the int range, as a style file may give them.
        {{2000000000, 2000000000, 2000000000, 2000000000}, 7812500.0f, -7812499.0f, 15625000.0f, -15624999.0f},
    };
    // With width 1, both edges land on the same centre, 10.5 / 256 = 0.041015625. With width 0,
    // the right edge at 4.5 / 256 falls left of the left edge at 5.5 / 256. In the last case x +
    // width is 4e9, beyond int, yet right is still (4e9 - 0.5) / 256 = 15625000.
    for (Case& c : cases) {
        gui->ComputeTexCoords(c.rect);
        EXPECT_FLOAT_EQ(c.left, c.rect.texLeft);
        EXPECT_FLOAT_EQ(c.top, c.rect.texTop);
        EXPECT_FLOAT_EQ(c.right, c.rect.texRight);
        EXPECT_FLOAT_EQ(c.bottom, c.rect.texBottom);
    }
}

// Indices count separately per kind, in file order. Any index outside a table gives null,
// including 0 on empty tables.
TEST_F(GuiStyleTest, NumbersCountPerKindAndGettersStopAtTheEnds) {
    // An empty Styles element loads without error and leaves every table empty.
    Load("");
    EXPECT_EQ(nullptr, gui->GetWindowStyle(0));
    EXPECT_EQ(nullptr, gui->GetButtonStyle(0));
    EXPECT_EQ(nullptr, gui->GetElementStyle(0));
    EXPECT_EQ(nullptr, gui->GetSliderStyle(0));
    EXPECT_EQ(nullptr, gui->GetRectStyle(0));

    // Rects(WindowRects) already contains a Fill at 0. The second Fill written after it is the one
    // kept.
    const std::string second = "<WindowStyle>" + Rects(WindowRects) +
                               "<Fill x=\"7\" y=\"8\" width=\"9\" height=\"10\"/><Caption>" + Position + C() + Font +
                               "</Caption></WindowStyle>";
    // The comment is skipped without error, and the button between the two windows does not shift
    // the window numbering.
    Load("<!-- skipped -->" + Window() + Button() + second);
    ASSERT_EQ(2u, gui->Styles().windows.size());
    ASSERT_EQ(1u, gui->Styles().buttons.size());
    EXPECT_EQ(0, gui->GetWindowStyle(0)->Fill.x);
    EXPECT_EQ(7, gui->GetWindowStyle(1)->Fill.x);  // a repeated child overwrites
    EXPECT_EQ(10, gui->GetWindowStyle(1)->Fill.height);
    EXPECT_EQ(&gui->Styles().buttons[0], gui->GetButtonStyle(0));
    // Both ends are checked: -1, and the count itself.
    EXPECT_EQ(nullptr, gui->GetWindowStyle(-1));
    EXPECT_EQ(nullptr, gui->GetWindowStyle(2));
    EXPECT_EQ(&gui->Styles().windows[1], gui->GetWindowStyle(1));
}

// Integers are read like atoi and floats like atof: "12px" gives 12, "abc" 0, " -3" -3, "+4" 4,
// "0.5e1" 5 and "1x" 1. The colour 255 is kept as 255, not scaled to 0..1.
TEST_F(GuiStyleTest, ValuesAreReadLikeAtoiAndAtofAndKeptAsWritten) {
    Load("<ElementStyle><Fill x=\"12px\" y=\"abc\" width=\" -3\" height=\"+4\"/>"
         "<Color r=\"255\" g=\"0.5e1\" b=\"abc\" a=\"1x\"/></ElementStyle>");
    const renderer::ElementStyle* e = gui->GetElementStyle(0);
    ASSERT_NE(nullptr, e);
    EXPECT_EQ(12, e->Fill.x);
    EXPECT_EQ(0, e->Fill.y);
    EXPECT_EQ(-3, e->Fill.width);
    EXPECT_EQ(4, e->Fill.height);
    EXPECT_EQ(255.0f, e->Color.x);
    EXPECT_EQ(5.0f, e->Color.y);
    EXPECT_EQ(0.0f, e->Color.z);
    EXPECT_EQ(1.0f, e->Color.w);
}

// Fields a style does not write keep the value of the previous style of the same kind. The first
// style of a kind starts from zero, and different kinds do not share values.
TEST_F(GuiStyleTest, OptionalFieldsStartZeroedAndCarryOverWithinAKind) {
    const std::string withBar = "<WindowStyle>" + Rects(WindowRects) +
                                "<Bar x=\"3\" y=\"4\" width=\"5\" height=\"6\"/><Caption><Position x=\"9\"/>" + C() +
                                Font + "</Caption></WindowStyle>";
    // Three windows and then a rect. The first caption's Position has no attributes, the second
    // window writes Bar and x = 9, the third writes neither, and the rect writes only y = 5.
    Load(Window({}, "<Position/>" + C() + Font) + withBar + Window({}, "<Position/>" + C() + Font) +
         Rect({}, C() + Font + "<Position y=\"5\"/>"));
    ASSERT_EQ(3u, gui->Styles().windows.size());
    // The first of its kind: nothing carried, all zero.
    EXPECT_EQ(0, gui->Styles().windows[0].Bar.width);
    EXPECT_EQ(0.0f, gui->Styles().windows[0].Bar.texLeft);
    EXPECT_EQ(0, gui->Styles().windows[0].CaptionX);
    EXPECT_EQ(5, gui->Styles().windows[1].Bar.width);
    EXPECT_EQ(9, gui->Styles().windows[1].CaptionX);
    EXPECT_EQ(0, gui->Styles().windows[1].CaptionY);  // no "y" anywhere yet
    // The third window wrote neither Bar nor the caption position: they carry over.
    EXPECT_EQ(5, gui->Styles().windows[2].Bar.width);
    EXPECT_EQ(9, gui->Styles().windows[2].CaptionX);
    ASSERT_EQ(1u, gui->Styles().rects.size());
    // CaptionX is 0 even though the windows set 9, because carrying over stays within the
    // RectStyle kind.
    EXPECT_EQ(0, gui->Styles().rects[0].CaptionX);
    EXPECT_EQ(5, gui->Styles().rects[0].CaptionY);
    EXPECT_EQ(renderer::Font::GetFont("Arial12")->_Id, gui->Styles().rects[0].CaptionFont);
}

// A Font element adds a font only under a new name. Fonts made this way belong to the Gui and are
// removed when it is destroyed.
TEST_F(GuiStyleTest, FontElementsMakeNewFontsOnly) {
    const size_t before = renderer::Font::_Fonts.size();
    // Arial12 already exists, so its missing file and size 40 raise no error and change nothing.
    Load("<Font name=\"Arial12\" file=\"missing.ttf\" size=\"40\"/>");  // exists: no effect
    EXPECT_EQ(before, renderer::Font::_Fonts.size());
    EXPECT_EQ(12, renderer::Font::GetFont("Arial12")->_Size);

    // Attributes may come in any order, and the font is defined before the button whose caption
    // uses it.
    Load("<Font size=\"16\" file=\"arial.ttf\" name=\"Big\"/>" + Button({}, C() + "<Font name=\"Big\"/>"));
    ASSERT_TRUE(renderer::Font::Exists("Big"));
    renderer::Font* big = renderer::Font::GetFont("Big");
    EXPECT_EQ(16, big->_Size);
    // The file name is read relative to "gfx/".
    EXPECT_EQ("gfx/arial.ttf", big->_File);
    EXPECT_EQ(big->_Id, gui->Styles().buttons[0].CaptionFont);

    // A face that cannot be loaded leaves no font behind.
    ExpectNyException([&] { Load("<Font name=\"Gone\" file=\"gone.ttf\" size=\"10\"/>"); },
                      "Konnte Font 'Gone' aus 'gfx/gone.ttf' nicht laden!", "renderer::Font::Load");
    EXPECT_FALSE(renderer::Font::Exists("Gone"));

    // The style file's fonts go with the Gui.
    gui.reset();
    // Arial12 remains because the style file did not create it.
    EXPECT_FALSE(renderer::Font::Exists("Big"));
    EXPECT_TRUE(renderer::Font::Exists("Arial12"));
}

// A font size far beyond the glyph texture is refused quickly and cheaply, with the font
// texture's own text; a large size that fits loads.
TEST_F(GuiStyleTest, AFontTooLargeForItsTextureIsRefusedCheaply) {
    // Memory growth is measured from here, so the size-5000 refusal must stay below the 64 MiB
    // bound checked after it.
    test::PeakMemory peak;
    ExpectNyException([&] { Load("<Font name=\"Huge\" file=\"arial.ttf\" size=\"5000\"/>"); },
                      "Font texture is to large", "renderer::Font::BuildTexture");
    EXPECT_LT(peak.GrowthBytes(), uint64_t(64) << 20);
    EXPECT_FALSE(renderer::Font::Exists("Huge"));

    // Size 64 still fits its texture, so the same face and path load normally.
    Load("<Font name=\"Large\" file=\"arial.ttf\" size=\"64\"/>");
    ASSERT_TRUE(renderer::Font::Exists("Large"));
    EXPECT_EQ(64, renderer::Font::GetFont("Large")->_Size);
}

// Each vertex is eight floats: x, y, the four colour components, then u and v. The vertices come
// in the order left-top, left-bottom, right-bottom, right-top.
TEST_F(GuiStyleTest, AStyleQuadIsFourVerticesInOrder) {
    LoadAtlas(256, 256);
    StyleRect r{0, 0, 16, 16};
    gui->ComputeTexCoords(r);
    r.x = 100;
    r.y = 50;
    r.width = 20;
    r.height = 10;
    // Cleared so that the buffer holds only this quad's 32 floats.
    gui->GetDrawResources().elementBuffer->ClearData();
    // The open batch counts quads, and one call must add exactly one.
    const int quads = gui->Queued().open._QuadCount;
    gui->AddStyleQuad(r, Vec4(0.25f, 0.5f, 0.75f, 1.0f));
    EXPECT_EQ(quads + 1, gui->Queued().open._QuadCount);
    // The texture coordinates of the {0, 0, 16, 16} rectangle, computed before the rectangle is
    // moved. The quad keeps them while it is drawn at x 100..120 and y 50..60.
    const float a = 0.001953125f, t = 0.998046875f, b = 0.060546875f, m = 0.939453125f;
    const std::vector<float> expected = {100, 50, .25f, .5f, .75f, 1, a, t, 100, 60, .25f, .5f, .75f, 1, a, m,
                                         120, 60, .25f, .5f, .75f, 1, b, m, 120, 50, .25f, .5f, .75f, 1, b, t};
    EXPECT_EQ(expected, gui->GetDrawResources().elementBuffer->_Data);
}

// A quad whose far edges lie beyond the int range keeps them there: it does not wrap round
// to the other side of the window.
TEST_F(GuiStyleTest, AStyleQuadFarOutKeepsItsFarEdgesFarOut) {
    // The expected right and bottom are x + width and y + height computed beyond int. For example,
    // 2147483647 + 2147483647 gives 4294967294 and -2147483648 - 2147483648 gives -4294967296,
    // rather than wrapped values.
    struct Case {
        StyleRect rect;
        float left, top, right, bottom;
    } cases[] = {
        {{2147483600, 10, 100, 20}, 2147483600.0f, 10, 2147483700.0f, 30},
        {{10, 2147483647, 20, 2147483647}, 10, 2147483647.0f, 30, 4294967294.0f},
        {{-2147483648, -2147483648, -2147483648, -1}, -2147483648.0f, -2147483648.0f, -4294967296.0f,
         -2147483649.0f},
    };
    for (const Case& c : cases) {
        gui->GetDrawResources().elementBuffer->ClearData();
        gui->AddStyleQuad(c.rect, Vec4(1, 1, 1, 1));
        const std::vector<float>& d = gui->GetDrawResources().elementBuffer->_Data;
        // Four vertices of eight floats each.
        ASSERT_EQ(32u, d.size());
        // Vertices in the order left-top, left-bottom, right-bottom, right-top.
        EXPECT_EQ(c.left, d[0]);
        EXPECT_EQ(c.top, d[1]);
        EXPECT_EQ(c.bottom, d[9]);
        EXPECT_EQ(c.right, d[16]);
        EXPECT_EQ(c.top, d[25]);
    }
}

// Every rectangle of every shipped style must have a positive size and lie wholly inside the
// shipped atlas. Window captions must also use Arial12.
TEST_F(GuiStyleTest, TheShippedStyleFileFitsTheShippedAtlas) {
    // Loaded by "GuiInit" in SetUp from gfx/GuiStyles.xml and gfx/GuiElements.tga.
    EXPECT_GE(gui->Styles().windows.size(), 1u);
    EXPECT_GE(gui->Styles().buttons.size(), 2u);
    EXPECT_GE(gui->Styles().elements.size(), 7u);
    EXPECT_GE(gui->Styles().sliders.size(), 1u);
    EXPECT_GE(gui->Styles().rects.size(), 4u);
    const int w = gui->GetDrawResources().atlas->_Image._Width, h = gui->GetDrawResources().atlas->_Image._Height;
    ASSERT_GT(w, 0);
    auto inside = [&](const StyleRect& r, const char* pWhat) {
        SCOPED_TRACE(pWhat);
        EXPECT_GT(r.width, 0);
        EXPECT_GT(r.height, 0);
        EXPECT_GE(r.x, 0);
        EXPECT_GE(r.y, 0);
        EXPECT_LE(r.x + r.width, w);
        EXPECT_LE(r.y + r.height, h);
    };
    const int arial = renderer::Font::GetFont("Arial12")->_Id;
    for (const auto& s : gui->Styles().windows) {
        for (const StyleRect* r : {&s.LeftTop, &s.LeftBottom, &s.RightTop, &s.RightBottom, &s.LeftCenter,
                                   &s.RightCenter, &s.Left, &s.Right, &s.Top, &s.Bottom, &s.Fill, &s.Bar})
            inside(*r, "window");
        // The texture debugger's buttons sit at child y 365 in a window 400 high.
        EXPECT_LE(s.Top.height + s.Bar.height, 20);
        EXPECT_EQ(arial, s.CaptionFont);
    }
    for (const auto& s : gui->Styles().buttons)
        for (const StyleRect* r : {&s.LeftTop, &s.LeftBottom, &s.RightTop, &s.RightBottom, &s.Left, &s.Right, &s.Top,
                                   &s.Bottom, &s.Fill})
            inside(*r, "button");
    for (const auto& s : gui->Styles().rects)
        for (const StyleRect* r : {&s.LeftTop, &s.LeftBottom, &s.RightTop, &s.RightBottom, &s.Left, &s.Right, &s.Top,
                                   &s.Bottom, &s.Fill})
            inside(*r, "rect");
    for (const auto& s : gui->Styles().elements)
        inside(s.Fill, "element");
    for (const auto& s : gui->Styles().sliders)
        for (const StyleRect* r : {&s.Top, &s.Center, &s.Bottom})
            inside(*r, "slider");
}

// A second GuiInit reloads the styles to the same table sizes rather than appending to them, and
// it makes a new element buffer.
TEST_F(GuiStyleTest, ASecondGuiInitReplacesWhatTheFirstMade) {
    const size_t windows = gui->Styles().windows.size(), buttons = gui->Styles().buttons.size();
    renderer::VertexBuffer* oldBuffer = gui->GetDrawResources().elementBuffer;
    auto* init = new msgr::MsgGuiInit;
    init->_RenderSlice = 3;
    Send("GuiInit", init);
    EXPECT_EQ(windows, gui->Styles().windows.size());
    EXPECT_EQ(buttons, gui->Styles().buttons.size());
    EXPECT_NE(nullptr, gui->GetDrawResources().elementBuffer);
    // An id of -1 marks the old buffer as released.
    EXPECT_EQ(-1, oldBuffer->_Id);  // given back; destroyed after the next frame
    // The frame lets the deferred destruction of the old buffer run.
    Frame();
}

}  // namespace
