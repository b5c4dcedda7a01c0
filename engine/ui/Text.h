#pragma once

#include "engine/ui/TextBase.h"

namespace engine {

// A plain text widget (a caption, a label); it still draws colour tags.
class Text final : public TextBase {};

} // namespace engine
