#pragma once

#include "Son/Core/SonError.h"

namespace Son {

// A dictionary met the same key twice: a shared value in the text, or an equal key in a created
// map.
class DuplicateKeyError : public SonError {
public:
    using SonError::SonError;
};

} // namespace Son
