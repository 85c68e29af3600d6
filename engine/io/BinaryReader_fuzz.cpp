// libFuzzer entry: the first bytes of an input are a program of reads, the rest is what they read.
// Whatever the bytes, the reader keeps its contract: no read outside the data, a position inside
// it, sticky failure with zero results, strings that are valid UTF-8, dates that print.
#include "engine/core/Log.h"
#include "engine/io/BinaryReader.h"
#include "engine/io/Utf8.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

namespace {

/// Reads one program step can make: the ops below.
constexpr std::uint8_t OP_COUNT = 11;
/// Program bytes at most; the rest of the input is data.
constexpr std::size_t MAX_PROGRAM = 64;

void require(bool condition)
{
    if (!condition) {
        std::abort();
    }
}

void runOp(engine::BinaryReader& br, std::uint8_t op, std::uint8_t arg)
{
    const bool bFailedBefore = br.failed();
    const std::int64_t before = br.position();
    switch (op % OP_COUNT) {
    case 0:
        require(br.readByte() == 0 || !br.failed());
        break;
    case 1:
        require(!br.readBool() || !br.failed());
        break;
    case 2:
        require(br.readInt16() == 0 || !br.failed());
        break;
    case 3:
        require(br.readUInt16() == 0 || !br.failed());
        break;
    case 4:
        require(br.readInt32() == 0 || !br.failed());
        break;
    case 5:
        require(br.readInt64() == 0 || !br.failed());
        break;
    case 6:
        br.readFloat();
        break;
    case 7: {
        const std::string s = br.readString();
        require(engine::Utf8::isValid(s));
        require(s.empty() || !br.failed());
        break;
    }
    case 8: {
        const engine::DateTime when = br.readDateTime();
        require(when.ticks() >= 0 && when.ticks() <= engine::DateTime::MAX_TICKS);
        require(!when.toString().empty() && !when.toDisplayString().empty());
        break;
    }
    case 9: {
        const std::vector<std::uint8_t> bytes = br.readBytes(static_cast<std::int8_t>(arg));
        require(bytes.empty() || !br.failed());
        break;
    }
    default:
        br.setPosition(static_cast<std::int8_t>(arg) + br.position());
        break;
    }
    require(br.position() >= 0 && br.position() <= br.length());
    require(!bFailedBefore || br.failed());
    // A failed read leaves the position where it was.
    require(!(br.failed() && !bFailedBefore) || br.position() == before);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    engine::Log::setConsoleEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) {
        return 0;
    }
    const std::size_t programLength = std::min<std::size_t>(data[0], MAX_PROGRAM) * 2;
    const std::size_t split = std::min(size, 1 + programLength);
    const std::span<const std::uint8_t> program(data + 1, split - 1);
    engine::BinaryReader br(std::span<const std::uint8_t>(data + split, size - split));
    for (std::size_t i = 0; i + 1 < program.size(); i += 2) {
        runOp(br, program[i], program[i + 1]);
    }
    // Then everything left, as strings: the save reader's commonest read.
    while (!br.failed() && !br.atEnd()) {
        runOp(br, 7, 0);
    }
    return 0;
}
