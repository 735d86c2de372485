#include "core/XmlFile.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "core/NyException.h"
#include "core/RegularFile.h"

namespace sys {

XmlExtent MeasureXml(const std::string& pText, int pDepthAbove, int pAttributesAbove) {
    // Until a byte order mark or the first declaration at the top says otherwise, the parser
    // reads bytes one by one; the declaration's encoding value decides how it reads the rest.
    // Rather than reading that value as the parser does, both ways are counted.
    XmlScanner utf8(pText, true);
    XmlExtent most = utf8.Run(pDepthAbove, pAttributesAbove);
    if (utf8.MetDeclaration()) {
        XmlScanner singleByte(pText, false);
        const XmlExtent other = singleByte.Run(pDepthAbove, pAttributesAbove);
        most.depth = std::max(most.depth, other.depth);
        most.attributes = std::max(most.attributes, other.attributes);
    }
    return most;
}

int XmlNestingDepth(const std::string& pText, int pStopAbove) { return MeasureXml(pText, pStopAbove, INT_MAX).depth; }

std::string ReadXmlFile(const std::string& pPath, uint64_t pMaxBytes, const std::string& pWhere,
                        const std::string& pCannotOpenText) {
    std::string text = ReadRegularFile(pPath, pMaxBytes, pWhere, pCannotOpenText);
    text.resize(std::strlen(text.c_str()));
    std::string out;
    out.reserve(text.size() + 3);
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            out += '\n';
            if (i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            out += text[i];
        }
    }
    // Measured as the parser gets it: a removed "\r" shifts the UTF-8 characters after it.
    const XmlExtent extent = MeasureXml(out);
    const std::string file = "The XML file '" + PrintablePath(pPath) + "'";
    if (extent.depth > MaxXmlDepth)
        throw NyException(file + " is nested deeper than " + std::to_string(MaxXmlDepth) + " levels", pWhere);
    if (extent.attributes > MaxXmlAttributes)
        throw NyException(file + " has an element with more than " + std::to_string(MaxXmlAttributes) + " attributes",
                          pWhere);
    out.append(3, '\0');
    return out;
}

}  // namespace sys
