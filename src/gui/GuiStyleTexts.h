/*
 * Fixed texts and limits used by the style reader: the location names passed with each exception,
 * message pieces that Say, FailMissing and the rectangle and colour loaders join around a tag,
 * attribute or path, and the file size limit. Named pieces combine as before + name + after, with
 * path + "'" only when withPath is set. The Missing tables drive ReadStyle's required-children
 * check, and their order decides which absent child is reported when several are missing. Each
 * style kind picks its own variants of these texts, so texts for the same fault differ between
 * kinds.
 */
#pragma once
// Fixed texts of the style reader, byte for byte (typos and odd spacing included: users see
// them). A message that names something is  before + name + after , followed by
// path + "'" where the text names the style file.
#include <cstdint>

namespace renderer {
namespace GuiStyleTexts {

// Say joins these pieces around the offending name.
struct Named {
    const char* before;
    const char* after;
    bool withPath;  // path + "'" follows
};

// A required child of a style element or of a Caption: text + path + "'".
struct Missing {
    // child is compared with the tag names seen; text goes to FailMissing.
    const char* child;
    const char* text;
};

// These go as the second argument of NyException and name the method that raised it.
constexpr const char* WhereLoadStyles = "renderer::Gui::LoadStyles";
constexpr const char* WhereXmlLoadRect = "renderer::Gui::XmlLoadRect";
constexpr const char* WhereXmlLoadColor = "renderer::Gui::XmlLoadColor";
constexpr const char* WhereComputeTexCoords = "renderer::Gui::ComputeTexCoords";

// Files and document.
constexpr uint64_t MaxStyleFileBytes = uint64_t(16) << 20;
// Joined with the path and CouldNotOpenB in ReadStyleFile.
constexpr const char* CouldNotOpenA = "Konnte Style Datei '";  // + path +
constexpr const char* CouldNotOpenB = "' nicht öffnen";
// Raised when no element follows the file's first node.
constexpr const char* NoStylesTag = "Ungültige Style Datei\n Styles-Tag nicht am Begin der Datei gefunden";
// withPath is false, so the message ends with the tag name.
constexpr Named WrongTag{"Falscher Tag am Begin der Datei gefunden '", "'", false};
// Used for any child of Styles that is neither a style kind nor Font.
constexpr Named UnknownInStyles{"Unbekanntes Element '", "' innerhalb des Styles-Tag Datei '", true};
// Thrown by ComputeTexCoords when it runs before an atlas is loaded.
constexpr const char* NoAtlas = "Fehler: Noch keine GUI Textur geladen";

// Missing children of the style elements, in the order in which they are tested.
constexpr Missing WindowMissing[] = {
    {"LeftTop", "LeftTop-Element in einem WindowStyle-Tag ist nicht vorhanden! Datei '"},
    {"LeftBottom", "LeftBottom-Element in einem WindowStyle-Tag ist nicht vorhanden! Datei '"},
    {"LeftCenter", "LeftCenter-Element in einem WindowStyle-Tag ist nicht vorhanden! Datei '"},
    {"RightTop", "RightTop-Element in einem WindowStyle-Tag ist nicht vorhanden! Datei '"},
    {"RightBottom", "RightBottom-Element in einem WindowStyle-Tag ist nicht vorhanden! Datei '"},
    {"RightCenter", "RightCenter-Element in einem WindowStyle-Tag ist nicht vorhanden! Datei '"},
    {"Right", "Right-Element in einem WindowStyle-Tag ist nicht vorhanden! Datei '"},
    {"Left", "Left-Element in einem WindowStyle-Tag ist nicht vorhanden! Datei '"},
    {"Top", "Top-Element in einem WindowStyle-Tag ist nicht vorhanden! Datei '"},
    {"Bottom", "Bottom-Element in einem WindowStyle-Tag ist nicht vorhanden! Datei '"},
    {"Fill", "Fill-Element in einem WindowStyle-Tag ist nicht vorhanden! Datei '"},
    {"Caption", "Caption-Element in einem WIndowStyle-Tag ist nicht vorhanden! Datei '"},
};
// Buttons require Color as well; Caption is checked last.
constexpr Missing ButtonMissing[] = {
    {"LeftTop", "LeftTop-Element in einem ButtonStyle-Tag ist nicht vorhanden! Datei '"},
    {"LeftBottom", "LeftBottom-Element in einem ButtonStyle-Tag ist nicht vorhanden! Datei '"},
    {"RightTop", "RightTop-Element in einem ButtonStyle-Tag ist nicht vorhanden! Datei '"},
    {"RightBottom", "RightBottom-Element in einem ButtonStyle-Tag ist nicht vorhanden! Datei '"},
    {"Right", "Right-Element in einem ButtonStyle-Tag ist nicht vorhanden! Datei '"},
    {"Left", "Left-Element in einem ButtonStyle-Tag ist nicht vorhanden! Datei '"},
    {"Top", "Top-Element in einem ButtonStyle-Tag ist nicht vorhanden! Datei '"},
    {"Bottom", "Bottom-Element in einem ButtonStyle-Tag ist nicht vorhanden! Datei '"},
    {"Fill", "Fill-Element in einem ButtonStyle-Tag ist nicht vorhanden! Datei '"},
    {"Color", "Color-Element in einem ButtonStyle-Tag ist nicht vorhanden! Datei '"},
    {"Caption", "Caption-Element in einem ButtonStyle-Tag ist nicht vorhanden! Datei '"},
};
// Same children and order as the button table, with rect-style texts.
constexpr Missing RectMissing[] = {
    {"LeftTop", "LeftTop-Element in einem RectStyle-Tag ist nicht vorhanden! Datei '"},
    {"LeftBottom", "LeftBottom-Element in einem RectStyle-Tag ist nicht vorhanden! Datei '"},
    {"RightTop", "RightTop-Element in einem RectStyle-Tag ist nicht vorhanden! Datei '"},
    {"RightBottom", "RightBottom-Element in einem RectStyle-Tag ist nicht vorhanden! Datei '"},
    {"Right", "Right-Element in einem RectStyle-Tag ist nicht vorhanden! Datei '"},
    {"Left", "Left-Element in einem RectStyle-Tag ist nicht vorhanden! Datei '"},
    {"Top", "Top-Element in einem RectStyle-Tag ist nicht vorhanden! Datei '"},
    {"Bottom", "Bottom-Element in einem RectStyle-Tag ist nicht vorhanden! Datei '"},
    {"Fill", "Fill-Element in einem RectStyle-Tag ist nicht vorhanden! Datei '"},
    {"Color", "Color-Element in einem RectStyle-Tag ist nicht vorhanden! Datei '"},
    {"Caption", "Caption-Element in einem RectStyle-Tag ist nicht vorhanden! Datei '"},
};
// Color is checked before Fill.
constexpr Missing ElementMissing[] = {
    {"Color", "Color Element innerhalb eines ElementStyle-Tags nicht vorhanden! Datei '"},
    {"Fill", "Fill Element innerhalb eines ElementStyle-Tags nicht vorhanden! Datei"},
};
// The three rectangles come first, then Color and Caption.
constexpr Missing SliderMissing[] = {
    {"Top", "Top Element innerhalb eines SliderStyle-Tags nicht vorhanden! Datei '"},
    {"Center", "Center Element innerhalb eines SliderStyle-Tags nicht vorhanden! Datei '"},
    {"Bottom", "Bottom Element innerhalb eines SliderStyle-Tags nicht vorhanden! Datei '"},
    {"Color", "Color Element innerhalb eines SliderStyle-Tags nicht vorhanden! Datei '"},
    {"Caption", "Caption Element innerhalb eines SliderStyle-Tags nicht vorhanden! Datei '"},
};

// Missing children of a Caption.
constexpr const char* CaptionNoPosition = "Position-Element in einem Caption-Tag nicht vorhanden! Datei '";
// Used by every kind whose caption order contains C.
constexpr const char* CaptionNoColor = "Color-Element in einem Caption-Tag nicht vorhanden! Datei '";
// Used by the window, button and rect kinds; the element kind also carries it, but its Caption is
// never read.
constexpr const char* CaptionNoFont = "Font-Element in einem Caption-Tag nicht vorhanden! Datei '";
// The slider kind's own text, passed through its captionNoFont.
constexpr const char* SliderCaptionNoFont = "Font-Element in einem Caption-Tag nicht vorhanden!";

// Children that do not belong to their parent.
constexpr Named WindowUnknown{"Unbekanntes Element '", "' in einem WindowStyle-Tag\nDatei'", true};
// Each style kind has its own unknown-child text; all of these append the path.
constexpr Named ButtonUnknown{"Unbekanntes Element '", "' in einem ButtonStyle-Tag\nDatei '", true};
constexpr Named RectUnknown{"Unbekanntes Element '", "' in einem RectStyle-Tag\nDatei '", true};
// The element kind uses it for both unknown children and unknown Caption children.
constexpr Named ElementUnknown{"Unbekanntes Element '", "' innerhalb eines ElementStyle-Elements\nDatei '", true};
constexpr Named SliderUnknown{"Unbekanntes Element '", "' innerhalb eines SliderStyle-Tags\nDatei '", true};
// Windows' unknown Caption children are reported without the path.
constexpr Named WindowCaptionUnknown{"Unbekanntes Element '", "' innerhalb eines Caption-Tags", false};
// Shared by the button and rect kinds.
constexpr Named CaptionUnknown{"Unbekanntes Element '", "' innerhalb eines Caption-Tags\nDatei '", true};
// The slider kind's text for unknown Caption children.
constexpr Named SliderCaptionUnknown{"Unbekanntes Element '", "' innerhalb eines Caption-Tags\n Datei '", true};

// Attributes that are not allowed.
constexpr Named WindowFontAttribute{"Unbekanntes Attribut '", "' innerhalb eines Font-Tags", false};
// Buttons report a bad Font attribute with the path.
constexpr Named ButtonFontAttribute{"Unbekanntes Attribut '", "' innerhalb eines Font-Tags\n Datei '", true};
// Shared by the slider and rect kinds.
constexpr Named FontAttribute{"Unbekanntes Attribut '", "' innerhalb eines Font-Tags\nDatei '", true};
// Windows report a bad Position attribute without the path.
constexpr Named WindowPositionAttribute{"Unbekanntes Attribut '", "' innerhalb eines Position-Tags", false};
// Rect styles report a bad Position attribute with the path.
constexpr Named RectPositionAttribute{"Unbekanntes Attribut '", "' innerhalb eines Position-Tags\nDatei '", true};

// Font elements.
constexpr Named FontElementAttribute{"Unbekanntes Attribut '", "' innerhalb eines Font-Tags", false};
// The three Font attribute texts are raised in the order name, file, size.
constexpr const char* FontNoName = "name-Attribut innerhalb eines Font-Tags nicht vorhanden! Datei '";
constexpr const char* FontNoFile = "file-Attribut innerhalb eines Font-Tags nicht vorhanden! Datei '";
constexpr const char* FontNoSize = "size-Attribut innerhalb eines Font-Tags nicht vorhanden! '";
// Prefixed to every font file name.
constexpr const char* FontFolder = "gfx/";

// Rectangles: before + tag + after.
constexpr const char* RectNotElementA = "Node '";  // + value +
// RectNotElementA also opens the colour loader's message, which ends with ColorNotElementB.
constexpr const char* RectNotElementB = "' ist kein gültiges Element für die Rechteckeinlesung";
// Raised when an attribute is not x, y, width or height.
constexpr const char* RectAttributeA = "Unbekanntes Attribut '";  // + name +
constexpr const char* RectAttributeB = "' innerhalb eines ";       // + tag +
constexpr const char* RectAttributeC = "-Tags";
// Starts after the attribute name.
constexpr const char* RectMissingB = "-Attribut innerhalb eines ";  // "x" + B + tag + C
constexpr const char* RectMissingC = "-Tags nicht gefunden!";
// "width" + RectMissingB + tag + RectTooLargeC + range + ": " + value
constexpr const char* RectTooLargeC = "-Tags ist zu groß für jede Textur, erlaubt sind ";

// Colours.
constexpr const char* ColorNotElementB = "' ist kein gültiges Element für die Farbeinlesung";
// Follows RectAttributeA and the attribute name in the colour loader.
constexpr const char* ColorAttributeB = "' in einem ";  // "Unbekanntes Attribut '" + name + B + tag + C
constexpr const char* ColorAttributeC = "-Element";
// Indexed by channel: r, g, b, a.
constexpr const char* ColorMissing[4] = {
    "Rot (r) Attribut für Farbeinlesung ein einem ",
    "Grün (g) Attribut für Farbeinlesung ein einem ",
    "Blau (b) Attribut für Farbeinlesung ein einem ",
    "Alpha (a) Attribut für Farbeinlesung ein einem ",
};
// Follows the tag name in the colour loader's missing-channel message.
constexpr const char* ColorMissingC = "-Tag ist nicht vorhanden!";

}  // namespace GuiStyleTexts
}  // namespace renderer
