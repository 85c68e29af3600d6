// The outcome of a query that writes its hits into a caller-owned buffer: how many it wrote, and
// whether that is all of them. A result that does not fit is reported, never silently cut.
#pragma once

#include <cstdint>

namespace engine {

enum class QueryStatus : std::uint8_t {
    Complete,       ///< every hit is in the buffer
    BufferTooSmall, ///< there were more hits than the buffer holds; it is full (the query says which it kept)
    InvalidInput,   ///< the input was rejected (as by the query's list form); nothing written
};

struct QueryResult {
    QueryStatus status = QueryStatus::InvalidInput;
    int count = 0; ///< hits written to the front of the buffer [Limit: 0..buffer size]

    bool bufferTooSmall() const { return status == QueryStatus::BufferTooSmall; }
};

} // namespace engine
