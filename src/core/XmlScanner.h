#pragma once
// A flat pass over an XML text that takes the same steps as TinyXML's parser without building
// anything, to learn before the parser runs how deep it will descend (one stack frame pair per
// element level) and how many attributes it will gather on one element (each new one is
// compared with all earlier ones). Used by XmlFile.h; see MeasureXml there.
//
// The pass follows the parser's own rules wherever they decide where a node ends: a text ends
// at the first '<' met on a character boundary, and in UTF-8 mode a lead byte takes the next
// bytes with it, whatever they are; character references such as "&#x...x;" run to the first
// ';'; "<?xml" (any case) is a declaration that ends at a '>' outside the quoted values of
// its version, encoding and standalone attributes, while any other "<?" and "<!" end at the
// first '>'; an element starts with '<' and a letter, '_' or any byte from 0x7F up. Where the
// parser would give up, the pass may read on: counting too much there costs nothing, as the
// parser never gets that far.
#include <cstddef>
#include <string>

namespace sys {

// The deepest element nesting of a text and the most attributes on one of its elements.
struct XmlExtent {
    int depth = 0;
    int attributes = 0;
};

class XmlScanner {
public:
    // pText up to its first NUL byte is read; the parser is taken to see NUL bytes after it.
    // pDeclaredUtf8: what the first declaration at the top switches the parser to when no byte
    // order mark has settled the encoding: UTF-8, or a single-byte encoding.
    XmlScanner(const std::string& pText, bool pDeclaredUtf8);

    // Reads the text, stopping once the depth passes pDepthAbove or an element's attributes
    // pass pAttributesAbove. MetDeclaration tells afterwards whether the encoding mattered.
    XmlExtent Run(int pDepthAbove, int pAttributesAbove);
    bool MetDeclaration() const { return _MetDeclaration; }

private:
    static constexpr size_t Stop = std::string::npos;  // the parser gives up or the text ends

    unsigned char At(size_t pAt) const { return pAt < _Size ? static_cast<unsigned char>(_Text[pAt]) : 0; }
    bool Starts(size_t pAt, const char* pWith) const;
    bool StartsNoCase(size_t pAt, const char* pWith) const;
    size_t Find(size_t pFrom, const char* pWhat) const;
    size_t SkipWhiteSpace(size_t pAt) const;

    size_t TextStep(size_t pAt) const;
    size_t Reference(size_t pAt) const;
    size_t TextEnd(size_t pAt) const;
    size_t QuotedEnd(size_t pAt, unsigned char pQuote) const;

    size_t Node(size_t pAt);
    size_t StartTag(size_t pAt);
    size_t Declaration(size_t pAt) const;
    size_t DeclarationAttribute(size_t pAt) const;

    const std::string& _Text;
    size_t _Size;
    bool _DeclaredUtf8;
    bool _Utf8;
    bool _Settled;  // a byte order mark or a first declaration decided the encoding
    bool _MetDeclaration;
    int _Depth;
    XmlExtent _Most;
};

}  // namespace sys
