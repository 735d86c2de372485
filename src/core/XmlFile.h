#pragma once
// Reading XML files before a parser sees them. The parser (TinyXML) descends recursively,
// one stack frame per nesting level, so a file nested tens of thousands deep would overflow
// the stack: such a file is refused by a flat scan before it is parsed.
//
//   std::string text = sys::ReadXmlFile(path, 16 << 20, where, "Couldn't open '" + path + "'");
//   TiXmlDocument document(path);
//   document.Parse(text.c_str());
#include <cstdint>
#include <string>

namespace sys {

// No real file of the engine nests anywhere near this deep.
constexpr int MaxXmlDepth = 256;

// The deepest element nesting of an XML text, counting no further than pStopAbove + 1.
// Comments, CDATA sections, processing instructions, declarations and quoted attribute
// values are skipped; an element that is never closed counts as open to the end.
int XmlNestingDepth(const std::string& pText, int pStopAbove = MaxXmlDepth);

// Reads a regular file of at most pMaxBytes (see RegularFile.h), refuses it when nested
// deeper than MaxXmlDepth, and turns "\r\n" and lone "\r" into "\n" as a parser reading the
// file itself would.
std::string ReadXmlFile(const std::string& pPath, uint64_t pMaxBytes, const std::string& pWhere,
                        const std::string& pCannotOpenText);

}  // namespace sys
