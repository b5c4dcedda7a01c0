#pragma once

#include <string>

namespace cfg {

// How field values read in the records' text form: booleans capitalised, floats in their
// shortest exact decimal.
class TextFormat {
public:
    static std::string Bool(bool value) { return value ? "True" : "False"; }
    static std::string Float(float value);
};

} // namespace cfg
