#include "Son/Core/Output.h"

#include <algorithm>

namespace Son {

std::string Output::Take()
{
    text.resize(Size());
    std::string taken = std::move(text);
    text.clear();
    end = limit = text.data();
    return taken;
}

// The new room is zeroed by std::string; that costs less than copying the finished text
// out of a buffer of its own would.
void Output::Grow(size_t size)
{
    const size_t used = Size();
    text.resize(std::max(used + size, text.size() * 2));
    end = text.data() + used;
    limit = text.data() + text.size();
}

} // namespace Son
