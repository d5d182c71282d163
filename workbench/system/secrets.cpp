/*
 * Encrypts secrets with libsodium's secretbox under a key kept in a file, and hashes and checks
 * passwords. A protected secret is the Base64 form of nonce, authentication tag and ciphertext in
 * that order, and `Unprotect` relies on this layout. Each path calls `sodium_init` before it uses
 * the library's cryptography; repeated calls do no harm. Failures of encryption and decoding come
 * out as one general `HostError`, while a key file of the wrong size is named.
 */
#include "workbench/system/secrets.h"

#include "workbench/system/atomic_file.h"
#include "workbench/system/disk_files.h"

#include <sodium.h>

#include <charconv>

namespace vexa::workbench {
namespace {

constexpr int base64Variant = sodium_base64_VARIANT_ORIGINAL;
// What a box holds besides the text: 24 bytes of nonce and 16 of tag, so 40.
constexpr std::size_t overhead = crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES;

void require(bool condition)
{
    if (!condition)
        throw HostError("Das geschützte Kennwort kann nicht verarbeitet werden");
}

unsigned char* bytesOf(std::string& text)
{
    return reinterpret_cast<unsigned char*>(text.data());
}

std::string randomBytes(std::size_t size)
{
    // `sodium_init` returns 1 when the library is already initialised; only a negative result is a
    // failure.
    require(sodium_init() >= 0);
    std::string bytes(size, '\0');
    randombytes_buf(bytes.data(), size);
    return bytes;
}

std::string readKey(const std::string& path)
{
    std::string key = readFile(path);
    // The cipher reads exactly this many bytes from the pointer it is given, whatever the string's
    // length.
    if (key.size() != crypto_secretbox_KEYBYTES)
        throw HostError(path +
                        ": Die Schlüsseldatei ist beschädigt; nach dem Löschen wird eine neue angelegt");
    require(sodium_init() >= 0);
    return key;
}

/// Whether the costs of a hash, "$m=KIB,t=PASSES,p=LANES", exceed those that `hashPassword` puts in. Checking
/// the password would take as much time and memory as they say.
bool costsMoreThanWritten(std::string_view hash)
{
    // The library's memory limit is in bytes and the hash states KiB, hence the division.
    constexpr std::pair<std::string_view, unsigned long long> costs[] = {
        {"$m=", crypto_pwhash_MEMLIMIT_INTERACTIVE / 1024},
        {",t=", crypto_pwhash_OPSLIMIT_INTERACTIVE},
        {",p=", 1}};
    std::size_t at = hash.find(costs[0].first);
    // The three costs must follow each other directly: after "$m=65536" the search goes on at
    // ",t=", where the number ended.
    for (const auto& [name, most] : costs) {
        // What does not read so is refused by the check itself.
        if (at == hash.npos || !hash.substr(at).starts_with(name))
            return false;
        unsigned long long value = 0;
        const auto [end, error] =
            std::from_chars(hash.data() + at + name.size(), hash.data() + hash.size(), value);
        // A number too large for the type is also too large a cost.
        if (error == std::errc::result_out_of_range || (error == std::errc() && value > most))
            return true;
        if (error != std::errc())
            return false;
        at = end - hash.data();
    }
    return false;
}

} // namespace

std::string KeyFileProtection::Protect(std::string_view secret)
{
    // Only a missing file is created; a damaged one is left for `readKey` to refuse, as a new key
    // could not open what the old one sealed.
    if (!DiskFiles().FileExists(m_keyFile))
        writeFile(m_keyFile, randomBytes(crypto_secretbox_KEYBYTES), 0600);
    std::string key = readKey(m_keyFile);
    std::string plain(secret);

    // The nonce stands before the sealed text.
    std::string box = randomBytes(overhead + plain.size());
    crypto_secretbox_easy(bytesOf(box) + crypto_secretbox_NONCEBYTES, bytesOf(plain), plain.size(),
                          bytesOf(box), bytesOf(key));
    // The length includes the closing NUL, and the string built from the returned pointer ends
    // before it.
    std::string text(sodium_base64_encoded_len(box.size(), base64Variant), '\0');
    return sodium_bin2base64(text.data(), text.size(), bytesOf(box), box.size(), base64Variant);
}

std::string KeyFileProtection::Unprotect(std::string_view base64)
{
    std::string key = readKey(m_keyFile);
    // Decoded bytes are fewer than their Base64 characters, so this is room enough.
    std::string box(base64.size(), '\0');
    std::size_t size = 0;
    // The size is checked before `overhead` is subtracted, which would otherwise wrap around.
    // Exactly 40 bytes is an empty secret.
    require(sodium_base642bin(bytesOf(box), box.size(), base64.data(), base64.size(), nullptr, &size, nullptr,
                              base64Variant) == 0 &&
            size >= overhead);

    std::string plain(size - overhead, '\0');
    // Opening checks the tag first, so a different key or altered data ends in an exception and
    // not in garbled text.
    require(crypto_secretbox_open_easy(bytesOf(plain), bytesOf(box) + crypto_secretbox_NONCEBYTES,
                                       size - crypto_secretbox_NONCEBYTES, bytesOf(box), bytesOf(key)) == 0);
    return plain;
}

// The result carries its own random salt and costs. The same password therefore gives a different
// hash each time, and comparing takes `matchesHash`.
std::string hashPassword(std::string_view password)
{
    char hash[crypto_pwhash_STRBYTES];
    require(sodium_init() >= 0 &&
            crypto_pwhash_str(hash, password.data(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                              crypto_pwhash_MEMLIMIT_INTERACTIVE) == 0);
    return hash;
}

bool matchesHash(std::string_view password, const std::string& hash)
{
    // This must come before the verification, which takes its costs from the hash itself.
    if (costsMoreThanWritten(hash))
        throw HostError("Anmeldung abgelehnt: Der gespeicherte Hash des Kennworts verlangt mehr Aufwand, als "
                        "dieses Programm beim Anlegen einsetzt");
    return sodium_init() >= 0 &&
           crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

} // namespace vexa::workbench
