#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace standin {

/// Random bytes from the system's source, as lower-case hexadecimal.
std::string RandomHex(std::size_t bytes);
/// A random text of printable ASCII letters and digits.
std::string RandomPrintable(std::size_t length);
/// The lower-case hexadecimal SHA-256 digest of some bytes.
std::string Sha256Hex(std::string_view bytes);

/// A salted, stretched password digest, written as one text that names its method, rounds and salt.
std::string HashPassword(std::string_view password);
/// Whether a password matches a digest written by HashPassword; compares in constant time.
bool CheckPassword(std::string_view password, std::string_view stored);

/// A secret shared by game and server: the environment's value when set, else the one kept in `file`, made at first
/// need and readable only by its owner. Throws std::runtime_error when the file cannot be read or written, or holds
/// a text of another length.
std::string SharedSecret(const char* environmentName, const std::filesystem::path& file, std::size_t length);

/// Writes a file that only its owner can read, replacing any earlier one.
void WritePrivateFile(const std::filesystem::path& file, std::string_view text);

}  // namespace standin
