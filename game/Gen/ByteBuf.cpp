/*
 * Turns values into the bytes of a table file and back, over one byte vector. Reads advance a read
 * position and first check with Require that their bytes exist, because Next itself checks
 * nothing. Writes only append and leave the read position alone. Signed integers and string sizes
 * pass through the compact unsigned form, so its reader and writer must agree on every prefix and
 * limit.
 */
#include "Gen/ByteBuf.h"

#include "Gen/SerializationError.h"

#include "engine/core/Portable.h"

#include <utility>

namespace cfg {

ByteBuf::ByteBuf(std::vector<uint8_t> bytes) : bytes(std::move(bytes)) {}

ByteBuf::ByteBuf(const uint8_t* data, std::size_t size) : bytes(data, data + size) {}

void ByteBuf::Require(std::size_t count) const
{
    // Comparing with what is left, instead of adding count to readIndex, cannot overflow however
    // large count is.
    if (count > Remaining()) {
        throw SerializationError("read past end: " + std::to_string(count) +
                                 " byte(s) needed at offset " + std::to_string(readIndex) + " of " +
                                 std::to_string(bytes.size()));
    }
}

// The first byte says how many follow; the length is known before any of them is read.
uint32_t ByteBuf::ReadCompactUint()
{
    Require(1);
    const uint32_t h = bytes[readIndex];
    // These defaults serve a first byte of 0xF0 or above: it carries no value bits, and four full
    // bytes follow.
    std::size_t extra = 4;
    uint32_t value = 0;
    if (h < 0x80) {
        extra = 0;
        value = h;
    } else if (h < 0xC0) {
        extra = 1;
        value = h & 0x3F;
    } else if (h < 0xE0) {
        extra = 2;
        value = h & 0x1F;
    } else if (h < 0xF0) {
        extra = 3;
        value = h & 0x0F;
    }
    // The whole number is checked before readIndex moves, so a truncated one leaves the position
    // at its first byte.
    Require(1 + extra);
    ++readIndex;
    // For 300 the bytes are 0x81 0x2C: the prefix leaves 1, and (1 << 8) | 0x2C gives 300.
    for (std::size_t i = 0; i < extra; ++i)
        value = (value << 8) | Next();
    return value;
}

int32_t ByteBuf::ReadInt()
{
    return engine::BitCast<int32_t>(ReadCompactUint());
}

bool ByteBuf::ReadBool()
{
    Require(1);
    return Next() != 0;
}

float ByteBuf::ReadFloat()
{
    Require(4);
    uint32_t raw = 0;
    for (int shift = 0; shift < 32; shift += 8)
        raw |= static_cast<uint32_t>(Next()) << shift;
    return engine::BitCast<float>(raw);
}

// The length is checked against the bytes left before anything is allocated, so a corrupt
// size cannot ask for gigabytes.
std::string ByteBuf::ReadString()
{
    const int32_t n = ReadSize();
    // A negative size reads as an empty string; the size's own bytes stay consumed.
    if (n <= 0) return {};
    const auto count = static_cast<std::size_t>(n);
    Require(count);
    std::string text(reinterpret_cast<const char*>(bytes.data() + readIndex), count);
    readIndex += count;
    return text;
}

void ByteBuf::WriteCompactUint(uint32_t value)
{
    // The limits follow from the value bits each form has free: 7, 14, 21 and 28.
    if (value < 0x80) {
        bytes.push_back(static_cast<uint8_t>(value));
    } else if (value < 0x4000) {
        bytes.push_back(static_cast<uint8_t>(0x80 | (value >> 8)));
        bytes.push_back(static_cast<uint8_t>(value));
    } else if (value < 0x200000) {
        bytes.push_back(static_cast<uint8_t>(0xC0 | (value >> 16)));
        bytes.push_back(static_cast<uint8_t>(value >> 8));
        bytes.push_back(static_cast<uint8_t>(value));
    } else if (value < 0x10000000) {
        bytes.push_back(static_cast<uint8_t>(0xE0 | (value >> 24)));
        bytes.push_back(static_cast<uint8_t>(value >> 16));
        bytes.push_back(static_cast<uint8_t>(value >> 8));
        bytes.push_back(static_cast<uint8_t>(value));
    } else {
        bytes.push_back(0xF0);
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes.push_back(static_cast<uint8_t>(value >> shift));
    }
}

void ByteBuf::WriteInt(int32_t value)
{
    WriteCompactUint(engine::BitCast<uint32_t>(value));
}

void ByteBuf::WriteBool(bool value)
{
    bytes.push_back(value ? 1 : 0);
}

void ByteBuf::WriteFloat(float value)
{
    const auto raw = engine::BitCast<uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8)
        bytes.push_back(static_cast<uint8_t>(raw >> shift));
}

void ByteBuf::WriteString(std::string_view value)
{
    WriteSize(static_cast<int32_t>(value.size()));
    bytes.insert(bytes.end(), value.begin(), value.end());
}

} // namespace cfg
