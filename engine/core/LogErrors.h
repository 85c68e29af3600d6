// How many error lines the log has written: a caller compares two readings to learn whether the
// code it ran between them logged an error.
#pragma once

#include <cstdint>

namespace engine {

/// Error lines written since the process began.
std::uint64_t logErrorCount();

} // namespace engine
