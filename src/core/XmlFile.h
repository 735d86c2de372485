#pragma once
// Reading XML files before a parser sees them. The parser (TinyXML) descends recursively,
// one stack frame per nesting level, so a file nested tens of thousands deep would overflow
// the stack; and it compares each new attribute of an element with all earlier ones, so an
// element with a hundred thousand attributes would take minutes. Such files are refused by a
// flat scan before they are parsed.
//
//   std::string text = sys::ReadXmlFile(path, 16 << 20, where, "Couldn't open '" + path + "'");
//   TiXmlDocument document(path);
//   document.Parse(text.c_str());
#include <cstdint>
#include <string>

#include "core/XmlScanner.h"

namespace sys {

// No real file of the engine nests anywhere near this deep.
constexpr int MaxXmlDepth = 256;
// The engine's files give an element at most four attributes ("x", "y", "width", "height" of a
// style rectangle). At this bound the parser's comparisons cost at most half again as much as
// reading the largest file they are allowed to be.
constexpr int MaxXmlAttributes = 256;

// How deep TinyXML will nest the elements of a text and how many attributes it will gather on
// one element; the scan stops at the first element that takes either past its bound. Both
// are upper bounds, whatever the bytes: everything that the parser could
// take for an element counts (including the elements of a file it would refuse later), and
// nothing is skipped that the parser reads (comments, CDATA sections, declarations, other
// "<!" and "<?" nodes, quoted values and references end where the parser ends them). An
// element that is never closed counts as open to the end. The text is taken as the parser
// sees it in ReadXmlFile's result: up to its first NUL byte.
XmlExtent MeasureXml(const std::string& pText, int pDepthAbove = MaxXmlDepth,
                     int pAttributesAbove = MaxXmlAttributes);
// The depth alone.
int XmlNestingDepth(const std::string& pText, int pStopAbove = MaxXmlDepth);

// Reads a regular file of at most pMaxBytes (see RegularFile.h), cuts it at its first NUL
// byte (where the parser's text ends), turns "\r\n" and lone "\r" into "\n" as a parser reading
// the file itself would, and refuses it when nested deeper than MaxXmlDepth or with an element
// of more than MaxXmlAttributes attributes. Three NUL bytes follow the text inside the string:
// in UTF-8 text the parser steps over as many bytes as a character's first byte claims, and a
// file that ends inside a character would otherwise have it read past the end. Hand the parser
// c_str().
std::string ReadXmlFile(const std::string& pPath, uint64_t pMaxBytes, const std::string& pWhere,
                        const std::string& pCannotOpenText);

}  // namespace sys
