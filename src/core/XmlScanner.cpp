#include "core/XmlScanner.h"

#include <cctype>
#include <cstring>

namespace sys {

namespace {

// The parser's character classes, asked of the C library with the values the parser passes.
bool IsWhiteSpace(unsigned char pChar) { return std::isspace(pChar) || pChar == '\n' || pChar == '\r'; }
bool IsAlpha(unsigned char pChar) { return pChar >= 127 || std::isalpha(pChar); }
bool IsAlphaNum(unsigned char pChar) { return pChar >= 127 || std::isalnum(pChar); }
bool StartsName(unsigned char pChar) { return IsAlpha(pChar) || pChar == '_'; }
bool InName(unsigned char pChar) {
    return IsAlphaNum(pChar) || pChar == '_' || pChar == '-' || pChar == '.' || pChar == ':';
}
// Case folding for "<?xml" and the declaration's attribute names: the parser folds the value of
// a plain (signed) char, which the C library accepts from -128 up.
int Lower(unsigned char pChar) { return std::tolower(static_cast<char>(pChar)); }
bool IsHexDigit(unsigned char pChar) {
    return (pChar >= '0' && pChar <= '9') || (pChar >= 'a' && pChar <= 'f') || (pChar >= 'A' && pChar <= 'F');
}
bool IsQuote(unsigned char pChar) { return pChar == '"' || pChar == '\''; }

// Bytes of a UTF-8 character by its first byte, as the parser's table gives them: invalid
// first bytes count as one.
size_t Utf8Length(unsigned char pLead) {
    if (pLead < 0xC2 || pLead >= 0xF5)
        return 1;
    return pLead < 0xE0 ? 2 : pLead < 0xF0 ? 3 : 4;
}

const char* const Entities[] = {"&amp;", "&lt;", "&gt;", "&quot;", "&apos;"};

}  // namespace

XmlScanner::XmlScanner(const std::string& pText, bool pDeclaredUtf8)
    : _Text(pText), _Size(std::strlen(pText.c_str())), _DeclaredUtf8(pDeclaredUtf8), _Utf8(false),
      _Settled(false), _MetDeclaration(false), _Depth(0) {}

bool XmlScanner::Starts(size_t pAt, const char* pWith) const {
    for (size_t k = 0; pWith[k]; ++k)
        if (At(pAt + k) != static_cast<unsigned char>(pWith[k]))
            return false;
    return true;
}

bool XmlScanner::StartsNoCase(size_t pAt, const char* pWith) const {
    for (size_t k = 0; pWith[k]; ++k)
        if (!At(pAt + k) || Lower(At(pAt + k)) != Lower(static_cast<unsigned char>(pWith[k])))
            return false;
    return true;
}

// Where pWhat first stands from pFrom on, before the text's end.
size_t XmlScanner::Find(size_t pFrom, const char* pWhat) const {
    const size_t at = _Text.find(pWhat, pFrom);
    return at == std::string::npos || at + std::strlen(pWhat) > _Size ? Stop : at;
}

// White space, and in UTF-8 mode the three byte order marks that the parser skips as well.
size_t XmlScanner::SkipWhiteSpace(size_t pAt) const {
    if (pAt == Stop)
        return Stop;
    for (;;) {
        if (_Utf8 && At(pAt) == 0xEF &&
            ((At(pAt + 1) == 0xBB && At(pAt + 2) == 0xBF) || (At(pAt + 1) == 0xBF && (At(pAt + 2) & 0xFE) == 0xBE)))
            pAt += 3;
        else if (IsWhiteSpace(At(pAt)))
            ++pAt;
        else
            return pAt;
    }
}

// One character of a text or a quoted value: in UTF-8 mode a lead byte and the bytes its
// length claims, whatever they are; a reference; or one byte.
size_t XmlScanner::TextStep(size_t pAt) const {
    const unsigned char c = At(pAt);
    if (_Utf8 && Utf8Length(c) > 1)
        return pAt + Utf8Length(c);
    return c == '&' ? Reference(pAt) : pAt + 1;
}

// A reference at '&'. A numeric one runs to the first ';' and is good when the characters
// before that ';', back to the last 'x' (or '#'), are digits, so "&#x<a>x;" hides a tag.
size_t XmlScanner::Reference(size_t pAt) const {
    if (At(pAt + 1) == '#' && At(pAt + 2)) {
        const bool hex = At(pAt + 2) == 'x';
        if (hex && !At(pAt + 3))
            return Stop;
        const size_t semicolon = Find(hex ? pAt + 3 : pAt + 2, ";");
        if (semicolon == Stop)
            return Stop;
        for (size_t q = semicolon - 1; At(q) != (hex ? 'x' : '#'); --q)
            if (hex ? !IsHexDigit(At(q)) : !(At(q) >= '0' && At(q) <= '9'))
                return Stop;
        return semicolon + 1;
    }
    for (const char* entity : Entities)
        if (Starts(pAt, entity))
            return pAt + std::strlen(entity);
    return pAt + 1;
}

// The '<' that ends a text, met on a character boundary.
size_t XmlScanner::TextEnd(size_t pAt) const {
    while (pAt != Stop && At(pAt) != '<')
        pAt = At(pAt) ? TextStep(pAt) : Stop;
    return pAt;
}

// Just past the quote that ends a quoted value, pAt being just past the opening one.
size_t XmlScanner::QuotedEnd(size_t pAt, unsigned char pQuote) const {
    while (pAt != Stop && At(pAt) != pQuote)
        pAt = At(pAt) ? TextStep(pAt) : Stop;
    return pAt == Stop ? Stop : pAt + 1;
}

// The node at a '<' that is not an end tag: where it ends.
size_t XmlScanner::Node(size_t pAt) {
    if (StartsNoCase(pAt, "<?xml"))
        return Declaration(pAt + 5);
    size_t end = Stop;
    if (Starts(pAt, "<!--")) {
        end = Find(pAt + 4, "-->");
        return end == Stop ? Stop : end + 3;
    }
    if (Starts(pAt, "<![CDATA[")) {
        end = Find(pAt + 9, "]]>");
        return end == Stop ? Stop : end + 3;
    }
    if (StartsName(At(pAt + 1)))
        return StartTag(pAt);
    end = Find(pAt + 1, ">");  // anything else runs to the first '>'
    return end == Stop ? Stop : end + 1;
}

// An element's start tag: its end is the first '>' outside quoted values. Every attribute
// has its '=' there (an unquoted value may add more). The parser gathers the attributes of a
// tag that never ends as well.
size_t XmlScanner::StartTag(size_t pAt) {
    int attributes = 0;
    size_t q = pAt + 1;
    while (q != Stop && At(q) != '>') {
        const unsigned char c = At(q);
        if (IsQuote(c)) {
            q = QuotedEnd(q + 1, c);
        } else {
            attributes += c == '=';
            q = c ? q + 1 : Stop;
        }
    }
    if (attributes > _Most.attributes)
        _Most.attributes = attributes;
    if (q == Stop)
        return Stop;
    if (At(q - 1) != '/' && ++_Depth > _Most.depth)
        _Most.depth = _Depth;
    return q + 1;
}

// A declaration, from just past "<?xml": it ends at a '>' between its attributes.
size_t XmlScanner::Declaration(size_t pAt) const {
    for (;;) {
        if (!At(pAt))
            return Stop;
        if (At(pAt) == '>')
            return pAt + 1;
        pAt = SkipWhiteSpace(pAt);
        if (!At(pAt))
            return Stop;
        if (StartsNoCase(pAt, "version") || StartsNoCase(pAt, "encoding") || StartsNoCase(pAt, "standalone")) {
            pAt = DeclarationAttribute(pAt);
            if (pAt == Stop)
                return Stop;
        } else {
            while (At(pAt) && At(pAt) != '>' && !IsWhiteSpace(At(pAt)))
                ++pAt;
        }
    }
}

// One attribute of a declaration: a name, '=' and a quoted or unquoted value.
size_t XmlScanner::DeclarationAttribute(size_t pAt) const {
    if (!StartsName(At(pAt)))
        return Stop;
    while (InName(At(pAt)))
        ++pAt;
    pAt = SkipWhiteSpace(pAt);
    if (At(pAt) != '=')
        return Stop;
    pAt = SkipWhiteSpace(pAt + 1);
    const unsigned char c = At(pAt);
    if (IsQuote(c))
        return QuotedEnd(pAt + 1, c);
    while (At(pAt) && !IsWhiteSpace(At(pAt)) && At(pAt) != '/' && At(pAt) != '>') {
        if (IsQuote(At(pAt)))
            return Stop;
        ++pAt;
    }
    return pAt;
}

XmlExtent XmlScanner::Run(int pDepthAbove, int pAttributesAbove) {
    _Depth = 0;
    _Most = XmlExtent();
    _Utf8 = _Settled = Starts(0, "\xEF\xBB\xBF");
    _MetDeclaration = false;
    size_t at = SkipWhiteSpace(0);
    while (at != Stop && At(at) && _Most.depth <= pDepthAbove && _Most.attributes <= pAttributesAbove) {
        if (_Depth == 0) {
            // At the top only nodes follow one another; anything else ends the document.
            if (At(at) != '<')
                break;
            const bool declaration = StartsNoCase(at, "<?xml");
            at = Node(at);
            if (declaration && at != Stop && !_Settled) {
                _Settled = _MetDeclaration = true;
                _Utf8 = _DeclaredUtf8;
            }
        } else if (At(at) != '<') {
            at = TextEnd(at);
        } else if (At(at + 1) == '/') {
            --_Depth;
            at = Find(at + 2, ">");
            at = at == Stop ? Stop : at + 1;
        } else {
            at = Node(at);
        }
        at = SkipWhiteSpace(at);
    }
    return _Most;
}

}  // namespace sys
