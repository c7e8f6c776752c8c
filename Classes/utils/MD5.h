#pragma once
#include <string>
#include <string_view>

struct evp_md_ctx_st;  // OpenSSL's EVP_MD_CTX

// The MD5 digest (RFC 1321) of the bytes of `text` as 32 lower-case hex
// characters; the empty text when the digest cannot be computed (logged).
std::string md5(const std::string& text);

// The same digest taken piece by piece. A copy carries the state over, so a
// caller can keep the state after a part that does not change and go on
// from there: MD5 a; a.update(x); MD5 b = a; b.update(y); b.hex() is
// md5(x + y), and a is still at x.
class MD5 {
public:
    MD5();
    MD5(const MD5& other);
    MD5& operator=(const MD5& other);
    ~MD5();

    MD5& update(std::string_view bytes);
    // The digest of every byte so far, as md5() spells it ("" on a failure,
    // logged); the state is left as it was, so more bytes may follow.
    std::string hex() const;

private:
    evp_md_ctx_st* _ctx = nullptr;
    bool _failed = false;
};
