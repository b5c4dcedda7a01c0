#pragma once

#include <string>
#include <string_view>

namespace engine {

// `what` followed by SDL's last error message, for log lines and exceptions.
std::string SdlError(std::string_view what);

} // namespace engine
