#pragma once

#include "Son/Core/SonError.h"

namespace Son {

// A value the writer cannot put into Son text that reads back: an unknown kind, a float that is not
// finite, a FullName key, or nesting without end.
class WriteError : public SonError {
public:
    using SonError::SonError;
};

} // namespace Son
