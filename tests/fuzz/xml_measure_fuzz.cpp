// libFuzzer target for the XML pre-scan: for any text, the nesting and attribute counts of
// sys::MeasureXml must be at least what TinyXML builds from the same text, with white-space
// condensing on and off (the text handed over as ReadXmlFile hands it: cut at its first NUL,
// three NUL bytes after it).
//
// Build and run from the repository root (one command line):
//   clang++ -std=c++17 -g -O1 -fsanitize=fuzzer,address,undefined -Isrc -Itests tests/fuzz/xml_measure_fuzz.cpp
//     src/core/XmlScanner.cpp src/core/XmlFile.cpp src/core/RegularFile.cpp src/core/NyException.cpp
//     -ltinyxml -o build/xml_measure_fuzz
//   build/xml_measure_fuzz -max_total_time=600 -max_len=512 -dict=tests/fuzz/xml_measure.dict
#include <tinyxml.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/XmlFile.h"
#include "support/TinyXmlExtent.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t pSize) {
    std::string text(reinterpret_cast<const char*>(pData), pSize);
    text.resize(std::strlen(text.c_str()));
    const sys::XmlExtent measured = sys::MeasureXml(text, 1 << 20, 1 << 20);
    for (bool condense : {true, false}) {
        const sys::XmlExtent built = test::BuiltExtent(text, condense);
        if (built.depth > measured.depth || built.attributes > measured.attributes)
            std::abort();
    }
    return 0;
}
