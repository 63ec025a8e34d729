#pragma once
#include "base/BitCast.h"
#include "plate/PlateFileError.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

// The two halves of the plate file's body codec: one layout, written by TByteOut and read by
// TByteIn through the same calls, so that a single description of the fields serves both ways. All
// numbers are little-endian.

// Writes the fields; the bounds are those the reader checks.
class TByteOut {
  public:
    static constexpr bool Reading = false;

    std::vector<std::uint8_t> Bytes;
    std::string Where;

    template <class T> void Int(T& v, T, T, const char*) {
        Put(static_cast<std::make_unsigned_t<T>>(v), sizeof(T));
    }
    void Flag(bool& v, const char*) { Put(v ? 1u : 0u, 1); }
    // An unsigned number in groups of seven bits, the lowest first, the top bit of a byte set
    // when another follows: most neighbour entries take one byte each.
    void Var(std::uint32_t& v, std::uint32_t, std::uint32_t, const char*) {
        std::uint32_t rest = v;
        for (; rest >= 0x80; rest >>= 7)
            Bytes.push_back(static_cast<std::uint8_t>(rest | 0x80));
        Bytes.push_back(static_cast<std::uint8_t>(rest));
    }
    void Real(double& v, double, double, const char*) { Put(BitCast<std::uint64_t>(v), 8); }
    void Text(std::string& s, std::size_t, const char*) {
        Put(s.size(), 4);
        Bytes.insert(Bytes.end(), s.begin(), s.end());
    }
    std::size_t Count(std::size_t n, std::size_t, std::size_t, const char*) {
        Put(n, 4);
        return n;
    }
    void Check(bool, const char*) {}
    void Check(bool, const std::string&) {}

  private:
    void Put(std::uint64_t v, std::size_t size) {
        std::uint8_t bytes[8];
        for (std::size_t i = 0; i < size; ++i)
            bytes[i] = static_cast<std::uint8_t>(v >> (8 * i));
        Bytes.insert(Bytes.end(), bytes, bytes + size);
    }
};

// Reads the fields and refuses any outside its bounds, naming the field and where it is.
class TByteIn {
  public:
    static constexpr bool Reading = true;

    explicit TByteIn(std::span<const std::uint8_t> bytes) : FBytes(bytes) {}

    std::string Where;

    template <class T> void Int(T& v, T lo, T hi, const char* what) {
        const T value = static_cast<T>(static_cast<std::make_unsigned_t<T>>(Take(sizeof(T), what)));
        if (value < lo || value > hi)
            Fail(std::string(what) + " " + std::to_string(value) + " outside " +
                 std::to_string(lo) + ".." + std::to_string(hi));
        v = value;
    }
    void Flag(bool& v, const char* what) {
        std::uint8_t raw = 0;
        Int<std::uint8_t>(raw, 0, 1, what);
        v = raw == 1;
    }
    void Var(std::uint32_t& v, std::uint32_t lo, std::uint32_t hi, const char* what) {
        std::uint64_t value = 0;
        for (int shift = 0;; shift += 7) {
            if (shift > 28)
                Fail(std::string(what) + " runs past five bytes");
            // Most entries of a plate are read here: a byte at hand is taken directly.
            const std::uint64_t byte = FAt < FBytes.size() ? FBytes[FAt++] : Take(1, what);
            value |= (byte & 0x7F) << shift;
            if ((byte & 0x80) == 0)
                break;
        }
        if (value < lo || value > hi)
            Fail(std::string(what) + " " + std::to_string(value) + " outside " +
                 std::to_string(lo) + ".." + std::to_string(hi));
        v = static_cast<std::uint32_t>(value);
    }
    void Real(double& v, double lo, double hi, const char* what) {
        const auto value = BitCast<double>(Take(8, what));
        if (!std::isfinite(value) || value < lo || value > hi)
            Fail(std::string(what) + " " + std::to_string(value) + " is not a finite number in " +
                 std::to_string(lo) + ".." + std::to_string(hi));
        v = value;
    }
    void Text(std::string& s, std::size_t most, const char* what) {
        const std::size_t n = Count(0, most, 1, what);
        const auto* from = reinterpret_cast<const char*>(FBytes.data() + FAt);
        s.assign(from, n);
        FAt += n;
    }
    // A count of items of at least itemBytes bytes each, checked against the bytes left.
    std::size_t Count(std::size_t, std::size_t most, std::size_t itemBytes, const char* what) {
        const std::uint64_t n = Take(4, what);
        if (n > most)
            Fail(std::to_string(n) + " " + what + " are more than " + std::to_string(most));
        if (n * itemBytes > Left())
            Fail("cut short: " + std::to_string(n) + " " + what + " cannot fit in the " +
                 std::to_string(Left()) + " bytes left");
        return static_cast<std::size_t>(n);
    }
    // A literal fault text builds no string while the check passes.
    void Check(bool ok, const char* fault) {
        if (!ok)
            Fail(fault);
    }
    void Check(bool ok, const std::string& fault) {
        if (!ok)
            Fail(fault);
    }
    std::size_t Left() const { return FBytes.size() - FAt; }
    void Fail(const std::string& fault) const {
        throw EPlateFileError(Where.empty() ? fault : Where + ": " + fault);
    }

  private:
    std::uint64_t Take(std::size_t size, const char* what) {
        if (Left() < size)
            Fail(std::string("cut short in ") + what);
        std::uint64_t v = 0;
        for (std::size_t i = 0; i < size; ++i)
            v |= static_cast<std::uint64_t>(FBytes[FAt + i]) << (8 * i);
        FAt += size;
        return v;
    }

    std::span<const std::uint8_t> FBytes;
    std::size_t FAt = 0;
};
