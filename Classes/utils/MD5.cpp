/*
 * Computes MD5 digests over an OpenSSL context that each object owns. update() feeds bytes in and
 * hex() reads the result. A failure at any step is kept in _failed, which turns later updates into
 * no-ops and makes hex() return an empty string.
 */
#include "utils/MD5.h"

#include <openssl/evp.h>

#include "engine/base/Log.h"

MD5::MD5() : _ctx(EVP_MD_CTX_new()) {
    _failed = !_ctx || EVP_DigestInit_ex(_ctx, EVP_md5(), nullptr) != 1;
}

// Each copy gets a context of its own, since both destructors free theirs.
MD5::MD5(const MD5& other) : _ctx(EVP_MD_CTX_new()), _failed(other._failed) {
    _failed = _failed || !_ctx || EVP_MD_CTX_copy_ex(_ctx, other._ctx) != 1;
}

MD5& MD5::operator=(const MD5& other) {
    if (this != &other) {
        if (!_ctx) _ctx = EVP_MD_CTX_new();
        // The flag is set afresh, so a failed object becomes usable again when a good one is
        // assigned to it.
        _failed = other._failed || !_ctx || EVP_MD_CTX_copy_ex(_ctx, other._ctx) != 1;
    }
    return *this;
}

MD5::~MD5() { EVP_MD_CTX_free(_ctx); }

MD5& MD5::update(std::string_view bytes) {
    if (!_failed && EVP_DigestUpdate(_ctx, bytes.data(), bytes.size()) != 1) _failed = true;
    return *this;
}

std::string MD5::hex() const {
    // The digest is taken from a copy, so that this state can go on.
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_MD_CTX* last = _failed ? nullptr : EVP_MD_CTX_new();
    const bool ok = last && EVP_MD_CTX_copy_ex(last, _ctx) == 1 && EVP_DigestFinal_ex(last, digest, &length) == 1 &&
                    length == 16;
    // Freeing null is allowed, so the failure paths need no separate cleanup.
    EVP_MD_CTX_free(last);
    if (!ok) {
        eng::log("md5: digest failed");
        return "";
    }
    static const char hexDigits[] = "0123456789abcdef";
    std::string out;
    out.reserve(2 * length);
    for (unsigned int i = 0; i < length; ++i) {
        // High half first: byte 0x3A becomes "3a".
        out.push_back(hexDigits[digest[i] >> 4]);
        out.push_back(hexDigits[digest[i] & 0x0F]);
    }
    return out;
}

std::string md5(const std::string& text) { return MD5().update(text).hex(); }
