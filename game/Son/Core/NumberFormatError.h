#pragma once

#include "Son/Core/SonError.h"

namespace Son {

// A number literal that is no number (a lone minus sign) or lies outside the float range.
class NumberFormatError : public SonError {
public:
    using SonError::SonError;
};

} // namespace Son
