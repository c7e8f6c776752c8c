/*
 * Builds two P-256 key pairs, has the first sign its own certificate and then the server's, and
 * writes three PEM files. The helpers in detail create keys and bare certificates, add extensions
 * and write files, while makeTestCertificate fixes the order: names and extensions first,
 * signature last, since the signature covers them. The authority's private key is never written,
 * so nothing more can be signed once the call returns.
 */
#pragma once
// A certificate authority and a server certificate for 127.0.0.1, made at
// test time with OpenSSL and written as PEM files, so that https tests run
// with verification on and trust nothing but this authority.
// Header-only.
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <string>

namespace eng::testkit {

// Holds paths, not PEM text; makeTestCertificate returns them all set or all empty, so checking
// one is enough.
struct TestCertificate {
    std::string caFile;    // the authority's certificate
    std::string certFile;  // the server's certificate
    std::string keyFile;   // the server's private key
};

namespace detail {

inline EVP_PKEY* newKey() { return EVP_EC_gen("P-256"); }

inline void addExtension(X509* cert, X509* issuer, int nid, const char* value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    // The value is OpenSSL's config-file syntax, so a leading "critical," marks the extension
    // critical. X509_add_ext stores a copy, which is why ext is freed here.
    if (X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value)) {
        X509_add_ext(cert, ext, -1);
        X509_EXTENSION_free(ext);
    }
}

inline X509* newCert(EVP_PKEY* key, const char* commonName, long serial) {
    X509* cert = X509_new();
    // Versions count from zero: 2 means X.509 v3, the version that allows extensions.
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), serial);
    // Starting an hour back tolerates small clock differences; the certificate expires 24 hours
    // from now.
    X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert), 24L * 3600);
    X509_set_pubkey(cert, key);
    // This pointer belongs to the certificate, so the entry is added in place and name must not be
    // freed.
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName), -1, -1,
                               0);
    return cert;
}

inline bool writePem(const std::string& path, X509* cert, EVP_PKEY* key) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    // A non-null cert selects the certificate and key is ignored; otherwise the key is written
    // unencrypted.
    const bool ok = cert ? PEM_write_X509(f, cert) == 1 : PEM_write_PrivateKey(f, key, nullptr, nullptr, 0, nullptr, nullptr) == 1;
    // fclose flushes buffered data, so its result counts as part of the write.
    return std::fclose(f) == 0 && ok;
}

}  // namespace detail

// Files go to `dir` (ending in '/'). `altNames` is the server certificate's
// subjectAltName, e.g. "IP:127.0.0.1". Empty paths when anything failed.
inline TestCertificate makeTestCertificate(const std::string& dir, const std::string& altNames = "IP:127.0.0.1") {
    TestCertificate out;
    EVP_PKEY* caKey = detail::newKey();
    EVP_PKEY* serverKey = detail::newKey();
    X509* ca = caKey ? detail::newCert(caKey, "Vigilor test authority", 1) : nullptr;
    X509* server = serverKey ? detail::newCert(serverKey, "127.0.0.1", 2) : nullptr;
    bool ok = ca && server;
    if (ok) {
        X509_set_issuer_name(ca, X509_get_subject_name(ca));
        detail::addExtension(ca, ca, NID_basic_constraints, "critical,CA:TRUE");
        detail::addExtension(ca, ca, NID_key_usage, "critical,keyCertSign,cRLSign");
        // Must precede the server's authority key identifier, which copies this value from ca.
        detail::addExtension(ca, ca, NID_subject_key_identifier, "hash");
        ok = X509_sign(ca, caKey, EVP_sha256()) > 0;
    }
    if (ok) {
        X509_set_issuer_name(server, X509_get_subject_name(ca));
        detail::addExtension(server, ca, NID_basic_constraints, "critical,CA:FALSE");
        detail::addExtension(server, ca, NID_key_usage, "critical,digitalSignature,keyEncipherment");
        detail::addExtension(server, ca, NID_ext_key_usage, "serverAuth");
        detail::addExtension(server, ca, NID_subject_alt_name, altNames.c_str());
        detail::addExtension(server, ca, NID_authority_key_identifier, "keyid:always");
        ok = X509_sign(server, caKey, EVP_sha256()) > 0;
    }
    if (ok) {
        out.caFile = dir + "test-ca.pem";
        out.certFile = dir + "server-cert.pem";
        out.keyFile = dir + "server-key.pem";
        ok = detail::writePem(out.caFile, ca, nullptr) && detail::writePem(out.certFile, server, nullptr) &&
             detail::writePem(out.keyFile, nullptr, serverKey);
    }
    // These calls accept null, so a partial failure needs no separate cleanup path.
    X509_free(ca);
    X509_free(server);
    EVP_PKEY_free(caKey);
    EVP_PKEY_free(serverKey);
    if (!ok) out = TestCertificate();
    return out;
}

}  // namespace eng::testkit
