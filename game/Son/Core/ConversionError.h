#pragma once

#include "Son/Core/SonError.h"

namespace Son {

// A value tree that does not describe typed values: a missing or doubled type tag, a key or type
// name of the wrong kind, a missing field, a value that does not fit.
class ConversionError : public SonError {
public:
    using SonError::SonError;
};

} // namespace Son
