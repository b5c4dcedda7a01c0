#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace cfg {

// The whole content of one table file and a read position. Reads are sequential and each
// checks first that its bytes lie before the end, so a short or corrupt file raises
// SerializationError instead of reading past the array. The write side produces the
// same encoding; the table generator and the tests build files with it.
//
// Encoding: integers are compact unsigned integers of 1 to 5 bytes selected by the high
// bits of the first byte (0xxxxxxx, 10xxxxxx, 110xxxxx, 1110xxxx, 1111----), the following
// bytes most significant first; signed values are their 32 bits reinterpreted, so a
// negative one needs the 5-byte form. Booleans are one byte, floats four bytes least
// significant first, strings a size followed by that many bytes of UTF-8.
class ByteBuf {
public:
    ByteBuf() = default;
    explicit ByteBuf(std::vector<uint8_t> bytes);
    ByteBuf(const uint8_t* data, std::size_t size);

    // Reading
    uint32_t ReadCompactUint();
    int32_t ReadInt();
    int32_t ReadSize() { return ReadInt(); }
    bool ReadBool();
    float ReadFloat();
    std::string ReadString();

    // Writing, always in the shortest form
    void WriteCompactUint(uint32_t value);
    void WriteInt(int32_t value);
    void WriteSize(int32_t value) { WriteInt(value); }
    void WriteBool(bool value);
    void WriteFloat(float value);
    void WriteString(std::string_view value);

    // State
    const std::vector<uint8_t>& Bytes() const { return bytes; }
    std::size_t ReadIndex() const { return readIndex; }
    std::size_t Remaining() const { return bytes.size() - readIndex; }

private:
    void Require(std::size_t count) const;
    uint8_t Next() { return bytes[readIndex++]; }

    std::vector<uint8_t> bytes;
    std::size_t readIndex = 0;
};

} // namespace cfg
