/*
 * Gives backends without their own language list the system's locales.
 */
#include "engine/platform/Backend.h"

#include "engine/text/Localization.h"

namespace engine {

std::vector<std::string> Backend::PreferredLanguages() const
{
    return Localization::SystemLocales();
}

} // namespace engine
