#pragma once
// What TinyXML builds from a text: the deepest chain of elements that have children (each of
// them entered the parser's recursion) and the most attributes on one element. The yardstick
// for the engine's XML pre-scan (sys::MeasureXml), which must never count less.
//
//   const sys::XmlExtent built = test::BuiltExtent("<a><b/></a>", false);   // depth 1
#include <tinyxml.h>

#include <algorithm>
#include <string>

#include "core/XmlFile.h"

namespace test {

inline void WalkExtent(const TiXmlNode* pNode, int pDepth, sys::XmlExtent* pMost) {
    if (const TiXmlElement* element = pNode->ToElement()) {
        if (pNode->FirstChild())
            pMost->depth = std::max(pMost->depth, ++pDepth);
        int attributes = 0;
        for (const TiXmlAttribute* a = element->FirstAttribute(); a; a = a->Next())
            ++attributes;
        pMost->attributes = std::max(pMost->attributes, attributes);
    }
    for (const TiXmlNode* child = pNode->FirstChild(); child; child = child->NextSibling())
        WalkExtent(child, pDepth, pMost);
}

// The extent of pText parsed as the engine's reader hands it over (three NUL bytes after it),
// with white-space condensing on or off (the engine's loaders turn it off); condensing is on
// again afterwards, TinyXML's default.
inline sys::XmlExtent BuiltExtent(const std::string& pText, bool pCondense) {
    TiXmlBase::SetCondenseWhiteSpace(pCondense);
    TiXmlDocument document;
    document.Parse((pText + std::string(3, '\0')).c_str());
    TiXmlBase::SetCondenseWhiteSpace(true);
    sys::XmlExtent built;
    WalkExtent(&document, 0, &built);
    return built;
}

}  // namespace test
