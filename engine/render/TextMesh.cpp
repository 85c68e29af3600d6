/*
 * Counts line breaks plus one, so empty text is one line.
 */
#include "engine/render/TextMesh.h"

#include <algorithm>

namespace engine {

int TextMesh::lineCount() const
{
    return 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

} // namespace engine
