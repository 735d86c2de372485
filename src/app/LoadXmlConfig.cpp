/*
 * Fills a create-window message from an XML file. The file is read with a size cap and parsed by
 * TinyXML. Each child of the root "config" element whose tag matches a known name is converted by
 * ReadInt and stored in its field. A final pass over kRequired then reports the first required
 * element that never appeared. Every failure throws an NyException tagged kWhere, and fields
 * already written keep their values.
 */
#include "app/LoadXmlConfig.h"

#include <cstdio>
#include <string>

#include <boost/lexical_cast.hpp>
#include <tinyxml.h>

#include "core/NyException.h"
#include "core/XmlFile.h"
#include "core/messages/WindowMessages.h"

namespace renderer {

namespace {

const char* const kWhere = "renderer::LoadXmlConfig";
const char* const kCantOpen = "Couldn't open file '";
const char* const kNoMainNode = "Couldn't find main node 'config' in '";
const char* const kNoText = "' doesn't contain any text";
const char* const kConvert1 = "Error converting '";
const char* const kConvert2 = "' into an integer";
const char* const kMissing1 = "Couldn't find '";
const char* const kMissing2 = "' in config";
const char* const kOutOfRange1 = "The value of '";
const char* const kOutOfRange2 = "' in config must lie between 1 and ";
// A configuration is a few lines; this is far more.
const uint64_t kMaxBytes = uint64_t(1) << 20;

// Recognised elements, in the order they are compared.
enum Element { Width, Height, Multisamples, VSync, Fullscreen, PosX, PosY, ElementCount };
// Must list the names in Element's order, because the index the search finds is used as the
// Element value both in the switch and in found.
const char* const kElementNames[ElementCount] = {"width", "height", "multisamples", "vsync",
                                                 "fullscreen", "posx", "posy"};
// Required elements, in the order a missing one is reported.
const Element kRequired[] = {Width, Height, Fullscreen, VSync, Multisamples};

// Takes the first text child, skipping anything before it, and converts that whole text. "800"
// gives 800, while "800px" throws the conversion error because lexical_cast needs the entire
// string to be an int. An empty element has no text child and throws kNoText.
int ReadInt(const TiXmlElement* pElement, const char* pName) {
    const TiXmlText* text = nullptr;
    for (const TiXmlNode* child = pElement->FirstChild(); child && !text; child = child->NextSibling())
        text = child->ToText();
    if (!text)
        throw NyException(std::string("'") + pName + kNoText, kWhere);
    try {
        return boost::lexical_cast<int>(std::string(text->Value()));
    } catch (const boost::bad_lexical_cast&) {
        throw NyException(std::string(kConvert1) + pName + kConvert2, kWhere);
    }
}

}  // namespace

void LoadXmlConfig(const char* pPath, msgr::MsgCreateWindow* pMessage) {
    const std::string path(pPath ? pPath : "");
    const std::string text = sys::ReadXmlFile(path, kMaxBytes, kWhere, kCantOpen + path + "'");

    // Values reach the conversion exactly as written: " 800" is not a number.
    TiXmlBase::SetCondenseWhiteSpace(false);
    // SetCondenseWhiteSpace is a static TinyXML setting, so uncondensed whitespace stays on for
    // every later parse in the process, not just this one.
    TiXmlDocument document(path);
    document.Parse(text.c_str());
    if (document.Error())
        throw NyException(document.ErrorDesc(), kWhere);

    const TiXmlElement* config = document.FirstChildElement("config");
    if (!config)
        throw NyException(kNoMainNode + path + "'", kWhere);

    bool found[ElementCount] = {};
    for (const TiXmlElement* e = config->FirstChildElement(); e; e = e->NextSiblingElement()) {
        // This is a linear search over the seven names. An unknown tag such as <title> runs which
        // up to ElementCount and is skipped without error. A repeated tag overwrites the earlier
        // value.
        int which = 0;
        while (which < ElementCount && e->ValueStr() != kElementNames[which])
            ++which;
        if (which == ElementCount)
            continue;
        const char* name = kElementNames[which];
        const int value = ReadInt(e, name);
        switch (which) {
        case Width:
        case Height:
            // No window can have such a size; say so instead of failing in the window system.
            if (value < 1 || value > kMaxWindowSize)
                throw NyException(kOutOfRange1 + std::string(name) + kOutOfRange2 + std::to_string(kMaxWindowSize) +
                                      ", not " + std::to_string(value),
                                  kWhere);
            (which == Width ? pMessage->_Width : pMessage->_Height) = value;
            break;
        case Multisamples:
            // Multisamples, PosX and PosY are stored as read, with no range check.
            pMessage->_Multisamples = value;
            break;
        case VSync:
            // Any non-zero value, negatives included, turns vertical sync on.
            pMessage->_VSync = value != 0;
            break;
        case Fullscreen:
            // Maps the written value to a display mode: 0 gives 0, 1 gives 2, and any other value,
            // for example 5 or -1, gives 1.
            pMessage->_DisplayMode = value == 0 ? 0 : (value == 1 ? 2 : 1);
            break;
        case PosX:
            pMessage->_PosX = value;
            break;
        case PosY:
            pMessage->_PosY = value;
            break;
        }
        found[which] = true;
    }

    // Runs only after every element is read. A file missing both width and fullscreen therefore
    // reports width, the first entry in kRequired.
    for (Element required : kRequired)
        if (!found[required])
            throw NyException(kMissing1 + std::string(kElementNames[required]) + kMissing2, kWhere);
}

}  // namespace renderer
